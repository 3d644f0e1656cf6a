#pragma once
// The map's background picture: the module setting "bgimage" holds "" or
// "files/" followed by the picture's name, and the picture lies in the
// project's files folder. Browsing copies a chosen picture there; removing
// deletes it. A value that came with a foreign project is trusted only as far
// as it names a file inside that folder.

#include <QString>

#include <optional>

#include "core/document/ProjectPicture.h"

// A name under which `fileName` can go into `folder` without replacing a file
// there: the name itself when free, else its base name followed by "_1",
// "_2" ... before the extension.
QString FreeFileName(const QString& folder, const QString& fileName);

struct TBgImageChange {
  enum Result {
    Copied,       // the picture was copied in under `value`
    Kept,         // the chosen file is the current picture itself
    NotAPicture,  // the file does not read as a picture; nothing changed
    CopyFailed,   // nothing changed
  };
  Result result = CopyFailed;
  QString value;   // the `bgimage` value to show and write
  QString reason;  // why it is no picture, or why the copy failed (when known)
};

// Browse, first step: stores the picture `source` in `projectDir` +
// "files/" as a GIF, JPEG or PNG picture whose content matches its name
// (PictureIntake.h: its own name, or its format's suffix; converted where
// needed), under a free name (FreeFileName), written whole or not at all.
// Choosing the picture that `current` names, stored so, keeps it. On
// failure `value` is `current`. The old picture is left for the caller to
// delete once the new value is stored.
TBgImageChange CopyBgImage(const QString& projectDir, const QString& current,
                           const QString& source);

// Deletes the picture that a `bgimage` value names (BgImageFile); a value
// naming nothing inside the files folder deletes nothing. False when nothing
// was deleted.
bool DeleteBgImage(const QString& projectDir, const QString& bgImage);

// The `bgimage` value that the project document `projectXml` holds (empty
// when the setting is missing); nothing when it does not load or has no module.
std::optional<QString> BgImageInFile(const QString& projectXml);
