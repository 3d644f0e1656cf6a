// The template chooser's controls, placed at the window's fixed size.
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/base/TemplatePaths.h"
#include "mainwindow/uSelMap.h"
#include "platform/ui/WidgetColors.h"

namespace {

// Parents own what these three makers create, and the coordinates are relative to that parent, so
// a label at 8, 8 in a header panel moves along with the header. The name becomes the object name,
// by which findChild and style sheets can reach the control.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
                  bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(x, y, w, h);
  // The font is copied, changed and set again, so only the weight differs from what the label has
  // by default.
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// Inside a dialog a push button is auto-default unless told otherwise, and then takes over Enter
// when it has the focus. Switching that off leaves Enter to the one default button, bbOk.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(x, y, w, h);
  button->setAutoDefault(false);
  return button;
}

QFrame* MakePanel(QWidget* parent, const char* name, const QColor& color, int x, int y, int w, int h) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(x, y, w, h);
  SetBackgroundColor(panel, color);
  // A child widget normally lets its parent show through; with this set, Qt fills the panel with
  // its own background before it is painted.
  panel->setAutoFillBackground(true);
  return panel;
}

// A small picture of four tiles or of list lines for the view buttons.
QPixmap ViewIcon(bool tiles) {
  QPixmap pixmap(16, 16);
  // A new pixmap holds undefined pixels, so it is filled before anything is painted on it.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x44, 0x55, 0x77));
  // Starts of 2 and 9 with a side of 5 cover pixels 2 to 6 and 9 to 13, which leaves a gap of two
  // pixels between the tiles. Without a pen, drawRect fills exactly the given size.
  if (tiles) {
    for (int y : {2, 9})
      for (int x : {2, 9}) p.drawRect(x, y, 5, 5);
  } else {
    // Each row is a bullet at pixels 1 and 2 and a bar from 5 to 14. The last row starts at 12 and
    // is two pixels high, so it stays inside the 16 pixel square.
    for (int y : {2, 7, 12}) {
      p.drawRect(1, y, 2, 2);
      p.drawRect(5, y, 10, 2);
    }
  }
  return pixmap;
}

// The picture of the online map button: a map pin and the words "Online Maps".
QPixmap OnlineMapPicture() {
  QPixmap pixmap(120, 22);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath pin;
  // The outline starts at the tip and returns to it. Its two curves mirror each other about x = 9
  // (control points 2 and 16, 3 and 15), so a change to one side needs the same change on the
  // other.
  pin.moveTo(9, 20);
  pin.cubicTo(2, 11, 3, 2, 9, 2);
  pin.cubicTo(15, 2, 16, 11, 9, 20);
  p.fillPath(pin, QColor(0xD9, 0x3A, 0x2B));
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(9, 8), 2.5, 2.5);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0x22, 0x5A, 0xA8));
  // The text starts at 22, to the right of the pin, and its 98 pixels end exactly at the pixmap's
  // width of 120.
  p.drawText(QRect(22, 0, 98, 22), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Online Maps"));
  return pixmap;
}

// A few outlined regions, the kind of drawing a shapefile holds.
QPixmap ShapefilePicture() {
  QPixmap pixmap(92, 64);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
  // Neighbouring regions repeat the same corner points, such as (34, 6) and (40, 26) in the first
  // two, so their borders meet without gaps. Moving a shared corner means changing it in every
  // polygon that lists it.
  const QList<QPolygonF> shapes = {
      QPolygonF({{6, 10}, {34, 6}, {40, 26}, {24, 36}, {8, 30}}),
      QPolygonF({{40, 26}, {34, 6}, {66, 8}, {70, 30}, {52, 38}}),
      QPolygonF({{8, 30}, {24, 36}, {40, 26}, {52, 38}, {46, 58}, {14, 56}}),
      QPolygonF({{52, 38}, {70, 30}, {86, 40}, {78, 58}, {46, 58}}),
  };
  const QColor fills[] = {QColor(0xB6, 0xDE, 0xFC), QColor(0xCF, 0xE8, 0xB0), QColor(0xF6, 0xD8, 0x9C),
                          QColor(0xE8, 0xB8, 0xD0)};
  // The colour is taken by the shape's index with no bounds check, so fills needs at least as many
  // entries as shapes.
  for (int i = 0; i < shapes.size(); ++i) {
    p.setBrush(fills[i]);
    p.drawPolygon(shapes[i]);
  }
  return pixmap;
}

// The advertising panel's picture of the online map editor.
QPixmap OnlineEditorPicture(const QSize& size) {
  QPixmap pixmap(size);
  pixmap.fill(QColor(0xF7, 0xF9, 0xFC));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x22, 0x5A, 0xA8));
  QFont title(QStringLiteral("Arial"));
  title.setPixelSize(22);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(24, 24, size.width() - 48, 32), Qt::AlignLeft, QStringLiteral("Online Map Editor"));
  QFont body(QStringLiteral("Arial"));
  body.setPixelSize(13);
  p.setFont(body);
  p.setPen(QColor(0x33, 0x33, 0x33));
  p.drawText(QRect(24, 66, size.width() - 48, 80), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Build interactive maps on street-map tiles in your web browser: "
                            "placemarks, routes and areas, published with one click."));
  // A stylised tile map with two pins.
  const QRect map(24, 150, size.width() - 48, size.height() - 174);
  p.fillRect(map, QColor(0xE4, 0xEE, 0xD8));
  p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 6));
  // The roads run between fractions of the map's sides, so they follow its size: with a top of 150
  // and a height of 242, this one goes from y = 230 on the left to y = 271 on the right.
  p.drawLine(map.left(), map.top() + map.height() / 3, map.right(), map.top() + map.height() / 2);
  p.drawLine(map.left() + map.width() / 3, map.top(), map.left() + map.width() / 2, map.bottom());
  p.setPen(QPen(QColor(0xA8, 0xC8, 0xE8), 14));
  p.drawLine(map.left() + map.width() * 2 / 3, map.top(), map.right(), map.bottom() - 30);
  p.setPen(Qt::NoPen);
  // Each point is the tip of a pin, which rises 30 pixels above it. The offsets from the centre
  // are fixed pixels and do not scale with the map.
  for (const QPoint& at : {map.center() + QPoint(-60, -10), map.center() + QPoint(90, 30)}) {
    QPainterPath pin;
    pin.moveTo(at);
    pin.cubicTo(at + QPoint(-12, -16), at + QPoint(-9, -30), at + QPoint(0, -30));
    pin.cubicTo(at + QPoint(9, -30), at + QPoint(12, -16), at);
    p.fillPath(pin, QColor(0xD9, 0x3A, 0x2B));
  }
  // The border comes last, so it lies over the ends of the wide road strokes.
  p.setPen(QColor(0xBB, 0xC4, 0xD0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(map);
  return pixmap;
}

QPixmap StartButtonPicture() {
  QPixmap pixmap(190, 34);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2E, 0x7D, 0x32));
  // The half-pixel inset keeps the smoothed edge inside the 190 x 34 pixmap: the shape ends at
  // 189.5 and 33.5.
  p.drawRoundedRect(QRectF(0.5, 0.5, 189, 33), 6, 6);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Start Online Editor"));
  return pixmap;
}

}  // namespace

// Creates every control and connects it to its handler. The two panel builders must run before the
// event filters are installed at the end, because that step reads cbFilter and listboxMapList.
void TfrmSelMap::BuildForm() {
  setObjectName(QStringLiteral("frmSelMap"));
  setWindowTitle(QStringLiteral("Select an Interactive Map Template"));
  // Fixed single border without border icons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(QFont(QStringLiteral("Arial"), 8));
  // Nothing here uses a layout, so the size has to agree with the coordinates. The left panel
  // spans 8 to 689 and the right one 697 to 932, which leaves gaps and margins of 8.
  setFixedSize(940, 510);
  setModal(true);

  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  // The three buttons share one exclusive group, so checking one releases the others. Everything
  // is captured by reference, which is fine only because the lambda is not kept after this
  // function. Positions leave 4 pixels between buttons: 8 + 130 + 4 = 142.
  auto makeSpeed = [&](const char* name, const QString& text, int x, int w) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(true);
    button->setGeometry(x, 8, w, 30);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    group->addButton(button);
    return button;
  };
  sbStandardMap = makeSpeed("sbStandardMap", QStringLiteral("Standard Maps"), 8, 130);
  sbLongLatMap = makeSpeed("sbLongLatMap", QStringLiteral("Latitude/Longitude Maps"), 142, 180);
  // The text is empty because the icon carries the words.
  sbGoogleMap = makeSpeed("sbGoogleMap", QString(), 326, 140);
  sbGoogleMap->setIcon(OnlineMapPicture());
  sbGoogleMap->setIconSize(QSize(120, 22));
  sbStandardMap->setChecked(true);
  // The handlers hang on clicked, which setChecked does not emit, so checking the first button
  // above runs no handler. Each lambda passes its own button on as the sender.
  connect(sbStandardMap, &QToolButton::clicked, this, [this] { sbStandardMapClick(sbStandardMap); });
  connect(sbLongLatMap, &QToolButton::clicked, this, [this] { sbLongLatMapClick(sbLongLatMap); });
  connect(sbGoogleMap, &QToolButton::clicked, this, [this] { sbGoogleMapClick(sbGoogleMap); });

  BuildMapsPanel();
  BuildCustomPanel();

  bbOk = MakeButton(this, "bbOk", QStringLiteral("OK"), 760, 474, 80, 26);
  // Enter goes to OK from here on, but the button starts disabled, so neither a click nor Enter
  // can accept the form until it is enabled.
  bbOk->setDefault(true);
  bbOk->setEnabled(false);
  bbCancel = MakeButton(this, "bbCancel", QStringLiteral("Cancel"), 848, 474, 80, 26);
  connect(bbOk, &QPushButton::clicked, this, [this] { bbOkClick(bbOk); });
  connect(bbCancel, &QPushButton::clicked, this, [this] { bbCancelClick(bbCancel); });

  // Hidden controls that share the handlers of the visible ones.
  bbImportYourMapImage = MakeButton(this, "bbImportYourMapImage", QStringLiteral("Import..."), 0, 0, 80, 24);
  imgCustomMap = MakeLabel(this, "imgCustomMap", QString(), 0, 0, 10, 10);
  bbImportShapeFileMapImage = MakeButton(this, "bbImportShapeFileMapImage", QStringLiteral("Import..."), 0, 0, 80, 24);
  imgGoogleMap = MakeLabel(this, "imgGoogleMap", QString(), 0, 0, 10, 10);
  bbCreateGoogleMap = MakeButton(this, "bbCreateGoogleMap", QString(), 0, 0, 80, 24);
  // The casts give the braced list a single element type; a mix of button and label pointers would
  // not compile.
  for (QWidget* hidden : {static_cast<QWidget*>(bbImportYourMapImage), static_cast<QWidget*>(imgCustomMap),
                          static_cast<QWidget*>(bbImportShapeFileMapImage), static_cast<QWidget*>(imgGoogleMap),
                          static_cast<QWidget*>(bbCreateGoogleMap)}) {
    hidden->hide();
  }
  connect(bbImportYourMapImage, &QPushButton::clicked, this, [this] { bbImportYourMapImageClick(); });
  connect(bbImportShapeFileMapImage, &QPushButton::clicked, this, [this] { bbImportShapeFileMapImageClick(); });
  connect(bbCreateGoogleMap, &QPushButton::clicked, this, [this] { imgGoogleAdsBtnClick(); });

  ListBox2 = new QListWidget(this);
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  ListBox2->hide();
  rbThumbView = new QRadioButton(this);
  rbThumbView->setObjectName(QStringLiteral("rbThumbView"));
  rbListView = new QRadioButton(this);
  rbListView->setObjectName(QStringLiteral("rbListView"));
  // Radio buttons with the same parent exclude each other by default. The checked one matches
  // sbThumbView, which starts checked in the header.
  rbThumbView->setChecked(true);
  rbThumbView->hide();
  rbListView->hide();

  // The thumbnail keys and the mouse moves are watched on the window's own
  // controls; the combo box and the list keep their arrow keys.
  installEventFilter(this);
  // The search goes through all levels but finds only the controls that exist at this moment, so a
  // control created later needs its own filter. The isAncestorOf test also leaves out the list's
  // inner widgets, such as its viewport, which is where its mouse events arrive.
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child != cbFilter && child != listboxMapList && !listboxMapList->isAncestorOf(child)) {
      child->installEventFilter(this);
    }
  }
  // Without tracking, a widget gets move events only while a mouse button is held. The setting is
  // not inherited, so it is made for each panel.
  for (QWidget* tracked : {pnlMaps, pnlMapsHeader, pnlThumbs, pnlMapsBottom}) tracked->setMouseTracking(true);
  setTabOrder(bbOk, bbCancel);
}

// Builds the template area and, in the same rectangle, the online editor's panel. The latter
// starts hidden, since only one of the two can be seen at a time. Inside pnlMaps the header takes
// 0 to 36, the thumbnails 36 to 375 and the bottom bar 378 to 418.
void TfrmSelMap::BuildMapsPanel() {
  pnlMaps = MakePanel(this, "pnlMaps", QColor(0xCC, 0xCC, 0xCC), 8, 46, 681, 418);
  // A click on the bare panel takes the focus away from the combo box or the list, so that keys
  // then go to a widget the event filter watches. The other panels of this area do the same.
  pnlMaps->setFocusPolicy(Qt::ClickFocus);

  pnlMapsHeader = MakePanel(pnlMaps, "pnlMapsHeader", QColor(0xCC, 0xCC, 0xCC), 0, 0, 681, 36);
  pnlMapsHeader->setFocusPolicy(Qt::ClickFocus);
  lbAvailableMapTemplates =
      MakeLabel(pnlMapsHeader, "lbAvailableMapTemplates", QStringLiteral("Available Map Templates >>>"), 8, 8, 192, 20, true);
  cbFilter = new QComboBox(pnlMapsHeader);
  cbFilter->setObjectName(QStringLiteral("cbFilter"));
  cbFilter->setGeometry(204, 7, 190, 22);
  cbFilter->setMaxVisibleItems(20);
  QFont bold = cbFilter->font();
  bold.setBold(true);
  cbFilter->setFont(bold);
  // The activated signal comes only from a user's pick, even of the entry already chosen. Filling
  // the box or setting its index from code does not call the handler.
  connect(cbFilter, &QComboBox::activated, this, [this] { cbFilterChange(cbFilter); });

  auto* viewGroup = new QButtonGroup(this);
  // Both buttons join viewGroup, which is exclusive by default, so one view is checked at a time.
  auto makeView = [&](const char* name, const QString& hint, bool tiles, int x) {
    auto* button = new QToolButton(pnlMapsHeader);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(ViewIcon(tiles));
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setGeometry(x, 7, 24, 22);
    viewGroup->addButton(button);
    return button;
  };
  sbThumbView = makeView("sbThumbView", QStringLiteral("Thumb View"), true, 400);
  sbListView = makeView("sbListView", QStringLiteral("List View"), false, 426);
  sbThumbView->setChecked(true);
  connect(sbThumbView, &QToolButton::clicked, this, [this] { sbThumbViewClick(sbThumbView); });
  connect(sbListView, &QToolButton::clicked, this, [this] { sbListViewClick(sbListView); });

  lbMapID = MakeLabel(pnlMapsHeader, "lbMapID", QStringLiteral("ID:"), 456, 8, 217, 20, true);
  // Right alignment puts the text against x = 673 (456 + 217), the same edge where the thumbnails
  // and the Next Page button end.
  lbMapID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  pnlThumbs = MakePanel(pnlMaps, "pnlThumbs", QColor(0xFF, 0xFF, 0xFF), 8, 36, 665, 339);
  pnlThumbs->setFrameShape(QFrame::StyledPanel);
  pnlThumbs->setFocusPolicy(Qt::ClickFocus);
  // The list fills the thumbnail panel completely and would cover the pictures, so it stays hidden
  // while the thumb view is on.
  listboxMapList = new QListWidget(pnlThumbs);
  listboxMapList->setObjectName(QStringLiteral("listboxMapList"));
  listboxMapList->setGeometry(0, 0, 665, 339);
  listboxMapList->hide();
  // This signal also follows arrow keys and row changes made by code, so the handler runs for more
  // than mouse clicks.
  connect(listboxMapList, &QListWidget::currentRowChanged, this, [this] { listboxMapListClick(listboxMapList); });
  // A double click calls the OK handler directly and therefore does not depend on bbOk being
  // enabled.
  connect(listboxMapList, &QListWidget::itemDoubleClicked, this, [this] { bbOkClick(listboxMapList); });

  pnlMapsBottom = MakePanel(pnlMaps, "pnlMapsBottom", QColor(0xCC, 0xCC, 0xCC), 0, 378, 681, 40);
  pnlMapsBottom->setFocusPolicy(Qt::ClickFocus);
  lblPageCount = MakeLabel(pnlMapsBottom, "lblPageCount", QString(), 10, 10, 200, 20, true);
  bbPrevious = MakeButton(pnlMapsBottom, "bbPrevious", QStringLiteral("Prev Page"), 487, 8, 90, 25);
  bbNext = MakeButton(pnlMapsBottom, "bbNext", QStringLiteral("Next Page"), 583, 8, 90, 25);
  // Paging starts with both directions off, as no page has been laid out yet.
  bbPrevious->setEnabled(false);
  bbNext->setEnabled(false);
  connect(bbPrevious, &QPushButton::clicked, this, [this] { bbPreviousClick(bbPrevious); });
  connect(bbNext, &QPushButton::clicked, this, [this] { bbNextClick(bbNext); });

  pnlGoogleMapAds = MakePanel(this, "pnlGoogleMapAds", QColor(0xF7, 0xF9, 0xFC), 8, 46, 681, 418);
  pnlGoogleMapAds->setFrameShape(QFrame::StyledPanel);
  imgGoogleAds = MakeLabel(pnlGoogleMapAds, "imgGoogleAds", QString(), 1, 1, 679, 416);
  // The picture is drawn to the label's size, so the label needs its geometry first. At 679 x 416
  // and offset 1 it leaves one pixel of the 681 x 418 panel free on each side for the frame.
  imgGoogleAds->setPixmap(OnlineEditorPicture(imgGoogleAds->size()));
  // Created after imgGoogleAds, so it is stacked above the picture. A label has no clicked signal;
  // its mouse events pass through the filter that BuildForm installs.
  imgGoogleAdsBtn = MakeLabel(pnlGoogleMapAds, "imgGoogleAdsBtn", QString(), 466, 24, 190, 34);
  imgGoogleAdsBtn->setPixmap(StartButtonPicture());
  imgGoogleAdsBtn->setCursor(Qt::PointingHandCursor);
  pnlGoogleMapAds->hide();
}

// Builds the right-hand column. The light panel sits in the dark one with an edge of 4 at the
// sides and bottom (4 + 227 + 4 = 235) and 32 pixels above it for the title.
void TfrmSelMap::BuildCustomPanel() {
  pnlCustomMapHeader = MakePanel(this, "pnlCustomMapHeader", QColor(0x73, 0x73, 0x73), 697, 46, 235, 418);
  lbCustomMapTitle = MakeLabel(pnlCustomMapHeader, "lbCustomMapTitle", QStringLiteral("Custom Map"), 10, 6, 200, 22, true);
  SetTextColor(lbCustomMapTitle, Qt::white);
  // Starting from the label's present font keeps the bold weight that MakeLabel gave it.
  QFont titleFont = lbCustomMapTitle->font();
  titleFont.setPointSize(10);
  lbCustomMapTitle->setFont(titleFont);

  pnlCustom = MakePanel(pnlCustomMapHeader, "pnlCustom", QColor(0xEE, 0xEE, 0xEE), 4, 32, 227, 382);

  lbCustomImageHeader = MakeLabel(pnlCustom, "lbCustomImageHeader", QStringLiteral("Import a Custom Map Image"), 10, 10, 207, 18, true);
  lbCustomMapMessage1 = MakeLabel(pnlCustom, "lbCustomMapMessage1", QStringLiteral("Supported Formats:"), 10, 36, 110, 16);
  lbCustomMapMessage2 = MakeLabel(pnlCustom, "lbCustomMapMessage2", QStringLiteral("- JPEG"), 16, 54, 90, 16);
  lbCustomMapMessage3 = MakeLabel(pnlCustom, "lbCustomMapMessage3", QStringLiteral("- GIF"), 16, 70, 90, 16);
  lbCustomMapMessage4 = MakeLabel(pnlCustom, "lbCustomMapMessage4", QStringLiteral("- PNG"), 16, 86, 90, 16);
  JvGIFAnimator1 = MakeLabel(pnlCustom, "JvGIFAnimator1", QString(), 122, 34, 94, 72);
  JvGIFAnimator1->setToolTip(QStringLiteral("Import a Custom Map Image"));
  JvGIFAnimator1->setCursor(Qt::PointingHandCursor);
  JvGIFAnimator1->setAlignment(Qt::AlignCenter);
  JvGIFAnimator1->setFrameShape(QFrame::Box);
  // A missing or unreadable file gives a null pixmap. The label then stays empty but keeps its
  // frame, tooltip and hand cursor.
  const QPixmap customPicture(TemplateThumbnailFile(TemplateMapFile(QStringLiteral("custom")), QString()));
  if (!customPicture.isNull()) {
    // The 92 x 70 limit leaves one pixel per side for the frame of the 94 x 72 label. Proportions
    // are kept, so a 200 x 100 picture becomes 92 x 46 and is centred.
    JvGIFAnimator1->setPixmap(customPicture.scaled(92, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  bbImportCustomMap = MakeButton(pnlCustom, "bbImportCustomMap", QStringLiteral("Import..."), 10, 118, 90, 25);
  // The visible button names itself as the sender, while its hidden twin in BuildForm calls the
  // same handler without an argument.
  connect(bbImportCustomMap, &QPushButton::clicked, this, [this] { bbImportYourMapImageClick(bbImportCustomMap); });

  auto* line = new QFrame(pnlCustom);
  line->setObjectName(QStringLiteral("bvCustomSeparator"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(8, 160, 211, 2);

  lbShapefileHeader = MakeLabel(pnlCustom, "lbShapefileHeader", QStringLiteral("Import a Shapefile (.shp)"), 10, 174, 207, 18, true);
  lbShapefileMessage1 = MakeLabel(pnlCustom, "lbShapefileMessage1",
                                  QStringLiteral("Import and convert a shapefile into olvanta editing."), 10, 196, 207, 32);
  lbShapefileMessage1->setWordWrap(true);
  // Labels centre their text vertically by default; with the top alignment the first line stays in
  // place whether or not the text wraps.
  lbShapefileMessage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  imgShapefile = MakeLabel(pnlCustom, "imgShapefile", QString(), 10, 236, 94, 66);
  // The drawing is 92 x 64, so the 94 x 66 label has one pixel left on each side for its box
  // frame.
  imgShapefile->setPixmap(ShapefilePicture());
  imgShapefile->setToolTip(QStringLiteral("Import a Shapefile"));
  imgShapefile->setCursor(Qt::PointingHandCursor);
  imgShapefile->setFrameShape(QFrame::Box);
  bbImportShapeFile = MakeButton(pnlCustom, "bbImportShapeFile", QStringLiteral("Import..."), 10, 314, 90, 25);
  connect(bbImportShapeFile, &QPushButton::clicked, this,
          [this] { bbImportShapeFileMapImageClick(bbImportShapeFile); });
}
