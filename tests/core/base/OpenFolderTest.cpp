// A folder opened once: names below it are opened without following links,
// a file is opened without waiting and only when it is a regular one, the
// listing gives each entry's kind, a removal takes the link and not what it
// leads to, and a duplicate is the same folder.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <future>
#include <map>

#include "core/base/OpenFolder.h"
#include "support/TestEnv.h"

namespace {

// root/
//   a/b/file.txt      "below"
//   file.txt          "content"
//   fifo              a named pipe nobody writes
//   linked-folder ->  <outside>/
//   linked-file   ->  <outside>/private.txt
struct TFixture {
  QString root;
  QString outside;

  TFixture() {
    root = testenv::MakeDir(QStringLiteral("root"));
    outside = testenv::MakeDir(QStringLiteral("outside"));
    EXPECT_TRUE(testenv::WriteBytes(outside + QStringLiteral("/private.txt"), "private"));
    EXPECT_TRUE(testenv::WriteBytes(root + QStringLiteral("/a/b/file.txt"), "below"));
    EXPECT_TRUE(testenv::WriteBytes(root + QStringLiteral("/file.txt"), "content"));
    EXPECT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/fifo")).constData(), 0600), 0);
    EXPECT_TRUE(QFile::link(outside, root + QStringLiteral("/linked-folder")));
    EXPECT_TRUE(QFile::link(outside + QStringLiteral("/private.txt"), root + QStringLiteral("/linked-file")));
  }
};

QByteArray ReadAll(int fd) {
  QByteArray bytes;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  return bytes;
}

TEST(OpenFolder, SubOpensFoldersBelowAndRefusesLinksAndDots) {
  const TFixture f;
  const TOpenFolder root = TOpenFolder::Open(f.root);
  ASSERT_TRUE(root.IsOpen()) << root.Error();
  EXPECT_EQ(root.Path(), f.root + QLatin1Char('/'));
  const struct {
    const char* relative;
    int error;  // 0: opened
  } cases[] = {
      {"a", 0},
      {"a/b", 0},
      {"a//b/", 0},
      {"linked-folder", ENOTDIR},
      {"a/../linked-folder", EINVAL},
      {".", EINVAL},
      {"..", EINVAL},
      {"a/..", EINVAL},
      {"missing", ENOENT},
      {"file.txt", ENOTDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    const TOpenFolder sub = root.Sub(QString::fromUtf8(c.relative));
    EXPECT_EQ(sub.IsOpen(), c.error == 0);
    EXPECT_EQ(sub.Error(), c.error);
    if (c.error == 0) {
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(f.root + QLatin1Char('/') + QString::fromUtf8(c.relative)).constData(), &st), 0);
      EXPECT_TRUE(sub.IsSameAs(st));
    }
  }
  EXPECT_EQ(root.Sub(QStringLiteral("a/b")).Path(), f.root + QStringLiteral("/a/b/"));
  // The folder the user chose is taken as named, through a link too.
  EXPECT_TRUE(TOpenFolder::Open(f.root + QStringLiteral("/linked-folder")).IsOpen());
  const TOpenFolder missing = TOpenFolder::Open(f.root + QStringLiteral("/missing"));
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.Error(), ENOENT);
  // Nothing is opened below a folder that is not open.
  EXPECT_EQ(missing.Sub(QStringLiteral("a")).Error(), ENOENT);
  EXPECT_EQ(missing.OpenFile(QStringLiteral("file.txt")), -1);
}

// A pipe is opened without waiting for a writer and then refused: were the
// open to wait, the test writes to the pipe to let it go, and fails.
TEST(OpenFolder, OpenFileGivesRegularFilesOnly) {
  const TFixture f;
  const TOpenFolder root = TOpenFolder::Open(f.root);
  ASSERT_TRUE(root.IsOpen());
  const struct {
    const char* name;
    int error;  // 0: opened
    const char* content;
  } cases[] = {
      {"file.txt", 0, "content"}, {"linked-file", ELOOP, nullptr}, {"fifo", EINVAL, nullptr},
      {"a", EISDIR, nullptr},     {"missing", ENOENT, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto opening = std::async(std::launch::async, [&] {
      errno = 0;
      const int fd = root.OpenFile(QString::fromUtf8(c.name));
      return std::make_pair(fd, errno);
    });
    if (opening.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      const int writer = ::open(QFile::encodeName(f.root + QStringLiteral("/fifo")).constData(), O_WRONLY | O_NONBLOCK);
      ADD_FAILURE() << "the open waited for a writer";
      if (writer >= 0) ::close(writer);
    }
    const auto [fd, error] = opening.get();
    if (c.error == 0) {
      ASSERT_GE(fd, 0) << error;
      // Reads wait for the data as usual.
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
      EXPECT_EQ(ReadAll(fd), QByteArray(c.content));
      ::close(fd);
    } else {
      if (fd >= 0) ::close(fd);
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(OpenFolder, ListGivesEachEntryWithItsKind) {
  const TFixture f;
  const TOpenFolder root = TOpenFolder::Open(f.root);
  ASSERT_TRUE(root.IsOpen());
  std::map<QString, unsigned char> listed;
  for (const TOpenFolder::TEntry& entry : root.List()) {
    EXPECT_EQ(entry.encoded, QFile::encodeName(entry.name));
    listed[entry.name] = entry.type;
  }
  const std::map<QString, unsigned char> expected = {
      {QStringLiteral("a"), DT_DIR},           {QStringLiteral("file.txt"), DT_REG},
      {QStringLiteral("fifo"), DT_UNKNOWN},    {QStringLiteral("linked-folder"), DT_LNK},
      {QStringLiteral("linked-file"), DT_LNK},
  };
  EXPECT_EQ(listed, expected);
  // Afresh at each call.
  ASSERT_TRUE(testenv::WriteBytes(f.root + QStringLiteral("/later.txt"), "later"));
  EXPECT_EQ(root.List().size(), expected.size() + 1);
}

TEST(OpenFolder, RemoveTakesTheLinkAndLeavesItsTarget) {
  const TFixture f;
  const TOpenFolder root = TOpenFolder::Open(f.root);
  ASSERT_TRUE(root.IsOpen());
  EXPECT_TRUE(root.Remove(QByteArray("linked-file")));
  EXPECT_TRUE(root.Remove(QByteArray("linked-folder")));
  struct stat st {};
  EXPECT_FALSE(root.Look(QStringLiteral("linked-file"), st));
  EXPECT_FALSE(root.Look(QStringLiteral("linked-folder"), st));
  EXPECT_EQ(testenv::ReadBytes(f.outside + QStringLiteral("/private.txt")), "private");
  // A name gone already counts as removed; a folder is not removed.
  EXPECT_TRUE(root.Remove(QByteArray("linked-file")));
  EXPECT_FALSE(root.Remove(QByteArray("a")));
  EXPECT_TRUE(QDir(f.root + QStringLiteral("/a")).exists());
}

TEST(OpenFolder, DuplicateIsTheSameFolderAndOutlivesTheFirst) {
  const TFixture f;
  TOpenFolder first = TOpenFolder::Open(f.root + QStringLiteral("/a"));
  ASSERT_TRUE(first.IsOpen());
  const TOpenFolder copy = first.Duplicate();
  ASSERT_TRUE(copy.IsOpen());
  EXPECT_NE(copy.Fd(), first.Fd());
  EXPECT_EQ(copy.Path(), first.Path());
  EXPECT_TRUE(copy.IsSameAs(first.Status()));
  first = TOpenFolder();
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(first.Duplicate().Error(), EBADF);

  // The folder put at the name since is another one.
  ASSERT_TRUE(QDir(f.root + QStringLiteral("/a")).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(f.root + QStringLiteral("/a")));
  struct stat now {};
  ASSERT_TRUE(TOpenFolder::Open(f.root).Look(QStringLiteral("a"), now));
  EXPECT_FALSE(copy.IsSameAs(now));
  EXPECT_FALSE(TOpenFolder().IsSameAs(now));
}

}  // namespace
