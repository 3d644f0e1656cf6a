#include "core/xml/XmlWellFormed.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/xml/XmlChars.h"

namespace {

// What each byte is, looked up: one of the bytes that stand for themselves
// in a text (printable ASCII, TAB, LF, CR), an ASCII character that may
// start a name without a colon, one that may stand in such a name.
enum : unsigned char { kPlainByte = 1, kNameStartByte = 2, kNameByte = 4 };
constexpr auto kByteKinds = [] {
  std::array<unsigned char, 256> kinds{};
  for (int b = 0; b < 0x80; ++b) {
    const bool start = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
    const bool plain = (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n' || b == '\r';
    kinds[b] = (plain ? kPlainByte : 0) | (start ? kNameStartByte : 0) |
               (start || (b >= '0' && b <= '9') || b == '-' || b == '.' ? kNameByte : 0);
  }
  return kinds;
}();

bool IsPlainByte(unsigned char b) { return kByteKinds[b] & kPlainByte; }

// Whether `s` is UTF-8 of characters XML allows. Well-formed UTF-8 holds no
// surrogate and nothing beyond U+10FFFF; what is left to look for are the
// control characters and U+FFFE, U+FFFF (EF BF BE, EF BF BF).
bool IsXmlText(std::string_view s) {
  size_t plain = 0;
  while (plain < s.size() && IsPlainByte(static_cast<unsigned char>(s[plain]))) ++plain;
  if (plain == s.size()) return true;
  // The plain bytes before are UTF-8 of characters XML allows.
  s.remove_prefix(plain);
  if (!QByteArrayView(s.data(), qsizetype(s.size())).isValidUtf8()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return false;
    if (b == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xBE)
      return false;
  }
  return true;
}

// `s` as UTF-8 of XML characters only: bytes that are no UTF-8 as U+FFFD
// (as a browser decodes them), the characters XML does not allow left out.
QByteArray XmlTextOf(std::string_view s) {
  return XmlCharsOnly(QString::fromUtf8(s.data(), qsizetype(s.size()))).toUtf8();
}

// Sets the value of a text, CDATA section or attribute when it holds
// anything XML does not allow.
template <typename Node>
void MakeXmlText(Node node) {
  const char* value = node.value();
  if (!IsXmlText(value)) node.set_value(XmlTextOf(value).constData());
}

bool IsNameStartChar(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
  return IsNameStartChar(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Whether `name` is an XML name without a colon: the only names a document
// without namespaces holds.
bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  // A name in ASCII, as nearly all are, by the table.
  bool ascii = true;
  for (size_t i = 0; i < name.size() && ascii; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80)
      ascii = false;
    else if (!(kByteKinds[c] & (i == 0 ? kNameStartByte : kNameByte)))
      return false;  // a colon among them
  }
  if (ascii) return true;
  if (name.find(':') != std::string_view::npos) return false;
  if (!QByteArrayView(name.data(), qsizetype(name.size())).isValidUtf8()) return false;
  const QList<uint> chars = QString::fromUtf8(name.data(), qsizetype(name.size())).toUcs4();
  for (qsizetype i = 0; i < chars.size(); ++i)
    if (!(i == 0 ? IsNameStartChar(chars[i]) : IsNameChar(chars[i]))) return false;
  return true;
}

// The names of one tag seen so far: a short list, and a hash set for a tag
// with many (pugixml reads a tag of any number of attributes). The names
// are those of attributes that stay in the document while it is looked at.
class TSeenNames {
 public:
  void Clear() {
    few_.clear();
    many_.clear();
  }
  // True when `name` had not been seen.
  bool Add(std::string_view name) {
    if (many_.empty()) {
      for (const std::string_view seen : few_)
        if (seen == name) return false;
      few_.push_back(name);
      if (few_.size() > 16) many_.insert(few_.begin(), few_.end());
      return true;
    }
    return many_.insert(name).second;
  }

 private:
  std::vector<std::string_view> few_;
  std::unordered_set<std::string_view> many_;
};

// The walk over a document (see MakeWellFormed), with what it keeps from
// one element to the next.
class TWellFormer {
 public:
  // `element` and its attributes made well-formed before what is inside it:
  // false when it goes (then removed).
  bool Enter(pugi::xml_node element) {
    if (!IsPlainName(element.name())) {
      element.parent().remove_child(element);
      return false;
    }
    seen_.Clear();
    for (pugi::xml_attribute a = element.first_attribute(); a;) {
      const pugi::xml_attribute next = a.next_attribute();
      const std::string_view name = a.name();
      // A repeated name goes whatever became of the first one (a namespace
      // declaration goes, and so does each repeat of it).
      if (IsPlainName(name) && name != "xmlns" && seen_.Add(name))
        MakeXmlText(a);
      else
        element.remove_attribute(a);
      a = next;
    }
    return true;
  }

 private:
  TSeenNames seen_;
};

}  // namespace

bool MakeWellFormed(pugi::xml_document& doc) {
  const pugi::xml_node root = doc.document_element();
  // Only the root stays at the top.
  for (pugi::xml_node n = doc.first_child(); n;) {
    const pugi::xml_node next = n.next_sibling();
    if (n != root) doc.remove_child(n);
    n = next;
  }
  if (!root) return false;

  // The elements are walked in document order without recursion (a
  // document may nest thousands deep).
  TWellFormer former;
  if (!former.Enter(root)) return false;
  pugi::xml_node open = root;  // the innermost entered element
  pugi::xml_node at = root.first_child();
  for (;;) {
    if (!at) {
      // The innermost entered element ends; the walk goes on after it.
      if (open == root) break;
      at = open.next_sibling();
      open = open.parent();
      continue;
    }
    const pugi::xml_node next = at.next_sibling();
    switch (at.type()) {
      case pugi::node_element:
        if (former.Enter(at)) {
          open = at;
          at = at.first_child();
          continue;
        }
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        MakeXmlText(at);
        break;
      default:
        at.parent().remove_child(at);
        break;
    }
    at = next;
  }
  return true;
}
