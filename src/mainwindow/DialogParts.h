#pragma once
// Controls that the settings dialogs build alike: colour pickers holding
// RRGGBB colours, number boxes with their ranges, headings, range hints and
// the OK and Cancel strip.

#include <QColor>
#include <QList>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;
class TColorPickerButton;
class TUpDown;

TColorPickerButton* NewPicker(QWidget* parent, const char* name, const QColor& color);
// A number box that takes only whole numbers from `min` to `max`.
QSpinBox* NewNumberBox(QWidget* parent, const char* name, int min, int max, int value);
QLabel* Heading(QWidget* parent, const char* name, const QString& text);
// Up and down arrows that step the number of `edit` from `min` to `max`.
TUpDown* NewUpDown(QWidget* parent, const char* name, QLineEdit* edit, int min, int max);
// An edit with its up-down right beside it.
QWidget* EditWithUpDown(QWidget* parent, QLineEdit* edit, TUpDown* upDown);
// A string grid's look: titles in bold and left-aligned, no row numbers, rows
// 17 pixels high, the columns `widths` wide.
void StyleStringGrid(QTableWidget* grid, const QList<int>& widths);
// A header strip: bold `text` on a grey gradient (CCCCCC down to the button
// face), 24 pixels high.
QLabel* GradientStrip(QWidget* parent, const char* name, const QString& text);
// The red "( 0 - 100 )" beside a number box.
QLabel* RangeHint(QWidget* parent, const char* name, const QString& text);
// OK and Cancel at the right.
QHBoxLayout* ButtonStrip(QPushButton* ok, QPushButton* cancel);

// A stored RRGGBB colour as a picker shows it, and back.
QColor PickerColor(const QString& hex);
QString PickerHex(const TColorPickerButton* picker);
// The colour dialog preset with the picker's colour; on OK the picker takes
// the chosen one (which raises its change).
void ChoosePickerColor(TColorPickerButton* picker);
