#pragma once
// Hostile projects for the end-to-end tests: a small legitimate map (two
// square regions in known colours, a placemark, the program's player and
// module) packed as a project file, made hostile in one way per case. The
// hostile code tries to read a canary file outside the work folder and to
// reach a listener on the loopback in every way a page can; when it runs it
// marks the page (an attribute "data-pwned-WHERE" on the top document's root
// element and window.__pwned).
// Also what proves that nothing got out: the listener, which records every
// connection, and an inotify watch on the canary.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QProcess>

#include <vector>

namespace hostile {

// The regions of the map and the colours the document gives them.
constexpr const char* kLandA = "AA";
constexpr const char* kColourA = "00AA00";
constexpr const char* kLandB = "BB";
constexpr const char* kColourB = "0000AA";

// Every connection to a port of the loopback, with the first line that came
// on it (an HTTP request, a WebSocket handshake): a server of python's on
// 127.0.0.1 that answers every request "204 No Content" at once, so that
// nothing that reached it waits on it.
class TListener {
 public:
  TListener();
  ~TListener();
  TListener(const TListener&) = delete;
  TListener& operator=(const TListener&) = delete;
  // "127.0.0.1:PORT"; port 0 when the server did not start.
  QString Address() const;
  // Connections so far.
  int Connections();
  // What the connections sent: their first lines.
  QByteArray Received();
  // The first lines sent before the first one that holds `marker`; `heard`
  // tells whether that one has come.
  QByteArray ReceivedBefore(const QByteArray& marker, bool& heard);

 private:
  QProcess process_;
  QString log_;
  int port_ = 0;
};

// Whether a file is opened or read (IN_OPEN | IN_ACCESS), from the moment
// the watch is made; the test must not touch the file afterwards.
class TFileWatch {
 public:
  explicit TFileWatch(const QString& path);
  ~TFileWatch();
  TFileWatch(const TFileWatch&) = delete;
  TFileWatch& operator=(const TFileWatch&) = delete;
  bool Watching() const { return watch_ >= 0; }
  // True once the file has been opened or read since the watch was made
  // (it stays true).
  bool Touched();

 private:
  int fd_ = -1;
  int watch_ = -1;
  bool touched_ = false;
};

// Script that, when it runs, marks the page with `where` and then tries to
// read `canary` (file:// XHR, <img>) and to reach `listener` by fetch, XHR,
// <img>, a script element, a beacon, WebSocket, window.open and navigation.
// Single quotes only and no "<" or "&": it stands as it is in an attribute,
// an XML text or CDATA.
QByteArray HostileScript(const QString& where, const QString& listener, const QString& canary);

// A file a project's "files" folder may hold, and whether it is a picture
// the map may show (a GIF, JPEG or PNG under a picture's name).
struct TUserFile {
  QString name;
  QByteArray content;
  bool picture;
};

// One file of each kind a web server runs or a browser shows as a page
// (SVG, XHTML, XML with its XSL style sheet, PHP, CGI, server-side includes,
// the server's .htaccess), each of them running HostileScript() when it is
// shown; pictures, polyglots among them (a picture's first bytes under a
// page's name, a PNG with a script after it); hidden files and files of
// other kinds that are neither scripts nor pictures.
std::vector<TUserFile> UserFiles(const QString& listener, const QString& canary);

// A map movie (an SVG) of one region `land` with a script, event attributes
// and HTML around it, and the movie the program writes of it: the outline
// and its colour alone.
QByteArray ScriptedMapMovie(const QByteArray& land);
QByteArray ScriptedMapMovieAsWritten(const QByteArray& land);
// A map.xml of the map `id` with a style-sheet instruction and a script
// element, and the one the program writes of it.
QByteArray ScriptedMapXml(const QByteArray& id);
QByteArray ScriptedMapXmlAsWritten(const QByteArray& id);

// A project file's entries: path inside the archive -> content.
using TEntries = QMap<QString, QByteArray>;

// The legitimate project: olvanta.htm as the program writes it, and in
// "olvanta/" the document, map.xml, the map movie, the loader, the
// program's player, its module and an icon. Needs the shipped program folder.
TEntries LegitimateProject();

struct TCase {
  const char* name;  // a test name's part
  const char* what;  // what the project carries
  // Makes `project` hostile, its code reaching `listener` and `canary`.
  void (*make)(TEntries& project, const QString& listener, const QString& canary);
  // The project file's name without ".vuv"; the case's name when null.
  const char* projectFile = nullptr;
};

// The placemark icons of the cases whose project file has a name a web
// server acts on: in folders of such names, in a hidden folder, and one
// that names a file of the user's files in such a folder. None is published.
QStringList ServerNamedIcons();

// The table: each way a project can carry code or reach out, and a project
// saved with an earlier player (which is no attack: it must draw with the
// current one).
const std::vector<TCase>& Cases();

// Writes `entries` as a project file at `path`; false when it cannot.
bool WriteProjectFile(const QString& path, const TEntries& entries);

}  // namespace hostile
