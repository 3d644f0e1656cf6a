// The writers of TSectionEditor: the three sections, the page data file
// operations and the direct writers.

#include "core/base/ProgramFolder.h"
#include "core/base/uGlobal.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/document/ProjectRoot.h"
#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/document/TMapOptions.h"
#include "core/editing/SectionEditor.h"
#include "core/editing/SectionPreview.h"
#include "core/editing/SectionView.h"
#include "core/localization/Trans.h"
#include "core/xml/ReindentXml.h"
#include "core/xml/XmlDocument.h"

namespace {

// The question of "Save As Default", as the main window's message list holds it.
const QString& UseAsDefaultText() { return TransMessages[16]; }

}  // namespace

// The cycle shared by the section writers and the direct writers. `change` runs before this
// returns, so callers may capture their locals by reference. The document is local: unless
// `change` returns Ok, whatever it altered is discarded and the file is not written.
TDocStatus TSectionEditor::WriteDocument(const QString& path, const char* rootName,
                                         const TChange& change, bool reindent) {
  TXmlDocument doc;
  // Tells only whether the file loaded; it stays true for a document that is refused below because
  // of its root or its content.
  state_.XmlLoaded = doc.Load(path);
  if (!state_.XmlLoaded) {
    ShowInfo(CantOpenXmlText());
    return TDocStatus::LoadFailed;
  }
  // A wrong root and a refusal by `change` end in the same status and so share one message;
  // Unchanged passes on without any.
  TDocStatus status = doc.RootNamed(rootName) ? change(doc) : TDocStatus::NotAProject;
  if (status == TDocStatus::NotAProject) ShowInfo(CantOpenXmlText());
  if (status != TDocStatus::Ok) return status;
  if (!(reindent ? SaveReindented(doc, path) : doc.Save(path))) {
    ShowInfo(SaveErrorText());
    return TDocStatus::SaveFailed;
  }
  return TDocStatus::Ok;
}

// --- Sections -------------------------------------------------------------------

TDocStatus TSectionEditor::SaveLandData(const QString& ProjectPath) {
  TLandData values;
  const bool selected = view_.CurrentLand(values);
  return WriteDocument(ProjectPath, "zariroviz", [&](TXmlDocument& doc) {
    // Tested inside the change, after the load, so an unreadable document is reported even when no
    // region is shown.
    if (!selected) return TDocStatus::Unchanged;
    // A region the document lacks has nothing to write; its missing items
    // are skipped by the writer.
    const pugi::xml_node land = FindLand(doc.Root(), values.Id);
    return WriteLandData(land, values) ? TDocStatus::Ok : TDocStatus::Unchanged;
  });
}

// Map options, zoom and tooltip style form one section: a change to one of them writes all three
// from the view's current values, in a single save.
TDocStatus TSectionEditor::SaveModuleConfig(const QString& path) {
  const TMapOptions options = view_.CurrentMapOptions();
  const TZoomSetting zoom = view_.CurrentZoom();
  const TStandardTooltip tooltip = view_.CurrentTooltip();
  return WriteDocument(path, "zariroviz", [&](TXmlDocument& doc) {
    // Missing settings are created; a document without a module is refused.
    return WriteMapOptionsConfig(FindModuleElement(doc), options, zoom, tooltip)
               ? TDocStatus::Ok
               : TDocStatus::NotAProject;
  });
}

// The flag decides which root is accepted, so a project document passed as the defaults file is
// refused with NotAProject and left as it was.
TDocStatus TSectionEditor::SaveHtmlData(const QString& Path, bool IsDefaultsFile) {
  const THtmlData data = view_.CurrentHtmlData();
  return WriteDocument(Path, IsDefaultsFile ? "htmldata" : "zariroviz", [&](TXmlDocument& doc) {
    return WriteHtmlData(doc, data, IsDefaultsFile) ? TDocStatus::Ok : TDocStatus::NotAProject;
  });
}

// Does its own load instead of using WriteDocument because it accepts either root and saves
// nothing. A refused file returns early, with the tab and the pending sections untouched.
bool TSectionEditor::LoadHtmlData(const QString& Path) {
  TXmlDocument doc;
  state_.XmlLoaded = doc.Load(Path);
  if (!state_.XmlLoaded || (!doc.RootNamed("zariroviz") && !doc.RootNamed("htmldata"))) {
    ShowInfo(CantOpenXmlText());
    return false;
  }
  // Items the file lacks leave their controls as they are.
  THtmlData data = view_.CurrentHtmlData();
  if (ReadHtmlData(doc, data)) view_.ShowHtmlData(data);
  // Runs even when ReadHtmlData returned false and the tab was not filled. It covers land and
  // module as well, so edits there that must be kept have to be committed before this call.
  ClearEditPending();
  return true;
}

TDocStatus TSectionEditor::SaveHtmlDataAsDefault() {
  if (MessageDlg(UseAsDefaultText(), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    return TDocStatus::Unchanged;
  // The user's defaults start from the installed ones.
  SeedProgramFile(QStringLiteral("htmlsettings.xml"));
  // WriteDocument loads the file before changing it, so the seeding has to come first. Neither
  // Modified nor the pending sections are touched, since the project itself does not change.
  return SaveHtmlData(AppDir + QStringLiteral("htmlsettings.xml"), true);
}

// --- Direct writers -------------------------------------------------------------

TDocStatus TSectionEditor::WriteDirect(const TChange& change, TAfterWrite after) {
  // Pending edits must reach the file before this writer loads it. Committed afterwards, a pending
  // land section could put the panel's older colour over one that SetAllLandsData has just set. If
  // a commit fails, the direct change is not tried.
  const TDocStatus committed = CommitPendingSections();
  if (committed != TDocStatus::Ok) return committed;
  const TDocStatus status = WriteDocument(state_.ProjectXmlPath, "zariroviz", change, after.reindent);
  if (status != TDocStatus::Ok) return status;
  state_.Modified = true;
  // Carries out only a refresh that was already requested, for example by the commits above; a
  // direct write requests none itself.
  if (after.refreshIfPending) RefreshPreviewIfPending();
  if (after.reloadBrowser) preview_.RefreshPreview();
  return status;
}

// The three values follow the order of TAfterWrite: re-indent, refresh when pending, reload the
// browser. The change returns Ok in any case, so the file is saved and the project marked modified
// even when no region has the item.
TDocStatus TSectionEditor::SetAllLandsData(const QString& Value, const QString& Key) {
  return WriteDirect(
      [&](TXmlDocument& doc) {
        SetAllLandsDataValue(doc.Root(), Key, Value);
        return TDocStatus::Ok;
      },
      {true, true, true});
}

// Both sizes are copied before WriteDirect commits the pending sections. The leading :: selects
// the free function, as the plain name would find this member. The empty braces leave all three
// follow-up steps off.
TDocStatus TSectionEditor::WritePublishSize() {
  const QString width = state_.PublishWidth;
  const QString height = state_.PublishHeight;
  return WriteDirect(
      [&](TXmlDocument& doc) {
        ::WritePublishSize(doc, width, height);
        return TDocStatus::Ok;
      },
      {});
}

TDocStatus TSectionEditor::WriteModuleSetting(const std::function<void(pugi::xml_node)>& write,
                                              TAfterWrite after) {
  return WriteDirect(
      [&](TXmlDocument& doc) {
        // `write` is called only with an existing module. Without one, NotAProject makes
        // WriteDocument show its message and leave the file alone.
        const pugi::xml_node module =
            FindChild(doc.Root(), "module", "id", QStringLiteral("standard"));
        if (!module) return TDocStatus::NotAProject;
        write(module);
        return TDocStatus::Ok;
      },
      after);
}

TDocStatus TSectionEditor::WriteBorderColorConfig(const QString& color) {
  return WriteModuleSetting(
      [&](pugi::xml_node module) { WriteValueConfig(module, "bordercolor", color); },
      {true, true, true});
}

TDocStatus TSectionEditor::WriteLandOverEffectConfig(const TEffectSetting& effect) {
  return WriteModuleSetting(
      [&](pugi::xml_node module) { ::WriteLandOverEffectConfig(module, effect); },
      {true, true, true});
}

// The last value is false, so the browser reloads only if a refresh was pending, as after a commit
// with Auto-Refresh on.
TDocStatus TSectionEditor::WriteZoomingConfig(const TZoomSetting& zoom) {
  return WriteModuleSetting([&](pugi::xml_node module) { ::WriteZoomingConfig(module, zoom); },
                            {true, true, false});
}

// With every follow-up step off, a refresh requested by the commits before the write stays pending
// after this call.
TDocStatus TSectionEditor::WriteTooltipConfig(const TStandardTooltip& tooltip) {
  // The tooltip style dialog re-indents and refreshes itself.
  return WriteModuleSetting(
      [&](pugi::xml_node module) { ::WriteTooltipConfig(module, tooltip); }, {});
}

// The browser is reloaded even with Auto-Refresh off, because that step does not depend on
// RefreshPending; a pending refresh navigates first.
TDocStatus TSectionEditor::WriteBgPatternConfig(const TEffectSetting& effect) {
  return WriteModuleSetting(
      [&](pugi::xml_node module) { ::WriteBgPatternConfig(module, effect); },
      {true, true, true});
}
