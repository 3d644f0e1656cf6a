#pragma once
// The progress window of saving: a small window without buttons that shows
// how far the zipping of the work folder has got. It is shown without a modal
// loop while the main window is disabled. Byte counts are 64-bit; the bar
// shows the percentage of the total.

#include <QWidget>

#include <functional>


class QLabel;
class QProgressBar;

// Bytes processed so far and the total; false would cancel. The zip archive's
// progress callback has this form.
using TProgressCallback = std::function<bool(qint64 done, qint64 total)>;

class TfrmProgressBar : public QWidget {
  Q_OBJECT

 public:
  // The zip component's progress kinds.
  enum TZipProgressType {
    NewFile = 0,
    ProgressUpdate = 1,
    EndOfBatch = 2,
    TotalFiles2Process = 3,
    TotalSize2Process = 4,
    NewExtra = 5,
    ExtraUpdate = 6,
  };

  explicit TfrmProgressBar(QWidget* parent = nullptr);

  // ProgressUpdate adds FileSize bytes, EndOfBatch starts again at 0,
  // TotalSize2Process sets the total to FileSize bytes and starts at 0; other
  // kinds change nothing. The position never passes the total.
  void ZipOnProgress(QObject* Sender, int ProgrType, const QString& FileName, qint64 FileSize);
  // A progress callback (bytes done and total, as the zip archive reports
  // them) driving the bar; it lets the window repaint and never cancels.
  TProgressCallback ZipProgress();

  qint64 Position() const { return position_; }
  qint64 Maximum() const { return maximum_; }
  // 0 to 100.
  int Percent() const;

  QLabel* lbProgress = nullptr;
  QProgressBar* ProgressBar = nullptr;

 protected:
  // The user cannot close it; its owner hides and frees it.
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowPosition();

  qint64 position_ = 0;
  qint64 maximum_ = 100;  // until the total is announced
};

extern TfrmProgressBar* frmProgressBar;

// The save command's progress: disables `owner`, creates the window into
// frmProgressBar and shows it without a modal loop, runs `work` with the
// window's progress callback, then hides and frees the window, enables
// `owner` again and gives it the focus when it lacks it.
void RunWithProgressWindow(QWidget* owner, const std::function<void(const TProgressCallback&)>& work);
