#pragma once
// Emptying the per-user working folders. Only the work folder (WorkDir) and the
// install folder (InstallDir), each exactly as it lies in UserDataDir, can be
// emptied; any other folder is refused, so a wrong path can never reach the
// user's own files. Symbolic links inside are removed themselves; their targets
// are never entered.

#include <QString>

// Deletes everything below `folder`, leaving the folder itself. Failures are
// silent: an entry that cannot be deleted stays, and so does its parent.
// Returns false when the folder is refused (not WorkDir or InstallDir, not a
// real folder inside UserDataDir, or itself a symbolic link); nothing is
// touched then.
bool ClearFolder(const QString& folder);

// True when `folder` holds no entry at all (hidden ones included).
bool IsFolderEmpty(const QString& folder);
