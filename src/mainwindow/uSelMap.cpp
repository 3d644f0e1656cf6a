/*
 * Drives the template chooser: the category index FilterIndex picks templates from list_, which
 * appear either as pages of thumbnail widgets or as rows of one list. cbFilterChange is the hub
 * for a change of category; it stores the thumbnail view's templates in offered_, gives their
 * count to pager_ and has the page built, or fills the list through FillMapList. Both views meet
 * in ShowTemplate, which records the background picture and enables OK. rbListView decides which
 * view is active, so it must be switched before any refill. OK, Cancel and the custom-map entries
 * all end in CloseWith, which stores the results before the dialog closes.
 */
#include "mainwindow/uSelMap.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

#include "core/base/ClearFolder.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "platform/ui/WidgetColors.h"

namespace {

// The online map editor's sign-in page, offered by the advertising panel.
const QString kOnlineEditorLoginUrl = QStringLiteral("https://www.cartoloom.com/webmap/login");

// Dynamic property holding a thumbnail's number on its page, counted from 1. Panel, picture and
// title all carry it, so an event on any of them leads to the same template.
const char* const kThumbNumber = "thumbNumber";

constexpr int kThumbWidth = 126;
constexpr int kThumbHeight = 140;
constexpr int kThumbGap = 5;
constexpr int kThumbMargin = 8;

const QColor kThumbFace(0xF0, 0xF0, 0xF0);
const QColor kThumbSelected(0x00, 0x00, 0xFF);

// Compares addresses only, so it can be asked about any watched object, whether or not it is a
// thumbnail part.
template <typename T>
bool Contains(const std::vector<T*>& widgets, const QObject* object) {
  return std::find(widgets.begin(), widgets.end(), object) != widgets.end();
}

// An object without the property gives an invalid QVariant, which toInt() turns into 0. So 0 means
// "no thumbnail", and this is why numbering starts at 1.
int ThumbNumberOf(const QObject* object) {
  return object ? object->property(kThumbNumber).toInt() : 0;
}

}  // namespace

// BuildForm has to come first, because FormCreate dereferences the panels.
TfrmSelMap::TfrmSelMap(QWidget* parent) : QDialog(parent) {
  BuildForm();
  FormCreate();
}

TfrmSelMap::~TfrmSelMap() = default;

void TfrmSelMap::FormCreate() {
  // The coloured panels paint their own background (ClearParentBackground).
  for (QWidget* panel : {static_cast<QWidget*>(pnlMaps), static_cast<QWidget*>(pnlThumbs),
                         static_cast<QWidget*>(pnlCustom), static_cast<QWidget*>(pnlCustomMapHeader)}) {
    panel->setAutoFillBackground(true);
  }
}

// Spontaneous show events come from the window system, for instance when a minimized window is
// restored. Running FormShow for them would throw away the user's category and selection.
void TfrmSelMap::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TfrmSelMap::LoadTexts() {
  TextXmlError = TransMessages[0];
  TextPage = TransStrings[17];
  TextOf = TransStrings[18];
  TextMapId = TransStrings[19];
}

// Puts the dialog back to its starting state at each showing, so one instance can be shown again.
// Catalogs must be filled before this, since list_ is built from it here and the combo's entries
// come from list_.
void TfrmSelMap::FormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  LoadTexts();
  closed_ = false;
  xmlErrorShown_ = false;
  Cancelled = false;
  MainFields = TTemplateChoice{};
  list_ = TTemplateList(Catalogs);
  pager_.Reset(0);
  bbPrevious->setEnabled(false);
  bbNext->setEnabled(false);
  FillFilterCombo();
  SelectFilterEntry(1);
  sbStandardMap->setChecked(true);
  cbFilter->setEnabled(true);
  pnlGoogleMapAds->hide();
  pnlMaps->show();
  if (rbListView->isChecked()) {
    rbListViewClick();
  } else {
    ClearThumbs();
    cbFilterChange();
  }
  SelectedMapFile.clear();
  // A shapefile import in an earlier showing leaves "Shapefile" here, and the picture import
  // relies on finding "Custom".
  CustomMapKind = QStringLiteral("Custom");
}

// QDialog's ways of closing end in done(), so the cleanup sits here. closed_ limits it to one run
// per showing; FormShow clears the flag again.
void TfrmSelMap::done(int result) {
  if (!closed_) TntFormClose();
  QDialog::done(result);
}

void TfrmSelMap::TntFormClose() {
  closed_ = true;
  ClearThumbs();
}

void TfrmSelMap::FillFilterCombo() {
  FilterIndex = 0;
  cbFilter->clear();
  cbFilter->addItems(list_.FilterEntries());
  cbFilter->setVisible(list_.Catalogs().MapFilters.Loaded);
  cbFilter->setCurrentIndex(FilterIndex);
}

// The index is clamped to the entries there are: with a single entry, 1 becomes 0. An empty combo
// returns first, because std::clamp needs an upper bound that is not below the lower one, and
// count() - 1 would be -1.
void TfrmSelMap::SelectFilterEntry(int index) {
  if (cbFilter->count() == 0) return;
  cbFilter->setCurrentIndex(std::clamp(index, 0, cbFilter->count() - 1));
  FilterIndex = cbFilter->currentIndex();
}

// Reports unreadable templates at most once per showing, however often the category or view
// changes. The flag is set before the message, so a call made while it is up adds no second one.
void TfrmSelMap::ReportUnreadable() {
  if (xmlErrorShown_ || list_.Unreadable().isEmpty()) return;
  xmlErrorShown_ = true;
  ShowInfo(TextXmlError);
}

// --- Thumbnail view ---------------------------------------------------------

void TfrmSelMap::ClearThumbs() {
  // Selection numbers count from 1; 0 stands for nothing selected.
  pager_.Select(0);
  // Deleted later: the click or key that led here may still be on its way to them.
  for (QFrame* panel : ThumbPanels) {
    panel->hide();
    // The panel lives on until the event loop deletes it. Without its name it cannot be mistaken
    // for the new panel that gets the same pnlThumb number.
    panel->setObjectName(QString());
    panel->deleteLater();
  }
  // Pictures and titles are children of the panels and are deleted with them, so none of these
  // pointers may be kept.
  ThumbPanels.clear();
  ThumbImages.clear();
  ThumbLabels.clear();
  ListBox2->clear();
  bbOk->setEnabled(false);
}

// Builds the pager's current page from offered_. ClearThumbs must have run before, because
// AddThumbnail appends to the vectors and a thumbnail's number has to match its place in them.
void TfrmSelMap::FillThumbPage() {
  ListBox2->clear();
  int left = kThumbMargin;
  int top = kThumbMargin;
  const int first = pager_.PageFirst();
  for (int number = 1; number <= pager_.PageThumbCount(); ++number) {
    // PageFirst() serves as an index from 0 and number counts from 1: with PageFirst() at 10,
    // thumbnail 3 is offered_[12].
    AddThumbnail(offered_[static_cast<size_t>(first + number - 1)], number, left, top);
    // Columns start 131 pixels apart. In a panel 700 wide they start at 8, 139, 270, 401 and 532;
    // at 532 the test gives 784, so the sixth thumbnail begins a new row.
    if (left + 2 * kThumbWidth < pnlThumbs->width()) {
      left += kThumbWidth + kThumbGap;
    } else {
      left = kThumbMargin;
      top += kThumbHeight + kThumbGap;
    }
  }
  bbPrevious->setEnabled(pager_.PreviousEnabled());
  bbNext->setEnabled(pager_.NextEnabled());
  lblPageCount->setText(pager_.PageLabel(TextPage, TextOf));
  // Preselects the first thumbnail, which also enables OK. On an empty page OK stays disabled, as
  // ClearThumbs left it.
  if (!ThumbImages.empty()) ThumbClick(ThumbImages.front());
}

// Creates one thumbnail and appends its parts. Thumbnail n must end up at index n - 1 of the three
// vectors and in row n - 1 of ListBox2, since ThumbClick and bbOkClick look it up that way.
void TfrmSelMap::AddThumbnail(const TTemplateInfo& info, int number, int left, int top) {
  auto* panel = new QFrame(pnlThumbs);
  panel->setObjectName(QStringLiteral("pnlThumb%1").arg(number));
  panel->setGeometry(left, top, kThumbWidth, kThumbHeight);
  panel->setAutoFillBackground(true);
  SetBackgroundColor(panel, kThumbFace);
  panel->setProperty(kThumbNumber, number);
  // With tracking on, moves arrive without a button pressed; eventFilter needs them to give the
  // thumbnail area the focus.
  panel->setMouseTracking(true);
  panel->installEventFilter(this);

  auto* picture = new QLabel(panel);
  picture->setObjectName(QStringLiteral("imgThumb%1").arg(number));
  picture->setGeometry(3, 3, kThumbWidth - 4, 121);
  picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  const QPixmap pixmap(TemplateThumbnailFile(info.MapFile, list_.Catalogs().LanguageId));
  // A picture that cannot be loaded leaves the label blank, but the thumbnail can still be chosen.
  if (!pixmap.isNull()) {
    // Fits the picture into 120 by 104 pixels and keeps its proportions: 240 by 160 becomes 120 by
    // 80.
    picture->setPixmap(pixmap.scaled(picture->width() - 2, 104, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  picture->setToolTip(TextMapId + info.Id);
  picture->setProperty(kThumbNumber, number);
  picture->setMouseTracking(true);
  picture->setCursor(Qt::PointingHandCursor);
  picture->installEventFilter(this);

  ListBox2->addItem(info.MapFile);

  auto* title = new QLabel(info.Title, panel);
  title->setObjectName(QStringLiteral("lbThumb%1").arg(number));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setWordWrap(true);
  title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  title->setGeometry(4, kThumbHeight - 30, 120, 26);
  title->setProperty(kThumbNumber, number);
  title->setMouseTracking(true);
  title->installEventFilter(this);

  // A child added to a parent that is already visible stays hidden until it is shown explicitly.
  panel->show();
  ThumbPanels.push_back(panel);
  ThumbImages.push_back(picture);
  ThumbLabels.push_back(title);
}

// Selects the thumbnail that Sender belongs to, whichever of its parts that is. Senders without a
// number, or with one beyond the current page, are ignored.
void TfrmSelMap::ThumbClick(QObject* Sender) {
  const int number = ThumbNumberOf(Sender);
  if (number < 1 || number > static_cast<int>(ThumbPanels.size())) return;
  pager_.Select(number);
  ListBox2->setCurrentRow(number - 1);
  for (size_t i = 0; i < ThumbPanels.size(); ++i) {
    const bool chosen = static_cast<int>(i) + 1 == number;
    SetBackgroundColor(ThumbPanels[i], chosen ? kThumbSelected : kThumbFace);
    SetTextColor(ThumbLabels[i], chosen ? QColor(Qt::white) : QColor(Qt::black));
  }
  pnlThumbs->update();
  ShowTemplate(offered_[static_cast<size_t>(pager_.SelectedTemplate())]);
  // ShowTemplate has just enabled OK; a disabled button would not take the focus. Wheel paging now
  // rests until pnlThumbs has the focus again, which a mouse move over the thumbnails brings
  // about.
  bbOk->setFocus();
}

void TfrmSelMap::ShowTemplate(const TTemplateInfo& info) {
  SelectedBgImage = info.BgImageFile();
  lbMapID->setText(QStringLiteral("ID: ") + info.Id);
  bbOk->setEnabled(true);
}

// --- Paging and categories ----------------------------------------------------

void TfrmSelMap::bbNextClick(QObject*) {
  // Keys and the wheel call this handler too, so it checks for a next page itself instead of
  // relying on the button's state.
  if (!pager_.NextEnabled()) return;
  pager_.NextPage();
  // The page is turned first, then the old widgets and the selection go, and only then does
  // FillThumbPage read the new page from the pager.
  ClearThumbs();
  FillThumbPage();
}

void TfrmSelMap::bbPreviousClick(QObject*) {
  if (!pager_.PreviousEnabled()) return;
  pager_.PreviousPage();
  ClearThumbs();
  FillThumbPage();
}

void TfrmSelMap::cbFilterChange(QObject*) {
  // currentIndex() is -1 in an empty combo; that counts as entry 0.
  FilterIndex = std::max(0, cbFilter->currentIndex());
  bbPrevious->setEnabled(false);
  bbNext->setEnabled(false);
  if (rbListView->isChecked()) {
    // The list has no pages. Resetting the pager also keeps an old thumbnail selection from
    // counting as one here.
    pager_.Reset(0);
    FillMapList();
    if (listboxMapList->count() > 0) {
      listboxMapList->setCurrentRow(0);
      listboxMapListClick();
    }
    listboxMapList->setFocus();
    return;
  }
  offered_ = list_.Offered(FilterIndex, TTemplateView::Thumbs);
  // The pager's count must match offered_ before the page is filled, because its numbers are used
  // as indexes into that vector.
  pager_.Reset(static_cast<int>(offered_.size()));
  ClearThumbs();
  FillThumbPage();
  ReportUnreadable();
}

// --- List view --------------------------------------------------------------

void TfrmSelMap::FillMapList() {
  // Clearing and filling can change the current row. Blocking the signals keeps handlers from
  // running while rows and listInfos_ do not match yet.
  const QSignalBlocker blocker(listboxMapList);
  listboxMapList->clear();
  ListBox2->clear();
  mapListItems_.clear();
  listInfos_ = list_.Offered(FilterIndex, TTemplateView::List);
  for (size_t i = 0; i < listInfos_.size(); ++i) {
    mapListItems_.emplace_back(listInfos_[i].MapFile);
    auto* item = new QListWidgetItem(listInfos_[i].Title, listboxMapList);
    // Each row carries its index into listInfos_ and mapListItems_, which are filled in step, so
    // lookups do not depend on the row's position.
    item->setData(Qt::UserRole, static_cast<int>(i));
  }
  bbOk->setEnabled(false);
  ReportUnreadable();
}

// The pointer leads into listInfos_ and is valid only until that vector is refilled or cleared. It
// is null when no row is current or the stored index is out of range.
const TTemplateInfo* TfrmSelMap::SelectedInfo() const {
  const QListWidgetItem* item = listboxMapList->currentItem();
  if (!item) return nullptr;
  const int index = item->data(Qt::UserRole).toInt();
  return index >= 0 && index < static_cast<int>(listInfos_.size()) ? &listInfos_[static_cast<size_t>(index)]
                                                                     : nullptr;
}

void TfrmSelMap::listboxMapListClick(QObject*) {
  if (const TTemplateInfo* info = SelectedInfo()) ShowTemplate(*info);
}

// --- Views and header buttons -------------------------------------------------

void TfrmSelMap::sbThumbViewClick(QObject*) {
  sbThumbView->setChecked(true);
  // cbFilterChange chooses the view by rbListView, so the radio buttons must switch before the
  // refill starts.
  rbThumbView->setChecked(true);
  rbThumbViewClick();
}

void TfrmSelMap::sbListViewClick(QObject*) {
  sbListView->setChecked(true);
  rbListView->setChecked(true);
  rbListViewClick();
}

void TfrmSelMap::rbListViewClick(QObject*) {
  pager_.Reset(0);
  bbPrevious->setEnabled(false);
  bbNext->setEnabled(false);
  FilterIndex = std::max(0, cbFilter->currentIndex());
  ClearThumbs();
  lblPageCount->hide();
  listboxMapList->show();
  FillMapList();
  if (listboxMapList->count() > 0) {
    listboxMapList->setCurrentRow(0);
    listboxMapListClick();
  }
  listboxMapList->setFocus();
}

void TfrmSelMap::rbThumbViewClick(QObject*) {
  listboxMapList->hide();
  {
    const QSignalBlocker blocker(listboxMapList);
    listboxMapList->clear();
  }
  mapListItems_.clear();
  // The rows are gone by now, so no item is left holding an index into the emptied vectors.
  listInfos_.clear();
  lblPageCount->show();
  cbFilterChange();
}

void TfrmSelMap::sbStandardMapClick(QObject*) {
  sbStandardMap->setChecked(true);
  SelectFilterEntry(1);
  cbFilterChange();
  cbFilter->setEnabled(true);
  pnlGoogleMapAds->hide();
  pnlMaps->show();
  // OK stays disabled while nothing is selected.
  bbOk->setEnabled(pager_.SelectedIndex() > 0 || (rbListView->isChecked() && SelectedInfo()));
}

void TfrmSelMap::sbLongLatMapClick(QObject*) {
  sbLongLatMap->setChecked(true);
  SelectFilterEntry(2);
  cbFilterChange();
  // This map type is tied to entry 2; locking the combo keeps the user from leaving that category.
  // sbStandardMapClick unlocks it.
  cbFilter->setEnabled(false);
  pnlGoogleMapAds->hide();
  pnlMaps->show();
  // A selection counts from the pager in the thumbnail view and from the current row in the list
  // view, where the pager has been reset to 0.
  bbOk->setEnabled(pager_.SelectedIndex() > 0 || (rbListView->isChecked() && SelectedInfo()));
}

void TfrmSelMap::sbGoogleMapClick(QObject*) {
  sbGoogleMap->setChecked(true);
  pnlGoogleMapAds->show();
  pnlGoogleMapAds->raise();
  // Hiding pnlMaps does more than make room: ThumbKey and bbOkClick test its visibility, so
  // neither acts on the selection that still exists behind the panel.
  pnlMaps->hide();
  bbOk->setEnabled(false);
}

void TfrmSelMap::imgGoogleAdsBtnClick(QObject*) { OpenURL(kOnlineEditorLoginUrl); }

// --- Closing ------------------------------------------------------------------

void TfrmSelMap::CloseWith(const QString& mapFile, int result) {
  // The results are stored before done(), so they are complete when the caller gets control back.
  // Cancel passes an empty name, which clears any earlier choice.
  SelectedMapFile = mapFile;
  MainFields.SelectedTemplate = mapFile;
  done(result);
}

// Takes the map file from the active view. It is copied into a local string because closing runs
// ClearThumbs, which empties ListBox2.
void TfrmSelMap::bbOkClick(QObject*) {
  QString mapFile;
  if (rbListView->isChecked()) {
    const QListWidgetItem* item = listboxMapList->currentItem();
    const int index = item ? item->data(Qt::UserRole).toInt() : -1;
    if (index >= 0 && index < static_cast<int>(mapListItems_.size())) {
      mapFile = mapListItems_[static_cast<size_t>(index)].MapFile;
    }
  } else if (pager_.SelectedIndex() > 0 && ListBox2->item(pager_.SelectedIndex() - 1)) {
    // The selection counts from 1 and rows from 0: thumbnail 3 is row 2.
    mapFile = ListBox2->item(pager_.SelectedIndex() - 1)->text();
  }
  // Nothing selected: OK does nothing, and above all leaves the work folder alone.
  if (mapFile.isEmpty() || !pnlMaps->isVisibleTo(this)) return;
  MainFields.TemplateBgImage = SelectedBgImage;
  ClearFolder(WorkDir);
  CloseWith(mapFile, mrOk);
}

void TfrmSelMap::bbCancelClick(QObject*) {
  Cancelled = true;
  CloseWith(QString(), mrCancel);
}

// Escape and the window's close button arrive here, so they set Cancelled and clear the map file
// just as the Cancel button does. CloseWith calls done() and not reject(), so this does not
// recurse.
void TfrmSelMap::reject() { bbCancelClick(); }

// Shared end of both custom entries; CustomMapKind must already be right. TemplateBgImage stays
// unset, so the caller can tell that no template background was chosen.
void TfrmSelMap::ChooseCustomMap() {
  MainFields.CustomMapKind = CustomMapKind;
  ClearFolder(WorkDir);
  CloseWith(TemplateMapFile(QStringLiteral("custom")), mrOk);
}

void TfrmSelMap::bbImportYourMapImageClick(QObject*) { ChooseCustomMap(); }

void TfrmSelMap::bbImportShapeFileMapImageClick(QObject*) {
  CustomMapKind = QStringLiteral("Shapefile");
  ChooseCustomMap();
}

// --- Keyboard and mouse -------------------------------------------------------

bool TfrmSelMap::ThumbKey(int key) {
  // In the list view the arrow keys belong to the list, and while pnlMaps is hidden there is no
  // thumbnail to move to.
  if (rbListView->isChecked() || !pnlMaps->isVisibleTo(this)) return false;
  // The category combo keeps its keys, also those it passes on to its parents.
  if (focusWidget() == cbFilter) return false;
  TThumbKey thumbKey;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: thumbKey = TThumbKey::Enter; break;
    case Qt::Key_Left: thumbKey = TThumbKey::Left; break;
    case Qt::Key_Right: thumbKey = TThumbKey::Right; break;
    case Qt::Key_Up: thumbKey = TThumbKey::Up; break;
    case Qt::Key_Down: thumbKey = TThumbKey::Down; break;
    default: return false;
  }
  const TThumbKeyAction action = pager_.KeyAction(thumbKey);
  switch (action.kind) {
    // Target counts from 1 like the thumbnail numbers, so target 4 is ThumbImages[3].
    case TThumbKeyAction::Select: ThumbClick(ThumbImages[static_cast<size_t>(action.Target - 1)]); break;
    case TThumbKeyAction::NextPage: bbNextClick(); break;
    case TThumbKeyAction::PreviousPage: bbPreviousClick(); break;
    case TThumbKeyAction::Accept: bbOkClick(); break;
    case TThumbKeyAction::None: break;
  }
  // An arrow key that reached the focused button would move the focus away
  // from OK; Enter without a selection goes on to the focused control.
  return thumbKey != TThumbKey::Enter || action.kind == TThumbKeyAction::Accept;
}

// Returning true consumes the event; whatever breaks out of the switch goes on to QDialog and then
// to the widget itself. A press selects a thumbnail but is still passed on.
bool TfrmSelMap::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (ThumbKey(static_cast<QKeyEvent*>(event)->key())) return true;
      break;
    case QEvent::MouseButtonPress:
      if (Contains(ThumbImages, watched) || Contains(ThumbLabels, watched)) ThumbClick(watched);
      break;
    case QEvent::MouseButtonRelease:
      // The pictures that work as buttons.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      if (watched == JvGIFAnimator1 || watched == imgCustomMap) {
        bbImportYourMapImageClick();
        return true;
      }
      if (watched == imgShapefile) {
        bbImportShapeFileMapImageClick();
        return true;
      }
      if (watched == imgGoogleAdsBtn || watched == imgGoogleMap) {
        imgGoogleAdsBtnClick();
        return true;
      }
      break;
    case QEvent::MouseButtonDblClick:
      if (Contains(ThumbImages, watched)) {
        // The thumbnail is selected first because bbOkClick reads the pager's selection. Closing
        // then clears the thumbnails, but watched survives until this handler returns, since
        // deletion is deferred.
        ThumbClick(watched);
        bbOkClick();
        return true;
      }
      break;
    case QEvent::MouseMove:
      // Handled where the mouse is; the parents do not see the move.
      if (watched == pnlThumbs || ThumbNumberOf(watched) > 0) {
        // wheelEvent turns pages only while pnlThumbs has the focus, so hovering over a thumbnail
        // is what makes the wheel work.
        pnlThumbs->setFocus();
        return true;
      }
      if (watched == pnlMapsHeader || watched == pnlMapsBottom || watched == pnlMaps) {
        // Moving onto the surrounding panels takes the focus from the thumbnails and so ends wheel
        // paging.
        static_cast<QWidget*>(watched)->setFocus();
        return true;
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmSelMap::wheelEvent(QWheelEvent* event) {
  // TntFormMouseWheel: pages only while the thumbnail area has the focus.
  if (focusWidget() == pnlThumbs) {
    // A delta of -120 goes to the next page and 120 to the previous one.
    if (event->angleDelta().y() <= 0) {
      if (bbNext->isEnabled()) bbNextClick();
    } else if (bbPrevious->isEnabled()) {
      bbPreviousClick();
    }
  }
  event->ignore();
}
