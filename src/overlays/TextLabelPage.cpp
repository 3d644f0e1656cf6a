/*
 * Builds the page for text labels and converts between its controls, a TTextLabelForm and a
 * TOverlayTextLabel. Unlike a page with sub-pages it has a single sheet, so the text tool bar has
 * one fixed target. Form() and SetForm() are the way in and out for the other methods, and both
 * also reach the two position fields that belong to the editor. The width handler reacts to the
 * user's clicks alone, which keeps loading a record from changing its width.
 */
#include "overlays/TextLabelPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "mainwindow/DialogParts.h"
#include "overlays/MouseEventParts.h"
#include "overlays/OverlayPageRegistry.h"
#include "overlays/PageParts.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"

OLVANTA_OVERLAY_PAGE(TTextLabelPage)

using F = TEditPanelField;

TTextLabelPage::TTextLabelPage(TfrmAdvancedFunction& editor) : TOverlayPageOf<TOverlayTextLabel>(editor) {
  // The controls are created first and placed afterwards; the order of creation is also Qt's
  // default order for the Tab key.
  QWidget* body = Body();
  edTxtLabelName = Named(new QLineEdit(body), "edTxtLabelName");
  cbTxtLabelCategory = NewCategoryCombo(body, "cbTxtLabelCategory");

  panelTxtLabelText = new TDescriptionPanel(QStringLiteral("panelTxtLabelText"), QStringLiteral("mmoTxtLabelText"),
                                            body, QStringLiteral("Text"));
  // The memo belongs to the panel. This pointer is a shortcut to it for Form(), SetForm() and
  // DescriptionEditor().
  mmoTxtLabelText = panelTxtLabelText->Memo();

  // The caption is a separate widget, handed back through the last argument, and CheckRow later
  // puts the check box into the layout.
  chkboxTxtLabelBgColor = NewCaptionedCheck(body, "chkboxTxtLabelBgColor", "lbTxtLabelBgColor",
                                            QStringLiteral("Background Color"), &lbTxtLabelBgColor);
  cpbTxtLabelBgColor = NewEditorColorButton(body, "cpbTxtLabelBgColor", 0xFFFFFF);
  edTxtLabelAlpha = NewNumberBox(body, "edTxtLabelAlpha", kLabelOpacityMin, kLabelOpacityMax, 100);
  chkboxTxtLabelWidthAuto = NewCaptionedCheck(body, "chkboxTxtLabelWidthAuto", "lbTxtLabelWidth",
                                              QStringLiteral("Auto adjust label width"), &lbTxtLabelWidth);
  // Connected to clicked and not to toggled: clicked is not emitted by setChecked, so SetForm can
  // untick the box and load a stored width without the handler replacing it.
  connect(chkboxTxtLabelWidthAuto, &QCheckBox::clicked, this, [this] { chkboxTxtLabelWidthAutoClick(); });
  edTxtLabelWidth = NewNumberBox(body, "edTxtLabelWidth", kLabelWidthMin, kLabelWidthMax, 240);
  chkTxtLabelCenterText = NewCaptionedCheck(body, "chkTxtLabelCenterText", "lbTxtLabelCenterText",
                                            QStringLiteral("Auto Centered the Label"), &lbTxtLabelCenterText);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  grid->addWidget(Caption(body, "lbTxtLabelName", QStringLiteral("Name")), 0, 0);
  grid->addWidget(edTxtLabelName, 0, 1, 1, 2);
  grid->addWidget(Caption(body, "lbTxtLabelCategory", QStringLiteral("Category ID")), 1, 0);
  auto* category = new QHBoxLayout;
  category->addWidget(cbTxtLabelCategory);
  category->addWidget(Note(body, "lbTxtLabelCategoryNote", QStringLiteral("(0 - Unassigned)")));
  category->addStretch(1);
  grid->addLayout(category, 1, 1, 1, 2);
  // The text spans rows 2 to 5 in columns 0 and 1, and the side column spans the same rows in
  // column 2, so both share one height.
  grid->addWidget(panelTxtLabelText, 2, 0, 4, 2);

  auto* side = new QVBoxLayout;
  side->setSpacing(4);
  side->addWidget(CheckRow(chkboxTxtLabelBgColor));
  side->addWidget(cpbTxtLabelBgColor);
  auto* opacity = new QHBoxLayout;
  opacity->addWidget(Caption(body, "lbTxtLabelAlpha", QStringLiteral("Opacity")));
  opacity->addWidget(edTxtLabelAlpha);
  opacity->addWidget(Note(body, "lbTxtLabelAlphaNote", QStringLiteral("( 0 - 100 )")));
  opacity->addStretch(1);
  side->addLayout(opacity);
  side->addWidget(CheckRow(chkboxTxtLabelWidthAuto));
  auto* width = new QHBoxLayout;
  width->addWidget(edTxtLabelWidth);
  width->addWidget(Caption(body, "lbTxtLabelPixels", QStringLiteral("pixels")));
  width->addStretch(1);
  side->addLayout(width);
  side->addWidget(CheckRow(chkTxtLabelCenterText));
  side->addStretch(1);
  grid->addLayout(side, 2, 2, 4, 1);
  // Spare width is shared 3 to 2 between the text and the side column.
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 2);
  // Row 5 is the last row spanned by both, so extra height goes to the text and leaves the name
  // and category rows compact.
  grid->setRowStretch(5, 1);

  BodyLayout()->addWidget(PageHeading(body, "lbTxtLabelHeading", QStringLiteral("Edit Label")));
  BodyLayout()->addLayout(grid, 1);
  AddCloseButton("bbTxtLabelClose");
  // The starting state until a form is set. The handler does not run for this, so the width box
  // keeps its 240.
  chkboxTxtLabelWidthAuto->setChecked(true);
}

// Reads the controls as they stand. The width is taken even while the automatic width is on, so
// the number is not lost when the box is ticked.
TTextLabelForm TTextLabelPage::Form() const {
  TTextLabelForm form;
  form.Name = edTxtLabelName->text();
  // Without a selection the index is -1, and the category becomes 0.
  form.Category = std::max(0, cbTxtLabelCategory->currentIndex());
  form.Text = mmoTxtLabelText->toPlainText();
  form.BgEnabled = chkboxTxtLabelBgColor->isChecked();
  form.BgColor = RgbOfColor(cpbTxtLabelBgColor->SelectedColor());
  form.BgOpacity = edTxtLabelAlpha->value();
  form.AutoWidth = chkboxTxtLabelWidthAuto->isChecked();
  form.Width = edTxtLabelWidth->value();
  form.Centered = chkTxtLabelCenterText->isChecked();
  // X and Y stay texts here; whether they amount to a position is decided by TextLabelPositionSet.
  form.X = Editor().PositionField(F::TxtLabelX)->text();
  form.Y = Editor().PositionField(F::TxtLabelY)->text();
  return form;
}

// Must cover the same fields as Form(), since ClearForm and ShowRecord feed values read there back
// through here.
void TTextLabelPage::SetForm(const TTextLabelForm& form) {
  edTxtLabelName->setText(form.Name);
  cbTxtLabelCategory->setCurrentIndex(form.Category);
  mmoTxtLabelText->setPlainText(form.Text);
  chkboxTxtLabelBgColor->setChecked(form.BgEnabled);
  cpbTxtLabelBgColor->SetSelectedColor(ColorOfRgb(form.BgColor));
  edTxtLabelAlpha->setValue(form.BgOpacity);
  chkboxTxtLabelWidthAuto->setChecked(form.AutoWidth);
  edTxtLabelWidth->setValue(form.Width);
  chkTxtLabelCenterText->setChecked(form.Centered);
  Editor().PositionField(F::TxtLabelX)->setText(form.X);
  Editor().PositionField(F::TxtLabelY)->setText(form.Y);
}

void TTextLabelPage::ClearForm(const QString&) {
  // Reading first keeps the values that ClearTextLabelForm does not reset.
  TTextLabelForm form = Form();
  ClearTextLabelForm(form);
  SetForm(form);
}

void TTextLabelPage::SetItemName(const QString& name) { edTxtLabelName->setText(name); }

// The current form is passed along with the record, so TextLabelFormOf can draw on values already
// on the page.
void TTextLabelPage::ShowRecord(const TOverlayTextLabel& rec) { SetForm(TextLabelFormOf(rec, Form())); }

bool TTextLabelPage::CheckPosition() {
  if (TextLabelPositionSet(Form())) return true;
  MessageDlg(QStringLiteral("Please define the position of the text label before save!"), TMsgDlgType::mtWarning,
             mbOK);
  return false;
}

// Replaces the whole record, so nothing the caller put into rec survives. Anything that has to be
// kept must come from the form.
bool TTextLabelPage::RecordFromForm(TOverlayTextLabel& rec) {
  rec = TextLabelRecord(Form());
  return true;
}

// Built from the form alone; the item id is not used for labels.
TFlashVarList TTextLabelPage::EditKeys(const QString&) const { return TextLabelEditKeys(Form()); }

TDescriptionEditor TTextLabelPage::DescriptionEditor() const { return {panelTxtLabelText, mmoTxtLabelText}; }

void TTextLabelPage::chkboxTxtLabelWidthAutoClick() {
  // Ticking the box leaves the number alone. Unticking sets it to kLabelWidthUnticked, even over a
  // width typed earlier: the initial 240 is gone after one click off and on again.
  if (!chkboxTxtLabelWidthAuto->isChecked()) edTxtLabelWidth->setValue(kLabelWidthUnticked);
}
