#pragma once
// `src` values of overlays (`maplogo` and info-box `iboximg`): "files/<name>"
// for a picture inside the project folder, or the address of a picture on the
// web. Documents from other projects may hold anything there, so a value
// becomes a path only when it stays inside the project folder.

#include <QString>

// True for an address that starts with "http://" or "https://" (any letter case).
bool OverlaySrcIsWebAddress(const QString& src);
// `projectDir` (ending in "/") + `src` when `src` is a relative path that
// stays inside `projectDir`, symbolic links resolved as far as they exist.
// Empty for a web address, an empty value and anything else: absolute paths,
// drive letters, backslashes, "." or ".." parts.
QString OverlaySrcPath(const QString& projectDir, const QString& src);
