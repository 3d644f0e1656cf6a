// The main menu, the popup menus, the tool bar and the look of the menus.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/uMain.h"

namespace {

// The parent owns the menu but does not show it. It appears once it is added to the bar or a menu,
// or set on a tool button.
QMenu* NewMenu(QWidget* parent, const char* name, const QString& caption) {
  auto* menu = new QMenu(caption, parent);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

QMenu* SubMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* menu = NewMenu(parent, name, caption);
  // Adds the submenu at the current end of the parent, so the order of the calls is the order on
  // screen.
  parent->addMenu(menu);
  return menu;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption, bool enabled = true, bool visible = true) {
  // The menu owns the action. A hidden item still keeps its place, so showing it later needs no
  // insertion.
  auto* item = new QAction(caption, menu);
  item->setObjectName(QLatin1String(name));
  item->setEnabled(enabled);
  item->setVisible(visible);
  menu->addAction(item);
  return item;
}

// Gives the false in the enabled column a readable name; the same value serves the tool bar table
// below.
constexpr bool kOff = false;

// The desktop's keys for a standard command; `fallback` where this desktop
// has none for it (Save As and Quit on some).
void SetShortcuts(QAction* item, QKeySequence::StandardKey key, const QKeySequence& fallback = QKeySequence()) {
  // keyBindings can give several keys for one command, and all of them are set. With no binding
  // and no fallback the list is empty and the item has no shortcut.
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty() && !fallback.isEmpty()) keys << fallback;
  item->setShortcuts(keys);
}

// Simple tool bar images drawn in code.
QIcon DrawnIcon(const QString& kind) {
  // The same 24 by 24 as the tool bar's icon size, so the image is shown without scaling on a
  // plain display.
  QPixmap pixmap(24, 24);
  // A new QPixmap holds undefined pixels. A kind that matches no branch returns just this
  // transparent image.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (kind == QLatin1String("overlays")) {
    p.setPen(QPen(QColor(0x30, 0x0B, 0xC0), 2));
    p.drawLine(3, 20, 12, 11);
    p.drawLine(12, 11, 21, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    // The head spans x 13 to 21 and y 2 to 10, so its centre is at x 17; the triangle's tip at
    // (17, 14) lies straight below it.
    QPainterPath pin;
    pin.addEllipse(QRectF(13, 2, 8, 8));
    pin.moveTo(14, 8);
    pin.lineTo(17, 14);
    pin.lineTo(20, 8);
    p.drawPath(pin);
    // Text is drawn with the pen, and the pin has switched the pen off, so it is set again before
    // the letter.
    p.setPen(QColor(0, 0, 0));
    p.setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    p.drawText(QRect(1, 1, 12, 12), Qt::AlignCenter, QStringLiteral("T"));
  } else if (kind == QLatin1String("heatmap")) {
    QLinearGradient g(0, 0, 24, 24);
    g.setColorAt(0, QColor(0xCC, 0xCC, 0xCC));
    g.setColorAt(1, QColor(0x99, 0x00, 0x00));
    p.setBrush(g);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // With antialiasing, a one pixel line centred on a half coordinate covers exactly one pixel
    // row or column and stays sharp. That is why the rectangles here start at .5.
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 3, 3);
  } else if (kind == QLatin1String("group")) {
    p.setPen(QColor(0x30, 0x0B, 0xC0));
    p.setBrush(QColor(0xC0, 0xD0, 0xEF));
    p.drawRect(QRectF(2.5, 6.5, 10, 10));
    // Drawn second, so it lies over the right edge of the first square: that one ends at x 12.5
    // and this one starts at 11.5.
    p.drawRect(QRectF(11.5, 8.5, 10, 10));
  } else if (kind == QLatin1String("legend")) {
    const QColor colors[] = {QColor(0xD0, 0x20, 0x20), QColor(0x20, 0x90, 0x20), QColor(0x20, 0x40, 0xD0)};
    // Rows are 6 apart: the swatches start at y 4, 10 and 16 and are 4 high, so the lines at 6, 12
    // and 18 run through their middles.
    for (int i = 0; i < 3; ++i) {
      // Reset on each pass, since the line of the row before left a grey pen that would outline
      // the next swatch.
      p.setPen(Qt::NoPen);
      p.setBrush(colors[i]);
      p.drawRect(3, 4 + i * 6, 5, 4);
      p.setPen(QColor(0x40, 0x40, 0x40));
      p.drawLine(10, 6 + i * 6, 21, 6 + i * 6);
    }
  } else if (kind == QLatin1String("import") || kind == QLatin1String("export")) {
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(QRectF(3.5, 3.5, 13, 17));
    p.setPen(QPen(QColor(0x20, 0x80, 0x20), 2.5));
    // One arrow serves both kinds, mirrored. Import runs from x 22 to 10 with its tip on the
    // sheet, which spans 3.5 to 16.5; export runs from 10 to 22 with its tip outside. The head's
    // two strokes start 4 pixels behind the tip, at x 14 or 18.
    const bool in = kind == QLatin1String("import");
    p.drawLine(in ? 22 : 10, 12, in ? 10 : 22, 12);
    p.drawLine(in ? 14 : 18, 8, in ? 10 : 22, 12);
    p.drawLine(in ? 14 : 18, 16, in ? 10 : 22, 12);
  }
  // Ends painting before the pixmap is handed to the icon; otherwise the painter would stay active
  // on it until the function returns.
  p.end();
  return QIcon(pixmap);
}

}  // namespace

// Has to run before BuildToolBar, which hangs pmRecent and pmSave on two buttons, and before
// ApplyMenuStyle, which sets the sheet on the popup menus. Commands that need an open project
// start disabled here and are enabled elsewhere.
void TfrmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));

  // A single & in a caption marks the key that picks the item. The bar owns this menu but shows it
  // only after the addMenu loop further down.
  miFile = NewMenu(bar, "miFile", QStringLiteral("&File"));
  miNew = Item(miFile, "miNew", QStringLiteral("&New..."));
  miOpen = Item(miFile, "miOpen", QStringLiteral("&Open..."));
  miOpenRecent = SubMenu(miFile, "miOpenRecent", QStringLiteral("Open &Recent"));
  // One name for each of the 11 slots of the loop below; the two counts must stay equal.
  const char* const recentNames[] = {"N11", "N21", "N22", "N31", "N41", "N51", "N61", "N71", "N81", "N92", "N102"};
  // Slot 0 is the greyed "(Empty)" line. Slots 1 to 10 are enabled but hidden, with their number
  // as a provisional caption, until there is a file to show in them.
  for (int i = 0; i < 11; ++i)
    RecentMenuItems[i] = i == 0 ? Item(miOpenRecent, recentNames[i], QStringLiteral("(Empty)"), kOff)
                                : Item(miOpenRecent, recentNames[i], QString::number(i), true, false);
  // Created hidden, so the File menu goes from Open Recent straight to the separator.
  miOM = Item(miFile, "miOM", QStringLiteral("Open Map"), true, false);
  miFile->addSeparator();
  miSave = Item(miFile, "miSave", QStringLiteral("&Save"), kOff);
  miSaveAs = Item(miFile, "miSaveAs", QStringLiteral("Save &As..."), kOff);
  miClose = Item(miFile, "miClose", QStringLiteral("&Close"), kOff);
  miFile->addSeparator();
  miPublish = Item(miFile, "miPublish", QStringLiteral("&Publish..."), kOff);
  miExportToJpg = Item(miFile, "miExportToJpg", QStringLiteral("&Export Map To Image"), kOff);
  miFile->addSeparator();
  miWizard = Item(miFile, "miWizard", QStringLiteral("Show &Wizard..."));
  miFileUpdateMap = Item(miFile, "miFileUpdateMap", QStringLiteral("&Update Map in Project"), kOff);
  miInstall = Item(miFile, "miInstall", QStringLiteral("&Install Map Package..."));
  miFile->addSeparator();
  miExit = Item(miFile, "miExit", QStringLiteral("E&xit"));

  miEdit = NewMenu(bar, "miEdit", QStringLiteral("&Edit"));
  miEditMapOptions = Item(miEdit, "miEditMapOptions", QStringLiteral("Map &Options"), kOff);
  miEditLand = Item(miEdit, "miEditLand", QStringLiteral("&Country/State/Region Settings"), kOff);
  miEditMoreMapOptions = Item(miEdit, "miEditMoreMapOptions", QStringLiteral("&More Map Options"), kOff);
  miEdit->addSeparator();
  miEditMapColorSettings = Item(miEdit, "miEditMapColorSettings", QStringLiteral("Map Color &Settings"), kOff);
  miEditHeatMapOptions = Item(miEdit, "miEditHeatMapOptions", QStringLiteral("&Heat Map Settings"), kOff);
  miEditGroupHighlight = Item(miEdit, "miEditGroupHighlight", QStringLiteral("&Group Highlight Settings"), kOff);
  miEditCategory = Item(miEdit, "miEditCategory", QStringLiteral("Category &Legend Settings"), kOff);
  miEdit->addSeparator();
  // The doubled && shows as one ampersand; the single one before Tag marks the key.
  miEditHtmlSettings = Item(miEdit, "miEditHtmlSettings", QStringLiteral("HTML && Meta &Tag Settings"), kOff);

  miInsert = NewMenu(bar, "miInsert", QStringLiteral("&Insert"));
  miEditPoints = Item(miInsert, "miEditPoints", QStringLiteral("&Placemarks/Infoboxs on Map"), kOff);
  miEditLines = Item(miInsert, "miEditLines", QStringLiteral("&Lines on Map"), kOff);
  miEditCurves = Item(miInsert, "miEditCurves", QStringLiteral("&Curves on Map"), kOff);
  miEditTexts = Item(miInsert, "miEditTexts", QStringLiteral("&Text Labels on Map"), kOff);
  miEditLogos = Item(miInsert, "miEditLogos", QStringLiteral("&Images/Logos on Map"), kOff);
  miEditLegends = Item(miInsert, "miEditLegends", QStringLiteral("Le&gend on Map"), kOff);
  miEditPaths = Item(miInsert, "miEditPaths", QStringLiteral("P&aths on Map"), kOff);
  miInsert->addSeparator();
  miEditRegionsRect = Item(miInsert, "miEditRegionsRect", QStringLiteral("&Rectangle Region on Map"), kOff);
  miEditRegionsCircle = Item(miInsert, "miEditRegionsCircle", QStringLiteral("Circl&e Region on Map"), kOff);
  miEditRegionsPoly = Item(miInsert, "miEditRegionsPoly", QStringLiteral("Pol&ygon Region on Map"), kOff);
  miInsert->addSeparator();
  miEditStartupZoom = Item(miInsert, "miEditStartupZoom", QStringLiteral("Prefined &Startup Zoom/Position"), kOff);
  // Off until a project is open: the command needs the open map's cities.
  miEditMapCity = Item(miInsert, "miEditMapCity", QStringLiteral("Placemark for &Major Cities"), kOff);

  miImport = NewMenu(bar, "miImport", QStringLiteral("I&mport"));
  miImportRegionSetting = Item(miImport, "miImportRegionSetting", QStringLiteral("Import &Region Settings"), kOff);
  miImportHeatMap = Item(miImport, "miImportHeatMap", QStringLiteral("Import &Heat Map Data"), kOff);
  // ShowLongLatImport hides this whole submenu and disables its four items when the map has no
  // long/lat support.
  miImportLongLat = SubMenu(miImport, "miImportLongLat", QStringLiteral("&Longitude/Latitude Map"));
  miEditPointsImport = Item(miImportLongLat, "miEditPointsImport", QStringLiteral("&Placemarks"), kOff);
  miEditLinesImport = Item(miImportLongLat, "miEditLinesImport", QStringLiteral("&Lines"), kOff);
  miEditCurvesImport = Item(miImportLongLat, "miEditCurvesImport", QStringLiteral("&Curves"), kOff);
  miEditLabelsImport = Item(miImportLongLat, "miEditLabelsImport", QStringLiteral("&Text Labels"), kOff);

  miView = NewMenu(bar, "miView", QStringLiteral("&View"));
  miAutoRefresh = Item(miView, "miAutoRefresh", QStringLiteral("&Auto-Refresh"));
  // Comes before setChecked, because a tick belongs to a checkable action.
  miAutoRefresh->setCheckable(true);
  miAutoRefresh->setChecked(true);
  miRefresh = Item(miView, "miRefresh", QStringLiteral("&Refresh"), kOff);
  miPreview = Item(miView, "miPreview", QStringLiteral("&Preview in Browser"), kOff);

  miOptions = NewMenu(bar, "miOptions", QStringLiteral("&Options"));
  miOptionsPreference = Item(miOptions, "miOptionsPreference", QStringLiteral("&General Settings..."));
  miFTPSet = Item(miOptions, "miFTPSet", QStringLiteral("&FTP Settings..."));
  miEditTooltipSettings = Item(miOptions, "miEditTooltipSettings", QStringLiteral("&Tooltip Settings"), kOff);
  miOptions->addSeparator();
  miViewLanguage = SubMenu(miOptions, "miViewLanguage", QStringLiteral("&Language"));
  // Created empty: language actions must be added to both the submenu and this group. As the group
  // is exclusive, ticking one language clears the tick of the previous one.
  LanguageGroup = new QActionGroup(miViewLanguage);
  LanguageGroup->setObjectName(QStringLiteral("LanguageGroup"));
  LanguageGroup->setExclusive(true);

  miHelp = NewMenu(bar, "miHelp", QStringLiteral("&Help"));
  miUserGuide = Item(miHelp, "miUserGuide", QStringLiteral("Online &User Guide..."));
  miSupport = Item(miHelp, "miSupport", QStringLiteral("&Contact Support..."));
  miForum = Item(miHelp, "miForum", QStringLiteral("Olvanta &Forum..."));
  miHelp->addSeparator();
  miTemplatesGallery = Item(miHelp, "miTemplatesGallery", QStringLiteral("&More Interactive Maps"));
  miHelp->addSeparator();
  miAbout = Item(miHelp, "miAbout", QStringLiteral("&About..."));

  // The order of this list is the order on the bar, whatever the order in which the menus were
  // built.
  for (QMenu* menu : {miFile, miEdit, miInsert, miImport, miView, miOptions, miHelp}) bar->addMenu(menu);

  // The usual keys of the desktop for the usual commands.
  SetShortcuts(miNew, QKeySequence::New);
  SetShortcuts(miOpen, QKeySequence::Open);
  SetShortcuts(miSave, QKeySequence::Save);
  // Ctrl+Shift+S is used just where the desktop names no key of its own for Save As.
  SetShortcuts(miSaveAs, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  // No fallback is given, so on a desktop without a standard key Close has no shortcut.
  SetShortcuts(miClose, QKeySequence::Close);
  SetShortcuts(miExit, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
  miRefresh->setShortcut(QKeySequence(Qt::Key_F5));

  // The popup menus belong to the window, not to the bar, and are not added to it. That is also
  // why ApplyMenuStyle has to style them one by one.
  PopupMenuImport = NewMenu(this, "PopupMenuImport", QString());
  miPlacemarkImport = Item(PopupMenuImport, "miPlacemarkImport", QStringLiteral("Placemark"));
  miLineImport = Item(PopupMenuImport, "miLineImport", QStringLiteral("Line"));
  miCurveImport = Item(PopupMenuImport, "miCurveImport", QStringLiteral("Curve"));
  miLabelImport = Item(PopupMenuImport, "miLabelImport", QStringLiteral("Label"));

  // Mirrors the Open Recent submenu slot for slot: RecentMenuItems[i] and RecentPopupItems[i]
  // stand for the same position, so a change to one array belongs in the other.
  pmRecent = NewMenu(this, "pmRecent", QString());
  const char* const popupNames[] = {"Empty1", "N12", "N23", "N32", "N42", "N52", "N62", "N72", "N82", "N91", "N101"};
  for (int i = 0; i < 11; ++i)
    RecentPopupItems[i] = i == 0 ? Item(pmRecent, popupNames[i], QStringLiteral("(Empty)"), kOff)
                                 : Item(pmRecent, popupNames[i], QString::number(i), true, false);

  pmSave = NewMenu(this, "pmSave", QString());
  // Enabled from the start, unlike miSave; this menu opens from tbSave, and a disabled tool button
  // does not open its menu.
  Save1 = Item(pmSave, "Save1", QStringLiteral("Save"));
  SaveAs1 = Item(pmSave, "SaveAs1", QStringLiteral("Save As..."));
}

void TfrmMain::BuildToolBar() {
  tbrMain = new QToolBar(this);
  tbrMain->setObjectName(QStringLiteral("tbrMain"));
  tbrMain->setMovable(false);
  tbrMain->setFloatable(false);
  tbrMain->setIconSize(QSize(24, 24));
  // The main window's context menu lists this action for hiding the bar; disabled, it cannot be
  // used for that.
  tbrMain->toggleViewAction()->setEnabled(false);
  addToolBar(Qt::TopToolBarArea, tbrMain);

  QStyle* st = style();
  // One tool button as it is built: where it goes, its name, hint, caption,
  // image and design state.
  struct TToolButtonDesign {
    // The address of the window's member pointer. The button does not exist yet when the table is
    // written; the loop below creates it and stores it there.
    QToolButton** button;
    const char* name;
    // Used as the tool tip; when empty, the tool tip is made from the caption.
    QString hint;
    QString caption;  // shown beside the image when not empty
    QIcon icon;
    bool enabled;
    bool visible;
  };
  // The order of the rows is the order on the bar. Each row fills either the hint, for a button
  // with an image alone, or the caption, for one with text beside the image.
  const TToolButtonDesign designs[] = {
      {&tbNew, "tbNew", QStringLiteral("New..."), QString(), st->standardIcon(QStyle::SP_FileIcon), true, true},
      {&tbOpen, "tbOpen", QStringLiteral("Open..."), QString(), st->standardIcon(QStyle::SP_DirOpenIcon), true, true},
      {&tbSave, "tbSave", QStringLiteral("Save"), QString(), st->standardIcon(QStyle::SP_DialogSaveButton), kOff, true},
      {&tbSaveAs, "tbSaveAs", QStringLiteral("Save As..."), QString(), st->standardIcon(QStyle::SP_DialogSaveButton), kOff, false},
      {&tbClose, "tbClose", QStringLiteral("Close"), QString(), st->standardIcon(QStyle::SP_DialogCloseButton), kOff, true},
      {&tbRefresh, "tbRefresh", QStringLiteral("Refresh Map"), QString(), st->standardIcon(QStyle::SP_BrowserReload), kOff, true},
      {&tbPreview, "tbPreview", QStringLiteral("Preview Map"), QString(), st->standardIcon(QStyle::SP_ComputerIcon), kOff, true},
      {&tbPublish, "tbPublish", QStringLiteral("Publish..."), QString(), st->standardIcon(QStyle::SP_DriveNetIcon), kOff, true},
      {&tbAdvancedFunction, "tbAdvancedFunction", QString(), QStringLiteral("Points, Lines && Texts"), DrawnIcon(QStringLiteral("overlays")), kOff, true},
      {&tbHeatMap, "tbHeatMap", QString(), QStringLiteral("Heat Map"), DrawnIcon(QStringLiteral("heatmap")), kOff, true},
      {&tbGroupHighlight, "tbGroupHighlight", QString(), QStringLiteral("Group Highlight"), DrawnIcon(QStringLiteral("group")), kOff, false},
      {&tbCategoryLegend, "tbCategoryLegend", QString(), QStringLiteral("Category Legend"), DrawnIcon(QStringLiteral("legend")), kOff, true},
      {&tbImport, "tbImport", QString(), QStringLiteral("Import"), DrawnIcon(QStringLiteral("import")), kOff, true},
      {&tbExportMapToJpeg, "tbExportMapToJpeg", QString(), QStringLiteral("Export"), DrawnIcon(QStringLiteral("export")), kOff, true},
      {&tbAbout, "tbAbout", QStringLiteral("About Olvanta"), QString(), st->standardIcon(QStyle::SP_MessageBoxInformation), true, true},
  };
  for (const TToolButtonDesign& design : designs) {
    // The tool bar is the parent, and the buttons are deleted with it.
    auto* button = new QToolButton(tbrMain);
    button->setObjectName(QLatin1String(design.name));
    button->setAutoRaise(true);
    button->setIcon(design.icon);
    button->setIconSize(QSize(24, 24));
    // A button's text needs && to show an ampersand, but the tool tip shows it as written. So
    // "Points, Lines && Texts" becomes "Points, Lines & Texts". The replacement works on a copy,
    // as the table row is const.
    button->setToolTip(design.hint.isEmpty() ? QString(design.caption).replace(QStringLiteral("&&"), QStringLiteral("&")) : design.hint);
    // A button with an image alone still gets its hint as text; the style set next keeps that text
    // off the button.
    button->setText(design.caption.isEmpty() ? design.hint : design.caption);
    button->setToolButtonStyle(design.caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setEnabled(design.enabled);
    *design.button = button;
    // A widget on a tool bar is shown and hidden through its action.
    tbrMain->addWidget(button)->setVisible(design.visible);
    // These members can be compared because the current one was stored just above. The separator
    // after tbSaveAs is added even though that button starts hidden, so it closes the New, Open
    // and Save group either way.
    if (button == tbSaveAs || button == tbPreview || button == tbPublish || button == tbAbout) tbrMain->addSeparator();
  }
  // Does not pass ownership: the menu still belongs to the window. With MenuButtonPopup the arrow
  // opens the menu, while the rest of the button keeps its ordinary click.
  tbOpen->setMenu(pmRecent);
  tbOpen->setPopupMode(QToolButton::MenuButtonPopup);
  tbSave->setMenu(pmSave);
  tbSave->setPopupMode(QToolButton::MenuButtonPopup);
}

// Menus drawn in the program's own colours: white items on a light strip,
// the selected item light blue with a dark blue rounded outline, disabled
// captions grey; the open menu bar item joins its drop-down.
void TfrmMain::ApplyMenuStyle() {
  // The caption must not jump when an item is selected. Normally a 22 pixel left border, which
  // draws the light strip, and 6 of padding put it at 28; a selected item has a border of 1 and a
  // padding of 27, again 28. The separator's left margin is 28 as well, so it starts where the
  // captions do. Change these numbers together. The :enabled part keeps disabled items from being
  // highlighted.
  const QString sheet = QStringLiteral(
      "QMenuBar { background: palette(button); }"
      "QMenuBar::item { padding: 3px 8px; margin: 1px; border: 1px solid transparent; background: transparent; color: black; }"
      "QMenuBar::item:selected { background: #C0D0EF; border: 1px solid #300BC0; border-radius: 3px; }"
      "QMenuBar::item:pressed { background: #EFEFDF; border: 1px solid #808080; border-bottom-color: #EFEFDF;"
      " border-top-left-radius: 4px; border-top-right-radius: 4px; }"
      "QMenuBar::item:disabled { color: #808080; }"
      "QMenu { background: white; border: 1px solid #808080; padding: 1px; }"
      "QMenu::item { color: black; background: white; border: 1px solid transparent;"
      " border-left: 22px solid #EFEFDF; padding: 3px 20px 3px 6px; }"
      "QMenu::item:selected:enabled { background: #C0D0EF; border: 1px solid #300BC0; border-radius: 3px;"
      " padding-left: 27px; }"
      "QMenu::item:disabled { color: #808080; }"
      "QMenu::separator { height: 1px; background: black; margin: 1px 1px 1px 28px; }"
      "QMenu::indicator { width: 13px; height: 13px; left: 4px; }");
  // A style sheet also applies to child widgets, so the drop-downs, created with the bar as their
  // parent, and their submenus take it from here.
  menuBar()->setStyleSheet(sheet);
  // These three are children of the window and would not get the bar's sheet.
  for (QMenu* menu : {PopupMenuImport, pmRecent, pmSave}) menu->setStyleSheet(sheet);
}
