#pragma once
// The installed templates as the About box lists them, from the catalog
// "installed.xml" of the program folder.

#include <QString>

#include <optional>
#include <vector>

struct TInstalledTemplate {
  QString Title;  // text of the item's `title` child; empty without one
  QString Id;     // its `id` attribute; empty without one

  bool operator==(const TInstalledTemplate&) const = default;
};

// Creates appDir + "installed.xml" with empty `modules` and `maps` sections
// when it does not exist. False when it was missing and could not be written.
bool CreateInstalledCatalogIfMissing(const QString& appDir);
// Every /installed/maps/item in catalog order; nothing when the catalog does
// not load.
std::optional<std::vector<TInstalledTemplate>> ReadInstalledTemplates(const QString& appDir);
