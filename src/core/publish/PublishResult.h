#pragma once
// What a publish is asked to do and what it did: the folder chosen, the page
// it wrote and under which name, the files written, those that failed and
// why, and the files of the work project it left out and why. The window's
// texts (PublishTexts.h) are made from it.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Why a file or folder of the work project was left out of the published folder.
enum class TLeftOutReason {
  NotShown,    // of no kind the map shows (a script, a page, any other file)
  NotItsName,  // named as a kind the map shows, but its content is of no such kind
  Hidden,      // a hidden file (its name begins with ".")
  Folder,      // a folder inside a folder of which only the files are published
  Link,        // a symbolic link, never followed
  Name,        // of a kind the map shows, under a name (or in a folder) a web server may act on
  Taken,       // under the name of a file the program publishes itself (the player, the map, the document copy)
  // A file the published document names (relative to the published
  // "olvanta" folder) that gets no script twin: its twin would take the name
  // of a file the program publishes, or it is larger than a twin is made of.
  TwinTaken,
  TwinTooLarge,
  // A placemark icon the project document names that the project lacks.
  Missing,
};

struct TPublishRequest {
  QString Folder;  // the chosen folder, without a trailing "/"
  // Writes the edits still pending in the window; false when one could not
  // be written (it has shown why) and publishing must stop. Empty: none.
  std::function<bool()> CommitPending;
  QString CannotOpenXmlText = QStringLiteral("Can't open xml file");
};

struct TPublishResult {
  // False when nothing was published: the folder is the work folder or lies
  // inside it, pending edits could not be written, the work document cannot
  // be loaded, or the page, the document copy or its twin cannot be written
  // there, as seen before anything was written (the reason has been shown).
  bool Published = false;
  QString PageName;  // NAME: the page and the document copy are NAME.htm and NAME.xml
  QString PageFile;  // NAME + ".htm"
  // The name the project file gives the page when PageName is another (the
  // characters of it that a web server or the file system would take, or the
  // map player would read, as something else replaced, or "_" added as its
  // document copy would take a name the program publishes: PageNaming() says
  // which); empty otherwise.
  QString ProjectPageName;
  // Files below Folder ("/" separators) that were written, and those that
  // could not be copied, in the order they were tried.
  QStringList Written;
  QStringList Failed;
  // Why each of Failed could not be, in the system's words ("No space left
  // on device"), in the same order.
  QStringList FailedWhy;
  // Files of the work project folder ("/" separators, relative to it) that
  // are of no kind the map shows at their place and were left out on
  // purpose, and the folders and links of the folders whose files are
  // published (a folder named with a trailing "/").
  QStringList LeftOut;
  // Why each of LeftOut was left out, in the same order.
  QList<TLeftOutReason> LeftOutWhy;
  // The map picture or movie (as the project names it, one of LeftOut) when
  // it was left out: the published page then shows no map. For a movie, why
  // its copy could not be made (in English).
  QString MapLeftOut;
  QString MapLeftOutWhy;

  // Whether the map was published whole: every file written, the map
  // picture or movie among them. The publishing window offers the upload
  // only then.
  bool Complete() const { return Published && Failed.isEmpty() && MapLeftOut.isEmpty(); }
};
