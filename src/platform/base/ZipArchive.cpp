#include "platform/base/ZipArchive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/base/FileWriteFailure.h"
#include "platform/base/SaveFile.h"
#include "platform/base/ZipSources.h"

namespace {

constexpr qint64 kReadChunk = qint64(256) << 10;
// Archives that unpack to less are unpacked on one thread.
constexpr qint64 kTwoThreadSize = qint64(1) << 20;
// How often the progress is reported while the helper thread finishes.
constexpr std::chrono::milliseconds kProgressWait{50};

QByteArray LocalName(const QString& path) { return QFile::encodeName(path); }

// A relative path that stays below its folder: no empty, "." or ".." part, no
// leading "/", no drive letter or ":" at all, no control character. The same
// rules as the core's IsSafeRelativePath; this layer sits below the core.
bool IsSafeEntryName(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char(':')) return false;
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& part : parts)
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
  return true;
}

// What is at `path` in the target folder `base` (an absolute canonical
// folder ending in "/"), as far as unpacking is concerned. The folders above
// `path` are known to lie inside `base`, links resolved, so only a link at
// `path` itself can lead elsewhere.
enum class TTarget { Missing, DanglingLink, Folder, File, Refused };
TTarget TargetAt(const QString& path, const QString& base) {
  struct stat st;
  if (::lstat(LocalName(path).constData(), &st) != 0) return errno == ENOENT ? TTarget::Missing : TTarget::Refused;
  if (S_ISLNK(st.st_mode)) {
    const QFileInfo link(path);
    const QString real = link.canonicalFilePath();
    if (real.isEmpty()) return TTarget::DanglingLink;
    if (!QString(real + QLatin1Char('/')).startsWith(base) || real.size() + 1 <= base.size())
      return TTarget::Refused;
    return link.isDir() ? TTarget::Folder : TTarget::File;
  }
  return S_ISDIR(st.st_mode) ? TTarget::Folder : TTarget::File;
}

// The bytes free to this user on the disk of `folder` (as QStorageInfo gives
// them, without reading the system's list of mounted disks); negative when
// unknown.
qint64 FreeBytes(const QString& folder) {
  struct statvfs st;
  if (::statvfs(LocalName(folder).constData(), &st) != 0) return -1;
  return qint64(st.f_bavail) * qint64(st.f_frsize);
}

// The parent of a relative path ("" for an entry at the top).
QString ParentOf(const QString& relative) {
  const qsizetype cut = relative.lastIndexOf(QLatin1Char('/'));
  return cut < 0 ? QString() : relative.left(cut);
}

// Why libzip could not open an archive that is there, from its own error
// record: the system's reason for a failed read, otherwise what is wrong
// with the file.
QString OpenErrorText(const QString& zipFile, zip_error_t* error) {
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_MEMORY:
      return QStringLiteral("Cannot read the archive %1: %2").arg(zipFile, QString::fromUtf8(zip_error_strerror(error)));
    case ZIP_ER_NOENT:
      // libzip's "No such file" of a file that is open: an entry's data is
      // named but not found.
      return QStringLiteral("The archive %1 is damaged: its directory names data that the file does not hold")
          .arg(zipFile);
    case ZIP_ER_EXISTS:
      return QStringLiteral("The archive %1 is damaged: two of its entries have the same name").arg(zipFile);
    default:
      return QStringLiteral("The archive %1 is damaged or not a zip archive: %2")
          .arg(zipFile, QString::fromUtf8(zip_error_strerror(error)));
  }
}

struct TTreeItem {
  QString relative;  // "/" separated; folders without trailing "/"
  QString path;
  bool isFolder = false;
  qint64 size = 0;
  std::time_t modified = 0;
};

// The rule of what an archive packs, for the walk and for Packs alike: the
// folders and regular files below the folder packed, each looked at where
// it stands (lstat) and a folder opened only as the folder it is, never
// through a link. Symbolic links, and what lies beyond one, and special
// files are left out.
bool IsPackedKind(const struct stat& st) { return S_ISDIR(st.st_mode) || S_ISREG(st.st_mode); }
// What stands at `name` in the open folder `dir`; false when nothing can be looked at.
bool LookAt(int dir, const char* name, struct stat& st) {
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}
// The folder `name` in `dir`, opened to be walked; -1 when it cannot be, or is a link.
int OpenPackedFolder(int dir, const char* name) {
  return ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}
// The folder whose tree is packed, as a path without trailing "/" ("/" for the top).
QString TreeRoot(const QString& folder) {
  QString root = QDir::fromNativeSeparators(folder);
  while (root.size() > 1 && root.endsWith(QLatin1Char('/'))) root.chop(1);
  return root;
}
// The folder whose tree is packed, opened; a link there is followed (the
// caller names the folder).
int OpenTreeRoot(const QString& root) {
  return ::open(LocalName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Folders and regular files of the open folder `dir`, whose path is
// `folder` (without a trailing "/"), and below it, each folder before its
// content, in name order. Symbolic links, special files and what `skip`
// names are left out. Each entry is looked at once, relative to its open
// folder.
void CollectTree(int dir, const QString& folder, const QString& prefix, std::vector<TTreeItem>& items,
                 const std::function<bool(const QString&)>& skip) {
  struct TFound {
    QString name;
    QByteArray local;
    struct stat st;
  };
  std::vector<TFound> found;
  DIR* listing = ::fdopendir(dir);
  if (!listing) {
    ::close(dir);
    return;
  }
  while (const struct dirent* d = ::readdir(listing)) {
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    TFound entry{QFile::decodeName(d->d_name), QByteArray(d->d_name), {}};
    if (LookAt(dir, d->d_name, entry.st) && IsPackedKind(entry.st)) found.push_back(std::move(entry));
  }
  std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) { return a.name < b.name; });
  for (const TFound& entry : found) {
    const QString relative = prefix + entry.name;
    const QString path = folder + QLatin1Char('/') + entry.name;
    const std::time_t modified = entry.st.st_mtim.tv_sec;
    if (S_ISDIR(entry.st.st_mode)) {
      items.push_back({relative, path, true, 0, modified});
      const int sub = OpenPackedFolder(dir, entry.local.constData());
      if (sub >= 0) CollectTree(sub, path, relative + QLatin1Char('/'), items, skip);
    } else if (!(skip && skip(path))) {
      items.push_back({relative, path, false, qint64(entry.st.st_size), modified});
    }
  }
  ::closedir(listing);
}

// The smallest valid archive: an end-of-central-directory record alone.
// `written` is set to the file it replaces (or was to replace).
bool WriteEmptyArchive(const QString& zipFile, TLinkAtName links, QString& error, QString& written) {
  TSaveFile file(zipFile, links);
  const auto done = [&](bool ok) {
    written = file.writtenFileName();
    return ok;
  };
  QByteArray eocd(22, '\0');
  eocd[0] = 'P';
  eocd[1] = 'K';
  eocd[2] = 5;
  eocd[3] = 6;
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return done(false);
  }
  // commit() misses a failure of the final flush, so the data goes to the disk first.
  if (file.write(eocd) != eocd.size()) error = WriteFailureReason(file);
  else if (FlushToDisk(file, &error)) {
    file.markSynced();  // one sync is enough
    if (file.commit()) return done(true);
  }
  if (error.isEmpty()) error = file.errorString();
  file.cancelWriting();
  return done(false);
}

struct TZipCloser {
  void operator()(zip_t* za) const {
    if (za) zip_discard(za);
  }
};
using TZipPtr = std::unique_ptr<zip_t, TZipCloser>;

// --- Reading --------------------------------------------------------------------

TZipResult Failure(const QString& text, bool cancelled = false) {
  TZipResult result;
  result.error = text;
  result.cancelled = cancelled;
  return result;
}

// A write the system refused, with its reason.
TZipResult WriteFailure(const QString& what, const QString& reason) {
  TZipResult result = Failure(QStringLiteral("Cannot write %1: %2").arg(what, reason));
  result.systemReason = reason;
  return result;
}

TZipResult Success() {
  TZipResult result;
  result.ok = true;
  return result;
}

// A refusal for the bytes the archive unpacks to.
TZipResult SizeFailure(const QString& text, TZipSizeRefusal refusal, qint64 unpacked, qint64 limit) {
  TZipResult result = Failure(text);
  result.sizeRefusal = refusal;
  result.unpackedSize = unpacked;
  result.sizeLimit = limit;
  return result;
}


// An archive opened for reading: the file, opened once, and libzip's handle
// on it, which goes first.
struct TReadArchive {
  TZipInputFile file;
  TZipPtr za;
};

// libzip's handle on the open `file`, read through a source of its own.
// `checkConsistency` compares every entry's local header with the central
// directory, which costs a read per entry.
TZipPtr OpenHandle(const TZipInputFile& file, const QString& zipFile, bool checkConsistency, QString& error) {
  // The error record holds the system's own reason of a failed read rather
  // than whatever errno holds later.
  const int flags = ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0);
  zip_error_t failure;
  zip_error_init(&failure);
  zip_source_t* source = ZipInputSource(file, &failure);
  zip_t* za = source ? zip_open_from_source(source, flags, &failure) : nullptr;
  if (!za) {
    if (source) zip_source_free(source);
    error = OpenErrorText(zipFile, &failure);
  }
  zip_error_fini(&failure);
  return TZipPtr(za);
}

// Opens the archive `zipFile` for reading, with libzip's consistency check;
// false with `error` set when it is no regular file or cannot be read.
bool OpenForReading(const QString& zipFile, TReadArchive& archive, QString& error) {
  if (!archive.file.Open(zipFile, error)) return false;
  archive.za = OpenHandle(archive.file, zipFile, true, error);
  return bool(archive.za);
}

bool ReadEntries(zip_t* za, QList<TZipEntry>& entries, QString& error) {
  const zip_int64_t count = zip_get_num_entries(za, 0);
  if (count < 0) {
    error = QStringLiteral("The archive directory cannot be read");
    return false;
  }
  entries.reserve(qsizetype(qMin<zip_int64_t>(count, 1 << 20)));
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) {
      error = QStringLiteral("Entry %1 cannot be read: %2").arg(i).arg(QString::fromUtf8(zip_strerror(za)));
      return false;
    }
    TZipEntry entry;
    entry.name = QString::fromUtf8(st.name ? st.name : "");
    entry.name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    entry.isFolder = entry.name.endsWith(QLatin1Char('/'));
    // Sizes beyond what a signed count holds are taken as the largest it holds.
    const auto clamped = [](zip_uint64_t size) { return qint64(std::min<zip_uint64_t>(size, INT64_MAX)); };
    entry.size = (st.valid & ZIP_STAT_SIZE) ? clamped(st.size) : 0;
    entry.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? clamped(st.comp_size) : 0;
    entry.method = (st.valid & ZIP_STAT_COMP_METHOD) ? int(st.comp_method) : 0;
    entry.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    entry.modified = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
      const zip_uint32_t type = (attributes >> 16) & 0170000u;
      if (type == 0040000u)
        entry.isFolder = true;
      else if (type != 0 && type != 0100000u)
        entry.isSymLink = true;
    }
    entries.append(entry);
  }
  return true;
}

struct TPlannedEntry {
  zip_uint64_t index = 0;
  QString relative;  // checked, without trailing "/"
  bool isFolder = false;
  qint64 size = 0;
  std::time_t modified = 0;
};

struct TPlan {
  std::vector<TPlannedEntry> files;
  QStringList folders;  // explicit and implied, parents first
  qint64 totalSize = 0;  // of all files, at most INT64_MAX
  bool overMaximum = false;  // refused as larger than the limits allow
};

bool EntryCountError(qint64 count, const TZipLimits& limits, QString& error) {
  if (count <= limits.maxEntries) return false;
  error = QStringLiteral("The archive holds %1 entries, more than the %2 allowed")
              .arg(count)
              .arg(limits.maxEntries);
  return true;
}

// Checked before the entries are read one by one.
bool WithinEntryLimit(zip_t* za, const TZipLimits& limits, QString& error) {
  return !EntryCountError(qint64(zip_get_num_entries(za, 0)), limits, error);
}

// Checks the whole archive, of `archiveSize` bytes, before anything is written.
bool PlanExtraction(const QList<TZipEntry>& entries, const TZipLimits& limits, qint64 archiveSize, TPlan& plan,
                    QString& error) {
  if (EntryCountError(entries.size(), limits, error)) return false;
  QSet<QString> files;
  QSet<QString> folders;          // explicit and implied
  QSet<QString> explicitFolders;  // those with an entry of their own
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const TZipEntry& entry = entries.at(i);
    QString relative = entry.name;
    if (relative.endsWith(QLatin1Char('/'))) relative.chop(1);
    if (!IsSafeEntryName(relative)) {
      error = QStringLiteral("The entry \"%1\" would be written outside the target folder").arg(entry.name);
      return false;
    }
    if (entry.isSymLink) {
      error = QStringLiteral("The entry \"%1\" is a symbolic link or special file").arg(entry.name);
      return false;
    }
    if (entry.encrypted) {
      error = QStringLiteral("The entry \"%1\" is encrypted").arg(entry.name);
      return false;
    }
    if (files.contains(relative) || (entry.isFolder && explicitFolders.contains(relative))) {
      error = QStringLiteral("The entry \"%1\" appears more than once").arg(entry.name);
      return false;
    }
    // Parent folders, implied or not, come first.
    const QStringList parts = relative.split(QLatin1Char('/'));
    QString parent;
    for (qsizetype p = 0; p + 1 < parts.size(); ++p) {
      parent += (p ? QStringLiteral("/") : QString()) + parts.at(p);
      if (!folders.contains(parent)) {
        folders.insert(parent);
        plan.folders.append(parent);
      }
    }
    if (entry.isFolder) {
      explicitFolders.insert(relative);
      if (!folders.contains(relative)) {
        folders.insert(relative);
        plan.folders.append(relative);
      }
      continue;
    }
    if (!zip_compression_method_supported(zip_int32_t(entry.method), 0)) {
      error = QStringLiteral("The entry \"%1\" uses an unsupported compression method").arg(entry.name);
      return false;
    }
    if (entry.size > limits.ratioMinSize &&
        (entry.compressedSize <= 0 || entry.size / entry.compressedSize > limits.maxRatio)) {
      error = QStringLiteral("The entry \"%1\" unpacks to %2 bytes from %3: not a plausible ratio")
                  .arg(entry.name)
                  .arg(entry.size)
                  .arg(entry.compressedSize);
      return false;
    }
    plan.totalSize = entry.size > INT64_MAX - plan.totalSize ? INT64_MAX : plan.totalSize + entry.size;
    files.insert(relative);
    plan.files.push_back({zip_uint64_t(i), relative, false, entry.size, entry.modified});
  }
  // The whole total, so that the refusal can say how much it is.
  if (plan.totalSize > limits.maxTotalSize) {
    error = QStringLiteral("The archive unpacks to more than %1 bytes: %2 bytes")
                .arg(limits.maxTotalSize)
                .arg(plan.totalSize);
    plan.overMaximum = true;
    return false;
  }
  // Many entries each small enough to pass the check above can still fill
  // the disk from a small file: the archive as a whole must unpack plausibly.
  if (plan.totalSize > limits.ratioMinSize &&
      (archiveSize <= 0 || plan.totalSize / archiveSize > limits.maxRatio)) {
    error = QStringLiteral("The archive unpacks to %1 bytes from %2: not a plausible ratio")
                .arg(plan.totalSize)
                .arg(archiveSize);
    return false;
  }
  for (const QString& file : std::as_const(files)) {
    if (folders.contains(file)) {
      error = QStringLiteral("\"%1\" is both a file and a folder in the archive").arg(file);
      return false;
    }
  }
  return true;
}

// What the archive will put into `base` must replace only entries of the
// same kind, and stay inside `base` with links resolved. Each folder is
// looked at once, parents first; below a folder that does not exist yet
// there is nothing to look at.
bool CheckTargets(const TPlan& plan, const QString& base, QString& error) {
  QSet<QString> missing;
  for (const QString& relative : plan.folders) {
    const QString parent = ParentOf(relative);
    if (!parent.isEmpty() && missing.contains(parent)) {
      missing.insert(relative);
      continue;
    }
    const TTarget target = TargetAt(base + relative, base);
    if (target == TTarget::Missing) {
      missing.insert(relative);
    } else if (target != TTarget::Folder) {
      error = QStringLiteral("The folder \"%1\" cannot be created in %2").arg(relative, base);
      return false;
    }
  }
  for (const TPlannedEntry& entry : plan.files) {
    const QString parent = ParentOf(entry.relative);
    if (!parent.isEmpty() && missing.contains(parent)) continue;
    // A link that leads nowhere is replaced by the file, never followed.
    const TTarget target = TargetAt(base + entry.relative, base);
    if (target != TTarget::Missing && target != TTarget::DanglingLink && target != TTarget::File) {
      error = QStringLiteral("The file \"%1\" cannot be written in %2").arg(entry.relative, base);
      return false;
    }
  }
  return true;
}

// Reads one entry through its checksum, handing the data to `consume` and
// the count of each piece to `count`, which returns false to stop.
template <typename Consume, typename Count>
bool ReadEntryData(zip_t* za, const TPlannedEntry& entry, QByteArray& buffer, Consume consume, Count count,
                   QString& error) {
  zip_file_t* zf = zip_fopen_index(za, entry.index, 0);
  if (!zf) {
    error = QStringLiteral("The entry \"%1\" cannot be read: %2")
                .arg(entry.relative, QString::fromUtf8(zip_strerror(za)));
    return false;
  }
  qint64 total = 0;
  bool ok = true;
  for (;;) {
    const zip_int64_t n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
    if (n < 0) {
      error = QStringLiteral("The entry \"%1\" is damaged: %2")
                  .arg(entry.relative, QString::fromUtf8(zip_file_strerror(zf)));
      ok = false;
      break;
    }
    if (n == 0) break;
    total += n;
    if (total > entry.size) {
      error = QStringLiteral("The entry \"%1\" holds more data than it declares").arg(entry.relative);
      ok = false;
      break;
    }
    if (!consume(buffer.constData(), qint64(n))) {
      ok = false;
      break;
    }
    if (!count(qint64(n))) {
      error = QStringLiteral("Cancelled");
      ok = false;
      break;
    }
  }
  zip_fclose(zf);
  if (ok && total != entry.size) {
    error = QStringLiteral("The entry \"%1\" is shorter than it declares").arg(entry.relative);
    ok = false;
  }
  return ok;
}

// Moves the content of `from` into `to`: entries missing in `to` are renamed
// in whole, files replace files, folders are merged.
bool MoveInto(const QString& from, const QString& to, QString& error) {
  const QFileInfoList infos =
      QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QFileInfo& info : infos) {
    const QString target = to + QLatin1Char('/') + info.fileName();
    const QFileInfo existing(target);
    std::error_code ec;
    if (info.isDir() && existing.isDir()) {
      if (!MoveInto(info.filePath(), target, error)) return false;
      continue;
    }
    std::filesystem::rename(std::filesystem::path(LocalName(info.filePath()).toStdString()),
                            std::filesystem::path(LocalName(target).toStdString()), ec);
    if (ec) {
      error =
          QStringLiteral("Cannot move %1 into place: %2").arg(target, QString::fromStdString(ec.message()));
      return false;
    }
  }
  return true;
}

// The failure of OpenAndPlan.
TZipResult PlanFailure(const QString& error, const TPlan& plan, const TZipLimits& limits) {
  if (plan.overMaximum)
    return SizeFailure(error, TZipSizeRefusal::OverMaximum, plan.totalSize, limits.maxTotalSize);
  return Failure(error);
}

// Opens an archive for Test and Extract and checks all of it (PlanExtraction,
// against the size of the file opened); false with `error` set when it
// cannot be opened or fails a check.
bool OpenAndPlan(const QString& zipFile, const TZipLimits& limits, TReadArchive& archive, TPlan& plan,
                 QString& error) {
  QList<TZipEntry> entries;
  return OpenForReading(zipFile, archive, error) && WithinEntryLimit(archive.za.get(), limits, error) &&
         ReadEntries(archive.za.get(), entries, error) &&
         PlanExtraction(entries, limits, archive.file.Size(), plan, error);
}

// Unpacking shared by the threads of one Extract: one thread takes the
// entries in archive order from the front, the other from the back, so that
// they write into different folders (making files in the same folder at
// once, each waits for the other), until they meet; the first failure stops
// them all.
struct TUnpack {
  TUnpack(const std::vector<TPlannedEntry>& files, const QString& stage)
      : files(files), stage(stage), back(files.size()) {}
  const std::vector<TPlannedEntry>& files;
  const QString stage;
  std::mutex taking;
  std::size_t front = 0;  // the entries from front to back are not taken yet
  std::size_t back;
  std::atomic<qint64> done{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  bool failed = false;
  QString error;
  QString refused;  // the system's reason when it refused a write
  QString entry;    // the entry that failed
  // Set by the helper thread, under `mutex`, when it takes no more entries.
  bool helperDone = false;
  std::condition_variable helperFinished;

  // The next entry for the thread that takes them from the back, or from
  // the front; null when none is left.
  const TPlannedEntry* Take(bool fromBack) {
    std::lock_guard<std::mutex> lock(taking);
    if (front >= back) return nullptr;
    return &files[fromBack ? --back : front++];
  }

  void Fail(const QString& text, const QString& reason, const QString& relative) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (!failed) {
        failed = true;
        error = text;
        refused = reason;
        entry = relative;
      }
    }
    stop = true;
  }
};

// Writes one entry into its file in the staging folder; a write the system
// refused leaves its reason in `refused`.
template <typename Count>
bool UnpackEntry(zip_t* za, const TPlannedEntry& entry, const QString& stage, QByteArray& buffer, Count count,
                 QString& error, QString& refused) {
  const QByteArray path = LocalName(stage + entry.relative);
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
  if (fd < 0) {
    error = QStringLiteral("Cannot write %1: %2").arg(entry.relative, qt_error_string(errno));
    return false;
  }
  const auto write = [fd, &refused](const char* data, qint64 size) {
    while (size > 0) {
      const ssize_t n = ::write(fd, data, std::size_t(size));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        refused = qt_error_string(n < 0 ? errno : ENOSPC);
        return false;
      }
      data += n;
      size -= n;
    }
    return true;
  };
  bool ok = ReadEntryData(za, entry, buffer, write, count, error);
  if (ok && entry.modified > 0) {
    const timespec times[2] = {{0, UTIME_OMIT}, {entry.modified, 0}};
    ::futimens(fd, times);
  }
  if (::close(fd) != 0 && ok) {
    refused = qt_error_string(errno);
    ok = false;
  }
  return ok;
}

// Takes entries from `unpack` until none is left or one failed.
template <typename Count>
void UnpackEntries(zip_t* za, TUnpack& unpack, bool fromBack, Count count) {
  QByteArray buffer(kReadChunk, Qt::Uninitialized);
  while (!unpack.stop) {
    const TPlannedEntry* taken = unpack.Take(fromBack);
    if (!taken) return;
    const TPlannedEntry& entry = *taken;
    QString error, refused;
    if (!UnpackEntry(za, entry, unpack.stage, buffer, count, error, refused)) {
      unpack.Fail(error, refused, entry.relative);
      return;
    }
  }
}

}  // namespace

int TZipArchive::ValidLevel(int level) { return level < 0 || level > 9 ? DefaultLevel : level; }

namespace {
TZipResult CreateArchive(const QString& folder, const QString& zipFile, int level, TLinkAtName links,
                         const TZipProgress& progress, const std::function<bool(const QString&)>& skip);
}  // namespace

bool TZipArchive::Packs(const QString& folder, const QString& relative) {
  const QStringList parts = relative.split(QLatin1Char('/'));
  for (const QString& part : parts)
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
  int dir = OpenTreeRoot(TreeRoot(folder));
  bool packed = dir >= 0;
  for (qsizetype i = 0; packed && i < parts.size(); ++i) {
    const QByteArray name = LocalName(parts[i]);
    struct stat st {};
    packed = LookAt(dir, name.constData(), st) && IsPackedKind(st);
    if (!packed) break;
    if (i + 1 == parts.size()) {
      packed = S_ISREG(st.st_mode);
      break;
    }
    const int sub = S_ISDIR(st.st_mode) ? OpenPackedFolder(dir, name.constData()) : -1;
    ::close(dir);
    dir = sub;
    packed = dir >= 0;
  }
  if (dir >= 0) ::close(dir);
  return packed;
}

TZipResult TZipArchive::Create(const QString& folder, const QString& zipFile, int level, TLinkAtName links,
                               const TZipProgress& progress, const std::function<bool(const QString&)>& skip) {
  TZipResult result = CreateArchive(folder, zipFile, level, links, progress, skip);
  if (result.writtenFile.isEmpty()) result.writtenFile = FileWrittenFor(zipFile, links);
  return result;
}

namespace {

TZipResult CreateArchive(const QString& folder, const QString& zipFile, int level, TLinkAtName links,
                         const TZipProgress& progress, const std::function<bool(const QString&)>& skip) {
  level = TZipArchive::ValidLevel(level);
  if (!QFileInfo(folder).isDir()) return Failure(QStringLiteral("The folder %1 does not exist").arg(folder));

  std::vector<TTreeItem> items;
  const QString root = TreeRoot(folder);
  const int rootDir = OpenTreeRoot(root);
  if (rootDir < 0)
    return Failure(QStringLiteral("The folder %1 cannot be read: %2").arg(folder, qt_error_string(errno)));
  CollectTree(rootDir, root == QLatin1String("/") ? QString() : root, QString(), items, skip);
  TZipProgressState state;
  state.callback = &progress;
  for (const TTreeItem& item : items) state.total += item.size;
  if (!state.Report(true)) return Failure(QStringLiteral("Cancelled"), true);

  if (items.empty()) {
    QString error, written;
    TZipResult result = WriteEmptyArchive(zipFile, links, error, written)
                            ? Success()
                            : WriteFailure(written.isEmpty() ? zipFile : written, error);
    result.writtenFile = written;
    return result;
  }

  TZipSaveSink sink(zipFile, links);
  // Every result from here on names the file the archive went to.
  const auto named = [&sink](TZipResult result) {
    result.writtenFile = sink.file.writtenFileName();
    return result;
  };
  TDeflatePipeline pipeline(level);
  zip_error_t openError;
  zip_error_init(&openError);
  zip_source_t* src = zip_source_function_create(ZipSaveSinkCallback, &sink, &openError);
  zip_t* raw = src ? zip_open_from_source(src, ZIP_CREATE | ZIP_TRUNCATE, &openError) : nullptr;
  if (!raw) {
    const QString text = QString::fromUtf8(zip_error_strerror(&openError));
    zip_error_fini(&openError);
    if (src) zip_source_free(src);
    return named(Failure(QStringLiteral("Cannot create %1: %2").arg(zipFile, text)));
  }
  zip_error_fini(&openError);
  TZipPtr za(raw);

  // Small files are probed and deflated ahead on worker threads; the
  // pipeline outlives the archive, whose sources use it.
  std::vector<int> jobs(items.size(), -1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TTreeItem& item = items[i];
    if (level > 0 && !item.isFolder && item.size > 0 && item.size <= TDeflatePipeline::MaxFileSize)
      jobs[i] = pipeline.Add(item.path, item.size);
  }
  pipeline.Start();

  std::vector<zip_uint64_t> indices(items.size(), 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TTreeItem& item = items[i];
    const QByteArray name = item.relative.toUtf8();
    const auto failure = [&] {
      return Failure(
          QStringLiteral("Cannot add %1: %2").arg(item.relative, QString::fromUtf8(zip_strerror(za.get()))));
    };
    zip_int64_t index;
    if (item.isFolder) {
      index = zip_dir_add(za.get(), name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* fileSource;
      if (jobs[i] >= 0) {
        auto* data = new TZipDeflatedSource(&pipeline, jobs[i], item.modified, &state);
        fileSource = zip_source_function(za.get(), ZipDeflatedSourceCallback, data);
        if (!fileSource) delete data;
      } else {
        auto* data = new TZipFileSource(item.path, item.size, item.modified, &state);
        fileSource = zip_source_function(za.get(), ZipFileSourceCallback, data);
        if (!fileSource) delete data;
      }
      if (!fileSource) return named(failure());
      index = zip_file_add(za.get(), name.constData(), fileSource, ZIP_FL_ENC_UTF_8);
      if (index < 0) zip_source_free(fileSource);
    }
    if (index < 0) return named(failure());
    const auto at = zip_uint64_t(index);
    indices[i] = at;
    const zip_uint32_t mode = item.isFolder ? ((0040755u << 16) | 0x10u) : (0100644u << 16);
    if (zip_file_set_external_attributes(za.get(), at, 0, ZIP_OPSYS_UNIX, mode) != 0 ||
        zip_file_set_mtime(za.get(), at, item.modified, 0) != 0)
      return named(failure());
    // Entries deflated ahead take their method from their source; a big
    // file is probed here, and stored when it is of a packed format or its
    // start does not deflate.
    if (!item.isFolder && jobs[i] < 0) {
      const bool store = level == 0 || (item.size > TDeflatePipeline::MaxFileSize &&
                                        TDeflatePipeline::FileIsStored(item.path, level));
      if (zip_set_file_compression(za.get(), at, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, zip_uint32_t(level)) != 0)
        return named(failure());
    }
  }

  // The entries whose probe did not shrink are stored as they are.
  if (!pipeline.WaitProbes())
    return named(Failure(QStringLiteral("Cannot write %1: the files were not read").arg(zipFile)));
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (jobs[i] < 0 || !pipeline.Stored(jobs[i])) continue;
    if (zip_set_file_compression(za.get(), indices[i], ZIP_CM_STORE, 0) != 0)
      return named(Failure(
          QStringLiteral("Cannot add %1: %2").arg(items[i].relative, QString::fromUtf8(zip_strerror(za.get())))));
  }

  if (zip_close(za.get()) != 0) {
    const QString reason = state.cancelled           ? QStringLiteral("Cancelled")
                           : !sink.failure.isEmpty() ? sink.failure
                                                     : QString::fromUtf8(zip_strerror(za.get()));
    const bool refused = !state.cancelled && !sink.failure.isEmpty();
    za.reset();  // discards the archive; the temporary file goes with the sink
    if (!state.cancelled && !state.unreadFile.isEmpty()) {
      TZipResult result =
          Failure(QStringLiteral("Cannot read %1: %2").arg(state.unreadFile, state.unreadReason));
      result.unreadFile = state.unreadFile;
      result.unreadReason = state.unreadReason;
      return named(result);
    }
    // A write the system refused names the file it went to.
    const QString written = sink.file.writtenFileName();
    if (refused) return named(WriteFailure(written.isEmpty() ? zipFile : written, reason));
    return named(Failure(QStringLiteral("Cannot write %1: %2").arg(zipFile, reason), state.cancelled));
  }
  za.release();  // zip_close freed it
  state.done = state.total;
  state.Report(true);
  return named(Success());
}

}  // namespace

TZipResult TZipArchive::List(const QString& zipFile, QList<TZipEntry>& entries) {
  entries.clear();
  QString error;
  TReadArchive archive;
  if (!OpenForReading(zipFile, archive, error) || !ReadEntries(archive.za.get(), entries, error))
    return Failure(error);
  return Success();
}

TZipResult TZipArchive::Test(const QString& zipFile, const TZipProgress& progress, const TZipLimits& limits) {
  QString error;
  TPlan plan;
  TReadArchive archive;
  if (!OpenAndPlan(zipFile, limits, archive, plan, error)) return PlanFailure(error, plan, limits);
  TZipProgressState state;
  state.callback = &progress;
  state.total = plan.totalSize;
  if (!state.Report(true)) return Failure(QStringLiteral("Cancelled"), true);
  QByteArray buffer(kReadChunk, Qt::Uninitialized);
  for (const TPlannedEntry& entry : plan.files) {
    if (!ReadEntryData(
            archive.za.get(), entry, buffer, [](const char*, qint64) { return true; },
            [&state](qint64 n) { return state.Add(n); }, error))
      return Failure(error, state.cancelled);
  }
  state.Report(true);
  return Success();
}

TZipResult TZipArchive::Extract(const QString& zipFile, const QString& folder, const TZipProgress& progress,
                                const TZipLimits& limits, const std::function<bool(const QString&)>& leaveOut) {
  QString error;
  TPlan plan;
  TReadArchive archive;
  if (!OpenAndPlan(zipFile, limits, archive, plan, error)) return PlanFailure(error, plan, limits);

  if (!QDir().mkpath(folder)) return Failure(QStringLiteral("Cannot create the folder %1").arg(folder));
  const QString base = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
  if (!CheckTargets(plan, base, error)) return Failure(error);
  // The files must fit on the disk with room to spare: a margin as large as
  // they are, up to freeSpaceMargin.
  const qint64 free = limits.freeSpace ? limits.freeSpace(folder) : FreeBytes(folder);
  const qint64 margin = std::min(limits.freeSpaceMargin, plan.totalSize);
  if (free >= 0 && plan.totalSize > free - margin)
    return SizeFailure(QStringLiteral("The archive unpacks to %1 bytes, but only %2 bytes are free on the disk of %3")
                           .arg(plan.totalSize)
                           .arg(free)
                           .arg(folder),
                       TZipSizeRefusal::OverFreeSpace, plan.totalSize, free);

  // The files left out count as done.
  std::vector<TPlannedEntry> written;
  written.reserve(plan.files.size());
  qint64 leftOut = 0;
  for (const TPlannedEntry& entry : plan.files) {
    if (leaveOut && leaveOut(entry.relative))
      leftOut += entry.size;
    else
      written.push_back(entry);
  }

  TZipProgressState state;
  state.callback = &progress;
  state.total = plan.totalSize;
  state.done = leftOut;
  if (!state.Report(true)) return Failure(QStringLiteral("Cancelled"), true);

  // Everything is unpacked into a staging folder first; files land in the
  // target by rename only once all of them are complete.
  QTemporaryDir staging(base + QStringLiteral(".unzip-XXXXXX"));
  if (!staging.isValid())
    return Failure(
        QStringLiteral("Cannot create a staging folder in %1: %2").arg(base, staging.errorString()));
  const QString stage = staging.path() + QLatin1Char('/');
  QDir root(stage);
  for (const QString& relative : std::as_const(plan.folders)) {
    if (!root.mkpath(relative)) return Failure(QStringLiteral("Cannot create the folder %1").arg(relative));
  }

  // Entries are inflated on two threads, each with an archive handle of its
  // own; only this thread reports the progress. The helper's handle reads
  // the file checked above, through the same descriptor, by entry number:
  // what it reads is held to the checked sizes and checksums like the rest.
  TUnpack unpack(written, stage);
  unpack.done = leftOut;
  std::thread helper;
  if (written.size() > 1 && plan.totalSize - leftOut >= kTwoThreadSize && QThread::idealThreadCount() > 1) {
    const zip_int64_t entries = zip_get_num_entries(archive.za.get(), 0);
    helper = std::thread([&unpack, &archive, &zipFile, entries] {
      QString ignored;
      TZipPtr own = OpenHandle(archive.file, zipFile, false, ignored);
      if (own && zip_get_num_entries(own.get(), 0) == entries) {
        UnpackEntries(own.get(), unpack, true, [&unpack](qint64 n) {
          unpack.done += n;
          return !unpack.stop;
        });
      }
      {
        std::lock_guard<std::mutex> lock(unpack.mutex);
        unpack.helperDone = true;
      }
      unpack.helperFinished.notify_one();
    });
  }
  const auto report = [&] {
    state.done = unpack.done;
    if (!state.Report()) unpack.stop = true;
    return !unpack.stop;
  };
  UnpackEntries(archive.za.get(), unpack, false, [&](qint64 n) {
    unpack.done += n;
    return report();
  });
  if (helper.joinable()) {
    // The helper's last entry may take a while yet: this thread wakes when
    // the helper is done, and in between only to report the progress.
    std::unique_lock<std::mutex> lock(unpack.mutex);
    while (!unpack.helperFinished.wait_for(lock, kProgressWait, [&unpack] { return unpack.helperDone; })) {
      lock.unlock();
      report();
      lock.lock();
    }
    lock.unlock();
    helper.join();
  }
  // Every byte is unpacked, whichever thread did it: the progress is asked
  // once more before anything moves into the target, so that a cancel that
  // came in time leaves the target as it was.
  if (!unpack.failed && !state.cancelled) {
    state.done = unpack.done;
    state.Report(true);
  }
  if (unpack.failed || state.cancelled) {
    if (!unpack.refused.isEmpty()) return WriteFailure(unpack.entry, unpack.refused);
    return Failure(unpack.failed ? unpack.error : QStringLiteral("Cancelled"), state.cancelled);
  }
  archive.za.reset();
  if (!MoveInto(staging.path(), base.chopped(1), error)) return Failure(error);
  return Success();
}
