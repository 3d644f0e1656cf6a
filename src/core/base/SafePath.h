#pragma once
// Confinement of names that come from outside (templates, foreign projects,
// archives, downloads) before they become paths: such a name may only lead to
// a file or folder inside the folder it is meant for.

#include <QString>

// True when `name` is a relative path that stays below its base folder: not
// empty, not absolute ("/x", "\\x", "//host"), no drive letter ("C:"), no
// backslash, no "." or ".." component, no NUL or other control character.
bool IsSafeRelativePath(const QString& name);
// True when `name` is one plain file or folder name (IsSafeRelativePath and no "/").
bool IsSafeFileName(const QString& name);
// `base` (ending in "/") + `name` when `name` is safe, else an empty text.
QString ConfinedPath(const QString& base, const QString& name);
// True when `path`, with symbolic links resolved as far as it exists, lies
// inside `folder` (or is `folder` itself when `allowSelf`).
bool IsInsideFolder(const QString& path, const QString& folder, bool allowSelf = false);
