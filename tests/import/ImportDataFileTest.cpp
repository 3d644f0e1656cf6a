// The data-file chooser: its lists, the choice a click makes, and OK only
// for a path that exists.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/base/uGlobal.h"
#include "import/uImportDataFile.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// Checks how the data-file chooser fills its recent and sample lists, which source its radio
// buttons select, and when OK accepts the path. SetUp gives the chooser its recent list and sample
// folder; a test then sets DataKind where the lists matter, shows the dialog and works its
// widgets. The chooser keeps a pointer to the fixture's recent list, so a test can still fill that
// list up to the moment of show().
class ImportDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    chooser.RecentDataFiles = &recent;
    chooser.SampleFolder = DataFileDir;
  }
  QStringList Items(const QListWidget* list) const {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }
  // Declared before chooser so that it is destroyed after it, since chooser holds its address.
  TRecentDataFile recent;
  TfrmImportDataFile chooser;
};

TEST_F(ImportDataFileTest, ListsTheKindsRecentAndSampleFiles) {
  const QString mine = testenv::MakeDir(QStringLiteral("mine")) + QStringLiteral("/mine_curve.txt");
  testenv::WriteBytes(mine, "\xFF\xFE");
  // The empty slots are left out of the list, but the path that does not exist is still shown;
  // existence matters only at OK.
  recent.DataFile = {mine, "", "/gone_curve.txt", "", ""};
  chooser.DataKind = 2;
  chooser.SelectedFile = QStringLiteral("old");
  chooser.show();
  EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Import map data from data file"));
  EXPECT_TRUE(chooser.SelectedFile.isEmpty());
  EXPECT_TRUE(chooser.rbImportDataFile->isChecked());
  EXPECT_EQ(Items(chooser.listboxRecentDataFile), (QStringList{mine, "/gone_curve.txt"}));
  EXPECT_EQ(Items(chooser.listboxSampleDataFile), QStringList{DataFileDir + QStringLiteral("air_routes_curve.txt")});
  EXPECT_TRUE(chooser.mmoFormat->toPlainText().startsWith(QStringLiteral("Unicode text format (.txt)\n")));

  // A click into a list chooses its radio button; the selected entry is taken.
  QTest::mouseClick(chooser.listboxRecentDataFile->viewport(), Qt::LeftButton, {},
                    chooser.listboxRecentDataFile->visualItemRect(chooser.listboxRecentDataFile->item(0)).center());
  EXPECT_TRUE(chooser.rbRecentDataFile->isChecked());
  // The click above went to row 0, so mine is taken. It holds nothing but a UTF-16 byte-order
  // mark, which shows that OK does not look into the contents.
  chooser.bbOk->click();
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_EQ(chooser.SelectedFile, mine);
}

TEST_F(ImportDataFileTest, OkWantsAnExistingFile) {
  recent.DataFile = {"/gone_line.txt", "", "", "", ""};
  chooser.DataKind = 1;
  chooser.show();
  const QString message = QStringLiteral("Please select a data file to import!");
  // Nothing typed; a recent file that is gone; a sample list without a selection.
  chooser.bbOk->click();
  chooser.rbRecentDataFile->setChecked(true);
  chooser.listboxRecentDataFile->setCurrentRow(0);
  chooser.bbOk->click();
  chooser.rbSampleDataFile->setChecked(true);
  chooser.listboxSampleDataFile->clearSelection();
  chooser.bbOk->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), (QStringList{message, message, message}));
  EXPECT_NE(chooser.result(), QDialog::Accepted);

  // The same dialog is still open after three refusals and accepts once a sample is selected.
  // DataKind 1 lists the line sample here, where 2 gave the curve one.
  chooser.listboxSampleDataFile->setCurrentRow(0);
  chooser.bbOk->click();
  EXPECT_EQ(chooser.SelectedFile, DataFileDir + QStringLiteral("air_routes_line.txt"));
}

TEST_F(ImportDataFileTest, BrowsePutsThePathIntoTheEdit) {
  chooser.show();
  // Moves the choice away from rbImportDataFile, which is checked on opening; otherwise the last
  // check would hold even if browsing left the radio buttons alone.
  chooser.rbSampleDataFile->setChecked(true);
  FakeUi::Instance().fileAnswers.enqueue(Chosen(QStringLiteral("/data/cities_point.txt")));
  chooser.bbBrowse->click();
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  EXPECT_EQ(FakeUi::Instance().fileRequests[0].filter, QStringLiteral("Unicode Text Format (*.txt)|*.txt"));
  EXPECT_EQ(chooser.edImportDataFile->text(), QStringLiteral("/data/cities_point.txt"));
  EXPECT_TRUE(chooser.rbImportDataFile->isChecked());
}

}  // namespace
