/*
 * Decides what the map player is started with and what its messages change, without touching a
 * window. On the way out, EditPanelFlashVars builds an ordered key list that JoinFlashVars turns
 * into text. On the way back, IsLoaderMessage checks a message's characters, count and numbers,
 * while ReadEditPanelMessage turns one into field texts or a view and applies nothing itself. A
 * view read there has the form EditPanelFlashVars takes as its zoom, so the caller has to carry it
 * over.
 */
#include "core/overlays/EditPanel.h"

#include <QStringList>

#include "core/base/CommaText.h"
#include "core/base/NumberText.h"
#include "core/overlays/CoordText.h"

QString JoinFlashVars(const TFlashVarList& vars) {
  QStringList parts;
  for (const auto& [key, value] : vars) parts << key + QLatin1Char('=') + EncodeFlashVarValue(value);
  return parts.join(QLatin1Char('&'));
}

TFlashVarList EditPanelFlashVars(bool editMode, const QString& currentType, const TFlashVarList& extra,
                                 const TCurrentZoom& zoom) {
  TFlashVarList vars = {{QStringLiteral("datasource"), QStringLiteral("project.xml")},
                        {QStringLiteral("posmode"), QStringLiteral("true")}};
  if (editMode) {
    vars.append({QStringLiteral("editmode"), QStringLiteral("true")});
    vars.append({QStringLiteral("editmodetype"), currentType});
    vars.append(extra);
  }
  if (zoom.HasView()) {
    vars.append({QStringLiteral("ccx"), zoom.ccx});
    vars.append({QStringLiteral("ccy"), zoom.ccy});
    vars.append({QStringLiteral("ccz"), zoom.ccz});
    vars.append({QStringLiteral("cax"), zoom.cax});
    vars.append({QStringLiteral("cay"), zoom.cay});
  }
  return vars;
}

namespace {

// A whole number of pixels from 1 to the limit, digits only.
bool ReadPixels(const QString& text, int& pixels) {
  const QString t = text.trimmed();
  // Nine digits stay below the int limit, so toInt cannot overflow; longer texts, even with
  // leading zeros, are refused.
  if (t.isEmpty() || t.size() > 9) return false;
  // isDigit also accepts the digits of other scripts, hence the ASCII limit.
  for (const QChar c : t)
    if (!c.isDigit() || c.unicode() > 127) return false;
  pixels = t.toInt();
  return pixels >= 1 && pixels <= kEditPanelMaxSide;
}

// Indexed by the enum's value, so the order here must follow TEditPanelField exactly.
constexpr const char* kFieldNames[kEditPanelFieldCount] = {
    "edPointX",  "edPointY",  "edLineAX",  "edLineAY",    "edLineBX",    "edLineBY",
    "edCurveAX", "edCurveAY", "edCurveBX", "edCurveBY",   "edCurvePX",   "edCurvePY",
    "edTxtLabelX", "edTxtLabelY", "edLogoX", "edLogoY", "edRegionCoords", "edPathCoords",
};

// The message's numbers, all finite; none when any is not.
std::optional<std::vector<double>> Numbers(const QStringList& items) {
  std::vector<double> numbers;
  numbers.reserve(std::size_t(items.size()));
  for (const QString& item : items) {
    double value = 0;
    if (!ReadDecimal(item, value)) return std::nullopt;
    numbers.push_back(value);
  }
  return numbers;
}

struct TPositionCommand {
  const char* command;
  TEditPanelField first;
  int count;
};

// Each command fills `count` consecutive enum values from `first`; reordering TEditPanelField
// would send numbers to the wrong fields.
constexpr TPositionCommand kPositions[] = {
    {"point", TEditPanelField::PointX, 2},    {"line", TEditPanelField::LineAX, 4},
    {"curve", TEditPanelField::CurveAX, 6},   {"txtlabel", TEditPanelField::TxtLabelX, 2},
    {"logo", TEditPanelField::LogoX, 2},
};

// Coordinate texts kept as received: the number of values they must hold.
bool CoordCountFits(const QString& command, qsizetype count) {
  if (command == QLatin1String("region_rect")) return count == 4;
  if (command == QLatin1String("region_circle")) return count == 3;
  if (command == QLatin1String("region_poly")) return count >= 6 && count % 2 == 0;
  if (command == QLatin1String("path")) return count >= 4 && count % 2 == 0;
  return false;
}

}  // namespace

TEditPanelSize EditPanelSizeOf(const QString& publishWidth, const QString& publishHeight) {
  TEditPanelSize size;
  if (publishWidth.contains(QLatin1Char('%')) || publishHeight.contains(QLatin1Char('%'))) return size;
  // A fresh result is returned because the width may already have been written into `size` when
  // the height fails.
  if (!ReadPixels(publishWidth, size.Width) || !ReadPixels(publishHeight, size.Height)) return {};
  size.Fill = false;
  return size;
}

const char* EditPanelFieldName(TEditPanelField field) { return kFieldNames[int(field)]; }

std::optional<TEditPanelUpdate> ReadEditPanelMessage(const QString& command, const QString& args) {
  const QStringList items = SplitCommaText(args);
  TEditPanelUpdate update;
  for (const TPositionCommand& p : kPositions) {
    if (command != QLatin1String(p.command)) continue;
    const auto numbers = Numbers(items);
    if (!numbers || int(numbers->size()) != p.count) return std::nullopt;
    // For "line" with "1,2,3.456,4" the fields LineAX to LineBY get "1.00", "2.00", "3.46" and
    // "4.00".
    for (int i = 0; i < p.count; ++i)
      update.Fields.emplace_back(TEditPanelField(int(p.first) + i), CoordText((*numbers)[std::size_t(i)]));
    return update;
  }
  if (CoordCountFits(command, items.size())) {
    // Numbers serves only as a check here; the text itself goes on unrounded, so these coordinates
    // keep the digits they came with.
    if (!Numbers(items)) return std::nullopt;
    const TEditPanelField field =
        command == QLatin1String("path") ? TEditPanelField::PathCoords : TEditPanelField::RegionCoords;
    update.Fields.emplace_back(field, args);
    return update;
  }
  if (command == QLatin1String("currentzoom")) {
    if (items.size() != 5) return std::nullopt;
    // The centre and zoom are numbers; the corner may be left empty.
    double value = 0;
    for (int i = 0; i < 5; ++i)
      if (!(i >= 3 && items[i].isEmpty()) && !ReadDecimal(items[i], value)) return std::nullopt;
    // The five texts are stored as split; the parsed `value` above serves only the check.
    update.Zoom = TCurrentZoom{items[0], items[1], items[2], items[3], items[4]};
    return update;
  }
  return std::nullopt;
}

namespace {

// How many numbers each message of the map player takes: exactly `least`
// when `step` is 0, else at least `least` in steps of `step`.
const struct {
  const char* command;
  int least;
  int step;
} kLoaderMessages[] = {
    {"point", 2, 0},       {"txtlabel", 2, 0},      {"logo", 2, 0},         {"legend", 2, 0},
    {"line", 4, 0},        {"curve", 6, 0},         {"region_rect", 4, 0},  {"region_circle", 3, 0},
    {"region_poly", 6, 2}, {"path", 4, 2},          {"currentzoom", 5, 0},
};

}  // namespace

bool IsLoaderMessage(const QString& command, const QString& args) {
  // Tested first, so that an overlong text is neither scanned nor split.
  if (args.size() > kLoaderMessageMaxLength) return false;
  // Numbers, and what separates and groups them: no other character at all
  // (the comma list takes any control character for a blank).
  for (const QChar c : args) {
    // Compared by character range rather than with isDigit, so digits of other scripts are
    // refused.
    const bool digit = c >= u'0' && c <= u'9';
    if (!digit && !QStringView(u"+-.eE, \t\r\n\"").contains(c)) return false;
  }
  for (const auto& m : kLoaderMessages) {
    if (command != QLatin1String(m.command)) continue;
    const QStringList items = SplitCommaText(args);
    const qsizetype count = items.size();
    // Where `step` is not 0, `least` is a multiple of it, so the remainder test is enough:
    // "region_poly" takes 6 or 8 numbers but not 7.
    if (m.step == 0 ? count != m.least : count < m.least || count % m.step != 0) return false;
    double value = 0;
    // A leading plus is accepted here, unlike in ReadDecimal; only the outcome counts and the
    // parsed value is discarded.
    for (const QString& item : items)
      if (!ReadDecimalText(item, value, /*allowPlus=*/true)) return false;
    return true;
  }
  return false;
}
