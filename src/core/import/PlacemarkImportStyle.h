#pragma once
// The look that the placemark import gives every placemark it writes: how
// the mouse-over and the click show themselves, with their colours and
// sizes as the style panel holds them (colours RRGGBB).

#include <QString>

enum class TMouseOverLook { StyleTooltip1, StyleTooltip2, StandardTooltip, InfoBoxHorizontal, InfoBoxVertical };
enum class TClickLook { Url, InfoBoxHorizontal, InfoBoxVertical };

struct TImportInfoBoxStyle {
  QString BgColor = QStringLiteral("FFFFFF");
  int BgAlpha = 100;
  QString BorderColor = QStringLiteral("CCCCCC");
  QString SymbolColor = QStringLiteral("000000");
  bool RoundCorner = true;
  int ImageWidth = 150;
  int ImageHeight = 150;
  int TextWidth = 150;
  int TextHeight = 150;
};

struct TPlacemarkImportStyle {
  TMouseOverLook Over = TMouseOverLook::StyleTooltip1;
  QString TooltipBgColor = QStringLiteral("FFFFFF");
  int TooltipAlpha = 90;
  int TooltipWidth = 240;
  QString TooltipBorderColor = QStringLiteral("000000");
  bool TooltipRoundCorner = true;
  TImportInfoBoxStyle OverBox;
  TClickLook Click = TClickLook::Url;
  TImportInfoBoxStyle ClickBox;

  bool OverIsInfoBox() const {
    return Over == TMouseOverLook::InfoBoxHorizontal || Over == TMouseOverLook::InfoBoxVertical;
  }
  bool ClickIsInfoBox() const { return Click != TClickLook::Url; }
};
