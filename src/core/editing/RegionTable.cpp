#include "core/editing/RegionTable.h"

#include "core/base/UiSeam.h"
#include "core/document/MainState.h"
#include "core/document/TLandData.h"
#include "core/grid/CellRules.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlChars.h"
#include "core/xml/XmlDocument.h"

#include <cstring>

namespace {

// The text of an item as XmlFirstChildValue reads it, a text that is one
// stretch of the document (nearly always) through `texts`.
QString TextCell(pugi::xml_node data, TRepeatedTexts& texts) {
  const pugi::xml_node first = data.first_child();
  const bool single = first.type() == pugi::node_pcdata ||
                      (first.type() == pugi::node_cdata && first.next_sibling().type() != pugi::node_cdata);
  return single ? texts.Take(first.value()) : XmlFirstChildValue(data);
}

bool HasBreakOrTab(const QString& text) {
  for (QChar c : text)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) return true;
  return false;
}

QString StoredColor(const QString& cell) { return CellTrim(cell).remove(QLatin1Char('#')); }

// A colour cell as stored: trimmed, without "#". A cell of plain ASCII
// characters and a single leading "#" (as the table shows colours) is
// compared and written from its own text, without a copy.
void SetColor(pugi::xml_node data, const QString& cell) {
  if (!data) return;
  const QString trimmed = CellTrim(cell);
  QStringView code(trimmed);
  if (code.startsWith(QLatin1Char('#'))) code = code.sliced(1);
  bool plain = true;
  for (QChar c : code)
    if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == QLatin1Char('#')) plain = false;
  if (plain)
    XmlSetAttr(data, "value", code);
  else
    XmlSetAttr(data, "value", XmlCharsOnly(StoredColor(cell)));
}

void SetText(pugi::xml_node data, const QString& text) {
  if (data) XmlSetCData(data, XmlCharsOnly(text));
}

void SetValue(pugi::xml_node data, const QString& value) {
  if (data) XmlSetAttr(data, "value", XmlCharsOnly(value));
}

}  // namespace

QStringList RegionTableTitles() {
  return {QStringLiteral("ID (Do not edit)"), QStringLiteral("Region Name (Do not edit)"),
          QStringLiteral("Name To Display"),  QStringLiteral("Normal Color"),
          QStringLiteral("Highlight Color"),  QStringLiteral("Link To Web Address"),
          QStringLiteral("Link Target"),      QStringLiteral("Group ID")};
}

QString StripTabsAndBreaks(const QString& text) {
  if (!HasBreakOrTab(text)) return text;
  QString stripped = text;
  stripped.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
  return stripped;
}

TRegionRows RegionTableRows(const std::vector<TRegionListItem>& regions, pugi::xml_node root) {
  const TKeyPositions ids(qsizetype(regions.size()), [&regions](qsizetype i) { return regions[std::size_t(i)].Id; });
  TRegionRows rows(qsizetype(regions.size()));
  // A colour, link target or group that many regions share is one string.
  TRepeatedTexts colors, colorsOver, targets, groups;
  const auto colorCell = [](std::string_view value) {
    return StripTabsAndBreaks(QLatin1Char('#') + QString::fromUtf8(value.data(), qsizetype(value.size())));
  };
  const auto plainCell = [](std::string_view value) {
    return StripTabsAndBreaks(QString::fromUtf8(value.data(), qsizetype(value.size())));
  };
  ForEachListedLand(root, ids, [&](qsizetype i, pugi::xml_node land) {
    const TRegionListItem& region = regions[std::size_t(i)];
    const TLandItemNodes items = LandItemNodes(land);
    QStringList row(rcColumnCount);
    row[rcId] = region.Id;
    row[rcName] = region.Name;
    row[rcDisplayName] = XmlFirstChildValue(items.Name);
    if (items.Color) row[rcColor] = colors.Take(items.Color.attribute("value").value(), colorCell);
    if (items.ColorOver) row[rcColorOver] = colorsOver.Take(items.ColorOver.attribute("value").value(), colorCell);
    row[rcUrl] = StripTabsAndBreaks(XmlFirstChildValue(items.Url));
    if (items.UrlTarget) row[rcUrlTarget] = StripTabsAndBreaks(TextCell(items.UrlTarget, targets));
    row[rcGroup] = groups.Take(items.Group.attribute("value").value(), plainCell);
    rows[i] = std::move(row);
  });
  // A listed region without a `land` element: its id and name only.
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (!rows.at(i).isEmpty()) continue;
    QStringList row(rcColumnCount);
    row[rcId] = regions[std::size_t(i)].Id;
    row[rcName] = regions[std::size_t(i)].Name;
    rows[i] = std::move(row);
  }
  return rows;
}

QList<int> NormalizeRegionCells(TRegionRows& rows) {
  QList<int> changed;
  for (qsizetype r = 0; r < rows.size(); ++r) {
    QString& name = rows[r][rcDisplayName];
    if (!HasBreakOrTab(name)) continue;
    name = GridRightTrim(name);
    name.replace(QLatin1Char('\t'), QStringLiteral("    "));
    name.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    name.remove(QLatin1Char('\r'));
    changed.append(int(r));
  }
  if (!rows.isEmpty()) {
    QString& group = rows.last()[rcGroup];
    QString cleaned = GridRightTrim(group);
    cleaned.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (cleaned != group) {
      group = cleaned;
      if (changed.isEmpty() || changed.last() != rows.size() - 1) changed.append(int(rows.size() - 1));
    }
  }
  return changed;
}

int TakeOverRegionRows(TRegionRows& rows, const TGridRows& lines, TGridSource source,
                       const std::function<void(int)>& progress) {
  QStringList keys{QString()};
  keys.reserve(rows.size() + 1);
  for (const QStringList& row : rows) keys << row.value(rcId);
  const bool pasted = source == TGridSource::Clipboard;
  int taken = 0;
  for (const TGridLineMatch& m : GridMatchLines(GridKeysAsWritten(keys, source), lines, 0, TGridMatch::First)) {
    const QStringList& cells = lines.at(m.Line);
    QStringList& row = rows[m.Row - 1];
    for (int column = rcDisplayName; column < rcColumnCount; ++column) {
      const QString cell = cells.value(column);
      row[column] = pasted ? CellTrim(cell) : GridRightTrim(cell);
    }
    ++taken;
    if (progress) progress(m.Line);
  }
  if (progress) progress(int(lines.size()) - 1);
  return taken;
}

TRegionTableCheck ValidateRegionTable(const TRegionRows& rows) {
  const QString colorMessage = QStringLiteral("The selected cell is not a valid color format, please check and verify!");
  for (qsizetype r = 0; r < rows.size(); ++r) {
    const QStringList& row = rows.at(r);
    for (int column : {int(rcColor), int(rcColorOver)})
      if (!IsColorCode(CellTrim(row.at(column)))) return {int(r), column, colorMessage};
    int group = 0;
    if (!ReadCellInteger(row.at(rcGroup), group))
      return {int(r), rcGroup,
              QStringLiteral("The selected cell is not a valid integer value, please check and verify!")};
  }
  return {};
}

int WriteRegionRows(pugi::xml_node root, const TRegionRows& rows) {
  const TLandIndex lands(root);
  int written = 0;
  for (const QStringList& row : rows) {
    const pugi::xml_node land = lands.Find(row.value(rcId));
    if (!land) continue;
    const TLandItemNodes items = LandItemNodes(land);
    SetText(items.Name, row.value(rcDisplayName));
    SetColor(items.Color, row.value(rcColor));
    SetColor(items.ColorOver, row.value(rcColorOver));
    SetText(items.Url, row.value(rcUrl));
    SetText(items.UrlTarget, row.value(rcUrlTarget));
    SetValue(items.Group, row.value(rcGroup));
    ++written;
  }
  return written;
}

TDocStatus ApplyRegionTableFile(TMainState& state, const TRegionRows& rows) {
  TXmlDocument doc;
  const TDocStatus loaded = LoadProjectDocument(state.ProjectXmlPath, doc);
  state.XmlLoaded = loaded != TDocStatus::LoadFailed;
  if (loaded != TDocStatus::Ok) {
    ShowInfo(CantOpenXmlText());
    return loaded;
  }
  WriteRegionRows(doc.Root(), rows);
  if (!doc.Save(state.ProjectXmlPath)) {
    ShowInfo(SaveErrorText());
    return TDocStatus::SaveFailed;
  }
  state.Modified = true;
  return TDocStatus::Ok;
}

TDocStatus ReadRegionTable(const QString& path, TXmlDocument& doc,
                           const std::vector<TRegionListItem>& regions, TRegionRows& rows) {
  const TDocStatus loaded = LoadProjectDocument(path, doc);
  rows = loaded == TDocStatus::Ok ? RegionTableRows(regions, doc.Root()) : TRegionRows();
  return loaded;
}
