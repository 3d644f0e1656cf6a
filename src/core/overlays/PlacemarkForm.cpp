/*
 * Converts a placemark between the page's form and the stored point record, and translates its
 * icon between a full path and a project-relative value. Reading resolves the stored icon value to
 * a path; writing puts the value back, so an icon that could not be resolved survives a round
 * trip. Numbers are brought into range on the way out, whatever the form holds.
 */
#include "core/overlays/PlacemarkForm.h"

#include <QFileInfo>

#include <algorithm>

#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uLibrary.h"

namespace {

const QLatin1String kIconsFolder("icons/");

}  // namespace

QString DefaultPlacemarkIcon() { return QStringLiteral("icons/standard/dot_red.swf"); }

// ConfinedFile serves only as the test here. The path returned is the project folder plus the
// value as stored, so IconValueOfPath is what resolves links, not this.
QString IconPathOfValue(const QString& projectDir, const QString& value) {
  if (projectDir.isEmpty() || !value.startsWith(kIconsFolder)) return QString();
  const QString folder = AddTrailingBackslash(projectDir) + kIconsFolder;
  const QString file = ConfinedFile(folder, value.mid(kIconsFolder.size()));
  return file.isEmpty() ? QString() : AddTrailingBackslash(projectDir) + value;
}

QString IconValueOfPath(const QString& projectDir, const QString& path) {
  if (projectDir.isEmpty() || path.isEmpty()) return QString();
  const QString folder = AddTrailingBackslash(projectDir) + kIconsFolder;
  if (!IsInsideFolder(path, folder)) return QString();
  // Both paths are taken in canonical form, so that cutting one by the length of the other is
  // sound even with links or ".." in them. A file that does not exist has no canonical path and
  // ends in an empty value.
  const QString cleanFolder = QFileInfo(folder).canonicalFilePath();
  const QString cleanPath = QFileInfo(path).canonicalFilePath();
  if (cleanFolder.isEmpty() || cleanPath.isEmpty()) return QString();
  // The canonical folder has no slash at its end, hence the 1: "/p/icons" has 8 characters, and
  // "/p/icons/a/b.png" cut at 9 leaves "a/b.png".
  const QString relative = cleanPath.mid(cleanFolder.size() + 1);
  return IsSafeRelativePath(relative) ? kIconsFolder + relative : QString();
}

bool IconTakesAngleAndSize(const QString& pathOrValue) {
  return pathOrValue.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive);
}

TPlacemarkIcon PlacemarkIconOfValue(const QString& projectDir, const QString& value) {
  return {value, IconPathOfValue(projectDir, value)};
}

bool SetPlacemarkIconPath(const QString& projectDir, const QString& path, TPlacemarkIcon& icon) {
  const QString value = IconValueOfPath(projectDir, path);
  if (value.isEmpty()) return false;
  icon = {value, IconPathOfValue(projectDir, value)};
  return !icon.Path.isEmpty();
}

TOverlayPoint PlacemarkRecord(const TPlacemarkForm& form) {
  TOverlayPoint rec;
  rec.X = form.X;
  rec.Y = form.Y;
  // A category of 25 is written as 20, and a negative one as 0.
  rec.CategoryId = std::clamp(form.Category, 0, 20);
  rec.HasCategoryId = true;
  rec.Name = form.Name;
  rec.LabelText = form.LabelText;
  rec.LabelPosition = QString::number(std::clamp(form.LabelPosition, 0, 3));
  rec.PointType = form.Icon.Value;
  // Shown() falls back to the stored value when there is no path, so a Flash icon that could not
  // be resolved still keeps its angle and size.
  const bool flash = IconTakesAngleAndSize(form.Icon.Shown());
  rec.Angle = QString::number(flash ? std::clamp(form.Angle, kIconAngleMin, kIconAngleMax) : 0);
  rec.Scale = QString::number(flash ? std::clamp(form.Scale, kIconScaleMin, kIconScaleMax) : 100);
  rec.Over = MouseOverRecord(form.Over);
  rec.Click = MouseClickRecord(form.Click);
  return rec;
}

TPlacemarkForm PlacemarkFormOf(const TOverlayPoint& rec, const QString& projectDir) {
  TPlacemarkForm form;
  form.Name = rec.Name;
  // Taken over as stored, without a range check; PlacemarkRecord clamps it when the placemark is
  // written again.
  form.Category = rec.CategoryId;
  form.LabelText = rec.LabelText;
  form.LabelPosition = StoredNumber(rec.LabelPosition, 3, 0, 3);
  form.X = rec.X;
  form.Y = rec.Y;
  form.Icon = PlacemarkIconOfValue(projectDir, rec.PointType);
  form.Angle = StoredNumber(rec.Angle, 0, kIconAngleMin, kIconAngleMax);
  form.Scale = StoredNumber(rec.Scale, 100, kIconScaleMin, kIconScaleMax);
  form.Over = MouseOverFormOf(rec.Over);
  form.Click = MouseClickFormOf(rec.Click);
  return form;
}
