#include "core/xml/XmlDocument.h"

#include <QFile>
#include <QAnyStringView>
#include <QFileInfo>
#include <QUtf8StringView>

#include <cstring>
#include <limits>

#include "core/base/AtomicFile.h"

namespace {

constexpr unsigned kParseOptions = pugi::parse_default;  // CDATA kept, blank text dropped
constexpr unsigned kSaveOptions = pugi::format_raw | pugi::format_no_declaration;

struct TByteWriter : pugi::xml_writer {
  QByteArray bytes;
  void write(const void* data, size_t size) override {
    bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
  }
};

// pugixml's output streamed into the file as it is produced.
struct TFileWriter : pugi::xml_writer {
  explicit TFileWriter(TAtomicFileWriter& file) : file(file) {}
  TAtomicFileWriter& file;
  void write(const void* data, size_t size) override {
    file.Write(static_cast<const char*>(data), static_cast<qint64>(size));
  }
};

bool IsText(pugi::xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

}  // namespace

bool XmlIsBlankText(pugi::xml_node node) {
  if (node.type() != pugi::node_pcdata) return false;
  for (const char* p = node.value(); *p; ++p)
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
  return true;
}

bool TXmlDocument::Load(const QString& path) {
  doc_.reset();
  sizeHint_ = QFileInfo(path).size();
  // pugixml reads the file itself: one copy of the text instead of two.
  const pugi::xml_parse_result result =
      doc_.load_file(QFile::encodeName(path).constData(), kParseOptions);
  if (!result || !doc_.document_element()) {
    error_ = result ? QStringLiteral("%1: no element").arg(path)
                    : QStringLiteral("%1: %2 at offset %3")
                          .arg(path, QString::fromUtf8(result.description()))
                          .arg(result.offset);
    doc_.reset();
    return false;
  }
  error_.clear();
  return true;
}

bool TXmlDocument::LoadText(const QByteArray& text) {
  doc_.reset();
  sizeHint_ = text.size();
  const pugi::xml_parse_result result =
      doc_.load_buffer(text.constData(), static_cast<size_t>(text.size()), kParseOptions);
  if (!result || !doc_.document_element()) {
    error_ = result ? QStringLiteral("no element")
                    : QStringLiteral("%1 at offset %2")
                          .arg(QString::fromUtf8(result.description()))
                          .arg(result.offset);
    doc_.reset();
    return false;
  }
  error_.clear();
  return true;
}

QByteArray TXmlDocument::ToText() const {
  TByteWriter writer;
  // A changed document is about as long as the text it was read from; growing
  // the buffer step by step would copy it again and again.
  writer.bytes.reserve(sizeHint_ + sizeHint_ / 8 + 4096);
  doc_.save(writer, "", kSaveOptions, pugi::encoding_utf8);
  return writer.bytes;
}

void TXmlDocument::WriteTo(pugi::xml_writer& writer) const {
  doc_.save(writer, "", kSaveOptions, pugi::encoding_utf8);
}

bool TXmlDocument::Save(const QString& path) const {
  TAtomicFileWriter file(path, TLinkAtName::Replace);
  if (file.Open()) {
    TFileWriter writer(file);
    doc_.save(writer, "", kSaveOptions, pugi::encoding_utf8);
    if (file.Commit()) return true;
  }
  error_ = QStringLiteral("%1: %2").arg(path, file.Error());
  return false;
}

pugi::xml_node TXmlDocument::RootNamed(const char* name) const {
  const pugi::xml_node root = Root();
  return std::strcmp(root.name(), name) == 0 ? root : pugi::xml_node();
}

pugi::xml_node TXmlDocument::Select(const char* xpath) const {
  return doc_.select_node(xpath).node();
}

std::vector<pugi::xml_node> TXmlDocument::SelectAll(const char* xpath) const {
  std::vector<pugi::xml_node> nodes;
  for (const pugi::xpath_node& n : doc_.select_nodes(xpath)) nodes.push_back(n.node());
  return nodes;
}

QString XmlName(pugi::xml_node node) { return QString::fromUtf8(node.name()); }

QString XmlAttr(pugi::xml_node node, const char* name) {
  return QString::fromUtf8(node.attribute(name).value());
}

bool XmlHasAttr(pugi::xml_node node, const char* name) { return bool(node.attribute(name)); }

QString XmlText(pugi::xml_node node) {
  QByteArray bytes;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (IsText(child)) bytes += child.value();
  return QString::fromUtf8(bytes);
}

QString XmlFirstChildValue(pugi::xml_node node) {
  const pugi::xml_node first = node.first_child();
  if (!IsText(first)) return QString();
  // A CDATA text split around "]]>" is one value; the usual single section
  // is decoded as it stands.
  if (first.type() != pugi::node_cdata || first.next_sibling().type() != pugi::node_cdata)
    return QString::fromUtf8(first.value());
  QByteArray bytes = first.value();
  if (first.type() == pugi::node_cdata)
    for (pugi::xml_node n = first.next_sibling(); n && n.type() == pugi::node_cdata; n = n.next_sibling())
      bytes += n.value();
  return QString::fromUtf8(bytes);
}

pugi::xml_node FindChild(pugi::xml_node parent, const char* name, const char* attr,
                         const QString& value) {
  const QByteArray wanted = value.toUtf8();
  for (pugi::xml_node child = parent.child(name); child; child = child.next_sibling(name))
    if (wanted == child.attribute(attr).value()) return child;
  return pugi::xml_node();
}

std::vector<pugi::xml_node> FindChildren(pugi::xml_node parent, const char* name, const char* attr,
                                         const QString& value) {
  std::vector<pugi::xml_node> nodes;
  const QByteArray wanted = value.toUtf8();
  for (pugi::xml_node child = parent.child(name); child; child = child.next_sibling(name))
    if (!attr || wanted == child.attribute(attr).value()) nodes.push_back(child);
  return nodes;
}

void XmlSetAttr(pugi::xml_node node, const char* name, QStringView value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) {
    a = node.append_attribute(name);
  } else if (QAnyStringView::equal(QUtf8StringView(a.value()), value)) {
    return;  // unchanged: compared as it stands, nothing converted or copied
  }
  a.set_value(value.toUtf8().constData());
}

void XmlAppendCData(pugi::xml_node node, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  qsizetype from = 0;
  for (;;) {
    const qsizetype end = bytes.indexOf("]]>", from);
    if (end < 0) break;
    // "]]" closes one section and ">" opens the next.
    node.append_child(pugi::node_cdata).set_value(bytes.mid(from, end + 2 - from).constData());
    from = end + 2;
  }
  node.append_child(pugi::node_cdata).set_value(bytes.mid(from).constData());
}

void XmlSetCData(pugi::xml_node node, const QString& text) {
  // Commands write back every field they show, most of them unchanged: a
  // single section is compared and, when the text differs, reused in place.
  pugi::xml_node only = node.first_child();
  if (only && !only.next_sibling() && only.type() == pugi::node_cdata) {
    if (QAnyStringView::equal(QUtf8StringView(only.value()), text)) return;
    const QByteArray bytes = text.toUtf8();
    if (!bytes.contains("]]>")) {
      only.set_value(bytes.constData());
      return;
    }
  }
  while (node.first_child()) node.remove_child(node.first_child());
  XmlAppendCData(node, text);
}

void XmlAppendWhitespace(pugi::xml_node parent, const char* text) {
  parent.append_child(pugi::node_pcdata).set_value(text);
}

pugi::xml_node XmlAppendIndented(pugi::xml_node parent, const char* name, int depth) {
  // A trailing blank before the parent's closing tag moves behind the new element.
  pugi::xml_node last = parent.last_child();
  if (XmlIsBlankText(last)) parent.remove_child(last);
  const QByteArray before = "\r\n" + QByteArray(depth, '\t');
  const QByteArray after = "\r\n" + QByteArray(depth > 0 ? depth - 1 : 0, '\t');
  XmlAppendWhitespace(parent, before.constData());
  pugi::xml_node element = parent.append_child(name);
  XmlAppendWhitespace(parent, after.constData());
  return element;
}

void XmlRemoveWithSpace(pugi::xml_node node) {
  pugi::xml_node parent = node.parent();
  if (!parent) return;
  // One blank goes with the node: the one before it, else the one after it
  // unless that one lines up the parent's closing tag.
  pugi::xml_node before = node.previous_sibling();
  pugi::xml_node after = node.next_sibling();
  if (XmlIsBlankText(before))
    parent.remove_child(before);
  else if (XmlIsBlankText(after) && after.next_sibling())
    parent.remove_child(after);
  parent.remove_child(node);
}

int XmlIdNumber(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  // The largest int is refused too, so that "highest + 1" stays defined.
  return ok && n > 0 && n < std::numeric_limits<int>::max() ? n : 0;
}

int XmlNextId(pugi::xml_node parent, const char* name, const char* attr, const QString& value) {
  int highest = 0;
  for (pugi::xml_node child : FindChildren(parent, name, attr, value))
    highest = std::max(highest, XmlIdNumber(XmlAttr(child, "id")));
  return highest + 1;
}
