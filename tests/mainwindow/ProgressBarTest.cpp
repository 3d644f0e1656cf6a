/*
 * Drives a small progress window in three ways: with zip events sent by hand, through the callback
 * it hands out, and by running work under RunWithProgressWindow. The window counts position and
 * maximum as 64-bit byte numbers, while its bar shows just the percentage. During the work the
 * window is reached through the global frmProgressBar and its owner is disabled. After a normal
 * return and after an exception alike, that pointer must be null and the owner enabled again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>

#include <stdexcept>

#include "mainwindow/unitProgressBar.h"

namespace {

constexpr qint64 GiB = qint64(1) << 30;

TEST(ProgressBar, DesignState) {
  TfrmProgressBar form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Working In Progress"));
  EXPECT_EQ(form.size(), QSize(434, 70));
  EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(form.lbProgress->text(), QStringLiteral("Working In Progress........"));
  EXPECT_TRUE(form.lbProgress->font().bold());
  EXPECT_EQ(form.ProgressBar->geometry(), QRect(8, 32, 417, 17));
  EXPECT_EQ(form.ProgressBar->minimum(), 0);
  EXPECT_EQ(form.ProgressBar->maximum(), 100);
  EXPECT_EQ(form.ProgressBar->value(), 0);
  // The picture is taken only when the variable names a folder, so a plain run writes no file. 100
  // of 300 bytes fills a third of the bar.
  const QString folder = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    form.show();
    form.ZipOnProgress(nullptr, TfrmProgressBar::TotalSize2Process, QString(), 300);
    form.ZipOnProgress(nullptr, TfrmProgressBar::ProgressUpdate, QString(), 100);
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/progress.png")));
  }
}

TEST(ProgressBar, ZipProgressEventsMoveTheBar) {
  using P = TfrmProgressBar;
  // The rows run in order on one form, so each starts from what the row before left.
  // ProgressUpdate adds its size: 3 GiB plus 3 GiB - 1 gives 6 GiB - 1, which rounds down to 99
  // percent.
  const struct {
    int kind;
    qint64 size;
    qint64 position;
    qint64 maximum;
    int percent;
  } steps[] = {
      {P::ProgressUpdate, 40, 40, 100, 40},  // before the total: range 0 to 100
      {P::NewFile, 999, 40, 100, 40},
      {P::TotalFiles2Process, 7, 40, 100, 40},
      {P::TotalSize2Process, 6 * GiB, 0, 6 * GiB, 0},  // beyond 32 bits
      {P::ProgressUpdate, 3 * GiB, 3 * GiB, 6 * GiB, 50},
      {P::NewExtra, 1, 3 * GiB, 6 * GiB, 50},
      {P::ExtraUpdate, 1, 3 * GiB, 6 * GiB, 50},
      {P::ProgressUpdate, 3 * GiB - 1, 6 * GiB - 1, 6 * GiB, 99},
      {P::ProgressUpdate, 5, 6 * GiB, 6 * GiB, 100},  // never past the total
      {P::EndOfBatch, 0, 0, 6 * GiB, 0},
      {P::TotalSize2Process, 0, 0, 0, 0},
      {P::ProgressUpdate, 10, 0, 0, 0},
      {99, 10, 0, 0, 0},
  };
  TfrmProgressBar form;
  int n = 0;
  for (const auto& s : steps) {
    form.ZipOnProgress(nullptr, s.kind, QStringLiteral("olvanta/project.xml"), s.size);
    EXPECT_EQ(form.Position(), s.position) << "step " << n;
    EXPECT_EQ(form.Maximum(), s.maximum) << "step " << n;
    EXPECT_EQ(form.Percent(), s.percent) << "step " << n;
    EXPECT_EQ(form.ProgressBar->value(), s.percent) << "step " << n;
    ++n;
  }
}

TEST(ProgressBar, ArchiveCallbackGivesBytesDoneOfTheTotal) {
  TfrmProgressBar form;
  const TProgressCallback progress = form.ZipProgress();
  EXPECT_TRUE(progress(0, 8 * GiB));
  EXPECT_EQ(form.Maximum(), 8 * GiB);
  // Unlike ProgressUpdate, the callback takes the bytes done so far, not an increment: after 2
  // GiB, a call with 8 GiB gives position 8 GiB.
  EXPECT_TRUE(progress(2 * GiB, 8 * GiB));
  EXPECT_EQ(form.Percent(), 25);
  EXPECT_TRUE(progress(8 * GiB, 8 * GiB));
  EXPECT_EQ(form.Position(), 8 * GiB);
  EXPECT_EQ(form.ProgressBar->value(), 100);
}

TEST(ProgressBar, ShownWithoutModalLoopWhileTheOwnerIsDisabled) {
  QMainWindow owner;
  owner.show();
  // The checks sit inside the work, so without this flag the test would pass if the work were
  // never called.
  bool ran = false;
  RunWithProgressWindow(&owner, [&](const TProgressCallback& progress) {
    ran = true;
    ASSERT_NE(frmProgressBar, nullptr);
    EXPECT_TRUE(frmProgressBar->isVisible());
    EXPECT_TRUE(frmProgressBar->isEnabled());
    EXPECT_EQ(frmProgressBar->parentWidget(), &owner);
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // As the zip archive reports: the total first, then the bytes done.
    for (qint64 done : {qint64(0), qint64(100000), qint64(201000)}) EXPECT_TRUE(progress(done, 201000));
    EXPECT_EQ(frmProgressBar->Maximum(), 201000);
    EXPECT_EQ(frmProgressBar->Percent(), 100);
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(frmProgressBar, nullptr);
  EXPECT_TRUE(owner.isEnabled());
}

TEST(ProgressBar, OwnerIsEnabledAgainWhenTheWorkThrows) {
  QMainWindow owner;
  EXPECT_THROW(RunWithProgressWindow(&owner, [](const TProgressCallback&) { throw std::runtime_error("zip"); }),
               std::runtime_error);
  EXPECT_EQ(frmProgressBar, nullptr);
  EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
