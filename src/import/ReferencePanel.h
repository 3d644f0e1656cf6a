#pragma once
// The reference panel of the line and curve imports: what the numbers of
// the style, thickness and symbol columns draw, each picture with its number,
// beside the colour aid.

#include <QPixmap>
#include <QString>

class QWidget;
class TColorCodeAid;

// Numbered pictures one under the other: "1" beside the first, and so on.
QPixmap NumberedPictures(const QList<QPixmap>& pictures);

// The panel: the line styles 1-5 when `withStyles`, the thicknesses 1-6 and
// the symbols 1-4 (named imgLineStyle, imgLineThickness, imgLineSymbol), and
// the colour aid, which `colorAid` receives.
QWidget* LineReferencePanel(QWidget* parent, bool withStyles, TColorCodeAid*& colorAid);
