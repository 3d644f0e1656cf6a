// The files the user picks from anywhere on the disk, each opened once and
// checked as opened: a picture, a data file of the tables and imports, a
// shapefile and the page the embed wizard reads. A pipe, a device behind a
// link and a folder are refused at once with the reader's message (a read
// that waits on the pipe fails the test, it does not hold it); a file over
// the reader's bound is refused; a link to a file is followed.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <functional>
#include <vector>

#include <shapefil.h>

#include "core/base/uLibrary.h"
#include "core/grid/GridDataCommands.h"
#include "core/localization/Trans.h"
#include "core/page/PictureIntake.h"
#include "platform/base/ShapeToPng.h"
#include "publish/uEmbedWizard.h"
#include "support/FakeUi.h"
#include "support/HangGuard.h"
#include "support/PictureFiles.h"
#include "support/ShapeFixture.h"
#include "support/TestEnv.h"

namespace {

enum class TKind { Pipe, DeviceLink, Folder, FileLink, OverBound };

const char* KindName(TKind kind) {
  switch (kind) {
    case TKind::Pipe:
      return "a pipe";
    case TKind::DeviceLink:
      return "a link to /dev/zero";
    case TKind::Folder:
      return "a folder";
    case TKind::FileLink:
      return "a link to a file";
    case TKind::OverBound:
      return "a file one byte over the bound";
  }
  return "";
}

struct TReader {
  const char* name;
  QString file;  // the name of the file picked
  qint64 bound;  // the largest file it reads; 0 for none
  // Writes a file it takes (and the files beside it that it reads too).
  std::function<void(const QString& path)> write;
  // Reads the file picked: the message it was refused with, empty when it
  // was taken.
  std::function<QString(const QString& path)> read;
  // The message for a file picked, or one beside it, that is no file.
  std::function<QString(const QString& picked, const QString& replaced)> notAFile;
  std::function<QString(const QString& picked)> tooLarge;
};

struct TCase {
  const TReader* reader;
  TKind kind;
  QString at;  // the name of the file put in place: the file picked, else one beside it
  bool taken;
};

// Puts `kind` at `path`, where a file the reader takes was written.
void Replace(const QString& path, TKind kind, qint64 bound) {
  const QByteArray local = QFile::encodeName(path);
  if (kind == TKind::OverBound) {
    // Beyond what was written, a hole: no room on the disk is taken.
    ASSERT_TRUE(QFile::resize(path, bound + 1));
    return;
  }
  if (kind == TKind::FileLink) {
    const QString target = QFileInfo(path).path() + QStringLiteral("/target-") + QFileInfo(path).fileName();
    ASSERT_TRUE(QFile::rename(path, target));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), local.constData()), 0);
    return;
  }
  QFile::remove(path);
  switch (kind) {
    case TKind::Pipe:
      ASSERT_EQ(::mkfifo(local.constData(), 0600), 0);
      break;
    case TKind::DeviceLink:
      ASSERT_EQ(::symlink("/dev/zero", local.constData()), 0);
      break;
    case TKind::Folder:
      ASSERT_TRUE(QDir().mkdir(path));
      break;
    default:
      break;
  }
}

class PickedFileReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGlobalStrings();
    FakeUi::Instance().Reset();
  }
};

TEST_F(PickedFileReaders, OnlyAFileIsReadAndNoReaderWaitsOnAPipe) {
  FakeUi& ui = FakeUi::Instance();
  const QByteArray dataBytes = GridFileBytes({{QStringLiteral("a"), QStringLiteral("b")}});
  const TReader picture{
      "picture", QStringLiteral("map.png"), kLargestPictureSource,
      [](const QString& path) { picturefiles::Write(path, "png", QSize(12, 8)); },
      [](const QString& path) -> QString {
        const TPictureSource source(path);
        if (source.IsPicture()) {
          EXPECT_EQ(source.Size(), QSize(12, 8));
        }
        return source.IsPicture() ? QString() : source.Reason();
      },
      [](const QString& picked, const QString&) -> QString { return picked + QStringLiteral(" is not a file"); },
      [](const QString&) -> QString { return QStringLiteral("the file is larger than 256 MiB"); }};
  const TReader dataFile{
      "data file", QStringLiteral("cities.txt"), kGridFileLimit,
      [&](const QString& path) { ASSERT_TRUE(testenv::WriteBytes(path, dataBytes)); },
      [&](const QString& path) -> QString {
        ui.Reset();
        const std::optional<QByteArray> bytes = GridReadFile(path);
        if (bytes) {
          EXPECT_EQ(*bytes, dataBytes);
        }
        return ui.MessageTexts().join(QLatin1Char('\n'));
      },
      [](const QString& picked, const QString&) -> QString { return FormatText(LocalText(TMsg::DataFileNotAFile), {picked}); },
      [](const QString& picked) -> QString {
        return FormatText(LocalText(TMsg::DataFileTooLarge), {picked, QStringLiteral("384.1"), QStringLiteral("384")});
      }};
  const TReader shapefile{
      "shapefile", QStringLiteral("land.shp"), 0,
      [](const QString& path) {
        shapefixture::TShapeSpec square;
        square.parts = {shapefixture::Rectangle(0, 0, 10, 10)};
        ASSERT_TRUE(shapefixture::WriteShapefile(path.chopped(4), SHPT_POLYGON, {square}));
      },
      [](const QString& path) -> QString {
        QString last;
        const int result = ConvertShapeToPng(QFile::encodeName(path).constData(),
                                             QFile::encodeName(path + QStringLiteral(".png")).constData(), 16, 16,
                                             0x9FC606, 0xFFFFFF, [&](int, const char* message) {
                                               if (message) last = QString::fromLocal8Bit(message);
                                             });
        return result == kShapeToPngOk ? QString() : last;
      },
      [](const QString& picked, const QString& replaced) -> QString {
        return QStringLiteral("Cannot open the shapefile ") + picked + QStringLiteral(": ") + replaced +
               QStringLiteral(" is not a file.");
      },
      {}};
  TfrmEmbedWizard wizard;
  const TReader page{
      "embed wizard's page", QStringLiteral("index.html"), TfrmEmbedWizard::LargestPage,
      [](const QString& path) { ASSERT_TRUE(testenv::WriteBytes(path, "<p>{cartoloom}</p>")); },
      [&](const QString& path) -> QString {
        ui.Reset();
        ui.fileAnswers.enqueue(Chosen(path));
        wizard.TntButton7Click();
        if (ui.messages.isEmpty()) {
          EXPECT_EQ(wizard.TntEdit2->text(), path);
        }
        return ui.MessageTexts().join(QLatin1Char('\n'));
      },
      [](const QString& picked, const QString&) -> QString {
        return QStringLiteral("Cannot read \"") + picked + QStringLiteral("\": it is not a file.");
      },
      [](const QString& picked) -> QString {
        return QStringLiteral("Cannot read \"") + picked +
               QStringLiteral("\": it is larger than 16 MiB, the largest page the wizard reads.");
      }};

  std::vector<TCase> cases;
  for (const TReader* reader : {&picture, &dataFile, &shapefile, &page})
    for (TKind kind : {TKind::Pipe, TKind::DeviceLink, TKind::Folder, TKind::FileLink, TKind::OverBound})
      if (kind != TKind::OverBound || reader->bound > 0) cases.push_back({reader, kind, reader->file, kind == TKind::FileLink});
  // The shapefile's index is read as well; its attribute table is not.
  cases.push_back({&shapefile, TKind::Pipe, QStringLiteral("land.shx"), false});
  cases.push_back({&shapefile, TKind::DeviceLink, QStringLiteral("land.shx"), false});
  cases.push_back({&shapefile, TKind::FileLink, QStringLiteral("land.shx"), true});
  cases.push_back({&shapefile, TKind::Pipe, QStringLiteral("land.dbf"), true});

  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reader->name << ", " << KindName(c.kind) << " at "
                                    << c.at.toStdString());
    const QString folder = testenv::MakeDir(QStringLiteral("case%1").arg(++n)) + QLatin1Char('/');
    const QString picked = folder + c.reader->file;
    const QString at = folder + c.at;
    c.reader->write(picked);
    Replace(at, c.kind, c.reader->bound);
    QString message;
    const bool ended = hangguard::EndsWithin({at}, [&] { message = c.reader->read(picked); });
    EXPECT_TRUE(ended) << "the read waited on the pipe";
    if (c.taken)
      EXPECT_EQ(message, QString());
    else if (c.kind == TKind::OverBound)
      EXPECT_EQ(message, c.reader->tooLarge(picked));
    else
      EXPECT_EQ(message, c.reader->notAFile(picked, at));
  }
}

}  // namespace
