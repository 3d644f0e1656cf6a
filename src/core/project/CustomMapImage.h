#pragma once
// The picture of a custom map: a picture file of the user's, or a PNG made
// from a shapefile, kept in the work project folder as a GIF, JPEG or PNG
// picture named "custom" + its extension in lower case ("custom.png"), its
// content the format its name gives (PictureIntake.h: a picture of another
// format is converted, or takes its own format's extension), named by the
// project root's `src`, its size written into the project's map.xml.
//
// Putting a new picture in place copies it first; only when the copy and the
// new `src` are written is the previous picture deleted, and only a picture of
// this program's naming ("custom.*") inside the work project folder. A failed
// step leaves the old picture, MapFileName and `src` as they were.

#include <QSize>
#include <QString>

struct TMainState;
class TXmlDocument;

// The largest side of a map picture, in pixels.
constexpr int kMaxMapImageSide = 2880;

// True for a whole number of pixels from 1 to kMaxMapImageSide.
bool IsMapImageSide(int pixels);
// The number in `text` (blanks around allowed) when it is such a side.
bool ParseMapImageSide(const QString& text, int& pixels);

struct TPictureCheck {
  enum Status { Ok, TooLarge, Unreadable } Result = Unreadable;
  QSize Size;      // as the file's header gives it
  QString Reason;  // why it cannot be read
};
// Reads the picture's size from its header before anything is decoded; a
// picture within kMaxMapImageSide on both sides is then decoded once, so a
// damaged file is found before it is taken.
TPictureCheck CheckMapPicture(const QString& path);

// The name the picture `picture` is stored under: "custom" + its extension
// in lower case ("custom.png"), as PictureIntake.h stores a picture so
// named: for a picture under any name but a JPEG's or PNG's ("map.js",
// "map.svg", "map.swf", which the player would read as a movie, or "map.gif"
// holding another format, which cannot be written), the extension of its
// format as its content shows it, or ".png"; so the picture is published
// and no other name enters the project. For a file that is no picture (it
// is not taken), the name asked for when it is a picture's, else "custom".
QString CustomMapFileName(const QString& picture);

struct TCustomMapTexts {
  QString CannotOpenXml = QStringLiteral("Can't open xml file");
  QString CopyFailed = QStringLiteral("The map image could not be copied into the project.");
};

// Sets the root `src` of ProjectXmlPath; "Can't open xml file" and false when
// it does not load or cannot be saved. Not re-indented.
bool WriteProjectMapSrc(TMainState& state, TXmlDocument& doc, const QString& fileName,
                        const QString& cannotOpenText);
// The root `src` of ProjectXmlPath when it is one plain file name, else empty;
// "Can't open xml file" when the document does not load.
QString ReadCustomMapFile(TMainState& state, TXmlDocument& doc, const QString& cannotOpenText);

// Stores the picture `source` in the work project folder under the name
// PictureIntake.h gives it when it is asked for as `newName` (`newName`
// itself, or with its format's extension), converted where its content is
// not that name's format; writes `src`, sets MapFileName and deletes the
// previous picture when its name differs. False, after a message, when the
// source is no picture, the copy or the document failed; the project keeps
// its previous picture then.
bool PlaceCustomMapPicture(TMainState& state, TXmlDocument& doc, const QString& source, const QString& newName,
                           const TCustomMapTexts& texts = {});
// The same for a picture made from a shapefile at `generated` ("custom.png").
// When the previous picture had another name, `generated` is deleted as well
// (only inside the work folder).
bool PlaceShapefileMapPicture(TMainState& state, TXmlDocument& doc, const QString& generated,
                              const TCustomMapTexts& texts = {});

// Writes the size into the `width` and `height` of the project's map.xml
// (WorkProjectDir) and into MapWidth and MapHeight. False (nothing changed)
// when a side is outside 1 to kMaxMapImageSide or map.xml does not load or
// cannot be saved.
bool UpdateMapSize(TMainState& state, int width, int height);
