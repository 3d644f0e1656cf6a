/*
 * Turns the archive's absolute byte counts into a percentage bar while the owner window is
 * disabled. The callback made by ZipProgress translates each report into the relative events of
 * ZipOnProgress, which alone changes position_ and maximum_ and then refreshes the bar.
 * RunWithProgressWindow ties the window's life to a local scope object, so the callback may be
 * used only while `work` runs.
 */
#include "mainwindow/unitProgressBar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

TfrmProgressBar* frmProgressBar = nullptr;

TfrmProgressBar::TfrmProgressBar(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmProgressBar"));
  setWindowTitle(QStringLiteral("Working In Progress"));
  setFont(QFont(QStringLiteral("Arial"), 8));
  setFixedSize(434, 70);

  lbProgress = new QLabel(QStringLiteral("Working In Progress........"), this);
  lbProgress->setObjectName(QStringLiteral("lbProgress"));
  QFont bold = lbProgress->font();
  bold.setBold(true);
  lbProgress->setFont(bold);
  lbProgress->move(8, 8);
  lbProgress->adjustSize();

  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setGeometry(8, 32, 417, 17);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
}

void TfrmProgressBar::ZipOnProgress(QObject*, int ProgrType, const QString&, qint64 FileSize) {
  switch (ProgrType) {
    case ProgressUpdate:
      // The clamp keeps Percent() within 0 to 100: at 150 of 200, adding 80 stops at 200. A
      // negative FileSize moves the bar back.
      position_ = qBound<qint64>(0, position_ + FileSize, maximum_);
      break;
    case EndOfBatch:
      position_ = 0;
      break;
    case TotalSize2Process:
      maximum_ = qMax<qint64>(0, FileSize);
      position_ = 0;
      break;
    default:
      return;
  }
  ShowPosition();
}

TProgressCallback TfrmProgressBar::ZipProgress() {
  return [this](qint64 done, qint64 total) {
    // A new total resets position_ to 0, so this must come before the difference below is taken.
    if (total != maximum_) ZipOnProgress(nullptr, TotalSize2Process, QString(), total);
    // `done` is absolute but ProgressUpdate adds: at position 40, a report of 100 passes 60.
    ZipOnProgress(nullptr, ProgressUpdate, QString(), done - position_);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  };
}

int TfrmProgressBar::Percent() const {
  // Avoids dividing by zero; an announced total of 0 shows 0 percent.
  if (maximum_ <= 0) return 0;
  // position_ <= maximum_, so the product fits unless the total is beyond 2^56 bytes.
  return int(position_ * 100 / maximum_);
}

void TfrmProgressBar::closeEvent(QCloseEvent* event) {
  // Only closes coming from the window system are refused; a close() from the program still works.
  if (event->spontaneous()) event->ignore();
}

void TfrmProgressBar::ShowPosition() { ProgressBar->setValue(Percent()); }

void RunWithProgressWindow(QWidget* owner, const std::function<void(const TProgressCallback&)>& work) {
  // Undone also when `work` throws.
  struct TScope {
    QWidget* owner;
    explicit TScope(QWidget* o) : owner(o) {
      if (owner) owner->setEnabled(false);
      frmProgressBar = new TfrmProgressBar(owner);
      // A window stays usable inside a disabled owner only when enabled explicitly.
      frmProgressBar->setEnabled(true);
      frmProgressBar->show();
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~TScope() {
      frmProgressBar->hide();
      delete frmProgressBar;
      frmProgressBar = nullptr;
      if (!owner) return;
      owner->setEnabled(true);
      if (!owner->isActiveWindow()) owner->activateWindow();
    }
  } scope(owner);
  work(frmProgressBar->ZipProgress());
}
