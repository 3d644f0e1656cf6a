#pragma once
// The world map as a user publishes it, made by the program's own document
// operations, and beside it the bare page of the same drawing:
// - a new project from the world template (`worldcountries`), every region
//   given a colour of its own through the region panel's commit, a title and
//   a background picture (a picture made here, taken in as the background
//   picture command takes one) through the map options' commit, the zoom
//   control switched on by its writer, and placemarks of one icon spread over
//   the map (fixed seed) added as the placemark page adds them
//   (MakeWorldProject, which PublishBench publishes with pictures added);
//   then published into a folder by the program's publish operation;
// - bare.htm beside the published page: the same elements with no player,
//   the map's paths in the regions' colours (from the published map file),
//   the background picture, one <image> per placemark of the same icon file
//   at the same place and size, the title text and the zoom control's
//   buttons as plain elements at their places. It reads the icon and the
//   background picture from the published folder.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/document/OverlayStore.h"
#include "core/document/TModuleSettings.h"
#include "core/document/TLandData.h"
#include "core/editing/BackgroundImage.h"
#include "core/editing/SectionEditor.h"
#include "core/editing/SectionPreview.h"
#include "core/editing/SectionView.h"
#include "core/overlays/CoordText.h"
#include "core/overlays/PlacemarkForm.h"
#include "core/project/NewProject.h"
#include "core/publish/PublishProject.h"
#include "core/xml/XmlDocument.h"

namespace publishedworld {

const QString kIconValue = QStringLiteral("icons/standard/dot_red.swf");
const QString kTitle = QStringLiteral("Places of the World");
constexpr int kWidth = 800;
constexpr int kHeight = 386;

// What the writer made: the two pages (names inside `folder`) and what a
// complete drawing of either holds at least: map paths and pictures
// (<image> elements), the bare page's counts.
struct TPublishedWorld {
  QString Folder;
  QString PlayerPage;
  QString BarePage = QStringLiteral("bare.htm");
  int Paths = 0;
  int Images = 0;
  QString Error;  // empty when both pages were written
};

// The window's controls as the section writers read them.
class TBenchSectionView : public ISectionView {
 public:
  bool CurrentLand(TLandData& land) const override {
    land = Land;
    return !Land.Id.isEmpty();
  }
  TMapOptions CurrentMapOptions() const override { return Options; }
  TZoomSetting CurrentZoom() const override { return Zoom; }
  TStandardTooltip CurrentTooltip() const override { return Tooltip; }
  THtmlData CurrentHtmlData() const override { return Html; }
  void ShowHtmlData(const THtmlData& data) override { Html = data; }
  bool AutoRefreshOn() const override { return false; }

  TLandData Land;
  TMapOptions Options;
  TZoomSetting Zoom;
  TStandardTooltip Tooltip;
  THtmlData Html;
};

class TNoPreview : public ISectionPreview {
 public:
  void NavigatePreview(const QUrl&) override {}
  void RefreshPreview() override {}
};

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QFileInfo& e : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString target = to + QLatin1Char('/') + e.fileName();
    if (e.isDir()) {
      if (!CopyTree(e.filePath(), target)) return false;
    } else if (e.isFile() && e.isExecutable() && e.suffix().isEmpty()) {
      continue;  // the programs of the build folder are not needed
    } else if (e.isFile() && !QFile::copy(e.filePath(), target)) {
      return false;
    }
  }
  return true;
}

// Region i's own colour: hues spread round the circle, three levels of
// saturation and value, so that no two of a few hundred regions share one.
inline QString RegionColor(int i) {
  const QColor c = QColor::fromHsv((i * 137) % 360, 90 + (i % 3) * 60, 250 - (i / 3 % 3) * 40);
  return c.name().mid(1).toUpper();
}

// The background picture: a gradient of sea blues with a grid of lines, as
// a picture of the user's would be, written as PNG.
inline bool WriteBackgroundPicture(const QString& path) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 0, kHeight);
  gradient.setColorAt(0, QColor(0x9F, 0xCB, 0xEE));
  gradient.setColorAt(1, QColor(0x3C, 0x78, 0xB4));
  painter.fillRect(image.rect(), gradient);
  painter.setPen(QColor(255, 255, 255, 90));
  for (int x = 0; x < kWidth; x += 40) painter.drawLine(x, 0, x, kHeight);
  for (int y = 0; y < kHeight; y += 40) painter.drawLine(0, y, kWidth, y);
  painter.end();
  return image.save(path, "PNG");
}

// A number in SVG text: no exponent, "." whatever the locale.
inline QString Num(double v) { return QString::number(v, 'f', 2); }

// Makes the project in a program folder and per-user folders of its own
// (copies of the build's staged program folder `stageDir`, under `scratch`)
// and leaves it open in `state`. The folder globals are left pointing at
// those copies. Empty when the project was made, else why not.
inline QString MakeWorldProject(TMainState& state, const QString& stageDir, const QString& scratch, int placemarks) {
  const QString program = scratch + QStringLiteral("/program");
  if (!CopyTree(stageDir, program)) return QStringLiteral("the program folder %1 could not be copied").arg(stageDir);
  qputenv("OLVANTA_PROGRAM_DIR", program.toUtf8());
  qputenv("XDG_DATA_HOME", (scratch + QStringLiteral("/data")).toUtf8());
  InitFolderGlobals();
  CreateMainWindowFolders();

  // File > New from the world template.
  TNewProjectData data;
  TNewProjectContext context;
  int draw = 0;
  context.DrawGroup = [&draw] { return draw++ % 7 + 1; };
  if (!NewProjectFromTemplate(state, data, MapsDir + QStringLiteral("worldcountries/map.xml"), context))
    return QStringLiteral("no new project from %1worldcountries/map.xml").arg(MapsDir);

  // The controls as a new project shows them.
  TBenchSectionView view;
  TNoPreview preview;
  view.Options = data.Module.Options;
  view.Zoom = data.Module.Zoom;
  view.Tooltip = data.Module.StandardTooltip;
  view.Html = data.Html;
  TSectionEditor editor(state, view, preview);

  // Title, then the background picture, as the map options commit them.
  view.Options.Title = kTitle;
  editor.ApplySetting(TEditSection::Module);
  const QString picture = scratch + QStringLiteral("/ocean.png");
  if (!WriteBackgroundPicture(picture)) return QStringLiteral("the background picture could not be written");
  const QString oldBg = view.Options.BgImage;
  const TBgImageChange change = CopyBgImage(WorkProjectDir, oldBg, picture);
  if (change.result != TBgImageChange::Copied && change.result != TBgImageChange::Kept)
    return QStringLiteral("the background picture was not taken");
  view.Options.BgImage = change.value;
  editor.ApplySetting(TEditSection::Module);
  if (BgImageInFile(state.ProjectXmlPath) != change.value)
    return QStringLiteral("the document does not name the background picture");
  if (change.result == TBgImageChange::Copied) DeleteBgImage(WorkProjectDir, oldBg);

  // Zoom control: on.
  view.Zoom.On = true;
  if (editor.WriteZoomingConfig(view.Zoom) != TDocStatus::Ok)
    return QStringLiteral("the zoom control was not switched on");

  // Every region its own colour, committed from the region panel one by one.
  {
    TXmlDocument doc;
    if (!doc.Load(state.ProjectXmlPath)) return QStringLiteral("project.xml does not load");
    const std::vector<TLandData> lands = ReadAllLands(doc.Root());
    for (size_t i = 0; i < lands.size(); ++i) {
      view.Land = lands[i];
      view.Land.Color = RegionColor(int(i));
      editor.MarkEditPending(TEditSection::Land);
      if (editor.CommitSection(TEditSection::Land) != TDocStatus::Ok)
        return QStringLiteral("region %1 was not coloured").arg(lands[i].Id);
    }
    view.Land = TLandData();
  }

  // The placemarks, as the placemark page makes its records, written in one save.
  {
    TXmlDocument doc;
    if (!doc.Load(state.ProjectXmlPath)) return QStringLiteral("project.xml does not load");
    QRandomGenerator random(7);
    std::vector<TOverlayPoint> points;
    for (int p = 1; p <= placemarks; ++p) {
      TPlacemarkForm form;
      form.Name = QStringLiteral("Place %1").arg(p);
      form.X = CoordText(random.bounded(double(kWidth)));
      form.Y = CoordText(random.bounded(double(kHeight)));
      if (!SetPlacemarkIconPath(WorkProjectDir, WorkProjectDir + kIconValue, form.Icon))
        return QStringLiteral("the project has no icon %1").arg(kIconValue);
      form.Over.Description = form.Name;
      points.push_back(PlacemarkRecord(form));
    }
    if (!OverlayAddAll(doc, points) || !doc.Save(state.ProjectXmlPath))
      return QStringLiteral("the placemarks were not saved");
  }
  return QString();
}

// Makes the project (MakeWorldProject), publishes it into `folder` and
// writes the bare page there. The folder globals are left pointing at the
// project's program and per-user folders.
inline TPublishedWorld WritePublishedWorld(const QString& folder, const QString& stageDir, const QString& scratch,
                                           int placemarks) {
  TPublishedWorld out;
  out.Folder = QDir(folder).absolutePath();
  const auto fail = [&](const QString& why) {
    out.Error = why;
    return out;
  };
  TMainState state;
  const QString unmade = MakeWorldProject(state, stageDir, scratch, placemarks);
  if (!unmade.isEmpty()) return fail(unmade);

  // File > Publish.
  QDir().mkpath(out.Folder);
  TPublishRequest request;
  request.Folder = out.Folder;
  const TPublishResult published = PublishProject(state, request);
  if (!published.Published || !published.Failed.isEmpty())
    return fail(QStringLiteral("publishing failed: %1").arg(published.Failed.join(QLatin1String(", "))));
  out.PlayerPage = published.PageFile;

  // The bare page, from the published files.
  const QString olv = out.Folder + QStringLiteral("/olvanta/");
  TXmlDocument doc;
  if (!doc.Load(olv + published.PageName + QStringLiteral(".xml")))
    return fail(QStringLiteral("the published document does not load"));
  TModuleSettings module;
  if (!ReadModuleSettings(FindModuleElement(doc), module)) return fail(QStringLiteral("the published document has no module"));
  std::map<QString, QString> colors;
  for (const TLandData& land : ReadAllLands(doc.Root())) colors[land.Id] = land.Color;
  // The map's paths, each region in its colour (a path of no region keeps the file's).
  const QString svg = QString::fromUtf8(ReadAll(olv + QStringLiteral("map.swf")));
  const QRegularExpression pathTag(QStringLiteral("<path\\b[^>]*>"));
  const QRegularExpression landAttr(QStringLiteral("data-land=\"([^\"]+)\""));
  const QRegularExpression fillAttr(QStringLiteral("fill=\"#[0-9A-Fa-f]{6}\""));
  QString paths;
  for (auto m = pathTag.globalMatch(svg); m.hasNext();) {
    QString tag = m.next().captured(0);
    const QRegularExpressionMatch land = landAttr.match(tag);
    if (land.hasMatch() && colors.count(land.captured(1)))
      tag.replace(fillAttr, QStringLiteral("fill=\"#%1\"").arg(colors[land.captured(1)]));
    paths += tag + QLatin1Char('\n');
    ++out.Paths;
  }
  if (out.Paths == 0) return fail(QStringLiteral("the published map file has no paths"));
  // The placemarks' icons at their places, at the icon's size.
  const QImage icon(olv + kIconValue);
  if (icon.isNull()) return fail(QStringLiteral("the published icon is no picture"));
  QString images;
  for (const TOverlayListEntry& e : OverlayList(doc, TOverlayKind::Point)) {
    TOverlayPoint rec;
    if (!OverlayLoad(doc, e.Id, rec)) continue;
    const double scale = rec.Scale.toDouble() / 100;
    const double w = icon.width() * scale, h = icon.height() * scale;
    images += QStringLiteral("<image href=\"olvanta/%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"/>\n")
                  .arg(rec.PointType, Num(rec.X.toDouble() - w / 2), Num(rec.Y.toDouble() - h / 2), Num(w), Num(h));
    ++out.Images;
  }
  // The background picture under the regions.
  const TMapOptions& o = module.Options;
  if (o.BgImage.isEmpty() || !QFileInfo(olv + o.BgImage).isFile())
    return fail(QStringLiteral("the published folder has no background picture"));
  ++out.Images;
  // The zoom control's seven buttons with the player's symbols.
  const char* const symbols[] = {"M5 1h2v4h4v2H7v4H5V7H1V5h4z", "M1 5h10v2H1z", "M6 1 11 6H9.5v5h-7V6H1z",
                                 "M6 2 11 10H1z", "M2 6 10 1v10z", "M10 6 2 11V1z", "M6 10 1 2h10z"};
  QString buttons;
  for (const char* d : symbols) {
    buttons += QStringLiteral("<button type=\"button\"><svg width=\"12\" height=\"12\" viewBox=\"0 0 12 12\">"
                              "<path fill=\"currentColor\" d=\"%1\"/></svg></button>")
                   .arg(QLatin1String(d));
    ++out.Paths;
  }
  const TTitleFont& f = o.TitleFont;
  QString title = o.Title.toHtmlEscaped();
  if (f.Bold) title = QStringLiteral("<b>") + title + QStringLiteral("</b>");
  if (f.Italic) title = QStringLiteral("<i>") + title + QStringLiteral("</i>");
  if (f.Underline) title = QStringLiteral("<u>") + title + QStringLiteral("</u>");
  const QString page =
      QStringLiteral(
          "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title></title><style>\n"
          "html, body { margin: 0; padding: 0; height: 100%; overflow: hidden; }\n"
          ".stage { position: relative; overflow: hidden; width: 100%; height: 100%; background-color: #%1;\n"
          "  font-family: Arial, Helvetica, sans-serif; font-size: 12px; line-height: 1.3; color: #000000; }\n"
          ".stage > svg { position: absolute; left: 0; top: 0; display: block; }\n"
          ".lands path { vector-effect: non-scaling-stroke; }\n"
          ".title { position: absolute; left: 0; right: 0; top: 0; margin: 8px 10px; text-align: left; }\n"
          ".zoom { position: absolute; left: 8px; top: 40px; display: grid; grid-auto-flow: column;\n"
          "  grid-template-rows: repeat(7, 22px); gap: 2px; padding: 3px; border: 1px solid #%2; border-radius: 4px;\n"
          "  background: #%3; }\n"
          ".zoom button { width: 22px; height: 22px; padding: 0; border: 0; border-radius: 3px;\n"
          "  background: transparent; color: #%4; }\n"
          ".zoom svg { display: block; margin: auto; }\n"
          "</style></head><body><div class=\"stage\">\n"
          "<svg width=\"%5\" height=\"%6\"><defs><clipPath id=\"clip\"><rect width=\"%5\" height=\"%6\"/></clipPath></defs>\n"
          "<image href=\"olvanta/%7\" width=\"%5\" height=\"%6\" preserveAspectRatio=\"none\"/>\n"
          "<g class=\"lands\" clip-path=\"url(#clip)\" fill-rule=\"evenodd\" stroke=\"#%8\" stroke-width=\"0.6\">\n")
          .arg(o.BgColor, module.Zoom.BorderColor, module.Zoom.BgColor, module.Zoom.SymbolColor)
          .arg(kWidth)
          .arg(kHeight)
          .arg(o.BgImage, o.BorderColor) +
      paths + QStringLiteral("</g></svg>\n<svg width=\"%1\" height=\"%2\">\n").arg(kWidth).arg(kHeight) + images +
      QStringLiteral("</svg>\n<div class=\"title\"><font face=\"%1, Helvetica, Liberation Sans, Arimo, sans-serif\" "
                     "style=\"font-size:%2px\" color=\"#%3\">%4</font></div>\n<div class=\"zoom\">%5</div>\n"
                     "</div></body></html>\n")
          .arg(f.Face.toHtmlEscaped())
          .arg(f.Size)
          .arg(f.Color, title, buttons);
  if (!WriteFileAtomically(out.Folder + QLatin1Char('/') + out.BarePage, page.toUtf8(), TLinkAtName::Replace))
    return fail(QStringLiteral("%1 could not be written").arg(out.BarePage));
  return out;
}

}  // namespace publishedworld
