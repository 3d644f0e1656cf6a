#include "core/publish/FolderUpload.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/base/OpenFolder.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/publish/FtpListing.h"
#include "platform/base/FaultPoint.h"
#include "platform/base/FtpClient.h"
#include "platform/base/SaveFile.h"

// A file or folder as the upload listed it; a folder with its entries in
// upload order, each sub-folder with its own.
struct TListedEntry {
  QByteArray encoded;  // the name as the folder holds it
  QString name;
  bool folder = false;
  // A folder's: the one opened when it was listed, or why none could be
  // (0 when one was).
  struct stat status {};
  int error = 0;
  std::vector<TListedEntry> entries;
  int files = 0;  // the files listed below a folder, sub-folders' included
};

namespace {

// A name the server can be given as it is: its text names the same bytes.
bool IsTextName(const TListedEntry& entry) { return QFile::encodeName(entry.name) == entry.encoded; }

// Lists `folder` into `listed`, and every folder below it, each opened from
// the one above it. Hidden files are listed; links and special files are
// not, nor what a write of the program's left when it was killed (its
// temporary files, which the next publish removes). With `upload` the fault
// point of a listed folder is reached.
void ListTree(const TOpenFolder& folder, TListedEntry& listed, bool upload) {
  for (const TOpenFolder::TEntry& entry : folder.List()) {
    const bool isFolder = entry.type == DT_DIR;
    if (isFolder || (entry.type == DT_REG && !IsTemporaryFileName(entry.name))) {
      TListedEntry item;
      item.encoded = entry.encoded;
      item.name = entry.name;
      item.folder = isFolder;
      listed.entries.push_back(std::move(item));
    }
  }
  std::sort(listed.entries.begin(), listed.entries.end(),
            [](const TListedEntry& a, const TListedEntry& b) { return a.name < b.name; });
  if (upload) ReachFaultPoint(TFaultPoint::UploadFolderListed, QFile::encodeName(folder.Path()));
  for (TListedEntry& entry : listed.entries) {
    if (!entry.folder) {
      ++listed.files;
      continue;
    }
    const TOpenFolder sub = folder.Sub(entry.name);
    if (!sub.IsOpen()) {
      entry.error = sub.Error();
      continue;
    }
    entry.status = sub.Status();
    ListTree(sub, entry, upload);
    listed.files += entry.files;
  }
}

void AppendFiles(const TListedEntry& listed, const QString& relative, QStringList& files) {
  for (const TListedEntry& entry : listed.entries) {
    const QString name = relative + entry.name;
    if (entry.folder) AppendFiles(entry, name + QLatin1Char('/'), files);
    else files.append(name);
  }
}

// Why the file `name` was not sent: OpenFile's errno.
QString FileLeftOut(const QString& name, int error) {
  if (error == ELOOP) return FormatText(LocalText(TMsg::UploadLeftOutLink), {name});
  if (error == EISDIR || error == EINVAL || error == ENXIO)
    return FormatText(LocalText(TMsg::UploadLeftOutNotRegular), {name});
  return FormatText(LocalText(TMsg::UploadLeftOutUnreadable), {name, qt_error_string(error)});
}

QString FolderUnreadable(const QString& name, int error) {
  return FormatText(LocalText(TMsg::UploadFolderUnreadable), {name, qt_error_string(error)});
}

// Why the folder `name` (ending in "/") was not entered: ENOTDIR when a link
// or another folder stands at its name, else the system's error.
QString FolderLeftOut(const QString& name, int error) {
  if (error == ENOTDIR) return FormatText(LocalText(TMsg::UploadFolderReplaced), {name});
  return FolderUnreadable(name, error);
}

}  // namespace

QStringList LocalUploadFiles(const QString& folder) {
  TListedEntry root;
  const TOpenFolder opened = TOpenFolder::Open(folder);
  if (opened.IsOpen()) ListTree(opened, root, false);
  QStringList files;
  AppendFiles(root, QString(), files);
  return files;
}

TFolderUpload::TFolderUpload(TFtpClient& client, const std::atomic<bool>& cancelled)
    : client_(client), cancelled_(cancelled) {}

TFolderUpload::TOutcome TFolderUpload::Upload(const QString& localFolder, const TProgress& progress) {
  progress_ = progress;
  number_ = 0;
  done_ = 0;
  error_.clear();
  leftOut_.clear();
  const TOpenFolder root = TOpenFolder::Open(localFolder);
  if (!root.IsOpen()) return Fail(FolderUnreadable(root.Path(), root.Error()));
  TListedEntry listed;
  ListTree(root, listed, true);
  total_ = listed.files;
  return UploadFolder(root, listed, QString());
}

TFolderUpload::TOutcome TFolderUpload::Fail(const QString& error) {
  error_ = error;
  return cancelled_ ? TOutcome::Cancelled : TOutcome::Failed;
}

QString TFolderUpload::LeftOutText() const {
  if (leftOut_.isEmpty()) return QString();
  return FormatText(LocalText(TMsg::UploadLeftOut), {QStringLiteral("\n"), leftOut_.join(QLatin1Char('\n'))});
}

TFolderUpload::TOutcome TFolderUpload::UploadFolder(const TOpenFolder& folder, const TListedEntry& listed,
                                                    const QString& relative) {
  for (const TListedEntry& entry : listed.entries) {
    if (cancelled_) return TOutcome::Cancelled;
    const QString name = relative + entry.name;
    if (!entry.folder) {
      ++number_;
      if (progress_) progress_(name, number_, total_);
      if (!IsTextName(entry)) {
        leftOut_ << FormatText(LocalText(TMsg::UploadLeftOutName), {name});
        continue;
      }
      const int file = folder.OpenFile(entry.encoded);
      if (file < 0) {
        leftOut_ << FileLeftOut(name, errno);
        continue;
      }
      const bool sent = client_.Put(file, entry.name);
      ::close(file);
      if (!sent) return Fail(client_.ErrorText());
      ++done_;
      continue;
    }
    const QString shown = name + QLatin1Char('/');
    if (!IsTextName(entry)) {
      leftOut_ << FormatText(LocalText(TMsg::UploadLeftOutName), {shown});
      continue;
    }
    // The folder listed, still at its name: not a link, nor another folder.
    TOpenFolder sub;
    int error = entry.error;
    if (!error) {
      sub = folder.Sub(entry.name);
      error = !sub.IsOpen() ? sub.Error() : sub.IsSameAs(entry.status) ? 0 : ENOTDIR;
    }
    if (error) {
      leftOut_ << FolderLeftOut(shown, error);
      number_ += entry.files;
      continue;
    }
    TFtpListing remote;
    const bool remoteListed = client_.List(remote);
    // A failed listing or MKD shows up as a failed CWD next.
    if (!remoteListed || !RemoteNames(ParseFtpListing(remote.Lines, remote.MachineFormat)).contains(entry.name))
      client_.MakeDir(entry.name);
    const QString parent = client_.CurrentDir();
    if (!client_.ChangeDir(entry.name)) return Fail(client_.ErrorText());
    const TOutcome inner = UploadFolder(sub, entry, shown);
    if (inner != TOutcome::Done) return inner;
    if (!client_.ChangeDir(parent)) return Fail(client_.ErrorText());
  }
  return cancelled_ ? TOutcome::Cancelled : TOutcome::Done;
}
