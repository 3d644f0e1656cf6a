#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/document/OverlayStore.h"
#include "core/import/ImportWriter.h"
#include "core/import/ImportTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/PictureFiles.h"
#include "support/QtPrinters.h"

namespace {

using namespace importfixture;
using namespace placemarkcol;

const QByteArray kDocStart =
    "<zariroviz src=\"map.swf\" type=\"world\" width=\"800\" height=\"400\"><module><config id=\"testmode\" "
    "value=\"on\"/></module>";

TImportJob Job(TImportKind kind, const QString& project, TPlacemarkImportStyle style = {}) {
  return {kind, project + QStringLiteral("project.xml"), project, WorldPosition(), style};
}

QByteArray Document(const QString& project) { return testenv::ReadBytes(project + QStringLiteral("project.xml")); }

TEST(ImportWriter, EachKindWritesItsElementInTheImportLayout) {
  TPlacemarkImportStyle boxes;
  boxes.Over = TMouseOverLook::InfoBoxHorizontal;
  boxes.OverBox.BgAlpha = 80;
  boxes.OverBox.RoundCorner = false;
  boxes.Click = TClickLook::InfoBoxVertical;
  boxes.ClickBox.BorderColor = QStringLiteral("FF0000");
  QStringList boxRow = GoodPlacemark();
  boxRow[OverText] = QStringLiteral(" over <b>text</b>");
  boxRow[OverAnchor] = QStringLiteral(" 0");
  boxRow[ClickText] = QStringLiteral("click");
  boxRow[ClickAnchor] = QStringLiteral("9");
  boxRow[Url] = QStringLiteral("ignored");
  QStringList lineRow = GoodLine();
  lineRow[11] = QStringLiteral(" https://example.org/a?b=1&c=2 ");
  lineRow[12] = QStringLiteral("_blank");
  lineRow[13] = QStringLiteral(" tip ");
  const struct {
    const char* what;
    TImportKind kind;
    QStringList row;
    TPlacemarkImportStyle style;
    QByteArray element;
  } cases[] = {
      {"placemark, style tooltip, url", TImportKind::Placemark, GoodPlacemark(), {},
       "\r\n\t<point id=\"1\" x=\"405.22\" y=\"77.25\" categoryid=\"0\">"
       "\r\n\t\t<data id=\"name\"><![CDATA[Paris]]></data>"
       "\r\n\t\t<data id=\"labeltxt\" position=\"3\"><![CDATA[]]></data>"
       "\r\n\t\t<data id=\"pointtype\" value=\"icons/standard/dot_red.swf\"/>"
       "\r\n\t\t<data id=\"angle\" value=\"0\"/>"
       "\r\n\t\t<data id=\"scale\" value=\"100\"/>"
       "\r\n\t\t<data id=\"pointover\" type=\"styletooltip\">"
       "\r\n\t\t\t<styletooltip boxtype=\"1\" boxbgcolor=\"FFFFFF\" boxalpha=\"90\" boxwidth=\"240\" "
       "boxbordercolor=\"000000\" disableroundcorner=\"no\">"
       "\r\n\t\t\t\t<txt><![CDATA[]]></txt>"
       "\r\n\t\t\t</styletooltip>"
       "\r\n\t\t</data>"
       "\r\n\t\t<data id=\"pointclick\" type=\"url\"><url src=\"\" target=\"\"/></data>"
       "\r\n\t</point>\r\n"},
      {"placemark, info boxes", TImportKind::Placemark, boxRow, boxes,
       "\r\n\t<point id=\"1\" x=\"405.22\" y=\"77.25\" categoryid=\"0\">"
       "\r\n\t\t<data id=\"name\"><![CDATA[Paris]]></data>"
       "\r\n\t\t<data id=\"labeltxt\" position=\"3\"><![CDATA[]]></data>"
       "\r\n\t\t<data id=\"pointtype\" value=\"icons/standard/dot_red.swf\"/>"
       "\r\n\t\t<data id=\"angle\" value=\"0\"/>"
       "\r\n\t\t<data id=\"scale\" value=\"100\"/>"
       "\r\n\t\t<data id=\"pointover\" type=\"infobox\">"
       "\r\n\t\t\t<infobox iboxtype=\"2\" iboxbgcolor=\"FFFFFF\" iboxbgalpha=\"80\" iboxbordercolor=\"CCCCCC\" "
       "iboxsymbolcolor=\"000000\" iboxorientation=\"0\" disableroundcorner=\"yes\">"
       "\r\n\t\t\t\t<iboxtxt iboxtxtw=\"150\" iboxtxth=\"150\"><![CDATA[ over <b>text</b>]]></iboxtxt>"
       "\r\n\t\t\t\t<iboximg iboximgw=\"150\" iboximgh=\"150\" src=\"\" link=\"\" target=\"\"/>"
       "\r\n\t\t\t</infobox>"
       "\r\n\t\t</data>"
       "\r\n\t\t<data id=\"pointclick\" type=\"infobox\">"
       "\r\n\t\t\t<infobox iboxtype=\"1\" iboxbgcolor=\"FFFFFF\" iboxbgalpha=\"100\" iboxbordercolor=\"FF0000\" "
       "iboxsymbolcolor=\"000000\" iboxorientation=\"9\" disableroundcorner=\"no\">"
       "\r\n\t\t\t\t<iboxtxt iboxtxtw=\"150\" iboxtxth=\"150\"><![CDATA[click]]></iboxtxt>"
       "\r\n\t\t\t\t<iboximg iboximgw=\"150\" iboximgh=\"150\" src=\"\" link=\"\" target=\"\"/>"
       "\r\n\t\t\t</infobox>"
       "\r\n\t\t</data>"
       "\r\n\t</point>\r\n"},
      {"line", TImportKind::Line, lineRow, {},
       "\r\n\t<line id=\"1\" categoryid=\"0\">"
       "\r\n\t\t<data id=\"name\"><![CDATA[Route]]></data>"
       "\r\n\t\t<data id=\"linefrom\" x=\"400.00\" y=\"163.64\" arrowtype=\"none\" arrowpos=\"0\"/>"
       "\r\n\t\t<data id=\"lineto\" x=\"600.00\" y=\"285.94\" arrowtype=\"dots\" arrowpos=\"99\"/>"
       "\r\n\t\t<data id=\"linepara\" linelen=\"4\" linediff=\"8\" color=\"00ff00\" thickness=\"2\" opacity=\"80\"/>"
       "\r\n\t\t<data id=\"lineclick\" type=\"url\"><url src=\"https://example.org/a?b=1&amp;c=2\" "
       "target=\"_blank\"/></data>"
       "\r\n\t\t<data id=\"lineover\" type=\"tooltip\"><tooltip><![CDATA[ tip ]]></tooltip></data>"
       "\r\n\t</line>\r\n"},
      {"curve", TImportKind::Curve, GoodCurve(), {},
       "\r\n\t<curve id=\"1\" categoryid=\"5\">"
       "\r\n\t\t<data id=\"name\"><![CDATA[Arc]]></data>"
       "\r\n\t\t<data id=\"curvefrom\" x=\"400.00\" y=\"163.64\" arrowtype=\"filltri\" arrowpos=\"0\"/>"
       "\r\n\t\t<data id=\"curveto\" x=\"600.00\" y=\"285.94\" arrowtype=\"dots\" arrowpos=\"99\"/>"
       "\r\n\t\t<data id=\"curvect\" x=\"500.00\" y=\"141.40\"/>"
       "\r\n\t\t<data id=\"curvepara\" color=\"ffcc00\" thickness=\"3\" opacity=\"050\"/>"
       "\r\n\t\t<data id=\"curveclick\" type=\"url\"><url src=\"\" target=\"\"/></data>"
       "\r\n\t\t<data id=\"curveover\" type=\"tooltip\"><tooltip><![CDATA[]]></tooltip></data>"
       "\r\n\t</curve>\r\n"},
      {"text label", TImportKind::TextLabel, GoodLabel(), {},
       "\r\n\t<ctxtlabel id=\"1\" x=\"400.00\" y=\"163.64\" categoryid=\"0\">"
       "\r\n\t\t<data id=\"name\"><![CDATA[Ocean]]></data>"
       "\r\n\t\t<data id=\"labeltxt\"><![CDATA[Atlantic]]></data>"
       "\r\n\t\t<data id=\"txtlabelbgcolor\" value=\"FFFFFF\" bgalpha=\"50\" enable=\"yes\"/>"
       "\r\n\t\t<data id=\"txtlabelwidth\" value=\"0\"/>"
       "\r\n\t\t<data id=\"centeredtext\" enable=\"yes\"/>"
       "\r\n\t</ctxtlabel>\r\n"},
  };
  for (const auto& c : cases) {
    const QString project = MakeProject(QStringLiteral("golden"));
    const TImportResult result = WriteImport(Grid(c.kind, {c.row}), Job(c.kind, project, c.style));
    ASSERT_EQ(result.Status, TImportStatus::Saved) << c.what;
    EXPECT_EQ(result.Written, 1) << c.what;
    EXPECT_EQ(Document(project), kDocStart + c.element + "</zariroviz>") << c.what;
  }
}

TEST(ImportWriter, StandardTooltipsStandOnTheirOwnLine) {
  const QString project = MakeProject(QStringLiteral("standard"));
  TPlacemarkImportStyle style;
  style.Over = TMouseOverLook::StandardTooltip;
  QStringList row = GoodPlacemark();
  row[Tooltip] = QStringLiteral("a tip");
  ASSERT_EQ(WriteImport(Grid(TImportKind::Placemark, {row}), Job(TImportKind::Placemark, project, style)).Status,
            TImportStatus::Saved);
  EXPECT_TRUE(Document(project).contains("\r\n\t\t<data id=\"pointover\" type=\"tooltip\">"
                                         "\r\n\t\t\t<tooltip><![CDATA[a tip]]></tooltip>\r\n\t\t</data>"));
  style.Over = TMouseOverLook::StyleTooltip2;
  style.TooltipRoundCorner = false;
  style.TooltipBorderColor = QStringLiteral("123456");
  ASSERT_EQ(WriteImport(Grid(TImportKind::Placemark, {row}), Job(TImportKind::Placemark, project, style)).Status,
            TImportStatus::Saved);
  EXPECT_TRUE(Document(project).contains("<point id=\"2\""));
  EXPECT_TRUE(Document(project).contains("boxtype=\"2\" boxbgcolor=\"FFFFFF\" boxalpha=\"90\" boxwidth=\"240\" "
                                         "boxbordercolor=\"123456\" disableroundcorner=\"yes\">"));
}

TEST(ImportWriter, IdsFollowTheHighestOfTheKindInTheSameDocument) {
  const struct {
    TImportKind kind;
    QByteArray existing;
    int rows;
    QStringList ids;
  } cases[] = {
      {TImportKind::Curve, "<curve id=\"3\"/><line id=\"40\"/><curve id=\"7\"/>", 3, {"8", "9", "10"}},
      {TImportKind::TextLabel, "<ctxtlabel id=\"1\"/><ctxtlabel id=\"2\"/>", 2, {"3", "4"}},
      {TImportKind::Placemark, "<line id=\"5\"/><ctxtlabel id=\"9\"/>", 1, {"1"}},
      {TImportKind::Line, "<line id=\"x\"/><line id=\"2\"/>", 2, {"3", "4"}},
  };
  for (const auto& c : cases) {
    const QString project = MakeProject(QStringLiteral("ids"), c.existing);
    const TImportResult result =
        WriteImport(Grid(c.kind, QList<QStringList>(c.rows, Good(c.kind))), Job(c.kind, project));
    ASSERT_EQ(result.Status, TImportStatus::Saved);
    EXPECT_EQ(result.Written, c.rows);
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(project + QStringLiteral("project.xml")));
    QStringList written;
    for (const TOverlayListEntry& e : OverlayList(doc, TOverlayKind(int(c.kind))))  // the same order of kinds
      written << e.Id;
    EXPECT_EQ(written.mid(written.size() - c.rows), c.ids) << int(c.kind);
  }
}

TEST(ImportWriter, AllBlankGridSavesTheDocumentWithNothingAppended) {
  const QString project = MakeProject(QStringLiteral("blank"), "\t<line id=\"1\"/>\r\n");
  const QStringList blank = Row(TImportKind::Line, {{0, " "}, {13, "\t"}});
  const TImportResult result = WriteImport(Grid(TImportKind::Line, {blank, blank}), Job(TImportKind::Line, project));
  EXPECT_EQ(result.Status, TImportStatus::Saved);
  EXPECT_EQ(result.Written, 0);
  EXPECT_EQ(Document(project), kDocStart + "<line id=\"1\"/></zariroviz>");
}

// Many rows: a blank one and one at `unplaced` (a grid row) whose latitude
// has no map position (none: 0).
TTextGrid ManyLines(int count, int unplaced = 0) {
  QList<QStringList> rows;
  for (int i = 1; i <= count; ++i) {
    QStringList row = GoodLine();
    row[0] = QStringLiteral("Route %1").arg(i);
    row[1] = QString::number(i % 170 - 85);
    if (i == 5) row = Row(TImportKind::Line, {});
    if (i == unplaced) row[1] = QStringLiteral("north");
    rows << row;
  }
  return Grid(TImportKind::Line, rows);
}

TEST(ImportWriter, ALargeImportIsTheDocumentThatAppendingEveryRowAtOnceGives) {
  const QByteArray existing = "<line id=\"7\"/><point id=\"2\"/>";
  for (const int count : {1, 4096, 4097, 9000}) {
    SCOPED_TRACE(count);
    const QString project = MakeProject(QStringLiteral("large"), existing);
    const TTextGrid grid = ManyLines(count);
    TXmlDocument expected;
    ASSERT_TRUE(expected.Load(project + QStringLiteral("project.xml")));
    std::vector<TOverlayLine> lines;
    for (int row = 1; row < grid.RowCount(); ++row) {
      if (grid.IsBlankRow(row)) continue;
      TOverlayLine line;
      ASSERT_TRUE(LineOfRow(grid.Row(row), WorldPosition(), line));
      lines.push_back(line);
    }
    ASSERT_TRUE(OverlayAddAll(expected, lines, TOverlayIndent::Import()));
    const TImportResult result = WriteImport(grid, Job(TImportKind::Line, project));
    ASSERT_EQ(result.Status, TImportStatus::Saved);
    EXPECT_EQ(result.Written, int(lines.size()));
    // Where the two part, if they do (a whole-text comparison prints too much).
    const QByteArray written = Document(project), wanted = expected.ToText();
    qsizetype at = 0;
    while (at < written.size() && at < wanted.size() && written.at(at) == wanted.at(at)) ++at;
    EXPECT_EQ(written.mid(at, 80), wanted.mid(at, 80)) << "at byte " << at;
    EXPECT_EQ(written.size(), wanted.size());
    EXPECT_TRUE(written.endsWith("\t</line>\r\n</zariroviz>"));
  }
}

TEST(ImportWriter, ARowWithoutPositionFarIntoALargeImportWritesNothing) {
  for (const int unplaced : {2, 4097, 8999}) {
    SCOPED_TRACE(unplaced);
    const QString project = MakeProject(QStringLiteral("unplaced"));
    const QByteArray before = Document(project);
    const TImportResult result = WriteImport(ManyLines(9000, unplaced), Job(TImportKind::Line, project));
    EXPECT_EQ(result.Status, TImportStatus::NoPosition);
    EXPECT_EQ(result.Row, unplaced);
    EXPECT_EQ(Document(project), before);
    EXPECT_EQ(QDir(project).entryList(QDir::Files), QStringList{QStringLiteral("project.xml")}) << "no temporary file left";
  }
}

TEST(ImportWriter, FailuresWriteNothingAndLeaveTheDocumentWhole) {
  const QStringList row = GoodLine();
  {
    const QString project = MakeProject(QStringLiteral("noposition"));
    TImportJob job = Job(TImportKind::Line, project);
    job.Position = NoPosition();
    const QByteArray before = Document(project);
    const TImportResult result = WriteImport(Grid(TImportKind::Line, {Row(TImportKind::Line, {}), row}), job);
    EXPECT_EQ(result.Status, TImportStatus::NoPosition);
    EXPECT_EQ(result.Row, 2) << "the blank row is skipped";
    EXPECT_EQ(Document(project), before);
  }
  const QByteArray unloadable[] = {"<zariroviz><line></zariroviz>", "<mapdata/>", ""};
  for (const QByteArray& text : unloadable) {
    const QString project = MakeProject(QStringLiteral("unloadable"));
    testenv::WriteBytes(project + QStringLiteral("project.xml"), text);
    EXPECT_EQ(WriteImport(Grid(TImportKind::Line, {row}), Job(TImportKind::Line, project)).Status,
              TImportStatus::LoadFailed)
        << text.constData();
    EXPECT_EQ(Document(project), text);
  }
  const QString missing = MakeProject(QStringLiteral("missing"));
  QFile::remove(missing + QStringLiteral("project.xml"));
  EXPECT_EQ(WriteImport(Grid(TImportKind::Line, {row}), Job(TImportKind::Line, missing)).Status,
            TImportStatus::LoadFailed);
  EXPECT_FALSE(QFile::exists(missing + QStringLiteral("project.xml")));
}

TEST(ImportWriter, AFailedSaveKeepsTheOldDocumentAndRemovesThePicturesCopied) {
  const QString project = MakeProject(QStringLiteral("full"));
  const QString picture = testenv::MakeDir(QStringLiteral("pics")) + QStringLiteral("/photo.png");
  ASSERT_TRUE(WritePicture(picture, "PNG"));
  TPlacemarkImportStyle style;
  style.Over = TMouseOverLook::InfoBoxVertical;
  QStringList row = GoodPlacemark();
  row[OverImage] = picture;
  row[OverText] = QString(4000, QLatin1Char('x'));
  const QByteArray before = Document(project);
  TImportResult result;
  {
    TFileSizeLimit limit(before.size() + 2000);
    ASSERT_TRUE(limit.Applied());
    result = WriteImport(Grid(TImportKind::Placemark, {row}), Job(TImportKind::Placemark, project, style));
  }
  EXPECT_EQ(result.Status, TImportStatus::SaveFailed);
  EXPECT_TRUE(result.Error.contains(QStringLiteral("project.xml"))) << result.Error.toStdString();
  EXPECT_EQ(Document(project), before);
  EXPECT_EQ(QDir(project + QStringLiteral("files")).entryList(QDir::Files), QStringList());
}

TEST(ImportWriter, OnlyPicturesAreCopiedAndEachSourceOnce) {
  const QString project = MakeProject(QStringLiteral("pictures"));
  const QString pics = testenv::MakeDir(QStringLiteral("disk")) + QStringLiteral("/");
  ASSERT_TRUE(WritePicture(pics + QStringLiteral("a.jpg"), "JPEG"));
  ASSERT_TRUE(WritePicture(project + QStringLiteral("files/a.jpg"), "JPEG", Qt::blue));
  ASSERT_TRUE(WritePicture(pics + QStringLiteral("b.png"), "PNG"));
  ASSERT_TRUE(WritePicture(pics + QStringLiteral("other/b.png"), "PNG", Qt::green));
  ASSERT_TRUE(WriteGif(pics + QStringLiteral("c.gif")));
  testenv::WriteBytes(pics + QStringLiteral("id_rsa"), "-----BEGIN OPENSSH PRIVATE KEY-----\n");
  testenv::WriteBytes(pics + QStringLiteral("key.png"), "-----BEGIN OPENSSH PRIVATE KEY-----\n");
  ASSERT_TRUE(WritePicture(pics + QStringLiteral("bitmap.png"), "BMP"));
  const struct {
    QString cell;
    QString src;
  } cases[] = {
      {pics + QStringLiteral("a.jpg"), QStringLiteral("files/a001.jpg")},  // a.jpg is taken in the project
      {QStringLiteral(" ") + pics + QStringLiteral("b.png "), QStringLiteral("files/b.png")},
      {pics + QStringLiteral("other/b.png"), QStringLiteral("files/b001.png")},
      {pics + QStringLiteral("c.gif"), QStringLiteral("files/c.gif")},
      {pics + QStringLiteral("id_rsa"), QString()},
      {pics + QStringLiteral("key.png"), QString()},
      {pics + QStringLiteral("bitmap.png"), QStringLiteral("files/bitmap.png")},  // stored as a PNG
      {pics + QStringLiteral("none.png"), QString()},
      {pics, QString()},
      {QString(), QString()},
      {project + QStringLiteral("files/a.jpg"), QStringLiteral("files/a.jpg")},  // the project's own picture
  };
  TPlacemarkImportStyle style;
  style.Over = TMouseOverLook::InfoBoxHorizontal;
  style.Click = TClickLook::InfoBoxHorizontal;
  QList<QStringList> rows;
  for (const auto& c : cases) {
    QStringList row = GoodPlacemark();
    row[OverImage] = c.cell;
    row[ClickImage] = c.cell;  // the same source twice in a row is one copy
    rows << row << row;
  }
  ASSERT_EQ(WriteImport(Grid(TImportKind::Placemark, rows), Job(TImportKind::Placemark, project, style)).Status,
            TImportStatus::Saved);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(project + QStringLiteral("project.xml")));
  int i = 0;
  for (const auto& c : cases) {
    for (int twice = 0; twice < 2; ++twice, ++i) {
      TOverlayPoint point;
      ASSERT_TRUE(OverlayLoad(doc, QString::number(i + 1), point));
      EXPECT_EQ(point.Over.InfoBox.ImgSrc, c.src) << c.cell.toStdString();
      EXPECT_EQ(point.Click.InfoBox.ImgSrc, c.src) << c.cell.toStdString();
    }
  }
  EXPECT_EQ(QDir(project + QStringLiteral("files")).entryList(QDir::Files),
            (QStringList{"a.jpg", "a001.jpg", "b.png", "b001.png", "bitmap.png", "c.gif"}));
  for (const QString& name : QDir(project + QStringLiteral("files")).entryList(QDir::Files))
    EXPECT_TRUE(picturefiles::IsPublishedPicture(project + QStringLiteral("files/") + name));
  EXPECT_EQ(testenv::ReadBytes(project + QStringLiteral("files/b001.png")),
            testenv::ReadBytes(pics + QStringLiteral("other/b.png")));

  // Another import copies again, beside the copies of the first.
  ASSERT_EQ(WriteImport(Grid(TImportKind::Placemark, {rows.front()}), Job(TImportKind::Placemark, project, style)).Status,
            TImportStatus::Saved);
  EXPECT_TRUE(QFile::exists(project + QStringLiteral("files/a002.jpg")));
}

// An info box shows in the published page the picture it shows in the
// editor: a picture of another format is stored as the format its name
// gives, or under its own format's name.
TEST(ImportWriter, APictureOfAnotherFormatIsStoredAsItsNameSays) {
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  const QString project = MakeProject(QStringLiteral("formats"));
  const QString pics = testenv::MakeDir(QStringLiteral("disk")) + QStringLiteral("/");
  const struct {
    const char* file;
    const char* format;
    const char* src;
  } cases[] = {
      {"photo.jpg", "webp", "files/photo.jpg"},
      {"flag.gif", "webp", "files/flag.png"},
      {"plan.gif", "png", "files/plan.png"},
      {"view.webp", "webp", "files/view.png"},
  };
  TPlacemarkImportStyle style;
  style.Over = TMouseOverLook::InfoBoxHorizontal;
  style.Click = TClickLook::InfoBoxHorizontal;
  QList<QStringList> rows;
  for (const auto& c : cases) {
    QStringList row = GoodPlacemark();
    row[OverImage] = picturefiles::Write(pics + QLatin1String(c.file), c.format);
    row[ClickImage] = row[OverImage];
    rows << row;
  }
  ASSERT_EQ(WriteImport(Grid(TImportKind::Placemark, rows), Job(TImportKind::Placemark, project, style)).Status,
            TImportStatus::Saved);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(project + QStringLiteral("project.xml")));
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TOverlayPoint point;
    ASSERT_TRUE(OverlayLoad(doc, QString::number(++i), point));
    EXPECT_EQ(point.Over.InfoBox.ImgSrc, QLatin1String(c.src));
    EXPECT_EQ(point.Click.InfoBox.ImgSrc, QLatin1String(c.src));
    EXPECT_TRUE(picturefiles::IsPublishedPicture(project + point.Over.InfoBox.ImgSrc));
  }
}

TEST(ImportWriter, ValuesAreTrimmedFreeTextsKeptAndControlCharactersDropped) {
  const QString project = MakeProject(QStringLiteral("texts"));
  QString controls;
  for (char16_t c : {0x00, 0x01, 0x08, 0x0B, 0x0C, 0x1F, 0xFFFE}) controls += QChar(c);
  QStringList label = GoodLabel();
  label[0] = QStringLiteral("  Ocean") + controls + QStringLiteral(" ]]> end");
  label[3] = QStringLiteral("A<br>B") + controls;
  label[4] = QStringLiteral(" 1 ");
  label[5] = QStringLiteral(" #00FF00 ");
  label[8] = QStringLiteral("yes");
  QStringList line = GoodLine();
  line[11] = QStringLiteral("http://x/") + controls;
  line[12] = controls + QStringLiteral("_top");
  TTextGrid labels = Grid(TImportKind::TextLabel, {label});
  ASSERT_EQ(WriteImport(labels, Job(TImportKind::TextLabel, project)).Status, TImportStatus::Saved);
  ASSERT_EQ(WriteImport(Grid(TImportKind::Line, {line}), Job(TImportKind::Line, project)).Status,
            TImportStatus::Saved);

  const QString path = project + QStringLiteral("project.xml");
  EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}), 0);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  TOverlayTextLabel read;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), read));
  EXPECT_EQ(read.Name, QStringLiteral("  Ocean ]]> end"));
  EXPECT_EQ(read.LabelText, QStringLiteral("A<br>B"));
  EXPECT_EQ(read.BgEnable, QStringLiteral("yes"));
  EXPECT_EQ(read.BgColor, QStringLiteral("00FF00"));
  EXPECT_EQ(read.CenteredText, QStringLiteral("no"));
  TOverlayLine readLine;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), readLine));
  EXPECT_EQ(readLine.Click.Src, QStringLiteral("http://x/"));
  EXPECT_EQ(readLine.Click.Target, QStringLiteral("_top"));
}

TEST(ImportWriter, SwitchColumnsWriteYesOnlyForOne) {
  const struct {
    const char* cell;
    const char* written;
  } cases[] = {{"1", "yes"}, {" 1 ", "yes"}, {"0", "no"}, {"", "no"}, {"2", "no"}, {"yes", "no"}, {"01", "no"}};
  for (const auto& c : cases) {
    QStringList row = GoodLabel();
    row[4] = QString::fromLatin1(c.cell);
    row[8] = QString::fromLatin1(c.cell);
    TOverlayTextLabel label;
    ASSERT_TRUE(TextLabelOfRow(row, WorldPosition(), label));
    EXPECT_EQ(label.BgEnable, QLatin1String(c.written)) << c.cell;
    EXPECT_EQ(label.CenteredText, QLatin1String(c.written)) << c.cell;
  }
}

}  // namespace
