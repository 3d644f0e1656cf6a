#include "core/install/PackageInstall.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/ClearFolder.h"
#include "core/base/FolderOps.h"
#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/install/TemplatePackage.h"
#include "core/xml/XmlDocument.h"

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

// Copies each item's folder of the package onto `target` + id.
bool CopyItems(const QString& itemsFolder, const std::vector<TPackageItem>& items, const QString& target) {
  bool ok = true;
  for (const TPackageItem& item : items) {
    const QString from = PackageItemFolder(itemsFolder, item.Id);
    ok = !from.isEmpty() && CopyFolderTree(from, target + item.Id + QLatin1Char('/')) && ok;
  }
  return ok;
}

TPackageInstallResult Result(TPackageInstallStatus status, const QString& text = QString()) {
  TPackageInstallResult result;
  result.Status = status;
  result.StatusText = text;
  return result;
}

}  // namespace

TPackageInstallResult InstallTemplatePackage(const QString& packageFile, const TPackageInstallTexts& texts) {
  ClearFolder(InstallDir);
  const TInstallFolderCleanup cleanup;
  if (!UnzipProject(packageFile, InstallDir, {}, texts.Unzip)) return Result(TPackageInstallStatus::NotValid, texts.NotValid);
  const QString id = ValidateTemplatePackage(InstallDir);
  if (id.isEmpty()) return Result(TPackageInstallStatus::NotValid, texts.NotValid);

  TXmlDocument catalog;
  if (!EnsureInstalledCatalog(AppDir) || !catalog.Load(InstalledCatalogPath())) {
    ShowInfo(texts.CannotOpenXml);
    return Result(TPackageInstallStatus::CannotOpenXml);
  }
  const TInstalledIds installed = ReadInstalledIds(catalog);
  const std::optional<TPackageManifest> manifest = ReadPackageManifest(InstallDir);
  if (!manifest) {
    ShowInfo(texts.CannotOpenXml);
    return Result(TPackageInstallStatus::CannotOpenXml);
  }

  const TPackageOverlap overlap = FindPackageOverlap(*manifest, installed);
  if (overlap != TPackageOverlap::None &&
      MessageDlg(OverlapQuestion(overlap, texts), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    return Result(TPackageInstallStatus::Declined);

  // Only the folders the manifest names reach the program folder.
  bool copied = CopyItems(PackageMapsFolder(InstallDir), manifest->Maps, MapsDir) &&
                CopyItems(PackageModulesFolder(InstallDir), manifest->Modules, ModulesDir);
  if (!copied) {
    ShowError(texts.NotInstalled);
    return Result(TPackageInstallStatus::NotInstalled);
  }

  if (!catalog.Load(InstalledCatalogPath())) {
    ShowInfo(texts.CannotOpenXml);
    return Result(TPackageInstallStatus::CannotOpenXml);
  }
  if (!RecordPackageItems(catalog, *manifest) || !catalog.Save(InstalledCatalogPath())) {
    ShowError(texts.NotInstalled);
    return Result(TPackageInstallStatus::NotInstalled);
  }
  ShowInfo(texts.Installed);
  TPackageInstallResult result = Result(TPackageInstallStatus::Installed);
  result.PackageId = id;
  return result;
}

QString StagePackageFile(const QString& file, const QString& downloadDir) {
  const QFileInfo info(file);
  if (file.trimmed().isEmpty() || !info.isFile()) return QString();
  const QString target = AddTrailingBackslash(downloadDir) + info.fileName();
  const QFileInfo staged(target);
  if (staged.exists() && staged.canonicalFilePath() == info.canonicalFilePath()) return target;
  if (!QDir().mkpath(downloadDir) || !CopyFileReplacing(file, target)) return QString();
  return target;
}
