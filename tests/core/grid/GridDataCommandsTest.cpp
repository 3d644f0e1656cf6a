// The table commands: what they put on the clipboard and into files, what
// they ask and tell, and that a failure is never reported as success.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "core/base/uLibrary.h"
#include "core/grid/GridDataCommands.h"
#include "core/localization/Trans.h"
#include "support/FakeUi.h"
#include "support/SpreadsheetFile.h"
#include "support/TestEnv.h"

namespace {

// The tests share one FakeUi instance: a test queues the file to choose with Answer, runs a
// command, then reads back the dialog requests and messages it left. Nothing may carry over from
// one test to the next, so SetUp resets the instance and takes a folder to work in.
class GridDataCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare whole message texts, so the string tables must be filled before a command
    // runs.
    InitGlobalStrings();
    ui.Reset();
    // The slash at the end lets tests append bare file names to dir.
    dir = testenv::MakeDir(QStringLiteral("grid")) + QLatin1Char('/');
  }
  // Queues one dialog answer. A command that asks with nothing queued is treated as cancelled,
  // which the cancel tests rely on.
  void Answer(const QString& file) { ui.fileAnswers.enqueue(Chosen(file)); }
  FakeUi& ui = FakeUi::Instance();
  QString dir;
  // The last cell ends in a tab and a blank on purpose: a tab that reached the clipboard would
  // read as the start of a third column.
  const TGridRows rows = {{QString(), QStringLiteral("City")}, {QStringLiteral("1"), QStringLiteral("Oslo\t ")}};
  // A table of two rows keyed by their first cell.
  const TGridKeys table{{QStringLiteral("title"), QStringLiteral("1")}, 0};
};

const QString kHowTo = QStringLiteral(
    "To save it so in LibreOffice Calc: File > Save As, the file type \"Text CSV (.csv)\", tick \"Edit filter "
    "settings\", then choose the character set \"Unicode (UTF-16)\", the field delimiter {Tab} and an empty string "
    "delimiter, and leave \"Quote all text cells\" unticked. Other spreadsheets call this format \"Unicode Text\".");

TEST_F(GridDataCommands, CopyPutsTrimmedTextOnTheClipboard) {
  GridCopyToClipboard(rows);
  // Cells are joined by tabs and each row ends in a line break, the last one included. The empty
  // title cell still counts, hence the leading tab.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\tCity\r\n1\tOslo\r\n"));
  EXPECT_EQ(ui.MessageTexts(), QStringList{QStringLiteral("Copy successfully to clipboard!")});
}

TEST_F(GridDataCommands, ExportWritesTheFileAndSaysWhere) {
  // Chosen without an extension; the command adds ".txt" and must return the path it really wrote.
  Answer(dir + QStringLiteral("cities"));
  EXPECT_EQ(GridExportToFile(rows, QStringLiteral("CityData.txt"), dir), dir + QStringLiteral("cities.txt"));
  ASSERT_EQ(ui.fileRequests.size(), 1);
  EXPECT_EQ(ui.fileRequests[0].kind, TFileDialogRequest::Save);
  EXPECT_EQ(ui.fileRequests[0].filter, QStringLiteral("Unicode Text Format (*.txt)|*.txt"));
  // The name passed in is only the dialog's suggestion; the file is named by the answer.
  EXPECT_EQ(ui.fileRequests[0].fileName, QStringLiteral("CityData.txt"));
  // The expected bytes come from GridFileBytes itself, so this proves that they reach the disk
  // unchanged, not that the format is right.
  EXPECT_EQ(testenv::ReadBytes(dir + QStringLiteral("cities.txt")), GridFileBytes(rows));
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].type, TMsgDlgType::mtInformation);
  EXPECT_EQ(ui.messages[0].text, QStringLiteral("Export successfully to ") + dir + QStringLiteral("cities.txt"));
}

// The chosen file is the user's: a link there stays and the data goes into
// the file it names.
TEST_F(GridDataCommands, ExportIntoALinkWritesTheFileItNames) {
  const QString real = dir + QStringLiteral("shared.txt");
  ASSERT_TRUE(testenv::WriteBytes(real, "old"));
  // The link target is relative and so resolves against the folder holding the link, which is also
  // where shared.txt lies.
  ASSERT_TRUE(QFile::link(QStringLiteral("shared.txt"), dir + QStringLiteral("cities.txt")));
  Answer(dir + QStringLiteral("cities.txt"));
  EXPECT_EQ(GridExportToFile(rows, QString(), dir), dir + QStringLiteral("cities.txt"));
  // Writing a new file and renaming it over the chosen path would replace the link by a plain
  // file; this line catches that.
  EXPECT_TRUE(QFileInfo(dir + QStringLiteral("cities.txt")).isSymLink());
  EXPECT_EQ(testenv::ReadBytes(real), GridFileBytes(rows));
}

TEST_F(GridDataCommands, ExportCancelledWritesNothingAndSaysNothing) {
  // No answer is queued, so the dialog is cancelled. The empty result is what tells a caller that
  // no file was written.
  EXPECT_EQ(GridExportToFile(rows, QStringLiteral("CityData.txt"), dir), QString());
  EXPECT_TRUE(ui.messages.isEmpty());
  EXPECT_TRUE(QDir(dir).isEmpty());
}

TEST_F(GridDataCommands, ExportThatCannotWriteShowsAnErrorNotSuccess) {
  // A folder of that name stands where the file would go.
  const QString target = dir + QStringLiteral("cities.txt");
  // The inner folder keeps the target from being empty, so it cannot simply be replaced by a file.
  ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
  Answer(target);
  EXPECT_EQ(GridExportToFile(rows, QString(), dir), QString());
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].type, TMsgDlgType::mtError);
  // Only the start of the text is fixed; whatever follows the path is left open.
  EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("The data file could not be written: ") + target));
  // The failed export must also leave what stood there untouched.
  EXPECT_TRUE(QFileInfo(target + QStringLiteral("/inside")).isDir());
}

TEST_F(GridDataCommands, PasteChecksTheClipboard) {
  const struct {
    QString text;
    bool ok;
    QString message;
  } cases[] = {
      {QStringLiteral("any title\r\n0\tOslo\r\n"), true, QString()},
      {QStringLiteral("any title\r\n"), false,
       QStringLiteral("Fail to update! The total number of rows does not match!\r\n\r\n"
                      "The data has 1 lines and the table 2 rows, the title row included.\r\n"
                      "Line 2 is the first that differs: the data ends before it, where the table has “1”.")},
      {QStringLiteral("t\r\n0\tOslo\tx\r\n"), false,
       QStringLiteral("Fail to update! The total number of columns does not match!")},
  };
  // The first case passes although its title is not the table's and its line starts with "0" where
  // the key is "1": with matching counts, differing keys are no reason to refuse. Its one-cell
  // title shows that a line may have fewer than the 2 columns asked for; the third case fails for
  // having three.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    ui.Reset();
    QGuiApplication::clipboard()->setText(c.text);
    const auto lines = GridPasteFromClipboard(table, 2);
    EXPECT_EQ(lines.has_value(), c.ok);
    EXPECT_EQ(ui.MessageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
  }
}

TEST_F(GridDataCommands, ImportChecksTheFile) {
  const struct {
    const char* name;
    QByteArray bytes;
    QString message;
  } cases[] = {
      {"valid", QByteArrayLiteral("\xFF\xFE") + WideToUtf16Bytes(QStringLiteral("a\tb\r\n1\tOslo\r\n")), QString()},
      {"utf-8", QByteArray("a\tb\r\n1\tOslo\r\n"),
       QStringLiteral("Fail to update! This is not a valid unicode text format file\r\n\r\n"
                      "The file is UTF-8 text; it must be saved as Unicode (UTF-16).\r\n") + kHowTo},
      {"8-bit code page", QByteArray("a\tb\r\n1\t\xD8sl\xF8\r\n"),
       QStringLiteral("Fail to update! This is not a valid unicode text format file")},
      {"a line short", QByteArrayLiteral("\xFF\xFE") + WideToUtf16Bytes(QStringLiteral("a\tb\r\n")),
       QStringLiteral("Fail to update! The total number of rows does not match!\r\n\r\n"
                      "The data has 1 lines and the table 2 rows, the title row included.\r\n"
                      "Line 2 is the first that differs: the data ends before it, where the table has “1”.")},
      {"three cells", QByteArrayLiteral("\xFF\xFE") + WideToUtf16Bytes(QStringLiteral("a\tb\tc\r\n1\tOslo\tc\r\n")),
       QStringLiteral("Fail to update! The total number of colums does not match!")},
  };
  // The two refused encodings differ in their message: the plain ASCII bytes are valid UTF-8 and
  // get the saving advice, while 0xD8 followed by "s" is not, so that file gets the bare refusal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.Reset();
    const QString file = dir + QLatin1String(c.name) + QStringLiteral(".txt");
    ASSERT_TRUE(testenv::WriteBytes(file, c.bytes));
    Answer(file);
    // Starts as false, so the true expected below must come from the call. It is set for refused
    // files too, which lets a caller tell a refusal from a cancelled dialog.
    bool chosen = false;
    const auto lines = GridImportFromFile(table, 2, dir, &chosen);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(lines.has_value(), c.message.isEmpty());
    if (lines) {
      EXPECT_EQ(lines->at(1), (QStringList{"1", "Oslo"}));
    }
    // A valid import says nothing by itself, and a refused one gives exactly one message.
    EXPECT_EQ(ui.MessageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
  }
}

TEST_F(GridDataCommands, ImportOfAMissingFileSaysSo) {
  Answer(dir + QStringLiteral("gone.txt"));
  // The folder and the chosen flag may both be left out.
  EXPECT_FALSE(GridImportFromFile(table, 2).has_value());
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text, QStringLiteral("The data file could not be read: ") + dir + QStringLiteral("gone.txt"));
  ui.Reset();
  // Starts as true, so a cancelled dialog has to write false and not just leave the flag alone.
  bool chosen = true;
  EXPECT_FALSE(GridImportFromFile(table, 2, QString(), &chosen).has_value());  // cancelled
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(ui.messages.isEmpty());
}

// A file of `size` bytes that starts as a data file; beyond its first line
// it is a hole, so even a large one takes no room on disk.
bool SparseDataFile(const QString& path, qint64 size) {
  QFile file(path);
  // The chain stops at the first step that fails, so callers can assert on the result. The file is
  // closed when the function returns, before anyone reads it.
  return file.open(QIODevice::WriteOnly) &&
         file.write(QByteArrayLiteral("\xFF\xFE") + WideToUtf16Bytes(QStringLiteral("a\tb\r\n"))) > 0 &&
         file.resize(size);
}

// Sizes come in as ready text, so the rounding is stated by the test cases and not computed the
// same way twice.
QString TooLargeText(const QString& path, const char* size, const char* limit) {
  return QStringLiteral("The data file ") + path + QStringLiteral(" is ") + QLatin1String(size) +
         QStringLiteral(" MB, more than the ") + QLatin1String(limit) +
         QStringLiteral(" MB a data file may have, so it was not read and nothing was changed. Split it into "
                        "smaller files.");
}

TEST_F(GridDataCommands, AFileBeyondTheLimitIsRefusedBeforeItIsRead) {
  const qint64 mb = qint64(1) << 20;
  const struct {
    qint64 size;
    qint64 limit;
    const char* sizeText;  // empty: read
    const char* limitText;
  } cases[] = {
      {mb - 1, mb, "", ""},
      {mb, mb, "", ""},
      {mb + 1, mb, "1.1", "1"},
      {3 * mb / 2, mb, "1.5", "1"},
      {5 * mb, 2 * mb + mb / 2, "5", "2.5"},
  };
  // The limit itself is still allowed: 1048576 bytes are read, 1048577 are refused. That one extra
  // byte is shown as "1.1", rounded up, because "1 MB, more than the 1 MB" would make no sense.
  // Whole sizes carry no decimals, so 5 MB is "5".
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " of " + std::to_string(c.limit));
    ui.Reset();
    const QString file = dir + QStringLiteral("sized.txt");
    ASSERT_TRUE(SparseDataFile(file, c.size));
    const std::optional<QByteArray> bytes = GridReadFile(file, c.limit);
    if (*c.sizeText == 0) {
      ASSERT_TRUE(bytes.has_value());
      // The full size must come back, the hole included, and not just the first line.
      EXPECT_EQ(bytes->size(), c.size);
      EXPECT_TRUE(ui.messages.isEmpty());
    } else {
      EXPECT_FALSE(bytes.has_value());
      ASSERT_EQ(ui.messages.size(), 1);
      EXPECT_EQ(ui.messages[0].type, TMsgDlgType::mtError);
      EXPECT_EQ(ui.messages[0].text, TooLargeText(file, c.sizeText, c.limitText));
    }
  }
}

TEST_F(GridDataCommands, ImportOfAFileJustBeyondTheLimitSaysSoAndGivesNothing) {
  // One byte over 384 MB, mostly a hole: refused by its size, not read.
  const QString file = dir + QStringLiteral("huge.txt");
  ASSERT_TRUE(SparseDataFile(file, kGridFileLimit + 1));
  Answer(file);
  bool chosen = false;
  EXPECT_FALSE(GridImportFromFile(table, 2, dir, &chosen).has_value());
  // The file was chosen even though it was refused, so the flag is still set.
  EXPECT_TRUE(chosen);
  // 402653185 bytes round up to "384.1", as in the smaller cases above.
  EXPECT_EQ(ui.MessageTexts(), QStringList{TooLargeText(file, "384.1", "384")});
  // Removed at once, since a file system without holes would give it real room.
  QFile::remove(file);
}

TEST_F(GridDataCommands, AQuotedFileIsTakenAsItStandsAfterOneWarning) {
  using spreadsheet::CalcUtf16File;
  using spreadsheet::TQuoting;
  // Only the tooltip holds quotes, so the first quoted cell depends on how the sheet is saved.
  const QList<QStringList> sheet = {{"ID", "Tooltip"}, {"1", "<b>\"Oslo\"</b>"}};
  const struct {
    const char* name;
    TQuoting quoting;
    QStringList data;  // the data line as it is given back
    QString where;
  } cases[] = {
      {"default text delimiter", TQuoting::AsNeeded, {"1", "\"<b>\"\"Oslo\"\"</b>\""},
       "line 2, column 2 holds “\"<b>\"\"Oslo\"\"</b>\"”"},
      {"quote all text cells", TQuoting::AllText, {"1", "\"<b>\"\"Oslo\"\"</b>\""}, "line 1, column 1 holds “\"ID\"”"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.Reset();
    const QString file = dir + QLatin1String(c.name) + QStringLiteral(".txt");
    ASSERT_TRUE(testenv::WriteBytes(file, CalcUtf16File(sheet, c.quoting)));
    Answer(file);
    const auto lines = GridImportFromFile(table, 2, dir);
    ASSERT_TRUE(lines.has_value());
    // The wrapping and doubled quotes stay in the data; the import warns but does not undo them.
    EXPECT_EQ(lines->at(1), c.data);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("The file looks quoted: ") + c.where +
                                       QStringLiteral(". Cells are taken as they stand, quotes included; save the "
                                                      "file again without a text delimiter.\r\n") + kHowTo);
  }
  // The same sheet saved without a text delimiter passes without a word.
  ui.Reset();
  // Quotes inside a cell do not make it a quoted one: this tooltip starts with "<". The lines end
  // in a bare "\n" here, which the import takes as well as "\r\n".
  ASSERT_TRUE(testenv::WriteBytes(dir + QStringLiteral("plain.txt"), QByteArrayLiteral("\xFF\xFE") +
                                  WideToUtf16Bytes(QStringLiteral("ID\tTooltip\n1\t<b>\"Oslo\"</b>\n"))));
  Answer(dir + QStringLiteral("plain.txt"));
  ASSERT_TRUE(GridImportFromFile(table, 2, dir).has_value());
  EXPECT_TRUE(ui.messages.isEmpty());
}

}  // namespace
