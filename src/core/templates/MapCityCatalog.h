#pragma once
// The major cities of each template, `mapcity.xml` in the program folder.

#include <QList>
#include <QString>

struct TMapCity {
  QString X;  // map x, as written in the file
  QString Y;  // map y, as written in the file
  QString Name;
};

struct TMapCityList {
  int Count = 0;
  QList<TMapCity> Cities;  // in file order
};

// Builds `cities` for the template `mapId` from appDir + "mapcity.xml". A
// template entry with `linkto` takes the cities of the linked template (the
// link is followed once). No file, no entry or a link to a missing entry gives
// an empty list. A city without a `name` has an empty name.
void LoadMapCities(const QString& appDir, const QString& mapId, TMapCityList& cities);
