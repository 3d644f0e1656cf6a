#pragma once
// The address scheme of the editor's map pages: olvanta://work/NAME is the
// file NAME of the work folder. The editor's web views (the preview and the
// map control) read nothing else, so a project from someone else cannot make
// them read the user's files or send anything out:
// - only regular files inside the work folder are answered (the path decoded,
//   a safe relative path, symbolic links resolved, no file with a second name
//   given by a hard link), for GET;
// - the map player is always the program's: a file named as one of
//   MapPlayerFiles(), in whatever folder, comes from FilesDir, never from the
//   work folder; any other script is refused (pages read their files by
//   XMLHttpRequest and never need a script twin);
// - every HTML page gets the page policy (MapPagePolicy) as its first element,
//   which lets scripts come only from the scheme and requests go only to it.
// The rules here need no browser; the web engine's handler only hands them
// the requests.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <vector>

// "olvanta", and the one host it serves, "work".
QString MapSchemeName();
QString MapWorkHost();

// The address of `path` when it lies in `workDir` (spelled below it; links
// are looked at when the file is asked for): olvanta://work/ + its relative
// path, each segment percent-encoded as needed. With `folder` the address of
// that folder, ending in "/" (the work folder itself gives olvanta://work/).
// An empty URL for anything outside, or a name that is no safe relative path.
QUrl MapWorkUrl(const QString& path, const QString& workDir, bool folder = false);

// The content type of a file by its extension (letter case ignored):
// "text/html; charset=utf-8" for .htm and .html, the usual types of scripts,
// documents, style sheets, pictures, fonts and sounds,
// "application/octet-stream" for anything else (the movies ".swf" too).
QByteArray MapContentType(const QString& name);
// True for the names answered as HTML pages (.htm, .html).
bool IsMapPageName(const QString& name);

// The Content-Security-Policy of every map page.
QString MapPagePolicy();
// The policy as an HTML element: <meta http-equiv="Content-Security-Policy" ...>.
QString MapPagePolicyMeta();
// `html` with MapPagePolicyMeta() as its first element: after a leading
// byte-order mark and document type declaration (before them the page would
// be drawn in quirks mode), else at the start. A page in UTF-16 (by its
// byte-order mark) comes back as UTF-8, as pages are answered as UTF-8.
QByteArray WithMapPagePolicy(const QByteArray& html);

// What a request of the scheme is answered with.
struct TMapTarget {
  enum Kind {
    Denied,    // not a name the scheme answers: another host, an unsafe path, a script of the project,
               // a file with more than one name (hard links)
    NotFound,  // a safe name with no regular file behind it (missing, a folder)
    WorkFile,  // Path: the file in the work folder, links resolved
    PlayerFile,  // Name: the player file of FilesDir (MapPlayerFiles())
  };
  Kind What = Denied;
  QString Path;
  QString Name;
};
// The target of `url` for the work folder `workDir`; only the path counts
// (a query or fragment is not looked at).
TMapTarget MapRequestTarget(const QUrl& url, const QString& workDir);

// The kinds of request the web engine makes, as far as the rules tell them apart.
enum class TMapRequestKind {
  Frame,   // a page of the view or of a frame in it
  Script,  // a script or a worker
  Other,   // everything else: documents read by the player, pictures, styles
};
// Whether the web engine may make the request at all: only the scheme's
// work host; a frame only for an HTML page; a script only for a player file.
// (data:, blob: and about:blank are the engine's own and are let through by
// the web views before they ask.)
bool MapRequestAllowed(const QUrl& url, TMapRequestKind kind);

// Answers the scheme's requests from WorkDir and FilesDir as they stand when
// asked (tests point them at folders of their own).
class TMapFiles {
 public:
  struct TAnswer {
    TMapTarget::Kind What = TMapTarget::Denied;  // Denied or NotFound when not answered
    QByteArray ContentType;
    QByteArray Body;
  };
  TAnswer Answer(const QUrl& url);

 private:
  // The joined player base as last made, with what its parts were then.
  struct TPartStamp {
    QString Path;
    qint64 Size = -1;
    QDateTime Modified;
    bool operator==(const TPartStamp&) const = default;
  };
  QByteArray JoinedBase();
  std::vector<TPartStamp> baseStamps_;
  QByteArray base_;
};
