/*
 * Lets the user edit one image overlay. Values travel as a TLogoForm: Form reads the controls, the
 * editor's position fields and the link group, SetForm writes them back, and both the record and
 * the edit panel's keys are made from that form. A browsed or deleted picture goes through
 * pictures_, which starts afresh whenever a record is shown or the page is cleared and is
 * committed in RecordWritten. CheckPosition holds the conditions that stop a save; RecordFromForm
 * refuses nothing.
 */
#include "overlays/LogoPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/overlays/OverlayLink.h"
#include "mainwindow/DialogParts.h"
#include "overlays/OverlayPageRegistry.h"
#include "overlays/PageParts.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/Named.h"

OLVANTA_OVERLAY_PAGE(TLogoPage)

using F = TEditPanelField;

TLogoPage::TLogoPage(TfrmAdvancedFunction& editor)
    : TOverlayPageOf<TOverlayLogo>(editor), pictures_(editor.ProjectDir()) {
  QWidget* body = Body();
  edLogoName = Named(new QLineEdit(body), "edLogoName");
  cbLogoCategory = NewCategoryCombo(body, "cbLogoCategory");
  edLogoImage = Named(new QLineEdit(body), "edLogoImage");
  // Not typed into: the name changes only through the two buttons and SetForm, so pictures_ gets
  // to handle each change the user makes.
  edLogoImage->setEnabled(false);
  bbLogoImageBrowse = Named(new QPushButton(body), "bbLogoImageBrowse");
  bbLogoImageBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  bbLogoImageBrowse->setToolTip(QStringLiteral("Browse..."));
  bbLogoImageDelete = Named(new QPushButton(body), "bbLogoImageDelete");
  bbLogoImageDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  connect(bbLogoImageBrowse, &QPushButton::clicked, this, [this] { bbLogoImageBrowseClick(); });
  connect(bbLogoImageDelete, &QPushButton::clicked, this, [this] { bbLogoImageDeleteClick(); });
  edLogoMaxW = NewNumberBox(body, "edLogoMaxW", kLogoSizeMin, kLogoSizeMax, kLogoSizeNew);
  edLogoMaxH = NewNumberBox(body, "edLogoMaxH", kLogoSizeMin, kLogoSizeMax, kLogoSizeNew);
  // Lets eventFilter catch Enter in both boxes before they handle it themselves.
  for (QSpinBox* size : {edLogoMaxW, edLogoMaxH}) size->installEventFilter(this);
  lbLogoOriginalSize = Named(new QLabel(body), "lbLogoOriginalSize");

  auto* link = Named(new QGroupBox(QStringLiteral("Setup a link for this image/logo"), body), "gbLogoUrl");
  edLogoUrl = Named(new QLineEdit(link), "edLogoUrl");
  // The three radio buttons share the group box as parent, which makes them exclude one another.
  rbLogoUrlSame = Named(new QRadioButton(QStringLiteral("Same Window"), link), "rbLogoUrlSame");
  rbLogoUrlPopup = Named(new QRadioButton(QStringLiteral("Popup Window"), link), "rbLogoUrlPopup");
  rbLogoUrlOthers = Named(new QRadioButton(QStringLiteral("Others"), link), "rbLogoUrlOthers");
  edLogoUrlOthers = Named(new QLineEdit(link), "edLogoUrlOthers");
  edLogoUrlOthers->installEventFilter(this);
  auto* linkLayout = new QGridLayout(link);
  linkLayout->setVerticalSpacing(3);
  linkLayout->addWidget(Caption(link, "lbLogoUrl", QStringLiteral("Url Address")), 0, 0, 1, 3);
  linkLayout->addWidget(Note(link, "lbLogoUrlExample", QStringLiteral("(e.g. http://www.example.com/page.html)")), 1, 0,
                        1, 3);
  linkLayout->addWidget(edLogoUrl, 2, 0, 1, 3);
  linkLayout->addWidget(Caption(link, "lbLogoUrlTarget", QStringLiteral("Target")), 3, 0, 1, 3);
  linkLayout->addWidget(rbLogoUrlSame, 4, 0);
  linkLayout->addWidget(rbLogoUrlPopup, 4, 1);
  linkLayout->addWidget(rbLogoUrlOthers, 5, 0);
  linkLayout->addWidget(edLogoUrlOthers, 5, 1, 1, 2);
  linkLayout->setColumnStretch(2, 1);
  linkLayout->setRowStretch(6, 1);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->addWidget(Caption(body, "lbLogoName", QStringLiteral("Name")), 0, 0);
  grid->addWidget(edLogoName, 0, 1, 1, 5);
  grid->addWidget(Caption(body, "lbLogoCategory", QStringLiteral("Category ID")), 1, 0);
  grid->addWidget(cbLogoCategory, 1, 1);
  grid->addWidget(Note(body, "lbLogoCategoryNote", QStringLiteral("(0 - Unassigned)")), 1, 2, 1, 4);
  grid->addWidget(Caption(body, "lbLogoImage", QStringLiteral("Image")), 2, 0);
  auto* image = new QHBoxLayout;
  image->addWidget(edLogoImage, 1);
  image->addWidget(bbLogoImageBrowse);
  image->addWidget(bbLogoImageDelete);
  grid->addLayout(image, 2, 1, 1, 5);
  grid->addWidget(Caption(body, "lbLogoMaxSize", QStringLiteral("Max. Size")), 3, 0);
  grid->addWidget(edLogoMaxW, 3, 1);
  grid->addWidget(Caption(body, "lbLogoMaxX", QStringLiteral("X")), 3, 2);
  grid->addWidget(edLogoMaxH, 3, 3);
  grid->addWidget(Caption(body, "lbLogoPixel", QStringLiteral("pixel (*)")), 3, 4);
  grid->addWidget(lbLogoOriginalSize, 4, 1, 1, 5);
  grid->setColumnStretch(5, 1);
  grid->setRowStretch(5, 1);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(16);
  columns->addLayout(grid, 1);
  columns->addWidget(link, 1);
  BodyLayout()->addWidget(PageHeading(body, "lbLogoHeading", QStringLiteral("Edit Image/Logo")));
  BodyLayout()->addLayout(columns, 1);
  AddCloseButton("bbLogoClose");
  // Has to stay at the end: SetForm writes to the controls made above. It also writes the editor's
  // LogoX and LogoY fields, so the editor must have created those before it builds this page.
  SetForm(TLogoForm());
}

TLogoForm TLogoPage::Form() const {
  TLogoForm form;
  form.Name = edLogoName->text();
  // With no entry chosen the index is -1, which is stored as 0, the unassigned category. The row
  // number itself is the category ID.
  form.Category = std::max(0, cbLogoCategory->currentIndex());
  form.Image = edLogoImage->text();
  form.MaxW = edLogoMaxW->value();
  form.MaxH = edLogoMaxH->value();
  // The position is not held on this page; the editor's own fields are read, so the form has
  // whatever they show at this moment.
  form.X = Editor().PositionField(F::LogoX)->text();
  form.Y = Editor().PositionField(F::LogoY)->text();
  form.Click = OverlayUrlOf(LinkControls().Form());
  return form;
}

// The counterpart of Form; a value added to one needs its line in the other. The size boxes hold
// their range, so a size outside kLogoSizeMin to kLogoSizeMax ends up at the nearer bound.
void TLogoPage::SetForm(const TLogoForm& form) {
  edLogoName->setText(form.Name);
  cbLogoCategory->setCurrentIndex(form.Category);
  edLogoImage->setText(form.Image);
  edLogoMaxW->setValue(form.MaxW);
  edLogoMaxH->setValue(form.MaxH);
  Editor().PositionField(F::LogoX)->setText(form.X);
  Editor().PositionField(F::LogoY)->setText(form.Y);
  LinkControls().SetForm(OverlayLinkFormOf(form.Click));
}

// Bundles the link widgets for the shared conversion code. Form and SetForm both go through it, so
// reading and writing use the same widgets in the same order.
TLinkControls TLogoPage::LinkControls() const {
  return {edLogoUrl, rbLogoUrlSame, rbLogoUrlPopup, rbLogoUrlOthers, edLogoUrlOthers};
}

void TLogoPage::ShowSize() { lbLogoOriginalSize->setText(LogoSizeCaption(ProjectDir(), edLogoImage->text())); }

void TLogoPage::ClearForm(const QString&) {
  // Starts from the values now on the page, so whatever ClearLogoForm does not touch comes through
  // unchanged.
  TLogoForm form = Form();
  ClearLogoForm(form);
  SetForm(form);
  // The size caption is not part of the form, so SetForm leaves it standing.
  lbLogoOriginalSize->clear();
  pictures_ = TInfoBoxPictures(ProjectDir());  // nothing dropped so far
}

void TLogoPage::SetItemName(const QString& name) { edLogoName->setText(name); }

void TLogoPage::ShowRecord(const TOverlayLogo& rec) {
  pictures_ = TInfoBoxPictures(ProjectDir());  // nothing dropped so far
  // The present form goes in as well, as the base for the values of the record.
  SetForm(LogoFormOf(rec, Form()));
  // Reads the image field, so it has to follow SetForm.
  ShowSize();
}

// Replaces the whole record with one made from the form and never refuses; the checks that can are
// in CheckPosition.
bool TLogoPage::RecordFromForm(TOverlayLogo& rec) {
  rec = LogoRecord(Form());
  return true;
}

// Asks for the picture first and the position second, so the user sees one message at a time, and
// either one missing returns false.
bool TLogoPage::CheckPosition() {
  const TLogoForm form = Form();
  if (!LogoPictureSet(form)) {
    ShowInfo(QStringLiteral("Please load an image for this logo"));
    return false;
  }
  if (!LogoPositionSet(form)) {
    MessageDlg(QStringLiteral("Please define the position of the logo before save!"), TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  return true;
}

// The item's ID is not needed: the keys come from the page's present values, saved or not, just as
// for a new item.
TFlashVarList TLogoPage::EditKeys(const QString&) const { return LogoKeys(Form()); }

TFlashVarList TLogoPage::NewKeys() const { return LogoKeys(Form()); }

// Commits only once the record is written, because until then the stored item may still name the
// old picture.
void TLogoPage::RecordWritten(const TOverlayRecord&) { pictures_.Commit(Editor().ProjectXmlPath); }

void TLogoPage::bbLogoImageBrowseClick() {
  const TFileDialogResult chosen = Ui().FileDialog(TInfoBoxPictures::OpenRequest());
  // A cancelled dialog or an empty name leaves the picture and its caption as they were.
  if (!chosen.accepted || chosen.fileName().isEmpty()) return;
  // A picture that is not taken leaves the field as it was; Load said why.
  edLogoImage->setText(pictures_.Load(edLogoImage->text(), chosen.fileName()));
  ShowSize();
}

void TLogoPage::bbLogoImageDeleteClick() {
  edLogoImage->setText(pictures_.Delete(edLogoImage->text()));
  // Set directly, without looking up a size through ShowSize.
  lbLogoOriginalSize->setText(QStringLiteral("No image selected"));
}

// The keys are put in place before the panel reloads, and the editor's own mode is passed back so
// that the reload does not switch between editing and adding.
void TLogoPage::edLogoMaxKeyPress() {
  Editor().ExtraFlashVars = LogoKeys(Form());
  Editor().ReloadEditPanel(Editor().EditMode);
}

void TLogoPage::edLogoUrlOthersEnter() { rbLogoUrlOthers->setChecked(true); }

bool TLogoPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == edLogoMaxW || watched == edLogoMaxH)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The key never reaches the box, so the typed text is turned into its value here; Form reads
      // value(), not the text.
      static_cast<QSpinBox*>(watched)->interpretText();
      edLogoMaxKeyPress();
      // Swallows the key, which could otherwise travel on and press a default button of the
      // window.
      return true;
    }
  }
  // Does not return, so the field still gets its focus event and shows the cursor as usual.
  if (event->type() == QEvent::FocusIn && watched == edLogoUrlOthers) edLogoUrlOthersEnter();
  return TOverlayPageOf<TOverlayLogo>::eventFilter(watched, event);
}
