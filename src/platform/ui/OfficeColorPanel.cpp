/*
 * Builds a grid of checkable buttons from a constant colour table and keeps each colour on its
 * button as a dynamic property, which the later lookups read back. A click and ShowColor both move
 * the pressed state, but only a click emits ColorChange, so code can show a colour without setting
 * off its own handler.
 */
#include "platform/ui/OfficeColorPanel.h"

#include <QGridLayout>
#include <QToolButton>

namespace {

// Five rows of eight: the standard office palette.
constexpr QRgb kPalette[] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};
constexpr int kColumns = 8;
const char* const kColorProperty = "paletteColor";

}  // namespace

TOfficeColorPanel::TOfficeColorPanel(QWidget* parent) : QFrame(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(2);
  int index = 0;
  for (const QRgb rgb : kPalette) {
    auto* button = new QToolButton(this);
    // fromRgb ignores the alpha byte, which is zero in the table, so the colours come out opaque.
    const QColor color = QColor::fromRgb(rgb);
    button->setProperty(kColorProperty, color);
    button->setCheckable(true);
    button->setFixedSize(18, 18);
    button->setToolTip(color.name().toUpper());
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #808080; }"
                                         "QToolButton:checked { border: 2px solid #300BC0; }")
                              .arg(color.name()));
    // A click on the pressed button has already toggled it up, so it is pressed again here. The
    // others are released before the signal goes out, so SelectedColor gives the new colour to its
    // receivers.
    connect(button, &QToolButton::clicked, this, [this, button] {
      for (QToolButton* other : buttons_)
        if (other != button) other->setChecked(false);
      button->setChecked(true);
      Q_EMIT ColorChange(ButtonColor(button));
    });
    // Index 10 lands in row 1, column 2.
    grid->addWidget(button, index / kColumns, index % kColumns);
    buttons_.append(button);
    ++index;
  }
}

QColor TOfficeColorPanel::ButtonColor(const QToolButton* button) {
  return button ? button->property(kColorProperty).value<QColor>() : QColor();
}

QColor TOfficeColorPanel::SelectedColor() const {
  for (QToolButton* button : buttons_)
    if (button->isChecked()) return ButtonColor(button);
  return QColor();
}

void TOfficeColorPanel::ShowColor(const QColor& color) {
  // The comparison includes alpha, so a half-transparent red presses nothing.
  for (QToolButton* button : buttons_) button->setChecked(ButtonColor(button) == color);
}
