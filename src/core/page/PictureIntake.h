#pragma once
// Pictures that the user takes into the project from anywhere on the disk:
// the custom map's picture, an image's and an info box's picture, the
// pictures an import's rows name, an icon imported into the user-defined
// category and the map's background picture. The project keeps each as a
// GIF, JPEG or PNG picture whose content matches its name, under a name
// that publishing takes (AllowedFiles.h), so that what the editor shows is
// what publishing publishes.
//
// The name and the bytes kept, for the name the user's file has:
// - A GIF, JPEG or PNG picture under a name of its own format (".gif";
//   ".jpg" or ".jpeg"; ".png"; any letter case) keeps its name and its
//   bytes: an animated GIF stays animated.
// - Any other picture under a JPEG's or PNG's name (a WebP, BMP or TIFF
//   picture named "map.png", a PNG named "photo.jpg") keeps the name and is
//   converted to the format the name gives: its first frame, turned as its
//   orientation mark says; a JPEG is drawn on white where the picture is
//   transparent.
// - Under a GIF's name, a format the program cannot write: a JPEG or PNG
//   picture keeps its bytes under the name of its format ("a.gif" holding a
//   PNG is kept as "a.png"); any other picture is converted to PNG, ".png".
// - Under any other name ("map.webp", "scan.bmp", "plan", "map.swf"): the
//   same, by content: a GIF, JPEG or PNG picture under its format's suffix,
//   any other as PNG, ".png".
// - For an icon (TPictureNames::Icon), ".swf" is a PNG picture's name too,
//   as the program's own placemark icons are.
// - A name that publishing would leave out (hidden, with ";" or ":", or with
//   an inner part a web server may act on, as "shell.php.png" or
//   "my.holiday.jpg") has those dots and characters as "_": "shell_php.png",
//   "my_holiday.jpg".
// A file that the program does not read as a picture (a folder, a pipe or a
// device, another kind of file, a damaged picture, one larger than
// kLargestPictureSource) is refused with the reason, and nothing is written.
// The user's file is opened once and read through what was opened
// (ReadPickedFile): a file put at its name meanwhile is not the one read.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

enum class TPictureNames {
  Plain,  // .gif, .jpg, .jpeg, .png
  Icon,   // and .swf, a PNG picture
};

// The largest file that is read as a picture.
constexpr qint64 kLargestPictureSource = qint64(256) * 1024 * 1024;

// A picture file of the user's, read once: what is checked is what is kept.
class TPictureSource {
 public:
  explicit TPictureSource(const QString& path);

  bool IsPicture() const { return !image_.isNull(); }
  // Why the file is no picture the program takes, in the words of the
  // system or the picture reader; empty for a picture.
  const QString& Reason() const { return reason_; }
  // The picture's size as it is shown (after its orientation mark).
  QSize Size() const { return image_.size(); }

  // The name under which the picture goes into the project when the user's
  // file is named `name` (a file name), by the rules above.
  QString StoredName(const QString& name, TPictureNames names = TPictureNames::Plain) const;
  // Whether a file named `name` holding these bytes already is the picture
  // stored under that name: its content is the format the name gives.
  bool IsStoredAs(const QString& name, TPictureNames names = TPictureNames::Plain) const;
  // Writes the picture to `target`, whole or not at all (a temporary file
  // beside it, then a rename), in the format that the target's name gives:
  // the bytes as they are when they already are that format, else
  // converted. A target named by StoredName always has such a format. False,
  // with `error` set and `target` as it was, when the file is no picture, the
  // name gives no format the picture can be stored in, or the write failed.
  bool Store(const QString& target, QString* error = nullptr, TPictureNames names = TPictureNames::Plain) const;

 private:
  QByteArray bytes_;
  QByteArray content_;  // "gif", "jpeg" or "png" by the first bytes; else empty
  QImage image_;
  QString reason_;
};

struct TStoredPicture {
  bool Ok = false;
  QString Path;    // where it was stored: `target` under its stored name
  QString Reason;  // why not
};
// The whole step in one: the picture `source` is stored in the folder of
// `target` under StoredName(the target's file name): `target` itself, or
// the same with another suffix. Nothing is written when it fails.
TStoredPicture StorePicture(const QString& source, const QString& target,
                            TPictureNames names = TPictureNames::Plain);
