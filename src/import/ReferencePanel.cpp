/*
 * Draws sample pictures with the numbers that stand for them and lines them up beside the colour
 * aid. LineReferencePanel gathers the pictures of one kind, NumberedPictures paints them on a
 * single sheet, and AddPicture sets that sheet under its caption. The widgets belong to the panel
 * through Qt's parent links.
 */
#include "import/ReferencePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "import/ColorCodeAid.h"
#include "overlays/LinePictures.h"
#include "platform/ui/Named.h"

namespace {

constexpr int kNumberWidth = 16;
constexpr int kRowGap = 4;

void AddPicture(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption, const QPixmap& picture) {
  auto* column = new QVBoxLayout;
  column->addWidget(new QLabel(caption, parent));
  auto* label = Named(new QLabel(parent), name);
  label->setPixmap(picture);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(label);
  // Takes up the spare height, so caption and sheet stay together at the top beside a taller
  // column.
  column->addStretch(1);
  row->addLayout(column);
}

}  // namespace

QPixmap NumberedPictures(const QList<QPixmap>& pictures) {
  int width = 0;
  int height = 0;
  for (const QPixmap& p : pictures) {
    width = std::max(width, p.width());
    height += p.height() + kRowGap;
  }
  // The last picture needs no gap below it: two pictures 20 high sum to 48, the sheet is 44, and
  // the second starts at y = 24. An empty list would give -4, so 1 is the least height and the
  // painter still has a pixmap.
  QPixmap sheet(kNumberWidth + width, std::max(height - kRowGap, 1));
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int y = 0;
  for (int i = 0; i < pictures.size(); ++i) {
    const QPixmap& p = pictures.at(i);
    painter.drawText(QRect(0, y, kNumberWidth, p.height()), Qt::AlignCenter, QString::number(i + 1));
    painter.drawPixmap(kNumberWidth, y, p);
    y += p.height() + kRowGap;
  }
  return sheet;
}

QWidget* LineReferencePanel(QWidget* parent, bool withStyles, TColorCodeAid*& colorAid) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("pnlReference"));
  auto* row = new QHBoxLayout(panel);
  if (withStyles) {
    QList<QPixmap> styles;
    // Pictures are fetched by index from 0 but shown from 1: index 4 carries the number 5.
    for (int style = 0; style < 5; ++style) styles << LineStylePicture(style);
    AddPicture(panel, row, "imgLineStyle", QStringLiteral("Line Style (1-5):"), NumberedPictures(styles));
  }
  QList<QPixmap> thicknesses;
  for (int index = 0; index < 6; ++index) thicknesses << LineThicknessPicture(index);
  AddPicture(panel, row, "imgLineThickness", QStringLiteral("Line Thickness (1-6):"), NumberedPictures(thicknesses));
  QList<QPixmap> symbols;
  for (int index = 0; index < 4; ++index) symbols << LineArrowPicture(index, false);
  AddPicture(panel, row, "imgLineSymbol", QStringLiteral("Line Symbol (1-4):"), NumberedPictures(symbols));
  // The panel owns the aid, so the caller's pointer is good only while the panel lives.
  colorAid = new TColorCodeAid(panel);
  row->addWidget(colorAid, 0, Qt::AlignTop);
  row->addStretch(1);
  return panel;
}
