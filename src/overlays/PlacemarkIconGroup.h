#pragma once
// The icon of placemarks as the placemark page, the major-city dialog and
// the placemark import show it: the 72-pixel preview and "Change" (a click on
// either opens the icon chooser), the angle (-180 to 180, step 15) and the
// size in percent (25 to 300, step 25). Angle and size apply to Flash icons
// (".swf", any case) only: choosing a picture sets them to 0 and 100 and
// disables them. The recent icons are kept in Preference.
//
// Controls: swfPreview, bbPointIconSelect, edRotationAngle, edPointScale.

#include <QWidget>

#include "core/base/Settings.h"
#include "core/overlays/PlacemarkForm.h"

class QPushButton;
class QSpinBox;
class TShockwaveFlashEx;

class TPlacemarkIconGroup : public QWidget {
  Q_OBJECT
 public:
  // `angleCaption` and `sizeCaption` stand before the two numbers.
  TPlacemarkIconGroup(const QString& angleCaption, const QString& sizeCaption, QWidget* parent = nullptr);

  TPlacemarkIcon Icon;
  int IconAngle = 0;
  int IconScale = 100;
  // The project folder (ending in "/") whose icons are offered.
  QString ProjectDir;
  // The recent icons: the main window's, or the group's own without one.
  TIconSelectPreference* Preference = nullptr;

  // A stored icon: angle and size enabled for Flash icons, their values left.
  void SetIcon(const TPlacemarkIcon& icon);
  void SetNumbers(int angle, int scale);
  // cbPointIconChange: angle and size follow the icon's kind; a picture
  // takes 0 and 100.
  void IconChange();
  // The chooser; an icon chosen inside the project's icons folder becomes
  // the icon and the newest recent icon. False when none was taken.
  bool ChooseIcon();
  void RefreshIconPreview();

  TShockwaveFlashEx* swfPreview = nullptr;
  QPushButton* bbPointIconSelect = nullptr;
  QSpinBox* edRotationAngle = nullptr;
  QSpinBox* edPointScale = nullptr;

 Q_SIGNALS:
  void IconChosen();

 private:
  TIconSelectPreference ownPreference_;
};
