// A file the user picked, read within its bound whatever size the system
// gives for it, and the descriptor a reader that reads by itself is given.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>

#include "platform/base/PickedFile.h"
#include "support/HangGuard.h"
#include "support/TestEnv.h"

namespace {

// Each row of the table goes through ReadPickedFile with its own bound, and the status that comes
// back decides what is checked: the bytes for a read, the size alone for a file over its bound,
// the error text for a failure.
TEST(PickedFile, IsReadWithinItsBoundWhateverSizeItClaims) {
  const QString folder = testenv::MakeDir(QStringLiteral("picked")) + QLatin1Char('/');
  const QByteArray bytes(1000, 'x');
  ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("file"), bytes));
  ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("empty"), QByteArray()));
  // A file of /proc claims to be empty and is not.
  const QString proc = QStringLiteral("/proc/self/maps");
  // The reported size of 0 is what makes the two rows for this path worth having: a reader that
  // trusted it would stop with no bytes.
  ASSERT_EQ(QFile(proc).size(), 0);
  const struct {
    QString path;
    qint64 bound;
    TPickedRead status;
    qint64 size;  // -1: more than the bound
  } cases[] = {
      {folder + QStringLiteral("file"), 1000, TPickedRead::Read, 1000},
      {folder + QStringLiteral("file"), 999, TPickedRead::TooLarge, 1000},
      {folder + QStringLiteral("file"), 0, TPickedRead::TooLarge, 1000},
      {folder + QStringLiteral("empty"), 0, TPickedRead::Read, 0},
      {proc, 16, TPickedRead::TooLarge, -1},
      {proc, qint64(64) << 20, TPickedRead::Read, -1},
      {folder + QStringLiteral("gone"), 1000, TPickedRead::Failed, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path.toStdString() << " within " << c.bound);
    const TPickedFile file = ReadPickedFile(c.path, c.bound);
    ASSERT_EQ(file.Status, c.status) << file.Error.toStdString();
    switch (c.status) {
      case TPickedRead::Read:
        EXPECT_EQ(file.Size, file.Bytes.size());
        if (c.size >= 0) {
          // left(1000) is the whole file and left(0) is empty, so one check serves both files.
          EXPECT_EQ(file.Bytes, bytes.left(c.size));
        } else {
          // The length of the maps file varies, so it is held against the 16 bytes that were too
          // few for it in the row before.
          EXPECT_GT(file.Bytes.size(), 16);
          EXPECT_TRUE(file.Bytes.endsWith('\n')) << "read to its end";
        }
        break;
      case TPickedRead::TooLarge:
        EXPECT_TRUE(file.Bytes.isEmpty());
        // An ordinary file gives its real size, 1000 for a bound of 999. For the /proc file one
        // byte past the bound is expected: 17 for a bound of 16.
        EXPECT_EQ(file.Size, c.size >= 0 ? c.size : c.bound + 1);
        break;
      default:
        EXPECT_TRUE(file.Bytes.isEmpty());
        EXPECT_FALSE(file.Error.isEmpty());
        break;
    }
  }
}

// OpenPickedFile hands out a raw descriptor that the caller closes; on refusal it returns -1 and
// the status tells why.
TEST(PickedFile, AReaderOfItsOwnIsGivenAFileWhoseReadsWait) {
  const QString folder = testenv::MakeDir(QStringLiteral("picked")) + QLatin1Char('/');
  ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("file"), "shapes"));
  // Opening a pipe for reading normally waits until someone opens it for writing, and no one does
  // here.
  ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("pipe")).constData(), 0600), 0);
  TPickedRead status = TPickedRead::Failed;
  const int fd = OpenPickedFile(QFile::encodeName(folder + QStringLiteral("file")), &status);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(status, TPickedRead::Read);
  // With O_NONBLOCK left on, a read could fail with EAGAIN instead of waiting for data.
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  char read[8] = {};
  EXPECT_EQ(::read(fd, read, sizeof read), 6);
  ::close(fd);
  // The empty name leaves the path of the folder itself.
  for (const char* name : {"pipe", "", "gone"}) {
    SCOPED_TRACE(name);
    const QString path = folder + QLatin1String(name);
    // Starts at 0 so that the -1 expected below has to come from the call.
    int none = 0;
    EXPECT_TRUE(hangguard::EndsWithin({path}, [&] { none = OpenPickedFile(QFile::encodeName(path), &status); }));
    EXPECT_EQ(none, -1);
    EXPECT_EQ(status, *name == 'g' ? TPickedRead::Failed : TPickedRead::NotAFile);
  }
}

}  // namespace
