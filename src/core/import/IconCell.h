#pragma once
// The icon column of the placemark import: a path relative to the work
// project folder, such as icons/standard/dot_red.swf. A data file from
// someone else must not make the project name a file outside its icons, which
// publishing would copy and upload.

#include <QHash>
#include <QString>

// The value written for an icon cell: the trimmed text with "\" turned into
// "/", when it is a safe relative path below "icons/" that names an existing
// file inside `projectDir` + "icons/" (links resolved). Empty otherwise.
QString ImportIconValue(const QString& cell, const QString& projectDir);

// ImportIconValue of the cells of one import: the rows of a data file name a
// few icons many times, and each is looked up on disk once.
class TIconCells {
 public:
  explicit TIconCells(const QString& projectDir) : projectDir_(projectDir) {}
  const QString& Value(const QString& cell);

 private:
  QString projectDir_;
  QHash<QString, QString> values_;
};
