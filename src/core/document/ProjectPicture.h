#pragma once
// The project's own pictures: a document value "files/" followed by a name
// stands for a file in the project's files folder (the background picture,
// images, info-box pictures). Values from foreign projects are trusted only
// as far as they name a file inside that folder.

#include <QString>

// `projectDir` + the value when the value is "files/" followed by a safe
// relative path and the file (links resolved) lies inside `projectDir` +
// "files/"; otherwise an empty text.
QString BgImageFile(const QString& projectDir, const QString& bgImage);

// A picture that may go into the project's files folder, which is published
// and uploaded: a file named .gif, .jpg, .jpeg or .png (any letter case) whose
// content reads as a GIF, JPEG or PNG picture.
bool IsProjectPictureFile(const QString& path);

// The name for a copy of `fileName` in `folder` (ending in "/") that replaces
// nothing: the name itself when it is free, else the name without extension
// followed by the first free counter "001", "002", ... and the extension, as
// photo001.jpg. With `next`, probing starts at *next (a caller naming many
// copies of one name goes on where it stopped) and *next is set past the
// counter taken.
QString FreePictureName(const QString& folder, const QString& fileName, int* next = nullptr);
