// The line, curve and label imports: the grid's commands, paste and
// data-file import with their checks, "Add" with its failures, and the
// colour aid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "core/import/ImportTestSupport.h"
#include "core/localization/Trans.h"
#include "import/GridRowModel.h"
#include "import/ColorCodeAid.h"
#include "import/TextGridView.h"
#include "import/uImportCurveLongLat.h"
#include "import/uImportDataFile.h"
#include "import/uImportLineLongLat.h"
#include "import/uImportTxtLabelLongLat.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"
#include "support/Utf16File.h"

namespace {

using namespace importfixture;

// The question a paste or a data-file import asks when the grid already holds data. Yes replaces
// the rows, No adds the new ones behind them.
const QString kOverwrite =
    QStringLiteral("Do you want to overwrite the existing data? Choose No if you want to append as new.");
const QString kUpdated = QStringLiteral("The data is updated successfully!");

// Builds the text form of a grid: tabs between the cells and a break after each row, the last one
// included. {{"a","b"},{"c"}} with "\n" gives "a\tb\nc\n", and an empty row leaves a bare line
// break.
QString TextOf(const QList<QStringList>& rows, const QString& lineBreak) {
  QStringList lines;
  for (const QStringList& row : rows) lines << row.join(QLatin1Char('\t'));
  return lines.join(lineBreak) + lineBreak;
}

// Each test gets a fresh project and a line import dialog already shown on it. Messages, questions
// and file choosers go through the shared FakeUi, so a test queues its answers first, clicks the
// button, then reads the messages that were recorded.
class LineImportTest : public ::testing::Test {
 protected:
  // FakeUi is one instance shared between tests, so it is reset here to drop messages and answers
  // left by an earlier one. The dialog gets its project, recent list and position before it is
  // shown.
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    project = MakeProject(QStringLiteral("lineimport"));
    dialog.ProjectDir = project;
    dialog.ProjectXmlPath = project + QStringLiteral("project.xml");
    dialog.RecentDataFiles = &recent;
    dialog.Position = WorldPosition();
    dialog.show();
  }
  const TTextGrid& Grid() const { return dialog.Rows()->Grid(); }
  QStringList Titles() const { return ImportColumnTitles(ImportKindInfo(TImportKind::Line)); }
  // Chooses `path` in the data-file chooser's edit while it runs.
  void ChooseFile(const QString& path) {
    // This only registers the handler, so it must be called before the click on bbImport that
    // opens the chooser. The path is captured by value because the lambda runs after ChooseFile
    // has returned.
    modalscript::WhenModal<TfrmImportDataFile>([path](TfrmImportDataFile& chooser) {
      chooser.edImportDataFile->setText(path);
      chooser.bbOk->click();
    });
  }

  // Declared before the dialog, which keeps a pointer to it: members are destroyed in reverse
  // order, so the list outlives that pointer.
  TRecentDataFile recent;
  QString project;
  TfrmImportLineLongLat dialog;
};

TEST_F(LineImportTest, StartsWithTheTitlesAndOneEmptyRow) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bulk Input/Import Line using Latitude and Longitude"));
  EXPECT_EQ(dialog.objectName(), QStringLiteral("frmImportLineLongLat"));
  EXPECT_EQ(Grid().Titles(), Titles());
  // RowCount includes the title row, so 2 means the titles and one blank data row. IsEmpty looks
  // at the contents and still reports true for that blank row.
  EXPECT_EQ(Grid().RowCount(), 2);
  EXPECT_TRUE(Grid().IsEmpty());
  EXPECT_EQ(dialog.SG->columnWidth(16), 120);
  EXPECT_EQ(dialog.SG->rowHeight(0), 17);
  EXPECT_FALSE(dialog.ProgressBar->isVisible());
  EXPECT_TRUE(dialog.bbOK->isDefault());
  EXPECT_EQ(dialog.bbOK->text(), QStringLiteral("Add"));
  EXPECT_EQ(dialog.Rows()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0x55, 0x55, 0x55));
  // An invalid value means the model sets no colour of its own here, which leaves the view's
  // default text colour in place.
  EXPECT_FALSE(dialog.Rows()->index(0, 2).data(Qt::ForegroundRole).isValid());
  EXPECT_EQ(dialog.ColorAid->edColorCode->text(), QStringLiteral("#FFFFFF"));
}

// Rows are numbered from 1 in the grid, row 0 being the titles. The dialog starts with one blank
// row, so two clicks on New make three.
TEST_F(LineImportTest, NewDeleteAndDeleteAll) {
  dialog.Rows()->SetCell(1, 0, QStringLiteral("a"));
  dialog.bbNew->click();
  dialog.Rows()->SetCell(2, 0, QStringLiteral("b"));
  dialog.bbNew->click();
  EXPECT_EQ(Grid().DataRowCount(), 3);
  // Delete goes by the row of the current cell, whatever its column. Row 1 holding "a" disappears
  // and "b" moves up from row 2 to row 1.
  dialog.SG->SelectCell(1, 3);
  dialog.bbDelete->click();
  EXPECT_EQ(Grid().DataRowCount(), 2);
  EXPECT_EQ(Grid().Cell(1, 0), QStringLiteral("b"));

  // The answer is queued before the click, because the question is asked and answered while
  // click() is still running.
  FakeUi::Instance().answers.enqueue(mrNo);
  dialog.bbDeleteAll->click();
  EXPECT_EQ(Grid().DataRowCount(), 2) << "No keeps the rows";
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].text, QStringLiteral("Are you sure to delete all records?"));
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtConfirmation);
  FakeUi::Instance().answers.enqueue(mrYes);
  dialog.bbDeleteAll->click();
  EXPECT_TRUE(Grid().IsEmpty());
}

TEST_F(LineImportTest, PasteLoadsAnyLineBreakAndAsksBeforeItOverwrites) {
  const QList<QStringList> rows{Titles(), GoodLine(), GoodLine()};
  QApplication::clipboard()->setText(TextOf(rows, QStringLiteral("\n")));
  // The first line of the text is taken as the titles and dropped: three lines go in, two data
  // rows arrive. The blank starting row is replaced, not kept in front of them.
  dialog.bbPaste->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kUpdated}) << "an empty grid is overwritten unasked";
  EXPECT_EQ(Grid().DataRowCount(), 2);
  EXPECT_EQ(Grid().Row(1), GoodLine());
  EXPECT_TRUE(dialog.isEnabled());

  // Values are trimmed; No appends.
  QStringList padded = GoodLine();
  padded[0] = QStringLiteral("  Padded  ");
  // A lone carriage return is accepted as the line break too. The title line has a single cell
  // here, which does no harm because the column check does not apply to it.
  QApplication::clipboard()->setText(TextOf({QStringList{"x"}, padded}, QStringLiteral("\r")));
  FakeUi::Instance().Reset();
  FakeUi::Instance().answers.enqueue(mrNo);
  dialog.bbPaste->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), (QStringList{kOverwrite, kUpdated}));
  EXPECT_EQ(Grid().DataRowCount(), 3);
  // The appended row follows the two already there, so it is grid row 3, and the blanks around
  // "Padded" are gone.
  EXPECT_EQ(Grid().Cell(3, 0), QStringLiteral("Padded"));

  // Yes overwrites.
  FakeUi::Instance().answers.enqueue(mrYes);
  // The clipboard still holds the padded text, so Yes replaces three rows with its one record.
  dialog.bbPaste->click();
  EXPECT_EQ(Grid().DataRowCount(), 1);
}

// Guards the cost of a large paste. One insert signal for the whole batch lets the view update
// once, where a signal per row would make it do so 100000 times.
TEST_F(LineImportTest, AHundredThousandPastedRowsArriveInOneBatch) {
  dialog.Rows()->SetCell(1, 0, QStringLiteral("first"));
  QList<QStringList> rows{Titles()};
  for (int i = 0; i < 100000; ++i) rows << GoodLine();
  QApplication::clipboard()->setText(TextOf(rows, QStringLiteral("\r\n")));
  // The spies are attached after the first cell is set, so they count what the paste does and
  // nothing earlier.
  QSignalSpy inserted(dialog.Rows(), &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(dialog.Rows(), &QAbstractItemModel::modelReset);
  bool disabledWhileLoading = false;
  // The hook runs while the success message is being shown, which is the moment to look: by then
  // the rows are loaded, but the controls must still be disabled. isEnabled() is also false when a
  // parent widget is disabled, so either way of locking the dialog passes.
  FakeUi::Instance().onMessage = [&](const TShownMessage& m) {
    if (m.text == kUpdated) disabledWhileLoading = !dialog.bbOK->isEnabled();
  };
  FakeUi::Instance().answers.enqueue(mrNo);  // append
  dialog.bbPaste->click();
  EXPECT_EQ(inserted.count(), 1);
  // A reset would also bring the rows in, but it makes a view drop its selection and scroll
  // position, so an append has to go through an insert.
  EXPECT_EQ(reset.count(), 0);
  // The existing row and the 100000 pasted ones; the title line of the text is not counted.
  EXPECT_EQ(Grid().DataRowCount(), 100001);
  EXPECT_EQ(Grid().Cell(1, 0), QStringLiteral("first"));
  EXPECT_TRUE(disabledWhileLoading);
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_FALSE(dialog.ProgressBar->isVisible());
}

// The grid is not empty, so an accepted paste would ask about overwriting. Finding the refusal as
// the single message shows that the text is checked before that question, and before any row is
// touched.
TEST_F(LineImportTest, PasteRefusesTextWithoutRecordsOrWithOtherColumns) {
  dialog.Rows()->SetCell(1, 0, QStringLiteral("kept"));
  const struct {
    QString text;
    QString message;
  } cases[] = {
      {Titles().join(QLatin1Char('\t')) + QStringLiteral("\r\n"),
       QStringLiteral("Fail to update! This do not contain any record!")},
      {QString(), QStringLiteral("Fail to update! This do not contain any record!")},
      {QStringLiteral("t\r\na\tb\r\n"), QStringLiteral("Fail to update! The total number of columns does not match!")},
  };
  for (const auto& c : cases) {
    // The message list is emptied for each case, as the comparison below expects exactly one
    // entry.
    FakeUi::Instance().Reset();
    QApplication::clipboard()->setText(c.text);
    dialog.bbPaste->click();
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{c.message});
    EXPECT_EQ(Grid().DataRowCount(), 1);
    EXPECT_EQ(Grid().Cell(1, 0), QStringLiteral("kept"));
    EXPECT_TRUE(dialog.isEnabled());
  }
}

// A data file goes through the same load as a paste, and a successful import then puts its path at
// the head of the recent list.
TEST_F(LineImportTest, DataFilesLoadThroughTheChooserAndJoinTheRecentList) {
  const QString dir = testenv::MakeDir(QStringLiteral("datafiles")) + QStringLiteral("/");
  const QString crlf = dir + QStringLiteral("routes_line.txt");
  const QString lf = dir + QStringLiteral("lf_line.txt");
  QStringList quoted = GoodLine();
  // The blank after the closing quote is there to be trimmed, while the quotes themselves are part
  // of the cell and have to survive.
  quoted[0] = QStringLiteral("\"Quoted\" ");
  testenv::WriteBytes(crlf, Utf16File(TextOf({Titles(), GoodLine(), quoted}, QStringLiteral("\r\n"))));
  testenv::WriteBytes(lf, Utf16File(TextOf({Titles(), GoodLine(), quoted}, QStringLiteral("\n"))));
  // All five places are filled so that the shift shows: the new path takes index 0, "/a" to "/d"
  // move down to 1 to 4, and "/e" drops out.
  recent.DataFile = {"/a", "/b", "/c", "/d", "/e"};

  ChooseFile(crlf);
  dialog.bbImport->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kUpdated});
  ASSERT_EQ(Grid().DataRowCount(), 2);
  EXPECT_EQ(Grid().Cell(2, 0), QStringLiteral("\"Quoted\"")) << "quotes stay; the end is trimmed";
  EXPECT_EQ(recent.DataFile[0], crlf);
  EXPECT_EQ(recent.DataFile[4], QStringLiteral("/d"));

  // A copy, not a reference, because the next import overwrites the grid it is compared with.
  const TTextGrid before = Grid();
  // The grid holds rows by now, so this import asks first; Yes replaces them and makes the two
  // results comparable.
  FakeUi::Instance().answers.enqueue(mrYes);
  ChooseFile(lf);
  dialog.bbImport->click();
  EXPECT_EQ(Grid().Rows(), before.Rows()) << "the LF file imports identically";
  EXPECT_EQ(recent.DataFile[0], lf);
  EXPECT_EQ(recent.DataFile[1], crlf);
}

TEST_F(LineImportTest, AFileSavedWithTheTextDelimiterLoadsAsItStandsAfterOneWarning) {
  // Calc's default text delimiter wraps the cells holding a quote and doubles
  // the quotes inside; the cells are loaded so, and the user is told once.
  QStringList tooltip = GoodLine();
  tooltip[0] = QStringLiteral("\"<a href=\"\"http://a.example\"\">A</a>\"");
  QStringList second = tooltip;
  second[0] = QStringLiteral("\"say \"\"hi\"\"\"");
  const QString file = testenv::MakeDir(QStringLiteral("quoted")) + QStringLiteral("/calc_line.txt");
  ASSERT_TRUE(testenv::WriteBytes(file, Utf16File(TextOf({Titles(), GoodLine(), tooltip, second}, QStringLiteral("\n")))));
  ChooseFile(file);
  dialog.bbImport->click();
  ASSERT_EQ(FakeUi::Instance().messages.size(), 2);
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtWarning);
  EXPECT_TRUE(FakeUi::Instance().messages[0].text.startsWith(
      QStringLiteral("The file looks quoted: line 3, column 1 holds “\"<a href=\"\"http://a.example\"\">A</a>\"”.")));
  EXPECT_EQ(FakeUi::Instance().messages[1].text, kUpdated);
  ASSERT_EQ(Grid().DataRowCount(), 3);
  EXPECT_EQ(Grid().Cell(2, 0), tooltip[0]);
}

// Three ways to fail: the wrong encoding, a record with the wrong number of columns and a path
// that cannot be read as a file. Each must leave a single message and the dialog usable again.
TEST_F(LineImportTest, RefusedDataFilesChangeNeitherGridNorRecentList) {
  const QString dir = testenv::MakeDir(QStringLiteral("refused")) + QStringLiteral("/");
  const QString utf8 = dir + QStringLiteral("utf8_line.txt");
  testenv::WriteBytes(utf8, TextOf({Titles(), GoodLine()}, QStringLiteral("\r\n")).toUtf8());
  const QString gap = dir + QStringLiteral("gap_line.txt");
  // The empty list becomes a blank line between two good records. It is not skipped but counted as
  // a record with the wrong number of columns, and that refuses the whole file, good rows
  // included.
  testenv::WriteBytes(gap, Utf16File(TextOf({Titles(), GoodLine(), {}, GoodLine()}, QStringLiteral("\r\n"))));
  const QString folder = dir + QStringLiteral("folder_line.txt");
  // A folder under a plausible file name makes the read itself fail, not the check of the
  // contents.
  QDir().mkpath(folder);
  dialog.Rows()->SetCell(1, 0, QStringLiteral("kept"));
  // Files that are read but refused for their contents give an information message; the folder
  // gives an error. An empty message means the exact text is left open and just the path has to
  // appear in it.
  const struct {
    QString path;
    QString message;
    TMsgDlgType type;
  } cases[] = {
      {utf8,
       QStringLiteral("Fail to update! This is not a valid unicode text format file\r\n\r\n"
                      "The file is UTF-8 text; it must be saved as Unicode (UTF-16).\r\n") +
           LocalText(TMsg::GridSaveAsUnicodeText),
       TMsgDlgType::mtInformation},
      {gap, QStringLiteral("Fail to update! The total number of colums does not match!"), TMsgDlgType::mtInformation},
      {folder, QString(), TMsgDlgType::mtError},
  };
  for (const auto& c : cases) {
    FakeUi::Instance().Reset();
    ChooseFile(c.path);
    dialog.bbImport->click();
    ASSERT_EQ(FakeUi::Instance().messages.size(), 1) << c.path.toStdString();
    if (!c.message.isEmpty()) {
      EXPECT_EQ(FakeUi::Instance().messages[0].text, c.message);
    }
    EXPECT_TRUE(FakeUi::Instance().messages[0].text.contains(c.message.isEmpty() ? c.path : c.message));
    EXPECT_EQ(FakeUi::Instance().messages[0].type, c.type);
    EXPECT_EQ(Grid().DataRowCount(), 1);
    EXPECT_EQ(Grid().Cell(1, 0), QStringLiteral("kept"));
    // The fixture's recent list starts empty, so an empty first entry shows that a refused file is
    // not remembered.
    EXPECT_TRUE(recent.DataFile[0].isEmpty());
    EXPECT_TRUE(dialog.isEnabled());
  }
}

TEST_F(LineImportTest, CopyAndExportPutOutTheNormalizedRowsWithTheirTitles) {
  QStringList row = GoodLine();
  // Normalizing turns a tab into four spaces and trims the end, so this cell leaves as "a    b".
  // An unchanged tab would split it into two columns when the text is read back.
  row[0] = QStringLiteral("a\tb  ");
  row[16] = QStringLiteral("0  ");
  dialog.Rows()->Load({row}, TLoadMode::Overwrite);
  dialog.bbCopy->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Copy successfully to clipboard!")});
  QStringList copied = row;
  copied[0] = QStringLiteral("a    b");
  copied[16] = QStringLiteral("0");
  EXPECT_EQ(QApplication::clipboard()->text(), TextOf({Titles(), copied}, QStringLiteral("\r\n")));

  // Export: the titles first, every row ending in CR LF, the file loads again.
  const QString path = testenv::MakeDir(QStringLiteral("export")) + QStringLiteral("/LongLatLine.txt");
  FakeUi::Instance().Reset();
  // Queued before the click, because the export asks for the file name while click() runs.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(path));
  dialog.bbExport->click();
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  EXPECT_EQ(FakeUi::Instance().fileRequests[0].fileName, QStringLiteral("LongLatLine.txt"));
  EXPECT_EQ(FakeUi::Instance().fileRequests[0].filter, QStringLiteral("Unicode Text Format (*.txt)|*.txt"));
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Export successfully to ") + path});
  const QByteArray bytes = testenv::ReadBytes(path);
  // The exported bytes are the same text as the clipboard's, encoded by the helper that also
  // writes the import fixtures.
  EXPECT_EQ(bytes, Utf16File(TextOf({Titles(), copied}, QStringLiteral("\r\n"))));
  FakeUi::Instance().Reset();
  FakeUi::Instance().answers.enqueue(mrYes);
  // Reading the export back closes the circle: the normalized row must return unchanged.
  ChooseFile(path);
  dialog.bbImport->click();
  EXPECT_EQ(Grid().Row(1), copied);

  // A file that cannot be written: an error naming it, no success message.
  const QString unwritable = path + QStringLiteral(".missing/x.txt");
  FakeUi::Instance().Reset();
  FakeUi::Instance().fileAnswers.enqueue(Chosen(unwritable));
  dialog.bbExport->click();
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(FakeUi::Instance().messages[0].text.contains(unwritable));
}

TEST_F(LineImportTest, AFailedCheckSelectsTheCellAndWritesNothing) {
  QStringList bad = GoodLine();
  // One above the allowed range of 1 to 6, in the second row, so that the check has to pass a good
  // row before it stops.
  bad[7] = QStringLiteral("7");
  dialog.Rows()->Load({GoodLine(), bad}, TLoadMode::Overwrite);
  const QByteArray before = testenv::ReadBytes(dialog.ProjectXmlPath);
  // Selection and focus are put somewhere else first. Otherwise finding them on row 2, column 7 of
  // the grid would not prove that the failed check moved them.
  dialog.SG->SelectCell(1, 0);
  dialog.bbNew->setFocus();
  ASSERT_EQ(dialog.focusWidget(), dialog.bbNew);
  dialog.bbOK->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("The line thickness should be in between 1-6!")});
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtInformation);
  EXPECT_EQ(dialog.SG->CurrentGridRow(), 2);
  EXPECT_EQ(dialog.SG->CurrentColumn(), 7);
  EXPECT_EQ(dialog.focusWidget(), dialog.SG);
  // The first row was valid, yet it is not written either: one bad row keeps the whole import out
  // of the document.
  EXPECT_EQ(testenv::ReadBytes(dialog.ProjectXmlPath), before);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// The blank row in the middle is skipped and raises no error, so three grid rows give two line
// elements.
TEST_F(LineImportTest, AddWritesTheRowsAndClosesWithOk) {
  QStringList tabbed = GoodLine();
  // The cell holds a tab and a line break. The tab becomes four spaces and the CR LF pair a single
  // <br>, both in the document and in the grid.
  tabbed[13] = QStringLiteral("a\tb\r\nc");
  dialog.Rows()->Load({tabbed, Row(TImportKind::Line, {}), GoodLine()}, TLoadMode::Overwrite);
  dialog.bbOK->click();
  EXPECT_TRUE(FakeUi::Instance().MessageTexts().isEmpty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const QByteArray doc = testenv::ReadBytes(dialog.ProjectXmlPath);
  // The blank after "line" keeps longer element names that begin the same way out of the count.
  EXPECT_EQ(doc.count("<line "), 2);
  EXPECT_TRUE(doc.contains("<![CDATA[a    b<br>c]]>"));
  EXPECT_EQ(Grid().Cell(1, 13), QStringLiteral("a    b<br>c")) << "the grid shows the normalized cell";
}

TEST_F(LineImportTest, AnUnloadableDocumentSaysSoOnceAndKeepsTheDialogOpen) {
  // Three valid rows, so that a message repeated for each row would show up as three.
  dialog.Rows()->Load(QList<QStringList>(3, GoodLine()), TLoadMode::Overwrite);
  // Neither element is closed, so the text is not well-formed XML and cannot be parsed.
  testenv::WriteBytes(dialog.ProjectXmlPath, "<zariroviz><line>");
  dialog.bbOK->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Xml Failed")});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Grid().DataRowCount(), 3) << "the grid is kept";
  // The broken document is left byte for byte as it was, not replaced by a new one.
  EXPECT_EQ(testenv::ReadBytes(dialog.ProjectXmlPath), QByteArray("<zariroviz><line>"));
}

TEST_F(LineImportTest, AFailedSaveNamesTheFileAndKeepsTheOldDocument) {
  QStringList big = GoodLine();
  // The long text makes sure that the new document outgrows the limit set below, which leaves room
  // for just 1000 bytes more than the old one.
  big[13] = QString(20000, QLatin1Char('t'));
  dialog.Rows()->Load({big}, TLoadMode::Overwrite);
  const QByteArray before = testenv::ReadBytes(dialog.ProjectXmlPath);
  {
    // The limit lives in its own block, so that it covers the save alone and not the checks after
    // it.
    TFileSizeLimit limit(before.size() + 1000);
    ASSERT_TRUE(limit.Applied());
    dialog.bbOK->click();
  }
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(FakeUi::Instance().messages[0].text.contains(dialog.ProjectXmlPath));
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // The old contents must still be complete, with no cut-off new version in their place.
  EXPECT_EQ(testenv::ReadBytes(dialog.ProjectXmlPath), before);
}

TEST_F(LineImportTest, AMapWithoutPositionsRefusesWithOneMessage) {
  // Takes the place of the position set in SetUp. The row itself is valid, so the refusal can come
  // only from the missing position.
  dialog.Position = NoPosition();
  dialog.Rows()->Load({GoodLine()}, TLoadMode::Overwrite);
  const QByteArray before = testenv::ReadBytes(dialog.ProjectXmlPath);
  dialog.bbOK->click();
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].text, LocalText(TMsg::ImportNoPosition));
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(testenv::ReadBytes(dialog.ProjectXmlPath), before);
}

// The code is "#" and two upper-case hex digits for each of red, green and blue. It follows both a
// pick in the colour dialog and a colour set directly, and small values keep their zeros: (0,
// 0x80, 0) gives "#008000".
TEST_F(LineImportTest, TheColourAidShowsThePickedColourAsACode) {
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x12, 0xAB, 0xEF));
  dialog.ColorAid->cpbColor->click();
  EXPECT_EQ(dialog.ColorAid->edColorCode->text(), QStringLiteral("#12ABEF"));
  dialog.ColorAid->cpbColor->SetSelectedColor(QColor(0, 0x80, 0));
  EXPECT_EQ(dialog.ColorAid->edColorCode->text(), QStringLiteral("#008000"));
}

TEST(LongLatImportDialogs, EachKindHasItsCaptionColumnsAndColourAid) {
  // This test does not use the fixture, so it prepares the program folder and FakeUi itself before
  // it creates the dialogs.
  testenv::UseShippedProgramFolder();
  FakeUi::Instance().Reset();
  TfrmImportCurveLongLat curves;
  TfrmImportTxtLabelLongLat labels;
  EXPECT_EQ(curves.windowTitle(), QStringLiteral("Bulk Input/Import Curve Line using Latitude and Longitude"));
  EXPECT_EQ(curves.Rows()->columnCount(), 18);
  EXPECT_EQ(labels.windowTitle(), QStringLiteral("Bulk Input/Import Label using Latitude and Longitude"));
  EXPECT_EQ(labels.Rows()->columnCount(), 10);
  // The reference pictures: five styles for lines only, six thicknesses and four symbols.
  TfrmImportLineLongLat lines;
  // Gives a null pixmap both when the label is missing and when it has no picture, so the isNull()
  // checks accept either as "no picture".
  const auto picture = [](QWidget& dialog, const char* name) {
    auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
    return label ? label->pixmap() : QPixmap();
  };
  EXPECT_FALSE(picture(lines, "imgLineStyle").isNull());
  EXPECT_TRUE(picture(curves, "imgLineStyle").isNull());
  // Six samples below each other at more than 14 pixels apiece, so over 84 in height; the four
  // symbols below need over 56.
  EXPECT_GT(picture(curves, "imgLineThickness").height(), 6 * 14);
  EXPECT_GT(picture(lines, "imgLineSymbol").height(), 4 * 14);
  // A click into the label import's colour code opens the colour dialog; the curve import's does not.
  labels.show();
  curves.show();
  FakeUi::Instance().colorAnswers.enqueue(QColor(Qt::blue));
  QTest::mouseClick(labels.ColorAid->edColorCode, Qt::LeftButton);
  EXPECT_EQ(labels.ColorAid->edColorCode->text(), QStringLiteral("#0000FF"));
  FakeUi::Instance().colorAnswers.enqueue(QColor(Qt::blue));
  QTest::mouseClick(curves.ColorAid->edColorCode, Qt::LeftButton);
  EXPECT_EQ(curves.ColorAid->edColorCode->text(), QStringLiteral("#FFFFFF"));
  // Blue was queued for both clicks. The label import used up its answer; the one meant for the
  // curve import is still waiting.
  EXPECT_EQ(FakeUi::Instance().colorAnswers.size(), 1);  // no colour dialog was asked for
  // The unused answer is removed, so that it cannot reach a later test through the shared
  // instance.
  FakeUi::Instance().colorAnswers.clear();
}

}  // namespace
