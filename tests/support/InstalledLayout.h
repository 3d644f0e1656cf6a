#pragma once
// A program installed under a prefix P (P/bin/Olvanta, its program folder
// P/share/olvanta/) run by a user with a home of their own: while a
// TInstalledLayout lives, HOME and the XDG folders point into that home and
// the folder globals are the installed program's. Destroyed, it puts back the
// environment and the globals of the test process.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <map>

class TInstalledLayout {
 public:
  // `prefix` names an installed prefix; empty makes a fresh one with an empty
  // program folder and an empty file as the program.
  explicit TInstalledLayout(const QString& prefix = QString());
  ~TInstalledLayout();
  TInstalledLayout(const TInstalledLayout&) = delete;
  TInstalledLayout& operator=(const TInstalledLayout&) = delete;

  QString Prefix;       // ends in "/"
  QString ProgramFile;  // Prefix + "bin/Olvanta"
  QString ShippedDir;   // Prefix + "share/olvanta/"
  QString Home;         // the user's home, ends in "/"
  QString DataHome;     // Home + ".local/share/"

  // The environment of a program started as this user (HOME and the XDG folders set).
  QMap<QString, QString> Environment() const;

 private:
  std::map<QByteArray, QByteArray> saved_;
  std::map<QByteArray, bool> wasSet_;
};

// Every file and folder below `folder`, by relative path: a folder as "dir",
// a file as its size, permissions and content digest. Two snapshots differ
// when anything below was added, removed, replaced or changed.
std::map<QString, QString> TreeSnapshot(const QString& folder);

// Takes the write permission from every file and folder below `folder` (and
// `folder` itself) and gives it back to the owner when destroyed.
class TReadOnlyTree {
 public:
  explicit TReadOnlyTree(const QString& folder);
  ~TReadOnlyTree();
  TReadOnlyTree(const TReadOnlyTree&) = delete;
  TReadOnlyTree& operator=(const TReadOnlyTree&) = delete;

 private:
  QString folder_;
};
