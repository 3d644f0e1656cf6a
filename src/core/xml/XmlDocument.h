#pragma once
// The XML layer that every reader and writer of the program uses. Documents are
// loaded afresh for each operation, changed through pugixml nodes and saved
// without an XML declaration through a temporary file and a rename.
//
// Selection by data (ids, names) never builds XPath text: use FindChild /
// FindChildren, which compare attributes in code. XPath is for fixed paths only.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <vector>

class TXmlDocument {
 public:
  TXmlDocument() = default;
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  // Loads a file. A missing, unreadable or malformed file gives false, an
  // empty document and a description in LastError(); nothing is thrown.
  bool Load(const QString& path);
  bool LoadText(const QByteArray& text);
  // Saves as UTF-8 without declaration, exactly as the tree holds it
  // (whitespace nodes included), streamed into the file. The old file stays
  // whole when this fails; LastError() then says why.
  bool Save(const QString& path) const;
  QByteArray ToText() const;
  // The text Save writes, handed to `writer` in pieces.
  void WriteTo(pugi::xml_writer& writer) const;

  // The element at the top, or a null node.
  pugi::xml_node Root() const { return doc_.document_element(); }
  // Root() when it has the given name, otherwise a null node.
  pugi::xml_node RootNamed(const char* name) const;
  // The first element matching a fixed XPath text, or a null node.
  pugi::xml_node Select(const char* xpath) const;
  std::vector<pugi::xml_node> SelectAll(const char* xpath) const;

  void Clear() { doc_.reset(); }
  const QString& LastError() const { return error_; }
  pugi::xml_document& Doc() { return doc_; }
  const pugi::xml_document& Doc() const { return doc_; }

 private:
  pugi::xml_document doc_;
  mutable QString error_;
  qint64 sizeHint_ = 0;  // bytes of the text last loaded
};

// --- Reading ------------------------------------------------------------------

QString XmlName(pugi::xml_node node);
// An attribute's value; empty when the attribute (or the node) is missing.
QString XmlAttr(pugi::xml_node node, const char* name);
bool XmlHasAttr(pugi::xml_node node, const char* name);
// True for a plain text node of blanks, tabs and line breaks only (layout text).
bool XmlIsBlankText(pugi::xml_node node);
// All text and CDATA children of an element joined, in document order.
QString XmlText(pugi::xml_node node);
// The value of the first child node (text or CDATA), as the overlay readers take it.
QString XmlFirstChildValue(pugi::xml_node node);
// The first child element `name` whose attribute `attr` equals `value` exactly.
pugi::xml_node FindChild(pugi::xml_node parent, const char* name, const char* attr,
                         const QString& value);
// Every child element `name` (all of them when `attr` is null, otherwise those
// whose attribute equals `value`).
std::vector<pugi::xml_node> FindChildren(pugi::xml_node parent, const char* name,
                                         const char* attr = nullptr,
                                         const QString& value = QString());

// --- Writing ------------------------------------------------------------------

// Sets an attribute, adding it at the end of the attribute list when missing.
// An attribute that already holds the value is left as it is.
void XmlSetAttr(pugi::xml_node node, const char* name, QStringView value);
inline void XmlSetAttr(pugi::xml_node node, const char* name, const QString& value) {
  XmlSetAttr(node, name, QStringView(value));
}
// Replaces every child of the element by one CDATA section holding `text`.
// A "]]>" inside the text is split over two sections, so it reads back whole.
void XmlSetCData(pugi::xml_node node, const QString& text);
// Appends CDATA section(s) holding `text` after the existing children.
void XmlAppendCData(pugi::xml_node node, const QString& text);
// Appends a whitespace text node (line breaks as CR LF).
void XmlAppendWhitespace(pugi::xml_node parent, const char* text);
// Appends element `name` as the last child of `parent`, preceded by a line
// break and `depth` tabs, and followed by a line break and depth - 1 tabs so
// that the parent's closing tag lines up.
pugi::xml_node XmlAppendIndented(pugi::xml_node parent, const char* name, int depth);
// Removes `node` with the whitespace text that indents it.
void XmlRemoveWithSpace(pugi::xml_node node);

// Positive whole number of an id text; 0 for anything else ("", "abc", "-3", "2x").
int XmlIdNumber(const QString& text);
// The next free id among the children `name` of `parent`: the highest id plus
// one, 1 when there is none. Ids that are not positive numbers are ignored.
// With `attr` set, only children whose attribute equals `value` count.
int XmlNextId(pugi::xml_node parent, const char* name, const char* attr = nullptr,
              const QString& value = QString());
