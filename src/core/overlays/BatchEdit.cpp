/*
 * Builds the batch edit menu as a constant tree of groups, submenus and commands, and converts
 * chosen values to the text that is written. Small helpers make the entries, BuildMenu assembles
 * them once on the first BatchMenu call, and later calls share that tree. BatchCommands and
 * BatchCommandNamed return pointers into it, which stay valid because the tree is never changed
 * after it is built. The value functions at the end keep no state and can be called in any order.
 */
#include "core/overlays/BatchEdit.h"

#include "core/base/uLibrary.h"

namespace {

using F = TOverlayBatchField;

// Items stays empty, which is what makes IsCommand() true. Number keeps its default of -1 for
// entries whose value comes from a dialog or chooser.
TBatchMenuItem Command(const QString& name, const QString& caption, const char* handler, F field, TBatchValue value,
                       int number = -1, TBatchImage image = TBatchImage::None) {
  TBatchMenuItem item;
  item.Name = name;
  item.Caption = caption;
  item.Handler = QLatin1String(handler);
  item.Field = field;
  item.Value = value;
  item.Number = number;
  item.Image = image;
  return item;
}

// The items must not be empty: IsCommand() looks only at Items, so an empty submenu would be
// collected as a command without a handler.
TBatchMenuItem Submenu(const QString& name, const QString& caption, std::vector<TBatchMenuItem> items) {
  TBatchMenuItem item;
  item.Name = name;
  item.Caption = caption;
  item.Items = std::move(items);
  return item;
}

// "<prefix>1" ... "<prefix>5": line styles 0-4.
TBatchMenuItem Styles(const QString& prefix, const char* handler) {
  // Names and captions count from 1 but Number from 0: with prefix "miLineStyle", i = 2 gives
  // "miLineStyle3" with caption "3" and Number 2, written as "2".
  std::vector<TBatchMenuItem> items;
  for (int i = 0; i < 5; ++i)
    items.push_back(Command(prefix + QString::number(i + 1), QString::number(i + 1), handler, F::LineStyle,
                            TBatchValue::Style, i, TBatchImage::LineStyle));
  return Submenu(prefix, QStringLiteral("Style"), std::move(items));
}

// "<prefix>1" ... "<prefix>6": thickness 1-6.
TBatchMenuItem Thicknesses(const QString& prefix, const char* handler, F field) {
  // Number is again zero-based, but here BatchNumberValue adds 1, so the entry with caption "3"
  // has Number 2 and writes "3". The field is a parameter because region borders store their
  // thickness in a different field from lines.
  std::vector<TBatchMenuItem> items;
  for (int i = 0; i < 6; ++i)
    items.push_back(Command(prefix + QString::number(i + 1), QString::number(i + 1), handler, field,
                            TBatchValue::Thickness, i, TBatchImage::LineThickness));
  return Submenu(prefix, QStringLiteral("Thickness"), std::move(items));
}

TBatchMenuItem ColorCommand(const QString& name, const char* handler, F field) {
  return Command(name, QStringLiteral("Color..."), handler, field, TBatchValue::Color);
}

TBatchMenuItem OpacityCommand(const QString& name, const char* handler, F field) {
  return Command(name, QStringLiteral("Opacity..."), handler, field, TBatchValue::Opacity);
}

// The commands of one region group; the three share their handlers.
TBatchGroup RegionGroup(const QString& name, const QString& caption, const QString& typeWord) {
  // The group name is put before each entry name. As the handlers are shared, this is what keeps
  // entries apart: "miCustomRectNormalColor" and "miCustomCircleNormalColor" name the same
  // handler, and BatchCommandNamed needs distinct names.
  TBatchGroup g{name, caption, typeWord, {}};
  g.Items.push_back(Submenu(name + QStringLiteral("Normal"), QStringLiteral("Normal"),
                            {ColorCommand(name + QStringLiteral("NormalColor"), "BatchUpdateCustomRegionNormalColor",
                                          F::FillColor),
                             OpacityCommand(name + QStringLiteral("NormalOpacity"),
                                            "BatchUpdateCustomRegionNormalOpacity", F::FillAlpha)}));
  // The same two commands as Normal, but aimed at the Over fields, so the normal fill stays
  // untouched.
  g.Items.push_back(Submenu(name + QStringLiteral("Highlight"), QStringLiteral("Highlight"),
                            {ColorCommand(name + QStringLiteral("HighlightColor"),
                                          "BatchUpdateCustomRegionHighlightColor", F::FillColorOver),
                             OpacityCommand(name + QStringLiteral("HighlightOpacity"),
                                            "BatchUpdateCustomRegionHighlightOpacity", F::FillAlphaOver)}));
  // The thickness submenu sits inside the Border submenu, so its commands are one level deeper
  // than the others, for example "miCustomRectBorderThick1".
  g.Items.push_back(Submenu(
      name + QStringLiteral("Border"), QStringLiteral("Border"),
      {ColorCommand(name + QStringLiteral("BorderColor"), "BatchUpdateCustomRegionBorderColor", F::BorderColor),
       OpacityCommand(name + QStringLiteral("BorderOpacity"), "BatchUpdateCustomRegionBorderOpacity",
                      F::BorderAlpha),
       Thicknesses(name + QStringLiteral("BorderThick"), "BatchUpdateCustomRegionBorderThick",
                   F::BorderThickness)}));
  return g;
}

// The order of the push_back calls is the order in which BatchMenu and BatchCommands present the
// groups.
std::vector<TBatchGroup> BuildMenu() {
  std::vector<TBatchGroup> groups;
  groups.push_back({QStringLiteral("miPlacemark"), QStringLiteral("Placemark"), QStringLiteral("point"),
                    {Command(QStringLiteral("miIconType"), QStringLiteral("Icon Type"), "miIconTypeClick", F::Icon,
                             TBatchValue::Icon)}});
  groups.push_back({QStringLiteral("miLine"), QStringLiteral("Line"), QStringLiteral("line"),
                    {Styles(QStringLiteral("miLineStyle"), "BatchUpdateLineStyle"),
                     Thicknesses(QStringLiteral("miLineThick"), "BatchUpdateLineThickness", F::Thickness),
                     ColorCommand(QStringLiteral("miLineColor"), "BatchUpdateLineColor", F::Color),
                     OpacityCommand(QStringLiteral("miLineOpacity"), "BatchUpdateLineOpacity", F::Opacity)}});
  // Curve has the commands of Line except for the Style submenu.
  groups.push_back({QStringLiteral("miCurve"), QStringLiteral("Curve"), QStringLiteral("curve"),
                    {Thicknesses(QStringLiteral("miCurveThick"), "BatchUpdateCurveThickbness", F::Thickness),
                     ColorCommand(QStringLiteral("miCurveColor"), "BatchUpdateCurveColor", F::Color),
                     OpacityCommand(QStringLiteral("miCurveOpacity"), "BatchUpdateCurveOpacity", F::Opacity)}});
  groups.push_back({QStringLiteral("miPath"), QStringLiteral("Path"), QStringLiteral("path"),
                    {Styles(QStringLiteral("miPathStyle"), "BatchUpdatePathStyle"),
                     Thicknesses(QStringLiteral("miPathThick"), "BatchUpdatePathThickness", F::Thickness),
                     ColorCommand(QStringLiteral("miPathColor"), "BatchUpdatePathColor", F::Color),
                     OpacityCommand(QStringLiteral("miPathOpacity"), "BatchUpdatePathOpacity", F::Opacity)}});
  groups.push_back(RegionGroup(QStringLiteral("miCustomRect"), QStringLiteral("Rectangle"),
                               QStringLiteral("region_rect")));
  groups.push_back(RegionGroup(QStringLiteral("miCustomCircle"), QStringLiteral("Circle"),
                               QStringLiteral("region_circle")));
  groups.push_back(RegionGroup(QStringLiteral("miCustomPolygon"), QStringLiteral("Polygon"),
                               QStringLiteral("region_poly")));
  return groups;
}

// Walks depth first, so commands come out in the order they appear in the menu, and submenus
// themselves are left out. The pointers refer to elements of the given tree, which must outlive
// them and stay unchanged.
void CollectCommands(const std::vector<TBatchMenuItem>& items, std::vector<const TBatchMenuItem*>& out) {
  for (const TBatchMenuItem& item : items) {
    if (item.IsCommand())
      out.push_back(&item);
    else
      CollectCommands(item.Items, out);
  }
}

}  // namespace

const std::vector<TBatchGroup>& BatchMenu() {
  // A function-local static is built once, even when several threads make the first call.
  static const std::vector<TBatchGroup> menu = BuildMenu();
  return menu;
}

// The list is collected anew on each call and holds 71 entries: 1 for Placemark, 13 each for Line
// and Path, 8 for Curve and 12 for each of the three region groups.
std::vector<const TBatchMenuItem*> BatchCommands() {
  std::vector<const TBatchMenuItem*> out;
  for (const TBatchGroup& g : BatchMenu()) CollectCommands(g.Items, out);
  return out;
}

const TBatchMenuItem* BatchCommandNamed(const QString& name) {
  // Only commands are searched, so a submenu name such as "miLineStyle" gives null. The comparison
  // is case-sensitive. The returned entry outlives this temporary list because it belongs to the
  // static menu.
  for (const TBatchMenuItem* item : BatchCommands())
    if (item->Name == name) return item;
  return nullptr;
}

// Meant for Style and Thickness commands only; the others have Number -1 and would give "-1".
QString BatchNumberValue(const TBatchMenuItem& command) {
  if (command.Value == TBatchValue::Thickness) return QString::number(command.Number + 1);
  return QString::number(command.Number);
}

// QColor::rgb() carries the alpha in the top byte, and the mask removes it: red 255, green 128,
// blue 0 comes as 0xFFFF8000 and is passed on as 0xFF8000.
QString BatchColorValue(const QColor& color) { return ColorToHex(color.rgb() & 0xFFFFFFu); }

bool ReadBatchOpacity(const QString& text, QString& value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  // Accepting digits only rules out signs, decimal points and inner blanks, so the number cannot
  // be negative and just the upper limit is left to check.
  for (const QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  bool ok = false;
  const int n = t.toInt(&ok);
  // A digit string too long for an int clears ok. On each failing path value is left as the caller
  // had it.
  if (!ok || n > 100) return false;
  // Written from the number rather than the text, so leading zeros disappear: " 007 " becomes "7".
  value = QString::number(n);
  return true;
}
