/*
 * Extends the shared latitude/longitude import dialog for placemarks with an icon chooser, the
 * look of the mouse-over and mouse-click events, and a picture of the anchor values. The widgets
 * themselves hold the chosen look: PlacemarkStyle reads them afresh into a style record, and
 * CheckContext derives from that record what the row check needs to know. Radio buttons decide
 * which settings are visible, through one handler for each event. The icon side works on the grid
 * instead, either by way of the clipboard or by filling the icon, size and angle cells of the
 * rows.
 */
#include "import/uImportPointLongLat.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/overlays/MouseEventForms.h"
#include "core/overlays/PlacemarkForm.h"
#include "import/GridRowModel.h"
#include "import/TextGridView.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/ImportDialogs.h"
#include "overlays/MouseEventParts.h"
#include "overlays/PlacemarkIconGroup.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"
#include "platform/ui/ShockwaveEx.h"

namespace {

// Runs during static initialization, before main(). The comma expression stores the function that
// runs this dialog and then yields true, which gives the assignment a variable to live in.
// ImportDialogs() is a function call, so this does not depend on a global object of another source
// being constructed first.
const bool registered = (ImportDialogs().PlacemarkLongLat = &RunImportDialog<TfrmImportPointLongLat>, true);

// Builds the object names of the two info-box panels: "cpb", "MO" and "InfoBoxBgColor" give
// "cpbMOInfoBoxBgColor", and the same call with "MC" gives the click panel's name.
QString Name(const char* prefix, const QString& event, const char* rest) {
  return QLatin1String(prefix) + event + QLatin1String(rest);
}

TColorPickerButton* ColorButton(const QString& name, const QColor& color, QWidget* parent) {
  TColorPickerButton* button = NewColorButton(name, parent);
  button->SetSelectedColor(color);
  return button;
}

// QSpinBox forces a value into its range, so a default outside kPixelsMin to kPixelsMax would be
// altered without notice. The same holds for Opacity below and its own limits.
QSpinBox* Pixels(const QString& name, int value, QWidget* parent) {
  QSpinBox* box = NewNumberSpin(name, kPixelsMin, kPixelsMax, parent);
  box->setValue(value);
  return box;
}

QSpinBox* Opacity(const QString& name, int value, QWidget* parent) {
  QSpinBox* box = NewNumberSpin(name, kOpacityMin, kOpacityMax, parent);
  box->setValue(value);
  return box;
}

// "More colors...": the colour dialog for `picker`.
QPushButton* MoreColors(const char* name, TColorPickerButton* picker, QWidget* parent) {
  auto* button = Named(new QPushButton(QStringLiteral("More colors..."), parent), name);
  // The picker is the context object of the connection, so the lambda is dropped when the picker
  // is destroyed and cannot use a dangling pointer.
  QObject::connect(button, &QPushButton::clicked, picker, [picker] { ChoosePickerColor(picker); });
  return button;
}

// A radio button with the picture of its kind beside it; the picture chooses it.
void AddKind(QGridLayout* grid, int row, QRadioButton* radio, TClickablePicture* picture) {
  grid->addWidget(radio, row, 0);
  // A kind without a picture, such as the URL address, passes null and is told by the radio
  // button's own text.
  if (picture) {
    grid->addWidget(picture, row, 1);
    // Uses click() and not setChecked(): only click() emits clicked, the signal the kind handlers
    // are connected to. With setChecked() the button would change but the settings shown below it
    // would not.
    QObject::connect(picture, &TClickablePicture::Clicked, radio, [radio] { radio->click(); });
  }
}

}  // namespace

// --- Info-box colours and sizes ---------------------------------------------------------

TInfoBoxStylePanel::TInfoBoxStylePanel(const QString& event, QWidget* parent) : QWidget(parent) {
  setObjectName(Name("pnl", event, "InfoboxConfig"));
  // Supplies the opacity and the sizes the boxes start with, so those follow the style record's
  // own defaults. The colours and the round corner are set here directly and do not follow it.
  const TImportInfoBoxStyle defaults;
  cpbBgColor = ColorButton(Name("cpb", event, "InfoBoxBgColor"), Qt::white, this);
  edBgOpacity = Opacity(Name("ed", event, "InfoBoxBgOpacity"), defaults.BgAlpha, this);
  cpbBorderColor = ColorButton(Name("cpb", event, "InfoBoxBorderColor"), QColor(0xCC, 0xCC, 0xCC), this);
  cpbSymbolColor = ColorButton(Name("cpb", event, "InfoBoxSymbolColor"), Qt::black, this);
  cbRoundCorner = new QCheckBox(QStringLiteral("Round Corner"), this);
  cbRoundCorner->setObjectName(Name("cb", event, "InfoBoxRoundCorner"));
  cbRoundCorner->setChecked(true);
  edImageSizeW = Pixels(Name("ed", event, "InfoBoxImageSizeW"), defaults.ImageWidth, this);
  edImageSizeH = Pixels(Name("ed", event, "InfoBoxImageSizeH"), defaults.ImageHeight, this);
  edTextW = Pixels(Name("ed", event, "InfoBoxTextW"), defaults.TextWidth, this);
  edTextH = Pixels(Name("ed", event, "InfoBoxTextH"), defaults.TextHeight, this);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Background"), this), 0, 0);
  grid->addWidget(cpbBgColor, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Opacity"), this), 0, 2);
  grid->addWidget(edBgOpacity, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Border"), this), 1, 0);
  grid->addWidget(cpbBorderColor, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Symbol"), this), 1, 2);
  grid->addWidget(cpbSymbolColor, 1, 3);
  grid->addWidget(cbRoundCorner, 2, 0, 1, 4);
  // Lays out one "width X height px" row across the three right-hand columns. It captures locals
  // by reference, so it may only be called inside this constructor.
  const auto area = [&](int row, const QString& caption, QSpinBox* w, QSpinBox* h) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(w);
    sizes->addWidget(new QLabel(QStringLiteral("X"), this));
    sizes->addWidget(h);
    sizes->addWidget(new QLabel(QStringLiteral("px"), this));
    sizes->addStretch(1);
    grid->addLayout(sizes, row, 1, 1, 3);
  };
  area(3, QStringLiteral("Image Area"), edImageSizeW, edImageSizeH);
  area(4, QStringLiteral("Text Area"), edTextW, edTextH);
}

// Reads the widgets at every call and keeps no copy, so the result is always what the panel holds
// now, even while the panel is hidden.
TImportInfoBoxStyle TInfoBoxStylePanel::Style() const {
  TImportInfoBoxStyle style;
  style.BgColor = PickerHex(cpbBgColor);
  style.BgAlpha = edBgOpacity->value();
  style.BorderColor = PickerHex(cpbBorderColor);
  style.SymbolColor = PickerHex(cpbSymbolColor);
  style.RoundCorner = cbRoundCorner->isChecked();
  style.ImageWidth = edImageSizeW->value();
  style.ImageHeight = edImageSizeH->value();
  style.TextWidth = edTextW->value();
  style.TextHeight = edTextH->value();
  return style;
}

// --- The dialog ---------------------------------------------------------------------------

TfrmImportPointLongLat::TfrmImportPointLongLat(QWidget* parent)
    : TLongLatImportDialog(TImportKind::Placemark, "frmImportPointLongLat", parent) {
  // Called in this constructor and not left to the base one: during base construction, virtual
  // calls do not yet reach BuildStylePanel and PlaceGrid of this class.
  Build();
  resize(1100, 720);
}

QWidget* TfrmImportPointLongLat::BuildStylePanel(QWidget* parent) {
  pnlSetting = Named(new QWidget(parent), "pnlSetting");
  auto* row = new QHBoxLayout(pnlSetting);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(BuildGeneral(pnlSetting), 0, Qt::AlignTop);
  row->addWidget(BuildMouseOver(pnlSetting), 0, Qt::AlignTop);
  row->addWidget(BuildMouseClick(pnlSetting), 0, Qt::AlignTop);
  row->addWidget(BuildAnchorPanel(pnlSetting), 0, Qt::AlignTop);
  row->addStretch(1);
  // Checking the first radio buttons in code emitted no clicked signal, so both handlers are
  // called once to hide the settings that do not apply. They touch widgets of the two event
  // groups, so this must follow BuildMouseOver and BuildMouseClick.
  MouseOverKindClick();
  MouseClickKindClick();
  return pnlSetting;
}

QGroupBox* TfrmImportPointLongLat::BuildGeneral(QWidget* parent) {
  gbGeneral = Named(new QGroupBox(QStringLiteral("Retrieve the Icon Path"), parent), "gbGeneral");
  gbGeneralIcon = new TPlacemarkIconGroup(QStringLiteral("Angle"), QStringLiteral("Size"), gbGeneral);
  // Takes the project folder as it is while the dialog is being built; TntFormShow hands it over
  // again, for it may have been set in between.
  gbGeneralIcon->ProjectDir = ProjectDir;
  gbGeneralIcon->swfPreview->setCursor(Qt::PointingHandCursor);
  bbGetIconPath = Named(new QPushButton(QStringLiteral("Get Icon Path"), gbGeneral), "bbGetIconPath");
  bbApplyAll = Named(new QPushButton(QStringLiteral("Apply To All"), gbGeneral), "bbApplyAll");
  auto* layout = new QVBoxLayout(gbGeneral);
  layout->addWidget(gbGeneralIcon);
  layout->addWidget(bbGetIconPath);
  layout->addWidget(bbApplyAll);
  layout->addStretch(1);
  connect(bbGetIconPath, &QPushButton::clicked, this, &TfrmImportPointLongLat::bbGetIconPathClick);
  connect(bbApplyAll, &QPushButton::clicked, this, &TfrmImportPointLongLat::bbApplyAllClick);
  return gbGeneral;
}

QGroupBox* TfrmImportPointLongLat::BuildMouseOver(QWidget* parent) {
  gbMouseOver = Named(new QGroupBox(QStringLiteral("Select Mouse Over Event Properties"), parent), "gbMouseOver");
  rdStyleTooltips1 = Named(new QRadioButton(gbMouseOver), "rdStyleTooltips1");
  rdStyleTooltips2 = Named(new QRadioButton(gbMouseOver), "rdStyleTooltips2");
  rdStandardTooltips = Named(new QRadioButton(gbMouseOver), "rdStandardTooltips");
  rdMOInfoBoxH = Named(new QRadioButton(gbMouseOver), "rdMOInfoBoxH");
  rdMOInfoBoxV = Named(new QRadioButton(gbMouseOver), "rdMOInfoBoxV");
  // The kind chosen at the start. PlacemarkStyle has no branch for this button, since it is the
  // case left when none of the others is checked.
  rdStyleTooltips1->setChecked(true);
  auto* kinds = new QGridLayout;
  AddKind(kinds, 0, rdStyleTooltips1, NewKindPicture(TKindPicture::StyleTooltip1, 2, gbMouseOver));
  AddKind(kinds, 1, rdStyleTooltips2, NewKindPicture(TKindPicture::StyleTooltip2, 3, gbMouseOver));
  AddKind(kinds, 2, rdStandardTooltips, NewKindPicture(TKindPicture::StandardTooltip, 1, gbMouseOver));
  AddKind(kinds, 3, rdMOInfoBoxH, NewKindPicture(TKindPicture::InfoBoxH, 11, gbMouseOver));
  AddKind(kinds, 4, rdMOInfoBoxV, NewKindPicture(TKindPicture::InfoBoxV, 12, gbMouseOver));
  kinds->setColumnStretch(2, 1);

  lbTooltipConfig = Heading(gbMouseOver, "lbTooltipConfig", QStringLiteral("Color/Layout Setting:"));
  pnlTooltipConfig = Named(new QWidget(gbMouseOver), "pnlTooltipConfig");
  // Only the tooltip's opacity and width come from these defaults; the colours and the round
  // corner are given in the lines below.
  const TPlacemarkImportStyle defaults;
  cpbMouseOverBgColor = ColorButton(QStringLiteral("cpbMouseOverBgColor"), Qt::white, pnlTooltipConfig);
  bbMouseOverBgColor = MoreColors("bbMouseOverBgColor", cpbMouseOverBgColor, pnlTooltipConfig);
  edMouseOverBoxOpacity = Opacity(QStringLiteral("edMouseOverBoxOpacity"), defaults.TooltipAlpha, pnlTooltipConfig);
  edMouseOverBoxWidth = Pixels(QStringLiteral("edMouseOverBoxWidth"), defaults.TooltipWidth, pnlTooltipConfig);
  cbMouseOverBoxRoundCorner =
      Named(new QCheckBox(QStringLiteral("Round Corner"), pnlTooltipConfig), "cbMouseOverBoxRoundCorner");
  cbMouseOverBoxRoundCorner->setChecked(true);
  lbMouseOverBorderColor = Named(new QLabel(QStringLiteral("Border"), pnlTooltipConfig), "lbMouseOverBorderColor");
  cpbMouseOverBorderColor = ColorButton(QStringLiteral("cpbMouseOverBorderColor"), Qt::black, pnlTooltipConfig);
  bbMouseOverBorderColor = MoreColors("bbMouseOverBorderColor", cpbMouseOverBorderColor, pnlTooltipConfig);
  auto* tooltip = new QGridLayout(pnlTooltipConfig);
  tooltip->setContentsMargins(0, 0, 0, 0);
  tooltip->addWidget(new QLabel(QStringLiteral("Background"), pnlTooltipConfig), 0, 0);
  tooltip->addWidget(cpbMouseOverBgColor, 0, 1);
  tooltip->addWidget(bbMouseOverBgColor, 0, 2);
  tooltip->addWidget(new QLabel(QStringLiteral("Opacity"), pnlTooltipConfig), 1, 0);
  tooltip->addWidget(edMouseOverBoxOpacity, 1, 1);
  // The hint is fixed text. What the box accepts is set by kOpacityMin and kOpacityMax in
  // Opacity(), so a change there needs a change here.
  tooltip->addWidget(RangeHint(pnlTooltipConfig, "lbMouseOverBoxOpacityRange", QStringLiteral("( 0 - 100 )")), 1, 2);
  tooltip->addWidget(new QLabel(QStringLiteral("Tooltip width"), pnlTooltipConfig), 2, 0);
  tooltip->addWidget(edMouseOverBoxWidth, 2, 1);
  tooltip->addWidget(new QLabel(QStringLiteral("pixels"), pnlTooltipConfig), 2, 2);
  tooltip->addWidget(cbMouseOverBoxRoundCorner, 3, 0, 1, 3);
  tooltip->addWidget(lbMouseOverBorderColor, 4, 0);
  tooltip->addWidget(cpbMouseOverBorderColor, 4, 1);
  tooltip->addWidget(bbMouseOverBorderColor, 4, 2);
  // Shares the space under the heading with the tooltip settings; MouseOverKindClick shows at most
  // one of the two panels.
  pnlMOInfoboxConfig = new TInfoBoxStylePanel(QStringLiteral("MO"), gbMouseOver);

  auto* layout = new QVBoxLayout(gbMouseOver);
  layout->addWidget(new QLabel(QStringLiteral("Select Type:"), gbMouseOver));
  layout->addLayout(kinds);
  layout->addWidget(lbTooltipConfig);
  layout->addWidget(pnlTooltipConfig);
  layout->addWidget(pnlMOInfoboxConfig);
  layout->addStretch(1);
  // One handler serves all five buttons: it reads which one is checked instead of being told which
  // was clicked. A new kind must be added to this list, to MouseOverKindClick and to
  // PlacemarkStyle.
  for (QRadioButton* rd : {rdStyleTooltips1, rdStyleTooltips2, rdStandardTooltips, rdMOInfoBoxH, rdMOInfoBoxV})
    connect(rd, &QRadioButton::clicked, this, &TfrmImportPointLongLat::MouseOverKindClick);
  return gbMouseOver;
}

QGroupBox* TfrmImportPointLongLat::BuildMouseClick(QWidget* parent) {
  gbMouseClick = Named(new QGroupBox(QStringLiteral("Select Mouse Click Event Properties"), parent), "gbMouseClick");
  rdMCUrlAddress = Named(new QRadioButton(QStringLiteral("Url Address"), gbMouseClick), "rdMCUrlAddress");
  rdMCInfoBoxH = Named(new QRadioButton(gbMouseClick), "rdMCInfoBoxH");
  rdMCInfoBoxV = Named(new QRadioButton(gbMouseClick), "rdMCInfoBoxV");
  rdMCUrlAddress->setChecked(true);
  auto* kinds = new QGridLayout;
  // The URL address has a text caption and no picture, and it is the one click kind without
  // settings.
  AddKind(kinds, 0, rdMCUrlAddress, nullptr);
  TClickablePicture* horizontal = NewKindPicture(TKindPicture::InfoBoxH, 4, gbMouseClick);
  horizontal->setToolTip(QStringLiteral("Horizontal Infobox"));
  TClickablePicture* vertical = NewKindPicture(TKindPicture::InfoBoxV, 5, gbMouseClick);
  vertical->setToolTip(QStringLiteral("Vertical Infobox"));
  AddKind(kinds, 1, rdMCInfoBoxH, horizontal);
  AddKind(kinds, 2, rdMCInfoBoxV, vertical);
  kinds->setColumnStretch(2, 1);
  lbMCConfig = Heading(gbMouseClick, "lbMCConfig", QStringLiteral("Color/Layout Setting:"));
  pnlMCInfoboxConfig = new TInfoBoxStylePanel(QStringLiteral("MC"), gbMouseClick);
  auto* layout = new QVBoxLayout(gbMouseClick);
  layout->addWidget(new QLabel(QStringLiteral("Select Type:"), gbMouseClick));
  layout->addLayout(kinds);
  layout->addWidget(lbMCConfig);
  layout->addWidget(pnlMCInfoboxConfig);
  layout->addStretch(1);
  // As with the mouse-over kinds, each button leads to one handler that looks up the checked state
  // itself.
  for (QRadioButton* rd : {rdMCUrlAddress, rdMCInfoBoxH, rdMCInfoBoxV})
    connect(rd, &QRadioButton::clicked, this, &TfrmImportPointLongLat::MouseClickKindClick);
  return gbMouseClick;
}

// Explains the anchor numbers for the grid's info-box fields; it is reference only and nothing
// here is read back.
QWidget* TfrmImportPointLongLat::BuildAnchorPanel(QWidget* parent) {
  auto* panel = Named(new QWidget(parent), "pnlAnchorValue");
  imgAnchor = Named(new QLabel(panel), "imgAnchor");
  imgAnchor->setPixmap(AnchorValuesPicture());
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 6, 0, 0);
  layout->addWidget(Heading(panel, "lbAnchorValue", QStringLiteral("Infobox Anchor Value:")));
  layout->addWidget(new QLabel(QStringLiteral("0 : Anchor to placemark"), panel));
  layout->addWidget(new QLabel(QStringLiteral("1 : Top Left of the Map"), panel));
  layout->addWidget(new QLabel(QStringLiteral("9 : Bottom Right of the Map"), panel));
  layout->addWidget(new QLabel(QStringLiteral("For example:"), panel));
  layout->addWidget(imgAnchor);
  layout->addStretch(1);
  return panel;
}

// Puts the grid on a page of a tab widget together with a note on the MO and MC column names. SG
// must already exist when this is called, as it is moved to the new page here.
void TfrmImportPointLongLat::PlaceGrid(QVBoxLayout* layout) {
  pageImport = Named(new QTabWidget(this), "pageImport");
  auto* page = Named(new QWidget(pageImport), "tabGridEdit");
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  SG->setParent(page);
  pageLayout->addWidget(SG, 1);
  pageLayout->addWidget(new QLabel(QStringLiteral("* MO - Mouse Over Related Field, MC - Mouse Click Related Field"), page));
  pageImport->addTab(page, QStringLiteral("Grid Edit"));
  // With a single page there is nothing to switch between, so the tab widget shows only its
  // content.
  pageImport->tabBar()->hide();
  pageImport->setDocumentMode(true);
  layout->addWidget(pageImport, 1);
}

// Puts the icon group back to the default icon at each call, so an icon chosen in an earlier
// showing is not kept. The group gets its project folder before the icon, which is looked up
// against the same folder.
void TfrmImportPointLongLat::TntFormShow() {
  TLongLatImportDialog::TntFormShow();
  gbGeneralIcon->ProjectDir = ProjectDir;
  gbGeneralIcon->SetIcon(PlacemarkIconOfValue(ProjectDir, DefaultPlacemarkIcon()));
  gbGeneralIcon->SetNumbers(0, 100);
}

void TfrmImportPointLongLat::swfPreviewClick() { gbGeneralIcon->ChooseIcon(); }

// Gives the text that belongs in an icon cell. An icon without a file path is used by its value as
// it stands; otherwise the path is turned into a value with the help of the project folder. Both
// buttons below use it, so a pasted path and an applied one are the same.
QString TfrmImportPointLongLat::RelativeIconPath() const {
  const TPlacemarkIcon& icon = gbGeneralIcon->Icon;
  return icon.Path.isEmpty() ? icon.Value : IconValueOfPath(ProjectDir, icon.Path);
}

void TfrmImportPointLongLat::bbGetIconPathClick() {
  // Replaces whatever the clipboard held; the grid itself is not touched.
  QApplication::clipboard()->setText(RelativeIconPath());
  ShowInfo(QStringLiteral("Path copied, simply paste to the icon field"));
}

// Overwrites icon, size and angle in the rows, including values the user typed there. The three
// texts are made once before the loop, so each row gets the same ones.
void TfrmImportPointLongLat::bbApplyAllClick() {
  const QString icon = RelativeIconPath();
  const QString scale = QString::number(gbGeneralIcon->IconScale);
  const QString angle = QString::number(gbGeneralIcon->IconAngle);
  // The cells are changed inside the model's ChangeCells and not behind its back, so the whole
  // fill passes through the model as one call.
  Rows()->ChangeCells([&](TTextGrid& grid) {
    // Row 0 is left alone. With a RowCount of 4, rows 1, 2 and 3 are filled; with 1 or less the
    // loop does nothing.
    for (int row = 1; row < grid.RowCount(); ++row) {
      grid.SetCell(row, placemarkcol::Icon, icon);
      grid.SetCell(row, placemarkcol::Scale, scale);
      grid.SetCell(row, placemarkcol::Angle, angle);
    }
  });
}

// Sorts the five kinds into three cases: a style tooltip shows the tooltip settings, an info box
// shows the info-box panel, and the standard tooltip shows neither and hides the heading too.
// Hidden widgets keep their values, so switching to another kind and back loses nothing.
void TfrmImportPointLongLat::MouseOverKindClick() {
  const bool style = rdStyleTooltips1->isChecked() || rdStyleTooltips2->isChecked();
  const bool infoBox = rdMOInfoBoxH->isChecked() || rdMOInfoBoxV->isChecked();
  pnlTooltipConfig->setVisible(style);
  lbTooltipConfig->setVisible(style || infoBox);
  pnlMOInfoboxConfig->setVisible(infoBox);
  // The border colour belongs to the second style; the other kinds leave it as it is.
  if (style) {
    for (QWidget* w : std::initializer_list<QWidget*>{lbMouseOverBorderColor, cpbMouseOverBorderColor,
                                                      bbMouseOverBorderColor})
      w->setVisible(rdStyleTooltips2->isChecked());
  }
}

// Anything but the URL address is an info box here, so a further click kind without a box would
// need its own test.
void TfrmImportPointLongLat::MouseClickKindClick() {
  const bool infoBox = !rdMCUrlAddress->isChecked();
  lbMCConfig->setVisible(infoBox);
  pnlMCInfoboxConfig->setVisible(infoBox);
}

// Turns the widgets into the style record. The first mouse-over style and the URL address have no
// branch: they rely on the default Over and Click of TPlacemarkImportStyle, so a change of those
// defaults would change what the two buttons mean.
TPlacemarkImportStyle TfrmImportPointLongLat::PlacemarkStyle() const {
  TPlacemarkImportStyle style;
  if (rdStyleTooltips2->isChecked())
    style.Over = TMouseOverLook::StyleTooltip2;
  else if (rdStandardTooltips->isChecked())
    style.Over = TMouseOverLook::StandardTooltip;
  else if (rdMOInfoBoxH->isChecked())
    style.Over = TMouseOverLook::InfoBoxHorizontal;
  else if (rdMOInfoBoxV->isChecked())
    style.Over = TMouseOverLook::InfoBoxVertical;
  // All settings are copied whatever kind is chosen, including those of hidden panels. A reader of
  // the record must look at Over and Click to know which of them apply.
  style.TooltipBgColor = PickerHex(cpbMouseOverBgColor);
  style.TooltipAlpha = edMouseOverBoxOpacity->value();
  style.TooltipWidth = edMouseOverBoxWidth->value();
  style.TooltipBorderColor = PickerHex(cpbMouseOverBorderColor);
  style.TooltipRoundCorner = cbMouseOverBoxRoundCorner->isChecked();
  style.OverBox = pnlMOInfoboxConfig->Style();
  if (rdMCInfoBoxH->isChecked())
    style.Click = TClickLook::InfoBoxHorizontal;
  else if (rdMCInfoBoxV->isChecked())
    style.Click = TClickLook::InfoBoxVertical;
  style.ClickBox = pnlMCInfoboxConfig->Style();
  return style;
}

// Goes through PlacemarkStyle instead of reading the radio buttons again, so check and import
// agree on what counts as an info box. The values are matched by position: folder, mouse-over,
// mouse click.
TImportCheckContext TfrmImportPointLongLat::CheckContext() const {
  const TPlacemarkImportStyle style = PlacemarkStyle();
  return {ProjectDir, style.OverIsInfoBox(), style.ClickIsInfoBox()};
}

// Draws a 3 by 3 board with the numbers 1 to 9, row by row from the top left, to show where an
// anchor value puts the info box.
QPixmap AnchorValuesPicture() {
  constexpr int kCell = 26;
  // The extra pixel makes room for the closing line: three cells of 26 end at 78, and a line at 78
  // needs a picture 79 wide and high.
  QPixmap pixmap(3 * kCell + 1, 3 * kCell + 1);
  pixmap.fill(QColor(0xD6, 0xE9, 0xF8));
  QPainter p(&pixmap);
  p.setPen(QColor(0x6A, 0x8C, 0xB0));
  // Three cells need four lines in each direction, at 0, 26, 52 and 78, hence the <= in the
  // condition.
  for (int i = 0; i <= 3; ++i) {
    p.drawLine(i * kCell, 0, i * kCell, 3 * kCell);
    p.drawLine(0, i * kCell, 3 * kCell, i * kCell);
  }
  // font() gives a copy, so the new size takes effect only through setFont. A size in pixels keeps
  // the digits in proportion to the fixed cells.
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  p.setPen(QColor(0x20, 0x3A, 0x5C));
  for (int n = 1; n <= 9; ++n) {
    // Counting from zero, the remainder by 3 is the column and the quotient the row. For n = 6, 5
    // % 3 = 2 and 5 / 3 = 1 put the cell at x 52, y 26, the right end of the middle row; n = 9
    // lands at 52, 52, the bottom right that the label beside it names.
    const QRect cell(((n - 1) % 3) * kCell, ((n - 1) / 3) * kCell, kCell, kCell);
    p.drawText(cell, Qt::AlignCenter, QString::number(n));
  }
  return pixmap;
}
