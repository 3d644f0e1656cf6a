/*
 * Implements the editor page for placemarks, with tabs for general settings, the mouse-over event
 * and the mouse click event. Data moves in two steps: ShowRecord turns a record into a form struct
 * and SetForm fills the controls; on the way back Form collects the controls and RecordFromForm
 * builds the record. The X and Y fields belong to the editor, not to this page. Both event tabs
 * share pictures_, which starts afresh for each placemark shown or begun and is committed once the
 * record is written.
 */
#include "overlays/PlacemarkPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "overlays/MouseClickEditor.h"
#include "overlays/MouseEventParts.h"
#include "overlays/MouseOverEditor.h"
#include "overlays/OverlayPageRegistry.h"
#include "overlays/PlacemarkIconGroup.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/Named.h"

namespace {

QLineEdit* PositionField(const TfrmAdvancedFunction& editor, TEditPanelField field) {
  return editor.PositionField(field);
}

}  // namespace

TPlacemarkPage::TPlacemarkPage(TfrmAdvancedFunction& editor)
    : TOverlayPageOf<TOverlayPoint>(editor), pictures_(editor.ProjectDir()) {
  pageControlPoints = Named(new QTabWidget(Body()), "pageControlPoints");
  BodyLayout()->addWidget(pageControlPoints);

  // "Placemark Setting".
  tsGeneral = Named(new QWidget, "tsGeneral");
  edPointName = Named(new QLineEdit(tsGeneral), "edPointName");
  cbPointCategory = Named(new QComboBox(tsGeneral), "cbPointCategory");
  // Index and number agree, so Form and SetForm use the index as the category.
  for (int i = 0; i <= 20; ++i) cbPointCategory->addItem(QString::number(i));
  panelPointLabelText = new TDescriptionPanel(QStringLiteral("panelPointLabelText"), QStringLiteral("mmoPointLabelText"),
                                              tsGeneral, QStringLiteral("Label of the placemark"));
  cbPointTextPosition = Named(new QComboBox(tsGeneral), "cbPointTextPosition");
  // The order matters: the index is stored as the label position, so 0 is Top and 3 is Right.
  cbPointTextPosition->addItems({QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Left"), QStringLiteral("Right")});
  gbPointIcon = Named(new QGroupBox(QStringLiteral("Icon of the placemark"), tsGeneral), "gbPointIcon");
  IconGroup = new TPlacemarkIconGroup(QStringLiteral("Angle"), QStringLiteral("Size"), gbPointIcon);
  // Replaces the folder the group took from the global WorkProjectDir with the one of this editor.
  IconGroup->ProjectDir = ProjectDir();
  auto* iconLayout = new QVBoxLayout(gbPointIcon);
  iconLayout->addWidget(IconGroup);
  iconLayout->addStretch(1);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Name"), tsGeneral), 0, 0);
  fields->addWidget(edPointName, 0, 1, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("Category ID"), tsGeneral), 1, 0);
  fields->addWidget(cbPointCategory, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("(0 - Unassigned)"), tsGeneral), 1, 2);
  auto* position = new QHBoxLayout;
  position->addWidget(new QLabel(QStringLiteral("Position"), tsGeneral));
  position->addWidget(cbPointTextPosition);
  position->addStretch(1);
  auto* labelColumn = new QVBoxLayout;
  labelColumn->addLayout(fields);
  labelColumn->addWidget(panelPointLabelText, 1);
  labelColumn->addLayout(position);
  auto* general = new QHBoxLayout(tsGeneral);
  general->addLayout(labelColumn, 1);
  general->addWidget(gbPointIcon);
  pageControlPoints->addTab(tsGeneral, QStringLiteral("Placemark Setting"));

  // "Mouse Over Event" and "Mouse Click Event".
  tsMouseOverEvent = new TMouseOverEditor(TMouseEventNames::Placemark());
  tsMouseClickEvent = new TMouseClickEditor(TMouseEventNames::Placemark());
  // Both tabs keep working with the same object. Later resets assign a new value to pictures_ in
  // place, so this address stays valid for the page's life.
  tsMouseOverEvent->SetPictures(&pictures_);
  tsMouseClickEvent->SetPictures(&pictures_);
  pageControlPoints->addTab(tsMouseOverEvent, QStringLiteral("Mouse Over Event"));
  pageControlPoints->addTab(tsMouseClickEvent, QStringLiteral("Mouse Click Event"));

  AddCloseButton("bbPointClose");

  // Connected after the tabs are added, because adding the first tab already emits currentChanged
  // and would attach the toolbar while the page is still being built.
  connect(pageControlPoints, &QTabWidget::currentChanged, this, &TPlacemarkPage::pageControlPointsChange);
}

QPlainTextEdit* TPlacemarkPage::mmoPointLabelText() const { return panelPointLabelText->Memo(); }

// Empties the form for a new placemark but keeps the icon used last; the default icon is set only
// while there is none. The numbers are reset separately, because a kept Flash icon would otherwise
// hand its angle and size to the new placemark.
void TPlacemarkPage::ClearForm(const QString&) {
  edPointName->clear();
  PositionField(Editor(), TEditPanelField::PointX)->clear();
  PositionField(Editor(), TEditPanelField::PointY)->clear();
  mmoPointLabelText()->clear();
  IconGroup->ProjectDir = ProjectDir();
  if (IconGroup->Icon.Value.isEmpty()) {
    IconGroup->Icon = PlacemarkIconOfValue(ProjectDir(), DefaultPlacemarkIcon());
    IconGroup->IconChange();
  }
  // The category stays as the placemark shown last had it.
  tsMouseOverEvent->SetForm(TMouseOverForm());
  tsMouseClickEvent->SetForm(TMouseClickForm());
  IconGroup->SetNumbers(0, 100);
  // Index 3 is "Right".
  cbPointTextPosition->setCurrentIndex(3);
  pictures_ = TInfoBoxPictures(ProjectDir());  // nothing dropped so far
}

void TPlacemarkPage::SetItemName(const QString& name) { edPointName->setText(name); }

// Only checks that both coordinates have text, not that they are numbers. With either one empty it
// warns the user and returns false.
bool TPlacemarkPage::CheckPosition() {
  if (!PositionField(Editor(), TEditPanelField::PointX)->text().isEmpty() &&
      !PositionField(Editor(), TEditPanelField::PointY)->text().isEmpty())
    return true;
  MessageDlg(QStringLiteral("Please define the position of the placemark before save!"), TMsgDlgType::mtWarning, mbOK);
  return false;
}

// Joins the two fields with a comma: X "120" and Y "80" give pointCoord "120,80".
TFlashVarList TPlacemarkPage::EditKeys(const QString&) const {
  return {{QStringLiteral("pointCoord"), PositionField(Editor(), TEditPanelField::PointX)->text() + QLatin1Char(',') +
                                             PositionField(Editor(), TEditPanelField::PointY)->text()}};
}

void TPlacemarkPage::NewStarted(const QString&) {
  pageControlPoints->setCurrentWidget(tsGeneral);
  // Attached explicitly, since setCurrentWidget emits no signal when the general tab is already in
  // front and pageControlPointsChange would not run.
  Editor().AttachTextToolbar(panelPointLabelText, mmoPointLabelText());
}

// Picks the text box the formatting toolbar should serve from the tab in front. Any tab other than
// the two event tabs falls back to the label text.
TDescriptionEditor TPlacemarkPage::DescriptionEditor() const {
  if (pageControlPoints->currentWidget() == tsMouseOverEvent)
    return {tsMouseOverEvent->DescriptionPanel(), tsMouseOverEvent->DescriptionEdit()};
  if (pageControlPoints->currentWidget() == tsMouseClickEvent)
    return {tsMouseClickEvent->DescriptionPanel(), tsMouseClickEvent->DescriptionEdit()};
  return {panelPointLabelText, mmoPointLabelText()};
}

void TPlacemarkPage::pageControlPointsChange() {
  const TDescriptionEditor editor = DescriptionEditor();
  Editor().AttachTextToolbar(editor.Panel, editor.Edit);
}

// The pictures are committed only here, after the record has been written, so pictures dropped for
// a placemark that is never written are not committed.
void TPlacemarkPage::RecordWritten(const TOverlayRecord&) { pictures_.Commit(Editor().ProjectXmlPath); }

// Gathers the form from three places: this page's own controls, the editor's position fields and
// the two event tabs. Coordinates stay text as typed. Angle and scale come from the icon group's
// fields, which follow its spin boxes.
TPlacemarkForm TPlacemarkPage::Form() const {
  TPlacemarkForm form;
  form.Name = edPointName->text();
  form.Category = cbPointCategory->currentIndex();
  form.LabelText = mmoPointLabelText()->toPlainText();
  form.LabelPosition = cbPointTextPosition->currentIndex();
  form.X = PositionField(Editor(), TEditPanelField::PointX)->text();
  form.Y = PositionField(Editor(), TEditPanelField::PointY)->text();
  form.Icon = IconGroup->Icon;
  form.Angle = IconGroup->IconAngle;
  form.Scale = IconGroup->IconScale;
  form.Over = tsMouseOverEvent->Form();
  form.Click = tsMouseClickEvent->Form();
  return form;
}

void TPlacemarkPage::SetForm(const TPlacemarkForm& form) {
  edPointName->setText(form.Name);
  // Out-of-range stored values are pulled to the nearest entry: category 25 selects 20, and -1
  // selects 0. Without the clamp such an index would leave the list with no selection, and Form
  // would then return -1.
  cbPointCategory->setCurrentIndex(std::clamp(form.Category, 0, 20));
  mmoPointLabelText()->setPlainText(form.LabelText);
  cbPointTextPosition->setCurrentIndex(std::clamp(form.LabelPosition, 0, 3));
  PositionField(Editor(), TEditPanelField::PointX)->setText(form.X);
  PositionField(Editor(), TEditPanelField::PointY)->setText(form.Y);
  // Angle and size as stored; only Flash icons let them be changed.
  IconGroup->SetIcon(form.Icon);
  // Follows SetIcon so that the last preview refresh shows the new icon with its own numbers.
  // IconChange is not used, as it would overwrite a picture's stored values with 0 and 100.
  IconGroup->SetNumbers(form.Angle, form.Scale);
  tsMouseOverEvent->SetForm(form.Over);
  tsMouseClickEvent->SetForm(form.Click);
}

void TPlacemarkPage::ShowRecord(const TOverlayPoint& rec) {
  pictures_ = TInfoBoxPictures(ProjectDir());  // nothing dropped so far
  // The folder must be current before SetForm, so that a later icon choice looks in this project's
  // icons.
  IconGroup->ProjectDir = ProjectDir();
  SetForm(PlacemarkFormOf(rec, ProjectDir()));
}

// Replaces the whole record with one built from the form. The form carries no id, so the id is
// saved first and put back; without that the edited placemark would lose its identity.
bool TPlacemarkPage::RecordFromForm(TOverlayPoint& rec) {
  const QString id = rec.Id;
  rec = PlacemarkRecord(Form());
  rec.Id = id;
  return true;
}

OLVANTA_OVERLAY_PAGE(TPlacemarkPage)
