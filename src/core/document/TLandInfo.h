#pragma once
// One region of the open map as the region list carries it: the id of its
// `land` element (the same in map.xml and project.xml) and its map-search text.
// The list item that shows the region's name owns it.

#include <QMetaType>
#include <QString>

struct TLandInfo {
  QString Id;
  QString SearchText;

  bool operator==(const TLandInfo&) const = default;
};

Q_DECLARE_METATYPE(TLandInfo)
