#pragma once
// What a page opened from the disk may load. As in a browser it shows its
// own pictures, style sheets, fonts and scripts, from its folder and the
// folders below it, and reads no local file; unlike a browser it loads
// nothing from outside its folder:
// - the folder is the one of the page that the program was given (that
//   folder itself when it was given a folder), fixed when the window is made;
// - a local address is looked at only when the name the rules decode from
//   it is, byte for byte, the one the engine opens: the engine turns each
//   escape of the path into its byte as it is, so an address whose escapes
//   make no UTF-8 (%FF), or a name that the rules would read otherwise, is
//   refused, as are an escaped "/" and an escaped NUL;
// - a local file is loaded only when it lies in the folder (the address
//   decoded, "." and ".." resolved, then symbolic links resolved: both names
//   must lie inside), is no hidden file nor in a hidden folder below it, and
//   is a regular file;
// - only as what its extension says it is: a picture (.png, .jpg, .jpeg,
//   .gif, .webp, .bmp, .ico, .svg, .avif), a style sheet (.css), a script
//   (.js, .mjs) or a font (.woff, .woff2, .ttf, .otf), for a request of that
//   kind, both by its name and by the name its links lead to;
// - the page that the program was given is always loaded; a page that a
//   link leads to may be any file or folder inside, or missing there (the
//   engine then says so);
// - nothing local is loaded for a frame or an object, nor for anything a
//   script reads (XMLHttpRequest, fetch, EventSource), media, workers,
//   prefetches or reports;
// - a web address is not concerned: web pages load as they did. A page from
//   the disk gets nothing from the web all the same, as the window tells the
//   engine (its pictures, style sheets, scripts and frames from there, its
//   fetch, XMLHttpRequest and beacons there are never requested), but may
//   still send what it knows by WebSockets and by WebRTC, whose connections
//   go out by TCP only (see FlyerviewLocalSwitches()).
// A file of the folder is what its name is: a hard link inside the folder to
// a file elsewhere is that file itself, and loads as one of the folder's.
// The rules need no browser; the window hands them the engine's requests.

#include <QString>
#include <QUrl>

// The kinds of request the web engine makes, as far as the rules tell them apart.
enum class TLocalLoad {
  Page,        // the window's page, or the page a link leads to
  Frame,       // a frame or an object in the page
  Picture,     // an image of the page or its style sheets, the page's icon
  StyleSheet,  // a style sheet
  Script,      // a script of the page (not a worker)
  Font,        // a font of the page's style sheets
  Other,       // everything else: what scripts read, media, workers, prefetches, reports
};

class TLocalFolder {
 public:
  // The folder of the page at `address`; none for an address that is no
  // local file.
  explicit TLocalFolder(const QUrl& address);

  // Whether the page is a local file (or folder), there or not.
  bool IsLocal() const { return !page_.isEmpty(); }
  // The folder as the page's address names it, without a trailing "/" (but
  // for "/"); empty when the page is no local file.
  QString Path() const { return folder_; }

  // Whether the engine may load `url` for a request of the kind `kind`:
  // always for an address that is no local file, by the rules above for one
  // that is; no local file but the page itself when the folder does not
  // exist, and none when the page is no local file.
  bool Allows(const QUrl& url, TLocalLoad kind) const;

 private:
  QString page_;    // the page's path as its address names it
  QString folder_;  // its folder, as the address names it
  QString real_;    // the folder, its links resolved
};
