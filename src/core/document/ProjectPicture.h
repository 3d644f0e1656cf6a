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
