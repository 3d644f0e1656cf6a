#include "core/install/PackageInstall.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "core/base/ClearFolder.h"
#include "core/base/FolderOps.h"
#include "core/base/NumberText.h"
#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/install/TemplatePackage.h"
#include "core/page/AllowedFiles.h"
#include "core/xml/XmlDocument.h"
#include "platform/base/ZipArchive.h"

namespace {

QString InstalledCatalogPath() { return AppDir + QStringLiteral("installed.xml"); }

// Empties the install folder on every way out.
struct TInstallFolderCleanup {
  ~TInstallFolderCleanup() { ClearFolder(InstallDir); }
};

const QString& OverlapQuestion(TPackageOverlap overlap, const TPackageInstallTexts& texts) {
  switch (overlap) {
    case TPackageOverlap::Both:
      return texts.MapsAndModulesExist;
    case TPackageOverlap::Maps:
      return texts.MapsExist;
    default:
      return texts.ModulesExist;
  }
}

// `id` as it is spelt among `names`: the exact spelling when present, else
// the first that differs only in letter case, else `id` itself.
QString SpellingAmong(const QStringList& names, const QString& id) {
  if (names.contains(id)) return id;
  for (const QString& name : names)
    if (name.compare(id, Qt::CaseInsensitive) == 0) return name;
  return id;
}

QStringList FolderNames(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// One template or module folder on its way into the program folder.
struct TStagedFolder {
  QString Staged;  // in the staging folder
  QString Target;  // the installed folder it replaces or becomes
  bool Replaces = false;
  bool Placed = false;
};

// The folders of one kind (templates or modules) made whole in a hidden
// staging folder beside the installed ones, then swapped into place. The
// staging folder, with the old folders swapped out into it, goes when this
// goes.
class TStagedKind {
 public:
  // `kindAt` tells what a file of one of its folders must be (AllowedFiles.h).
  TStagedKind(const QString& root, TMapFileKind (*kindAt)(const QString&))
      : root_(AddTrailingBackslash(root)), kindAt_(kindAt) {}

  // Stages every item: the installed folder of its name (in any letter case)
  // copied first, then the package's folder over it, both through the
  // allow-list (only the files of the kinds a map shows); the package's
  // files left out are added to `leftOut`, relative to `package`. False at
  // the first failure.
  bool Stage(const QString& itemsFolder, const std::vector<TPackageItem>& items, const QString& package,
             QStringList& leftOut) {
    if (items.empty()) return true;
    if (!QDir().mkpath(root_)) return false;
    staging_ = std::make_unique<QTemporaryDir>(root_ + QStringLiteral(".olvanta-install-XXXXXX"));
    if (!staging_->isValid()) return false;
    const QStringList installed = FolderNames(root_);
    for (const TPackageItem& item : items) {
      const QString from = PackageItemFolder(itemsFolder, item.Id);
      const QString name = SpellingAmong(installed, item.Id);
      if (from.isEmpty()) return false;
      names_.insert(item.Id, name);
      const QString staged = staging_->path() + QLatin1Char('/') + name;
      if (!staged_.contains(name)) {
        TStagedFolder folder{staged, root_ + name};
        const QFileInfo target(folder.Target);
        folder.Replaces = target.exists() || target.isSymLink();
        if (folder.Replaces && (!target.isDir() || target.isSymLink())) return false;
        if (folder.Replaces && !CopyMapFolderTree(folder.Target, staged, kindAt_)) return false;
        staged_.insert(name, folders_.size());
        folders_.push_back(folder);
      }
      const auto left = [&](const QString& relative) { leftOut.append(from.mid(package.size()) + relative); };
      if (!CopyMapFolderTree(from, staged, kindAt_, left)) return false;
    }
    return true;
  }

  // The folder name an item is installed under.
  QString InstalledName(const QString& id) const { return names_.value(id, id); }

  bool Place() {
    for (TStagedFolder& folder : folders_) {
      if (!SwapFolderInto(folder.Staged, folder.Target)) return false;
      folder.Placed = true;
    }
    return true;
  }

  void Undo() {
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
      if (!it->Placed) continue;
      if (it->Replaces)
        SwapFolderInto(it->Staged, it->Target);
      else
        SwapFolderInto(it->Target, it->Staged);
      it->Placed = false;
    }
  }

 private:
  QString root_;
  TMapFileKind (*kindAt_)(const QString&);
  std::unique_ptr<QTemporaryDir> staging_;
  std::vector<TStagedFolder> folders_;
  QHash<QString, std::size_t> staged_;  // folder name -> index in folders_
  QHash<QString, QString> names_;       // item id -> folder name
};

// The manifest's items under the names they are recorded by: an id recorded
// already in another letter case keeps its record, and an id installed under
// a folder of another letter case is recorded by that folder's name.
std::vector<TPackageItem> RecordedItems(const std::vector<TPackageItem>& items, const QStringList& recorded,
                                        const TStagedKind& kind) {
  std::vector<TPackageItem> result = items;
  for (TPackageItem& item : result) {
    const QString record = SpellingAmong(recorded, item.Id);
    item.Id = recorded.contains(record) ? record : kind.InstalledName(item.Id);
  }
  return result;
}

TPackageInstallResult Result(TPackageInstallStatus status, const QString& text = QString()) {
  TPackageInstallResult result;
  result.Status = status;
  result.StatusText = text;
  return result;
}

}  // namespace

TPackageInstallResult InstallTemplatePackage(const QString& packageFile, const TPackageInstallTexts& texts,
                                             const TZipLimits& limits) {
  ClearFolder(InstallDir);
  const TInstallFolderCleanup cleanup;
  const TZipResult unpacked = TZipArchive::Extract(packageFile, InstallDir, {}, limits);
  if (!unpacked) {
    QString reason = unpacked.systemReason.isEmpty() ? unpacked.error : unpacked.systemReason;
    if (unpacked.sizeRefusal == TZipSizeRefusal::OverMaximum)
      reason = FormatText(texts.TooLarge, {ByteSizeText(unpacked.unpackedSize), ByteSizeText(unpacked.sizeLimit)});
    else if (unpacked.sizeRefusal == TZipSizeRefusal::OverFreeSpace)
      reason = FormatText(texts.NoSpace, {ByteSizeText(unpacked.unpackedSize), ByteSizeText(unpacked.sizeLimit),
                                          QDir::toNativeSeparators(QDir::cleanPath(InstallDir))});
    ShowInfo(FormatText(texts.Unreadable, {QStringLiteral("\n"), reason}));
    return Result(TPackageInstallStatus::NotValid, texts.NotValid);
  }
  const QString id = ValidateTemplatePackage(InstallDir);
  if (id.isEmpty()) return Result(TPackageInstallStatus::NotValid, texts.NotValid);
  const std::optional<TPackageManifest> manifest = ReadPackageManifest(InstallDir);
  if (manifest && manifest->Maps.empty() && manifest->Modules.empty())
    return Result(TPackageInstallStatus::NothingToInstall, texts.NothingToInstall);

  TXmlDocument catalog;
  if (!manifest || !EnsureInstalledCatalog(AppDir) || !catalog.Load(InstalledCatalogPath())) {
    ShowInfo(texts.CannotOpenXml);
    return Result(TPackageInstallStatus::CannotOpenXml);
  }
  const TInstalledIds installed = ReadInstalledIds(catalog);

  const TPackageOverlap overlap = FindPackageOverlap(*manifest, installed);
  if (overlap != TPackageOverlap::None &&
      MessageDlg(OverlapQuestion(overlap, texts), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    return Result(TPackageInstallStatus::Declined);

  // Only the folders the manifest names reach the program folder, each made
  // whole beside its place before any of them moves in.
  TStagedKind maps(MapsDir, TemplateFileKind);
  TStagedKind modules(ModulesDir, ModuleFolderFileKind);
  QStringList leftOut;
  if (!maps.Stage(PackageMapsFolder(InstallDir), manifest->Maps, InstallDir, leftOut) ||
      !modules.Stage(PackageModulesFolder(InstallDir), manifest->Modules, InstallDir, leftOut)) {
    ShowError(texts.NotInstalled);
    return Result(TPackageInstallStatus::NotInstalled);
  }

  if (!catalog.Load(InstalledCatalogPath())) {
    ShowInfo(texts.CannotOpenXml);
    return Result(TPackageInstallStatus::CannotOpenXml);
  }
  const TInstalledIds recorded = ReadInstalledIds(catalog);
  TPackageManifest record = *manifest;
  record.Maps = RecordedItems(manifest->Maps, recorded.Maps, maps);
  record.Modules = RecordedItems(manifest->Modules, recorded.Modules, modules);
  const bool placed = RecordPackageItems(catalog, record) && maps.Place() && modules.Place() &&
                      catalog.Save(InstalledCatalogPath());
  if (!placed) {
    modules.Undo();
    maps.Undo();
    ShowError(texts.NotInstalled);
    return Result(TPackageInstallStatus::NotInstalled);
  }
  ShowInfo(texts.Installed);
  TPackageInstallResult result = Result(TPackageInstallStatus::Installed);
  result.PackageId = id;
  result.LeftOut = leftOut;
  if (!leftOut.isEmpty()) {
    constexpr qsizetype kNamed = 10;
    QString names = leftOut.mid(0, kNamed).join(QStringLiteral(", "));
    if (leftOut.size() > kNamed) names += QStringLiteral(", ... (%1 in all)").arg(leftOut.size());
    result.StatusText = FormatText(texts.LeftOut, {names});
  }
  return result;
}

QString StagePackageFile(const QString& file, const QString& downloadDir) {
  const QFileInfo info(file);
  if (file.trimmed().isEmpty() || !info.exists()) return QString();
  const QString target = AddTrailingBackslash(downloadDir) + info.fileName();
  const QFileInfo staged(target);
  if (staged.exists() && staged.canonicalFilePath() == info.canonicalFilePath())
    return info.isFile() ? target : QString();
  // The chosen file is opened once, without waiting on a pipe or a device,
  // and copied only when it is a regular file, no further than its size
  // then. The copy is scratch, made again by the next install, and a link
  // at its name is replaced.
  if (!QDir().mkpath(downloadDir) || !CopyFileUnsynced(file, target)) return QString();
  return target;
}
