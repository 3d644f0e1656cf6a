// The start wizard's controls and pictures, placed at the window's fixed size.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

#include "mainwindow/uWizard.h"
#include "platform/ui/WidgetColors.h"

namespace {

// BuildForm places everything in absolute pixels that assume this size: the frames start at 16 and
// are 504 wide, which leaves 16 of the 536 on the right. A change here means moving the controls
// too.
constexpr int kWidth = 536;
constexpr int kHeight = 416;

// No layout is involved, so the geometry given here is final. Siblings created later lie above
// earlier ones, which makes the order of the calls the stacking order.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(x, y, w, h);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(x, y, w, h);
  return button;
}

// A size of 0 keeps the widget's current size, and an invalid colour, the default, keeps its text
// colour. The bold flag is applied in either case.
void SetFont(QWidget* widget, int pointSize, bool bold, const QColor& color = QColor()) {
  QFont font = widget->font();
  if (pointSize > 0) font.setPointSize(pointSize);
  font.setBold(bold);
  widget->setFont(font);
  if (color.isValid()) SetTextColor(widget, color);
}

// The window's background: a soft blue band at the top fading to white.
QPixmap BackgroundPicture() {
  QPixmap pixmap(kWidth, kHeight);
  QPainter p(&pixmap);
  QLinearGradient gradient(0, 0, 0, kHeight);
  gradient.setColorAt(0.0, QColor(0xD6, 0xE6, 0xF5));
  // At 0.22 of 416 pixels the strong part of the fade ends near y = 91, just below the line at 76.
  gradient.setColorAt(0.22, QColor(0xF4, 0xF8, 0xFC));
  gradient.setColorAt(1.0, QColor(0xFF, 0xFF, 0xFF));
  p.fillRect(pixmap.rect(), gradient);
  p.setPen(QPen(QColor(0x9F, 0xBF, 0xDF), 2));
  // Runs from 16 to 520, flush with the left and right edges of the two frames.
  p.drawLine(16, 76, kWidth - 16, 76);
  return pixmap;
}

// The white framed area behind a group.
QPixmap FramePicture(const QSize& size) {
  QPixmap pixmap(size);
  // A new pixmap has undefined content. Filling it with transparency also lets the background show
  // through outside the rounded corners.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xB8, 0xC8, 0xDA), 1));
  p.setBrush(Qt::white);
  // The half-pixel inset centres the one-pixel pen on pixel centres: a width of 504 gives a
  // rectangle from 0.5 to 503.5, so the outline stays sharp and is not cut off at the edge.
  p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
  return pixmap;
}

// A folded map sheet; with `plus` a green "+" badge (new), otherwise an open folder.
QPixmap GroupIcon(bool create) {
  // The parameter create picks the picture: true draws the sheet with its badge, false the folder.
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (create) {
    const QPolygonF sheet({{4, 10}, {17, 5}, {30, 10}, {43, 5}, {43, 38}, {30, 43}, {17, 38}, {4, 43}});
    p.setPen(QPen(QColor(0x4A, 0x6F, 0x96), 1.5));
    p.setBrush(QColor(0xCF, 0xE4, 0xF7));
    p.drawPolygon(sheet);
    // The folds join the upper and lower corners of the zigzag outline at x = 17 and x = 30, so
    // they must move together with the sheet's points.
    p.drawLine(QPointF(17, 5), QPointF(17, 38));
    p.drawLine(QPointF(30, 10), QPointF(30, 43));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x9D, 0x4A));
    // The badge is drawn last to lie over the sheet. With its centre at 36 and a radius of 10 it
    // reaches 46, inside the 48 pixels, and both white bars are centred on the same point.
    p.drawEllipse(QPointF(36, 36), 10, 10);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(31, 34.5, 10, 3));
    p.drawRect(QRectF(34.5, 31, 3, 10));
  } else {
    p.setPen(QPen(QColor(0xA8, 0x7A, 0x1E), 1.5));
    p.setBrush(QColor(0xF2, 0xC9, 0x5C));
    QPainterPath back;
    back.moveTo(4, 12);
    back.lineTo(18, 12);
    back.lineTo(22, 16);
    back.lineTo(42, 16);
    back.lineTo(42, 40);
    back.lineTo(4, 40);
    back.closeSubpath();
    p.drawPath(back);
    // The lighter front flap is painted over the back and shares its bottom corners (4, 40) and
    // (42, 40), which makes the folder look open.
    p.setBrush(QColor(0xF8, 0xDC, 0x86));
    p.drawPolygon(QPolygonF({{8, 22}, {46, 22}, {42, 40}, {4, 40}}));
  }
  return pixmap;
}

// Drawn at 20 by 16, the same as the icon size set on the browse button, so it needs no scaling
// there.
QPixmap BrowseIcon() {
  QPixmap pixmap(20, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xA8, 0x7A, 0x1E), 1));
  p.setBrush(QColor(0xF2, 0xC9, 0x5C));
  p.drawPolygon(QPolygonF({{1, 2}, {7, 2}, {9, 4}, {17, 4}, {17, 14}, {1, 14}}));
  p.setBrush(QColor(0xF8, 0xDC, 0x86));
  p.drawPolygon(QPolygonF({{4, 7}, {19, 7}, {17, 14}, {1, 14}}));
  return pixmap;
}

}  // namespace

// Called by the constructor before anything else touches the controls. It creates them from back
// to front, then connects the handlers and sets the tab order.
void TfrmWizard::BuildForm() {
  setObjectName(QStringLiteral("frmWizard"));
  setWindowTitle(QStringLiteral("Open Project Wizard"));
  // This replaces all window flags, so the close button has to be named to stay available. Closing
  // by it is the way out that sets no result code.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Arial"), 8));
  setFixedSize(kWidth, kHeight);
  setModal(true);

  // Created first so that it lies behind everything else. Each frame likewise comes before the
  // controls that sit on it.
  imgBackground = MakeLabel(this, "imgBackground", QString(), 0, 0, kWidth, kHeight);
  imgBackground->setPixmap(BackgroundPicture());

  lbTitle = MakeLabel(this, "lbTitle", QStringLiteral("Olvanta"), 20, 12, 300, 36);
  SetFont(lbTitle, 18, true, QColor(0x1F, 0x4E, 0x86));
  lbSubtitle = MakeLabel(this, "lbSubtitle", QStringLiteral("Cartoloom"), 22, 48, 300, 20);
  SetFont(lbSubtitle, 10, true, QColor(0x80, 0x80, 0x80));

  imgCreateFrame = MakeLabel(this, "imgCreateFrame", QString(), 16, 88, 504, 96);
  // The picture is made from the label's size, so the label must already have its geometry, which
  // MakeLabel sets.
  imgCreateFrame->setPixmap(FramePicture(imgCreateFrame->size()));
  imgCreate = MakeLabel(this, "imgCreate", QString(), 30, 102, 48, 48);
  imgCreate->setPixmap(GroupIcon(true));
  lbCreateProject = MakeLabel(this, "lbCreateProject", QStringLiteral("Create New Map Project"), 92, 102, 300, 20);
  SetFont(lbCreateProject, 10, true, QColor(0x1F, 0x4E, 0x86));
  lbCreateProjectDesc = MakeLabel(this, "lbCreateProjectDesc",
                                  QStringLiteral("Choose a map template and start your project instantly."), 92, 126, 300, 32);
  lbCreateProjectDesc->setWordWrap(true);
  lbCreateProjectDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  bbCreateProject = MakeButton(this, "bbCreateProject", QStringLiteral("Create"), 412, 142, 94, 28);
  bbCreateProject->setToolTip(QStringLiteral("Select a map template and create a new project"));

  imgOpenFrame = MakeLabel(this, "imgOpenFrame", QString(), 16, 196, 504, 164);
  imgOpenFrame->setPixmap(FramePicture(imgOpenFrame->size()));
  imgOpen = MakeLabel(this, "imgOpen", QString(), 30, 210, 48, 48);
  imgOpen->setPixmap(GroupIcon(false));
  lbLoadProject = MakeLabel(this, "lbLoadProject", QStringLiteral("Load A Existing Map Project"), 92, 210, 300, 20);
  SetFont(lbLoadProject, 10, true, QColor(0x1F, 0x4E, 0x86));
  lbLoadProjectDesc = MakeLabel(this, "lbLoadProjectDesc",
                                QStringLiteral("Load a previously saved map project to continue editing. "), 92, 234, 380, 20);
  lbMapProject = MakeLabel(this, "lbMapProject", QStringLiteral("Map Project:"), 30, 268, 120, 18);
  SetFont(lbMapProject, 0, true);
  listboxMapProject = new QComboBox(this);
  listboxMapProject->setObjectName(QStringLiteral("listboxMapProject"));
  // Only an editable combo box has a line edit; lineEdit() below would otherwise return null.
  listboxMapProject->setEditable(true);
  // Keeps Enter from adding typed text as a list item. The list is filled from the recent projects
  // alone.
  listboxMapProject->setInsertPolicy(QComboBox::NoInsert);
  listboxMapProject->setGeometry(30, 288, 436, 24);
  bbBrowseProject = new QToolButton(this);
  bbBrowseProject->setObjectName(QStringLiteral("bbBrowseProject"));
  bbBrowseProject->setIcon(BrowseIcon());
  bbBrowseProject->setIconSize(QSize(20, 16));
  bbBrowseProject->setToolTip(QStringLiteral("Browse..."));
  // The button starts 6 pixels after the combo box (30 + 436 = 466) and ends at 506, in line with
  // the right edge of the Open button (412 + 94).
  bbBrowseProject->setGeometry(472, 288, 34, 24);
  bbOpenProject = MakeButton(this, "bbOpenProject", QStringLiteral("Open"), 412, 320, 94, 28);
  bbOpenProject->setToolTip(QStringLiteral("Click to open your saved project"));

  bbExit = MakeButton(this, "bbExit", QStringLiteral("Exit"), 16, 376, 90, 28);
  bbSkip = MakeButton(this, "bbSkip", QStringLiteral("Skip"), 430, 376, 90, 28);

  OpenDialog1.kind = TFileDialogRequest::Open;
  OpenDialog1.defaultExt = QStringLiteral("vuv");

  // Typing and picking an entry both have to refresh the Open button. The connections come after
  // bbOpenProject exists because the handler uses that button without a null check.
  connect(listboxMapProject, &QComboBox::editTextChanged, this, [this] { listboxMapProjectChange(listboxMapProject); });
  connect(listboxMapProject, &QComboBox::currentIndexChanged, this,
          [this] { listboxMapProjectChange(listboxMapProject); });
  // The filter sits on the combo box and on its inner line edit, since a key press can be
  // delivered to either; eventFilter accepts both.
  listboxMapProject->installEventFilter(this);
  listboxMapProject->lineEdit()->installEventFilter(this);
  connect(bbBrowseProject, &QToolButton::clicked, this, [this] { bbBrowseProjectClick(bbBrowseProject); });
  connect(bbOpenProject, &QPushButton::clicked, this, [this] { bbOpenProjectClick(bbOpenProject); });
  connect(bbCreateProject, &QPushButton::clicked, this, [this] { bbCreateProjectClick(bbCreateProject); });
  connect(bbExit, &QPushButton::clicked, this, [this] { bbExitClick(bbExit); });
  connect(bbSkip, &QPushButton::clicked, this, [this] { btnClose2Click(bbSkip); });

  // Each call puts its second widget right after its first, so the pairs form a chain and must
  // stay in this order.
  setTabOrder(bbCreateProject, listboxMapProject);
  setTabOrder(listboxMapProject, bbBrowseProject);
  setTabOrder(bbBrowseProject, bbOpenProject);
  setTabOrder(bbOpenProject, bbExit);
  setTabOrder(bbExit, bbSkip);
}
