/*
 * Loads module settings from a project or template file and turns them into values for controls.
 * LoadModuleConfigFile starts from the caller's records, lets ReadModuleSettings write over them,
 * and for a template also has CopyBgImageInto bring the background picture into the work project.
 * MapOptionsView takes such settings and uses Has to tell a setting that was read from one that
 * was absent.
 */
#include "core/editing/ModuleSettingsView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/AtomicFile.h"
#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

namespace {

// Gives the index within `letters` of the character at position `at`: for "tl", position 1 against
// "lcr" gives 0. The size test keeps at() inside the text.
std::optional<int> LetterIndex(const QString& code, int at, const char* letters) {
  if (code.size() <= at) return std::nullopt;
  for (int i = 0; letters[i]; ++i)
    if (code.at(at) == QLatin1Char(letters[i])) return i;
  return std::nullopt;
}

}  // namespace

TTitleAlignButtons TitleAlignButtons(const QString& code) {
  return {LetterIndex(code, 1, "lcr"), LetterIndex(code, 0, "tmb")};
}

TMapOptionsView MapOptionsView(const TModuleSettings& s) {
  TMapOptionsView v;
  const TMapOptions& o = s.Options;
  if (s.Has("title")) v.Title = o.Title;
  if (s.Has("titlefont")) v.TitleFont = o.TitleFont;
  if (s.Has("titlealign")) {
    v.TitleAlign = o.TitleAlign;
    v.TitleAlignButtons = TitleAlignButtons(o.TitleAlign);
  }
  if (s.Has("tooltips")) v.ShowToolTip = o.Tooltips;
  if (s.Has("bgcolor")) v.BgColor = HexToColor(o.BgColor);
  if (s.Has("bgalpha")) v.BgAlpha = o.BgAlpha;
  if (s.Has("bgimage")) v.BgImage = o.BgImage;
  if (s.Has("bordercolor")) v.BorderColor = HexToColor(o.BorderColor);

  // These fields have no empty state, so they take whatever the settings hold, read or default.
  v.ZoomOn = s.Zoom.On;
  v.GroupHighlight = s.GroupHighlight;
  v.LandFadeOut = s.LandFadeOut;
  v.CustomRegionFadeOut = s.CustomRegionFadeOut;
  v.ClickToZoom = s.ClickToZoom;
  if (s.Has("heatmap")) v.HeatMapOn = s.HeatMap.On;
  if (s.Has("testmode")) v.MapFXEditDisable = s.MapFX.EditDisable;
  if (s.Has("mapfx")) {
    v.MapFXTypeIndex = MapFXTypeIndex(s.MapFX.EffectType);
    v.MapFXDirectionIndex = MapFXDirectionIndex(s.MapFX.Direction);
  }

  v.Zoom = s.Zoom;
  v.StandardTooltip = s.StandardTooltip;
  v.HeatMap = s.HeatMap;
  v.MapFX = s.MapFX;
  return v;
}

bool CopyBgImageInto(const QString& picture, const QString& projectDir) {
  const QString name = QFileInfo(picture).fileName();
  if (picture.isEmpty() || projectDir.isEmpty() || !IsSafeFileName(name) || !QFileInfo(picture).isFile())
    return false;
  if (!QDir().mkpath(projectDir + QStringLiteral("/files"))) return false;
  // A files folder that is a link out of the project is refused here.
  const QString target = ConfinedFile(projectDir, QStringLiteral("files/") + name);
  if (target.isEmpty()) return false;
  // The picture is already in place, and copying would just write the file over itself.
  if (QFileInfo(target).absoluteFilePath() == QFileInfo(picture).absoluteFilePath()) return true;
  QFile source(picture);
  if (!source.open(QIODevice::ReadOnly)) return false;
  return WriteFileAtomically(target, source.readAll(), TLinkAtName::Replace);
}

std::optional<TModuleSettings> LoadModuleConfigFile(TMainState& state, TXmlDocument& doc,
                                                    const QString& path, bool fromTemplate,
                                                    const TModuleRecords& records,
                                                    const QString& cannotOpenText) {
  // Set on failure too, so the state does not keep the result of an earlier load.
  state.XmlLoaded = doc.Load(path);
  if (!state.XmlLoaded) {
    ShowInfo(cannotOpenText);
    return std::nullopt;
  }

  TModuleSettings settings;
  // The records have to go in before ReadModuleSettings runs, or they would overwrite what it
  // read.
  settings.Zoom = records.Zoom;
  settings.StandardTooltip = records.StandardTooltip;
  settings.HeatMap = records.HeatMap;
  settings.MapFX = records.MapFX;
  pugi::xml_node module = FindModuleElement(doc, fromTemplate);
  // Without a module element the document reads as one without settings.
  pugi::xml_document empty;
  // The node is a handle into `empty`, which therefore has to live until the reading is done; the
  // caller's document gains no element.
  if (!module) module = empty.append_child("module");
  ReadModuleSettings(module, settings);

  // Only a template's defaults bring a picture along; a project's picture is
  // already among its files.
  if (fromTemplate && settings.Has("bgimage") && !settings.Options.BgImage.isEmpty())
    CopyBgImageInto(state.TemplateBgImage, WorkProjectDir);

  // Reached whether or not the picture could be copied: a failed copy does not fail the load.
  state.EditPending = false;
  return settings;
}
