// The overlay editor: building the window, showing it, resizing it, and the
// small helpers of its controls. The list commands are in
// uAdvancedFunctionLists.cpp, the editing cycle in uAdvancedFunctionEdit.cpp,
// the edit panel in uAdvancedFunctionPanel.cpp and the startup zoom page in
// uAdvancedFunctionZoom.cpp.
#include "overlays/uAdvancedFunction.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/localization/Trans.h"
#include "core/overlays/OverlayTypeTable.h"
#include "mainwindow/TextTagToolBar.h"
#include "mainwindow/uMain.h"
#include "overlays/OverlayListRoles.h"
#include "overlays/OverlayTypeIcons.h"
#include "platform/ui/Named.h"
#include "platform/ui/ShockwaveEx.h"

// Set by TntFormShow at the first show, not by the constructor, and cleared by the destructor.
TfrmAdvancedFunction* frmAdvancedFunction = nullptr;

namespace {

// Row height in pixels. The delegate returns it for every entry, which is what lets the list use
// uniform item sizes.
constexpr int kItemHeight = 26;

// Draws an entry as the list shows it: the type's picture at the left edge,
// the name beside it.
class TItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
  }

  // An unknown type word gives a null pixmap of width 0, so the name is still drawn, starting 10
  // pixels from the left edge. With a picture 20 pixels wide it starts at 30.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    const TOverlayTypeInfo* type = OverlayTypeOf(index.data(kItemTypeRole).toString());
    const QPixmap icon = type ? OverlayTypeIcon(type->Icon) : QPixmap();
    painter->drawPixmap(option.rect.left() + 5, option.rect.top(), icon);
    // The clip and the pen are set between save() and restore() so that they do not leak into the
    // painting of the next row.
    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    const QRect text = option.rect.adjusted(icon.width() + 10, 5, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    painter->restore();
  }
};

// The "#" target leads nowhere; it is there so that the label has a link, whose click arrives as
// linkActivated. The text is put into rich text unescaped, so it must not contain markup
// characters.
QLabel* LinkLabel(const char* name, const QString& text, const QString& hint, QWidget* parent) {
  auto* label = Named(new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent), name);
  label->setToolTip(hint);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  return label;
}

QPushButton* Button(const char* name, const QString& caption, const QString& hint, QWidget* parent) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setToolTip(hint);
  return button;
}

}  // namespace

// The order of the steps matters. The right frame needs its layout before BuildTop and BuildPages,
// which add to it. InstallPages needs the blank sheets and the New buttons. The batch edit menu
// and the translation come last, when the controls and pages are in place.
TfrmAdvancedFunction::TfrmAdvancedFunction(QWidget* parent, const TOverlayPageRegistry& pages) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAdvancedFunction"));
  setWindowTitle(QStringLiteral("Points & Lines"));
  setFont(QFont(QStringLiteral("Arial"), 8));
  resize(870, 730);
  // A kind counts as stored until SetItemExists clears its flag.
  itemExists_.fill(true);
  ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  LoaderPath = WorkProjectDir + QStringLiteral("loader.swf");
  // Without a main window the defaults of the header stay, and the caller may overwrite them
  // before the first show.
  if (frmMain) {
    PublishWidth = frmMain->PublishWidth;
    PublishHeight = frmMain->PublishHeight;
    MajorCityCount = frmMain->MapCities.Count;
    IsCustomMap = frmMain->IsCustomMap();
  }

  auto* left = new QFrame(this);
  left->setObjectName(QStringLiteral("pnlList"));
  BuildLeft(left);
  auto* right = new QFrame(this);
  right->setObjectName(QStringLiteral("pnlRight"));
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(4);
  BuildTop(right);
  BuildPages(right);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  layout->addWidget(left);
  layout->addWidget(right, 1);
  BuildPositionFields();
  InstallPages(pages);

  resizeTimer_ = new QTimer(this);
  resizeTimer_->setObjectName(QStringLiteral("resizeTimer"));
  resizeTimer_->setSingleShot(true);
  resizeTimer_->setInterval(kResizeSettleMs);
  connect(resizeTimer_, &QTimer::timeout, this, &TfrmAdvancedFunction::TntFormResize);
  if (pages.BatchEditMenu) pages.BatchEditMenu(*this);
  TranslateForm(this, QStringLiteral("Application."));
}

TfrmAdvancedFunction::~TfrmAdvancedFunction() {
  // Another editor may have been shown since and taken over the pointer, so it is cleared only
  // while it still names this one.
  if (frmAdvancedFunction == this) frmAdvancedFunction = nullptr;
  // The lists' items read the entries, which go before the lists do. The
  // lists are emptied quietly: the editor is no longer there to answer.
  fillingList_ = true;
  for (QListWidget* list : HiddenLists) {
    const QSignalBlocker quiet(list);
    list->clear();
  }
  const QSignalBlocker quiet(listboxAll);
  listboxAll->clear();
}

void TfrmAdvancedFunction::BuildLeft(QWidget* parent) {
  parent->setFixedWidth(220);
  lbListCaption = Named(new QLabel(QStringLiteral("List of Items"), parent), "lbListCaption");
  QFont bold = lbListCaption->font();
  bold.setBold(true);
  lbListCaption->setFont(bold);
  lbListNote = Named(new QLabel(QStringLiteral("(allow multiple select)"), parent), "lbListNote");
  lbQuickDelete = LinkLabel("lbQuickDelete", QStringLiteral("Delete"), QStringLiteral("Delete an item"), parent);
  lbQuickDeleteAll =
      LinkLabel("lbQuickDeleteAll", QStringLiteral("Delete All"), QStringLiteral("Delete All Item"), parent);
  // The same state as SetDeleteEnabled(false), which cannot be called yet because BuildTop creates
  // bbQuickDelete later.
  lbQuickDelete->setEnabled(false);
  lbQuickDeleteAll->setEnabled(false);
  connect(lbQuickDelete, &QLabel::linkActivated, this, [this] { bbQuickDeleteClick(); });
  connect(lbQuickDeleteAll, &QLabel::linkActivated, this, [this] { lbQuickDeleteAllClick(); });
  cbABCSort = Named(new QCheckBox(QStringLiteral("Sort Items"), parent), "cbABCSort");
  connect(cbABCSort, &QCheckBox::clicked, this, [this] { cbABCSortClick(); });

  listboxAll = Named(new QListWidget(parent), "listboxAll");
  listboxAll->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listboxAll->setUniformItemSizes(true);
  listboxAll->setItemDelegate(new TItemDelegate(listboxAll));
  listboxAll->setToolTip(
      QStringLiteral("Selecting multiple items using CTRL and SHIFT key, Right Click to edit common items"));
  // Mouse events of an item view go to its viewport, not to the list widget, so the filter has to
  // sit there.
  listboxAll->viewport()->installEventFilter(this);
  // A click on an entry counts even when it changes nothing (it starts the
  // entry's edit again); the keyboard counts when it moves the selection.
  connect(listboxAll, &QListWidget::itemSelectionChanged, this, [this] {
    // Two flags hold this back: fillingList_ while code changes the list, and listPressed_ while a
    // mouse button is down, because eventFilter then runs listboxAllClick itself after the
    // release. Without the second one, a click that moves the selection would be handled twice.
    if (!fillingList_ && !listPressed_) listboxAllClick();
  });
  popupMultipleEdit = Named(new QMenu(this), "popupMultipleEdit");

  auto* links = new QHBoxLayout;
  links->addWidget(lbQuickDelete);
  links->addWidget(lbQuickDeleteAll);
  links->addStretch(1);
  links->addWidget(cbABCSort);
  auto* layout = new QVBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  layout->addWidget(lbListCaption);
  layout->addWidget(lbListNote);
  layout->addLayout(links);
  layout->addWidget(listboxAll, 1);

  auto* hidden = new QWidget(parent);
  hidden->setObjectName(QStringLiteral("pnlHiddenLists"));
  hidden->hide();
  // A list's index is the position of its type in OverlayTypeTable(). NewButtons and pages_ use
  // the same index, while itemExists_ goes by the type's Kind.
  for (const TOverlayTypeInfo& type : OverlayTypeTable())
    HiddenLists[std::size_t(&type - OverlayTypeTable().data())] = Named(new QListWidget(hidden), type.HiddenList);
}

// Creates the New buttons, the edit panel's scroll area and the control strip, and stacks them in
// the layout that the constructor has already given to parent.
void TfrmAdvancedFunction::BuildTop(QWidget* parent) {
  pnlNewButtons = Named(new QFrame(parent), "pnlNewButtons");
  auto* row = new QHBoxLayout(pnlNewButtons);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  const auto addIconButton = [&](QPushButton* button, const QPixmap& icon) {
    button->setIcon(icon);
    button->setIconSize(icon.size());
    button->setFixedSize(32, 30);
    row->addWidget(button);
  };
  for (const TOverlayTypeInfo& type : OverlayTypeTable()) {
    const std::size_t i = std::size_t(&type - OverlayTypeTable().data());
    NewButtons[i] = Button(type.NewButton, QString(), QLatin1String(type.NewHint), pnlNewButtons);
    addIconButton(NewButtons[i], OverlayTypeIcon(type.Icon));
    const QString word = QLatin1String(type.Word);
    // The type word is captured by value, since the click comes long after the loop and its local
    // variable are gone.
    connect(NewButtons[i], &QPushButton::clicked, this, [this, word] { NewButtonClick(word); });
  }
  row->addSpacing(8);
  bbMapCity = Button("bbMapCity", QString(), QStringLiteral("Add placemark for Major City(s)"), pnlNewButtons);
  addIconButton(bbMapCity, MajorCityIcon());
  connect(bbMapCity, &QPushButton::clicked, this, [this] { bbMapCityClick(); });
  bbStartupZoom =
      Button("bbStartupZoom", QString(), QStringLiteral("Config a predefined startup zoom/position"), pnlNewButtons);
  addIconButton(bbStartupZoom, StartupZoomIcon());
  connect(bbStartupZoom, &QPushButton::clicked, this, [this] { bbStartupZoomClick(); });
  row->addStretch(1);

  sbEditPanel = Named(new QScrollArea(parent), "sbEditPanel");
  sbEditPanel->setFrameShape(QFrame::StyledPanel);
  // Lets eventFilter take the wheel before the scroll area scrolls by itself.
  sbEditPanel->viewport()->installEventFilter(this);
  // A scroll bar clamps its value to its range, so a position set before the range has grown would
  // be cut short. Each change of either range therefore runs KeepCurveInView again.
  for (QScrollBar* bar : {sbEditPanel->horizontalScrollBar(), sbEditPanel->verticalScrollBar()})
    connect(bar, &QScrollBar::rangeChanged, this, [this] { KeepCurveInView(); });

  pnlControl = Named(new QFrame(parent), "pnlControl");
  pnlControl->setFixedHeight(34);
  // The two button panels inside pnlControl are in no layout, so a change of its size has to lead
  // to CenterControlPanels.
  pnlControl->installEventFilter(this);
  pnlControlButton = Named(new QFrame(pnlControl), "pnlControlButton");
  auto* buttons = new QHBoxLayout(pnlControlButton);
  buttons->setContentsMargins(0, 3, 0, 3);
  bbQuickSave = Button("bbQuickSave", QStringLiteral("Apply"), QStringLiteral("Apply Changes"), pnlControlButton);
  bbQuickCancel = Button("bbQuickCancel", QStringLiteral("Cancel"), QStringLiteral("Undo Changes"), pnlControlButton);
  bbQuickDelete = Button("bbQuickDelete", QStringLiteral("Delete"), QStringLiteral("Delete an item"), pnlControlButton);
  for (QPushButton* b : {bbQuickSave, bbQuickCancel, bbQuickDelete}) {
    b->setFixedWidth(80);
    buttons->addWidget(b);
  }
  bbQuickCancel->setEnabled(false);
  bbQuickDelete->setEnabled(false);
  // With no layout around it, the panel takes its size from its own buttons here.
  // CenterControlPanels relies on that width and height.
  pnlControlButton->adjustSize();
  connect(bbQuickSave, &QPushButton::clicked, this, [this] { bbQuickSaveClick(); });
  connect(bbQuickCancel, &QPushButton::clicked, this, [this] { bbQuickCancelClick(); });
  connect(bbQuickDelete, &QPushButton::clicked, this, [this] { bbQuickDeleteClick(); });

  // Shares the control strip with pnlControlButton and is centred on the same spot. The two would
  // overlap if both were shown, so this one starts hidden.
  pnlStartupZoomControl = Named(new QFrame(pnlControl), "pnlStartupZoomControl");
  auto* zoomButtons = new QHBoxLayout(pnlStartupZoomControl);
  zoomButtons->setContentsMargins(0, 3, 0, 3);
  bbLoadStartupZoom = Button("bbLoadStartupZoom", QStringLiteral("Restore to default"), QString(), pnlStartupZoomControl);
  bbSetStartupZoom = Button("bbSetStartupZoom", QStringLiteral("Set as default"), QString(), pnlStartupZoomControl);
  bbStartupZoomDefault = Button("bbStartupZoomDefault", QStringLiteral("See All"), QString(), pnlStartupZoomControl);
  for (QPushButton* b : {bbLoadStartupZoom, bbSetStartupZoom, bbStartupZoomDefault}) zoomButtons->addWidget(b);
  pnlStartupZoomControl->adjustSize();
  pnlStartupZoomControl->hide();
  connect(bbLoadStartupZoom, &QPushButton::clicked, this, [this] { bbLoadStartupZoomClick(); });
  connect(bbSetStartupZoom, &QPushButton::clicked, this, [this] { bbSetStartupZoomClick(); });
  connect(bbStartupZoomDefault, &QPushButton::clicked, this, [this] { bbStartupZoomDefaultClick(); });

  // A second Apply and Cancel pair with the same handlers as the upper one. It belongs to the
  // dialog and stays hidden until MoveButtonsToPage puts it into a page's button row.
  bbQuickApply = Button("bbQuickApply", QStringLiteral("Apply"), QString(), this);
  bbQuickCancelLower = Button("bbQuickCancelLower", QStringLiteral("Cancel"), QString(), this);
  bbQuickCancelLower->setEnabled(false);
  bbQuickApply->hide();
  bbQuickCancelLower->hide();
  connect(bbQuickApply, &QPushButton::clicked, this, [this] { bbQuickSaveClick(); });
  connect(bbQuickCancelLower, &QPushButton::clicked, this, [this] { bbQuickCancelClick(); });

  // The cast is unchecked: parent must already have a QVBoxLayout, as the constructor sets it up.
  // BuildPages relies on the same.
  auto* layout = static_cast<QVBoxLayout*>(parent->layout());
  layout->addWidget(pnlNewButtons);
  layout->addWidget(sbEditPanel, 1);
  layout->addWidget(pnlControl);
}

void TfrmAdvancedFunction::BuildPages(QWidget* parent) {
  pageControlFunction = Named(new QTabWidget(parent), "pageControlFunction");
  // Without visible tabs the user cannot switch pages; the code does it through ShowPage.
  pageControlFunction->tabBar()->hide();
  pageControlFunction->setFixedHeight(300);
  // One blank sheet per page index, so that every index exists before InstallPages swaps sheets
  // for real pages. A kind without a page keeps its blank sheet.
  for (int i = 0; i < kOverlayPageCount; ++i) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QLatin1String(OverlayPageSheet(i)));
    pageControlFunction->addTab(sheet, QString());
  }
  tsInitial = pageControlFunction->widget(kInitialPageIndex);
  lbNoItemSelected = Named(new QLabel(QStringLiteral("No item selected"), tsInitial), "lbNoItemSelected");
  lbNoItemSelected->setAlignment(Qt::AlignCenter);
  lbNoItemSelected->hide();

  tsPredefinedZoom = pageControlFunction->widget(kPredefinedZoomPageIndex);
  auto* header = Named(new QLabel(QStringLiteral("Predefined Startup Zoom/Position"), tsPredefinedZoom), "lbStartupZoomHeader");
  QFont bold = header->font();
  bold.setBold(true);
  bold.setPointSize(10);
  header->setFont(bold);
  auto* text = Named(new QLabel(QStringLiteral("This allows you to predefine a startup zoom level and position, simply pan "
                                               "and zoom the above map and click \"Set as default\" button to store current "
                                               "zoom level and position."),
                                tsPredefinedZoom),
                     "lbStartupZoomText");
  text->setWordWrap(true);
  auto* picture = Named(new QLabel(tsPredefinedZoom), "imgStartupZoom");
  picture->setPixmap(StartupZoomIcon().scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* note = Named(new QLabel(QStringLiteral("* The predefined startup zoom/position will be effective after publish."),
                                tsPredefinedZoom),
                     "lbStartupZoomNote");
  auto* zoomLayout = new QGridLayout(tsPredefinedZoom);
  zoomLayout->setContentsMargins(12, 12, 12, 12);
  zoomLayout->addWidget(header, 0, 0, 1, 2);
  zoomLayout->addWidget(picture, 1, 0, Qt::AlignTop);
  zoomLayout->addWidget(text, 1, 1);
  zoomLayout->addWidget(note, 2, 1);
  zoomLayout->setRowStretch(3, 1);
  zoomLayout->setColumnStretch(1, 1);

  // There is one tag tool bar for all pages. It waits hidden on the dialog until AttachTextToolbar
  // moves it to a description editor.
  panelTextStyle = new TTextTagToolBar(this);
  panelTextStyle->setObjectName(QStringLiteral("panelTextStyle"));
  panelTextStyle->hide();
  // Connected after the sheets are added, because adding the first tab already changes the current
  // page.
  connect(pageControlFunction, &QTabWidget::currentChanged, this, [this] { pageControlFunctionChange(); });
  static_cast<QVBoxLayout*>(parent->layout())->addWidget(pageControlFunction);
}

// Creates one read-only field per TEditPanelField, in enum order, so PositionField can index the
// array directly. The holder stays hidden: the fields carry values for the pages and are not meant
// for the user.
void TfrmAdvancedFunction::BuildPositionFields() {
  auto* holder = new QWidget(this);
  holder->setObjectName(QStringLiteral("pnlPositionFields"));
  holder->hide();
  for (int i = 0; i < kEditPanelFieldCount; ++i) {
    auto* field = Named(new QLineEdit(holder), EditPanelFieldName(TEditPanelField(i)));
    field->setReadOnly(true);
    positionFields_[std::size_t(i)] = field;
  }
}

// Asks each factory for a page, checks that it fits the type table and puts it in place of the
// blank sheet at its index. A page that does not fit is deleted with a warning and the others
// still go in. An accepted page belongs to the tab widget from then on.
void TfrmAdvancedFunction::InstallPages(const TOverlayPageRegistry& pages) {
  majorCities_ = pages.MajorCities;
  for (const TOverlayPageRegistry::TFactory& factory : pages.Factories()) {
    TOverlayPage* page = factory(*this);
    if (!page) continue;
    // Every word known, one page for all of them, no type taken twice.
    int index = -1;
    bool fits = !page->TypeWords().isEmpty();
    for (const QString& word : page->TypeWords()) {
      const TOverlayTypeInfo* type = OverlayTypeOf(word);
      // For example, a page with two words whose types have page indexes 2 and 3 is refused: the
      // first word sets index to 2 and the second differs. A word whose slot is already filled by
      // an earlier page is refused too, so the earlier factory wins.
      if (!type || pages_[std::size_t(type - OverlayTypeTable().data())] || (index >= 0 && index != type->PageIndex))
        fits = false;
      else
        index = type->PageIndex;
    }
    if (!fits) {
      qWarning("overlay page for %s not installed", qPrintable(page->TypeWords().join(QLatin1Char(','))));
      delete page;
      continue;
    }
    // A page that serves several words is entered once for each, so several slots of pages_ may
    // hold the same pointer.
    for (const QString& word : page->TypeWords())
      pages_[std::size_t(OverlayTypeOf(word) - OverlayTypeTable().data())] = page;
    QWidget* placeholder = pageControlFunction->widget(index);
    page->setObjectName(placeholder->objectName());
    // removeTab does not delete the sheet, hence the explicit delete, after its object name has
    // been copied. Taking out tab 3 moves tab 4 down to 3, and inserting the page at 3 moves it
    // back, so the page indexes of the type table stay valid.
    pageControlFunction->removeTab(index);
    delete placeholder;
    pageControlFunction->insertTab(index, page, QString());
  }
  // Removing and inserting tabs can change the current page, so the initial one is chosen again.
  pageControlFunction->setCurrentIndex(kInitialPageIndex);
  // A type without an installed page cannot be created, so its New button stays off.
  for (std::size_t i = 0; i < NewButtons.size(); ++i) NewButtons[i]->setEnabled(pages_[i] != nullptr);
  // Decided in TntFormShow, because the caller may set MajorCityCount after construction.
  bbMapCity->setEnabled(false);
}

QString TfrmAdvancedFunction::ProjectDir() const {
  // The path of the file's folder comes without a final slash, so "/work/a/project.xml" gives
  // "/work/a/".
  return QFileInfo(ProjectXmlPath).absolutePath() + QLatin1Char('/');
}

// --- Showing and resizing -----------------------------------------------------------------

void TfrmAdvancedFunction::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing the window again after it was hidden must not reset the edit in progress, so the setup
  // below runs once per window.
  if (shown_) return;
  shown_ = true;
  // Centres the window on its owner. With the owner's centre at (500, 400) and a size of 870 by
  // 730, whose centre is (434, 364), the top left corner goes to (66, 36).
  if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
    move(owner->geometry().center() - rect().center());
  TntFormShow();
}

// Brings the editor to its starting state, then carries out OpenMode. The state is cleared before
// the edit panel and the lists are loaded, and OpenMode comes after both, since it may start a new
// item that the reset would wipe out.
void TfrmAdvancedFunction::TntFormShow() {
  frmAdvancedFunction = this;
  SortByName = false;
  CurrentType.clear();
  EditMode = false;
  ExtraFlashVars.clear();
  ReloadEditPanel(false);
  RefreshItemLists();
  ShowPage(kInitialPageIndex);
  if (TOverlayPage* points = PageOf(QStringLiteral("point"))) {
    const TDescriptionEditor editor = points->DescriptionEditor();
    AttachTextToolbar(editor.Panel, editor.Edit);
  }
  SetApplyEnabled(false);

  if (const TOverlayTypeInfo* type = OverlayTypeOfOpenMode(OpenMode)) {
    // A kind without a page is skipped, which leaves the plain list.
    if (PageOf(QLatin1String(type->Word))) NewButtonClick(QLatin1String(type->Word));
  } else if (OpenMode == kOpenModeMajorCities) {
    // The dialog comes once the editor is fully shown, not from inside its
    // show event; an editor closed by then asks for nothing.
    if (majorCities_)
      QTimer::singleShot(0, this, [this] {
        // The timer is tied to this window, so nothing runs once it is destroyed. The test covers
        // a window that is closed but not yet freed.
        if (isVisible()) bbMapCityClick();
      });
  } else if (OpenMode == kOpenModeStartupZoom) {
    bbStartupZoomClick();
  }
  CenterControlPanels();
  bbMapCity->setEnabled(MajorCityCount > 0 && majorCities_ != nullptr);
}

void TfrmAdvancedFunction::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  CenterControlPanels();
  // Each start() begins the wait anew, so the panel reloads once the size has settled. Resizes
  // before the first show are left out, as TntFormShow loads the panel anyway.
  if (shown_) resizeTimer_->start();
}

void TfrmAdvancedFunction::TntFormResize() {
  if (!isVisible()) return;  // closed while the resize settled
  // Passing the current EditMode keeps a running edit in edit mode across the reload.
  ReloadEditPanel(EditMode);
  CenterControlPanels();
  lbNoItemSelected->setFixedWidth(tsInitial->width());
}

void TfrmAdvancedFunction::CenterControlPanels() {
  for (QFrame* panel : {pnlControlButton, pnlStartupZoomControl}) {
    const int left = (pnlControl->width() - panel->width()) / 2;
    // A panel wider than the strip starts at the left edge so that its first buttons stay visible.
    // In a strip of 600 a panel of 250 goes to 175; in a strip of 200 the result of -25 becomes 0.
    panel->move(std::max(0, left), (pnlControl->height() - panel->height()) / 2);
  }
}

// Handles the resize of the control strip, the mouse on the list and the wheel over the edit
// panel. Returning true keeps an event from the watched widget; whatever is not taken here goes on
// to QDialog.
bool TfrmAdvancedFunction::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnlControl && event->type() == QEvent::Resize) CenterControlPanels();
  if (watched == listboxAll->viewport()) {
    const QEvent::Type type = event->type();
    // The cast comes before the type is known, so mouse may be used only after a test for a mouse
    // event, as the conditions below do.
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Qt sends a double click in place of the second press, so it has to count as one for
    // listPressed_ to be set until the second release.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    // The right button keeps the selection: it opens the batch edit menu.
    if ((press || type == QEvent::MouseButtonRelease) && mouse->button() == Qt::RightButton) {
      if (type == QEvent::MouseButtonRelease) {
        // popup() returns at once, unlike exec(), so listboxAllMouseUp runs while the menu is
        // still open.
        if (!popupMultipleEdit->actions().isEmpty() && popupMultipleEditPopup())
          popupMultipleEdit->popup(mouse->globalPosition().toPoint());
        listboxAllMouseUp();
      }
      return true;
    }
    if (press) listPressed_ = true;
    if (type == QEvent::MouseButtonRelease) {
      listPressed_ = false;
      // Worked out now and captured, because the event no longer exists when the queued call runs.
      // A release on empty space runs listboxAllMouseUp alone.
      const bool onEntry = listboxAll->indexAt(mouse->position().toPoint()).isValid();
      // After the list has taken the release.
      QMetaObject::invokeMethod(this, [this, onEntry] {
        if (onEntry) listboxAllClick();
        listboxAllMouseUp();
      }, Qt::QueuedConnection);
    }
  }
  if (watched == sbEditPanel->viewport() && event->type() == QEvent::Wheel) {
    // The delta is in eighths of a degree, 120 for one notch of a common wheel. Returning true
    // stops the scroll area from scrolling a second time.
    sbEditPanelMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// --- Helpers of the controls ------------------------------------------------------------------

bool TfrmAdvancedFunction::ItemExists(const QString& typeWord) const {
  // An unknown word counts as not existing, and SetItemExists ignores it.
  const TOverlayTypeInfo* type = OverlayTypeOf(typeWord);
  return type && itemExists_[std::size_t(type->Kind)];
}

void TfrmAdvancedFunction::SetItemExists(const QString& typeWord, bool exists) {
  if (const TOverlayTypeInfo* type = OverlayTypeOf(typeWord)) itemExists_[std::size_t(type->Kind)] = exists;
}

// Null has two causes: the word is unknown, or no page was installed for its type.
TOverlayPage* TfrmAdvancedFunction::PageOf(const QString& typeWord) const {
  const TOverlayTypeInfo* type = OverlayTypeOf(typeWord);
  return type ? pages_[std::size_t(type - OverlayTypeTable().data())] : nullptr;
}

// Choosing the page that is already current emits no currentChanged, so the tag tool bar then
// stays where it is.
void TfrmAdvancedFunction::ShowPage(int index) { pageControlFunction->setCurrentIndex(index); }

// Without a panel the tool bar stays with its present editor. TargetEdit and ActiveRichEdit are
// set together so that both name the same edit. The final show() is needed because setParent hides
// a widget.
void TfrmAdvancedFunction::AttachTextToolbar(QWidget* panel, QWidget* edit) {
  if (!panel) return;
  panelTextStyle->setParent(panel);
  if (auto* box = qobject_cast<QBoxLayout*>(panel->layout())) box->insertWidget(0, panelTextStyle);
  panelTextStyle->TargetEdit = edit;
  ActiveRichEdit = edit;
  panelTextStyle->show();
}

// Works by type word, so it can serve a page whether or not it is the current one.
void TfrmAdvancedFunction::AttachDescriptionEditor(const QString& typeWord) {
  if (TOverlayPage* page = PageOf(typeWord)) {
    const TDescriptionEditor editor = page->DescriptionEditor();
    AttachTextToolbar(editor.Panel, editor.Edit);
  }
}

void TfrmAdvancedFunction::pageControlFunctionChange() {
  // A plain sheet is not a TOverlayPage, so changing to one leaves the tool bar on the page it
  // served last.
  if (auto* page = qobject_cast<TOverlayPage*>(pageControlFunction->currentWidget())) {
    const TDescriptionEditor editor = page->DescriptionEditor();
    AttachTextToolbar(editor.Panel, editor.Edit);
  }
}

void TfrmAdvancedFunction::MoveButtonsToPage() {
  auto* page = qobject_cast<TOverlayPage*>(pageControlFunction->currentWidget());
  if (!page) return;
  // Inserting the buttons takes them out of the row of the page that had them before, so the one
  // pair serves all pages. They were hidden when built and need show().
  page->ButtonRow()->insertWidget(0, bbQuickApply);
  page->ButtonRow()->insertWidget(1, bbQuickCancelLower);
  bbQuickApply->show();
  bbQuickCancelLower->show();
}

// Both Cancel buttons run the same handler, so they are switched together; SetApplyEnabled does
// the same for the Apply pair.
void TfrmAdvancedFunction::SetCancelEnabled(bool on) {
  bbQuickCancel->setEnabled(on);
  bbQuickCancelLower->setEnabled(on);
}

void TfrmAdvancedFunction::SetApplyEnabled(bool on) {
  bbQuickSave->setEnabled(on);
  bbQuickApply->setEnabled(on);
}

void TfrmAdvancedFunction::SetDeleteEnabled(bool on) {
  bbQuickDelete->setEnabled(on);
  lbQuickDelete->setEnabled(on);
  // Delete All follows the same switch as Delete, although it does not depend on which entries are
  // selected.
  lbQuickDeleteAll->setEnabled(on);
}

bool TfrmAdvancedFunction::ReportFailure(TOverlayFileResult result) {
  // These three results count as failures and show the message. Any other result returns false
  // without one, and the caller has to deal with it.
  if (result != TOverlayFileResult::LoadFailed && result != TOverlayFileResult::NoRoot &&
      result != TOverlayFileResult::SaveFailed)
    return false;
  ShowInfo(QStringLiteral("Xml Failed"));
  return true;
}

void TfrmAdvancedFunction::CloseClick() { reject(); }
