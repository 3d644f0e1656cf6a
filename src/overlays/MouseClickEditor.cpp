/*
 * Builds the controls of the click page and carries their values to and from a TMouseClickForm.
 * Checking an action radio, whether by hand, through its picture or through SetKind, raises
 * toggled, and ActionChanged then shows either the link group or the info box group. Form and
 * SetForm cover both groups whatever the kind is, so values entered in the hidden group are kept.
 * The link fields travel through a TLinkControls bundle, the info box through TInfoBoxGroup, and
 * the description directly through the panel's memo.
 */
#include "overlays/MouseClickEditor.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "overlays/InfoBoxGroup.h"
#include "overlays/MouseEventParts.h"
#include "overlays/PageParts.h"

TMouseClickEditor::TMouseClickEditor(const TMouseEventNames& names, QWidget* parent)
    : QWidget(parent), othersEnterChecks_(names.OthersEnterChecks) {
  // The name has to be set before ScrolledContent runs, which derives the scroll area's name from
  // it: "tsRegionMouseClickEvent" leads to "tsRegionMouseClickEventScroll".
  setObjectName(names.Name("ts", QStringLiteral("MouseClickEvent")));
  const auto name = [&](const char* prefix, const char* rest) { return names.Name(prefix, QLatin1String(rest)); };

  auto* action = new QGroupBox(QStringLiteral("Action"), this);
  rdUrlAddress = new QRadioButton(QStringLiteral("Url Address"), action);
  rdUrlAddress->setObjectName(name("rd", "PointClickUrlAddress"));
  rdInfoBoxH = new QRadioButton(action);
  rdInfoBoxH->setObjectName(name("rd", "PointClickInfoBoxH"));
  rdInfoBoxV = new QRadioButton(action);
  rdInfoBoxV->setObjectName(name("rd", "PointClickInfoBoxV"));
  auto* actions = new QButtonGroup(this);
  auto* actionLayout = new QGridLayout(action);
  actionLayout->addWidget(rdUrlAddress, 0, 0, 1, 2);
  // The mouse-over editor takes five numbers from FirstPicture on, so the pictures here follow
  // them: TntImage6 and TntImage7 for placemarks (1 + 5), TntImage13 and TntImage14 for regions (8
  // + 5).
  const int firstPicture = names.FirstPicture + 5;
  const struct {
    QRadioButton* radio;
    TKindPicture picture;
    const char* hint;
  } boxes[] = {{rdInfoBoxH, TKindPicture::InfoBoxH, "Horizontal Infobox"},
               {rdInfoBoxV, TKindPicture::InfoBoxV, "Vertical Infobox"}};
  // Row 0 holds the url radio, so the info boxes start at row 1 and row - 1 counts their pictures
  // from 0.
  int row = 1;
  for (const auto& b : boxes) {
    TClickablePicture* picture = NewKindPicture(b.picture, firstPicture + row - 1, action);
    picture->setToolTip(QLatin1String(b.hint));
    QRadioButton* radio = b.radio;
    connect(picture, &TClickablePicture::Clicked, radio, [radio] { radio->setChecked(true); });
    actionLayout->addWidget(radio, row, 0);
    actionLayout->addWidget(picture, row, 1);
    ++row;
  }
  actionLayout->setRowStretch(row, 1);
  for (QRadioButton* radio : {rdUrlAddress, rdInfoBoxH, rdInfoBoxV}) {
    actions->addButton(radio);
    // A change of choice toggles two radios, the old one off and the new one on; reacting only to
    // the one switched on runs ActionChanged once.
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ActionChanged();
    });
  }

  gbUrl = new QGroupBox(QStringLiteral("Linking to url address"), this);
  gbUrl->setObjectName(name("gb", "PointClickUrl"));
  edUrl = new QLineEdit(gbUrl);
  edUrl->setObjectName(name("ed", "MouseClickUrl"));
  // The target radios exclude one another because they share the parent gbUrl; a radio added under
  // another parent would need a button group.
  rbUrlSame = new QRadioButton(QStringLiteral("Same Window"), gbUrl);
  rbUrlSame->setObjectName(name("rb", "MouseClickUrlSame"));
  rbUrlPopup = new QRadioButton(QStringLiteral("Popup Window"), gbUrl);
  rbUrlPopup->setObjectName(name("rb", "MouseClickUrlPopup"));
  rbUrlOthers = new QRadioButton(QStringLiteral("Others"), gbUrl);
  rbUrlOthers->setObjectName(name("rb", "MouseClickUrlOthers"));
  edUrlOthers = new QLineEdit(gbUrl);
  edUrlOthers->setObjectName(name("ed", "MouseClickUrlOthers"));
  edUrlOthers->installEventFilter(this);
  auto* urlLayout = new QVBoxLayout(gbUrl);
  urlLayout->addWidget(new QLabel(QStringLiteral("Url Address  (e.g. http://www.example.com/page.html)"), gbUrl));
  urlLayout->addWidget(edUrl);
  urlLayout->addWidget(new QLabel(QStringLiteral("Target"), gbUrl));
  auto* targets = new QHBoxLayout;
  targets->addWidget(rbUrlSame);
  targets->addWidget(rbUrlPopup);
  targets->addWidget(rbUrlOthers);
  targets->addWidget(edUrlOthers, 1);
  urlLayout->addLayout(targets);
  urlLayout->addStretch(1);

  gbInfoBox = new TInfoBoxGroup(names, true, this);
  panelDescription = new TDescriptionPanel(name("panel", "PointClickInfoBoxDescription"),
                                           name("mmo", "PointClickInfoBoxDescription"), gbInfoBox);
  gbInfoBox->DescriptionSlot()->addWidget(panelDescription);

  // Adding the groups to this layout also moves them from the page onto the scrolled content
  // widget.
  auto* layout = new QHBoxLayout(ScrolledContent(this));
  layout->addWidget(action);
  layout->addWidget(gbUrl, 2);
  layout->addWidget(gbInfoBox, 2);

  // Checking a radio runs ActionChanged at once through the connections above, so this has to wait
  // until both groups exist.
  rdUrlAddress->setChecked(true);
  rbUrlPopup->setChecked(true);
  ActionChanged();
}

QPlainTextEdit* TMouseClickEditor::DescriptionEdit() const { return panelDescription->Memo(); }

bool TMouseClickEditor::eventFilter(QObject* watched, QEvent* event) {
  // Focus in the field selects "Others" only if the owner's names ask for it: placemarks do, while
  // for regions the target choice stays as it was. The event is passed on afterwards so that the
  // field still handles its own focus.
  if (watched == edUrlOthers && event->type() == QEvent::FocusIn && othersEnterChecks_) rbUrlOthers->setChecked(true);
  return QWidget::eventFilter(watched, event);
}

TMouseClickKind TMouseClickEditor::Kind() const {
  if (rdInfoBoxH->isChecked()) return TMouseClickKind::InfoBoxH;
  if (rdInfoBoxV->isChecked()) return TMouseClickKind::InfoBoxV;
  return TMouseClickKind::UrlAddress;
}

// Goes through the radios so that visibility follows by signal. Setting the kind that is already
// checked emits nothing, and the groups stay as they are.
void TMouseClickEditor::SetKind(TMouseClickKind kind) {
  switch (kind) {
    case TMouseClickKind::UrlAddress: rdUrlAddress->setChecked(true); break;
    case TMouseClickKind::InfoBoxH: rdInfoBoxH->setChecked(true); break;
    case TMouseClickKind::InfoBoxV: rdInfoBoxV->setChecked(true); break;
  }
}

void TMouseClickEditor::ActionChanged() {
  const bool url = Kind() == TMouseClickKind::UrlAddress;
  gbUrl->setVisible(url);
  gbInfoBox->setVisible(!url);
}

// Reads hidden controls too; a reader of the form has to look at Kind to know whether Link or
// InfoBox applies.
TMouseClickForm TMouseClickEditor::Form() const {
  TMouseClickForm form;
  form.Kind = Kind();
  form.Link = LinkControls().Form();
  form.Description = DescriptionEdit()->toPlainText();
  form.InfoBox = gbInfoBox->Form();
  return form;
}

// Fills both groups first and sets the kind last, so the group that becomes visible already holds
// the new values.
void TMouseClickEditor::SetForm(const TMouseClickForm& form) {
  LinkControls().SetForm(form.Link);
  DescriptionEdit()->setPlainText(form.Description);
  gbInfoBox->SetForm(form.InfoBox);
  SetKind(form.Kind);
}

// Bundles pointers to the live widgets, which stay owned by the page; Form and SetForm both use
// it, so they work on the same five controls.
TLinkControls TMouseClickEditor::LinkControls() const {
  return {edUrl, rbUrlSame, rbUrlPopup, rbUrlOthers, edUrlOthers};
}

// The chosen action and the link fields are left alone. The description needs its own clear
// because its memo is separate from the TInfoBoxForm.
void TMouseClickEditor::ResetInfoBox() {
  gbInfoBox->SetForm(TInfoBoxForm());
  DescriptionEdit()->clear();
}

void TMouseClickEditor::SetPictures(TInfoBoxPictures* pictures) { gbInfoBox->SetPictures(pictures); }
