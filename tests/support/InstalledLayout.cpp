/*
 * Switches the test process to an installed program and its user, and back again. The constructor
 * makes the folders, saves the user variables, sets them from Environment() and then sets the
 * folder globals; the destructor restores the variables before it resets the globals. TreeSnapshot
 * and TReadOnlyTree walk a folder through the same EntriesBelow, one to record its state, the
 * other to change its permissions.
 */
#include "support/InstalledLayout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "core/base/uGlobal.h"
#include "support/TestEnv.h"

namespace {

const char* const kUserVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};

void SetWritable(const QString& path, bool writable) {
  QFile::Permissions p = QFileInfo(path).permissions();
  const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
  // Taking clears every write bit, giving back sets only the owner's: mode 0664 becomes 0444 and
  // then 0644, without the group's write bit.
  p = writable ? (p | QFile::WriteOwner | QFile::WriteUser) : (p & ~write);
  QFile::setPermissions(path, p);
}

// Every entry below `folder`, deepest last; links are not followed.
QStringList EntriesBelow(const QString& folder) {
  QStringList entries;
  // Hidden and System bring in dot files, pipes and the like, which the iterator would otherwise
  // pass over.
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) entries << it.next();
  return entries;
}

}  // namespace

TInstalledLayout::TInstalledLayout(const QString& prefix) {
  if (prefix.isEmpty()) {
    Prefix = testenv::MakeDir(QStringLiteral("prefix")) + QLatin1Char('/');
    QDir().mkpath(Prefix + QStringLiteral("share/olvanta"));
    testenv::WriteBytes(Prefix + QStringLiteral("bin/Olvanta"), QByteArray());
  } else {
    Prefix = QDir(prefix).absolutePath() + QLatin1Char('/');
  }
  ProgramFile = Prefix + QStringLiteral("bin/Olvanta");
  ShippedDir = Prefix + QStringLiteral("share/olvanta/");
  Home = testenv::MakeDir(QStringLiteral("home")) + QLatin1Char('/');
  DataHome = Home + QStringLiteral(".local/share/");
  for (const char* name : kUserVariables) {
    // qgetenv gives an empty value both for an unset variable and for an empty one; this flag lets
    // the destructor tell them apart.
    wasSet_[name] = qEnvironmentVariableIsSet(name);
    saved_[name] = qgetenv(name);
  }
  // Needs Home and DataHome filled in above, and the old values already saved.
  for (const auto& [name, value] : Environment().toStdMap()) qputenv(name.toUtf8().constData(), value.toUtf8());
  InitFolderGlobals(ProgramFile);
}

TInstalledLayout::~TInstalledLayout() {
  for (const char* name : kUserVariables) {
    if (wasSet_[name])
      qputenv(name, saved_[name]);
    else
      qunsetenv(name);
  }
  InitFolderGlobals();
}

QMap<QString, QString> TInstalledLayout::Environment() const {
  return {{QStringLiteral("HOME"), Home},
          {QStringLiteral("XDG_DATA_HOME"), DataHome},
          {QStringLiteral("XDG_CONFIG_HOME"), Home + QStringLiteral(".config")},
          {QStringLiteral("XDG_CACHE_HOME"), Home + QStringLiteral(".cache")}};
}

std::map<QString, QString> TreeSnapshot(const QString& folder) {
  std::map<QString, QString> snapshot;
  const QDir base(folder);
  for (const QString& path : EntriesBelow(folder)) {
    const QFileInfo info(path);
    QString state;
    // Asked first because isDir() follows links: a link to a folder would otherwise be recorded as
    // "dir" and its target lost.
    if (info.isSymLink()) {
      state = QStringLiteral("link ") + info.symLinkTarget();
    } else if (info.isDir()) {
      state = QStringLiteral("dir");
    } else {
      QFile file(path);
      QCryptographicHash hash(QCryptographicHash::Sha1);
      if (file.open(QIODevice::ReadOnly)) hash.addData(&file);
      // The permissions are Qt's flags in hexadecimal: a 5-byte file of mode 0644 owned by the
      // running user starts "5 6644 ", then the digest.
      state = QStringLiteral("%1 %2 %3")
                  .arg(info.size())
                  .arg(int(info.permissions()), 0, 16)
                  .arg(QString::fromLatin1(hash.result().toHex()));
    }
    snapshot[base.relativeFilePath(path)] = state;
  }
  return snapshot;
}

TReadOnlyTree::TReadOnlyTree(const QString& folder) : folder_(folder) {
  for (const QString& path : EntriesBelow(folder)) SetWritable(path, false);
  SetWritable(folder, false);
}

TReadOnlyTree::~TReadOnlyTree() {
  SetWritable(folder_, true);
  // The tree is listed anew, so files added meanwhile are covered too. No earlier mode is kept: an
  // entry that was read-only before also ends up writable.
  for (const QString& path : EntriesBelow(folder_)) SetWritable(path, true);
}
