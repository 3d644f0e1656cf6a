// The info bar, the left command panel with its collapsible sections, the
// preview area and the splitter above the editor pages.
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "mainwindow/uMain.h"
#include "platform/ui/Named.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/WebPreview.h"

namespace {

// The parent owns the label, so callers keep only a plain pointer to it; this holds for the other
// small factories here too.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QLabel(caption, parent), name);
}

// The fixed 2 by 20 size matters because no layout sizes the bevel: LayoutInfoBar reads its width
// and height as they stand.
QFrame* NewBevel(QWidget* parent, const char* name) {
  auto* bevel = Named(new QFrame(parent), name);
  bevel->setFrameShape(QFrame::VLine);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setFixedSize(2, 20);
  return bevel;
}

// Auto-raise draws the button flat until the pointer is over it or it is checked, so the pressed
// one of a group stands out.
QToolButton* NewSpeedButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString()) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString()) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setToolTip(hint);
  // The panel is narrow: buttons share its width rather than widen it.
  button->setMinimumWidth(40);
  // Ignored drops the caption's width from the layout's reckoning, so a long caption is cut rather
  // than pushing the column wider than the panel; the minimum above keeps a narrow button usable.
  button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  return button;
}

// The buttons of a left panel section, two to a row.
QGridLayout* ButtonGrid(QFrame* content, const QList<QPushButton*>& buttons) {
  // The constructor installs the grid on content, so content must not have a layout yet. The grid
  // is returned so that a caller can add rows below the buttons.
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  // Index 0 goes to row 0, column 0, index 1 to row 0, column 1, and index 8 to row 4, column 0.
  // An odd count leaves the last right-hand cell empty.
  for (int i = 0; i < buttons.size(); ++i) grid->addWidget(buttons[i], i / 2, i % 2);
  return grid;
}

// Buttons of one group: exactly one stays down.
QButtonGroup* Group(QObject* owner, std::initializer_list<QAbstractButton*> buttons, QAbstractButton* down) {
  // The owner deletes the group; the buttons still belong to their parent widgets. Because the
  // group is exclusive, a click on the button that is already down leaves it down.
  auto* group = new QButtonGroup(owner);
  group->setExclusive(true);
  for (QAbstractButton* button : buttons) {
    // This has to come before the setChecked below, which does nothing on a button that is not
    // checkable.
    button->setCheckable(true);
    group->addButton(button);
  }
  // An exclusive group starts with no button down, so one is pressed here; it must be one of the
  // listed buttons.
  down->setChecked(true);
  return group;
}

// Small arrow images of the section headers.
QPixmap Chevron(bool up) {
  QPixmap pixmap(12, 12);
  // A new pixmap holds undefined pixels; clearing it also lets the header gradient show around the
  // lines.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6));
  // Two identical chevrons, 4 pixels apart. For up, y is 4 and then 8, so the first runs (2,6),
  // (6,3), (10,6) with its tip on top. For down, y is 2 and then 6, so the first runs (2,2),
  // (6,5), (10,2) with its tip below.
  for (int dy : {0, 4}) {
    const qreal y = up ? 6 + dy - 2 : 2 + dy;
    p.drawLine(QPointF(2, up ? y + 2 : y), QPointF(6, up ? y - 1 : y + 3));
    p.drawLine(QPointF(6, up ? y - 1 : y + 3), QPointF(10, up ? y + 2 : y));
  }
  return pixmap;
}

}  // namespace

// Creates the widgets of the bar with placeholder texts and no positions. LayoutInfoBar uses these
// pointers without a check, so it must run after this method.
void TfrmMain::BuildInfoBar(QWidget* parent) {
  pnlInfoBar = Named(new QFrame(parent), "pnlInfoBar");
  pnlInfoBar->setFixedHeight(26);
  // A child widget does not paint its palette's Window colour by itself; without this flag the
  // grey set below would not show. The palette is a copy, so it has to be set back after the
  // change.
  pnlInfoBar->setAutoFillBackground(true);
  QPalette palette = pnlInfoBar->palette();
  palette.setColor(QPalette::Window, QColor(0xCC, 0xCC, 0xCC));
  pnlInfoBar->setPalette(palette);

  // Placed by LayoutInfoBar, not by a layout.
  lblCurActLabel = NewLabel(pnlInfoBar, "lblCurActLabel", QStringLiteral("Map ID"));
  lblCurAct = NewLabel(pnlInfoBar, "lblCurAct", QStringLiteral("(World)"));
  bvInfoBar1 = NewBevel(pnlInfoBar, "bvInfoBar1");
  lblMapNameLabel = NewLabel(pnlInfoBar, "lblMapNameLabel", QStringLiteral("Map"));
  lblMapName = NewLabel(pnlInfoBar, "lblMapName", QStringLiteral("(Map Name)"));
  bvInfoBar2 = NewBevel(pnlInfoBar, "bvInfoBar2");
  lblTotalLabel = NewLabel(pnlInfoBar, "lblTotalLabel", QStringLiteral("No. of Regions"));
  lblTotal = NewLabel(pnlInfoBar, "lblTotal", QStringLiteral("(Total Number)"));
  bvInfoBar3 = NewBevel(pnlInfoBar, "bvInfoBar3");
  lblLayoutLabel = NewLabel(pnlInfoBar, "lblLayoutLabel", QStringLiteral("Layout"));
  // The values are bold and their captions are not. Bold text is wider, which LayoutInfoBar picks
  // up when it measures the labels.
  for (QLabel* label : {lblCurAct, lblMapName, lblTotal}) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }

  // The panel has a layout for its own buttons, but the panel itself is moved by LayoutInfoBar
  // like the labels beside it.
  pnlToolbarLayout = Named(new QFrame(pnlInfoBar), "pnlToolbarLayout");
  auto* row = new QHBoxLayout(pnlToolbarLayout);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  btnToolbarLayoutFull = NewSpeedButton(pnlToolbarLayout, "btnToolbarLayoutFull", QStringLiteral("Full"), QStringLiteral("Full"));
  btnToolbarLayoutRight = NewSpeedButton(pnlToolbarLayout, "btnToolbarLayoutRight", QStringLiteral("Right"), QStringLiteral("Right"));
  btnToolbarLayoutLeft = NewSpeedButton(pnlToolbarLayout, "btnToolbarLayoutLeft", QStringLiteral("Left"), QStringLiteral("Left"));
  btnToolbarLayoutCenter = NewSpeedButton(pnlToolbarLayout, "btnToolbarLayoutCenter", QStringLiteral("Center"), QStringLiteral("Center"));
  for (QToolButton* button : {btnToolbarLayoutFull, btnToolbarLayoutRight, btnToolbarLayoutLeft, btnToolbarLayoutCenter}) {
    button->setFixedHeight(22);
    // The buttons start disabled and have to be enabled elsewhere before they can be used; the
    // group below still shows Full as pressed.
    button->setEnabled(false);
    row->addWidget(button);
  }
  Group(this, {btnToolbarLayoutFull, btnToolbarLayoutRight, btnToolbarLayoutLeft, btnToolbarLayoutCenter},
        btnToolbarLayoutFull);
  // No layout sizes this panel and LayoutInfoBar adjusts labels only, so its width must be settled
  // here, after the buttons are in the row.
  pnlToolbarLayout->adjustSize();
  lblMapNameLabel->hide();
}

// Places the controls from left to right, each starting 8 pixels after the end of the one before.
// Nothing calls this when a label's text changes by itself, so it has to run again after such a
// change or the texts would be cut or spaced wrongly.
void TfrmMain::LayoutInfoBar() {
  // The order of this list is the order on screen. lblMapNameLabel is left out because it stays
  // hidden; listing it would leave a gap for it.
  const QList<QWidget*> order = {lblCurActLabel, lblCurAct, bvInfoBar1, lblMapName, bvInfoBar2, lblTotalLabel,
                                 lblTotal, bvInfoBar3, lblLayoutLabel, pnlToolbarLayout};
  int left = 12;
  for (QWidget* control : order) {
    // The cast gives null for the bevels and the toolbar panel, which keep the size they were
    // built with.
    if (auto* label = qobject_cast<QLabel*>(control)) label->adjustSize();
    // Centres the control in the bar: a bevel 20 high in the bar of 26 lands at y = 3. A first
    // label 50 wide sits at x = 12 and puts the next control at 12 + 50 + 8 = 70.
    control->move(left, (pnlInfoBar->height() - control->height()) / 2);
    left = control->x() + control->width() + 8;
  }
  lblMapNameLabel->hide();
}

// Builds the upper part (left panel and preview) and the lower part (editor pages) as the two
// panes of a vertical splitter.
void TfrmMain::BuildMiddle(QWidget* parent) {
  auto* splitter = new TSplitter(Qt::Vertical, parent);
  splitter->setObjectName(QStringLiteral("Splitter1"));
  splitter->setHandleWidth(4);
  // A pane can be dragged down to its minimum size but not folded away.
  splitter->setChildrenCollapsible(false);
  splitter->setOpaqueResize(true);
  // The splitter hands over the proposed size, and Splitter1CanResize answers through accept,
  // which is passed by reference. The callback captures the form, so it must not be called after
  // the form is gone.
  splitter->OnCanResize = [this](int newSize, bool& accept) { Splitter1CanResize(newSize, accept); };
  Splitter1 = splitter;

  pnlMain = Named(new QFrame(splitter), "pnlMain");
  auto* row = new QHBoxLayout(pnlMain);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // Both builders must run before the row is filled, since they create pnlLeft and pnlPreview.
  BuildLeftPanel(pnlMain);
  BuildPreview(pnlMain);
  row->addWidget(pnlLeft);
  // The stretch of 1 gives the preview the remaining width; the left panel has a fixed width.
  row->addWidget(pnlPreview, 1);

  pnlBottom = Named(new QFrame(splitter), "pnlBottom");
  auto* bottom = new QVBoxLayout(pnlBottom);
  bottom->setContentsMargins(0, 0, 0, 0);
  BuildEditorPages(pnlBottom);
  bottom->addWidget(pcEditor);

  // The panes are added in this order because the stretch factors and sizes below go by index: 0
  // is the upper pane, 1 the lower.
  splitter->addWidget(pnlMain);
  splitter->addWidget(pnlBottom);
  // When the window grows or shrinks, the upper pane takes the change and the editor pages keep
  // their height as far as possible.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  // Starts with 520 above and 216 below. If the splitter's real height differs from the total of
  // 736, Qt shares out the difference.
  splitter->setSizes({736 - 216, 216});
}

// Builds one collapsible section, a header over an empty content frame, and appends it to the
// column, so the order of the calls is the order on screen. The key ends the object names:
// "Setting" gives pnlContainerSetting, pnlHeaderSetting, lblHeaderSetting and so on, so keys must
// differ. The returned record holds plain pointers; the widgets belong to their parents.
TPanelSection TfrmMain::BuildSection(QVBoxLayout* column, const QString& key, const QString& gradientName,
                                     const QString& title) {
  TPanelSection s;
  // This works because the column is already installed on its sheet; a layout without a widget
  // would give null here.
  QWidget* host = column->parentWidget();
  s.Container = new QFrame(host);
  s.Container->setObjectName(QStringLiteral("pnlContainer") + key);
  auto* stack = new QVBoxLayout(s.Container);
  stack->setContentsMargins(0, 0, 0, 2);
  stack->setSpacing(0);

  s.Header = new QFrame(s.Container);
  s.Header->setObjectName(QStringLiteral("pnlHeader") + key);
  s.Header->setFixedHeight(24);
  // The selector names this one frame. A bare QFrame rule would also reach the frames and labels
  // inside it, as QLabel is a QFrame. The name in the rule must therefore match the object name
  // set above.
  s.Header->setStyleSheet(QStringLiteral("QFrame#pnlHeader%1 { background: #CCCCCC; }").arg(key));
  auto* headerFill = new QHBoxLayout(s.Header);
  headerFill->setContentsMargins(0, 0, 0, 0);
  s.Gradient = new QFrame(s.Header);
  s.Gradient->setObjectName(gradientName);
  // The rule finds the frame by gradientName, so a changed object name would lose the gradient and
  // the bottom line.
  s.Gradient->setStyleSheet(QStringLiteral("QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                           " stop:0 #C0C0C0, stop:1 palette(button)); border-bottom: 1px solid #A0A0A0; }")
                                .arg(gradientName));
  headerFill->addWidget(s.Gradient);
  auto* headerRow = new QHBoxLayout(s.Gradient);
  headerRow->setContentsMargins(6, 0, 6, 0);
  s.Title = new QLabel(title, s.Gradient);
  s.Title->setObjectName(QStringLiteral("lblHeader") + key);
  QFont bold = s.Title->font();
  bold.setBold(true);
  s.Title->setFont(bold);
  s.CollapseImage = new QLabel(s.Gradient);
  s.CollapseImage->setObjectName(QStringLiteral("imgCollapse") + key);
  s.CollapseImage->setPixmap(Chevron(true));
  s.CollapseImage->setToolTip(QStringLiteral("Collapse"));
  // Both arrows sit in the header and one is hidden. A section starts open, so the collapse arrow
  // shows first; code that folds the section has to swap the two.
  s.ExpandImage = new QLabel(s.Gradient);
  s.ExpandImage->setObjectName(QStringLiteral("imgExpand") + key);
  s.ExpandImage->setPixmap(Chevron(false));
  s.ExpandImage->setToolTip(QStringLiteral("Expand"));
  s.ExpandImage->hide();
  headerRow->addWidget(s.Title);
  headerRow->addStretch(1);
  headerRow->addWidget(s.CollapseImage);
  headerRow->addWidget(s.ExpandImage);
  // The casts give the list one element type; without them the mix of QFrame and QLabel pointers
  // would not compile.
  for (QWidget* part : {static_cast<QWidget*>(s.Header), static_cast<QWidget*>(s.Gradient),
                        static_cast<QWidget*>(s.Title), static_cast<QWidget*>(s.CollapseImage),
                        static_cast<QWidget*>(s.ExpandImage)})
    part->setCursor(Qt::PointingHandCursor);

  // The content frame has no layout yet; the caller installs one together with the buttons.
  s.Content = new QFrame(s.Container);
  s.Content->setObjectName(QStringLiteral("pnlContent") + key);
  // Header and content are separate entries of the stack, so hiding the content closes the gap and
  // leaves the header in place to open it again.
  stack->addWidget(s.Header);
  stack->addWidget(s.Content);
  column->addWidget(s.Container);
  return s;
}

// Builds the scrolling column of sections. Each section is created first and then filled through
// its Content frame, and at the end the parts are also stored in the form's own pointers.
void TfrmMain::BuildLeftPanel(QWidget* parent) {
  pnlLeft = Named(new QFrame(parent), "pnlLeft");
  pnlLeft->setFixedWidth(230);
  auto* fill = new QVBoxLayout(pnlLeft);
  fill->setContentsMargins(0, 0, 0, 0);
  sbPanelLeft = Named(new QScrollArea(pnlLeft), "sbPanelLeft");
  // The sheet follows the width of the view. With the horizontal scroll bar off, wider contents
  // could not be reached, which is why the buttons made by NewButton give up their preferred
  // width.
  sbPanelLeft->setWidgetResizable(true);
  sbPanelLeft->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sbPanelLeft->setFrameShape(QFrame::StyledPanel);
  fill->addWidget(sbPanelLeft);
  // The sheet has no parent until setWidget hands it to the scroll area at the end of this method.
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("sbPanelLeftContent"));
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Points, lines, texts.
  SectionAdvancedFunction = BuildSection(column, QStringLiteral("AdvancedFunction"), QStringLiteral("JvGradientHeaderPanel1"),
                                         QStringLiteral("Point, Line, Text"));
  {
    QFrame* content = SectionAdvancedFunction.Content;
    bbMapPoints = NewButton(content, "bbMapPoints", QStringLiteral("Placemark"), QStringLiteral("Add placemarks and info boxes"));
    bbMapLines = NewButton(content, "bbMapLines", QStringLiteral("Line"), QStringLiteral("Draw lines"));
    bbMapCurves = NewButton(content, "bbMapCurves", QStringLiteral("Curve"), QStringLiteral("Draw curves"));
    bbMapLabel = NewButton(content, "bbMapLabel", QStringLiteral("Text Label"), QStringLiteral("Add text labels"));
    bbMapLogo = NewButton(content, "bbMapLogo", QStringLiteral("Image/Logo"), QStringLiteral("Add images and logos"));
    bbMapLegend = NewButton(content, "bbMapLegend", QStringLiteral("Legend"), QStringLiteral("Add a legend"));
    bbMapCity = NewButton(content, "bbMapCity", QStringLiteral("Major Cities"), QStringLiteral("Placemarks for major cities"));
    bbMapPaths = NewButton(content, "bbMapPaths", QStringLiteral("Path"), QStringLiteral("Draw paths"));
    bbStartupZoom = NewButton(content, "bbStartupZoom", QStringLiteral("Startup Zoom"), QStringLiteral("Predefined startup zoom and position"));
    QGridLayout* grid = ButtonGrid(content, {bbMapPoints, bbMapLines, bbMapCurves, bbMapLabel, bbMapLogo,
                                             bbMapLegend, bbMapCity, bbMapPaths, bbStartupZoom});
    bbImportDataFile = NewButton(content, "bbImportDataFile", QStringLiteral("Bulk Input/Import Data"));
    bbImportDataFile->hide();
    // The nine buttons fill rows 0 to 4, so the two hidden ones get rows 5 and 6 and span both
    // columns. While hidden they take no height; adding an eleventh button to the list would
    // collide with row 5.
    grid->addWidget(bbImportDataFile, 5, 0, 1, 2);
    // The doubled ampersand shows as a single one; alone it would mark a shortcut letter.
    btAdvancedFunction = NewButton(content, "btAdvancedFunction", QStringLiteral("Points, Lines && Texts"));
    btAdvancedFunction->hide();
    grid->addWidget(btAdvancedFunction, 6, 0, 1, 2);
  }

  SectionCustomRegion = BuildSection(column, QStringLiteral("CustomRegion"), QStringLiteral("JvGradientHeaderPanel2"),
                                     QStringLiteral("Define Custom Region"));
  {
    QFrame* content = SectionCustomRegion.Content;
    bbMapRegionRect = NewButton(content, "bbMapRegionRect", QStringLiteral("Rectangle"), QStringLiteral("Rectangle region"));
    bbMapRegionCircle = NewButton(content, "bbMapRegionCircle", QStringLiteral("Circle"), QStringLiteral("Circle region"));
    bbMapRegionPoly = NewButton(content, "bbMapRegionPoly", QStringLiteral("Polygon"), QStringLiteral("Polygon region"));
    ButtonGrid(content, {bbMapRegionRect, bbMapRegionCircle, bbMapRegionPoly});
  }

  SectionLongLatImport = BuildSection(column, QStringLiteral("LongLatImport"), QStringLiteral("JvGradientHeaderPanel4"),
                                      QStringLiteral("Import using Lat/Long"));
  // This section gets no content and is hidden as a whole, header included. The separate pointer
  // lets other code show the container.
  pnlContainerLongLatImport = SectionLongLatImport.Container;
  pnlContainerLongLatImport->hide();

  SectionSetting = BuildSection(column, QStringLiteral("Setting"), QStringLiteral("JvGradientHeaderPanel5"),
                                QStringLiteral("Settings"));
  {
    QFrame* content = SectionSetting.Content;
    bbStandardTooltipSetting = NewButton(content, "bbStandardTooltipSetting", QStringLiteral("Tooltip"), QStringLiteral("Tooltip settings"));
    bbFtpSetting = NewButton(content, "bbFtpSetting", QStringLiteral("Ftp"), QStringLiteral("FTP settings"));
    bbPreference = NewButton(content, "bbPreference", QStringLiteral("General"), QStringLiteral("General settings"));
    bbMapColorSetting = NewButton(content, "bbMapColorSetting", QStringLiteral("Color"), QStringLiteral("Map color settings"));
    ButtonGrid(content, {bbStandardTooltipSetting, bbFtpSetting, bbPreference, bbMapColorSetting});
  }

  SectionFeatures = BuildSection(column, QStringLiteral("Features"), QStringLiteral("JvGradientHeaderPanel6"),
                                 QStringLiteral("Features"));
  {
    QFrame* content = SectionFeatures.Content;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(6, 4, 4, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    grid->setColumnStretch(0, 1);
    // One line of the feature table. The widget fields point to the form's member pointers,
    // because the widgets do not exist yet; the loop below creates them and stores them there. On
    // and off come as a pair, both set or both null, and setting may be null on its own.
    struct Row {
      QLabel** label;
      const char* labelName;
      QString caption;
      QToolButton** on;
      const char* onName;
      QToolButton** off;
      const char* offName;
      QToolButton** setting;
      const char* settingName;
    };
    // The order here is the order on screen. "Fade Out Effect" is a heading for the two lines
    // after it and so has no buttons.
    const Row rows[] = {
        {&lbZoomFeature, "lbZoomFeature", QStringLiteral("Pan and Zoom"), &sbZoomOn, "sbZoomOn", &sbZoomOff, "sbZoomOff", &sbZoomSetting, "sbZoomSetting"},
        {&lbHeatMapFeature, "lbHeatMapFeature", QStringLiteral("Heat Map"), &sbHeatMapOn, "sbHeatMapOn", &sbHeatMapOff, "sbHeatMapOff", &sbHeatMapSetting, "sbHeatMapSetting"},
        {&lbGroupHighlightFeature, "lbGroupHighlightFeature", QStringLiteral("Group Highlight"), &sbGroupHighlightOn, "sbGroupHighlightOn", &sbGroupHighlightOff, "sbGroupHighlightOff", &sbGroupHighlightSetting, "sbGroupHighlightSetting"},
        {&lbFadeOutFeature, "lbFadeOutFeature", QStringLiteral("Fade Out Effect"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {&lbFadeOutMapRegion, "lbFadeOutMapRegion", QStringLiteral("- Map Regions"), &sbLandFadeOutOn, "sbLandFadeOutOn", &sbLandFadeOutOff, "sbLandFadeOutOff", nullptr, nullptr},
        {&lbFadeOutCustomRegion, "lbFadeOutCustomRegion", QStringLiteral("- Custom Regions"), &sbCustomRegionFadeOutOn, "sbCustomRegionFadeOutOn", &sbCustomRegionFadeOutOff, "sbCustomRegionFadeOutOff", nullptr, nullptr},
        {&lbClickToZoom, "lbClickToZoom", QStringLiteral("Click To Zoom"), &sbClickToZoomOn, "sbClickToZoomOn", &sbClickToZoomOff, "sbClickToZoomOff", nullptr, nullptr},
        {&lbCategoryLegendFeature, "lbCategoryLegendFeature", QStringLiteral("Category Legend"), &sbCategoryLegendOn, "sbCategoryLegendOn", &sbCategoryLegendOff, "sbCategoryLegendOff", &sbCategoryLegendSetting, "sbCategoryLegendSetting"},
    };
    int r = 0;
    for (const Row& row : rows) {
      *row.label = NewLabel(content, row.labelName, row.caption);
      grid->addWidget(*row.label, r, 0);
      // Only the on field is tested, so a row that sets it must also supply off and both names.
      if (row.on) {
        *row.on = NewSpeedButton(content, row.onName, QStringLiteral("On"), QStringLiteral("Turn On"));
        *row.off = NewSpeedButton(content, row.offName, QStringLiteral("Off"), QStringLiteral("Turn Off"));
        for (QToolButton* button : {*row.on, *row.off}) {
          button->setFixedSize(32, 20);
          button->setStyleSheet(QStringLiteral("QToolButton:checked { background: #C0D0EF; border: 1px solid #300BC0; border-radius: 2px; }"));
        }
        grid->addWidget(*row.on, r, 1);
        grid->addWidget(*row.off, r, 2);
        // Each pair is its own group and starts at Off, until the stored or default setting is
        // shown.
        Group(this, {*row.on, *row.off}, *row.off);
        // Qt sends pressed before the click changes the checked state, so the note holds the state
        // from before the click; ShowStoredSwitch falls back to it when the document gives no
        // value. Both buttons report the On button, whichever was pressed. The lambda copies the
        // pointer, since row is gone when the signal arrives.
        for (QToolButton* button : {*row.on, *row.off})
          connect(button, &QAbstractButton::pressed, this, [this, on = *row.on] { NoteSwitchBeforeClick(on); });
      }
      if (row.setting) {
        *row.setting = NewSpeedButton(content, row.settingName, QStringLiteral("..."), QStringLiteral("Settings..."));
        (*row.setting)->setFixedSize(22, 20);
        grid->addWidget(*row.setting, r, 3);
      }
      // Counts rows without buttons too, which keeps the heading on a grid line of its own.
      ++r;
    }
  }

  SectionLayout = BuildSection(column, QStringLiteral("Layout"), QStringLiteral("JvGradientHeaderPanel3"),
                               QStringLiteral("Layout"));
  {
    QFrame* content = SectionLayout.Content;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    btnLayoutLeft = NewSpeedButton(content, "btnLayoutLeft", QStringLiteral("Left"), QStringLiteral("Left"));
    btnLayoutRight = NewSpeedButton(content, "btnLayoutRight", QStringLiteral("Right"), QStringLiteral("Right"));
    btnLayoutCenter = NewSpeedButton(content, "btnLayoutCenter", QStringLiteral("Center"), QStringLiteral("Center"));
    btnLayoutFull = NewSpeedButton(content, "btnLayoutFull", QStringLiteral("Full"), QStringLiteral("Full"));
    for (QToolButton* button : {btnLayoutLeft, btnLayoutRight, btnLayoutCenter, btnLayoutFull}) {
      button->setStyleSheet(QStringLiteral("QToolButton:checked { background: #C0D0EF; border: 1px solid #300BC0; border-radius: 2px; }"));
      row->addWidget(button);
    }
    // This group is independent of the one in the info bar: pressing a button here does not by
    // itself press its counterpart there.
    Group(this, {btnLayoutLeft, btnLayoutRight, btnLayoutCenter, btnLayoutFull}, btnLayoutFull);
  }
  // The spare height goes below the last section, so sections stay together at the top when some
  // are folded.
  column->addStretch(1);
  // The scroll area takes ownership of the sheet here. The sheet's layout must already be
  // installed, or the sheet would not show.
  sbPanelLeft->setWidget(sheet);

  // Second pointers to the same headers and contents as in the section records; they own nothing,
  // and replacing a widget would mean updating both places.
  pnlHeaderAdvancedFunction = SectionAdvancedFunction.Header;
  pnlHeaderCustomRegion = SectionCustomRegion.Header;
  pnlHeaderLongLatImport = SectionLongLatImport.Header;
  pnlHeaderSetting = SectionSetting.Header;
  pnlHeaderFeatures = SectionFeatures.Header;
  pnlHeaderLayout = SectionLayout.Header;
  pnlContentAdvancedFunction = SectionAdvancedFunction.Content;
  pnlContentCustomRegion = SectionCustomRegion.Content;
  pnlContentLongLatImport = SectionLongLatImport.Content;
  pnlContentSetting = SectionSetting.Content;
  pnlContentFeatures = SectionFeatures.Content;
  pnlContentLayout = SectionLayout.Content;
}

// Builds the tab pages of the preview area and the export button that floats over them.
void TfrmMain::BuildPreview(QWidget* parent) {
  pnlPreview = Named(new QFrame(parent), "pnlPreview");
  auto* fill = new QVBoxLayout(pnlPreview);
  fill->setContentsMargins(0, 0, 0, 0);
  pcMain = Named(new QTabWidget(pnlPreview), "pcMain");
  fill->addWidget(pcMain);

  // The pages are created without a parent; addTab gives them to the tab widget, which then owns
  // them.
  tabPreview = Named(new QWidget, "tabPreview");
  auto* previewFill = new QVBoxLayout(tabPreview);
  previewFill->setContentsMargins(0, 0, 0, 0);
  auto* web = Named(new TWebPreview(tabPreview), "WebBrowser");
  // Both members refer to the same widget, so they must be set together.
  WebBrowser = web;
  webPreview_ = web;
  previewFill->addWidget(WebBrowser);
  pcMain->addTab(tabPreview, QStringLiteral("Preview Map"));

  tabHTMLSettings = Named(new QWidget, "tabHTMLSettings");
  BuildHtmlSettings(tabHTMLSettings);
  pcMain->addTab(tabHTMLSettings, QStringLiteral("HTML && Meta Tag Settings"));

  // The button is a child of the preview panel but is not added to its layout, so it can lie over
  // the tabs. Its position is not set here and has to be given separately.
  btExportMapToJpeg = NewButton(pnlPreview, "btExportMapToJpeg", QStringLiteral("Export Map To Image"));
  btExportMapToJpeg->setEnabled(false);
  // With no layout in charge, the button needs its size set from its caption here.
  btExportMapToJpeg->adjustSize();
  // Keeps the button above the tab widget, its sibling, which would otherwise be able to cover it.
  btExportMapToJpeg->raise();
}
