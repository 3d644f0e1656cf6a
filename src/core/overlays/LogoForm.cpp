/*
 * Carries an image between its stored record and the image page, and prepares what the edit panel
 * and the size caption show. LogoFormOf needs the form now on the page, because its maximum size
 * stands in for a stored one that cannot be read. LogoKeys sends the position only once
 * LogoPositionSet holds, but the size every time.
 */
#include "core/overlays/LogoForm.h"

#include <QFileInfo>
#include <QImageReader>

#include "core/base/uLibrary.h"
#include "core/document/ProjectPicture.h"
#include "core/localization/Trans.h"
#include "core/overlays/MouseEventForms.h"

void ClearLogoForm(TLogoForm& form) {
  // Saved before the whole form is overwritten with a new image's values.
  const int category = form.Category;
  form = TLogoForm();
  form.Category = category;
}

TLogoForm LogoFormOf(const TOverlayLogo& rec, const TLogoForm& shown) {
  TLogoForm form = shown;
  form.Name = rec.Name;
  form.Category = rec.CategoryId;
  form.Image = rec.Src;
  // A stored 0 becomes 1 and 20000 becomes 9999.
  form.MaxW = StoredNumber(rec.MaxW, shown.MaxW, kLogoSizeMin, kLogoSizeMax);
  form.MaxH = StoredNumber(rec.MaxH, shown.MaxH, kLogoSizeMin, kLogoSizeMax);
  form.X = rec.X;
  form.Y = rec.Y;
  form.Click = rec.Click;
  return form;
}

TOverlayLogo LogoRecord(const TLogoForm& form) {
  TOverlayLogo rec;
  rec.X = form.X;
  rec.Y = form.Y;
  rec.MaxW = QString::number(form.MaxW);
  rec.MaxH = QString::number(form.MaxH);
  rec.Src = form.Image;
  rec.CategoryId = form.Category;
  rec.Name = form.Name;
  rec.Click = form.Click;
  return rec;
}

bool LogoPictureSet(const TLogoForm& form) { return !form.Image.isEmpty(); }

bool LogoPositionSet(const TLogoForm& form) { return !form.X.isEmpty() && !form.Y.isEmpty(); }

TFlashVarList LogoKeys(const TLogoForm& form) {
  TFlashVarList keys;
  // Without this check an image not yet placed would send a lone comma as its position.
  if (LogoPositionSet(form)) keys.append({QStringLiteral("logoCoord"), form.X + QLatin1Char(',') + form.Y});
  keys.append({QStringLiteral("logoSize"), QString::number(form.MaxW) + QLatin1Char(',') + QString::number(form.MaxH)});
  return keys;
}

QString LogoSizeCaption(const QString& projectDir, const QString& image) {
  if (image.isEmpty()) return QStringLiteral("No image seleceted!");
  const QString file = BgImageFile(projectDir, image);
  // BgImageFile gives an empty path for a value outside the files folder; isFile also turns away a
  // folder of that name.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return QStringLiteral("Image does not exist!");
  // The header tells the size; the picture itself is not decoded.
  QImageReader reader(file);
  const QSize size = reader.size();
  // An invalid size means the reader could not get one from the file, and its own error text goes
  // into the caption.
  if (!size.isValid()) return FormatText(PictureUnreadableText(), {reader.errorString()});
  return QStringLiteral("Original Size: %1 x %2px").arg(size.width()).arg(size.height());
}
