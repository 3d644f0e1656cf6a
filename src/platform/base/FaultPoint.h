#pragma once
// Named points between two steps of a file operation where a test may act:
// rename a name, put a link or another file there, start a second write. In
// the program each is a call that does nothing (one relaxed load); a test
// sets a handler that is called at every point reached, on the thread that
// reaches it, with the point and the file or folder it concerns.

#include <QByteArray>

#include <functional>

enum class TFaultPoint {
  // A publish has checked every name it writes and is about to write the
  // first (the path: the chosen folder).
  PublishChecked,
  // The temporary file of a write is made and locked, and is about to be
  // looked at again by its name (the path: the temporary file's).
  TemporaryLocked,
  // The clean-up of leftovers has locked a temporary file and is about to
  // look at its name again before it removes it (the path: the file's name
  // in its folder).
  LeftoverLocked,
  // A file to publish was copied and is about to get its script twin (the
  // path: the copy's name below the published map folder).
  TwinAboutToBeMade,
  // The upload has listed a folder and is about to open its files (the
  // path: the folder).
  UploadFolderListed,
  // An archive to read is open and checked as a regular file, and nothing
  // of it is read yet (the path: the archive's name).
  ArchiveOpened,
  // A file the user picked has been opened and is about to be checked and
  // read through its descriptor (the path: the name the user picked).
  PickedFileOpened,
};

using TFaultHandler = std::function<void(TFaultPoint point, const QByteArray& path)>;

// Calls the handler a test set, if any.
void ReachFaultPoint(TFaultPoint point, const QByteArray& path);

// For tests: sets (or with an empty handler clears) the handler. Set it
// before the operation starts and clear it after it ended.
void SetFaultHandler(TFaultHandler handler);
