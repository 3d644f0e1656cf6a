/*
 * Checks the map and copies pictures on a second thread; latches hand over its early results, and
 * a gate holds back its copying until the publishing thread opens it.
 */
#include "core/publish/PublishPictures.h"

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"

void TWriteGate::Open() {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    open_ = true;
  }
  opened_.notify_all();
}

bool TWriteGate::Wait(std::stop_token stop) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate also catches a gate opened before this wait began.
  return opened_.wait(lock, stop, [this] { return open_; });
}

TPictureThread::TPictureThread(const TMainState& state, const QString& base)
    : pictures_(base), admit_(TPublishCopies::Admit(TMapFileKind::Picture)), thread_([this, &state](std::stop_token stop) {
        map_ = CheckMapFiles(state);
        mapChecked_.count_down();
        files_ = pictures_.ListFolder(WorkProjectDir + QStringLiteral("files/"), QStringLiteral("files"));
        listed_.count_down();
        if (gate_.Wait(stop)) files_->Work(admit_);
      }) {}

const TMapToPublish& TPictureThread::Map() {
  mapChecked_.wait();
  return map_;
}

const TTreeCopier::TFolderCopy& TPictureThread::Pictures() {
  listed_.wait();
  return *files_;
}

void TPictureThread::OpenGate(TTreeCopier& into) {
  // Must come before the gate opens, as the thread may start copying at once.
  pictures_.UseFoldersOf(into, QStringLiteral("files"));
  gate_.Open();
}

const TPublishCopies& TPictureThread::Finish() {
  files_->Work(admit_, true);
  // The thread may still be copying its last picture; join requests no stop, so with the gate
  // unopened it would never return.
  thread_.join();
  pictures_.TakeFolder(*files_, QStringLiteral("files"));
  return pictures_;
}
