/*
 * Drives the link dialog around one shared location field: the checked kind decides which text the
 * field shows, and edits flow back through textChanged into the string remembered for that kind.
 * Checking a radio emits toggled, which runs ToggleType or ToggleTarget; when ToggleType changes
 * the field, edLocationChange runs in turn, so field, memory and Open button stay in step. The
 * signals are connected only after the default radios are checked, so FormCreate makes the first
 * pass itself. OK and Cancel both set Accepted before they end the dialog with done().
 */
#include "mainwindow/uLinkSetup.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "mainwindow/uMain.h"
#include "platform/ui/Named.h"

namespace {

// A label does not fill its background by default, so autoFillBackground must be on for the grey
// Window colour to show.
QLabel* TitleStrip(QWidget* parent, const char* name, const QString& caption) {
  auto* strip = Named(new QLabel(caption, parent), name);
  strip->setAutoFillBackground(true);
  QPalette palette = strip->palette();
  palette.setColor(QPalette::Window, QColor(0xCC, 0xCC, 0xCC));
  palette.setColor(QPalette::WindowText, Qt::black);
  strip->setPalette(palette);
  strip->setContentsMargins(6, 3, 6, 3);
  return strip;
}

// A radio that is checked already emits no toggled, so ToggleType or ToggleTarget does not run for
// it and the location field keeps its text.
void CheckRadio(QRadioButton* radio) {
  if (!radio->isChecked()) radio->setChecked(true);
}

}  // namespace

TfrmLinkSetup::TfrmLinkSetup(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLinkSetup"));
  setWindowTitle(QStringLiteral("Setup Your Link"));
  resize(479, 252);

  pnlLinkTitle = TitleStrip(this, "pnlLinkTitle", QStringLiteral("Link To"));
  // Radio buttons exclude each other among siblings of one parent. The kinds live in pnlType and
  // the targets in pnlTarget, so checking a target never unchecks a kind.
  pnlType = Named(new QWidget(this), "pnlType");
  radTypeRemote = Named(new QRadioButton(QStringLiteral("Web Address"), pnlType), "radTypeRemote");
  radTypeRemote->setChecked(true);
  radTypeLocal = Named(new QRadioButton(QStringLiteral("File Location"), pnlType), "radTypeLocal");
  radTypeGoogle = Named(new QRadioButton(QStringLiteral("Google Map"), pnlType), "radTypeGoogle");
  edLocation = Named(new QLineEdit(this), "edLocation");
  btnGoToUrl = Named(new QPushButton(QStringLiteral("Open..."), this), "btnGoToUrl");
  btnBrowse = Named(new QPushButton(QStringLiteral("Browse..."), this), "btnBrowse");
  btnBrowse->setVisible(false);
  lblUpload = Named(new QLabel(QStringLiteral("* Please upload the file to make the link works"), this), "lblUpload");
  lblUpload->setWordWrap(true);
  lblUpload->setVisible(false);
  pnlTargetTitle = TitleStrip(this, "pnlTargetTitle", QStringLiteral("Show Link In"));
  pnlTarget = Named(new QWidget(this), "pnlTarget");
  radTargetSame = Named(new QRadioButton(QStringLiteral("Same Window"), pnlTarget), "radTargetSame");
  radTargetSame->setChecked(true);
  radTargetPopup = Named(new QRadioButton(QStringLiteral("Popup Window"), pnlTarget), "radTargetPopup");
  radTargetCustom = Named(new QRadioButton(QStringLiteral("Specific Target "), pnlTarget), "radTargetCustom");
  edTargetCustom = Named(new QLineEdit(pnlTarget), "edTargetCustom");
  btnOK = Named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
  btnOK->setDefault(true);
  btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");

  auto* typeRow = new QHBoxLayout(pnlType);
  typeRow->setContentsMargins(0, 0, 0, 0);
  typeRow->addWidget(radTypeRemote);
  typeRow->addWidget(radTypeLocal);
  typeRow->addWidget(radTypeGoogle);
  typeRow->addStretch(1);
  auto* locationRow = new QHBoxLayout;
  locationRow->addWidget(edLocation, 1);
  locationRow->addWidget(btnGoToUrl);
  locationRow->addWidget(btnBrowse);
  auto* targetRow = new QHBoxLayout(pnlTarget);
  targetRow->setContentsMargins(0, 0, 0, 0);
  targetRow->addWidget(radTargetSame);
  targetRow->addWidget(radTargetPopup);
  targetRow->addWidget(radTargetCustom);
  targetRow->addWidget(edTargetCustom, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(pnlLinkTitle);
  layout->addWidget(pnlType);
  layout->addLayout(locationRow);
  layout->addWidget(lblUpload);
  layout->addSpacing(8);
  layout->addWidget(pnlTargetTitle);
  layout->addWidget(pnlTarget);
  layout->addStretch(1);
  layout->addLayout(buttons);

  // A switch emits toggled twice, false from the old radio and true from the new one. Only the
  // true one is handled, and by then the old radio is unchecked, so CheckedKind already gives the
  // new kind.
  for (QRadioButton* radio : {radTypeRemote, radTypeLocal, radTypeGoogle})
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) ToggleType();
    });
  for (QRadioButton* radio : {radTargetSame, radTargetPopup, radTargetCustom})
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) ToggleTarget();
    });
  connect(edLocation, &QLineEdit::textChanged, this, &TfrmLinkSetup::edLocationChange);
  connect(btnGoToUrl, &QPushButton::clicked, this, &TfrmLinkSetup::btnGoToUrlClick);
  connect(btnBrowse, &QPushButton::clicked, this, &TfrmLinkSetup::btnBrowseClick);
  connect(btnOK, &QPushButton::clicked, this, &TfrmLinkSetup::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmLinkSetup::btnCancelClick);

  FormCreate();
}

// WebAddress must be set before ToggleType, which copies it into the field. The closing
// edLocationChange sets the Open button even if the field's text did not change and no signal
// came. Without a main window or its label, MapSearchText stays empty.
void TfrmLinkSetup::FormCreate() {
  WebAddress = QStringLiteral("http://");
  if (frmMain && frmMain->googlemapsearch) MapSearchText = frmMain->googlemapsearch->text();
  ToggleType();
  ToggleTarget();
  edLocationChange();
}

void TfrmLinkSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // dialog; they must not clear Accepted or refill the field.
  if (!event->spontaneous()) FormShow();
}

void TfrmLinkSetup::FormShow() {
  if (radTypeRemote->isChecked() && edLocation->text().trimmed().isEmpty())
    edLocation->setText(QStringLiteral("http://"));
  Accepted = false;
}

// The web address is the fallback: it is returned whenever neither of the other two radios is
// checked.
TLinkKind TfrmLinkSetup::CheckedKind() const {
  if (radTypeLocal->isChecked()) return TLinkKind::FileLocation;
  if (radTypeGoogle->isChecked()) return TLinkKind::MapSearch;
  return TLinkKind::WebAddress;
}

TLinkTargetKind TfrmLinkSetup::CheckedTarget() const {
  if (radTargetPopup->isChecked()) return TLinkTargetKind::Popup;
  if (radTargetCustom->isChecked()) return TLinkTargetKind::Custom;
  return TLinkTargetKind::Same;
}

// Starts from the layout with Open and without Browse, which two of the kinds share, so only the
// file case has to change it. Each setText here passes through edLocationChange under the new
// kind; the old kind's text was stored while it was typed and is not touched.
void TfrmLinkSetup::ToggleType() {
  btnGoToUrl->setVisible(true);
  btnBrowse->setVisible(false);
  lblUpload->setVisible(false);
  switch (CheckedKind()) {
    case TLinkKind::WebAddress:
      edLocation->setText(WebAddress.trimmed().isEmpty() ? QStringLiteral("http://") : WebAddress);
      break;
    case TLinkKind::FileLocation:
      btnGoToUrl->setVisible(false);
      edLocation->setText(FileLocation);
      btnBrowse->setVisible(true);
      lblUpload->setVisible(true);
      break;
    case TLinkKind::MapSearch:
      // Built afresh on each switch to this kind, so an address edited by hand is lost after
      // changing to another kind and back.
      edLocation->setText(MapSearchLink(MapSearchText));
      break;
  }
}

void TfrmLinkSetup::ToggleTarget() {
  const bool custom = radTargetCustom->isChecked();
  edTargetCustom->setEnabled(custom);
  QPalette palette = edTargetCustom->palette();
  // Both colours come from the application palette, because the field's own Base may still be the
  // grey from an earlier call. The text of a disabled field is kept.
  palette.setColor(QPalette::Base, custom ? QGuiApplication::palette().color(QPalette::Base)
                                          : QGuiApplication::palette().color(QPalette::Button));
  edTargetCustom->setPalette(palette);
}

void TfrmLinkSetup::edLocationChange() {
  const QString text = edLocation->text();
  switch (CheckedKind()) {
    case TLinkKind::WebAddress:
      WebAddress = text;
      break;
    case TLinkKind::FileLocation:
      FileLocation = text;
      break;
    // Nothing is remembered here, as ToggleType derives this text from MapSearchText.
    case TLinkKind::MapSearch:
      break;
  }
  btnGoToUrl->setEnabled(GoToUrlEnabled(text));
}

void TfrmLinkSetup::btnGoToUrlClick() {
  // The test and the opening use the same trimmed text, so spaces around an address do not matter
  // here.
  const QString location = edLocation->text().trimmed();
  if (!IsOpenableWebAddress(location)) {
    ShowWarning(LocalText(TMsg::OnlyWebAddressesOpen));
    return;
  }
  OpenURL(location);
}

void TfrmLinkSetup::btnBrowseClick() {
  TFileDialogRequest od;
  od.kind = TFileDialogRequest::Open;
  const TFileDialogResult chosen = Ui().FileDialog(od);
  if (!chosen.accepted || chosen.fileName().isEmpty()) return;
  // Only the name is kept, without its folder: /home/maps/info.html becomes info.html, which fits
  // a file lying beside the published map.
  edLocation->setText(QFileInfo(chosen.fileName()).fileName());
}

void TfrmLinkSetup::btnOKClick() {
  // If AcceptedLocation returns anything other than the exact text of the field, the field is
  // emptied; the returned text is not taken over. The dialog still closes as accepted, so a caller
  // can read an empty location.
  if (AcceptedLocation(edLocation->text()) != edLocation->text()) edLocation->clear();
  Accepted = true;
  done(mrOk);
}

void TfrmLinkSetup::btnCancelClick() {
  Accepted = false;
  done(mrCancel);
}

// Escape and the window's close button arrive here, so they clear Accepted just as Cancel does.
// There is no recursion, since btnCancelClick calls done() and not reject().
void TfrmLinkSetup::reject() { btnCancelClick(); }

void TfrmLinkSetup::LoadLink(const TLinkDialogInput& input) {
  // The order of the region panel: the location first, then the kind (whose
  // radio shows the remembered text of that kind), then the target.
  edLocation->setText(input.location);
  // Must follow the setText above, which stored the location under the kind checked at that
  // moment, and must precede the radios, because ToggleType shows these strings.
  WebAddress = input.webAddress;
  FileLocation = input.fileLocation;
  switch (input.kind) {
    case TLinkKind::WebAddress:
      CheckRadio(radTypeRemote);
      break;
    case TLinkKind::FileLocation:
      CheckRadio(radTypeLocal);
      break;
    case TLinkKind::MapSearch:
      CheckRadio(radTypeGoogle);
      // Checking the radio put a freshly built search address into the field, so the stored
      // location is set once more.
      edLocation->setText(input.location);
      break;
  }
  edTargetCustom->setText(input.customTarget);
  switch (input.target) {
    case TLinkTargetKind::Same:
      CheckRadio(radTargetSame);
      break;
    case TLinkTargetKind::Popup:
      CheckRadio(radTargetPopup);
      break;
    case TLinkTargetKind::Custom:
      CheckRadio(radTargetCustom);
      break;
  }
}

TStoredLink TfrmLinkSetup::StoredLink() const {
  return StoredLinkFrom(edLocation->text(), CheckedTarget(), edTargetCustom->text());
}
