/*
 * Checks a picture meant as the project's map, stores it in the work folder and points the project
 * document's `src` at it. Placement runs in a fixed order: the picture is stored, then the
 * document is written, and only then do `state.MapFileName` and the old picture change, so a
 * failure on the way leaves both as they were. Sizes follow a separate path into map.xml and the
 * state, under the same side limit that the picture check uses.
 */
#include "core/project/CustomMapImage.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/document/ProjectDocumentFile.h"
#include "core/document/ProjectRoot.h"
#include "core/page/AllowedFiles.h"
#include "core/page/PictureIntake.h"
#include "core/xml/XmlDocument.h"

namespace {

// Only pictures of this program's naming are ever deleted: a project whose
// `src` names another file of its folder keeps that file.
bool IsCustomMapName(const QString& name) {
  // The dot is part of the test: "Custom.PNG" matches, while "custom" alone or "customer.png" does
  // not.
  return IsSafeFileName(name) && name.startsWith(QStringLiteral("custom."), Qt::CaseInsensitive);
}

void RemoveWorkFile(const QString& folder, const QString& name) {
  const QString path = ConfinedFile(folder, name);
  if (!path.isEmpty() && QFileInfo(path).isFile()) QFile::remove(path);
}

// Sets the first child's value of `element`, adding a text child when it has none.
void SetFirstChildValue(pugi::xml_node element, const QString& value) {
  // An empty `<width/>` has no child to hold the value, so it gets a text node; in
  // `<width>600</width>` the existing text is replaced.
  pugi::xml_node child = element.first_child();
  if (!child) child = element.append_child(pugi::node_pcdata);
  child.set_value(value.toUtf8().constData());
}

}  // namespace

bool IsMapImageSide(int pixels) { return pixels >= 1 && pixels <= kMaxMapImageSide; }

// `pixels` is written only on success, so a caller keeps its former value when the text is no
// number, overflows an int or is out of range.
bool ParseMapImageSide(const QString& text, int& pixels) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok || !IsMapImageSide(value)) return false;
  pixels = value;
  return true;
}

TPictureCheck CheckMapPicture(const QString& path) {
  TPictureCheck check;
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  check.Size = reader.size();
  if (!check.Size.isValid() && !reader.canRead()) {
    check.Reason = reader.errorString();
    return check;
  }
  // The size announced by the file is tested before `read()`, so an oversized picture is refused
  // without being decoded. A format that can't tell its size beforehand passes here and is
  // measured after decoding.
  if (check.Size.isValid() && (check.Size.width() > kMaxMapImageSide || check.Size.height() > kMaxMapImageSide)) {
    check.Result = TPictureCheck::TooLarge;
    return check;
  }
  const QImage image = reader.read();
  if (image.isNull()) {
    check.Reason = reader.errorString();
    return check;
  }
  check.Size = image.size();
  check.Result = image.width() > kMaxMapImageSide || image.height() > kMaxMapImageSide ? TPictureCheck::TooLarge
                                                                                      : TPictureCheck::Ok;
  return check;
}

// Only the last suffix counts, in lower case: "Plan.v2.PNG" asks for "custom.png". For a
// recognised picture `StoredName` has the last word on the name.
QString CustomMapFileName(const QString& picture) {
  const QString suffix = QFileInfo(picture).suffix().toLower();
  const QString asked = suffix.isEmpty() ? QStringLiteral("custom") : QStringLiteral("custom.") + suffix;
  const TPictureSource source(picture);
  if (source.IsPicture()) return source.StoredName(asked);
  // A file that is no picture is not taken; its name says what was asked.
  const bool pictureName = IsMapFileName(TMapFileKind::Picture, asked) && !asked.endsWith(QLatin1String(".swf"));
  return pictureName ? asked : QStringLiteral("custom");
}

bool WriteProjectMapSrc(TMainState& state, TXmlDocument& doc, const QString& fileName, const QString& cannotOpenText) {
  const TDocStatus status = EditProjectDocument(state.ProjectXmlPath, doc, [&](TXmlDocument& d) {
    return WriteMapSrc(d, fileName);
  });
  state.XmlLoaded = status != TDocStatus::LoadFailed;
  // `Unchanged` is a success too: the document already names this file.
  if (status == TDocStatus::Ok || status == TDocStatus::Unchanged) return true;
  ShowInfo(cannotOpenText);
  return false;
}

QString ReadCustomMapFile(TMainState& state, TXmlDocument& doc, const QString& cannotOpenText) {
  const TDocStatus status = LoadProjectDocument(state.ProjectXmlPath, doc);
  state.XmlLoaded = status != TDocStatus::LoadFailed;
  TProjectRoot root;
  if (status != TDocStatus::Ok || !ReadProjectRoot(doc, root)) {
    ShowInfo(cannotOpenText);
    return QString();
  }
  // An unsafe `src` gives an empty name without a message, unlike a document that can't be read.
  return IsSafeFileName(root.Src) ? root.Src : QString();
}

bool PlaceCustomMapPicture(TMainState& state, TXmlDocument& doc, const QString& source, const QString& newName,
                           const TCustomMapTexts& texts) {
  const QString oldName = state.MapFileName;
  const TPictureSource picture(source);
  const QString name = picture.IsPicture() ? picture.StoredName(newName) : QString();
  const QString target = name.isEmpty() ? QString() : ConfinedFile(WorkProjectDir, name);
  if (target.isEmpty() || !picture.Store(target)) {
    ShowError(texts.CopyFailed);
    return false;
  }
  if (!WriteProjectMapSrc(state, doc, name, texts.CannotOpenXml)) return false;
  state.MapFileName = name;
  // Comes last, as until the document is written its `src` may still name the old picture. An
  // equal name is the file just stored, which must stay.
  if (oldName != name && IsCustomMapName(oldName)) RemoveWorkFile(WorkProjectDir, oldName);
  return true;
}

bool PlaceShapefileMapPicture(TMainState& state, TXmlDocument& doc, const QString& generated,
                              const TCustomMapTexts& texts) {
  const QString name = QStringLiteral("custom.png");
  // Taken before the placement, which sets `MapFileName` to the new name and would make this
  // always false.
  const bool replacesAnother = state.MapFileName != name;
  if (!PlaceCustomMapPicture(state, doc, generated, name, texts)) return false;
  if (replacesAnother && IsInsideFolder(generated, WorkDir)) QFile::remove(generated);
  return true;
}

bool UpdateMapSize(TMainState& state, int width, int height) {
  if (!IsMapImageSide(width) || !IsMapImageSide(height)) return false;
  const QString path = WorkProjectDir + QStringLiteral("map.xml");
  TXmlDocument map;
  if (!map.Load(path)) return false;
  const QString w = QString::number(width);
  const QString h = QString::number(height);
  if (const pugi::xml_node node = map.Select("/mapdata/info/width")) SetFirstChildValue(node, w);
  if (const pugi::xml_node node = map.Select("/mapdata/info/height")) SetFirstChildValue(node, h);
  if (!map.Save(path)) return false;
  // The state takes the new size only once map.xml is saved, so a failed save leaves the old
  // values.
  state.MapWidth = w;
  state.MapHeight = h;
  return true;
}
