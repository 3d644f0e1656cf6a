/*
 * Lets the user pick an icon by category from pages of thumbnails or from a row of recently used
 * ones, and can import more. Each showing reads the catalogue, scans the icon folders against it
 * and builds both sets of thumbnails. Category() chooses the list and Page the part of it on view;
 * a change of either destroys the page's thumbnails and builds new ones. A click on a thumbnail
 * puts its path in SelectedIcon, which the caller can read after OK. The category is remembered in
 * the preference object only on OK.
 */
#include "overlays/uIconSelect.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/ProgramFolder.h"
#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/uMain.h"
#include "overlays/IconPreview.h"
#include "platform/ui/Named.h"
#include "platform/ui/ShockwaveEx.h"
#include "platform/ui/WidgetColors.h"

namespace {

constexpr int kThumbSide = 78;
// A step of 83 leaves 5 pixels between thumbnails of 78. Five columns end at 8 + 4 * 83 + 78 =
// 418, inside the panel's width of 428, and four rows end at 335, inside its height of 346. A
// change here has to be matched by the panel sizes.
constexpr int kThumbStep = 83;
constexpr int kThumbMargin = 8;

}  // namespace

TIconThumb::TIconThumb(const QString& path, QWidget* parent) : QFrame(parent), path_(path) {
  setFixedSize(kThumbSide, kThumbSide);
  setAutoFillBackground(true);  // its own colour, not the parent's background
  flash_ = new TShockwaveFlashEx(this);
  // Inset by 3 pixels on each side (3 + 72 + 3 = 78), so a rim of the frame stays visible around
  // the picture; its colour shows the selection.
  flash_->setGeometry(3, 3, 72, 72);
  flash_->setToolTip(QFileInfo(path).fileName());
  // The preview variables as the chooser gives them: no turn, full size, grey.
  ShowIconPreview(flash_, 0, 100, path, QStringLiteral("BBBBBB"));
  connect(flash_, &TShockwaveFlashEx::OnClick, this, &TIconThumb::Clicked);
  SetSelected(false);
}

void TIconThumb::SetSelected(bool selected) {
  selected_ = selected;
  SetBackgroundColor(this, selected ? QColor(Qt::blue) : QApplication::palette().color(QPalette::Button));
}

TfrmIconSelect::TfrmIconSelect(QWidget* parent, TIconSelectPreference* preference)
    : QDialog(parent), preference_(preference) {
  // The caller's preference comes first, then the main window's, then the dialog's own, so
  // preference_ is never null from here on. The dialog keeps only a pointer, so a preference
  // passed in must outlive it.
  if (!preference_) preference_ = frmMain ? &frmMain->IconSelectPreference : &ownPreference_;
  // No separator is added, so WorkProjectDir has to end with one. The member IconsDir is the
  // project's folder and hides the global of the same name, which is reached as ::IconsDir below.
  IconsDir = WorkProjectDir + QStringLiteral("icons/");
  CatalogFile = ProgramFile(QStringLiteral("iconlist.xml"));
  ProgramIconsDir = ::IconsDir;

  setObjectName(QStringLiteral("frmIconSelect"));
  setWindowTitle(QStringLiteral("Select Icon"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Arial"), 8));
  setFixedSize(623, 552);

  rgIconType = Named(new QGroupBox(QStringLiteral("Category"), this), "rgIconType");
  auto* typeLayout = new QVBoxLayout(rgIconType);
  // The order must follow TIconCategory, because Category() casts a button's index to that type,
  // and there must be a caption for each of the kIconCategoryCount buttons.
  const char* captions[] = {"Standard Map Icon", "Animated Map Icon", "User Defined Icon"};
  for (int i = 0; i < kIconCategoryCount; ++i) {
    auto* item = new QRadioButton(QLatin1String(captions[i]), rgIconType);
    item->setObjectName(QStringLiteral("rgIconType") + QString::number(i));
    rgIconTypeItems[std::size_t(i)] = item;
    typeLayout->addWidget(item);
    // clicked is sent for the user's choice but not for setChecked(), so FormShow can preset a
    // button without building the page twice.
    connect(item, &QRadioButton::clicked, this, &TfrmIconSelect::rgIconTypeClick);
  }
  lbImportNote = Named(new QLabel(QStringLiteral("Import an icon in the following \nimage format:\n\n"
                                                 "- Map icon (swf)\n- Jpeg icon (jpg)\n- Gif icon (gif)\n"
                                                 "- Png icon (png)"),
                                  this),
                       "lbImportNote");
  bbImportIcons = Named(new QPushButton(QStringLiteral("Import Icons"), this), "bbImportIcons");
  ProgressBar = Named(new QProgressBar(this), "ProgressBar");
  ProgressBar->hide();

  pnlThumbs = Named(new QFrame(this), "pnlThumbs");
  pnlThumbs->setFixedSize(428, 346);
  pnlThumbs->setFrameShape(QFrame::StyledPanel);
  lbNoIcon = Named(new QLabel(QStringLiteral("No icon found in this category"), pnlThumbs), "lbNoIcon");
  lbNoIcon->setAlignment(Qt::AlignCenter);
  lbNoIcon->setGeometry(0, 0, pnlThumbs->width(), pnlThumbs->height());
  lbNoIcon->hide();
  lblPageCount = Named(new QLabel(this), "lblPageCount");
  bbPrevious = Named(new QPushButton(QStringLiteral("Previous"), this), "bbPrevious");
  bbNext = Named(new QPushButton(QStringLiteral("Next"), this), "bbNext");
  bbPrevious->setEnabled(false);
  bbNext->setEnabled(false);
  pnlRecentThumbs = Named(new QFrame(this), "pnlRecentThumbs");
  pnlRecentThumbs->setFixedSize(428, 110);
  pnlRecentThumbs->setFrameShape(QFrame::StyledPanel);
  auto* recentCaption = new QLabel(QStringLiteral("Recently used icons"), pnlRecentThumbs);
  recentCaption->move(kThumbMargin, 4);
  bbOk = Named(new QPushButton(QStringLiteral("OK"), this), "bbOk");
  bbOk->setDefault(true);
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");

  connect(bbImportIcons, &QPushButton::clicked, this, &TfrmIconSelect::bbImportIconsClick);
  connect(bbPrevious, &QPushButton::clicked, this, &TfrmIconSelect::bbPreviousClick);
  connect(bbNext, &QPushButton::clicked, this, &TfrmIconSelect::bbNextClick);
  connect(bbOk, &QPushButton::clicked, this, &TfrmIconSelect::bbOkClick);
  connect(bbCancel, &QPushButton::clicked, this, &TfrmIconSelect::bbCancelClick);

  for (QWidget* w : std::initializer_list<QWidget*>{rgIconType, lbImportNote, bbImportIcons, ProgressBar})
    w->setFixedWidth(175);
  auto* left = new QVBoxLayout;
  left->addWidget(rgIconType);
  left->addWidget(lbImportNote);
  left->addWidget(bbImportIcons);
  left->addWidget(ProgressBar);
  left->addStretch(1);
  auto* paging = new QHBoxLayout;
  paging->addWidget(lblPageCount);
  paging->addStretch(1);
  paging->addWidget(bbPrevious);
  paging->addWidget(bbNext);
  auto* right = new QVBoxLayout;
  right->addWidget(pnlThumbs);
  right->addLayout(paging);
  right->addWidget(pnlRecentThumbs);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addStretch(1);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(columns, 1);
  layout->addLayout(ButtonStrip(bbOk, bbCancel));
}

TIconCategory TfrmIconSelect::Category() const {
  for (int i = 0; i < kIconCategoryCount; ++i)
    if (rgIconTypeItems[std::size_t(i)]->isChecked()) return static_cast<TIconCategory>(i);
  // Reached when no button is checked, as before the first showing.
  return TIconCategory::Standard;
}

void TfrmIconSelect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored; skipping them keeps the user's page and selection.
  if (!event->spontaneous()) FormShow();
}

void TfrmIconSelect::FormShow() {
  // Checked before the page is built, since BuildThumbnailPage asks Category() which list to show.
  // In the same way the catalogue is loaded before the scan, which takes Listed as input.
  rgIconTypeItems[std::size_t(IconCategoryOf(preference_->DefaultType))]->setChecked(true);
  LoadIconList();
  ScanIconFolders();
  Page = IconPageOf(0, 0);
  DestroyThumbnails();
  DestroyRecentThumbnails();
  BuildThumbnailPage();
  BuildRecentThumbnails();
}

void TfrmIconSelect::LoadIconList() {
  // A failed load is only reported; the showing goes on with whatever Listed holds.
  if (!::LoadIconList(CatalogFile, IconsDir, Listed)) ShowInfo(QStringLiteral("Xml Failed"));
}

void TfrmIconSelect::ScanIconFolders() { Icons = ::ScanIconFolders(IconsDir, Listed); }

TIconThumb* TfrmIconSelect::NewThumb(const QString& path, QWidget* parent, int left, int top) {
  auto* thumb = new TIconThumb(path, parent);
  thumb->move(left, top);
  thumb->show();
  // The thumbnail is also the connection's sender, so the captured pointer cannot outlive the
  // connection.
  connect(thumb, &TIconThumb::Clicked, this, [this, thumb] { ThumbClick(thumb); });
  return thumb;
}

void TfrmIconSelect::BuildThumbnailPage() {
  const QStringList& icons = Icons[std::size_t(Category())];
  // Page.Page counts from 1 while IconPageOf takes an index from 0. The page is worked out again
  // from the list's present size, so callers only need to set the number they want.
  Page = IconPageOf(int(icons.size()), Page.Page - 1);
  for (int i = 0; i < Page.Count; ++i) {
    // Fills rows of five from the left: i = 7 is column 2 of row 1, at left 8 + 2 * 83 = 174 and
    // top 8 + 83 = 91.
    const int left = kThumbMargin + (i % 5) * kThumbStep;
    const int top = kThumbMargin + (i / 5) * kThumbStep;
    TIconThumb* thumb = NewThumb(icons.at(Page.First + i), pnlThumbs, left, top);
    pageThumbs_ << thumb;
    // The first icon of a new page is selected at once, which also takes the highlight off a
    // recent icon.
    if (i == 0) ThumbClick(thumb);
  }
  bbPrevious->setEnabled(Page.HasPrevious);
  bbNext->setEnabled(Page.HasNext);
  lblPageCount->setText(IconPageCaption(Page));
  lbNoIcon->setVisible(pageThumbs_.isEmpty());
}

void TfrmIconSelect::DestroyThumbnails() {
  // Has to run before each rebuild, because BuildThumbnailPage only appends. Clearing the list
  // afterwards keeps ThumbClick from reaching deleted thumbnails.
  qDeleteAll(pageThumbs_);
  pageThumbs_.clear();
}

void TfrmIconSelect::BuildRecentThumbnails() {
  int left = kThumbMargin;
  for (const QString& path : RecentIconsShown(*preference_, IconsDir)) {
    // A top of 24 leaves room for the caption, and the thumbnail ends at 102 of the panel's 110
    // pixels. The row runs 8, 91, 174 and so on from the left.
    TIconThumb* thumb = NewThumb(path, pnlRecentThumbs, left, 24);
    thumb->setToolTip(QFileInfo(path).fileName());
    recentThumbs_ << thumb;
    left += kThumbStep;
  }
}

void TfrmIconSelect::DestroyRecentThumbnails() {
  qDeleteAll(recentThumbs_);
  recentThumbs_.clear();
}

void TfrmIconSelect::ThumbClick(TIconThumb* thumb) {
  SelectedIcon = thumb->Path();
  // Compares thumbnails rather than paths, so an icon shown both on the page and among the recent
  // ones is highlighted only where it was clicked.
  for (TIconThumb* t : pageThumbs_) t->SetSelected(t == thumb);
  for (TIconThumb* t : recentThumbs_) t->SetSelected(t == thumb);
  update();
}

void TfrmIconSelect::rgIconTypeClick() {
  Page = IconPageOf(0, 0);
  DestroyThumbnails();
  BuildThumbnailPage();
}

void TfrmIconSelect::bbNextClick() {
  Page.Page += 1;
  DestroyThumbnails();
  BuildThumbnailPage();
}

void TfrmIconSelect::bbPreviousClick() {
  // Kept at 1 or more, so the index passed on by BuildThumbnailPage cannot go below 0.
  Page.Page = std::max(1, Page.Page - 1);
  DestroyThumbnails();
  BuildThumbnailPage();
}

void TfrmIconSelect::bbImportIconsClick() {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::OpenMultiple;
  request.filter = QStringLiteral("Image Files (*.jpg;*.gif;*.png;*.swf)|*.jpg;*.gif;*.png;*.swf");
  const TFileDialogResult answer = Ui().FileDialog(request);
  if (!answer.accepted || answer.files.isEmpty()) return;
  // The same subfolder is used under the program's icons and the project's; ImportIcons gets both
  // paths.
  const QString userFolder = IconCategoryFolder(TIconCategory::UserDefined) + QLatin1Char('/');
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setEnabled(false);
  // Indexes run from 0, so the last file fills the bar: 4 files give 0 to 3. A single file gives 0
  // to 0, which Qt draws as a busy indicator.
  ProgressBar->setRange(0, int(answer.files.size()) - 1);
  ProgressBar->setValue(0);
  ProgressBar->show();
  const TIconImport import = ImportIcons(answer.files, {ProgramIconsDir + userFolder, IconsDir + userFolder},
                                         [this](int index) {
                                           ProgressBar->setValue(index);
                                           // Lets the bar repaint during the import, which runs in
                                           // this thread, while clicks and keys are held back.
                                           QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                         });
  ProgressBar->hide();
  ShowInfo(IconImportMessage(import));
  if (Category() == TIconCategory::UserDefined) {
    ScanIconFolders();
    // Starts again at the first page, because the scan may have changed the list under the
    // thumbnails on view.
    rgIconTypeClick();
  }
  QApplication::restoreOverrideCursor();
  setEnabled(true);
}

void TfrmIconSelect::bbOkClick() {
  preference_->DefaultType = int(Category());
  done(mrOk);
}

void TfrmIconSelect::bbCancelClick() { done(mrCancel); }

// Escape and the window's close button arrive here and give the same result as Cancel, with the
// stored category unchanged.
void TfrmIconSelect::reject() { done(mrCancel); }
