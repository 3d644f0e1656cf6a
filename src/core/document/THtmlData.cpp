/*
 * Maps the page data record to named `data` items and back. HtmlDataItemNames and FieldOf together
 * define the mapping: a name's position in the list is the index that selects its field, and
 * reading and writing both depend on the two agreeing. The reader accepts either document form by
 * itself, whereas the writer is told which one it has.
 */
#include "core/document/THtmlData.h"

#include "core/xml/XmlDocument.h"

#include <QStringList>

namespace {

constexpr const char* kItemSpace = "\r\n\t\t";

// Index 2 is Keywords[0], 13 is Keywords[11] and 14 is the background colour. The index must be a
// valid position in HtmlDataItemNames: a negative one is not caught, and anything above 13 ends at
// BgColor.
QString* FieldOf(THtmlData& data, int index) {
  if (index == 0) return &data.Title;
  if (index == 1) return &data.Description;
  if (index <= 13) return &data.Keywords[size_t(index - 2)];
  return &data.BgColor;
}

}  // namespace

QStringList HtmlDataItemNames() {
  QStringList names = {QStringLiteral("title"), QStringLiteral("description")};
  for (int n = 1; n <= 12; ++n) names << QStringLiteral("keyword") + QString::number(n);
  names << QStringLiteral("bgcolor");
  return names;
}

bool ReadHtmlData(const TXmlDocument& doc, THtmlData& data) {
  // In pugixml, asking a null node for a child gives another null node, so a document without a
  // project root simply falls through to the second form.
  pugi::xml_node node = doc.RootNamed("zariroviz").child("htmldata");
  if (!node) node = doc.RootNamed("htmldata");
  if (!node) return false;
  const QStringList names = HtmlDataItemNames();
  // One pass over the items; the first item of a name counts.
  std::array<bool, 15> seen{};
  for (pugi::xml_node item = node.child("data"); item; item = item.next_sibling("data")) {
    const int index = int(names.indexOf(XmlAttr(item, "name")));
    // Unknown names are skipped, as their index is -1. A new item name also needs a larger `seen`,
    // whose 15 slots match the 15 names.
    if (index < 0 || seen[size_t(index)]) continue;
    seen[size_t(index)] = true;
    *FieldOf(data, index) = XmlFirstChildValue(item);
  }
  return true;
}

bool WriteHtmlData(TXmlDocument& doc, const THtmlData& data, bool isDefaultsFile) {
  pugi::xml_node root;
  pugi::xml_node html;
  if (isDefaultsFile) {
    html = doc.RootNamed("htmldata");
    if (!html) return false;
  } else {
    root = doc.RootNamed("zariroviz");
    if (!root) return false;
    html = root.child("htmldata");
    if (!html) html = root.append_child("htmldata");
  }
  // FieldOf hands out pointers to changeable fields, so it needs this copy of the const record.
  THtmlData values = data;
  const QStringList names = HtmlDataItemNames();
  for (int i = 0; i < names.size(); ++i) {
    const QString& text = *FieldOf(values, i);
    if (pugi::xml_node item = FindChild(html, "data", "name", names[i])) {
      XmlSetCData(item, text);
      continue;
    }
    XmlAppendWhitespace(html, kItemSpace);
    pugi::xml_node item = html.append_child("data");
    XmlSetAttr(item, "name", names[i]);
    XmlSetCData(item, text);
    XmlAppendWhitespace(html, kItemSpace);
  }
  if (!isDefaultsFile) {
    XmlAppendWhitespace(root, "\r\n\t");
    // Moves the existing element with its contents instead of copying it, so the root does not end
    // up with a second `htmldata`.
    root.append_move(html);
    XmlAppendWhitespace(root, "\r\n");
  }
  return true;
}
