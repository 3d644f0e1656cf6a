#include "core/publish/PublishChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <optional>

#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/localization/Trans.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishCopies.h"
#include "core/publish/PublishFolders.h"
#include "core/publish/PublishPlan.h"
#include "core/xml/XmlDocument.h"

namespace {

// Why the entry `name` of the open folder `folder` (or the folder itself
// when `name` is empty), a link not followed, is kept from being replaced
// or removed, or keeps its own entries: EPERM when it is append-only or
// immutable, asked of the file system without opening it (a file or
// folder we may not read is asked all the same), the error that kept its
// attributes from being read, or 0.
int KeptEntry(const TOpenFolder& folder, const QByteArray& name = QByteArray()) {
  struct statx attributes {};
  const int how = AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT | (name.isEmpty() ? AT_EMPTY_PATH : 0);
  if (::statx(folder.Fd(), name.constData(), how, STATX_BASIC_STATS, &attributes) != 0) return errno ? errno : EIO;
  constexpr quint64 kKeeps = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
  return attributes.stx_attributes & attributes.stx_attributes_mask & kKeeps ? EPERM : 0;
}

// Why the entry `name` of the open folder `folder` (a file, a link,
// anything but a folder) cannot be replaced or removed, in the system's
// words, as the kernel refuses it: we may not write or search its folder;
// the folder is sticky and neither it nor the entry is ours (only root may
// then); the entry or its folder is append-only or immutable. Empty when it
// can be, or when nothing is there. Every name a publish replaces or
// removes is looked at so.
QString WhyEntryStays(const TOpenFolder& folder, const QByteArray& name) {
  struct stat st {};
  if (!folder.Look(name, st)) return errno == ENOENT ? QString() : qt_error_string(errno);
  struct stat dir {};
  if (::fstat(folder.Fd(), &dir) != 0) return qt_error_string(errno);
  if (::faccessat(folder.Fd(), ".", W_OK | X_OK, AT_EACCESS) != 0) return qt_error_string(errno);
  const uid_t us = ::geteuid();
  if ((dir.st_mode & S_ISVTX) && us != 0 && st.st_uid != us && dir.st_uid != us) return qt_error_string(EPERM);
  if (const int kept = KeptEntry(folder)) return qt_error_string(kept);
  if (const int kept = KeptEntry(folder, name)) return qt_error_string(kept);
  return QString();
}

// Why a file cannot be written whole at the name `name` of the open folder
// `folder`, in the system's words: a folder stands there (or a link to one,
// which stands for it), a file that may not be written, or an entry the
// kernel keeps (WhyEntryStays). Empty when it can be: nothing is there, a
// file, or a link to a file, which the write replaces.
QString WhyNotReplaceable(const TOpenFolder& folder, const QByteArray& name) {
  const QString why = folder.WhyNoFileCanTake(name);
  return why.isEmpty() ? WhyEntryStays(folder, name) : why;
}

// Why no file can be made in the folder `entry` (as TPublishFolders found
// it, `name` in the open folder `above`; the chosen folder has none above
// it), in the system's words: it is append-only or immutable (a file is
// written beside its name and then takes it, which removes the name it was
// written under), something else stands at its name, or the folder may not
// be read or written. Empty when it can be, or when it is not there yet (it
// is made).
QString WhyNoFolder(const TPublishFolders::TEntry& entry, const TOpenFolder* above = nullptr,
                    const QByteArray& name = QByteArray()) {
  if (entry.Missing) return QString();
  // Its attributes are asked of the folder above it, where it may not be
  // opened.
  if (const int kept = above && above->IsOpen() ? KeptEntry(*above, name) : 0) return qt_error_string(kept);
  if (!entry.Folder.IsOpen()) return qt_error_string(entry.Folder.Error());
  if (const int kept = above ? 0 : KeptEntry(entry.Folder)) return qt_error_string(kept);
  if (::faccessat(entry.Folder.Fd(), ".", W_OK | X_OK, 0) != 0) return qt_error_string(errno);
  return QString();
}

// The folder part of `relative` ("olvanta/files" of "olvanta/files/a.png",
// "" of "page.htm") and its own name there.
QString FolderPart(const QString& relative) {
  const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : relative.left(slash);
}
QByteArray NamePart(const QString& relative) {
  return QFile::encodeName(relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1));
}

// Every name below the chosen folder that a publish writes, each looked at
// before anything is written: a publish that could not write one of them
// writes none. Folders are named with their folders above them first.
class TPublishNames {
 public:
  // Each name is looked at through the folders of `folders`.
  explicit TPublishNames(TPublishFolders& folders) : folders_(folders), dest_(folders.Path()) {}

  // The folder `relative` ("olvanta/icons/set"), with the folders above it.
  void AddFolder(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) AddFolder(relative.left(slash));
    if (!folderSet_.contains(relative)) {
      folderSet_.insert(relative);
      written_ << relative;
    }
  }
  // The file `relative` ("olvanta/files/a.png"), with its folders.
  void AddFile(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) AddFolder(relative.left(slash));
    files_ << relative;
  }
  // The entry `relative` that the publish removes (a twin of a file it does
  // not write, the tree earlier versions wrote), in a folder it need not write.
  void AddRemoved(const QString& relative) { removed_ << relative; }

  // What stands in the way of the first name that cannot be written.
  struct TBlock {
    enum TKind {
      LinkAtFolder,  // a symbolic link stands at the name of a folder written into
      CannotWrite,   // the file or folder cannot be written, for Why
      CannotRemove,  // the entry cannot be removed, for Why
    };
    TKind Kind;
    QString Path;  // below the chosen folder, a folder's ending in "/" (but a link's)
    QString Why;   // in the system's words; empty for a link
  };
  // The first name that cannot be written, with why; none when every one can.
  std::optional<TBlock> Blocked() const {
    const TOpenFolder& chosen = folders_.Folder(QString()).Folder;
    struct statvfs fs {};
    const qsizetype longest =
        chosen.IsOpen() && ::fstatvfs(chosen.Fd(), &fs) == 0 && fs.f_namemax > 0 ? qsizetype(fs.f_namemax) : 255;
    // A name the file system cannot hold is found before the file system is asked.
    const auto tooLong = [&](const QString& relative) {
      for (const QString& part : relative.split(QLatin1Char('/')))
        if (QFile::encodeName(part).size() > longest) return true;
      return false;
    };
    for (const QString& folder : written_) {
      const QString path = dest_ + folder + QLatin1Char('/');
      if (tooLong(folder)) return TBlock{TBlock::CannotWrite, path, qt_error_string(ENAMETOOLONG)};
      const TPublishFolders::TEntry& entry = folders_.Folder(folder);
      // What a link leads to is not this folder's: never written into.
      if (entry.Link) return TBlock{TBlock::LinkAtFolder, dest_ + folder, QString()};
      const QString why = WhyNoFolder(entry, &folders_.Folder(FolderPart(folder)).Folder, NamePart(folder));
      if (!why.isEmpty()) return TBlock{TBlock::CannotWrite, path, why};
    }
    for (const QString& file : files_) {
      const QString path = dest_ + file;
      if (tooLong(file)) return TBlock{TBlock::CannotWrite, path, qt_error_string(ENAMETOOLONG)};
      // In a folder that is made, nothing stands at the name.
      const TPublishFolders::TEntry& folder = folders_.Folder(FolderPart(file));
      if (folder.Missing) continue;
      const QString why = folder.Folder.IsOpen() ? WhyNotReplaceable(folder.Folder, NamePart(file))
                                                 : qt_error_string(folder.Folder.Error());
      if (!why.isEmpty()) return TBlock{TBlock::CannotWrite, path, why};
    }
    for (const QString& entry : removed_) {
      const TPublishFolders::TEntry& folder = folders_.Folder(FolderPart(entry));
      const QString why = folder.Folder.IsOpen() ? WhyEntryStays(folder.Folder, NamePart(entry)) : QString();
      if (!why.isEmpty()) return TBlock{TBlock::CannotRemove, dest_ + entry, why};
    }
    return std::nullopt;
  }

 private:
  TPublishFolders& folders_;
  QString dest_;
  QStringList written_;  // the folders written into, each after those above it
  QSet<QString> folderSet_;
  QStringList files_;
  QStringList removed_;
};

// The name of the document copy `docName`, or of its twin, that the map
// file `mapName` takes as the player reads it, names compared without
// regard to letter case, as the rest of the plan compares them; empty when
// it takes neither.
QString DocumentNameTakenBy(const QString& mapName, const QString& docName) {
  for (const QString& own : QStringList{docName, docName + QStringLiteral(".js")})
    for (const QString& name : QStringList{mapName, PlayerFileName(mapName)})
      if (!name.isEmpty() && name.compare(own, Qt::CaseInsensitive) == 0) return own;
  return QString();
}

}  // namespace

bool CheckNames(const TPublishPlan& plan, TPublishFolders& folders, const QString& pageFile, const QString& docName) {
  const QString dest = folders.Path();
  TPublishNames names(folders);
  for (const char* folder : {"olvanta/files", "olvanta/modules", "olvanta/icons"}) names.AddFolder(QLatin1String(folder));
  names.AddFile(pageFile);
  for (const QString& name : plan.Files) names.AddFile(QStringLiteral("olvanta/") + name);
  names.AddFile(QStringLiteral("olvanta/") + docName);
  names.AddFile(QStringLiteral("olvanta/") + docName + QStringLiteral(".js"));
  for (const QString& name : plan.Twinned) names.AddFile(QStringLiteral("olvanta/") + name + QStringLiteral(".js"));
  const TOpenMapFolder map = folders.MapFolder();
  for (const QString& name : plan.Untwinned)
    if (const QString twin = TwinToRemoveIn(map, name, TTwinFolder::User); !twin.isEmpty())
      names.AddRemoved(QStringLiteral("olvanta/") + twin);
  const QString tree = docName + QStringLiteral(".json");
  if (struct stat st {}; folders.Folder(QStringLiteral("olvanta")).Folder.Look(tree, st) &&
                         (S_ISLNK(st.st_mode) || S_ISREG(st.st_mode)))
    names.AddRemoved(QStringLiteral("olvanta/") + tree);
  if (const QString why = WhyNoFolder(folders.Folder(QString())); !why.isEmpty()) {
    ShowError(FormatText(LocalText(TMsg::PublishNameInTheWay), {dest, why}));
    return false;
  }
  const std::optional<TPublishNames::TBlock> blocked = names.Blocked();
  if (!blocked) return true;
  switch (blocked->Kind) {
    case TPublishNames::TBlock::LinkAtFolder:
      ShowError(FormatText(LocalText(TMsg::PublishFolderIsLink), {blocked->Path}));
      break;
    case TPublishNames::TBlock::CannotWrite:
      ShowError(FormatText(LocalText(TMsg::PublishNameInTheWay), {blocked->Path, blocked->Why}));
      break;
    case TPublishNames::TBlock::CannotRemove:
      ShowError(FormatText(LocalText(TMsg::PublishNameStays), {blocked->Path, blocked->Why}));
      break;
  }
  return false;
}

bool MapCanBePublished(const TMainState& state, const TXmlDocument& doc, const TMapToPublish& map,
                       const QString& docName) {
  // The map file as the project names it, its document's own name for it
  // where the project gives none it publishes (one with a folder part).
  const QString named =
      state.MapFileName.isEmpty() ? QString::fromUtf8(doc.Root().attribute("src").value()) : state.MapFileName;
  if (IsPlayerFileName(map.MapName)) {
    ShowError(FormatText(LocalText(TMsg::PublishMapNamedAsPlayer), {named}));
    return false;
  }
  if (const QString taken = DocumentNameTakenBy(map.MapName, docName); !taken.isEmpty()) {
    ShowError(FormatText(LocalText(TMsg::PublishMapNamedAsDocument), {named, QStringLiteral("olvanta/") + taken}));
    return false;
  }
  if (!map.MapThere) {
    ShowError(FormatText(LocalText(TMsg::PublishMapMissing), {named}));
    return false;
  }
  return true;
}
