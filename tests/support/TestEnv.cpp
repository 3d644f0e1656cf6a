/*
 * Keeps the tests away from the user's own folders by pointing the environment at temporary ones.
 * InitProcess makes the root for the whole process and must come first; StartTestFolders then
 * gives a test its own folders below that root, and EndTestFolders removes them. The program
 * folder can be switched to a copy of the shipped files or to an empty one. Each switch sets the
 * environment before it calls InitFolderGlobals, and the globals of the program are shared by all
 * tests in the process.
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "core/base/uGlobal.h"

namespace testenv {
namespace {

// Null until InitProcess fills it. The QTemporaryDir removes the folder with its contents when the
// static is destroyed at the end of the process.
std::unique_ptr<QTemporaryDir>& RootDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

// The font configuration and the cache fontconfig writes at the first use of
// a font: beside the root, so that tests watching the root for files do not
// see them appear.
std::unique_ptr<QTemporaryDir>& FontDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

bool CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  // Hidden is needed for names that start with a dot, which the iterator otherwise leaves out.
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString src = it.next();
    // With `from` "/s" and `to` "/d", the file "/s/Files/a.js" goes to "/d/Files/a.js".
    const QString dst = to + QLatin1Char('/') + QDir(from).relativeFilePath(src);
    if (it.fileInfo().isDir()) {
      QDir().mkpath(dst);
    } else {
      QDir().mkpath(QFileInfo(dst).absolutePath());
      // QFile::copy does not overwrite, so a file already at the target ends the copy with false
      // and leaves the tree half copied.
      if (!QFile::copy(src, dst)) return false;
    }
  }
  return true;
}

// The relative paths of the files below `folder`.
QStringList FilesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  return files;
}

// Neither counter is reset, so folder names do not repeat within a process, even after a test's
// folders are removed.
int g_counter = 0;
int g_tests = 0;
QString g_testDir;  // the folder of the test that runs; empty between tests

// The windows ask for Arial. A test sees only the fonts the deps script
// installs: Liberation (fonts-liberation2, the metrics of Arial, Times New
// Roman and Courier New) and DejaVu for the characters Liberation lacks, so
// what fits in a window does not depend on the other fonts of the machine.
void UseTestFonts(const QString& root) {
  // The path lands in XML text at %1, so it is escaped: a "&" in it would otherwise break the
  // configuration.
  const QString conf = QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>%1/cache/fontconfig</cachedir>
  <alias binding="same"><family>Arial</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>Helvetica</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>Times New Roman</family><prefer><family>Liberation Serif</family></prefer></alias>
  <alias binding="same"><family>Courier New</family><prefer><family>Liberation Mono</family></prefer></alias>
  <alias><family>sans-serif</family><prefer><family>Liberation Sans</family><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>Liberation Serif</family><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>Liberation Mono</family><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
</fontconfig>
)")
                           .arg(root.toHtmlEscaped());
  const QString file = root + QStringLiteral("/fonts.conf");
  // On failure the variable stays as it was, so fontconfig is not sent to a file that could not be
  // written.
  if (!WriteBytes(file, conf.toUtf8())) return;
  qputenv("FONTCONFIG_FILE", file.toUtf8());
}

}  // namespace

QString Root() { return RootDir()->path(); }

QString MakeDir(const QString& name) {
  // With the counter at 6, "program" becomes "d7-program", below the folder of the running test
  // or, between tests, below the root.
  const QString path = (g_testDir.isEmpty() ? Root() : g_testDir) + QStringLiteral("/d%1-").arg(++g_counter) + name;
  QDir().mkpath(path);
  return path;
}

QString StagedProgramDir() { return QStringLiteral(OLVANTA_STAGE_DIR); }

QString SourceDir() { return QStringLiteral(OLVANTA_SOURCE_DIR); }

QString BinaryDir() { return QStringLiteral(OLVANTA_BINARY_DIR); }

QString UseShippedProgramFolder() {
  const QString dir = MakeDir(QStringLiteral("program"));
  // The build stages data/ beside the executables; a test of the shipped
  // files fails when the staging left any of them out.
  const QString source = SourceDir() + QStringLiteral("/data");
  QStringList missing;
  // Compares by relative path: "data/Files/x" in the source must be "Files/x" in the staged
  // folder. Only presence is checked, not content.
  for (const QString& file : FilesBelow(source))
    if (!QFileInfo(StagedProgramDir() + QLatin1Char('/') + file).isFile()) missing << file;
  if (!missing.isEmpty())
    ADD_FAILURE() << "the program folder " << StagedProgramDir().toStdString() << " lacks " << missing.size()
                  << " shipped files, first " << missing.first().toStdString();
  // ADD_FAILURE does not return, so the folder is put in use even when the copy is incomplete.
  if (!CopyTree(StagedProgramDir(), dir)) ADD_FAILURE() << "the staged program folder could not be copied";
  // The staged folder also holds the executables; they are not needed here.
  for (const char* exe : {"Olvanta", "Flyerview"}) QFile::remove(dir + QLatin1Char('/') + QLatin1String(exe));
  qputenv("OLVANTA_PROGRAM_DIR", dir.toUtf8());
  InitFolderGlobals();
  // MakeDir gives no slash at the end; callers get one, so they can append a file name directly.
  return dir + QLatin1Char('/');
}

QString UseEmptyProgramFolder() {
  const QString dir = MakeDir(QStringLiteral("program"));
  qputenv("OLVANTA_PROGRAM_DIR", dir.toUtf8());
  InitFolderGlobals();
  return dir + QLatin1Char('/');
}

void CopyShippedPlayer() {
  const QDir files(StagedProgramDir() + QStringLiteral("/Files"));
  const QStringList names =
      files.entryList({QStringLiteral("loader.swf"), QStringLiteral("olvanta-*.js")}, QDir::Files, QDir::Name);
  if (names.size() < 2) ADD_FAILURE() << "the staged program folder has no map player";
  // FilesDir is joined without a separator, so it must end in a slash. WriteBytes makes the folder
  // if needed and replaces an older copy, so a second call works too.
  for (const QString& name : names)
    if (!WriteBytes(FilesDir + name, ReadBytes(files.filePath(name))))
      ADD_FAILURE() << "the map player could not be copied: " << name.toStdString();
}

void StartTestFolders() {
  // Removes the folders of an earlier test that did not end them itself.
  EndTestFolders();
  g_testDir = Root() + QStringLiteral("/t%1").arg(++g_tests);
  for (const char* sub : {"data", "config", "program"}) QDir().mkpath(g_testDir + QLatin1Char('/') + QLatin1String(sub));
  // Only data, config and program move to the test's folder; the cache and runtime folders of
  // InitProcess stay shared by the tests.
  qputenv("XDG_DATA_HOME", (g_testDir + QStringLiteral("/data")).toUtf8());
  qputenv("XDG_CONFIG_HOME", (g_testDir + QStringLiteral("/config")).toUtf8());
  qputenv("OLVANTA_PROGRAM_DIR", (g_testDir + QStringLiteral("/program")).toUtf8());
  // QSettings reads XDG_CONFIG_HOME once per process; point it at the new folder.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, g_testDir + QStringLiteral("/config"));
  InitFolderGlobals();
}

void EndTestFolders() {
  // An empty path means the current directory to QDir, so without this check a second call would
  // delete the working directory's contents. The environment still names the removed folders until
  // StartTestFolders runs again.
  if (g_testDir.isEmpty()) return;
  QDir(g_testDir).removeRecursively();
  g_testDir.clear();
}

void ClearUserData() {
  for (const QString& folder : {WorkDir, InstallDir, DownloadDir}) {
    // An empty name would make the iterator walk the current directory and delete what is there.
    if (folder.isEmpty()) continue;
    // Without the Subdirectories flag only direct entries are visited; the folder itself stays.
    // System includes links whose target is gone.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
      const QString entry = it.next();
      // isDir() follows a link, so a link to a folder is told apart here and only the link is
      // removed, not the files it leads to.
      if (it.fileInfo().isDir() && !it.fileInfo().isSymLink()) QDir(entry).removeRecursively();
      else QFile::remove(entry);
    }
  }
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  // A file that cannot be opened and an empty file both give an empty array.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // WriteOnly empties an existing file first, so nothing of a longer old content remains.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Must run before the application object is made and before the first use of a font, because Qt
// and fontconfig read these variables then.
void InitProcess() {
  RootDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/olvanta-test-XXXXXX"));
  const QString root = Root();
  for (const char* sub : {"data", "config", "cache", "runtime"}) QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
  // The runtime folder must belong to its user alone (mode 0700); Qt complains about wider
  // permissions.
  QFile::setPermissions(root + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
  qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
  qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
  // A platform chosen by the caller is kept, so the tests can also run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  FontDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/olvanta-fonts-XXXXXX"));
  UseTestFonts(FontDir()->path());
  const QString program = root + QStringLiteral("/program");
  QDir().mkpath(program);
  qputenv("OLVANTA_PROGRAM_DIR", program.toUtf8());
  // Comes last, when the folders exist and the environment names them.
  InitFolderGlobals();
}

}  // namespace testenv
