/*
 * Checks the list of five recent data files and the search for sample files by name suffix. The
 * first test fills a record slot by slot, adds one path and compares all five slots, so a lost,
 * doubled or misplaced entry shows. The others run the search on a folder made for the test and on
 * the shipped program folder, where each kind must find exactly one file.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/import/RecentDataFiles.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

QStringList Entries(const TRecentDataFile& recent) { return {recent.DataFile.begin(), recent.DataFile.end()}; }

TEST(RecentDataFiles, APathGoesToTheTopAndTheOthersMoveDown) {
  const struct {
    const char* what;
    QStringList before;
    QString path;
    QStringList after;
  } cases[] = {
      {"into an empty list", {"", "", "", "", ""}, "/a", {"/a", "", "", "", ""}},
      {"third moves up", {"/a", "/b", "/c", "/d", "/e"}, "/c", {"/c", "/a", "/b", "/d", "/e"}},
      {"first stays", {"/a", "/b", "", "", ""}, "/a", {"/a", "/b", "", "", ""}},
      {"sixth drops the oldest", {"/a", "/b", "/c", "/d", "/e"}, "/f", {"/f", "/a", "/b", "/c", "/d"}},
      {"letter case counts", {"/A", "/b", "", "", ""}, "/a", {"/a", "/A", "/b", "", ""}},
      {"last moves up", {"/a", "/b", "/c", "/d", "/e"}, "/e", {"/e", "/a", "/b", "/c", "/d"}},
  };
  for (const auto& c : cases) {
    TRecentDataFile recent;
    for (int i = 0; i < 5; ++i) recent.DataFile[i] = c.before.at(i);
    AddRecentDataFile(recent, c.path);
    EXPECT_EQ(Entries(recent), c.after) << c.what;
  }
  // Unused slots may lie between used ones; the shown list skips them and keeps the order, so five
  // slots here give two entries.
  TRecentDataFile gaps;
  gaps.DataFile = {"/a", "", "/c", "", ""};
  EXPECT_EQ(RecentDataFilesShown(gaps), (QStringList{"/a", "/c"}));
}

TEST(RecentDataFiles, SamplesAreTheFilesOfTheKindInNameOrder) {
  const QString dir = testenv::MakeDir(QStringLiteral("samples"));
  for (const char* name : {"world_cities_point.txt", "b_point.txt", "air_line.txt", "X_POINT.TXT", "point.txt"})
    testenv::WriteBytes(dir + QLatin1Char('/') + QLatin1String(name), "x");
  QDir(dir).mkdir(QStringLiteral("folder_point.txt"));
  // The suffix matches in either letter case and needs its underscore, so point.txt is out, and so
  // is the folder despite its name. Capital X sorts before small b, so the order is by character
  // code.
  EXPECT_EQ(SampleDataFiles(dir, QStringLiteral("_point.txt")),
            (QStringList{dir + "/X_POINT.TXT", dir + "/b_point.txt", dir + "/world_cities_point.txt"}));
  EXPECT_EQ(SampleDataFiles(dir, QStringLiteral("_line.txt")), (QStringList{dir + "/air_line.txt"}));
  EXPECT_TRUE(SampleDataFiles(dir + QStringLiteral("/missing"), QStringLiteral("_line.txt")).isEmpty());
}

TEST(RecentDataFiles, TheShippedSamplesAreOfferedForEveryKind) {
  const QString program = testenv::UseShippedProgramFolder();
  for (const char* suffix : {"_point.txt", "_line.txt", "_curve.txt", "_label.txt"})
    EXPECT_EQ(SampleDataFiles(program + QStringLiteral("Files/datafile/"), QLatin1String(suffix)).size(), 1) << suffix;
}

}  // namespace
