#include "core/project/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/base/ClearFolder.h"
#include "core/base/FolderOps.h"
#include "core/base/NumberText.h"
#include "core/base/ProgramFolder.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/page/PlayerFiles.h"
#include "core/page/ScriptTwin.h"
#include "core/project/OldProject.h"
#include "core/xml/XmlDocument.h"

namespace {

constexpr int kProjectLevel = 3;

TProjectFileResult Failed(const QString& message, const QString& detail,
                          TMsgDlgType type = TMsgDlgType::mtInformation) {
  TProjectFileResult result;
  result.Message = message;
  result.MessageType = type;
  result.Detail = detail;
  return result;
}

// The message of a failed save: when the system refused the write (a full
// disk, a folder it may not write in), a line below names the file the
// archive went to and the system's reason; when a file of the work folder
// could not be read, that file and the reason.
TProjectFileResult FailedSave(const TZipResult& zip, const QString& zipFile, const TProjectFileTexts& texts) {
  QString text = texts.ErrorSaving;
  if (!zip.unreadFile.isEmpty()) {
    text += QStringLiteral("\r\n") +
            FormatText(texts.NotRead, {QDir::toNativeSeparators(zip.unreadFile), zip.unreadReason});
  } else if (!zip.systemReason.isEmpty()) {
    const QString written = zip.writtenFile.isEmpty() ? zipFile : zip.writtenFile;
    text += QStringLiteral("\r\n") +
            FormatText(texts.NotWritten, {QDir::toNativeSeparators(written), zip.systemReason});
  }
  TProjectFileResult result = Failed(zip.cancelled ? QString() : text, zip.error);
  result.Cancelled = zip.cancelled;
  return result;
}

// The message of a failed archive operation; when the system refused a write
// (a full disk), its own reason follows on a line of its own, and with
// `anyReason` so does any other (an archive found damaged or refused).
TProjectFileResult FailedArchive(const TZipResult& zip, const QString& message, bool anyReason = false) {
  QString text = message;
  const QString reason = zip.systemReason.isEmpty() && anyReason ? zip.error : zip.systemReason;
  if (!reason.isEmpty()) text += QStringLiteral("\r\n") + reason;
  TProjectFileResult result = Failed(zip.cancelled ? QString() : text, zip.error);
  result.Cancelled = zip.cancelled;
  return result;
}

// An archive refused for what it unpacks to, in sizes the user can weigh.
// `unpackedIn` is the folder on whose disk the free space was measured.
TProjectFileResult FailedSize(const TZipResult& zip, const TProjectFileTexts& texts, const QString& unpackedIn) {
  const QString reason =
      zip.sizeRefusal == TZipSizeRefusal::OverMaximum
          ? FormatText(texts.TooLarge, {ByteSizeText(zip.unpackedSize), ByteSizeText(zip.sizeLimit)})
          : FormatText(texts.NoSpace, {ByteSizeText(zip.unpackedSize), ByteSizeText(zip.sizeLimit),
                                       QDir::toNativeSeparators(QDir::cleanPath(unpackedIn))});
  return Failed(texts.ErrorOpening + QStringLiteral("\r\n") + reason, zip.error);
}

bool IsProjectDocument(const QString& path, QString& detail) {
  TXmlDocument doc;
  if (!doc.Load(path)) {
    detail = doc.LastError();
    return false;
  }
  if (!doc.RootNamed("zariroviz")) {
    detail = QStringLiteral("%1: the root element is not zariroviz").arg(path);
    return false;
  }
  return true;
}

// True when nothing at all stands at `path` (a link that leads nowhere
// counts as nothing). What stands there is looked at by Extract, as it
// opens it: a pipe, a device or a folder is refused there, saying so.
bool NothingAt(const QString& path) { return !QFileInfo::exists(path); }

// True when `folder` is a folder afterwards.
bool MakeFolder(const QString& folder) { return QDir().mkpath(folder) && QFileInfo(folder).isDir(); }

QStringList TopEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Renames every top-level entry of `from` into `to`; on a failure the entries
// already moved go back. Returns the names moved.
bool MoveTopEntries(const QString& from, const QString& to, QStringList& moved) {
  for (const QString& name : TopEntries(from)) {
    if (!QDir().rename(from + name, to + name)) {
      for (const QString& back : std::as_const(moved)) QDir().rename(to + back, from + back);
      moved.clear();
      return false;
    }
    moved.append(name);
  }
  return true;
}

// Puts the content of `stage` in place of the content of `workDir`. The old
// content is parked in `parking` and removed only once the new one is in place;
// any failed rename brings the old content back.
bool SwapIn(const QString& stage, const QString& workDir, const QString& parking, QString& detail) {
  QStringList parked;
  if (!MoveTopEntries(workDir, parking, parked)) {
    detail = QStringLiteral("cannot move the old content of %1 aside").arg(workDir);
    return false;
  }
  QStringList placed;
  if (!MoveTopEntries(stage, workDir, placed)) {
    for (const QString& name : std::as_const(parked)) QDir().rename(parking + name, workDir + name);
    detail = QStringLiteral("cannot move the opened project into %1").arg(workDir);
    return false;
  }
  return true;
}

// The folders of the icon library of the program folder `program` (ending
// in "/"; its layers when empty), the installed one first so that the
// user's own files replace shipped ones of the same name.
QStringList IconLibraryLayers(const QString& program) {
  QStringList layers = program.isEmpty() ? ProgramFolderLayers(QStringLiteral("icons"))
                                         : QStringList{program + QStringLiteral("icons")};
  std::reverse(layers.begin(), layers.end());
  layers.removeIf([](const QString& layer) { return !QFileInfo(layer).isDir(); });
  return layers;
}

// Lays the icon library `layers` over `icons`, without syncing the copies.
bool LayIconLibrary(const QStringList& layers, const QString& icons) {
  bool ok = true;
  for (const QString& layer : layers) ok = CopyFolderTreeUnsynced(layer, icons) && ok;
  return ok;
}

// The files of a project's archive that opening puts in place itself, by
// their paths in the archive: the icons of the library `layers` and the
// map player's files, and the base parts of earlier players, which it
// removes.
QSet<QString> FilesPutInPlace(const QStringList& layers) {
  QSet<QString> files;
  for (const QString& layer : layers) {
    const QString base = AddTrailingBackslash(layer);
    QStringList tree;
    ListFolderTree(base, tree, true);
    for (const QString& path : std::as_const(tree))
      if (!path.endsWith(QLatin1Char('/'))) files.insert(QStringLiteral("olvanta/icons/") + path.mid(base.size()));
  }
  for (const QString& name : MapPlayerFiles() + MapPlayerBaseParts()) files.insert(QStringLiteral("olvanta/") + name);
  return files;
}

}  // namespace

bool ZipFolder(const QString& folder, const QString& zipFile, int level, const TZipProgress& progress,
               const TProjectFileTexts& texts) {
  // The archive is a file the user names: a link at its name is written through.
  const TZipResult zip = TZipArchive::Create(folder, zipFile, level, TLinkAtName::WriteThrough, progress);
  if (!zip && !zip.cancelled) ShowInfo(FailedSave(zip, zipFile, texts).Message);
  return zip.ok;
}

bool ExtractZipFile(const QString& zipFile, const QString& folder, const TZipProgress& progress,
                    const TProjectFileTexts& texts) {
  const TZipResult zip = TZipArchive::Extract(zipFile, folder, progress);
  if (!zip && !zip.cancelled) ShowInfo(FailedArchive(zip, texts.ErrorOpening).Message);
  return zip.ok;
}

bool UnzipProject(const QString& projectFile, const QString& folder, const TZipProgress& progress,
                  const TProjectFileTexts& texts) {
  if (NothingAt(projectFile)) {
    ShowInfo(texts.FileMissing);
    return false;
  }
  return ExtractZipFile(projectFile, folder, progress, texts);
}

QString ProjectFileNameFor(const QString& path) {
  if (path.isEmpty()) return path;
  const QString name = QFileInfo(path).fileName();
  if (name.size() > 4 && name.endsWith(QLatin1String(".vuv"), Qt::CaseInsensitive)) return path;
  return path + QStringLiteral(".vuv");
}

QString SaveAsStartFolder(const QString& savePath) {
  if (!savePath.isEmpty() && QFileInfo(savePath).isDir()) return savePath;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QString OpenStartFolder(const QString& openPath, const QString& lastOpened, const QString& savePath) {
  for (const QString& folder : {openPath, lastOpened})
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return SaveAsStartFolder(savePath);
}

TProjectFileResult SaveProjectFile(const QString& workDir, const QString& projectFile,
                                   const TZipProgress& progress, const TProjectFileTexts& texts) {
  const QString work = AddTrailingBackslash(workDir);
  const QString target = ProjectFileNameFor(projectFile);
  if (target.isEmpty()) return Failed(texts.ErrorSaving, QStringLiteral("no project file named"));
  // A work folder without its document is no project: saving it would put an
  // empty or foreign archive in place of the user's file. The document must
  // be one the archive packs: one reached through a link (at its name, or at
  // olvanta) would be left out of it like every link.
  const QString document = QStringLiteral("olvanta/project.xml");
  if (!TZipArchive::Packs(work, document)) {
    const QString path = work + document;
    const QFileInfo folder(work + QStringLiteral("olvanta")), at(path);
    const bool throughLink = folder.isSymLink() || at.isSymLink();
    if (!throughLink && !at.exists()) return Failed(texts.ErrorSaving, QStringLiteral("%1 holds no project").arg(work));
    const QString message = throughLink ? texts.DocumentIsLink : texts.DocumentNotAFile;
    return Failed(texts.ErrorSaving + QStringLiteral("\r\n") +
                      FormatText(message, {QDir::toNativeSeparators(path), QDir::toNativeSeparators(target)}),
                  throughLink ? QStringLiteral("%1 is reached through a symbolic link").arg(path)
                              : QStringLiteral("%1 is not a file").arg(path));
  }
  // Temporary files of writes killed earlier are no part of the project:
  // each is removed as the archive's walk through the folder meets it.
  // Nor are the script twins of the page: made from their files whenever the
  // editor writes the page (an open does), they are stale as soon as the
  // document is edited, and an archive that kept one would hold a copy of a
  // file that disagrees with the file.
  const QString mapFolder = work + QStringLiteral("olvanta/");
  // (One of a write still running is left where it is, and out of the
  // archive all the same.)
  const auto skip = [&mapFolder](const QString& path) {
    if (IsWriteLeftover(path)) {
      RemoveWriteLeftover(path);
      return true;
    }
    return IsScriptTwin(mapFolder, path);
  };
  // The project file is the user's: a link at its name is written through.
  const TZipResult zip = TZipArchive::Create(work, target, kProjectLevel, TLinkAtName::WriteThrough, progress, skip);
  if (!zip) return FailedSave(zip, target, texts);
  // A project file opened through a link is written where the link leads,
  // and so are the temporary files of saves killed there before: in the
  // folder as the system finds it, the way the temporary file was made, and
  // not as the path reads once cleaned (after a linked folder, ".." leads to
  // the parent of the folder linked to). Those of saves still running stay.
  RemoveWriteLeftovers(FolderAsWritten(zip.writtenFile), false, QFileInfo(zip.writtenFile).fileName());
  TProjectFileResult result;
  result.Ok = true;
  result.ProjectFile = target;
  return result;
}

bool SaveReplacesAFile(const QString& path) {
  const QString written = FileWrittenFor(ProjectFileNameFor(path), TLinkAtName::WriteThrough);
  return !written.isEmpty() && QFileInfo(written).isFile();
}

TProjectFileResult OpenProjectFile(const QString& projectFile, const QString& workDir,
                                   const QString& installDir, const TZipProgress& progress,
                                   const TProjectFileTexts& texts, const QString& appDir, const TZipLimits& limits) {
  if (NothingAt(projectFile))
    return Failed(texts.FileMissing, QStringLiteral("%1 does not exist").arg(projectFile));
  const QString work = AddTrailingBackslash(workDir);
  const QString install = AddTrailingBackslash(installDir);
  const QString program = AddTrailingBackslash(appDir);
  if (work.isEmpty() || install.isEmpty() || !QDir().mkpath(work) || !QDir().mkpath(install))
    return Failed(texts.ErrorOpening, QStringLiteral("the work or install folder cannot be made"));
  ClearFolder(install);

  QTemporaryDir staging(install + QStringLiteral("open-XXXXXX"));
  if (!staging.isValid()) return Failed(texts.ErrorOpening, staging.errorString());
  const QString stage = staging.path() + QLatin1Char('/');

  // The files are written into the staging folder, so its disk is the one
  // that must hold them (they reach the work folder by renames, which move
  // nothing between disks), and the refusal names the install folder the
  // staging folder lies in: the staging folder itself goes with the refusal.
  // The project's copies of the program's icons and player are checked with
  // the rest of the archive, but not unpacked: the program's own take their
  // place below.
  const QStringList iconLayers = IconLibraryLayers(program);
  const QSet<QString> putInPlace = FilesPutInPlace(iconLayers);
  const TZipResult zip = TZipArchive::Extract(projectFile, stage, progress, limits,
                                              [&putInPlace](const QString& relative) {
                                                return putInPlace.contains(relative);
                                              });
  if (zip.sizeRefusal != TZipSizeRefusal::None) return FailedSize(zip, texts, install);
  if (!zip) return FailedArchive(zip, texts.ErrorOpening, true);

  TProjectFileResult result;
  const QString document = stage + QStringLiteral("olvanta/project.xml");
  if (!QFileInfo(document).isFile()) {
    QString reason;
    result.Converted = ConvertOldProject(stage, &reason, program);
    if (!result.Converted) {
      if (!reason.isEmpty())
        return Failed(FormatText(texts.ErrorFormat, {QStringLiteral("\r\n"), reason}), reason,
                      TMsgDlgType::mtError);
      return Failed(texts.ErrorOpening, QStringLiteral("%1 holds no project").arg(projectFile));
    }
  }
  QString detail;
  if (!IsProjectDocument(document, detail)) return Failed(texts.ErrorOpening, detail);

  // The program's icon library is laid over the project's own icons, and the
  // folder of the user's files is made. An archive that has a plain file in
  // the way of either is no project that can be edited. Like the unpacked
  // files, the copies in the staging folder are not synced to the disk: a
  // crash before the project is in place loses nothing that the next open
  // does not make again.
  const QString icons = stage + QStringLiteral("olvanta/icons/");
  const QString files = stage + QStringLiteral("olvanta/files/");
  if (!MakeFolder(icons) || !MakeFolder(files))
    return Failed(texts.ErrorOpening, QStringLiteral("%1 holds a file where a folder belongs").arg(projectFile));
  if (!LayIconLibrary(iconLayers, icons))
    return Failed(texts.ErrorOpening, QStringLiteral("the icon library cannot be laid over the icons of %1").arg(projectFile));

  // The project brought its own copies of what runs in a browser: the map
  // player, perhaps of an earlier version, and the preview page. Neither is
  // taken: the program's player goes in their place (a project whose player
  // cannot be replaced is not opened), and the editor writes the page anew.
  QString playerError;
  if (!ReplaceMapPlayer(stage + QStringLiteral("olvanta/"), &playerError,
                        program.isEmpty() ? FilesDir : program + QStringLiteral("Files/"), TPlayerWrite::Unsynced))
    return Failed(texts.ErrorOpening, playerError);
  const QFileInfo page(stage + QStringLiteral("olvanta.htm"));
  if ((page.exists() || page.isSymLink()) && !(page.isDir() && !page.isSymLink()) && !QFile::remove(page.filePath()))
    return Failed(texts.ErrorOpening, QStringLiteral("the project's own page %1 cannot be removed").arg(page.filePath()));

  QTemporaryDir parking(install + QStringLiteral("previous-XXXXXX"));
  if (!parking.isValid()) return Failed(texts.ErrorOpening, parking.errorString());
  if (!SwapIn(stage, work, parking.path() + QLatin1Char('/'), detail))
    return Failed(texts.ErrorOpening, detail);

  result.Ok = true;
  result.ProjectFile = projectFile;
  result.ProjectXmlPath = work + QStringLiteral("olvanta/project.xml");
  result.MapXmlPath = FindFileInFolder(work + QStringLiteral("olvanta/"), QStringLiteral("map.xml"));
  return result;
}

void ShowProjectFileMessage(const TProjectFileResult& result) {
  if (result.Message.isEmpty()) return;
  MessageDlg(result.Message, result.MessageType, mbOK);
}
