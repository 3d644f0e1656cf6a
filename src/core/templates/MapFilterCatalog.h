#pragma once
// The template categories and hidden templates of `mapfilter.xml` and the
// installed templates of `installed.xml`, both in the program folder.
// A missing or unreadable file counts as empty; nothing here shows a message.

#include <QString>
#include <QStringList>

#include <vector>

// One template category.
struct TMapFilter {
  // Category id; kRecentSeedCategory seeds the recent list, kInstalledCategory
  // holds the installed templates.
  int Id = 0;
  QString Name;           // caption in the template chooser
  QStringList Templates;  // template ids (folder names under Maps/), in file order
};

constexpr int kRecentSeedCategory = 999;
constexpr int kInstalledCategory = 777;

struct TMapFilterSetting {
  bool Loaded = false;  // the category list has been built
  std::vector<TMapFilter> Filters;
};

// Template ids that the template chooser leaves out.
struct TDeprecatedMapList {
  QStringList Maps;
};

// Builds `filters` from appDir + "mapfilter.xml". A file that does not load
// empties the list; a list already loaded stays as it is when the file loads.
// Afterwards `Loaded` is always true. Items whose id is not a whole number,
// and member ids that are not plain folder names, are left out.
void LoadMapFilterCategories(const QString& appDir, TMapFilterSetting& filters);
// Fills the Templates of the (last) category 777 from appDir + "installed.xml";
// empty when the file does not load. Without a category 777 nothing changes.
void LoadInstalledMaps(const QString& appDir, TMapFilterSetting& filters);
// Builds `list` from the `deprecatedmap` section of appDir + "mapfilter.xml".
void LoadDeprecatedMaps(const QString& appDir, TDeprecatedMapList& list);

// The first category with this id, or null.
const TMapFilter* FindMapFilter(const TMapFilterSetting& filters, int id);
