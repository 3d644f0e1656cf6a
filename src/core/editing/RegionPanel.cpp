/*
 * Checks what is typed into region fields, and reads or changes region data in the project XML.
 * FilterRegionKey judges single keystrokes, while GroupNumberOf and IsDataSetText judge the whole
 * text, since accepted keys can still form an invalid value. Group colours and dataset lists each
 * have one function for a loaded root and one that loads the file first and passes on the status
 * of a failed load.
 */
#include "core/editing/RegionPanel.h"

#include "core/base/uLibrary.h"
#include "core/document/TLandData.h"
#include "core/xml/ReindentXml.h"
#include "core/xml/XmlDocument.h"

#include <QSet>

#include <cstring>

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kEnter = 13;
// The Delete key types this character in Qt; it edits like Backspace.
constexpr char16_t kDelete = 127;

// QChar::isDigit would also accept digits of other scripts, for which subtracting '0' gives no
// digit value.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

int FindRegionName(const QStringList& names, const QString& text) {
  for (int i = 0; i < names.size(); ++i)
    if (names.at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

TRegionKey FilterRegionKey(TRegionEdit edit, QChar key) {
  const char16_t code = key.unicode();
  // Tested before the Text case, so Enter is reported for every kind of field.
  if (code == kEnter) return TRegionKey::Enter;
  if (edit == TRegionEdit::Text) return TRegionKey::Pass;
  if (code == kBackspace || code == kTab || code == kDelete || IsAsciiDigit(key)) return TRegionKey::Pass;
  if (edit == TRegionEdit::DataSet && (key == QLatin1Char('-') || key == QLatin1Char('.')))
    return TRegionKey::Pass;
  return TRegionKey::Drop;
}

std::optional<int> GroupNumberOf(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  int value = 0;
  for (QChar c : text) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
    // Checked after each digit, so a long run of digits stops at the limit instead of growing
    // until int overflows.
    if (value > MaxGroupNumber) return std::nullopt;
  }
  return value;
}

bool IsDataSetText(const QString& text) {
  qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (IsAsciiDigit(c)) {
      digit = true;
    } else if (c == QLatin1Char('.') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Accepts "-1.5", ".5" and "5."; "-" and "." fail here for lack of a digit, and "1.2.3" has
  // already failed at its second point.
  return digit;
}

int ApplyGroupColorsTo(pugi::xml_node root, int group, const QString& normal,
                       const QString& highlight) {
  const QByteArray wanted = QByteArray::number(group);
  int matched = 0;
  for (pugi::xml_node land = root.child("land"); land; land = land.next_sibling("land")) {
    bool inGroup = false;
    // Stops at the first match. Group numbers are compared as text, so a stored "05" does not
    // match group 5.
    for (pugi::xml_node data = land.child("data"); data && !inGroup; data = data.next_sibling("data"))
      inGroup = std::strcmp(data.attribute("id").value(), "group") == 0 &&
                wanted == data.attribute("value").value();
    if (!inGroup) continue;
    ++matched;
    // Only colour elements that exist are updated; a region without them still counts as matched.
    if (const pugi::xml_node color = FindChild(land, "data", "id", QStringLiteral("color")))
      XmlSetAttr(color, "value", normal);
    if (const pugi::xml_node over = FindChild(land, "data", "id", QStringLiteral("colorover")))
      XmlSetAttr(over, "value", highlight);
  }
  return matched;
}

TDocStatus ApplyGroupColorsInFile(const QString& path, TXmlDocument& doc, int group,
                                  const QString& normal, const QString& highlight) {
  const TDocStatus loaded = LoadProjectDocument(path, doc);
  if (loaded != TDocStatus::Ok) return loaded;
  // With no region in the group the file is not rewritten.
  if (ApplyGroupColorsTo(doc.Root(), group, normal, highlight) == 0) return TDocStatus::Unchanged;
  return SaveReindented(doc, path) ? TDocStatus::Ok : TDocStatus::SaveFailed;
}

QString LandDataSetOf(pugi::xml_node root, const QString& regionId) {
  return XmlAttr(FindLand(root, regionId).child("dataset"), "value");
}

QHash<QString, QString> LandDataSets(pugi::xml_node root) {
  QHash<QString, QString> values;
  // The first region of an id counts, also when it has no dataset.
  QSet<QString> seen;
  for (pugi::xml_node land = root.child("land"); land; land = land.next_sibling("land")) {
    const QString id = XmlAttr(land, "id");
    if (seen.contains(id)) continue;
    // Marked before the dataset is looked up: if the first "A" has none and a second "A" has one,
    // the result holds no "A".
    seen.insert(id);
    if (const pugi::xml_node dataSet = land.child("dataset")) values.insert(id, XmlAttr(dataSet, "value"));
  }
  return values;
}

TDocStatus ReadLandDataSets(const QString& path, TXmlDocument& doc,
                            QHash<QString, QString>& values) {
  // Cleared first, so a failed load leaves no values from an earlier document.
  values.clear();
  const TDocStatus loaded = LoadProjectDocument(path, doc);
  if (loaded == TDocStatus::Ok) values = LandDataSets(doc.Root());
  return loaded;
}
