#pragma once
// The pictures of info boxes as the overlay editor changes them: a picture
// chosen with "Load" is copied into the project's files folder and the field
// then reads "files/<name>"; "Delete" empties the field; "Remote" puts a web
// address in it. Whatever picture a field held before is only remembered:
// it is deleted after the item was applied and saved, and only when no `src`
// and no `bgimage` of the saved document names it any more. Cancel and Close
// delete nothing. Only "files/<name>" values that stay inside the files
// folder (BgImageFile) are project pictures; any other value deletes nothing.
//
// One object serves every picture field of an editor window (placemark and
// region info boxes, images): the fields differ only in their values.
//
// Load asks and tells through the UI seam: the overwrite question when a
// picture of that name is already there ("Yes" replaces it, "No" copies
// under the name with 001, 002, ... before the extension), and the reason
// when nothing could be copied (the field then stays as it was). Names that
// differ only in letter case count as the same name (a project opened on a
// system that ignores case would lose one of them): "FLAG.PNG" asks about
// "flag.png", and "Yes" replaces "flag.png" under that name.

#include <QString>
#include <QStringList>

#include "core/base/UiSeam.h"

class TInfoBoxPictures {
 public:
  // `projectDir`: the work project folder, ending in "/".
  explicit TInfoBoxPictures(const QString& projectDir);

  // The open dialog of "Load" ("All Support Image" chosen).
  static TFileDialogRequest OpenRequest();

  // Takes the picture file `source` for a field holding `current` and gives
  // the field's new value: "files/<name>", or `current` when the picture was
  // not taken. A file that reads as a picture is stored whole or not at all,
  // as a GIF, JPEG or PNG picture under the name that PictureIntake.h gives
  // it (converted, or renamed, where its content is not the format its name
  // says); the project's own picture, stored so, is taken as it is.
  QString Load(const QString& current, const QString& source);
  // "Delete": the new value, empty.
  QString Delete(const QString& current);
  // "Remote": the address typed, taken as it is.
  QString Replace(const QString& current, const QString& value);

  // After the item was applied: deletes the remembered pictures that the
  // saved document `projectXml` no longer names, and forgets them all.
  // Returns the files deleted. A document that does not load deletes nothing.
  QStringList Commit(const QString& projectXml);
  // Forgets the remembered pictures without deleting anything.
  void Discard() { dropped_.clear(); }
  const QStringList& Dropped() const { return dropped_; }

  QString FilesFolder() const { return projectDir_ + QStringLiteral("files/"); }

 private:
  void Drop(const QString& current, const QString& next);

  QString projectDir_;
  QStringList dropped_;
};
