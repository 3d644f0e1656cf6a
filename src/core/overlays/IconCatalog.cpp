/*
 * Builds the icon lists the chooser pages through and brings new icon files into the folders
 * behind them. LoadIconList reads the catalog's order, ScanIconFolders merges it with the files
 * found on disk, and IconPageOf cuts a list into pages. AddRecentIcon keeps the short list of
 * recent paths without checking the disk; RecentIconsShown does the checking when they are
 * offered. ImportIcons only stores files and reports names, so a list scanned before an import
 * lacks the new icons until the folders are scanned again.
 */
#include "core/overlays/IconCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "core/base/SafePath.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/page/FlashVars.h"
#include "core/page/PictureIntake.h"
#include "core/xml/XmlDocument.h"

namespace {

void ReadListed(const TXmlDocument& doc, const char* xpath, const QString& folder, QStringList& listed) {
  for (const pugi::xml_node icon : doc.SelectAll(xpath)) {
    const QString id = XmlAttr(icon, "id");
    if (IsSafeFileName(id)) listed << folder + id;
  }
}

// Resolves links and relative parts; gives an empty text when the file does not exist.
QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

}  // namespace

QString IconCategoryFolder(TIconCategory category) {
  switch (category) {
    case TIconCategory::Standard: return QStringLiteral("standard");
    case TIconCategory::Animated: return QStringLiteral("animated");
    case TIconCategory::UserDefined: break;
  }
  return QStringLiteral("userdefined");
}

TIconCategory IconCategoryOf(int defaultType) {
  return static_cast<TIconCategory>(std::clamp(defaultType, 0, kIconCategoryCount - 1));
}

bool IsIconFile(const QString& name) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  return suffix == QLatin1String("swf") || suffix == QLatin1String("jpg") || suffix == QLatin1String("gif") ||
         suffix == QLatin1String("png");
}

bool LoadIconList(const QString& catalogFile, const QString& iconsDir, TIconCatalogOrder& order) {
  // Emptied before loading, so a failed load leaves no entries from an earlier call.
  order = TIconCatalogOrder();
  TXmlDocument doc;
  if (!doc.Load(catalogFile)) return false;
  const QString base = AddTrailingBackslash(iconsDir);
  ReadListed(doc, "/iconlist/standard/icon", base + IconCategoryFolder(TIconCategory::Standard) + QLatin1Char('/'),
             order.Standard);
  ReadListed(doc, "/iconlist/animated/icon", base + IconCategoryFolder(TIconCategory::Animated) + QLatin1Char('/'),
             order.Animated);
  return true;
}

QStringList IconFilesOf(const QString& folder) {
  QStringList files;
  const QDir dir(folder);
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
    if (info.isSymLink() || !IsIconFile(info.fileName())) continue;
    files << info.filePath();
  }
  return files;
}

QStringList OrderIcons(const QStringList& listed, const QStringList& folderFiles) {
  QStringList icons;
  for (const QString& path : listed)
    if (QFileInfo(path).isFile()) icons << path;
  // Compared as plain text, so both lists must spell the folder the same way; ScanIconFolders
  // builds them from the same base.
  for (const QString& path : folderFiles)
    if (!listed.contains(path)) icons << path;
  return icons;
}

std::array<QStringList, kIconCategoryCount> ScanIconFolders(const QString& iconsDir, const TIconCatalogOrder& order) {
  const QString base = AddTrailingBackslash(iconsDir);
  const auto files = [&](TIconCategory c) { return IconFilesOf(base + IconCategoryFolder(c)); };
  // The catalog order has no list for user-defined icons, so they stay in name order.
  return {OrderIcons(order.Standard, files(TIconCategory::Standard)),
          OrderIcons(order.Animated, files(TIconCategory::Animated)),
          files(TIconCategory::UserDefined)};
}

TIconPage IconPageOf(int iconCount, int page) {
  TIconPage p;
  if (iconCount <= 0) return p;
  // Rounded up. For 45 icons and page 9: 3 pages, index 2, First 40, Count 5, and no next page
  // because 40 + 5 reaches 45.
  p.PageCount = (iconCount + kIconsPerPage - 1) / kIconsPerPage;
  const int index = std::clamp(page, 0, p.PageCount - 1);
  p.Page = index + 1;
  p.First = index * kIconsPerPage;
  p.Count = std::min(kIconsPerPage, iconCount - p.First);
  p.HasPrevious = index > 0;
  p.HasNext = p.First + p.Count < iconCount;
  return p;
}

QString IconPageCaption(const TIconPage& page) {
  return QStringLiteral("Page ") + QString::number(page.Page) + QStringLiteral(" of ") +
         QString::number(page.PageCount);
}

QString IconPreviewFlashVars(int angle, int scale, const QString& path) {
  return QStringLiteral("iconrotate=") + QString::number(angle) + QStringLiteral("&iconscale=") +
         QString::number(scale) + QStringLiteral("&icontype=") + EncodeFlashVarValue(path);
}

void AddRecentIcon(TIconSelectPreference& preference, const QString& path) {
  auto& recent = preference.RecentUsedIcon;
  // A path already present does not move to the front. Returning here also means `path` cannot
  // refer to an element that the shift below overwrites.
  if (path.isEmpty() || std::find(recent.begin(), recent.end(), path) != recent.end()) return;
  // Moves the entries one place back, starting at the end so that each is moved before its place
  // is reused; the oldest drops out.
  std::move_backward(recent.begin(), recent.end() - 1, recent.end());
  recent[0] = path;
}

QStringList RecentIconsShown(const TIconSelectPreference& preference, const QString& iconsDir) {
  QStringList shown;
  for (const QString& path : preference.RecentUsedIcon) {
    // Unsuitable entries are only skipped, not removed, so they can be offered again under another
    // `iconsDir`.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !IsIconFile(path)) continue;
    if (IsInsideFolder(path, iconsDir)) shown << path;
  }
  return shown;
}

TIconImport ImportIcons(const QStringList& files, const QStringList& targets, const std::function<void(int)>& progress) {
  TIconImport result;
  for (int i = 0; i < files.size(); ++i) {
    const QString& source = files.at(i);
    const QString name = QFileInfo(source).fileName();
    QString stored = name;
    bool ok = IsSafeFileName(name) && QFileInfo(source).isFile();
    if (ok) {
      const TPictureSource picture(source);
      ok = picture.IsPicture();
      if (ok) stored = picture.StoredName(name, TPictureNames::Icon);
      ok = ok && IsSafeFileName(stored);
      // Each folder in turn; one that refuses the copy does not keep it from
      // the next. What counts is the last, the one the chooser shows.
      bool copied = false;
      // With no targets `copied` stays false and the file is reported as not added.
      for (const QString& folder : targets) {
        if (!ok) break;
        const QString target = AddTrailingBackslash(folder) + stored;
        // An existing source has a non-empty canonical path, so a target that does not exist yet
        // cannot compare equal to it. Equal paths skip the store only when the content already
        // suits the name.
        copied = (Canonical(target) == Canonical(source) && picture.IsStoredAs(stored, TPictureNames::Icon)) ||
                 (QDir().mkpath(folder) && picture.Store(target, nullptr, TPictureNames::Icon));
      }
      ok = ok && copied;
    }
    if (ok) result.Added << stored;
    else result.NotAdded << name;
    // Called for refused files too, once the file is finished.
    if (progress) progress(i);
  }
  return result;
}

QString IconImportMessage(const TIconImport& import) {
  QString text = QString::number(import.Added.size()) + QStringLiteral(" icon(s) added to user defined icon category!");
  if (!import.NotAdded.isEmpty())
    text += QStringLiteral("\n\n") + FormatText(LocalText(TMsg::FilesNotAdded), {QStringLiteral("\n"), import.NotAdded.join(QLatin1Char('\n'))});
  return text;
}
