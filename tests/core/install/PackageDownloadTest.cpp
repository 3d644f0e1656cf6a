// Downloading a template package from a local test server: the name from
// Content-Disposition (hostile ones too), the content type, redirects,
// incomplete bodies and Cancel. Whatever fails leaves no file behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>

#include "core/install/PackageDownload.h"
#include "support/HttpTestServer.h"
#include "support/TestEnv.h"

namespace {

// Hidden entries are listed too, so a partial file under a dotted name would also count as left
// behind.
QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// One text covers several refusals: a disposition without a usable name, no disposition at all,
// and a content type that is not accepted.
const QString kExpired = QStringLiteral("The link is expired or incomplete, please get the latest download link");

}  // namespace

TEST(PackageDownload, FileNameFromContentDisposition) {
  struct Case {
    const char* value;
    const char* name;
  };
  // The name is what follows the last slash or backslash, with outer blanks trimmed, so both
  // spellings of a path shrink to evil.fmt. The parameter name matches in any letter case. A name
  // that ends in a slash, is just two dots or holds a control character comes back empty, and the
  // download test below shows that such a link is refused.
  const Case cases[] = {
      {"attachment; filename=\"  asia.fmt  \"", "asia.fmt"},
      {"attachment; FileName=asia.fmt.zip", "asia.fmt.zip"},
      {"filename=plain.fmt", "plain.fmt"},
      {"attachment;filename=\"a b.fmt\"", "a b.fmt"},
      {"attachment; filename=\"../../evil.fmt\"", "evil.fmt"},
      {"attachment; filename=\"C:\\Windows\\evil.fmt\"", "evil.fmt"},
      {"attachment; filename=\"/etc/passwd\"", "passwd"},
      {"attachment; filename=\"..\"", ""},
      {"attachment; filename=\"dir/\"", ""},
      {"attachment; filename=\"\"", ""},
      {"attachment", ""},
      {"attachment; filename=\"a\x01b.fmt\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(PackageFileNameFromDisposition(QByteArray(c.value)), QString::fromUtf8(c.name));
  }
}

TEST(PackageDownload, UserAgentNamesTheProgram) {
  EXPECT_TRUE(PackageDownloadUserAgent().startsWith("Olvanta/7.00"));
}

// Runs a local server over one folder and downloads into a second; a third stands for places a
// download must not touch. The paths carry a trailing slash so that file names can be appended
// directly.
class PackageDownloadServer : public ::testing::Test {
 protected:
  void SetUp() override {
    served_ = testenv::MakeDir(QStringLiteral("served")) + QLatin1Char('/');
    target_ = testenv::MakeDir(QStringLiteral("Download")) + QLatin1Char('/');
    outside_ = testenv::MakeDir(QStringLiteral("outside")) + QLatin1Char('/');
    // The body is 70000 bytes, well past the 4096 at which the cancel test stops, so a download
    // can be caught half way.
    for (int i = 0; i < 70000; ++i) package_.append(char('a' + i % 26));
    ASSERT_TRUE(testenv::WriteBytes(served_ + QStringLiteral("pkg.fmt"), package_));
    server_ = std::make_unique<THttpTestServer>(served_);
    ASSERT_TRUE(server_->Started());
  }
  QString Url(const QString& path) const { return server_->Url(path); }
  // The wanted header value travels in the query, percent-encoded so that its quotes, semicolons,
  // slashes and blanks reach the server as one value.
  QString Named(const char* disposition) const {
    return Url(QStringLiteral("/named/pkg.fmt?cd=") + QString::fromUtf8(QUrl::toPercentEncoding(disposition)));
  }

  // The server is declared after these members and so is destroyed before them.
  QString served_, target_, outside_;
  QByteArray package_;
  std::unique_ptr<THttpTestServer> server_;
};

// Each link must come to one of two ends: exactly one file with the package's bytes, or no file
// and a text that says why. A redirect within http is followed; one that leads to a file or ftp
// address ends in a failure, as does a file link given directly.
TEST_F(PackageDownloadServer, EachLinkGivesItsFileOrItsRefusal) {
  struct Case {
    const char* label;
    QString link;
    const char* file;   // the file written, or empty
    QString status;     // the status text on failure (empty: any)
  };
  const std::vector<Case> cases = {
      {"named by the server", Url(QStringLiteral("/files/pkg.fmt")), "pkg.fmt", {}},
      {"quoted with blanks", Named("attachment; filename=\"  Europe maps.fmt \""), "Europe maps.fmt", {}},
      {"hostile name reduced", Named("attachment; filename=\"../../outside/evil.fmt\""), "evil.fmt", {}},
      {"hostile name refused", Named("attachment; filename=\"..\""), "", kExpired},
      {"no Content-Disposition", Url(QStringLiteral("/nodisposition/pkg.fmt")), "", kExpired},
      {"a zip type", Url(QStringLiteral("/type/pkg.fmt?ct=application%2Fzip")), "", kExpired},
      {"a web page", Url(QStringLiteral("/type/pkg.fmt?ct=text%2Fhtml")), "", kExpired},
      {"redirect within http", Url(QStringLiteral("/redirect?to=%2Ffiles%2Fpkg.fmt")), "pkg.fmt", {}},
      {"redirect to a file", Url(QStringLiteral("/redirect?to=file%3A%2F%2F%2Fetc%2Fpasswd")), "", {}},
      {"redirect to ftp", Url(QStringLiteral("/redirect?to=ftp%3A%2F%2F127.0.0.1%3A9%2Fpkg.fmt")), "", {}},
      {"a file link", QStringLiteral("file://") + served_ + QStringLiteral("pkg.fmt"), "", {}},
      {"not found", Url(QStringLiteral("/files/gone.fmt")), "", {}},
      {"body shorter than declared", Url(QStringLiteral("/short/pkg.fmt")), "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The folder is made anew for each case, so a file from one case cannot pass for the result of
    // the next.
    QDir(target_).removeRecursively();
    QDir().mkpath(target_);
    const TPackageDownload download = DownloadPackage(c.link, target_);
    const QString file = QString::fromUtf8(c.file);
    // FileName is empty on failure, so this comparison covers both ends; the status text is
    // printed when it does not match.
    EXPECT_EQ(download.FileName, file) << download.StatusText.toStdString();
    EXPECT_FALSE(download.Cancelled);
    if (file.isEmpty()) {
      EXPECT_TRUE(FilesIn(target_).isEmpty()) << FilesIn(target_).join('|').toStdString();
      EXPECT_FALSE(download.StatusText.isEmpty());
      if (!c.status.isEmpty()) {
        EXPECT_EQ(download.StatusText, c.status);
      }
    } else {
      EXPECT_EQ(FilesIn(target_), QStringList{file});
      EXPECT_EQ(testenv::ReadBytes(target_ + file), package_);
    }
    // The name with ../../outside/ in it has to lose its folders before it is joined to the
    // target.
    EXPECT_TRUE(FilesIn(outside_).isEmpty());
  }
}

TEST_F(PackageDownloadServer, ProgressReachesTheLength) {
  std::vector<std::pair<qint64, qint64>> steps;
  // The callback records each report and returns true, which lets the download go on.
  const TPackageDownload download = DownloadPackage(Url(QStringLiteral("/files/pkg.fmt")), target_,
                                                    [&](qint64 received, qint64 total) {
                                                      steps.emplace_back(received, total);
                                                      return true;
                                                    });
  ASSERT_TRUE(download.Ok()) << download.StatusText.toStdString();
  ASSERT_FALSE(steps.empty());
  // While the headers are asked for, the length is not known yet.
  const auto known = std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.second >= 0; });
  // The iterator is dereferenced next, so a download that reported no length has to stop the test
  // here.
  ASSERT_NE(known, steps.end());
  // The first report with a known length comes before any body byte, here 0 of 70000; the last
  // report is 70000 of 70000.
  EXPECT_EQ(*known, std::make_pair(qint64(0), qint64(package_.size())));
  EXPECT_EQ(steps.back(), std::make_pair(qint64(package_.size()), qint64(package_.size())));
  // The received count may repeat but not fall, the reports before the length is known included.
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].first, steps[i - 1].first);
}

// Returning false from the callback cancels. The slow link lets that happen at the first report of
// 4096 bytes or more, before all 70000 have come. The older file of the same name keeps its
// content, so received bytes must not go to the final name before the download is complete.
TEST_F(PackageDownloadServer, CancelLeavesNothingAndKeepsAnOlderFile) {
  ASSERT_TRUE(testenv::WriteBytes(target_ + QStringLiteral("pkg.fmt"), "the download before"));
  qint64 seen = 0;
  const TPackageDownload download = DownloadPackage(Url(QStringLiteral("/slow/pkg.fmt")), target_,
                                                    [&](qint64 received, qint64) {
                                                      seen = received;
                                                      return received < 4096;
                                                    });
  EXPECT_FALSE(download.Ok());
  EXPECT_TRUE(download.Cancelled);
  EXPECT_EQ(download.StatusText, QStringLiteral("The download was cancelled."));
  EXPECT_GE(seen, 4096);
  EXPECT_LT(seen, package_.size());
  EXPECT_EQ(FilesIn(target_), QStringList{QStringLiteral("pkg.fmt")});
  EXPECT_EQ(testenv::ReadBytes(target_ + QStringLiteral("pkg.fmt")), QByteArray("the download before"));
}

// A link standing at the download's name (to a file of the user's, or to
// nothing) gives way to the package; what it leads to stays as it was.
TEST_F(PackageDownloadServer, ALinkAtTheDownloadsNameIsReplacedNeverWrittenThrough) {
  const QString theirs = outside_ + QStringLiteral("theirs.txt");
  ASSERT_TRUE(testenv::WriteBytes(theirs, "their file"));
  for (const QString& leadsTo : QStringList{theirs, outside_ + QStringLiteral("nowhere.txt")}) {
    SCOPED_TRACE(leadsTo.toStdString());
    const QString link = target_ + QStringLiteral("pkg.fmt");
    // The first round leaves a real file at this name, and QFile::link does not overwrite, so the
    // name is cleared first.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(leadsTo, link));
    const TPackageDownload download = DownloadPackage(Url(QStringLiteral("/files/pkg.fmt")), target_);
    ASSERT_TRUE(download.Ok()) << download.StatusText.toStdString();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(testenv::ReadBytes(link) == package_) << "the package is at its name";
    EXPECT_EQ(FilesIn(target_), QStringList{QStringLiteral("pkg.fmt")});
  }
  EXPECT_TRUE(testenv::ReadBytes(theirs) == "their file") << "the file the link led to was written";
  // Writing through the second link would have created nowhere.txt, so the folder must still hold
  // one file.
  EXPECT_EQ(FilesIn(outside_), QStringList{QStringLiteral("theirs.txt")});
}

// A download is bounded by the largest package the program takes and by the
// folder's free space: a larger declared length is refused before the body
// comes, a body without end is stopped at the bound. The status says which,
// and nothing is left behind.
TEST_F(PackageDownloadServer, DownloadsStopAtTheLargestPackageOrTheFreeSpace) {
  // The cast comes before the shift, which keeps products such as 3 * gib in 64 bits; as an int, 3
  // GiB would overflow.
  const qint64 gib = qint64(1) << 30;
  struct Case {
    const char* label;
    QString link;
    qint64 maxBytes;  // 0: the program's own bound
    qint64 free;      // -1: unknown
    QString status;   // empty: downloaded
  };
  const QString endless = Url(QStringLiteral("/endless/pkg.fmt"));
  const QString declared3GiB = Url(QStringLiteral("/declared/pkg.fmt?length=") + QString::number(3 * gib));
  const QString tooLarge = QStringLiteral(
      "The download was stopped: the package is larger than %1, the largest package that can be installed.");
  const QString noSpace = QStringLiteral("The download was stopped: the package is larger than the %1 free in ") + target_ + QLatin1Char('.');
  // The smaller bound decides and gives the text: 3 GiB declared with 10 GiB free breaks the 2 GiB
  // limit, while with 1.5 GiB free it breaks the free space. Unknown free space leaves the package
  // limit alone in force.
  const std::vector<Case> cases = {
      {"within both bounds", Url(QStringLiteral("/files/pkg.fmt")), 0, 10 * gib, {}},
      {"declared beyond 2 GiB", declared3GiB, 0, 10 * gib, tooLarge.arg(QStringLiteral("2 GiB"))},
      {"declared beyond the free space", declared3GiB, 0, gib + gib / 2, noSpace.arg(QStringLiteral("1.5 GiB"))},
      {"endless beyond the largest package", endless, 1 << 20, 10 * gib, tooLarge.arg(QStringLiteral("1 MiB"))},
      {"endless beyond the free space", endless, 0, 300 * 1024, noSpace.arg(QStringLiteral("300 KiB"))},
      {"endless, free space unknown", endless, 1 << 20, -1, tooLarge.arg(QStringLiteral("1 MiB"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TPackageDownloadLimits limits;
    // Zero keeps the default, which the last line of this test pins at 2 GiB.
    if (c.maxBytes > 0) limits.MaxBytes = c.maxBytes;
    QStringList asked;
    limits.FreeSpace = [&](const QString& folder) {
      asked << folder;
      return c.free;
    };
    qint64 most = 0;
    const TPackageDownload download = DownloadPackage(
        c.link, target_,
        [&](qint64 received, qint64) {
          most = std::max(most, received);
          return true;
        },
        {}, limits);
    // The list must hold a single entry, so free space is asked for once per download, and for the
    // target folder.
    EXPECT_EQ(asked, QStringList{target_});
    EXPECT_FALSE(download.Cancelled);
    EXPECT_EQ(download.StatusText, c.status);
    if (c.status.isEmpty()) {
      EXPECT_EQ(FilesIn(target_), QStringList{QStringLiteral("pkg.fmt")});
      QFile::remove(target_ + QStringLiteral("pkg.fmt"));
    } else {
      EXPECT_FALSE(download.Ok());
      EXPECT_TRUE(FilesIn(target_).isEmpty()) << FilesIn(target_).join('|').toStdString();
      // Even an endless body may not be reported past the bound: at most 307200 bytes with 300 KiB
      // free. An unknown free space of -1 would win the minimum, so the package limit takes its
      // place.
      EXPECT_LE(most, std::min(limits.MaxBytes, c.free < 0 ? limits.MaxBytes : c.free));
    }
  }
  EXPECT_EQ(TPackageDownloadLimits().MaxBytes, 2 * gib);
}

// Units step by 1024, and a fraction is shown where there is one: 1023 stays in bytes, 1024 is 1
// KiB, and 1536 / 1024 gives 1.5 KiB. Whole numbers carry no decimal.
TEST(PackageDownload, ByteSizesAsTheMessagesShowThem) {
  const struct {
    qint64 bytes;
    const char* text;
  } cases[] = {{0, "0 bytes"},       {1023, "1023 bytes"},      {1024, "1 KiB"},        {300 * 1024, "300 KiB"},
               {1536, "1.5 KiB"},    {1 << 20, "1 MiB"},        {qint64(1) << 31, "2 GiB"},
               {(qint64(3) << 30) / 2, "1.5 GiB"}};
  for (const auto& c : cases) EXPECT_EQ(ByteSizeText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}
