#pragma once
// An image as the image page holds it, and the conversions to and from the
// `maplogo` record; what the edit panel is told of it; the caption of its
// picture's size.
//
// The maximum size is two whole numbers of pixels from 1. A new image keeps
// the category of the image shown last; everything else starts anew (50 by
// 50, link opened in a popup window). A stored image shows what it holds; a
// maximum size it holds in a form the page cannot show leaves the page's
// value, one out of range comes into it.

#include <QString>

#include "core/document/OverlayTypes.h"
#include "core/page/FlashVars.h"

constexpr int kLogoSizeMin = 1;
constexpr int kLogoSizeMax = 9999;
constexpr int kLogoSizeNew = 50;

struct TLogoForm {
  QString Name;
  int Category = 0;   // 0 to 20
  QString Image;      // "files/<name>" or empty
  int MaxW = kLogoSizeNew;
  int MaxH = kLogoSizeNew;
  QString X;          // as the edit panel reported it or the element gave it
  QString Y;
  TOverlayUrl Click = {QString(), QStringLiteral("_blank")};
  bool operator==(const TLogoForm&) const = default;
};

void ClearLogoForm(TLogoForm& form);
TLogoForm LogoFormOf(const TOverlayLogo& rec, const TLogoForm& shown);
// The record to write (without Id).
TOverlayLogo LogoRecord(const TLogoForm& form);

bool LogoPictureSet(const TLogoForm& form);
bool LogoPositionSet(const TLogoForm& form);
// The edit panel's keys for the image: "logoCoord" x,y once the position is
// known, then "logoSize" width,height. A new image, a stored one and Enter
// in a size field all send these.
TFlashVarList LogoKeys(const TLogoForm& form);

// The caption under the picture: "No image seleceted!" without one,
// "Original Size: W x Hpx" from the picture file's header, "Image does not
// exist!" when there is no such file below the project's files folder
// (`projectDir` + "files/"; a value naming anything else is never opened),
// and the reading failure for a file that is no picture.
QString LogoSizeCaption(const QString& projectDir, const QString& image);
