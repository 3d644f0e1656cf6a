#pragma once
// The batch edit of a selection in the overlay editor: the pop-up menu of
// the item list as a table (seven groups, one per item type that has common
// attributes, and their commands), the value each command writes, and the
// opacity rule of its dialog. The commands write through
// OverlayBatchSetInFile: one load, one change, one save.

#include <QColor>
#include <QString>

#include <vector>

#include "core/document/OverlayStore.h"

// Where a command's value comes from.
enum class TBatchValue {
  Style,      // the entry's number: line style 0-4
  Thickness,  // the entry's number: thickness index 0-5, written + 1
  Color,      // the colour dialog
  Opacity,    // the opacity dialog
  Icon,       // the icon chooser
};

// The picture a menu entry shows.
enum class TBatchImage { None, LineStyle, LineThickness };

struct TBatchMenuItem {
  QString Name;     // object name of the menu entry
  QString Caption;
  std::vector<TBatchMenuItem> Items;  // a sub-menu when not empty
  // A command (no Items):
  QString Handler;  // the handler that serves it
  TOverlayBatchField Field = TOverlayBatchField::Color;
  TBatchValue Value = TBatchValue::Color;
  int Number = -1;  // Style and Thickness: the entry's image index
  TBatchImage Image = TBatchImage::None;
  bool IsCommand() const { return Items.empty(); }
};

struct TBatchGroup {
  QString Name;      // "miPlacemark", "miLine", ...
  QString Caption;
  QString TypeWord;  // the item type that enables it
  std::vector<TBatchMenuItem> Items;
};

// The groups in menu order: Placemark (point), Line, Curve, Path, Rectangle
// (region_rect), Circle (region_circle), Polygon (region_poly).
const std::vector<TBatchGroup>& BatchMenu();
// The command entry of that object name, or null.
const TBatchMenuItem* BatchCommandNamed(const QString& name);
// Every command entry, groups in menu order.
std::vector<const TBatchMenuItem*> BatchCommands();

// The text a Style or Thickness entry writes: the style number (the store
// turns it into the dash pair) or the thickness 1-6.
QString BatchNumberValue(const TBatchMenuItem& command);
// A colour as written: RRGGBB.
QString BatchColorValue(const QColor& color);
// The opacity dialog's text as written: a whole decimal number from 0 to 100
// (blanks around it allowed); false for anything else (101, -1, 5.5, "abc").
bool ReadBatchOpacity(const QString& text, QString& value);
