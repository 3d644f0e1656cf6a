#pragma once
// A placemark as the placemark page holds it, and the conversions to and
// from the `point` record.
//
// The icon. The page keeps the icon's full path; the document holds it as
// "icons/<folder>/<name>", relative to the project folder. Only a file inside
// the project's icons folder is written that way; a stored value that names
// nothing inside that folder (another project's absolute path, "../x.png")
// is kept as text, written back unchanged and never opened.
//
// Angle and size apply to Flash icons (".swf" in any letter case) only;
// every other icon is written with angle 0 and size 100.

#include <QString>

#include "core/document/OverlayTypes.h"
#include "core/overlays/MouseEventForms.h"

constexpr int kIconAngleMin = -180;
constexpr int kIconAngleMax = 180;
constexpr int kIconAngleStep = 15;
constexpr int kIconScaleMin = 25;
constexpr int kIconScaleMax = 300;
constexpr int kIconScaleStep = 25;

// The icon of a new placemark, relative to the project folder.
QString DefaultPlacemarkIcon();

// The full path of a stored icon value: `projectDir` + the value when it is
// "icons/" followed by a safe relative path to a file inside the project's
// icons folder (links resolved); empty otherwise.
QString IconPathOfValue(const QString& projectDir, const QString& value);
// The stored value of an icon file: "icons/<path below the icons folder>"
// when the file lies inside `projectDir` + "icons/"; empty otherwise.
QString IconValueOfPath(const QString& projectDir, const QString& path);
// Flash icons take an angle and a size: the extension ".swf", any case.
bool IconTakesAngleAndSize(const QString& pathOrValue);

struct TPlacemarkIcon {
  QString Value;  // as stored; written back when Path is empty
  QString Path;   // full path, only for an icon inside the project's icons folder
  bool operator==(const TPlacemarkIcon&) const = default;
  // What the preview and the extension test use.
  QString Shown() const { return Path.isEmpty() ? Value : Path; }
};
TPlacemarkIcon PlacemarkIconOfValue(const QString& projectDir, const QString& value);
// An icon chosen from a file; false (and `icon` unchanged) when the file is
// not inside the project's icons folder.
bool SetPlacemarkIconPath(const QString& projectDir, const QString& path, TPlacemarkIcon& icon);

struct TPlacemarkForm {
  QString Name;
  int Category = 0;  // 0 to 20
  QString LabelText;
  int LabelPosition = 3;  // 0 top, 1 bottom, 2 left, 3 right
  QString X;
  QString Y;
  TPlacemarkIcon Icon;
  int Angle = 0;
  int Scale = 100;
  TMouseOverForm Over;
  TMouseClickForm Click;
  bool operator==(const TPlacemarkForm&) const = default;
};

// The record to write (without Id): texts as typed, the icon value, angle and
// size by the icon's kind, the category attribute always written.
TOverlayPoint PlacemarkRecord(const TPlacemarkForm& form);
// The form of a stored placemark; `projectDir` resolves the icon.
TPlacemarkForm PlacemarkFormOf(const TOverlayPoint& rec, const QString& projectDir);
