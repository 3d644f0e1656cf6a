#include "core/xml/XmlTreeJson.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <strings.h>
#include <vector>

#include "core/xml/XmlChars.h"
#include "core/xml/XmlDocument.h"

namespace {

// The deepest nesting of elements the player's reader takes (its MAX_DEPTH,
// the depth browsers read): the root is at depth 1.
constexpr int kMaxDepth = 5000;

// The names of what every JavaScript object has (`name in {}`): the player's
// reader keeps attributes in a plain object and refuses an element naming one.
constexpr const char* kObjectNames[] = {
    "constructor",      "toString",         "__proto__",        "hasOwnProperty",
    "valueOf",          "isPrototypeOf",    "propertyIsEnumerable", "toLocaleString",
    "__defineGetter__", "__defineSetter__", "__lookupGetter__", "__lookupSetter__"};

// What a character of a name may be: 1 the first one, 2 the others.
constexpr std::array<unsigned char, 256> kNameChars = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = 3;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = 3;
  t['_'] = 3;
  for (int c = '0'; c <= '9'; ++c) t[c] = 2;
  t['.'] = 2;
  t['-'] = 2;
  return t;
}();

// The names the player's reader takes: ^[A-Za-z_][A-Za-z0-9._-]*$.
bool IsPlainName(const char* name) {
  const auto* p = reinterpret_cast<const unsigned char*>(name);
  if (!(kNameChars[*p] & 1)) return false;
  for (++p; *p; ++p)
    if (!(kNameChars[*p] & 2)) return false;
  return true;
}

bool IsObjectName(const char* name) {
  if (!std::strchr("_chtvip", name[0])) return false;
  for (const char* known : kObjectNames)
    if (std::strcmp(name, known) == 0) return true;
  return false;
}

bool IsBlank(const char* s) {
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  return true;
}

// Bytes copied into a JSON string as they stand: printable ASCII but the quote
// and the backslash.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x80; ++c) t[c] = c != '"' && c != '\\';
  return t;
}();

// The character of the UTF-8 sequence at `p` (advanced past it), or -1 when
// no well-formed sequence starts there (a surrogate's, an overlong one).
long DecodeUtf8(const unsigned char*& p) {
  const unsigned char b = *p;
  int more;
  long c;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b < 0x80) {
    ++p;
    return b;
  } else if (b >= 0xC2 && b <= 0xDF) {
    more = 1, c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    more = 2, c = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    more = 3, c = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return -1;
  }
  ++p;
  for (int k = 0; k < more; ++k, ++p) {
    if (*p < lo || *p > hi) return -1;
    c = (c << 6) | (*p & 0x3F);
    lo = 0x80, hi = 0xBF;
  }
  return c;
}

// True when `s` is UTF-8 of characters XML 1.0 allows, as every name, value
// and text the player's reader takes (and every comment around them) is.
bool IsXmlText(const char* s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    if (*p >= 0x20 && *p < 0x80) {
      ++p;
      continue;
    }
    const long c = DecodeUtf8(p);
    if (c < 0 || !IsXmlChar(char32_t(c))) return false;
  }
  return true;
}

// A comment or processing instruction that the player's reader skips; any
// other is refused by it. A document read by TXmlDocument holds none (pugixml
// leaves them out); one that was changed in memory may.
bool IsSkippable(pugi::xml_node node) {
  if (node.type() == pugi::node_comment) {
    const char* v = node.value();
    const size_t n = std::strlen(v);
    return !std::strstr(v, "--") && (n == 0 || v[n - 1] != '-') && IsXmlText(v);
  }
  if (node.type() == pugi::node_pi) {
    const char* name = node.name();
    const bool xml = std::strlen(name) == 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' &&
                     (name[2] | 0x20) == 'l';
    return IsPlainName(name) && !xml && !std::strstr(node.value(), "?>") && IsXmlText(node.value());
  }
  return false;
}

// The next element from `n` on among its siblings.
pugi::xml_node ElementFrom(pugi::xml_node n) {
  while (n && n.type() != pugi::node_element) n = n.next_sibling();
  return n;
}

// The JSON text of the tree, written element by element into one buffer.
class TTreeWriter {
 public:
  explicit TTreeWriter(QByteArray& out) : out_(out) {}

  // `["N"` of `e`, then `,{A:V,...}` when it has attributes and `,[` when
  // it has children (`,{}` before it when it has none); false when the
  // player's reader does not take its name or its attributes.
  bool Open(pugi::xml_node e) {
    const char* name = e.name();
    if (!IsPlainName(name)) return false;
    Append("[\"");
    Append(name);
    out_.append('"');
    const bool attributes = e.first_attribute();
    if (attributes) {
      Append(",{");
      names_.clear();
      bool first = true;
      for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
        const char* an = a.name();
        if (!IsPlainName(an) || IsObjectName(an)) return false;
        const char* value = a.value();
        if (an[0] == 'x' && std::strcmp(an, "xmlns") == 0 &&
            (std::strcmp(value, "http://www.w3.org/XML/1998/namespace") == 0 ||
             std::strcmp(value, "http://www.w3.org/2000/xmlns/") == 0))
          return false;
        names_.push_back(an);
        if (!first) out_.append(',');
        first = false;
        out_.append('"');
        Append(an);
        Append("\":\"");
        if (!AppendString(value)) return false;
        out_.append('"');
      }
      if (names_.size() > 1 && HasRepeatedName()) return false;
      out_.append('}');
    }
    if (ElementFrom(e.first_child())) Append(attributes ? ",[" : ",{},[");
    return true;
  }

  // The end of `e`: `]` of its children, when it has some, then its texts
  // and CDATA sections joined (`,"T"`, with `,{}` and `,[]` before it for
  // attributes and children it does not have) when they are not empty, and
  // `]`. False when the player's reader does not take one of them, or
  // another node of `e`.
  bool Close(pugi::xml_node e) {
    const bool kids = ElementFrom(e.first_child());
    if (kids) out_.append(']');
    bool text = false;
    for (pugi::xml_node n = e.first_child(); n; n = n.next_sibling()) {
      switch (n.type()) {
        case pugi::node_element:
          break;
        case pugi::node_pcdata:
          // Judged decoded, as the player's reader judges a text: "&#32;"
          // alone is left out though pugixml keeps it.
          if (IsBlank(n.value())) break;
          [[fallthrough]];
        case pugi::node_cdata:
          // A carriage return can stand in a text only as "&#13;", which the
          // player reads as it is; written back by pugixml (a published copy
          // that was changed) it would be a line end, read as LF. Either way
          // the copy beside it could disagree, so there is none.
          if (std::strchr(n.value(), '\r')) return false;
          if (*n.value()) text = true;
          break;
        default:
          if (!IsSkippable(n)) return false;
      }
    }
    if (text) {
      if (!kids) Append(e.first_attribute() ? ",[]" : ",{},[]");
      Append(",\"");
      for (pugi::xml_node n = e.first_child(); n; n = n.next_sibling()) {
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_cdata || (type == pugi::node_pcdata && !IsBlank(n.value())))
          if (!AppendString(n.value())) return false;
      }
      out_.append('"');
    }
    out_.append(']');
    return true;
  }

  void Append(const char* s) { out_.append(s, qsizetype(std::strlen(s))); }

 private:
  // The inside of a JSON string for `s`: the quote, the backslash and
  // control characters escaped, the rest as its UTF-8 stands. False when
  // `s` is not UTF-8 or holds a character XML 1.0 does not allow.
  bool AppendString(const char* s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    for (;;) {
      const unsigned char* run = p;
      while (kPlainBytes[*p]) ++p;
      if (p != run) out_.append(reinterpret_cast<const char*>(run), p - run);
      const unsigned char b = *p;
      if (!b) return true;
      if (b >= 0x80) {
        run = p;
        const long c = DecodeUtf8(p);
        if (c < 0 || !IsXmlChar(char32_t(c))) return false;
        out_.append(reinterpret_cast<const char*>(run), p - run);
        continue;
      }
      ++p;
      switch (b) {
        case '"': Append("\\\""); break;
        case '\\': Append("\\\\"); break;
        case '\n': Append("\\n"); break;
        case '\r': Append("\\r"); break;
        case '\t': Append("\\t"); break;
        default:
          return false;  // a control character XML does not allow
      }
    }
  }

  bool HasRepeatedName() {
    if (names_.size() <= 16) {
      for (size_t i = 1; i < names_.size(); ++i)
        for (size_t j = 0; j < i; ++j)
          if (std::strcmp(names_[i], names_[j]) == 0) return true;
      return false;
    }
    std::sort(names_.begin(), names_.end(),
              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    return std::adjacent_find(names_.begin(), names_.end(), [](const char* a, const char* b) {
             return std::strcmp(a, b) == 0;
           }) != names_.end();
  }

  QByteArray& out_;
  std::vector<const char*> names_;  // of the element's attributes
};

// The declaration the player's reader takes: version 1.0, then the encoding
// UTF-8 and "yes" or "no" for standalone, each there or not.
bool IsPlainDeclaration(pugi::xml_node decl) {
  pugi::xml_attribute a = decl.first_attribute();
  if (!a || std::strcmp(a.name(), "version") != 0 || std::strcmp(a.value(), "1.0") != 0) return false;
  a = a.next_attribute();
  if (a && std::strcmp(a.name(), "encoding") == 0) {
    if (strcasecmp(a.value(), "utf-8") != 0) return false;
    a = a.next_attribute();
  }
  if (a && std::strcmp(a.name(), "standalone") == 0) {
    if (std::strcmp(a.value(), "yes") != 0 && std::strcmp(a.value(), "no") != 0) return false;
    a = a.next_attribute();
  }
  return !a;
}

// The one element at the top of `doc`, or a null node when what stands
// beside it is not what the player's reader takes there.
pugi::xml_node TopElement(const pugi::xml_document& doc) {
  pugi::xml_node root;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    switch (n.type()) {
      case pugi::node_element:
        if (root) return pugi::xml_node();  // a second root
        root = n;
        break;
      case pugi::node_pcdata:
        if (!IsBlank(n.value())) return pugi::xml_node();
        break;
      case pugi::node_declaration:
        if (n != doc.first_child() || !IsPlainDeclaration(n)) return pugi::xml_node();
        break;
      default:  // CDATA, a document type, or a comment or instruction it refuses
        if (!IsSkippable(n)) return pugi::xml_node();
    }
  }
  return root;
}

}  // namespace

QByteArray XmlTreeJson(const TXmlDocument& doc) {
  const pugi::xml_node root = TopElement(doc.Doc());
  if (!root) return QByteArray();
  QByteArray out;
  // The tree's JSON is about as long as the document's text; growing from a
  // large start copies it a few times at most.
  out.reserve(1 << 16);
  TTreeWriter writer(out);
  writer.Append("{\"tree\":2,\"root\":");
  // Depth first without recursion: a document may nest thousands deep.
  pugi::xml_node e = root;
  int depth = 1;
  if (!writer.Open(e)) return QByteArray();
  for (;;) {
    if (const pugi::xml_node kid = ElementFrom(e.first_child())) {
      if (depth >= kMaxDepth) return QByteArray();
      ++depth;
      e = kid;
      if (!writer.Open(e)) return QByteArray();
      continue;
    }
    // `e` has no children left to open: it ends, and so does each element
    // around it whose last child it is.
    for (;;) {
      if (!writer.Close(e)) return QByteArray();
      if (e == root) {
        writer.Append("}");
        return out;
      }
      if (const pugi::xml_node next = ElementFrom(e.next_sibling())) {
        out.append(',');
        e = next;
        if (!writer.Open(e)) return QByteArray();
        break;
      }
      e = e.parent();
      --depth;
    }
  }
}
