#pragma once
// Zip archives of folder trees, over libzip.
//
// Writing: every regular file and folder below a folder is stored with its
// path relative to that folder, "/" as separator and folders as entries of
// their own ("olvanta/"). Symbolic links are skipped, never followed. Files
// are deflated at the level asked for, except those whose first bytes name
// a format that is compressed already (JPEG, PNG, GIF, zip and the like) and
// those whose first KiB deflate does not shrink by a 32nd: these are stored
// as they are, as zip tools do with data that does not compress. The
// archive is written to a temporary file beside the target and renamed over it
// only when complete, so a failed or cancelled write leaves an existing archive
// byte for byte as it was and no temporary file behind. The archive is a file
// the user names: a link at its name is written through, as editors do, and
// stays a link; the file it names keeps its permissions, its group and its
// owner (SaveFile.h).
//
// Reading: the archive file is opened once, by its name, without waiting on
// a pipe or a device, and read only when it is a regular file; everything
// after reads that open file, so that what is checked is what is unpacked,
// whatever comes to stand at the name meanwhile. An archive is checked as a
// whole before anything is written. It is
// refused when an entry would land outside the target folder (".." parts,
// absolute paths, drive letters), is a symbolic link or other special file, is
// encrypted, appears twice, or when the entry count, the unpacked size or the
// compression ratio of an entry or of the whole archive is beyond the limits,
// or when its files need more room than the disk of the target has free.
// "\" in entry names is read as "/". What stands in the target where an entry goes must be of the
// entry's kind and lie inside the target with links resolved. The files are
// unpacked (on two threads when there is enough to unpack) into a staging
// folder inside the target and moved into place by renames only once all of
// them are complete; the progress is asked once more before that, and a
// cancel there still leaves the target as it was.

#include <QList>
#include <QString>

#include <ctime>
#include <functional>

#include "platform/base/SaveFile.h"

// Bytes of file data processed so far and the total (both uncompressed).
// Returning false cancels the operation.
using TZipProgress = std::function<bool(qint64 done, qint64 total)>;

// The most that an archive of ours unpacks to: 2 GiB. Far beyond any real
// project or template package (the shipped world template is a few MB), and
// well below what a disk holds, so that a small archive whose every entry
// unpacks at a plausible ratio still cannot take a disk's last gigabytes.
constexpr qint64 kZipMaxUnpackedSize = qint64(2) << 30;

struct TZipLimits {
  qint64 maxEntries = 100000;
  qint64 maxTotalSize = kZipMaxUnpackedSize;  // unpacked bytes of all entries
  // An entry larger than ratioMinSize that unpacks to more than maxRatio times
  // its packed size is taken for a decompression bomb, and so is an archive
  // whose entries together unpack to more than ratioMinSize and to more than
  // maxRatio times the archive's own size.
  qint64 maxRatio = 250;
  qint64 ratioMinSize = qint64(1) << 20;
  // Extract refuses, before anything is written, an archive whose entries
  // need more than the bytes free on the disk of the target folder: their
  // size and a margin for the program's other writes, as large as their size
  // up to this.
  qint64 freeSpaceMargin = qint64(64) << 20;
  // The bytes free on the disk of a folder, negative when unknown (nothing
  // is then checked); the file system's figure when not set.
  std::function<qint64(const QString& folder)> freeSpace;
};

struct TZipEntry {
  QString name;  // as stored, except "\" read as "/"; folders end in "/"
  qint64 size = 0;
  qint64 compressedSize = 0;
  int method = 0;  // 0 stored, 8 deflated
  bool isFolder = false;
  bool isSymLink = false;  // or another special file of a Unix host
  bool encrypted = false;
  std::time_t modified = 0;
};

// Why an archive was refused for the bytes its entries unpack to.
enum class TZipSizeRefusal {
  None,
  OverMaximum,    // more than TZipLimits::maxTotalSize
  OverFreeSpace,  // more than the disk of the target folder has free
};

struct TZipResult {
  bool ok = false;
  bool cancelled = false;
  QString error;  // English description of the failure; empty on success
  // A refusal for size: what the entries unpack to, and the maximum or the
  // bytes free that it passed (the margin not taken off).
  TZipSizeRefusal sizeRefusal = TZipSizeRefusal::None;
  qint64 unpackedSize = 0;
  qint64 sizeLimit = 0;
  // The system's own reason when it refused to write a file ("No space left
  // on device"); empty for any other failure. For Create, the file it
  // refused is writtenFile.
  QString systemReason;
  // Create: the file the archive replaces (or was to replace, when it could
  // not): the archive's name, or with TLinkAtName::WriteThrough the file a
  // link there leads to (or a link there it does not follow). Empty when a
  // chain of links there does not end.
  QString writtenFile;
  // Create: a file of the folder that could not be read, which stopped it,
  // and the system's reason.
  QString unreadFile;
  QString unreadReason;
  explicit operator bool() const { return ok; }
};

class TZipArchive {
 public:
  static constexpr int DefaultLevel = 3;
  // 0 stores, 1 to 9 deflate at that level (what does not deflate is
  // stored); anything else becomes DefaultLevel.
  static int ValidLevel(int level);

  // Packs the tree below `folder` into `zipFile` (replacing it when complete),
  // less the files `skip` names by their full path. `links` says what a link
  // at `zipFile` is (SaveFile.h): the caller knows whose file it writes.
  static TZipResult Create(const QString& folder, const QString& zipFile, int level, TLinkAtName links,
                           const TZipProgress& progress = {},
                           const std::function<bool(const QString& path)>& skip = {});
  // Unpacks `zipFile` into `folder` (created when missing), replacing files of
  // the same name. A refused archive, a damaged entry or a failed write leaves
  // `folder` as it was. A file entry for which `leaveOut` is true (given its
  // path as unpacked, "/" separated) is checked like every other before
  // anything is written, but its data is neither read nor written: what
  // `folder` holds at its name stays (for files the caller puts in place
  // itself).
  static TZipResult Extract(const QString& zipFile, const QString& folder, const TZipProgress& progress = {},
                            const TZipLimits& limits = {},
                            const std::function<bool(const QString& relative)>& leaveOut = {});
  // True when Create packs the file `relative` ("/" separated) of the tree
  // below `folder`, by the rule its walk follows: the file and every folder
  // on the way to it below `folder` are a regular file and folders, none a
  // symbolic link. (What Create's `skip` leaves out is the caller's.)
  static bool Packs(const QString& folder, const QString& relative);
  // The entries in archive order, without checks beyond a readable directory.
  static TZipResult List(const QString& zipFile, QList<TZipEntry>& entries);
  // Runs every check of Extract and reads every entry through its checksum,
  // writing nothing.
  static TZipResult Test(const QString& zipFile, const TZipProgress& progress = {},
                         const TZipLimits& limits = {});
};
