#pragma once
// Which installed templates the template chooser offers for an entry of its
// category combo, in which order, and what it shows of each (id, title and
// background picture). Template paths are built only from plain folder names
// inside the program's Maps folder (TemplatePaths.h); a name that would lead
// elsewhere is never offered.

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "core/templates/MapFilterCatalog.h"
#include "core/templates/RecentMapCatalog.h"

// The main window's catalogs and language, copied for the chooser.
struct TTemplateCatalogs {
  TMapFilterSetting MapFilters;
  TRecentMap RecentMaps;
  TDeprecatedMapList DeprecatedMaps;
  QString LanguageId = QStringLiteral("English");
};

// One template as the chooser shows it.
struct TTemplateInfo {
  QString MapFile;  // full path of its map.xml
  QString Folder;   // its folder, ending in "/"
  QString Id;       // mapdata/info/id, shown only
  QString Title;    // mapdata/info/title
  QString BgImage;  // the default bgimage value as written ("files/usa.png")
  // The background picture inside the template folder, or empty when the
  // template has none or names one outside its folder.
  QString BgImageFile() const;
};

// One entry of the chooser's list view.
struct TMapListItem {
  explicit TMapListItem(const QString& mapFile) : MapFile(mapFile) {}
  QString MapFile;
};

enum class TTemplateView { Thumbs, List };

// The name of the combo's first entry, which offers every template.
inline const QString kAllMapsEntry = QStringLiteral("All Maps");

// Reads what the chooser shows of one map.xml; nullopt when the file cannot
// be loaded or is not a map file.
std::optional<TTemplateInfo> ReadTemplateInfo(const QString& mapFile);

class TTemplateList {
 public:
  explicit TTemplateList(TTemplateCatalogs catalogs = {});

  const TTemplateCatalogs& Catalogs() const { return catalogs_; }

  // The combo entries: "All Maps", then the category names when the
  // categories are loaded. Entry k >= 1 is category k - 1.
  QStringList FilterEntries() const;

  // The ids that entry `filterIndex` offers in `view`, in order, each one
  // whose folder holds a map.xml:
  // - "All Maps": every template folder except "custom" and hidden ones, by name;
  // - the first category, thumbnails: the recent templates first, then every
  //   other template of "All Maps";
  // - any other category, and the first one in list view: its members; hidden
  //   ones only in the installed category (777).
  // "custom" is never offered and no id is offered twice.
  QStringList OfferedIds(int filterIndex, TTemplateView view) const;

  // The offered templates that can be read, in the order of OfferedIds; the
  // list view's are sorted by title (letter case ignored, ties kept in order).
  // Map files that cannot be read are left out and added to Unreadable().
  std::vector<TTemplateInfo> Offered(int filterIndex, TTemplateView view);

  // Map files met so far that could not be read, each once, in the order met.
  const QStringList& Unreadable() const { return unreadable_; }

 private:
  bool IsHidden(const QString& id) const;
  QStringList AllTemplateIds() const;
  const std::optional<TTemplateInfo>& Info(const QString& mapFile);

  TTemplateCatalogs catalogs_;
  std::map<QString, std::optional<TTemplateInfo>> cache_;
  QStringList unreadable_;
};
