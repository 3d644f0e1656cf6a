/*
 * Changes a picture field's value while putting off the deletion of replaced files until Commit.
 * Load, Replace and Delete return the field's new value and note the one it replaces in
 * `dropped_`; a failed Load returns the current value and notes nothing. Commit reads the given
 * project document and removes the noted files that it no longer names. That document must already
 * hold the new values: one still naming the old picture keeps its file, and the note is gone all
 * the same.
 */
#include "core/overlays/InfoBoxPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/base/SafePath.h"
#include "core/base/uLibrary.h"
#include "core/document/ModuleConfig.h"
#include "core/document/ProjectPicture.h"
#include "core/localization/Trans.h"
#include "core/page/PictureIntake.h"
#include "core/xml/XmlDocument.h"

namespace {

const QLatin1String kFilesPrefix("files/");

QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Walks the elements depth first and takes every "src", whatever the element is called, so a
// picture used by another kind of item counts as used.
void CollectSrc(pugi::xml_node node, QStringList& values) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (const pugi::xml_attribute src = child.attribute("src")) values << QString::fromUtf8(src.value());
    CollectSrc(child, values);
  }
}

}  // namespace

TInfoBoxPictures::TInfoBoxPictures(const QString& projectDir) : projectDir_(AddTrailingBackslash(projectDir)) {}

TFileDialogRequest TInfoBoxPictures::OpenRequest() {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Open;
  request.filter = TransFilters[2];
  request.filterIndex = 4;
  return request;
}

QString TInfoBoxPictures::Load(const QString& current, const QString& source) {
  const TPictureSource picture(source);
  if (!picture.IsPicture()) {
    ShowError(FormatText(LocalText(TMsg::NotAPicture), {source}));
    return current;
  }
  const QString folder = FilesFolder();
  const QString name = picture.StoredName(QFileInfo(source).fileName());
  if (!IsSafeFileName(name)) {
    ShowError(FormatText(LocalText(TMsg::PictureCopyFailed), {source}));
    return current;
  }
  // The project's own picture is taken as it is, when it is stored as its
  // name says.
  if (Canonical(source) == Canonical(folder + name) && picture.IsStoredAs(name)) {
    const QString value = kFilesPrefix + name;
    Drop(current, value);
    return value;
  }
  QString target = name;
  const QString taken = TakenPictureName(folder, name);
  if (!taken.isEmpty()) {
    // The field's own picture stays until the item is applied, so a new
    // picture of the same name goes in beside it; so does a picture that
    // replaces the very file it is made from.
    const QString own = BgImageFile(projectDir_, current);
    if ((!own.isEmpty() && Canonical(own) == Canonical(folder + taken)) ||
        Canonical(source) == Canonical(folder + taken)) {
      target = FreePictureName(folder, name);
    } else if (MessageDlg(name + QStringLiteral(" already exist, overwrite the existing one?"),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) {
      // Any answer but Yes keeps the existing file and stores the new picture beside it.
      target = FreePictureName(folder, name);
    } else {
      target = taken;  // replaced under the name the project uses
    }
  }
  QString error;
  // Without the folder there is nothing to store into; its path then serves as the error text
  // shown below.
  if (!QDir().mkpath(folder)) error = folder;
  else picture.Store(folder + target, &error);
  if (!error.isEmpty()) {
    ShowError(FormatText(LocalText(TMsg::PictureCopyFailed), {source + QStringLiteral(" (") + error + QLatin1Char(')')}));
    return current;
  }
  const QString value = kFilesPrefix + target;
  Drop(current, value);
  return value;
}

QString TInfoBoxPictures::Delete(const QString& current) {
  Drop(current, QString());
  return QString();
}

QString TInfoBoxPictures::Replace(const QString& current, const QString& value) {
  Drop(current, value);
  return value;
}

void TInfoBoxPictures::Drop(const QString& current, const QString& next) {
  // Skips a value that did not change, gives no picture file or is already noted.
  if (current == next || BgImageFile(projectDir_, current).isEmpty() || dropped_.contains(current)) return;
  dropped_ << current;
}

QStringList TInfoBoxPictures::Commit(const QString& projectXml) {
  QStringList deleted;
  const QStringList dropped = dropped_;
  // Cleared before the load, so when the document cannot be read the files stay and are not tried
  // again.
  dropped_.clear();
  TXmlDocument doc;
  if (!doc.Load(projectXml)) return deleted;
  QStringList named;
  CollectSrc(doc.Doc(), named);
  // The module's background picture is read through ConfigValue rather than as a "src", so it is
  // added separately.
  if (const pugi::xml_node module = FindModuleElement(doc)) named << ConfigValue(module, "bgimage");
  // Canonical paths let two spellings of one file compare equal: a dropped picture that another
  // item still names stays.
  QSet<QString> kept;
  for (const QString& value : named) {
    const QString file = BgImageFile(projectDir_, value);
    if (!file.isEmpty()) kept.insert(Canonical(file));
  }
  for (const QString& value : dropped) {
    const QString file = BgImageFile(projectDir_, value);
    if (file.isEmpty() || !QFileInfo(file).isFile() || kept.contains(Canonical(file))) continue;
    if (QFile::remove(file)) deleted << file;
  }
  return deleted;
}
