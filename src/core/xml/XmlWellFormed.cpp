#include "core/xml/XmlWellFormed.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/xml/XmlChars.h"

namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// Bytes that stand for themselves in a text: printable ASCII, TAB, LF, CR.
bool IsPlainByte(unsigned char b) { return (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n' || b == '\r'; }

// Whether `s` is UTF-8 of characters XML allows. Well-formed UTF-8 holds no
// surrogate and nothing beyond U+10FFFF; what is left to look for are the
// control characters and U+FFFE, U+FFFF (EF BF BE, EF BF BF).
bool IsXmlText(std::string_view s) {
  bool plain = true;
  for (const char c : s)
    if (!IsPlainByte(static_cast<unsigned char>(c))) {
      plain = false;
      break;
    }
  if (plain) return true;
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

// Whether `name` is a name of the namespaces rules: an XML name with one ":"
// at most, neither first nor last. `colon` is where it stands (npos: none).
bool IsQualifiedName(std::string_view name, size_t& colon) {
  colon = name.find(':');
  if (name.empty() || colon == 0 || (colon != std::string_view::npos && (colon + 1 == name.size() ||
                                                                         name.find(':', colon + 1) != name.npos)))
    return false;
  bool ascii = true;
  for (const char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  // The part after the colon starts as a name does.
  const auto starts = [&](size_t at, char32_t c) { return at == 0 || at == colon + 1 ? IsNameStartChar(c) : IsNameChar(c); };
  if (ascii) {
    for (size_t i = 0; i < name.size(); ++i)
      if (!starts(i, static_cast<unsigned char>(name[i]))) return false;
    return true;
  }
  if (!QByteArrayView(name.data(), qsizetype(name.size())).isValidUtf8()) return false;
  // Beyond ASCII the characters are looked at one by one; the colon is ASCII,
  // so its place is found again among them.
  const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
  const QList<uint> chars = text.toUcs4();
  bool afterColon = true;
  for (const uint c : chars) {
    if (c == ':') {
      afterColon = true;
      continue;
    }
    if (!(afterColon ? IsNameStartChar(c) : IsNameChar(c))) return false;
    afterColon = false;
  }
  return true;
}

// The namespace prefixes declared around the element being looked at:
// each prefix's namespaces, innermost last, and the prefixes in the order
// they were bound, so that an element's own are unbound when it ends.
class TNamespaces {
 public:
  size_t Mark() const { return order_.size(); }
  void Restore(size_t mark) {
    for (; order_.size() > mark; order_.pop_back()) bound_[order_.back()].pop_back();
  }
  void Bind(std::string_view prefix, std::string_view uri) {
    order_.emplace_back(prefix);
    bound_[order_.back()].emplace_back(uri);
  }
  // The namespace of `prefix`, or nullptr when it is not declared.
  const std::string* Find(std::string_view prefix) const {
    static const std::string xml(kXmlNamespace);
    if (prefix == "xml") return &xml;
    const auto found = bound_.find(std::string(prefix));
    return found == bound_.end() || found->second.empty() ? nullptr : &found->second.back();
  }

 private:
  std::unordered_map<std::string, std::vector<std::string>> bound_;
  std::vector<std::string> order_;
};

// The names of one tag seen so far: a short list, and a hash set for a tag
// with many (pugixml reads a tag of any number of attributes).
class TSeenNames {
 public:
  void Clear() {
    few_.clear();
    many_.clear();
  }
  // True when `name` had not been seen.
  bool Add(std::string name) {
    if (many_.empty()) {
      for (const std::string& seen : few_)
        if (seen == name) return false;
      few_.push_back(std::move(name));
      if (few_.size() > 16) many_.insert(few_.begin(), few_.end());
      return true;
    }
    return many_.insert(std::move(name)).second;
  }

 private:
  std::vector<std::string> few_;
  std::unordered_set<std::string> many_;
};

// Whether the namespace declaration `name` (`local` after "xmlns:", empty
// for the default one) of `uri` is one the namespaces rules allow.
bool IsAllowedDeclaration(std::string_view local, std::string_view uri) {
  if (local.empty()) return uri != kXmlNamespace && uri != kXmlnsNamespace;
  if (local == "xmlns") return false;
  if (local == "xml") return uri == kXmlNamespace;
  return !uri.empty() && uri != kXmlNamespace && uri != kXmlnsNamespace;
}

// The walk over a document (see MakeWellFormed), with what it keeps from
// one element to the next.
class TWellFormer {
 public:
  // `element` and its attributes made well-formed before what is inside it,
  // its namespace declarations bound: false when it goes (then removed).
  bool Enter(pugi::xml_node element) {
    const size_t mark = spaces_.Mark();
    MakeAttributes(element);
    if (!IsAllowedElementName(element)) {
      spaces_.Restore(mark);
      element.parent().remove_child(element);
      return false;
    }
    marks_.push_back(mark);
    return true;
  }
  // The innermost entered element ends.
  void Leave() {
    spaces_.Restore(marks_.back());
    marks_.pop_back();
  }

 private:
  void MakeAttributes(pugi::xml_node element) {
    seen_.Clear();
    prefixed_.clear();
    for (pugi::xml_attribute a = element.first_attribute(); a;) {
      const pugi::xml_attribute next = a.next_attribute();
      const std::string_view name = a.name();
      size_t colon = 0;
      bool keep = IsQualifiedName(name, colon) && seen_.Add(std::string(name));
      if (keep) {
        MakeXmlText(a);
        const std::string_view prefix = colon == name.npos ? std::string_view() : name.substr(0, colon);
        if (name == "xmlns" || prefix == "xmlns") {
          const std::string_view local = name == "xmlns" ? std::string_view() : name.substr(colon + 1);
          keep = IsAllowedDeclaration(local, a.value());
          if (keep && !local.empty()) spaces_.Bind(local, a.value());
        } else if (!prefix.empty()) {
          prefixed_.push_back(a);
        }
      }
      // A repeated name goes whatever became of the first one.
      if (!keep) element.remove_attribute(a);
      a = next;
    }
    // The prefixed attributes once every declaration of the element is
    // known: each prefix declared, no two of one namespace and local name.
    seen_.Clear();
    for (const pugi::xml_attribute a : prefixed_) {
      const std::string_view name = a.name();
      const size_t colon = name.find(':');
      const std::string* uri = spaces_.Find(name.substr(0, colon));
      // The namespace and the local name, apart by a character no value holds.
      if (!uri || !seen_.Add(*uri + '\0' + std::string(name.substr(colon + 1)))) element.remove_attribute(a);
    }
  }

  bool IsAllowedElementName(pugi::xml_node element) const {
    const std::string_view name = element.name();
    size_t colon = 0;
    if (!IsQualifiedName(name, colon)) return false;
    if (colon == name.npos) return true;
    const std::string_view prefix = name.substr(0, colon);
    return prefix != "xmlns" && spaces_.Find(prefix) != nullptr;
  }

  TNamespaces spaces_;
  std::vector<size_t> marks_;  // where each entered element's declarations start
  TSeenNames seen_;
  std::vector<pugi::xml_attribute> prefixed_;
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
      former.Leave();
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
