#pragma once
// The second thread of a publish, which checks the map files and copies the
// user's pictures (the folder "files" of the work project, most of the files
// of a publish) beside the publish's own thread.

#include <QString>

#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "core/base/FolderOps.h"
#include "core/publish/PublishCopies.h"

struct TMainState;

// Opens once everything that can be checked before anything is written has
// been checked: a thread that writes for the publish waits for it first.
class TWriteGate {
 public:
  void Open();
  // Whether the gate opened; false when `stop` was requested first (the
  // publish writes nothing).
  bool Wait(std::stop_token stop);

 private:
  std::mutex mutex_;
  std::condition_variable_any opened_;
  bool open_ = false;
};

// The second thread of a publish. It checks the map files and lists the
// user's pictures, most of the files, while the publish's own thread reads
// the document; once nothing stands in the way of the publish (the write
// gate opens) it copies the pictures, and so does the publish's thread once
// it has written the rest. The pictures are a copy of their own into a
// folder of the published folder that nothing else of the publish writes
// but a placemark icon named there (each copy replaces a file whole,
// whichever comes second); their names join the lists where a copy in turn
// would have put them. A publish that stops before the gate opens stops the
// thread before it writes anything.
class TPictureThread {
 public:
  // Starts the thread for the state's open project and the published
  // "olvanta" folder `base` (ending in "/").
  TPictureThread(const TMainState& state, const QString& base);

  // The map files, once checked.
  const TMapToPublish& Map();
  // The user's pictures, once listed.
  const TTreeCopier::TFolderCopy& Pictures();
  // Lets the thread write, into the folders that `into` copies into (its
  // root and "files").
  void OpenGate(TTreeCopier& into);
  // Copies on this thread too the pictures not yet copied, from the end of
  // their list, and once all are copied gives what was written, failed and
  // left out.
  const TPublishCopies& Finish();

 private:
  TMapToPublish map_;
  std::latch mapChecked_{1}, listed_{1};
  TPublishCopies pictures_;
  std::unique_ptr<TTreeCopier::TFolderCopy> files_;
  const TTreeCopier::TFolderCopy::TAdmit admit_;
  TWriteGate gate_;
  std::jthread thread_;  // last: it stops, and is joined, before the rest goes
};
