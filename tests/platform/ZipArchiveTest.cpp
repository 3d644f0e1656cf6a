#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/FaultPoint.h"
#include "platform/base/ZipArchive.h"
#include "support/FileSizeLimit.h"
#include "support/NonFiles.h"
#include "support/TestEnv.h"
#include "support/ZipFixture.h"

using zipfixture::TRawEntry;

namespace {

QString Folder(const char* name) { return testenv::MakeDir(QString::fromUtf8(name)) + QLatin1Char('/'); }

QStringList EntryNames(const QString& zipFile) {
  QList<TZipEntry> entries;
  EXPECT_TRUE(TZipArchive::List(zipFile, entries).ok);
  QStringList names;
  for (const TZipEntry& e : entries) names.append(e.name);
  return names;
}

TEST(ZipArchive, LevelOutsideZeroToNineBecomesThree) {
  const struct { int in, out; } cases[] = {{-1, 3}, {0, 0}, {1, 1}, {3, 3}, {9, 9}, {10, 3}, {1000, 3}};
  for (const auto& c : cases) EXPECT_EQ(TZipArchive::ValidLevel(c.in), c.out) << c.in;
}

TEST(ZipArchive, PacksTheTreeWithRelativeNamesAndFolderEntriesAndRestoresIt) {
  const QString work = Folder("work");
  zipfixture::MakeWorkFolder(work);
  const QString zip = Folder("out") + QStringLiteral("p.zip");
  ASSERT_TRUE(TZipArchive::Create(work, zip, 3, TLinkAtName::Replace).ok);

  const QStringList names = EntryNames(zip);
  EXPECT_TRUE(names.contains(QStringLiteral("olvanta/")));
  EXPECT_TRUE(names.contains(QStringLiteral("olvanta/modules/")));
  EXPECT_TRUE(names.contains(QStringLiteral("olvanta/files/empty folder/")));
  EXPECT_TRUE(names.contains(QStringLiteral("olvanta.htm")));
  EXPECT_TRUE(names.contains(QStringLiteral("olvanta/project.xml")));
  for (const QString& name : names) {
    EXPECT_FALSE(name.startsWith(QLatin1Char('/'))) << qPrintable(name);
    EXPECT_FALSE(name.contains(QLatin1Char('\\'))) << qPrintable(name);
  }
  // A folder comes before what it holds.
  EXPECT_LT(names.indexOf(QStringLiteral("olvanta/")), names.indexOf(QStringLiteral("olvanta/project.xml")));

  // The document deflates; the movie, bytes that do not compress, is stored.
  const QMap<QString, int> methods = zipfixture::CentralMethods(zip);
  EXPECT_EQ(methods.value(QStringLiteral("olvanta/project.xml")), 8);
  EXPECT_EQ(methods.value(QStringLiteral("olvanta/map.swf")), 0);

  const QString back = Folder("back");
  ASSERT_TRUE(TZipArchive::Extract(zip, back).ok);
  EXPECT_EQ(zipfixture::Snapshot(back), zipfixture::Snapshot(work));
}

TEST(ZipArchive, LevelZeroStoresAndOtherLevelsDeflate) {
  const QString work = Folder("work");
  testenv::WriteBytes(work + QStringLiteral("a.txt"), QByteArray("text text text ").repeated(100));
  const struct {
    int level;
    int method;
  } cases[] = {{0, 0}, {1, 8}, {9, 8}, {-5, 8}, {42, 8}};
  for (const auto& c : cases) {
    const QString zip = Folder("out") + QStringLiteral("a.zip");
    ASSERT_TRUE(TZipArchive::Create(work, zip, c.level, TLinkAtName::Replace).ok) << c.level;
    EXPECT_EQ(zipfixture::CentralMethods(zip).value(QStringLiteral("a.txt")), c.method) << c.level;
  }
}

QByteArray Noise(QRandomGenerator& random, int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

// Data that deflate does not shrink (pictures, movies) is stored as it is,
// small or large; everything else is deflated. Either way it comes back
// whole, and the system's tools read the archive.
TEST(ZipArchive, EntriesThatDoNotDeflateAreStored) {
  QRandomGenerator random(11);
  const QByteArray text = "<land id=\"R1\"><data id=\"name\"><![CDATA[Region]]></data></land>\r\n";
  const struct {
    const char* name;
    QByteArray bytes;
    int method;
  } cases[] = {
      {"photo.jpg", Noise(random, 200 * 1024), 0},
      {"project.xml", text.repeated(5000), 8},
      {"one byte.bin", "x", 0},  // deflate would only make it longer
      {"small noise.bin", Noise(random, 700), 0},
      {"small text.txt", text.repeated(10), 8},
      {"sub/big noise.bin", Noise(random, 9 << 20), 0},  // beyond what is deflated ahead
      {"sub/big text.txt", text.repeated(150000), 8},
  };
  const QString work = Folder("work");
  for (const auto& c : cases) testenv::WriteBytes(work + QLatin1String(c.name), c.bytes);
  const QString zip = Folder("out") + QStringLiteral("a.zip");
  ASSERT_TRUE(TZipArchive::Create(work, zip, 3, TLinkAtName::Replace).ok);

  const QMap<QString, int> methods = zipfixture::CentralMethods(zip);
  for (const auto& c : cases) EXPECT_EQ(methods.value(QLatin1String(c.name), -1), c.method) << c.name;
  const auto unzip = zipfixture::Run(QStringLiteral("unzip"), {QStringLiteral("-tqq"), zip});
  EXPECT_EQ(unzip.exitCode, 0) << unzip.output.constData();
  const QString back = Folder("back");
  ASSERT_TRUE(TZipArchive::Extract(zip, back).ok);
  EXPECT_EQ(zipfixture::Snapshot(back), zipfixture::Snapshot(work));
}

// A photo: gradients under noise, as a camera's JPEG at quality 90. Its
// first KiB is mostly the JPEG's tables, which deflate well.
QByteArray PhotoJpeg(QRandomGenerator& random, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int n = random.bounded(48);
      line[x] = qRgb((x * 255 / width + n) % 256, (y * 255 / height + n) % 256, (x + y + n) % 256);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "JPEG", 90));
  return bytes;
}

// A map picture of a few flat colours, written by Qt with a palette of 256
// entries of which all but the used ones are black: the start of the file
// is mostly the zeros of the palette.
QByteArray PalettePng(QRandomGenerator& random) {
  QImage image(200, 150, QImage::Format_Indexed8);
  QList<QRgb> colours(256, qRgb(0, 0, 0));
  for (int i = 0; i < 12; ++i) colours[i] = qRgb(20 * i, 255 - 20 * i, 90);
  image.setColorTable(colours);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.scanLine(y)[x] = uchar(random.bounded(12));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return bytes;
}

// A GIF89a of 64 x 64 pixels in 16 colours of a table of 256, the rest of it
// black. Its picture is coded with literal codes only (a clear code before
// each run of 254, so that codes stay 9 bits wide): valid LZW that any
// reader decodes.
QByteArray PaletteGif(QRandomGenerator& random) {
  QByteArray gif("GIF89a");
  const auto word = [&gif](int value) {
    gif += char(value & 0xFF);
    gif += char(value >> 8);
  };
  word(64);
  word(64);
  gif += char(0xF7);  // a global table of 2^8 entries
  gif += char(0);
  gif += char(0);
  for (int i = 0; i < 256; ++i) {
    const char level = char(i < 16 ? i * 16 : 0);
    gif += level;
    gif += char(i < 16 ? 255 - i * 16 : 0);
    gif += level;
  }
  gif += ',';
  word(0);
  word(0);
  word(64);
  word(64);
  gif += char(0);
  gif += char(8);  // LZW minimum code size
  QByteArray codes;
  quint32 bits = 0;
  int count = 0;
  const auto put = [&](int code) {
    bits |= quint32(code) << count;
    count += 9;
    while (count >= 8) {
      codes += char(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  for (int i = 0; i < 64 * 64; ++i) {
    if (i % 254 == 0) put(256);
    put(random.bounded(16));
  }
  put(257);
  if (count > 0) codes += char(bits & 0xFF);
  for (qsizetype at = 0; at < codes.size(); at += 255) {
    const QByteArray block = codes.mid(at, 255);
    gif += char(block.size());
    gif += block;
  }
  gif += char(0);
  gif += ';';
  return gif;
}

// Files whose content is already compressed are stored, whatever their name
// and however well their first KiB deflates; the probe decides for the
// rest. The archive holds each file byte for byte either way.
TEST(ZipArchive, PackedFormatsAreStoredByTheirContent) {
  QRandomGenerator random(60);
  const QByteArray text = "<land id=\"R1\"><data id=\"name\"><![CDATA[Region]]></data></land>\r\n";
  const QByteArray jpeg = PhotoJpeg(random, 320, 240);
  const QByteArray png = PalettePng(random);
  const QByteArray gif = PaletteGif(random);
  // The pictures are what they claim to be, and their first KiB deflates
  // by a tenth at least (qCompress adds 4 bytes of size and 6 of zlib's).
  for (const QByteArray& picture : {jpeg, png, gif}) {
    QImage decoded;
    EXPECT_TRUE(decoded.loadFromData(picture)) << picture.left(6).toHex().constData();
    EXPECT_LT(qCompress(picture.left(1024), 3).size() - 10, 1024 - 102) << picture.left(6).toHex().constData();
  }
  // An archive of many small deflated files, whose local headers repeat.
  std::vector<TRawEntry> bundled;
  for (int i = 0; i < 40; ++i)
    bundled.push_back({"olvanta/files/notes " + QByteArray::number(i) + ".txt", text.repeated(1 + i % 3)});
  const QString bundle = Folder("bundle") + QStringLiteral("notes.zip");
  ASSERT_TRUE(zipfixture::WriteArchive(bundle, bundled));
  const QByteArray zip = testenv::ReadBytes(bundle);
  // A large photo, beyond what is deflated ahead: a JPEG's start, then
  // entropy-coded data that does not compress.
  const QByteArray bigJpeg = jpeg.left(1024) + Noise(random, 9 << 20);

  const struct {
    const char* name;
    QByteArray bytes;
    int method;
  } cases[] = {
      {"photo.jpg", jpeg, 0},
      {"photo without a name", jpeg, 0},
      {"map.png", png, 0},
      {"animation.gif", gif, 0},
      {"notes.zip", zip, 0},
      {"empty.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), 0},
      {"packed.gz", QByteArray("\x1F\x8B\x08\x00", 4) + QByteArray(2000, '\0'), 0},
      {"clip.mp4", QByteArray("\0\0\0\x18" "ftypmp42", 12) + text.repeated(40), 0},
      {"map.swf", QByteArray("CWS\x0A\x00\x10\x00\x00\x78\x9C", 10) + QByteArray(3000, '\0'), 0},
      {"sub/large photo.jpg", bigJpeg, 0},
      {"noise.bin", Noise(random, 50000), 0},
      {"project.xml", text.repeated(500), 8},
      {"text named.jpg", text.repeated(500), 8},
      {"text named.png", text.repeated(3), 8},
      {"sub/large text.jpg", text.repeated(150000), 8},
      // Text that starts as a signature does, but is none.
      {"gif.txt", "GIF89 " + text.repeated(20), 8},
      {"pk.txt", "PK " + text.repeated(20), 8},
      {"id3.txt", "ID3 tags " + text.repeated(20), 8},
      {"riff.txt", "RIFF    WEB " + text.repeated(20), 8},
  };
  const QString work = Folder("work");
  for (const auto& c : cases) ASSERT_TRUE(testenv::WriteBytes(work + QLatin1String(c.name), c.bytes)) << c.name;
  const QString archive = Folder("out") + QStringLiteral("a.zip");
  ASSERT_TRUE(TZipArchive::Create(work, archive, 3, TLinkAtName::Replace).ok);

  QList<TZipEntry> entries;
  ASSERT_TRUE(TZipArchive::List(archive, entries).ok);
  QMap<QString, int> methods;
  for (const TZipEntry& entry : entries) methods.insert(entry.name, entry.method);
  for (const auto& c : cases) EXPECT_EQ(methods.value(QLatin1String(c.name), -1), c.method) << c.name;
  const auto unzip = zipfixture::Run(QStringLiteral("unzip"), {QStringLiteral("-tqq"), archive});
  EXPECT_EQ(unzip.exitCode, 0) << unzip.output.constData();
  const QString back = Folder("back");
  ASSERT_TRUE(TZipArchive::Extract(archive, back).ok);
  EXPECT_EQ(zipfixture::Snapshot(back), zipfixture::Snapshot(work));
}

TEST(ZipArchive, SymbolicLinksAreSkippedNeverFollowed) {
  const QString outside = Folder("outside");
  testenv::WriteBytes(outside + QStringLiteral("secret.txt"), "secret");
  const QString work = Folder("work");
  testenv::WriteBytes(work + QStringLiteral("kept.txt"), "kept");
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("secret.txt"), work + QStringLiteral("file-link")));
  ASSERT_TRUE(QFile::link(outside, work + QStringLiteral("folder-link")));
  const QString zip = Folder("out") + QStringLiteral("a.zip");
  ASSERT_TRUE(TZipArchive::Create(work, zip, 3, TLinkAtName::Replace).ok);
  EXPECT_EQ(EntryNames(zip), QStringList{QStringLiteral("kept.txt")});
}

// Packs says of a file what the archive's walk does with it: a regular file
// is packed when no link stands on the way to it below the folder packed;
// the folder itself may be named through a link.
TEST(ZipArchive, PacksSaysWhatTheArchiveHolds) {
  const QString outside = Folder("outside");
  testenv::WriteBytes(outside + QStringLiteral("doc.xml"), "outside");
  testenv::WriteBytes(outside + QStringLiteral("sub/doc.xml"), "outside");
  const QString real = Folder("real");
  testenv::WriteBytes(real + QStringLiteral("top.txt"), "top");
  testenv::WriteBytes(real + QStringLiteral("olvanta/project.xml"), "document");
  testenv::WriteBytes(real + QStringLiteral("olvanta/files/a.txt"), "a");
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("doc.xml"), real + QStringLiteral("olvanta/linked.xml")));
  ASSERT_TRUE(QFile::link(outside, real + QStringLiteral("linked")));
  ASSERT_TRUE(QFile::link(outside, real + QStringLiteral("olvanta/files/deep")));
  ASSERT_TRUE(QFile::link(real + QStringLiteral("nowhere"), real + QStringLiteral("dangling.xml")));
  const QString throughLink = testenv::Root() + QStringLiteral("/packed-link");
  QFile::remove(throughLink);
  ASSERT_TRUE(QFile::link(real, throughLink));
  const struct {
    const char* relative;
    bool packed;
  } cases[] = {
      {"top.txt", true},
      {"olvanta/project.xml", true},
      {"olvanta/files/a.txt", true},
      {"olvanta/linked.xml", false},        // a link to a file
      {"linked/doc.xml", false},            // in a linked folder
      {"olvanta/files/deep/sub/doc.xml", false},  // below one, further down
      {"dangling.xml", false},
      {"olvanta", false},  // a folder, no file
      {"missing.txt", false},
      {"olvanta/../top.txt", false},
      {"", false},
  };
  for (const QString& root : {real, throughLink}) {
    const QString zip = Folder("out") + QStringLiteral("a.zip");
    ASSERT_TRUE(TZipArchive::Create(root, zip, 3, TLinkAtName::Replace).ok);
    const QStringList names = EntryNames(zip);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << qPrintable(root) << " " << c.relative);
      EXPECT_EQ(TZipArchive::Packs(root, QLatin1String(c.relative)), c.packed);
      EXPECT_EQ(names.contains(QLatin1String(c.relative)), c.packed);
    }
  }
  QFile::remove(throughLink);
}

TEST(ZipArchive, EmptyFolderGivesAValidEmptyArchive) {
  const QString zip = Folder("out") + QStringLiteral("empty.zip");
  ASSERT_TRUE(TZipArchive::Create(Folder("empty"), zip, 3, TLinkAtName::Replace).ok);
  EXPECT_TRUE(EntryNames(zip).isEmpty());
  EXPECT_TRUE(TZipArchive::Test(zip).ok);
}

// Small files are deflated ahead on worker threads, big ones streamed: both
// count into one progress and come back whole.
TEST(ZipArchive, ProgressCountsBytesUpToTheTotal) {
  const QString work = Folder("work");
  const QByteArray big = QByteArray("0123456789abcdef").repeated(600 * 1024) + "tail";
  const QByteArray middle(3 * 1024 * 1024 + 17, 'x');
  testenv::WriteBytes(work + QStringLiteral("big.bin"), big);
  testenv::WriteBytes(work + QStringLiteral("middle.bin"), middle);
  testenv::WriteBytes(work + QStringLiteral("sub/small.txt"), "12345");
  const qint64 total = big.size() + middle.size() + 5;
  for (const char* op : {"create", "extract", "test"}) {
    std::vector<std::pair<qint64, qint64>> calls;
    const TZipProgress progress = [&calls](qint64 done, qint64 all) {
      calls.emplace_back(done, all);
      return true;
    };
    const QString zip = testenv::Root() + QStringLiteral("/progress.zip");
    bool ok = true;
    if (QByteArray(op) == "create")
      ok = TZipArchive::Create(work, zip, 3, TLinkAtName::Replace, progress).ok;
    else if (QByteArray(op) == "extract")
      ok = TZipArchive::Extract(zip, Folder("x"), progress).ok;
    else
      ok = TZipArchive::Test(zip, progress).ok;
    ASSERT_TRUE(ok) << op;
    ASSERT_GE(calls.size(), 3u) << op;
    EXPECT_EQ(calls.front(), std::make_pair(qint64(0), total)) << op;
    EXPECT_EQ(calls.back(), std::make_pair(total, total)) << op;
    for (std::size_t i = 1; i < calls.size(); ++i) {
      EXPECT_LE(calls[i - 1].first, calls[i].first) << op;
      EXPECT_EQ(calls[i].second, total) << op;
    }
  }
  const QString zip = testenv::Root() + QStringLiteral("/progress.zip");
  EXPECT_EQ(zipfixture::CentralMethods(zip).value(QStringLiteral("big.bin")), 8);
  EXPECT_EQ(zipfixture::CentralMethods(zip).value(QStringLiteral("middle.bin")), 8);
  const QString back = Folder("back");
  ASSERT_TRUE(TZipArchive::Extract(zip, back).ok);
  EXPECT_EQ(zipfixture::Snapshot(back), zipfixture::Snapshot(work));
}

TEST(ZipArchive, CancelledCreateLeavesTheOldArchiveAndNoTemporaryFile) {
  const QString work = Folder("work");
  testenv::WriteBytes(work + QStringLiteral("big.bin"), QByteArray(2 * 1024 * 1024, 'y'));
  const QString out = Folder("out");
  const QString zip = out + QStringLiteral("a.zip");
  testenv::WriteBytes(zip, "old archive bytes");
  const TZipResult result =
      TZipArchive::Create(work, zip, 3, TLinkAtName::Replace, [](qint64 done, qint64) { return done < 1024 * 1024; });
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(testenv::ReadBytes(zip), QByteArray("old archive bytes"));
  EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("a.zip")});
}

TEST(ZipArchive, BackslashSeparatorsAreReadAsFolders) {
  const QString zip = testenv::Root() + QStringLiteral("/dos.zip");
  ASSERT_TRUE(
      zipfixture::WriteArchive(zip, {{"olvanta\\", "", TRawEntry::Folder}, {"olvanta\\files\\a.txt", "A"}}));
  const QString target = Folder("target");
  const TZipResult result = TZipArchive::Extract(zip, target);
  ASSERT_TRUE(result.ok) << qPrintable(result.error);
  EXPECT_TRUE(QFileInfo(target + QStringLiteral("olvanta")).isDir());
  EXPECT_EQ(testenv::ReadBytes(target + QStringLiteral("olvanta/files/a.txt")), QByteArray("A"));
}

TEST(ZipArchive, ExtractReplacesFilesAndKeepsOthers) {
  const QString zip = testenv::Root() + QStringLiteral("/a.zip");
  ASSERT_TRUE(zipfixture::WriteArchive(zip, {{"a.txt", "new"}, {"sub/b.txt", "B"}}));
  const QString target = Folder("target");
  testenv::WriteBytes(target + QStringLiteral("a.txt"), "old");
  testenv::WriteBytes(target + QStringLiteral("sub/keep.txt"), "keep");
  ASSERT_TRUE(TZipArchive::Extract(zip, target).ok);
  const QMap<QString, QByteArray> expected{{QStringLiteral("a.txt"), "new"},
                                           {QStringLiteral("sub/"), ""},
                                           {QStringLiteral("sub/b.txt"), "B"},
                                           {QStringLiteral("sub/keep.txt"), "keep"}};
  EXPECT_EQ(zipfixture::Snapshot(target), expected);
}

// The files a caller puts in place itself are left out of the unpacking:
// what the target holds at their names stays, or nothing is there; folders
// are made all the same, and the progress counts them as done.
TEST(ZipArchive, FilesLeftOutAreNotWrittenAndCountAsDone) {
  const QString zip = testenv::Root() + QStringLiteral("/a.zip");
  const QByteArray big(2 * 1024 * 1024, 'b');  // enough for two threads
  ASSERT_TRUE(zipfixture::WriteArchive(zip, {{"a.txt", "new a"},
                                             {"sub/", "", TRawEntry::Folder},
                                             {"sub/b.txt", "new b"},
                                             {"sub/c.txt", big, TRawEntry::File, true},
                                             {"only/left.txt", "new left"},
                                             {"d.txt", big, TRawEntry::File, true}}));
  const QString target = Folder("target");
  testenv::WriteBytes(target + QStringLiteral("sub/b.txt"), "old b");
  const QStringList leftOut = {QStringLiteral("sub/b.txt"), QStringLiteral("only/left.txt"), QStringLiteral("d.txt")};
  std::vector<std::pair<qint64, qint64>> calls;
  const TZipResult extract = TZipArchive::Extract(
      zip, target,
      [&calls](qint64 done, qint64 all) {
        calls.emplace_back(done, all);
        return true;
      },
      {}, [&leftOut](const QString& relative) { return leftOut.contains(relative); });
  ASSERT_TRUE(extract.ok) << qPrintable(extract.error);
  const QMap<QString, QByteArray> expected{{QStringLiteral("a.txt"), "new a"},
                                           {QStringLiteral("only/"), ""},
                                           {QStringLiteral("sub/"), ""},
                                           {QStringLiteral("sub/b.txt"), "old b"},
                                           {QStringLiteral("sub/c.txt"), big}};
  EXPECT_EQ(zipfixture::Snapshot(target), expected);
  const qint64 total = 5 + 5 + big.size() + 8 + big.size();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), std::make_pair(total, total));
}

// `count` entries of 1 MiB of zeros each: every one just small enough to
// escape the check of a single entry.
std::vector<TRawEntry> SmallZeroEntries(int count) {
  std::vector<TRawEntry> entries;
  for (int i = 0; i < count; ++i) entries.push_back({"z" + QByteArray::number(i), QByteArray(1 << 20, '\0')});
  return entries;
}

// Each archive is refused as a whole: the target keeps exactly what it had and
// nothing appears beside it.
TEST(ZipArchive, RefusedArchivesWriteNothing) {
  const QByteArray zeros(8 * 1024 * 1024, '\0');
  TZipLimits fewEntries;
  fewEntries.maxEntries = 2;
  TZipLimits smallTotal;
  smallTotal.maxTotalSize = 1000;
  const struct {
    const char* label;
    std::vector<TRawEntry> entries;
    TZipLimits limits;
    const char* reason;
  } cases[] = {
      {"parent", {{"ok.txt", "1"}, {"../evil", "x"}}, {}, "outside"},
      {"deep parent", {{"ok.txt", "1"}, {"a/../../evil", "x"}}, {}, "outside"},
      {"absolute", {{"ok.txt", "1"}, {"/abs", "x"}}, {}, "outside"},
      {"drive", {{"ok.txt", "1"}, {"C:/x", "x"}}, {}, "outside"},
      {"backslash parent", {{"ok.txt", "1"}, {"a\\..\\..\\b", "x"}}, {}, "outside"},
      {"symbolic link", {{"ok.txt", "1"}, {"link", "/etc/passwd", TRawEntry::SymLink}}, {}, "symbolic link"},
      {"same name twice", {{"a/b.txt", "1"}, {"a\\b.txt", "2"}}, {}, "more than once"},
      {"file and folder", {{"a", "1"}, {"a/b.txt", "2"}}, {}, "both a file and a folder"},
      {"too many", {{"1", "1"}, {"2", "2"}, {"3", "3"}}, fewEntries, "entries"},
      {"too large",
       {{"1", QByteArray(600, 'a')}, {"2", QByteArray(600, 'b')}},
       smallTotal,
       "unpacks to more than"},
      {"ratio bomb", {{"ok.txt", "1"}, {"zeros.bin", zeros}}, {}, "ratio"},
      {"many small bombs", SmallZeroEntries(40), {}, "The archive unpacks to"},
      {"empty name", {{"ok.txt", "1"}, {"", "x"}}, {}, "outside"},
  };
  for (const auto& c : cases) {
    const QString root = Folder(c.label);
    const QString zip = root + QStringLiteral("a.zip");
    if (!zipfixture::WriteArchive(zip, c.entries)) {
      ADD_FAILURE() << c.label << ": libzip would not write the archive";
      continue;
    }
    const QString target = root + QStringLiteral("deep/target/");
    testenv::WriteBytes(target + QStringLiteral("existing.txt"), "stays");
    const auto before = zipfixture::Snapshot(root);
    // Entries left out of the unpacking are checked all the same.
    for (const bool leaveAllOut : {false, true}) {
      const TZipResult extract = TZipArchive::Extract(zip, target, {}, c.limits, [leaveAllOut](const QString&) {
        return leaveAllOut;
      });
      EXPECT_FALSE(extract.ok) << c.label << leaveAllOut;
      EXPECT_FALSE(extract.error.isEmpty()) << c.label << leaveAllOut;
      EXPECT_TRUE(extract.error.contains(QLatin1String(c.reason)))
          << c.label << leaveAllOut << ": " << qPrintable(extract.error);
      EXPECT_EQ(zipfixture::Snapshot(root), before) << c.label << leaveAllOut;
    }
    EXPECT_FALSE(TZipArchive::Test(zip, {}, c.limits).ok) << c.label;
  }
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs")));
}

// What real projects hold stays well inside the limits: pictures that do not
// compress, and a large project document that compresses well.
TEST(ZipArchive, PlausibleLargeArchivesAreExtracted) {
  QByteArray pictures(8 << 20, '\0');
  QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(pictures.data()), pictures.size() / 4);
  QByteArray document = "<zariroviz>";
  for (int i = 0; document.size() < (6 << 20); ++i)
    document += QStringLiteral("\r\n\t<land id=\"R%1\">\r\n\t\t<data id=\"name\"><![CDATA[Region %1]]></data>"
                               "\r\n\t\t<data id=\"color\" value=\"B6DEFC\"/>\r\n\t\t<dataset value=\"%2\"/>\r\n\t</land>")
                    .arg(i)
                    .arg(i * 7 % 1000)
                    .toUtf8();
  document += "</zariroviz>";
  const struct {
    const char* label;
    std::vector<TRawEntry> entries;
  } cases[] = {
      {"pictures and document", {{"olvanta/files/photo.jpg", pictures}, {"olvanta/project.xml", document}}},
      {"document alone", {{"olvanta/project.xml", document}}},
      {"one small file of zeros", {{"olvanta/blank.bin", QByteArray(900 << 10, '\0')}}},
  };
  for (const auto& c : cases) {
    const QString root = Folder(c.label);
    const QString zip = root + QStringLiteral("a.zip");
    ASSERT_TRUE(zipfixture::WriteArchive(zip, c.entries)) << c.label;
    const TZipResult extract = TZipArchive::Extract(zip, root + QStringLiteral("target"));
    EXPECT_TRUE(extract.ok) << c.label << ": " << qPrintable(extract.error);
  }
}

// The archives of the size tests: each chunk deflated once and repeated.
TEST(ZipArchive, RepeatedChunksUnpackWholeAndTheirSumsHold) {
  const QString root = Folder("repeated");
  QByteArray chunk;
  for (int i = 0; i < 5000; ++i) chunk += QByteArray::number(i % 97) + ',';
  ASSERT_TRUE(zipfixture::WriteRepeatedArchive(root + "a.zip", {{"a.txt", chunk, 300}, {"b/c.txt", "xy", 7}}));
  EXPECT_TRUE(TZipArchive::Test(root + "a.zip").ok);
  ASSERT_TRUE(TZipArchive::Extract(root + "a.zip", root + "target").ok);
  EXPECT_EQ(testenv::ReadBytes(root + "target/a.txt"), chunk.repeated(300));
  EXPECT_EQ(testenv::ReadBytes(root + "target/b/c.txt"), QByteArray("xyxyxyxyxyxyxy"));
}

// An archive whose entries each unpack at a plausible ratio may still unpack
// to more than a project may be, or than the disk has free: refused before
// anything is written, with both sizes.
TEST(ZipArchive, ArchivesBeyondTheMaximumOrTheFreeSpaceAreRefusedWhole) {
  const QString root = Folder("sizes");
  const QByteArray chunk = zipfixture::PlausibleChunk();
  const qint64 mib = qint64(1) << 20;
  // 3.5 GiB from some 21 MB: the ratio passes, the total does not.
  const QString large = root + "large.zip";
  ASSERT_TRUE(zipfixture::WriteRepeatedArchive(
      large, {{"olvanta/project.xml", "<zariroviz/>", 1}, {"a.bin", chunk, 1200}, {"b.bin", chunk, 1200},
              {"c.bin", chunk, 1184}}));
  const qint64 archive = QFileInfo(large).size();
  ASSERT_LT(archive, 32 * mib);
  ASSERT_LT(3584 * mib / archive, 250) << "the ratio alone would refuse it";
  const QString small = root + "small.zip";
  ASSERT_TRUE(zipfixture::WriteRepeatedArchive(small, {{"a.bin", chunk, 3}}));

  const QString target = root + "target/";
  testenv::WriteBytes(target + "existing.txt", "stays");
  QString asked;
  const auto freeSpace = [&asked](qint64 bytes) {
    return [&asked, bytes](const QString& folder) {
      asked = folder;
      return bytes;
    };
  };
  TZipLimits plenty;
  plenty.freeSpace = freeSpace(qint64(1) << 40);
  TZipLimits noneFree;
  noneFree.freeSpace = freeSpace(0);
  TZipLimits justShort;  // the 3 MiB and a margin as large, less a byte
  justShort.freeSpace = freeSpace(6 * mib - 1);
  TZipLimits justEnough;
  justEnough.freeSpace = freeSpace(6 * mib);
  TZipLimits unknown;
  unknown.freeSpace = freeSpace(-1);
  TZipLimits cappedMargin;  // a margin as large as the files, up to its cap
  cappedMargin.freeSpaceMargin = mib;
  cappedMargin.freeSpace = freeSpace(4 * mib);
  TZipLimits cappedShort;
  cappedShort.freeSpaceMargin = mib;
  cappedShort.freeSpace = freeSpace(4 * mib - 1);
  TZipLimits lowMaximum;
  lowMaximum.maxTotalSize = 3 * mib - 1;
  const struct {
    const char* label;
    QString zip;
    TZipLimits limits;
    TZipSizeRefusal refusal;
    qint64 unpacked;
    qint64 limit;
  } cases[] = {
      {"beyond 2 GiB", large, plenty, TZipSizeRefusal::OverMaximum, 3584 * mib + 12, kZipMaxUnpackedSize},
      {"beyond a lower maximum", small, lowMaximum, TZipSizeRefusal::OverMaximum, 3 * mib, 3 * mib - 1},
      {"no room", small, noneFree, TZipSizeRefusal::OverFreeSpace, 3 * mib, 0},
      {"room less the margin", small, justShort, TZipSizeRefusal::OverFreeSpace, 3 * mib, 6 * mib - 1},
      {"room and margin", small, justEnough, TZipSizeRefusal::None, 0, 0},
      {"room unknown", small, unknown, TZipSizeRefusal::None, 0, 0},
      {"margin at its cap", small, cappedMargin, TZipSizeRefusal::None, 0, 0},
      {"room less the capped margin", small, cappedShort, TZipSizeRefusal::OverFreeSpace, 3 * mib, 4 * mib - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QDir(target).removeRecursively();
    testenv::WriteBytes(target + "existing.txt", "stays");
    const auto before = zipfixture::Snapshot(root + "target");
    asked.clear();
    const TZipResult extract = TZipArchive::Extract(c.zip, target, {}, c.limits);
    EXPECT_EQ(extract.sizeRefusal, c.refusal);
    if (c.refusal == TZipSizeRefusal::None) {
      EXPECT_TRUE(extract.ok) << qPrintable(extract.error);
      continue;
    }
    EXPECT_FALSE(extract.ok);
    EXPECT_EQ(extract.unpackedSize, c.unpacked);
    EXPECT_EQ(extract.sizeLimit, c.limit);
    EXPECT_TRUE(extract.error.contains(QString::number(c.unpacked))) << qPrintable(extract.error);
    EXPECT_EQ(zipfixture::Snapshot(root + "target"), before) << "something was written";
    if (c.refusal == TZipSizeRefusal::OverFreeSpace) {
      EXPECT_EQ(asked, target) << "the free space of another folder";
      // Reading the archive through writes nothing: no room is needed.
      EXPECT_TRUE(TZipArchive::Test(c.zip, {}, c.limits).ok);
    } else {
      EXPECT_FALSE(TZipArchive::Test(c.zip, {}, c.limits).ok);
    }
  }
}

TEST(ZipArchive, TargetLinkLeadingOutsideIsRefused) {
  const QString outside = Folder("outside");
  const QString target = Folder("target");
  ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("olvanta")));
  const QString zip = testenv::Root() + QStringLiteral("/a.zip");
  ASSERT_TRUE(zipfixture::WriteArchive(zip, {{"olvanta/x.txt", "x"}}));
  EXPECT_FALSE(TZipArchive::Extract(zip, target).ok);
  EXPECT_TRUE(QDir(outside).isEmpty());
}

// What stands in the target where the archive puts a folder or a file is
// replaced only by its own kind, and only when it lies inside the target with
// links resolved; a refused archive writes nothing.
TEST(ZipArchive, WhatStandsInTheTargetIsReplacedOnlyByItsKindInside) {
  enum TSetUp { kNothing, kFile, kFolder, kLinkOutside, kLinkInside, kLinkToTarget, kDanglingLink };
  const struct {
    const char* label;
    const char* at;  // below the target
    TSetUp setUp;
    const char* entry;
    bool extracted;
  } cases[] = {
      {"folder over a folder", "olvanta", kFolder, "olvanta/x.txt", true},
      {"folder over a file", "olvanta", kFile, "olvanta/x.txt", false},
      {"file over a file", "olvanta/x.txt", kFile, "olvanta/x.txt", true},
      {"file over a folder", "olvanta/x.txt", kFolder, "olvanta/x.txt", false},
      {"folder over a link outside", "olvanta", kLinkOutside, "olvanta/x.txt", false},
      {"deep folder over a link outside", "olvanta/files", kLinkOutside, "olvanta/files/x.txt", false},
      {"file over a link outside", "olvanta/x.txt", kLinkOutside, "olvanta/x.txt", false},
      {"folder over a link inside", "olvanta", kLinkInside, "olvanta/x.txt", true},
      {"folder over a link to the target", "olvanta", kLinkToTarget, "olvanta/x.txt", false},
      {"file over a dangling link", "olvanta/x.txt", kDanglingLink, "olvanta/x.txt", true},
      {"folder over a dangling link", "olvanta", kDanglingLink, "olvanta/x.txt", false},
  };
  for (const auto& c : cases) {
    const QString root = Folder(c.label);
    const QString outside = root + QStringLiteral("outside/");
    const QString target = root + QStringLiteral("target/");
    const QString inside = target + QStringLiteral("elsewhere/");
    QDir().mkpath(outside);
    QDir().mkpath(inside);
    const QString at = target + QLatin1String(c.at);
    QDir().mkpath(QFileInfo(at).absolutePath());
    // A link in a file's place leads to a file, one in a folder's place to a folder.
    const bool filePlace = QLatin1String(c.entry) == QLatin1String(c.at);
    const QString outsideFile = outside + QStringLiteral("x.txt");
    if (filePlace && c.setUp == kLinkOutside) testenv::WriteBytes(outsideFile, "outside");
    switch (c.setUp) {
      case kNothing: break;
      case kFile: testenv::WriteBytes(at, "old"); break;
      case kFolder: QDir().mkpath(at); break;
      case kLinkOutside: ASSERT_TRUE(QFile::link(filePlace ? outsideFile : outside, at)) << c.label; break;
      case kLinkInside: ASSERT_TRUE(QFile::link(inside, at)) << c.label; break;
      case kLinkToTarget: ASSERT_TRUE(QFile::link(target, at)) << c.label; break;
      case kDanglingLink: ASSERT_TRUE(QFile::link(root + QStringLiteral("nowhere"), at)) << c.label; break;
    }
    const QString zip = root + QStringLiteral("a.zip");
    ASSERT_TRUE(zipfixture::WriteArchive(zip, {{c.entry, "new"}})) << c.label;
    const auto before = zipfixture::Snapshot(root);
    const TZipResult result = TZipArchive::Extract(zip, target);
    EXPECT_EQ(result.ok, c.extracted) << c.label << ": " << qPrintable(result.error);
    if (c.extracted) {
      EXPECT_EQ(testenv::ReadBytes(target + QLatin1String(c.entry)), QByteArray("new")) << c.label;
      EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("nowhere"))) << c.label;
    } else {
      EXPECT_EQ(zipfixture::Snapshot(root), before) << c.label;
    }
  }
}

// An archive of many entries is unpacked on two threads: every file comes
// back whole, and a damaged entry, a full disk or a cancel late in the
// archive leaves the target exactly as it was.
TEST(ZipArchive, ManyEntriesComeBackWholeOrNotAtAll) {
  QRandomGenerator random(5);
  const QString work = Folder("work");
  for (int i = 0; i < 300; ++i) {
    const int size = 1000 + int(random.bounded(15000));
    testenv::WriteBytes(work + QStringLiteral("olvanta/files/d%1/f%2.bin").arg(i % 10).arg(i),
                        i % 2 ? Noise(random, size) : QByteArray("text ").repeated(size / 5));
  }
  // The last entry of the archive.
  const QByteArray marker = QByteArray("MARKER-").repeated(20000);
  testenv::WriteBytes(work + QStringLiteral("zz/last.txt"), marker);
  const QString zip = Folder("out") + QStringLiteral("many.zip");
  ASSERT_TRUE(TZipArchive::Create(work, zip, 3, TLinkAtName::Replace).ok);
  const QString back = Folder("back");
  ASSERT_TRUE(TZipArchive::Extract(zip, back).ok);
  EXPECT_EQ(zipfixture::Snapshot(back), zipfixture::Snapshot(work));

  // The same files stored, so that the last one's data can be damaged by hand.
  std::vector<TRawEntry> entries;
  const QMap<QString, QByteArray> tree = zipfixture::Snapshot(work);
  for (auto it = tree.cbegin(); it != tree.cend(); ++it)
    if (!it.key().endsWith(QLatin1Char('/')))
      entries.push_back({it.key().toUtf8(), it.value(), TRawEntry::File, true});
  const QString damaged = testenv::Root() + QStringLiteral("/damaged.zip");
  ASSERT_TRUE(zipfixture::WriteArchive(damaged, entries));
  ASSERT_TRUE(zipfixture::PatchBytes(damaged, "MARKER-MARKER-", "MARKER-MARKEX-"));

  enum TFault { kDamaged, kFullDisk, kCancelled };
  for (const TFault fault : {kDamaged, kFullDisk, kCancelled}) {
    const QString target = Folder("target");
    testenv::WriteBytes(target + QStringLiteral("olvanta/files/d1/f1.bin"), "old");
    const auto before = zipfixture::Snapshot(target);
    TZipResult result;
    if (fault == kDamaged) {
      result = TZipArchive::Extract(damaged, target);
    } else if (fault == kFullDisk) {
      const TFileSizeLimit full(64 * 1024);
      ASSERT_TRUE(full.Applied());
      result = TZipArchive::Extract(zip, target);
    } else {
      result = TZipArchive::Extract(zip, target, [](qint64 done, qint64 total) { return done < total / 2; });
    }
    EXPECT_FALSE(result.ok) << fault;
    EXPECT_EQ(result.cancelled, fault == kCancelled) << fault;
    EXPECT_EQ(result.systemReason, fault == kFullDisk ? qt_error_string(EFBIG) : QString()) << fault;
    EXPECT_EQ(zipfixture::Snapshot(target), before) << fault << ": " << qPrintable(result.error);
  }
}

// The progress is asked once every byte is unpacked and before anything is
// moved into the target, on one thread and on two, and a cancel at that
// last report (or at any other) leaves the target as it was.
TEST(ZipArchive, TheLastReportComesBeforeTheMoveAndCanCancel) {
  struct {
    const char* label;
    std::vector<TRawEntry> entries;
  } archives[] = {
      {"one thread", {{"a.txt", "alpha"}, {"sub/b.txt", QByteArray("beta ").repeated(2000)}}},
      {"two threads", {}},
  };
  for (int i = 0; i < 12; ++i)
    archives[1].entries.push_back({"d/e" + QByteArray::number(i), QByteArray(256 * 1024, 'e'), TRawEntry::File, true});
  for (const auto& archive : archives) {
    SCOPED_TRACE(archive.label);
    const QString zip = testenv::Root() + QStringLiteral("/reports.zip");
    ASSERT_TRUE(zipfixture::WriteArchive(zip, archive.entries));
    const QString firstEntry = QString::fromUtf8(archive.entries.front().name);

    const QString target = Folder("target");
    int lastReports = 0;
    bool afterTheMove = false;
    const TZipResult whole = TZipArchive::Extract(zip, target, [&](qint64 done, qint64 total) {
      if (done == total) {
        ++lastReports;
        afterTheMove = afterTheMove || QFileInfo::exists(target + firstEntry);
      }
      return true;
    });
    ASSERT_TRUE(whole.ok) << qPrintable(whole.error);
    EXPECT_GE(lastReports, 1) << "no report with every byte unpacked";
    EXPECT_FALSE(afterTheMove) << "a report with every byte unpacked came after the move";

    const struct {
      const char* label;
      std::function<bool(qint64 done, qint64 total)> goOn;
    } cancels[] = {
        {"at the start", [](qint64, qint64) { return false; }},
        {"at half", [](qint64 done, qint64 total) { return done < total / 2; }},
        {"at the last report", [](qint64 done, qint64 total) { return done < total; }},
    };
    for (const auto& cancel : cancels) {
      const QString kept = Folder("kept");
      testenv::WriteBytes(kept + firstEntry, "old");
      const auto before = zipfixture::Snapshot(kept);
      const TZipResult result = TZipArchive::Extract(zip, kept, cancel.goOn);
      EXPECT_FALSE(result.ok) << cancel.label;
      EXPECT_TRUE(result.cancelled) << cancel.label;
      EXPECT_TRUE(zipfixture::Snapshot(kept) == before)
          << cancel.label << ": the target holds " << zipfixture::Snapshot(kept).keys().join(QLatin1Char(' ')).toStdString();
    }
  }
}

// While it lives: right after the archive `zip` is first opened, the file
// `other` is renamed over its name. Counts the opens of `zip`.
class TSwapAtOpen {
 public:
  TSwapAtOpen(const QString& zip, const QString& other) {
    SetFaultHandler([this, zip = QFile::encodeName(zip), other = QFile::encodeName(other)](TFaultPoint point,
                                                                                           const QByteArray& path) {
      if (point == TFaultPoint::ArchiveOpened && path == zip && opens_++ == 0)
        ::rename(other.constData(), zip.constData());
    });
  }
  ~TSwapAtOpen() { SetFaultHandler({}); }
  TSwapAtOpen(const TSwapAtOpen&) = delete;
  TSwapAtOpen& operator=(const TSwapAtOpen&) = delete;
  int Opens() const { return opens_; }

 private:
  std::atomic<int> opens_{0};
};

// The file the first reader opened is the one every thread unpacks: an
// archive renamed over the name right after that open is never read, though
// it holds as many entries of the same sizes (a stranger's link to another
// archive of the user's, say). The first thread waits until the second has
// begun its share, so that both read.
TEST(ZipArchive, AnOpenUnpacksOnlyTheArchiveItOpened) {
  std::vector<TRawEntry> own, other;
  for (int i = 0; i < 24; ++i) {
    const QByteArray name = "d" + QByteArray::number(i % 4) + "/e" + QByteArray::number(i) + ".bin";
    own.push_back({name, QByteArray(128 * 1024, char('a' + i)), TRawEntry::File, true});
    other.push_back({name, QByteArray(128 * 1024, '#'), TRawEntry::File, true});
  }
  const QString dir = Folder("archives");
  const QString zip = dir + QStringLiteral("project.zip");
  const QString privateZip = dir + QStringLiteral("private.zip");
  const QString link = dir + QStringLiteral("link");
  ASSERT_TRUE(zipfixture::WriteArchive(zip, own));
  ASSERT_TRUE(zipfixture::WriteArchive(privateZip, other));
  ASSERT_TRUE(QFile::link(privateZip, link));

  const TSwapAtOpen swap(zip, link);
  const QString target = Folder("target");
  const QString last = QString::fromUtf8(own.back().name);
  const bool twoThreads = QThread::idealThreadCount() > 1;
  bool waited = false, secondBegan = false;
  const TZipResult result = TZipArchive::Extract(zip, target, [&](qint64 done, qint64) {
    if (done == 0 || waited || !twoThreads) return true;
    waited = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!secondBegan && std::chrono::steady_clock::now() < deadline) {
      const QStringList stages =
          QDir(target).entryList({QStringLiteral(".unzip-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
      secondBegan = !stages.isEmpty() && QFileInfo::exists(target + stages.first() + QLatin1Char('/') + last);
      if (!secondBegan) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  });
  EXPECT_EQ(swap.Opens(), 1) << "the archive was opened more than once";
  EXPECT_EQ(testenv::ReadBytes(zip), testenv::ReadBytes(privateZip)) << "the name holds the other archive";
  if (twoThreads) {
    EXPECT_TRUE(secondBegan) << "the second thread took no entry within two minutes";
  }
  ASSERT_TRUE(result.ok) << qPrintable(result.error);
  const QMap<QString, QByteArray> unpacked = zipfixture::Snapshot(target);
  QStringList names, others;
  for (const TRawEntry& entry : own) {
    const QString name = QString::fromUtf8(entry.name);
    names << name.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') << name;
    if (unpacked.value(name) != entry.data) others << name;
  }
  names.removeDuplicates();
  names.sort();
  EXPECT_EQ(unpacked.keys(), names);
  EXPECT_EQ(others, QStringList()) << "entries unpacked from another archive";
}

// The ratio of what an archive unpacks to is taken to the size of the file
// opened: a large file renamed over the name after the open lets no bomb of
// many small entries through.
TEST(ZipArchive, TheRatioIsTakenToTheFileOpened) {
  const QString dir = Folder("archives");
  const QString zip = dir + QStringLiteral("bomb.zip");
  const QString large = dir + QStringLiteral("large.bin");
  ASSERT_TRUE(zipfixture::WriteArchive(zip, SmallZeroEntries(40)));
  ASSERT_TRUE(testenv::WriteBytes(large, QByteArray(1 << 20, 'x')));
  const TSwapAtOpen swap(zip, large);
  const QString target = Folder("target");
  const TZipResult result = TZipArchive::Extract(zip, target);
  EXPECT_EQ(swap.Opens(), 1) << "the archive was opened more than once";
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.error.contains(QLatin1String("not a plausible ratio"))) << qPrintable(result.error);
  EXPECT_TRUE(zipfixture::Snapshot(target).isEmpty());
}

// What stands at an archive's name is opened without waiting and read only
// when it is a regular file, a link to one included: a named pipe (which
// has no writer), a device or a folder is refused by every reading
// operation, saying what it is, before anything is read from it.
TEST(ZipArchive, OnlyARegularFileIsReadAsAnArchive) {
  const QString dir = Folder("named");
  const QString zip = dir + QStringLiteral("real.zip");
  ASSERT_TRUE(zipfixture::WriteArchive(zip, {{"a.txt", "alpha"}}));
  const nonfiles::TNames names = nonfiles::Make(dir, zip, QStringLiteral(".zip"));
  // A read that waits for a writer of the pipe is freed after a minute, by
  // one, and the case fails.
  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false, hung = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished) {
      if (changed.wait_for(lock, std::chrono::minutes(1)) == std::cv_status::timeout && !finished) {
        hung = true;
        const int writer = ::open(QFile::encodeName(names.pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
      }
    }
  });
  for (const nonfiles::TNamed& c : names.cases) {
    SCOPED_TRACE(c.label);
    const QString target = Folder("target");
    QList<TZipEntry> entries;
    const TZipResult results[] = {TZipArchive::Extract(c.name, target), TZipArchive::Test(c.name),
                                  TZipArchive::List(c.name, entries)};
    {
      const std::lock_guard<std::mutex> lock(mutex);
      EXPECT_FALSE(hung) << "a read waited for a writer of the pipe";
      changed.notify_one();  // a minute again for the next case
    }
    for (const TZipResult& result : results) {
      EXPECT_EQ(result.ok, !c.kind) << qPrintable(result.error);
      if (c.kind) {
        EXPECT_EQ(result.error, nonfiles::Refusal(c.name, c.kind));
      }
    }
    EXPECT_EQ(zipfixture::Snapshot(target).keys(), c.kind ? QStringList() : QStringList{QStringLiteral("a.txt")});
  }
  {
    const std::lock_guard<std::mutex> lock(mutex);
    finished = true;
  }
  changed.notify_one();
  watchdog.join();
  // A link that leads nowhere names no archive.
  const QString nowhere = dir + QStringLiteral("nowhere.zip");
  ASSERT_TRUE(QFile::link(dir + QStringLiteral("gone.zip"), nowhere));
  EXPECT_EQ(TZipArchive::Test(nowhere).error, QStringLiteral("The archive %1 does not exist").arg(nowhere));
}

TEST(ZipArchive, DamagedArchivesAreRefused) {
  const QString good = testenv::Root() + QStringLiteral("/good.zip");
  ASSERT_TRUE(zipfixture::WriteArchive(good, {{"a.txt", QByteArray("abcdefgh").repeated(5000)}}));
  const QByteArray bytes = testenv::ReadBytes(good);
  QByteArray flipped = bytes;
  flipped[60] = char(flipped[60] ^ 0x55);  // inside the compressed data
  const struct {
    const char* label;
    QByteArray bytes;
  } cases[] = {
      {"not a zip", QByteArray("this is not an archive").repeated(20)},
      {"empty file", QByteArray()},
      {"cut short", bytes.left(bytes.size() / 2)},
      {"flipped data", flipped},
  };
  for (const auto& c : cases) {
    const QString zip =
        testenv::Root() + QStringLiteral("/") + QLatin1String(c.label) + QStringLiteral(".zip");
    testenv::WriteBytes(zip, c.bytes);
    const QString target = Folder("target");
    EXPECT_FALSE(TZipArchive::Test(zip).ok) << c.label;
    EXPECT_FALSE(TZipArchive::Extract(zip, target).ok) << c.label;
    EXPECT_TRUE(QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) << c.label;
  }
  EXPECT_FALSE(TZipArchive::Extract(testenv::Root() + QStringLiteral("/missing.zip"), Folder("t")).ok);
}

TEST(ZipArchive, ArchivesAreReadableByTheSystemTools) {
  const QString work = Folder("work");
  zipfixture::MakeWorkFolder(work);
  const QString zip = Folder("out") + QStringLiteral("p.zip");
  ASSERT_TRUE(TZipArchive::Create(work, zip, 3, TLinkAtName::Replace).ok);
  const auto unzip = zipfixture::Run(QStringLiteral("unzip"), {QStringLiteral("-t"), zip});
  EXPECT_EQ(unzip.exitCode, 0) << unzip.output.constData();
  const auto python =
      zipfixture::Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"),
                                                           QStringLiteral("import sys, zipfile\n"
                                                                          "z = zipfile.ZipFile(sys.argv[1])\n"
                                                                          "assert z.testzip() is None\n"
                                                                          "print(len(z.namelist()))"),
                                                           zip});
  EXPECT_EQ(python.exitCode, 0) << python.output.constData();

  // And what the system's zip writes opens here.
  const QString other = Folder("other") + QStringLiteral("p.zip");
  const auto zipped = zipfixture::Run(
      QStringLiteral("zip"),
      {QStringLiteral("-3"), QStringLiteral("-r"), QStringLiteral("-q"), other, QStringLiteral(".")}, work);
  ASSERT_EQ(zipped.exitCode, 0) << zipped.output.constData();
  const QString back = Folder("back");
  ASSERT_TRUE(TZipArchive::Extract(other, back).ok);
  EXPECT_EQ(zipfixture::Snapshot(back), zipfixture::Snapshot(work));
}

}  // namespace
