#pragma once
// Writing edits through to the work copy of project.xml. A control's change
// marks its section pending; leaving the control, Enter or applying a setting
// commits the section; a commit marks the project modified and, with
// Auto-Refresh on, asks for the preview to be reloaded at the next
// RefreshPreviewIfPending. The direct writers (all regions' colours, publish
// size, the single module settings) change their element at once.
//
// Each section has its own pending flag, so a change in one panel is never
// dropped by a commit of another. TMainState::EditPending is set while any
// section is pending; code that clears it (the readers of a project) clears
// every section. Pending sections are committed before every direct writer,
// and the window commits them before save, close and publish
// (CommitAllPending).

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

#include <pugixml.hpp>

#include "core/document/ProjectDocumentFile.h"
#include "core/document/TEffectSetting.h"
#include "core/document/TStandardTooltip.h"
#include "core/document/TZoomSetting.h"

class ISectionPreview;
class ISectionView;
class TXmlDocument;
struct TMainState;

enum class TEditSection { Land, Module, HtmlData };

// "land", "module", "htmldata".
QString SectionName(TEditSection section);
std::optional<TEditSection> SectionOfName(const QString& name);

// The default tooltip style.
void SetDefaultTooltip(TStandardTooltip& tooltip);

class TSectionEditor {
 public:
  TSectionEditor(TMainState& state, ISectionView& view, ISectionPreview& preview);

  // --- The protocol -----------------------------------------------------------
  // Marks `section` pending while the project document exists; otherwise nothing.
  void MarkEditPending(TEditSection section);
  bool IsEditPending(TEditSection section) const;
  // Forgets every pending section (what the readers of a project do).
  void ClearEditPending();
  // Writes `section` when it is pending. Ok: written, the project is
  // modified, the section no longer pending; for "htmldata" the preview page
  // is rewritten from the current layout's template (not while loading); with
  // Auto-Refresh on a refresh is requested. Unchanged: nothing pending, no project, or nothing to write.
  // A document that fails to load is reported and the section dropped; one
  // that fails to save is reported and the section stays pending.
  TDocStatus CommitSection(TEditSection section);
  TDocStatus CommitSection(const QString& section);
  // Commits every pending section (land, module, htmldata). False when one
  // of them could not be written (its message was shown).
  bool CommitAllPending();
  // Navigates the preview to the preview page when a refresh is pending.
  void RefreshPreviewIfPending();

  // --- Call-site patterns -----------------------------------------------------
  // Leaving an edit: commit, then refresh when pending. For "htmldata" the
  // page is rewritten but the browser is not reloaded.
  void CommitOnExit(TEditSection section);
  // A key in an edit: only Enter (13) with the section pending acts, as on exit.
  void CommitOnKey(TEditSection section, QChar key);
  // A setting applied at once: mark, commit, refresh when pending.
  void ApplySetting(TEditSection section);
  // After a switch, dialog or command that wrote the document itself.
  void RequestPreviewRefresh();

  // --- Section writers (write, save; no flags besides XmlLoaded) --------------
  TDocStatus SaveLandData(const QString& ProjectPath);
  TDocStatus SaveModuleConfig(const QString& path);
  TDocStatus SaveHtmlData(const QString& Path, bool IsDefaultsFile);
  // Reads the page data of a project document or of the defaults file into
  // the tab and clears every pending section. False when refused.
  bool LoadHtmlData(const QString& Path);
  // "Save As Default": asks, and on Yes writes the tab into htmlsettings.xml.
  TDocStatus SaveHtmlDataAsDefault();

  // --- Direct writers (commit pending sections first, then write at once) ----
  // The `value` of data item `Key` of every region := `Value`; re-indents,
  // refreshes when pending and reloads the browser.
  TDocStatus SetAllLandsData(const QString& Value, const QString& Key);
  // PublishWidth and PublishHeight as the root's width and height.
  TDocStatus WritePublishSize();
  TDocStatus WriteBorderColorConfig(const QString& color);
  TDocStatus WriteLandOverEffectConfig(const TEffectSetting& effect);
  TDocStatus WriteZoomingConfig(const TZoomSetting& zoom);
  TDocStatus WriteTooltipConfig(const TStandardTooltip& tooltip);
  TDocStatus WriteBgPatternConfig(const TEffectSetting& effect);

 private:
  struct TAfterWrite {
    bool reindent = false;
    bool refreshIfPending = false;
    bool reloadBrowser = false;
  };
  // A change returns Ok to save, Unchanged to leave the file as it is, or
  // NotAProject to refuse the document (reported like a failed load).
  using TChange = std::function<TDocStatus(TXmlDocument&)>;

  // Load, check the root, change, save (re-indented when asked). Reports a
  // failure to load or save and a refused document; sets XmlLoaded.
  TDocStatus WriteDocument(const QString& path, const char* rootName, const TChange& change,
                           bool reindent = false);
  // The write cycle of the direct writers: commit pending sections, write,
  // mark modified, then what `after` says.
  TDocStatus WriteDirect(const TChange& change, TAfterWrite after);
  // The single module-setting writers: the module `standard` must exist.
  TDocStatus WriteModuleSetting(const std::function<void(pugi::xml_node)>& write,
                                TAfterWrite after);
  TDocStatus WriteSection(TEditSection section);
  // CommitAllPending with the first failure, or Ok.
  TDocStatus CommitPendingSections();
  void RewritePreviewPage();
  unsigned PendingMask() const;

  TMainState& state_;
  ISectionView& view_;
  ISectionPreview& preview_;
  unsigned pending_ = 0;  // one bit per section; meaningful while EditPending is set
};
