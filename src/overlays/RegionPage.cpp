/*
 * Builds the editor page for regions and moves its values between the controls, a TRegionForm and
 * a TOverlayRegion. Form() and SetForm() are the hub: clearing, showing a record, checking the
 * position, making the edit keys and the transparent button read the page into a form, hand it to
 * a helper, then use the result or write it back. The coordinates live in a field of the editor,
 * so both functions reach through Editor() for them. The two mouse event editors keep forms of
 * their own and share pictures_, which starts afresh when the page is cleared or shows a record
 * and is committed once a record is written.
 */
#include "overlays/RegionPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "mainwindow/DialogParts.h"
#include "overlays/LinePictures.h"
#include "overlays/MouseClickEditor.h"
#include "overlays/MouseEventParts.h"
#include "overlays/MouseOverEditor.h"
#include "overlays/OverlayPageRegistry.h"
#include "overlays/PageParts.h"
#include "overlays/PictureCombo.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"

OLVANTA_OVERLAY_PAGE(TRegionPage)

TRegionPage::TRegionPage(TfrmAdvancedFunction& editor)
    : TOverlayPageOf<TOverlayRegion>(editor), pictures_(editor.ProjectDir()) {
  // Several parts are built in a fixed order here: the sub-pages exist before they become tabs,
  // and the signal for a tab change is connected last.
  pageControlRegions = Named(new QTabWidget(Body()), "pageControlRegions");
  // The heading beside the sub-pages' tabs leaves their height to the fields.
  pageControlRegions->setCornerWidget(PageHeading(Body(), "lbRegionHeading", QStringLiteral("Edit Region")),
                                      Qt::TopRightCorner);
  BodyLayout()->addWidget(pageControlRegions, 1);

  // "Region Setting".
  const TRegionForm initial;
  // Made without a parent, because addTab below hands the widget to the tab control, which then
  // owns it.
  tsRegionGeneral = Named(new QWidget, "tsRegionGeneral");
  QWidget* g = tsRegionGeneral;
  edRegionName = Named(new QLineEdit(g), "edRegionName");
  cbRegionCategory = NewCategoryCombo(g, "cbRegionCategory");
  cpbRegionNormalColor = NewEditorColorButton(g, "cpbRegionNormalColor", initial.NormalColor);
  edRegionBgOpacity = NewNumberBox(g, "edRegionBgOpacity", kRegionOpacityMin, kRegionOpacityMax, initial.NormalOpacity);
  cpbRegionHighlightColor = NewEditorColorButton(g, "cpbRegionHighlightColor", initial.HighlightColor);
  edRegionBgOverOpacity =
      NewNumberBox(g, "edRegionBgOverOpacity", kRegionOpacityMin, kRegionOpacityMax, initial.HighlightOpacity);
  cpbRegionBorderColor = NewEditorColorButton(g, "cpbRegionBorderColor", initial.BorderColor);
  // The item texts stand in the order of the thickness, so the row number alone carries the value:
  // Form() adds kRegionThicknessMin to the row and SetForm() takes it off again. Inserting or
  // reordering items would shift the thickness of every record read or saved.
  cbRegionBorderThickness = new TPictureCombo(g, "cbRegionBorderThickness", {"1", "2", "3", "4", "5", "6"}, 16);
  cbRegionBorderThickness->OnDrawItem = [](QPainter& painter, const QRect& rect, int row) {
    DrawThicknessItem(painter, rect, row);  // cbRegionBorderThicknessDrawItem
  };
  cbRegionBorderThickness->setMinimumWidth(90);
  edRegionBorderOpacity =
      NewNumberBox(g, "edRegionBorderOpacity", kRegionOpacityMin, kRegionOpacityMax, initial.BorderOpacity);
  bbRegionSetTransparent = Named(new QPushButton(QStringLiteral("Set as Transparent Region"), g), "bbRegionSetTransparent");
  connect(bbRegionSetTransparent, &QPushButton::clicked, this, [this] { bbRegionSetTransparentClick(); });

  auto* grid = new QGridLayout(g);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  grid->addWidget(Caption(g, "lbRegionName", QStringLiteral("Name")), 0, 0);
  grid->addWidget(edRegionName, 0, 1, 1, 4);
  grid->addWidget(Caption(g, "lbRegionCategory", QStringLiteral("Category ID")), 1, 0);
  grid->addWidget(cbRegionCategory, 1, 1);
  grid->addWidget(Note(g, "lbRegionCategoryNote", QStringLiteral("(0 - Unassigned)")), 1, 2, 1, 3);
  grid->addWidget(Caption(g, "lbRegionColorSetting", QStringLiteral("Region Color Setting:")), 2, 0, 1, 2);
  grid->addWidget(Caption(g, "lbRegionNormal", QStringLiteral("Normal")), 3, 0);
  grid->addWidget(cpbRegionNormalColor, 3, 1);
  grid->addWidget(Caption(g, "lbRegionBgOpacity", QStringLiteral("Opacity")), 3, 2);
  grid->addWidget(edRegionBgOpacity, 3, 3);
  grid->addWidget(Note(g, "lbRegionBgOpacityNote", QStringLiteral("( 0 - 100 )")), 3, 4);
  grid->addWidget(Caption(g, "lbRegionHighlight", QStringLiteral("Highlight")), 4, 0);
  grid->addWidget(cpbRegionHighlightColor, 4, 1);
  grid->addWidget(Caption(g, "lbRegionBgOverOpacity", QStringLiteral("Opacity")), 4, 2);
  grid->addWidget(edRegionBgOverOpacity, 4, 3);
  grid->addWidget(Note(g, "lbRegionBgOverOpacityNote", QStringLiteral("( 0 - 100 )")), 4, 4);
  grid->addWidget(Caption(g, "lbRegionBorderSetting", QStringLiteral("Border Color Setting:")), 0, 6, 1, 3);
  grid->addWidget(Caption(g, "lbRegionBorderColor", QStringLiteral("Color")), 1, 6);
  grid->addWidget(cpbRegionBorderColor, 1, 7);
  grid->addWidget(Caption(g, "lbRegionBorderThickness", QStringLiteral("Thickness")), 2, 6);
  grid->addWidget(cbRegionBorderThickness, 2, 7);
  grid->addWidget(Caption(g, "lbRegionBorderOpacity", QStringLiteral("Opacity")), 3, 6);
  grid->addWidget(edRegionBorderOpacity, 3, 7);
  grid->addWidget(Note(g, "lbRegionBorderOpacityNote", QStringLiteral("( 0 - 100 )")), 3, 8);
  grid->addWidget(bbRegionSetTransparent, 5, 6, 1, 3);
  // Column 5 holds no widget. It is the gap between the fill settings in columns 0 to 4 and the
  // border settings in columns 6 to 8.
  grid->setColumnMinimumWidth(5, 16);
  // Column 9 and row 6 are empty as well and take the spare room, so the fields stay together at
  // the top left when the window grows.
  grid->setColumnStretch(9, 1);
  grid->setRowStretch(6, 1);
  pageControlRegions->addTab(tsRegionGeneral, QStringLiteral("Region Setting"));

  // "Mouse Over Event" and "Mouse Click Event".
  tsRegionMouseOverEvent = new TMouseOverEditor(TMouseEventNames::Region());
  tsRegionMouseClickEvent = new TMouseClickEditor(TMouseEventNames::Region());
  // Both editors get the address of the member itself. ClearForm and ShowRecord therefore assign a
  // new value to pictures_ in place, which keeps these pointers valid, and a picture handled in
  // either editor belongs to the same set.
  tsRegionMouseOverEvent->SetPictures(&pictures_);
  tsRegionMouseClickEvent->SetPictures(&pictures_);
  pageControlRegions->addTab(tsRegionMouseOverEvent, QStringLiteral("Mouse Over Event"));
  pageControlRegions->addTab(tsRegionMouseClickEvent, QStringLiteral("Mouse Click Event"));
  // Until a new region is started, the click event is the one shown.
  pageControlRegions->setCurrentWidget(tsRegionMouseClickEvent);

  AddCloseButton("bbRegionClose");
  // Connected only after the tabs are added and the first one is chosen. Those steps change the
  // current tab too, and would otherwise call the editor's AttachTextToolbar while this page is
  // still being constructed.
  connect(pageControlRegions, &QTabWidget::currentChanged, this, &TRegionPage::pageControlRegionsChange);
}

// A snapshot of what the controls show now, saved or not. The contents of the two mouse event
// editors are not part of it; RecordFromForm fetches them separately.
TRegionForm TRegionPage::Form() const {
  TRegionForm form;
  form.Name = edRegionName->text();
  // A combo box without a selection reports index -1, which becomes category 0, the unassigned
  // one.
  form.Category = std::max(0, cbRegionCategory->currentIndex());
  form.NormalColor = RgbOfColor(cpbRegionNormalColor->SelectedColor());
  form.NormalOpacity = edRegionBgOpacity->value();
  form.HighlightColor = RgbOfColor(cpbRegionHighlightColor->SelectedColor());
  form.HighlightOpacity = edRegionBgOverOpacity->value();
  form.BorderColor = RgbOfColor(cpbRegionBorderColor->SelectedColor());
  form.BorderThickness = cbRegionBorderThickness->currentIndex() + kRegionThicknessMin;
  form.BorderOpacity = edRegionBorderOpacity->value();
  // The text is taken unparsed, so rectangles, circles and polygons need no separate handling
  // here.
  form.Coords = Editor().PositionField(TEditPanelField::RegionCoords)->text();
  return form;
}

// The counterpart of Form(): a field added to one must be added to the other, or the read, change
// and write-back in ClearForm and bbRegionSetTransparentClick would lose its value.
void TRegionPage::SetForm(const TRegionForm& form) {
  edRegionName->setText(form.Name);
  cbRegionCategory->setCurrentIndex(form.Category);
  cpbRegionNormalColor->SetSelectedColor(ColorOfRgb(form.NormalColor));
  edRegionBgOpacity->setValue(form.NormalOpacity);
  cpbRegionHighlightColor->SetSelectedColor(ColorOfRgb(form.HighlightColor));
  edRegionBgOverOpacity->setValue(form.HighlightOpacity);
  cpbRegionBorderColor->SetSelectedColor(ColorOfRgb(form.BorderColor));
  cbRegionBorderThickness->setCurrentIndex(form.BorderThickness - kRegionThicknessMin);
  edRegionBorderOpacity->setValue(form.BorderOpacity);
  Editor().PositionField(TEditPanelField::RegionCoords)->setText(form.Coords);
}

// Starts from the present values rather than from an empty form, so whatever ClearRegionForm
// leaves alone carries over to the next region. The type word is ignored because the three shapes
// share the same fields.
void TRegionPage::ClearForm(const QString&) {
  TRegionForm form = Form();
  ClearRegionForm(form);
  SetForm(form);
  // The event editors carry nothing over; they get default-constructed forms.
  tsRegionMouseOverEvent->SetForm(TMouseOverForm());
  tsRegionMouseClickEvent->SetForm(TMouseClickForm());
  pictures_ = TInfoBoxPictures(ProjectDir());  // nothing dropped so far
}

void TRegionPage::SetItemName(const QString& name) { edRegionName->setText(name); }

void TRegionPage::NewStarted(const QString&) {
  // If this changes the tab, pageControlRegionsChange runs at once and passes on the empty editor
  // of "Region Setting". The call below must come afterwards, so that the tool bar ends up at the
  // mouse over description whichever tab was open before.
  pageControlRegions->setCurrentWidget(tsRegionGeneral);
  Editor().AttachTextToolbar(tsRegionMouseOverEvent->DescriptionPanel(), tsRegionMouseOverEvent->DescriptionEdit());
}

// Compares the current tab by widget and not by index, so the tabs can be reordered without
// touching this function.
TDescriptionEditor TRegionPage::DescriptionEditor() const {
  if (pageControlRegions->currentWidget() == tsRegionMouseOverEvent)
    return {tsRegionMouseOverEvent->DescriptionPanel(), tsRegionMouseOverEvent->DescriptionEdit()};
  if (pageControlRegions->currentWidget() == tsRegionMouseClickEvent)
    return {tsRegionMouseClickEvent->DescriptionPanel(), tsRegionMouseClickEvent->DescriptionEdit()};
  return {};  // on "Region Setting" the tool bar stays where it is
}

// Passes the empty result on as well; leaving the tool bar in place for it is up to
// AttachTextToolbar.
void TRegionPage::pageControlRegionsChange() {
  const TDescriptionEditor editor = DescriptionEditor();
  Editor().AttachTextToolbar(editor.Panel, editor.Edit);
}

// Tests the live page, not a stored record. The user sees the warning before false is returned, so
// a caller need not add a message.
bool TRegionPage::CheckPosition() {
  if (RegionPositionSet(Form())) return true;
  MessageDlg(QStringLiteral("Please define the coordinates of the region before save!"), TMsgDlgType::mtWarning, mbOK);
  return false;
}

TFlashVarList TRegionPage::EditKeys(const QString& itemId) const { return RegionEditKeys(Form(), itemId); }

// The picture set is committed only at this point, when the record has been written; doing it
// earlier would act on pictures for an edit that might still be given up.
void TRegionPage::RecordWritten(const TOverlayRecord&) { pictures_.Commit(Editor().ProjectXmlPath); }

void TRegionPage::ShowRecord(const TOverlayRegion& rec) {
  // Replaced before the new record is filled in, so that pictures from the region shown before are
  // not committed together with this one.
  pictures_ = TInfoBoxPictures(ProjectDir());  // nothing dropped so far
  // The present form goes in as the second argument, which lets RegionFormOf fall back on values
  // of the page.
  SetForm(RegionFormOf(rec, Form()));
  tsRegionMouseOverEvent->SetForm(MouseOverFormOf(rec.Over));
  tsRegionMouseClickEvent->SetForm(MouseClickFormOf(rec.Click));
}

// Writes into the record passed in, so fields that none of these three steps sets keep the
// caller's values. It returns true in every case; the missing position is dealt with in
// CheckPosition.
bool TRegionPage::RecordFromForm(TOverlayRegion& rec) {
  RegionFormTo(Form(), rec);
  rec.Over = MouseOverRecord(tsRegionMouseOverEvent->Form());
  rec.Click = MouseClickRecord(tsRegionMouseClickEvent->Form());
  return true;
}

void TRegionPage::bbRegionSetTransparentClick() {
  // Goes through the whole form, so the name, coordinates and other values unaffected by
  // SetRegionTransparent come back as they were. Only the controls change; no record is written
  // here.
  TRegionForm form = Form();
  SetRegionTransparent(form);
  SetForm(form);
}
