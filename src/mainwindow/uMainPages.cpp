// The editor pages at the bottom and the page settings tab of the preview.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/editing/MapOptionNames.h"
#include "core/project/CustomMapImage.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/uMain.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"
#include "platform/ui/OfficeColorPanel.h"
#include "platform/ui/UpDown.h"

namespace {

// The helpers in this namespace give nearly every widget a parent, so Qt deletes it along with the
// page and callers may keep plain pointers. This one sets no object name; a label that needs one
// is wrapped in Named by its caller, as "lbRegionName" is.
QLabel* Caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// A width of 0 leaves the size to the layout; only a positive width fixes it. The start text goes
// in through the constructor, before anything can be connected to the edit, so it raises no change
// signal that a handler could see.
QLineEdit* NewEdit(QWidget* parent, const char* name, const QString& text = QString(), int width = 0) {
  auto* edit = Named(new QLineEdit(text, parent), name);
  if (width > 0) edit->setFixedWidth(width);
  return edit;
}

QSpinBox* NewMapSideBox(QWidget* parent, const char* name, int value) {
  auto* box = Named(new QSpinBox(parent), name);
  // The range has to come before the value: a new QSpinBox runs from 0 to 99 and clamps what it is
  // given, so a start value of 500 set first would end up as 99. With the range in place, values
  // outside 1 to kMaxMapImageSide are clamped to the nearer end.
  box->setRange(1, kMaxMapImageSide);
  box->setValue(value);
  box->setFixedWidth(70);
  return box;
}

// An empty hint leaves the button without a tooltip, so callers can drop the argument.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString()) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setToolTip(hint);
  return button;
}

QToolButton* NewSpeedButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString()) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  button->setToolTip(hint);
  return button;
}

TColorPickerButton* NewPicker(QWidget* parent, const char* name, const QString& caption, QRgb rgb) {
  auto* picker = Named(new TColorPickerButton(parent), name);
  picker->setText(caption);
  // QColor::fromRgb ignores the alpha byte and makes the colour opaque. That is why callers can
  // pass six-digit values: 0xB6DEFC becomes red 182, green 222, blue 252 at full alpha. The QColor
  // constructor for single values would do the same, but one built with fromRgba would be fully
  // transparent.
  picker->SetSelectedColor(QColor::fromRgb(rgb));
  return picker;
}

// An opacity field: the up-down shows and takes the number (whole numbers of
// its range only); the edit beside it stays hidden and holds the same number
// as text for the handlers and the readers.
QWidget* OpacityField(QWidget* parent, QLineEdit* edit, TUpDown* upDown) {
  // The edit and the up-down must exist already, with the up-down tied to the edit by NewUpDown.
  // Both move from the group box into a small box of their own, and the caller places that box in
  // its grid instead of either control.
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  edit->setParent(box);
  // The edit is never put in the layout, so it has to be hidden explicitly. Child widgets that
  // were not hidden this way appear together with their parent, and the edit would then lie over
  // the up-down at the corner of the box.
  edit->hide();
  upDown->setParent(box);
  // The up-down stands alone here, so any style sheet it came with is dropped and its frame is
  // turned on to make it look like a complete input field.
  upDown->setStyleSheet(QString());
  upDown->setFrame(true);
  upDown->setFixedWidth(56);
  // The tooltip is copied once, at this call. A hint meant for the field must be set on the edit
  // before OpacityField is called; one set on it later stays on the hidden edit, where nobody sees
  // it.
  upDown->setToolTip(edit->toolTip());
  row->addWidget(upDown);
  row->addStretch(1);
  return box;
}

QFrame* Swatch(QWidget* parent, const char* name, QRgb rgb) {
  auto* swatch = Named(new QFrame(parent), name);
  swatch->setFrameShape(QFrame::Panel);
  swatch->setFrameShadow(QFrame::Raised);
  swatch->setFixedSize(40, 20);
  // A child widget does not normally paint its own background, so without this flag the Window
  // colour set below would not show.
  swatch->setAutoFillBackground(true);
  // palette() hands out a read-only reference, so the change is made on a copy and takes effect
  // only when it is set back.
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(rgb));
  swatch->setPalette(palette);
  swatch->setCursor(Qt::PointingHandCursor);
  return swatch;
}

// Without a colour argument the default QColor is invalid, and only the font changes. With one,
// both ButtonText and WindowText are set, so the same helper serves push buttons, tool buttons and
// labels.
void Bold(QWidget* widget, const QColor& color = QColor()) {
  QFont font = widget->font();
  font.setBold(true);
  widget->setFont(font);
  if (color.isValid()) {
    // The colour of the control while it is on; off, it looks like any
    // other control that is off.
    QPalette palette = widget->palette();
    // The Disabled group is left out on purpose. The red of bbDeleteLandLink, for example, shows
    // only while there is a link to remove, and the button is grey like the others otherwise.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::ButtonText, color);
      palette.setColor(group, QPalette::WindowText, color);
    }
    widget->setPalette(palette);
  }
}

// A page whose controls scroll when the bottom panel is made small.
QWidget* ScrollSheet(QWidget* page, const char* name) {
  // Puts a frameless scroll area over the whole page and returns the empty sheet inside it. The
  // caller builds its layout on that sheet and not on the page, which already has the layout made
  // here.
  auto* fill = new QVBoxLayout(page);
  fill->setContentsMargins(0, 0, 0, 0);
  auto* scroll = Named(new QScrollArea(page), name);
  // With this set the sheet grows with the area and is scrolled only once the area is smaller than
  // the sheet's minimum size. Otherwise the sheet would keep its own size and leave the rest of
  // the area blank.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  fill->addWidget(scroll);
  // Made without a parent because setWidget on the next line hands it to the scroll area, which
  // then owns it.
  auto* sheet = new QWidget;
  scroll->setWidget(sheet);
  return sheet;
}

QGroupBox* NewGroup(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QGroupBox(caption, parent), name);
}

}  // namespace

// Creates the tab control and its four pages, fills each page through its own Build method, then
// adds the tabs. The methods store the controls in members of the window, so those members may be
// used only after this has run. Almost no behaviour is attached here: the one connection made
// directly on these pages opens and closes the sliding direction box.
void TfrmMain::BuildEditorPages(QWidget* parent) {
  pcEditor = Named(new QTabWidget(parent), "pcEditor");
  // The pages start without a parent; addTab below gives them to the tab control. Until then
  // nothing owns them, so each page made here must also be added.
  tabMap = Named(new QWidget, "tabMap");
  tabLand = Named(new QWidget, "tabLand");
  tabCustomMapOptions = Named(new QWidget, "tabCustomMapOptions");
  tabMoreMapOptions = Named(new QWidget, "tabMoreMapOptions");
  // This page is passed as it is, because BuildMapPage makes its own scroll area to keep it in
  // sbMap. The other three get theirs from ScrollSheet, which keeps no member for it.
  BuildMapPage(tabMap);
  BuildLandPage(ScrollSheet(tabLand, "sbLand"));
  BuildCustomMapPage(ScrollSheet(tabCustomMapOptions, "sbCustomMapOptions"));
  BuildMoreMapOptionsPage(ScrollSheet(tabMoreMapOptions, "sbMoreMapOptions"));
  // The order of these calls decides the tab indexes, from 0 for the map options to 3 for colour
  // and effects.
  pcEditor->addTab(tabMap, QStringLiteral("Map Options"));
  pcEditor->addTab(tabLand, QStringLiteral("Country/State/Region Settings"));
  pcEditor->addTab(tabCustomMapOptions, QStringLiteral("Custom Map Options"));
  pcEditor->addTab(tabMoreMapOptions, QStringLiteral("Map Color and Effects"));
}

// Lays out the title, background and size groups side by side on one scrolling sheet. Each group
// is aligned to the top and has no stretch, so it keeps its natural height, and the stretch at the
// end of the row takes the spare width.
void TfrmMain::BuildMapPage(QWidget* page) {
  auto* fill = new QVBoxLayout(page);
  fill->setContentsMargins(0, 0, 0, 0);
  sbMap = Named(new QScrollArea(page), "sbMap");
  sbMap->setWidgetResizable(true);
  sbMap->setFrameShape(QFrame::NoFrame);
  fill->addWidget(sbMap);
  auto* sheet = new QWidget;
  auto* row = new QHBoxLayout(sheet);
  row->setContentsMargins(6, 6, 6, 6);
  row->setSpacing(8);

  gbMapTitle = NewGroup(sheet, "gbMapTitle", QStringLiteral("Map Title"));
  {
    auto* grid = new QGridLayout(gbMapTitle);
    grid->addWidget(Caption(gbMapTitle, QStringLiteral("Title Text")), 0, 0, 1, 4);
    edTitle = NewEdit(gbMapTitle, "edTitle");
    edTitle->setMinimumWidth(180);
    grid->addWidget(edTitle, 1, 0, 1, 4);
    bbMapTitleFont = NewButton(gbMapTitle, "bbMapTitleFont", QStringLiteral("Font"), QStringLiteral("Font settings..."));
    bbMapTitleColor = NewButton(gbMapTitle, "bbMapTitleColor", QStringLiteral("Color"), QStringLiteral("Color settings..."));
    grid->addWidget(bbMapTitleFont, 2, 0, 1, 2);
    grid->addWidget(bbMapTitleColor, 2, 2, 1, 2);
    auto* align = new QHBoxLayout;
    align->setSpacing(1);
    sbTitleAlignLeft = NewSpeedButton(gbMapTitle, "sbTitleAlignLeft", QStringLiteral("Left"), QStringLiteral("Left"));
    sbTitleAlignCenter = NewSpeedButton(gbMapTitle, "sbTitleAlignCenter", QStringLiteral("Center"), QStringLiteral("Center"));
    sbTitleAlignRight = NewSpeedButton(gbMapTitle, "sbTitleAlignRight", QStringLiteral("Right"), QStringLiteral("Right"));
    sbTitleAlignTop = NewSpeedButton(gbMapTitle, "sbTitleAlignTop", QStringLiteral("Top"), QStringLiteral("Top"));
    sbTitleAlignMiddle = NewSpeedButton(gbMapTitle, "sbTitleAlignMiddle", QStringLiteral("Middle"), QStringLiteral("Middle"));
    sbTitleAlignBottom = NewSpeedButton(gbMapTitle, "sbTitleAlignBottom", QStringLiteral("Bottom"), QStringLiteral("Bottom"));
    // The tags number the buttons in list order: Left 0, Center 1, Right 2, Top 3, Middle 4,
    // Bottom 5. Code that reads the Tag property depends on that order, so a new button must not
    // be slipped in between.
    int tag = 0;
    for (QToolButton* button : {sbTitleAlignLeft, sbTitleAlignCenter, sbTitleAlignRight, sbTitleAlignTop,
                                sbTitleAlignMiddle, sbTitleAlignBottom}) {
      button->setProperty("Tag", tag++);
      button->setCheckable(true);
      align->addWidget(button);
      // A small gap after the third button sets the horizontal choices apart from the vertical
      // ones.
      if (button == sbTitleAlignRight) align->addSpacing(6);
    }
    // Button groups are exclusive by default, and two are needed because one horizontal and one
    // vertical choice hold at the same time. In a single group, checking Top would release Left.
    auto* horizontal = new QButtonGroup(this);
    for (QToolButton* button : {sbTitleAlignLeft, sbTitleAlignCenter, sbTitleAlignRight}) horizontal->addButton(button);
    auto* vertical = new QButtonGroup(this);
    for (QToolButton* button : {sbTitleAlignTop, sbTitleAlignMiddle, sbTitleAlignBottom}) vertical->addButton(button);
    sbTitleAlignLeft->setChecked(true);
    sbTitleAlignTop->setChecked(true);
    grid->addLayout(align, 3, 0, 1, 4);
    // Holds the alignment as text. The start value "tl" belongs with the Left and Top buttons
    // checked above, so the two must be changed together. The edit is in no layout and is
    // therefore hidden.
    edTitleAlign = NewEdit(gbMapTitle, "edTitleAlign", QStringLiteral("tl"));
    edTitleAlign->hide();
  }
  row->addWidget(gbMapTitle, 0, Qt::AlignTop);

  gbBackground = NewGroup(sheet, "gbBackground", QStringLiteral("Background "));
  {
    auto* grid = new QGridLayout(gbBackground);
    grid->addWidget(Caption(gbBackground, QStringLiteral("Color")), 0, 0);
    // The same start colour is used for both region swatches and for the general normal and
    // highlight pickers, each written out as its own literal.
    cpbBgColor = NewPicker(gbBackground, "cpbBgColor", QStringLiteral("Color"), 0xB6DEFC);
    grid->addWidget(cpbBgColor, 0, 1, 1, 2);
    grid->addWidget(Caption(gbBackground, QStringLiteral("Opacity")), 1, 0);
    edBgAlpha = NewEdit(gbBackground, "edBgAlpha", QStringLiteral("100"), 40);
    // The order matters: the edit first, then the up-down that is bound to it with the opacity
    // range, then OpacityField, which takes both and hides the edit.
    updownBgAlpha = NewUpDown(gbBackground, "updownBgAlpha", edBgAlpha, kOpacityMin, kOpacityMax);
    grid->addWidget(OpacityField(gbBackground, edBgAlpha, updownBgAlpha), 1, 1, 1, 2);
    grid->addWidget(Caption(gbBackground, QStringLiteral("Image")), 2, 0);
    edBgImage = NewEdit(gbBackground, "edBgImage");
    // Disabled so that the user cannot type a name here; the two buttons beside it are the
    // controls for choosing and removing the image.
    edBgImage->setEnabled(false);
    edBgImage->setMinimumWidth(100);
    grid->addWidget(edBgImage, 2, 1);
    auto* buttons = new QHBoxLayout;
    bbMapBgImage = NewButton(gbBackground, "bbMapBgImage", QStringLiteral("..."), QStringLiteral("Browse..."));
    bbMapBgImageDelete = NewButton(gbBackground, "bbMapBgImageDelete", QStringLiteral("X"), QStringLiteral("Remove background image"));
    for (QPushButton* button : {bbMapBgImage, bbMapBgImageDelete}) {
      button->setFixedWidth(28);
      buttons->addWidget(button);
    }
    grid->addLayout(buttons, 2, 2);
  }
  row->addWidget(gbBackground, 0, Qt::AlignTop);

  gbPublishSetting = NewGroup(sheet, "gbPublishSetting", QStringLiteral("Map Size"));
  {
    auto* grid = new QGridLayout(gbPublishSetting);
    grid->addWidget(Caption(gbPublishSetting, QStringLiteral("Width")), 0, 0);
    // A text field and not a number box, since a size may be given with a percent sign, as the
    // start value is. The custom map sides further down are plain pixel counts and use spin boxes.
    edPublishWidth = NewEdit(gbPublishSetting, "edPublishWidth", QStringLiteral("100%"), 60);
    grid->addWidget(edPublishWidth, 0, 1);
    grid->addWidget(Caption(gbPublishSetting, QStringLiteral("Height")), 1, 0);
    edPublishHeight = NewEdit(gbPublishSetting, "edPublishHeight", QStringLiteral("100%"), 60);
    grid->addWidget(edPublishHeight, 1, 1);
    bbPublishOriginalSize = NewButton(gbPublishSetting, "bbPublishOriginalSize", QStringLiteral("Original Size"));
    bbPublishFullSize = NewButton(gbPublishSetting, "bbPublishFullSize", QStringLiteral("Full Size"));
    grid->addWidget(bbPublishOriginalSize, 0, 2);
    grid->addWidget(bbPublishFullSize, 1, 2);
    grid->addWidget(Named(Caption(gbPublishSetting, QStringLiteral("(Max. 2880 x 2880 pixels)")), "lbPublishSizeHint"), 2, 0, 1, 3);
  }
  // The last column stacks the size group, the tooltip check box and the import group; the stretch
  // after them keeps them together at the top.
  auto* last = new QVBoxLayout;
  last->addWidget(gbPublishSetting);
  cbShowToolTip = Named(new QCheckBox(QStringLiteral("Show Tooltip when a region is highlighted"), sheet), "cbShowToolTip");
  last->addWidget(cbShowToolTip);
  gbImportCustomMapImage = NewGroup(sheet, "gbImportCustomMapImage", QStringLiteral("Import Custom Map Image"));
  {
    auto* buttons = new QHBoxLayout(gbImportCustomMapImage);
    bbLoadMapImage = NewButton(gbImportCustomMapImage, "bbLoadMapImage", QStringLiteral("From File"));
    bbLoadShapeFileMapImage = NewButton(gbImportCustomMapImage, "bbLoadShapeFileMapImage", QStringLiteral("From ShapeFile"));
    buttons->addWidget(bbLoadMapImage);
    buttons->addWidget(bbLoadShapeFileMapImage);
  }
  // Hidden from the start. A hidden widget takes no room in the layout, so the column closes up,
  // and showing the group later needs no change to the layout.
  gbImportCustomMapImage->hide();
  last->addWidget(gbImportCustomMapImage);
  last->addStretch(1);
  row->addLayout(last);
  row->addStretch(1);
  // Done last, when the sheet has its complete layout. The scroll area becomes the owner of the
  // sheet, which was made without a parent.
  sbMap->setWidget(sheet);
}

// Splits the page between the region list on the left and the fields of one region on the right.
// The right side is split again into a column of fields, which takes the spare width, and the
// colour options, which keep their own.
void TfrmMain::BuildLandPage(QWidget* page) {
  auto* fill = new QHBoxLayout(page);
  fill->setContentsMargins(2, 2, 2, 2);
  auto* split = new QSplitter(Qt::Horizontal, page);
  split->setObjectName(QStringLiteral("SplitterLand"));
  fill->addWidget(split);

  auto* left = new QWidget(split);
  left->setObjectName(QStringLiteral("pnlLandList"));
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  bbLandEdit = NewButton(left, "bbLandEdit", QStringLiteral("Switch to Grid Edit Mode"));
  Bold(bbLandEdit, QColor(0x00, 0x00, 0xFF));
  column->addWidget(bbLandEdit);
  auto* search = new QHBoxLayout;
  cbLandFilter = Named(new QComboBox(left), "cbLandFilter");
  cbLandFilter->setEditable(true);
  // Without this, pressing Enter in an editable combo box would add the typed text to its list as
  // a new entry.
  cbLandFilter->setInsertPolicy(QComboBox::NoInsert);
  // Typing is plain typing: the search takes whole names only, so the first
  // letters must not be completed to one.
  cbLandFilter->setCompleter(nullptr);
  cbLandFilter->setToolTip(QStringLiteral("Type region name here..."));
  spRegionSearch = NewSpeedButton(left, "spRegionSearch", QStringLiteral("Search"), QStringLiteral("Search"));
  search->addWidget(cbLandFilter, 1);
  search->addWidget(spRegionSearch);
  column->addLayout(search);
  ListBoxLand = Named(new QListWidget(left), "ListBoxLand");
  // The list keeps itself in text order, so a row number is a place in that order and can shift
  // when an item is added. It must not be used as an index into region data kept in another order;
  // row 0, which a new project selects, is the first name by text.
  ListBoxLand->setSortingEnabled(true);
  column->addWidget(ListBoxLand, 1);
  // Dragging the splitter cannot make the list narrower than this, short of collapsing it
  // altogether.
  left->setMinimumWidth(150);
  split->addWidget(left);

  // The colour options take the panel's whole height beside the region's
  // name strip and fields, so that the palette is whole in the bottom panel
  // at the window's design size.
  pnlLand = Named(new QFrame(split), "pnlLand");
  auto* body = new QHBoxLayout(pnlLand);
  body->setContentsMargins(4, 0, 0, 0);
  body->setSpacing(6);
  auto* panel = new QVBoxLayout;
  panel->setSpacing(4);
  body->addLayout(panel, 1);
  pnlLandCurrent = Named(new QFrame(pnlLand), "pnlLandCurrent");
  pnlLandCurrent->setAutoFillBackground(true);
  QPalette grey = pnlLandCurrent->palette();
  grey.setColor(QPalette::Window, QColor(0xCC, 0xCC, 0xCC));
  pnlLandCurrent->setPalette(grey);
  auto* strip = new QHBoxLayout(pnlLandCurrent);
  strip->setContentsMargins(6, 2, 6, 2);
  lblLandCurrent = Named(new QLabel(QStringLiteral("(Name)"), pnlLandCurrent), "lblLandCurrent");
  Bold(lblLandCurrent);
  strip->addWidget(lblLandCurrent);
  panel->addWidget(pnlLandCurrent);

  auto* fields = new QGridLayout;
  fields->setVerticalSpacing(2);
  panel->addLayout(fields, 1);
  fields->addWidget(Named(Caption(pnlLand, QStringLiteral("Name to display when mouse over region")), "lbRegionName"), 0, 0, 1, 4);
  edRegionName = NewEdit(pnlLand, "edRegionName");
  sbMouseOverTextEditor = NewSpeedButton(pnlLand, "sbMouseOverTextEditor", QStringLiteral("..."));
  fields->addWidget(edRegionName, 1, 0, 1, 3);
  fields->addWidget(sbMouseOverTextEditor, 1, 3);
  fields->addWidget(Named(Caption(pnlLand, QStringLiteral("Link to Web Address or File")), "lbRegionUrl"), 2, 0, 1, 4);
  edRegionUrl = NewEdit(pnlLand, "edRegionUrl");
  bbEditLandLink = NewButton(pnlLand, "bbEditLandLink", QStringLiteral("Link..."), QStringLiteral("Edit link"));
  bbDeleteLandLink = NewButton(pnlLand, "bbDeleteLandLink", QStringLiteral("X"), QStringLiteral("Remove link"));
  Bold(bbDeleteLandLink, QColor(0xCC, 0x00, 0x00));
  bbDeleteLandLink->setFixedWidth(28);
  // There is no link yet, so there is nothing to remove. ShowRegionDefaults enables the button
  // when the defaults of a new project bring a link address.
  bbDeleteLandLink->setEnabled(false);
  fields->addWidget(edRegionUrl, 3, 0, 1, 2);
  fields->addWidget(bbEditLandLink, 3, 2);
  fields->addWidget(bbDeleteLandLink, 3, 3);
  // These two edits and the label after them are never shown here; they carry values for other
  // code. ShowRegionDefaults, for instance, writes the link target of a new project into
  // edRegionUrlTarget.
  edRegionUrlTarget = NewEdit(pnlLand, "edRegionUrlTarget");
  edLinkTargetSpecific = NewEdit(pnlLand, "edLinkTargetSpecific");
  googlemapsearch = Named(new QLabel(pnlLand), "googlemapsearch");
  // The casts are needed because a braced list must have one element type, and line edits and
  // labels would not be brought to QWidget by themselves.
  for (QWidget* hidden : {static_cast<QWidget*>(edRegionUrlTarget), static_cast<QWidget*>(edLinkTargetSpecific),
                          static_cast<QWidget*>(googlemapsearch)})
    hidden->hide();
  lbDataSet = Named(Caption(pnlLand, QStringLiteral("Heat Map Data")), "lbDataSet");
  edDataSet = NewEdit(pnlLand, "edDataSet", QString(), 80);
  sbHeatMapHint = NewSpeedButton(pnlLand, "sbHeatMapHint", QStringLiteral("?"));
  // The heat map controls start hidden but still get their cells in row 4, so showing them later
  // puts them between the link and the group ID without moving anything by hand.
  lbDataSet->hide();
  edDataSet->hide();
  sbHeatMapHint->hide();
  fields->addWidget(lbDataSet, 4, 0);
  fields->addWidget(edDataSet, 4, 1);
  fields->addWidget(sbHeatMapHint, 4, 2);
  lbLandGroupID = Named(Caption(pnlLand, QStringLiteral("Group Highlight ID")), "lbLandGroupID");
  edLandGroup = NewEdit(pnlLand, "edLandGroup", QStringLiteral("0"), 50);
  updownLandGroup = NewUpDown(pnlLand, "updownLandGroup", edLandGroup, 0, 100);
  sbLandGroupHint = NewSpeedButton(pnlLand, "sbLandGroupHint", QStringLiteral("?"));
  Bold(sbLandGroupHint, QColor(0x00, 0x80, 0x00));
  fields->addWidget(lbLandGroupID, 5, 0);
  fields->addWidget(EditWithUpDown(pnlLand, edLandGroup, updownLandGroup), 5, 1);
  fields->addWidget(sbLandGroupHint, 5, 2);
  // Row 6 is empty and takes all spare height, which keeps rows 0 to 5 close together at the top.
  fields->setRowStretch(6, 1);

  gbLandColorOptions = NewGroup(pnlLand, "gbLandColorOptions", QStringLiteral("Color Options"));
  {
    auto* grid = new QGridLayout(gbLandColorOptions);
    grid->setVerticalSpacing(2);
    // Both are radio buttons in spite of the lbl prefix. They exclude each other because they
    // share the group box as parent, so moving one to another parent would let both be checked.
    lblNC = Named(new QRadioButton(QStringLiteral("Normal Color"), gbLandColorOptions), "lblNC");
    lblAC = Named(new QRadioButton(QStringLiteral("Highlight Color"), gbLandColorOptions), "lblAC");
    lblNC->setChecked(true);
    pnlColor = Swatch(gbLandColorOptions, "pnlColor", 0xB6DEFC);
    pnlColorOver = Swatch(gbLandColorOptions, "pnlColorOver", 0xB6DEFC);
    grid->addWidget(lblNC, 0, 0);
    grid->addWidget(pnlColor, 0, 1);
    grid->addWidget(lblAC, 1, 0);
    grid->addWidget(pnlColorOver, 1, 1);
    bbApplyGroupColor = NewButton(gbLandColorOptions, "bbApplyGroupColor", QStringLiteral("Apply to Group"));
    bbApplyAllColor = NewButton(gbLandColorOptions, "bbApplyAllColor", QStringLiteral("Apply to All"));
    Bold(bbApplyGroupColor, QColor(0x00, 0x80, 0x00));
    Bold(bbApplyAllColor, QColor(0x00, 0x80, 0x00));
    grid->addWidget(bbApplyGroupColor, 2, 0, 1, 2);
    grid->addWidget(bbApplyAllColor, 3, 0, 1, 2);
    // The palette spans rows 1 to 4 while the controls on the left end at row 3. Giving row 4 the
    // stretch lets the palette use the full height without pulling the buttons apart.
    grid->setRowStretch(4, 1);
    lblColorOptionsCurrent = Named(new QLabel(QStringLiteral("(Title)"), gbLandColorOptions), "lblColorOptionsCurrent");
    lblColorOptionsCurrent->setAlignment(Qt::AlignCenter);
    Bold(lblColorOptionsCurrent);
    JvOfficeColorPanel1 = Named(new TOfficeColorPanel(gbLandColorOptions), "JvOfficeColorPanel1");
    grid->addWidget(lblColorOptionsCurrent, 0, 2);
    grid->addWidget(JvOfficeColorPanel1, 1, 2, 4, 1);
  }
  body->addWidget(gbLandColorOptions);
  split->addWidget(pnlLand);
  // QSplitter treats these as relative weights when they do not add up to its real width. At a
  // width of 1500 the list gets about 298 and the region panel about 1202.
  split->setSizes({198, 800});
}

void TfrmMain::BuildCustomMapPage(QWidget* page) {
  auto* fill = new QHBoxLayout(page);
  fill->setContentsMargins(6, 6, 6, 6);
  gbCustomMapOptions = NewGroup(page, "gbCustomMapOptions", QStringLiteral("Custom Map Options"));
  auto* grid = new QGridLayout(gbCustomMapOptions);
  lbCustomMapHints = Named(Caption(gbCustomMapOptions, QStringLiteral("Note: It is recommended to use original size to publish your map to keep the best quality.")), "lbCustomMapHints");
  grid->addWidget(lbCustomMapHints, 0, 0, 1, 5);
  lbCustomMapImage = Named(Caption(gbCustomMapOptions, QStringLiteral("Custom Map Image")), "lbCustomMapImage");
  bbCustomMapImage = NewButton(gbCustomMapOptions, "bbCustomMapImage", QStringLiteral("Load from file"), QStringLiteral("Browse..."));
  bbCustomShapefileMapImage = NewButton(gbCustomMapOptions, "bbCustomShapefileMapImage", QStringLiteral("Load from Shapefile"),
                                        QStringLiteral("Create Map Image from Shapefile (.shp)"));
  grid->addWidget(lbCustomMapImage, 1, 0);
  grid->addWidget(bbCustomMapImage, 1, 1);
  grid->addWidget(bbCustomShapefileMapImage, 1, 2);
  // Both start sizes are read once, while the page is being built, and NewMapSideBox clamps them
  // to the allowed range.
  edCustomMapOriginalWidth = NewMapSideBox(gbCustomMapOptions, "edCustomMapOriginalWidth", DesignMapWidth);
  edCustomMapOriginalHeight = NewMapSideBox(gbCustomMapOptions, "edCustomMapOriginalHeight", DesignMapHeight);
  int r = 2;
  // Rows 0 and 1 hold the note and the load buttons, so the two sizes go to rows 2 and 3. The loop
  // leaves r at 4, which places the update button, and the stretch goes to row 5. Another pair in
  // the list moves both down by itself.
  for (auto [caption, edit] : {std::pair{QStringLiteral("Original Width"), edCustomMapOriginalWidth},
                               std::pair{QStringLiteral("Original Height"), edCustomMapOriginalHeight}}) {
    grid->addWidget(Caption(gbCustomMapOptions, caption), r, 0);
    grid->addWidget(edit, r, 1);
    grid->addWidget(Caption(gbCustomMapOptions, QStringLiteral("pixels")), r, 2);
    // The number in this text is a literal, while the boxes take their limit from
    // kMaxMapImageSide, so a change of that constant has to be carried over here by hand.
    grid->addWidget(Caption(gbCustomMapOptions, QStringLiteral("(Max. 2880 pixels)")), r, 3);
    ++r;
  }
  bbCustomMapApply = NewButton(gbCustomMapOptions, "bbCustomMapApply", QStringLiteral("Update Map Size"));
  grid->addWidget(bbCustomMapApply, r, 1, 1, 2);
  // The note in row 0 spans five columns, and column 4 holds nothing else. Giving it the stretch
  // lets it absorb the length of the note, so the columns with the size fields stay narrow.
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(r + 1, 1);
  fill->addWidget(gbCustomMapOptions, 0, Qt::AlignTop);
  fill->addStretch(1);
}

// Places four groups in a row, each with at least one Apply button. All are aligned to the top at
// their natural size, so the width of the page is the sum of the groups and any widening here can
// bring up the scroll bar.
void TfrmMain::BuildMoreMapOptionsPage(QWidget* page) {
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(4, 6, 4, 6);
  row->setSpacing(6);

  gbGeneralMapColor = NewGroup(page, "gbGeneralMapColor", QStringLiteral("General Map Color"));
  {
    auto* grid = new QGridLayout(gbGeneralMapColor);
    generalNormalColor = NewPicker(gbGeneralMapColor, "generalNormalColor", QString(), 0xB6DEFC);
    generalHighLightColor = NewPicker(gbGeneralMapColor, "generalHighLightColor", QString(), 0xB6DEFC);
    generalMapBorderColor = NewPicker(gbGeneralMapColor, "generalMapBorderColor", QString(), 0xFFFFFF);
    sbGeneralNormalColor = NewSpeedButton(gbGeneralMapColor, "sbGeneralNormalColor", QStringLiteral("Apply"));
    sbGeneralHighLightColor = NewSpeedButton(gbGeneralMapColor, "sbGeneralHighLightColor", QStringLiteral("Apply"));
    sbGeneralMapBorderColor = NewSpeedButton(gbGeneralMapColor, "sbGeneralMapBorderColor", QStringLiteral("Apply"));
    int r = 0;
    // Each tuple ties a caption to its picker and its Apply button and becomes one row, 0 to 2.
    // All tuples must have the same element types for the list to compile. After the loop r is 3,
    // the empty row that takes the stretch.
    for (auto [caption, picker, apply] : {std::tuple{QStringLiteral("Normal"), generalNormalColor, sbGeneralNormalColor},
                                          std::tuple{QStringLiteral("Highlight"), generalHighLightColor, sbGeneralHighLightColor},
                                          std::tuple{QStringLiteral("Map Border"), generalMapBorderColor, sbGeneralMapBorderColor}}) {
      grid->addWidget(Caption(gbGeneralMapColor, caption), r, 0);
      grid->addWidget(picker, r, 1);
      grid->addWidget(apply, r, 2);
      ++r;
    }
    grid->setRowStretch(r, 1);
  }
  // Disabling the group disables everything in it, and a child cannot be enabled on its own while
  // its parent is off. Code that opens these colours has to enable the group itself.
  gbGeneralMapColor->setEnabled(false);
  row->addWidget(gbGeneralMapColor, 0, Qt::AlignTop);

  gbBackgroundPattern = NewGroup(page, "gbBackgroundPattern", QStringLiteral("Background Pattern"));
  {
    auto* grid = new QGridLayout(gbBackgroundPattern);
    grid->addWidget(Caption(gbBackgroundPattern, QStringLiteral("Pattern")), 0, 0);
    cbBgPattern = Named(new QComboBox(gbBackgroundPattern), "cbBgPattern");
    // The position in this list is the pattern index, from 0 for "None" to 6 for "Cross Lines".
    // BgPatternTile is called with such an index, so reordering the names would put them beside
    // the wrong tiles.
    cbBgPattern->addItems({QStringLiteral("None"), QStringLiteral("Dots"), QStringLiteral("Oblique Lines (Slash)"),
                           QStringLiteral("Oblique Lines (BackSlash)"), QStringLiteral("Vertical Lines"),
                           QStringLiteral("Grid Lines"), QStringLiteral("Cross Lines")});
    cbBgPattern->setCurrentIndex(0);
    // The list shows the long names; the box itself stays narrow enough for
    // the page to fit the window's design width.
    cbBgPattern->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Takes effect through the size policy set above: the box reserves room for 12 characters,
    // although "Oblique Lines (BackSlash)" has 25.
    cbBgPattern->setMinimumContentsLength(12);
    grid->addWidget(cbBgPattern, 0, 1);
    grid->addWidget(Caption(gbBackgroundPattern, QStringLiteral("Preview")), 0, 2);
    imageBgPattern = Named(new QLabel(gbBackgroundPattern), "imageBgPattern");
    imageBgPattern->setFixedSize(64, 64);
    imageBgPattern->setFrameShape(QFrame::Box);
    // Draws the tile for index 0, matching the entry selected above. Nothing in this method ties
    // the preview to the list, so whoever changes the pattern has to set a new pixmap.
    imageBgPattern->setPixmap(QPixmap::fromImage(BgPatternTile(0)));
    grid->addWidget(imageBgPattern, 1, 2, 3, 1);
    grid->addWidget(Caption(gbBackgroundPattern, QStringLiteral("Color")), 1, 0);
    cpbBgPatternColor = NewPicker(gbBackgroundPattern, "cpbBgPatternColor", QString(), 0xDDDDDD);
    grid->addWidget(cpbBgPatternColor, 1, 1);
    grid->addWidget(Caption(gbBackgroundPattern, QStringLiteral("Opacity")), 2, 0);
    edBgPatternAlpha = NewEdit(gbBackgroundPattern, "edBgPatternAlpha", QStringLiteral("100"), 40);
    updownBgPatternAlpha = NewUpDown(gbBackgroundPattern, "updownBgPatternAlpha", edBgPatternAlpha, kOpacityMin, kOpacityMax);
    // Must stay ahead of the OpacityField call on the next line, which copies the tooltip to the
    // visible up-down.
    edBgPatternAlpha->setToolTip(QStringLiteral("( 0 - 100 )"));
    grid->addWidget(OpacityField(gbBackgroundPattern, edBgPatternAlpha, updownBgPatternAlpha), 2, 1);
    sbBgPatternApply = NewSpeedButton(gbBackgroundPattern, "sbBgPatternApply", QStringLiteral("Apply"));
    grid->addWidget(sbBgPatternApply, 3, 1);
  }
  row->addWidget(gbBackgroundPattern, 0, Qt::AlignTop);

  gbLandEffectMouseOver = NewGroup(page, "gbLandEffectMouseOver", QStringLiteral("General land effect when highlight"));
  {
    auto* grid = new QGridLayout(gbLandEffectMouseOver);
    rbLandEffectNone = Named(new QRadioButton(QStringLiteral("None"), gbLandEffectMouseOver), "rbLandEffectNone");
    rbLandEffectDropShadow = Named(new QRadioButton(QStringLiteral("Drop Shadow"), gbLandEffectMouseOver), "rbLandEffectDropShadow");
    rbLandEffectGlow = Named(new QRadioButton(QStringLiteral("Glow"), gbLandEffectMouseOver), "rbLandEffectGlow");
    // The three effects exclude each other through their shared parent. One is checked from the
    // start, because a set of radio buttons otherwise opens with no choice made.
    rbLandEffectNone->setChecked(true);
    grid->addWidget(rbLandEffectNone, 0, 0);
    grid->addWidget(rbLandEffectDropShadow, 0, 1);
    grid->addWidget(rbLandEffectGlow, 0, 2);
    grid->addWidget(Caption(gbLandEffectMouseOver, QStringLiteral("Background")), 1, 0);
    cpbLandEffectColor = NewPicker(gbLandEffectMouseOver, "cpbLandEffectColor", QString(), 0xFFFFFF);
    grid->addWidget(cpbLandEffectColor, 1, 1, 1, 2);
    grid->addWidget(Caption(gbLandEffectMouseOver, QStringLiteral("Opacity")), 2, 0);
    edLandEffectColorOpacity = NewEdit(gbLandEffectMouseOver, "edLandEffectColorOpacity", QStringLiteral("100"), 40);
    updownLandEffectColorOpacity = NewUpDown(gbLandEffectMouseOver, "updownLandEffectColorOpacity", edLandEffectColorOpacity, kOpacityMin, kOpacityMax);
    edLandEffectColorOpacity->setToolTip(QStringLiteral("( 0 - 100 )"));
    grid->addWidget(OpacityField(gbLandEffectMouseOver, edLandEffectColorOpacity, updownLandEffectColorOpacity), 2, 1, 1, 2);
    sbLandEffectApply = NewSpeedButton(gbLandEffectMouseOver, "sbLandEffectApply", QStringLiteral("Apply"));
    grid->addWidget(sbLandEffectApply, 3, 1);
  }
  row->addWidget(gbLandEffectMouseOver, 0, Qt::AlignTop);

  gbMapFX = NewGroup(page, "gbMapFX", QStringLiteral("Map Transition Effect"));
  {
    auto* grid = new QGridLayout(gbMapFX);
    grid->addWidget(Caption(gbMapFX, QStringLiteral("Effect Type:")), 0, 0);
    cbMapFXType = Named(new QComboBox(gbMapFX), "cbMapFXType");
    // The index of the chosen entry is what MapFXDirectionEnabled receives below. "Sliding" is
    // index 4, so inserting or moving an entry here means checking that function too.
    cbMapFXType->addItems({QStringLiteral("None"), QStringLiteral("Zoom in"), QStringLiteral("Zoom out"),
                           QStringLiteral("Scaling"), QStringLiteral("Sliding"), QStringLiteral("Fade in")});
    grid->addWidget(cbMapFXType, 0, 1);
    grid->addWidget(Caption(gbMapFX, QStringLiteral("Sliding From:")), 1, 0);
    cbMapFXDirection = Named(new QComboBox(gbMapFX), "cbMapFXDirection");
    cbMapFXDirection->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"), QStringLiteral("Bottom")});
    // Set by hand because the connection comes too late for the start state: addItems has already
    // made "None" current before anything listens. Later the box follows the index signal alone,
    // so code that changes the effect with signals blocked must set this state itself.
    cbMapFXDirection->setEnabled(false);
    // Whoever sets the effect (the user, a reset, a project being read), the
    // direction box is open exactly for "Sliding".
    connect(cbMapFXType, &QComboBox::currentIndexChanged, cbMapFXDirection,
            [this](int index) { cbMapFXDirection->setEnabled(MapFXDirectionEnabled(index)); });
    grid->addWidget(cbMapFXDirection, 1, 1);
    cbMapFXEditDisable = Named(new QCheckBox(QStringLiteral("Disable when editing"), gbMapFX), "cbMapFXEditDisable");
    sbMapFxEditDisableHint = NewSpeedButton(gbMapFX, "sbMapFxEditDisableHint", QStringLiteral("?"));
    grid->addWidget(cbMapFXEditDisable, 2, 0, 1, 2);
    grid->addWidget(sbMapFxEditDisableHint, 2, 2);
    sbMapFXApply = NewSpeedButton(gbMapFX, "sbMapFXApply", QStringLiteral("Apply"));
    grid->addWidget(sbMapFXApply, 3, 1);
  }
  row->addWidget(gbMapFX, 0, Qt::AlignTop);
  row->addStretch(1);
}

// Fills the tab it is given with the page title, description, keywords and background colour.
// BuildEditorPages does not call it, so the caller supplies the tab and decides when the edHtml
// members come into being.
void TfrmMain::BuildHtmlSettings(QWidget* tab) {
  QWidget* page = ScrollSheet(tab, "sbHTMLSettings");
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(10, 10, 10, 10);
  grid->addWidget(Caption(page, QStringLiteral("Page Title")), 0, 0);
  edHtmlTitle = NewEdit(page, "edHtmlTitle");
  grid->addWidget(edHtmlTitle, 0, 1, 1, 4);
  grid->addWidget(Caption(page, QStringLiteral("META Description")), 1, 0, Qt::AlignTop);
  edHtmlDescription = Named(new QPlainTextEdit(page), "edHtmlDescription");
  edHtmlDescription->setMaximumHeight(80);
  grid->addWidget(edHtmlDescription, 1, 1, 1, 4);
  grid->addWidget(Caption(page, QStringLiteral("META Keywords")), 2, 0, Qt::AlignTop);
  // The twelve keyword fields fill rows 2 to 4, four to a row, beside the caption in column 0.
  // Field 7, for example, goes to row 2 + 7 / 4 = 3 and column 1 + 7 % 4 = 4. The rows below are
  // fixed numbers from 5 on and would have to move if a fourth row of keywords were added.
  for (int i = 0; i < 12; ++i) {
    // Object names count from 1 and the array from 0, so edHtmlKeyword[0] is named
    // "edHtmlKeyword1". The byte array is kept in a variable so that the pointer from constData
    // stays valid during the call.
    const QByteArray name = "edHtmlKeyword" + QByteArray::number(i + 1);
    edHtmlKeyword[i] = NewEdit(page, name.constData());
    grid->addWidget(edHtmlKeyword[i], 2 + i / 4, 1 + i % 4);
  }
  grid->addWidget(Caption(page, QStringLiteral("Background Color")), 5, 0);
  auto* color = new QHBoxLayout;
  // The colour is kept as six hex digits without a leading sign, and the swatch beside it starts
  // from the same value; the two must be changed together. The edit is read-only, so a half-typed
  // colour cannot get in.
  edHtmlBgcolor = NewEdit(page, "edHtmlBgcolor", QStringLiteral("EEEEEE"), 80);
  edHtmlBgcolor->setReadOnly(true);
  cpHtmlBgcolor = Swatch(page, "cpHtmlBgcolor", 0xEEEEEE);
  color->addWidget(edHtmlBgcolor);
  color->addWidget(cpHtmlBgcolor);
  color->addStretch(1);
  grid->addLayout(color, 5, 1, 1, 2);
  cbDefVal = NewButton(page, "cbDefVal", QStringLiteral("Save As Default"));
  // The left alignment keeps the button at its natural width; without it the button would stretch
  // across the whole column.
  grid->addWidget(cbDefVal, 6, 1, Qt::AlignLeft);
  grid->setRowStretch(7, 1);
}
