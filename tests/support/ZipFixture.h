#pragma once
// Archives and folder trees for the tests of zipping, saving and opening:
// raw archives written with libzip exactly as described (hostile names and
// attributes included), byte patches for what libzip will not write, tree
// snapshots, and running the system's zip tools.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace zipfixture {

struct TRawEntry {
  QByteArray name;  // stored as given, unchecked
  QByteArray data;
  enum Kind { File, Folder, SymLink } kind = File;
  bool store = false;  // stored instead of deflated
};

// Writes `entries` into a new archive at `path`; false when libzip refuses.
bool WriteArchive(const QString& path, const std::vector<TRawEntry>& entries);

// An entry that unpacks to `chunk` `repeats` times (less than 4 GiB in all).
struct TRepeatedEntry {
  QByteArray name;
  QByteArray chunk;
  qint64 repeats = 1;
};
// Writes an archive whose entries are deflated as the chunk once, repeated:
// a real archive that unpacks to gigabytes at the chunk's own ratio, written
// in a moment and small on disk. False when it cannot be written.
bool WriteRepeatedArchive(const QString& path, const std::vector<TRepeatedEntry>& entries);
// A chunk of 1 MiB that deflates about 175 to 1 (a byte of noise every 768
// zeros): below the ratio an archive may have, as a real project's is.
QByteArray PlausibleChunk();
// Replaces every occurrence of `from` by `to` (of the same length) in the file.
bool PatchBytes(const QString& path, const QByteArray& from, const QByteArray& to);
// Sets the declared unpacked size of every entry, in the local headers and the
// central directory alike.
bool SetDeclaredSizes(const QString& path, quint32 size);
// The entries of the central directory: name -> compression method.
QMap<QString, int> CentralMethods(const QString& path);

// Every file and folder below `folder`: relative path (folders end in "/") ->
// content (empty for folders).
QMap<QString, QByteArray> Snapshot(const QString& folder);

// A small project in the current layout below `work` (ending in "/"):
// olvanta.htm, olvanta/project.xml, olvanta/map.xml, the map and loader
// movies, modules/, icons/ and files/ with a picture.
void MakeWorkFolder(const QString& work);

// The map player of an earlier version as it kept it in a project's map
// folder, frozen in tests/support/older-player/: the loader, the player's
// first script, its base parts one by one (before they were joined into one
// file) and the parts of the overlay kinds, by file name.
QMap<QString, QByteArray> OlderPlayer();
// Puts that player into `mapFolder` (ending in "/") in place of the
// program's (whose joined base file goes).
void PutOlderPlayer(const QString& mapFolder);
// Those files of the earlier player whose bytes differ from the program's
// player's in `filesDir` (ending in "/"): wherever one of them turns up, code
// of the earlier player has stayed.
QMap<QString, QByteArray> OlderPlayerChanges(const QString& filesDir);

struct TRun {
  int exitCode = -1;
  QByteArray output;  // standard output and error
};
// Runs `program` with `args` in `dir` and waits up to two minutes.
TRun Run(const QString& program, const QStringList& args, const QString& dir = QString());

}  // namespace zipfixture
