#pragma once
// The icon chooser apart from its window: which icons each category shows
// and in what order, how they fall into pages of 20, which recently used
// icons are offered, and the import of icon files into the user-defined
// category. The icons shown are the project's own (the work project's icons
// folder, a copy of the program's); the chooser returns a full path there.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "core/base/Settings.h"

enum class TIconCategory { Standard = 0, Animated = 1, UserDefined = 2 };
constexpr int kIconCategoryCount = 3;
// "standard", "animated", "userdefined".
QString IconCategoryFolder(TIconCategory category);
// The category a stored DefaultType stands for: below 0 standard, above 2
// user-defined.
TIconCategory IconCategoryOf(int defaultType);

// Icon files: ".swf", ".jpg", ".gif" or ".png", any letter case.
bool IsIconFile(const QString& name);

// The display order of `iconlist.xml`: full paths (`iconsDir` + category
// folder + "/" + id) of the icons listed under `standard` and `animated`, in
// the catalog's order, duplicates kept. Ids that are not plain file names
// are left out. False when the catalog is missing or unreadable (both lists
// are empty then).
struct TIconCatalogOrder {
  QStringList Standard;
  QStringList Animated;
};
bool LoadIconList(const QString& catalogFile, const QString& iconsDir, TIconCatalogOrder& order);

// The icon files of a folder in name order (no sub-folders, no links).
QStringList IconFilesOf(const QString& folder);
// A category's icons: the listed paths whose files exist, in list order,
// then the folder's other icon files.
QStringList OrderIcons(const QStringList& listed, const QStringList& folderFiles);
// All three categories from `iconsDir` (the project's icons folder).
std::array<QStringList, kIconCategoryCount> ScanIconFolders(const QString& iconsDir, const TIconCatalogOrder& order);

// One page of a category.
constexpr int kIconsPerPage = 20;
struct TIconPage {
  int First = 0;  // index of the page's first icon
  int Count = 0;  // icons on the page, 0 to 20
  int Page = 0;   // 1-based; 0 for an empty category
  int PageCount = 0;
  bool HasPrevious = false;
  bool HasNext = false;
  bool operator==(const TIconPage&) const = default;
};
// Page `page` (0-based, clamped to the pages there are) of `iconCount` icons.
TIconPage IconPageOf(int iconCount, int page);
// "Page 2 of 3"; "Page 0 of 0" for an empty category.
QString IconPageCaption(const TIconPage& page);

// The icon preview movie's variables: "iconrotate=<angle>&iconscale=<size>
// &icontype=<path>", the path percent-encoded where it holds "%", "&" or "=".
QString IconPreviewFlashVars(int angle, int scale, const QString& path);

// Puts `path` at the top of the five recently used icons, dropping the
// oldest; a path already among them, or an empty path, changes nothing.
void AddRecentIcon(TIconSelectPreference& preference, const QString& path);
// The recent icons offered, newest first: those that exist inside
// `iconsDir` (links resolved); the others are skipped.
QStringList RecentIconsShown(const TIconSelectPreference& preference, const QString& iconsDir);

// Import of icon files into the user-defined category: each file is stored,
// whole or not at all, into each folder of `targets` in turn (the program's
// user-defined folder, which later projects copy, then the project's),
// replacing a file of that name; a folder that refuses the copy does not keep
// it from the next. A file counts as added when it is in the last folder,
// the one the chooser shows. Each is stored as a GIF, JPEG or PNG picture
// whose content matches its name, a PNG for ".swf" (PictureIntake.h: under
// its own name, or its format's suffix; converted where needed), so that
// publishing publishes every icon the chooser offers. A file is refused
// when its name is not a plain safe file name or it does not read as a
// picture (a Flash movie does not); a file that already is the target, stored
// so, is not copied onto itself. `progress` is called with the index of each
// file taken.
struct TIconImport {
  QStringList Added;     // the names now in the last target folder
  QStringList NotAdded;  // file names refused or not copied
};
TIconImport ImportIcons(const QStringList& files, const QStringList& targets,
                        const std::function<void(int)>& progress = {});
// The count message, and the list of files not added when there are any.
QString IconImportMessage(const TIconImport& import);
