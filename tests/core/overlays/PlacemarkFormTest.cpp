// Placemarks as the placemark page holds them: round trips through the work
// document, the icon's stored forms, angle and size by the icon's kind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/document/OverlayStore.h"
#include "core/overlays/PlacemarkForm.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

// Gives each test a project folder with three icon files and a path for its document. The document
// itself does not exist until a test calls Document, which has to happen before RoundTrip, since
// overlays are only added to a file that loads.
class PlacemarkForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ends in a slash because the tests and the icon values are joined to it by plain
    // concatenation.
    project = testenv::MakeDir(QStringLiteral("olvanta")) + QLatin1Char('/');
    // The files have to exist: IconValueOfPath gives an empty value for a missing one. Mine.SWF
    // has an upper-case extension to test that case does not matter there.
    for (const char* icon : {"icons/standard/dot_red.swf", "icons/standard/pin.png", "icons/userdefined/Mine.SWF"})
      ASSERT_TRUE(testenv::WriteBytes(project + QLatin1String(icon), "icon"));
    xml = project + QStringLiteral("project.xml");
  }
  void Document(const QByteArray& overlays) {
    ASSERT_TRUE(testenv::WriteBytes(xml, "<zariroviz src=\"map.swf\">" + overlays + "</zariroviz>"));
  }
  // Angle 45 and scale 150 differ from the values read for missing data, 0 and 100, so a lost
  // field is noticed. They survive only because the icon is a Flash file.
  TPlacemarkForm Form(const QString& name) const {
    TPlacemarkForm f;
    f.Name = name;
    f.Category = 4;
    f.LabelText = name + QStringLiteral(" <b>label</b>");
    f.LabelPosition = 0;
    f.X = QStringLiteral("12.35");
    f.Y = QStringLiteral("67.80");
    f.Icon = PlacemarkIconOfValue(project, QStringLiteral("icons/standard/dot_red.swf"));
    f.Angle = 45;
    f.Scale = 150;
    return f;
  }
  // Writes the form as a new placemark and reads it back.
  TPlacemarkForm RoundTrip(const TPlacemarkForm& form, QString* id = nullptr) {
    TOverlayPoint rec = PlacemarkRecord(form);
    // Adding puts the new id into the record, and the load below depends on it. Repeated calls add
    // further points to the same document instead of replacing the last.
    EXPECT_EQ(OverlayAddToFile(xml, rec), TOverlayFileResult::Saved);
    TOverlayPoint back;
    EXPECT_EQ(OverlayLoadFromFile(xml, rec.Id, back), TOverlayFileResult::Ok);
    if (id) *id = rec.Id;
    return PlacemarkFormOf(back, project);
  }
  QString project;
  QString xml;
};

TEST_F(PlacemarkForm, TextsSurviveTheDocumentAsTyped) {
  Document("");
  // The first text contains the sequence that ends a CDATA section, so it has to be split on
  // writing and joined on reading. The fourth must come back with its entity text neither decoded
  // nor escaped twice.
  const QString texts[] = {
      QStringLiteral("A ]]> B ]]]]>"),
      QStringLiteral("<font color=\"#FF0000\">x < y & z</font>"),
      QStringLiteral("Zürich – 東京 – Αθήνα"),
      QStringLiteral("&amp; stays &amp;"),
      QStringLiteral("two\nlines"),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    TPlacemarkForm form = Form(text);
    form.Over.Kind = TMouseOverKind::InfoBoxV;
    form.Over.Description = text;
    form.Click.Kind = TMouseClickKind::InfoBoxH;
    // Doubled so that the click text differs from the mouse-over text and a mix-up of the two
    // shows.
    form.Click.Description = text + text;
    EXPECT_EQ(RoundTrip(form), form);
  }
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(xml));  // still well formed
}

TEST_F(PlacemarkForm, LineBreaksOfAnyKindReadBackAsLineFeeds) {
  Document("");
  TPlacemarkForm form = Form(QStringLiteral("a\r\nb"));
  form.Over.Kind = TMouseOverKind::StandardTooltip;
  form.Over.Description = QStringLiteral("c\r\nd");
  // An XML parser turns a carriage return with line feed into a single line feed, so the form that
  // comes back is not equal to the one written. The other round trips avoid carriage returns for
  // that reason.
  const TPlacemarkForm back = RoundTrip(form);
  EXPECT_EQ(back.Name, QStringLiteral("a\nb"));
  EXPECT_EQ(back.Over.Description, QStringLiteral("c\nd"));
}

TEST_F(PlacemarkForm, AngleAndSizeAreWrittenForFlashIconsOnly) {
  const struct {
    const char* icon;
    const char* angle;
    const char* scale;
  } cases[] = {
      {"icons/standard/dot_red.swf", "45", "150"},
      {"icons/userdefined/Mine.SWF", "45", "150"},
      {"icons/standard/pin.png", "0", "100"},
      {"../elsewhere/foreign.swf", "45", "150"},  // kept as text, still a Flash icon
      {"C:\\maps\\pin.PNG", "0", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    TPlacemarkForm form = Form(QStringLiteral("P"));
    // The extension decides, in any letter case: Mine.SWF keeps 45 and 150, while pin.PNG gets 0
    // and 100 whatever the form says. The icon's place plays no part, and its text is stored
    // unchanged even when it lies outside the project.
    form.Icon = PlacemarkIconOfValue(project, QString::fromUtf8(c.icon));
    const TOverlayPoint rec = PlacemarkRecord(form);
    EXPECT_EQ(rec.PointType, QString::fromUtf8(c.icon));
    EXPECT_EQ(rec.Angle, QLatin1String(c.angle));
    EXPECT_EQ(rec.Scale, QLatin1String(c.scale));
  }
}

TEST_F(PlacemarkForm, IconsAreStoredRelativeOnlyInsideTheProjectIconsFolder) {
  const QString outside = testenv::MakeDir(QStringLiteral("outside")) + QStringLiteral("/x.png");
  ASSERT_TRUE(testenv::WriteBytes(outside, "icon"));
  // The link's own path is inside the icons folder but its target is not, so comparing path texts
  // is not enough and links must be resolved.
  ASSERT_TRUE(QFile::link(outside, project + QStringLiteral("icons/standard/link.png")));
  const struct {
    QString path;
    const char* value;
  } cases[] = {
      {project + QStringLiteral("icons/standard/pin.png"), "icons/standard/pin.png"},
      {project + QStringLiteral("icons/standard/../userdefined/Mine.SWF"), "icons/userdefined/Mine.SWF"},
      {outside, ""},
      {project + QStringLiteral("project.xml"), ""},
      {project + QStringLiteral("icons/standard/link.png"), ""},  // leads outside
      {project + QStringLiteral("icons/standard/missing.png"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // The result is a cleaned path relative to the project: icons/standard/../userdefined/Mine.SWF
    // becomes icons/userdefined/Mine.SWF. An empty value means the path was refused.
    EXPECT_EQ(IconValueOfPath(project, c.path), QString::fromUtf8(c.value));
    TPlacemarkIcon icon = PlacemarkIconOfValue(project, DefaultPlacemarkIcon());
    const TPlacemarkIcon before = icon;
    // Returns true exactly when the path has a value. On a refusal the icon keeps its previous
    // state, which is why it starts from the default and not empty.
    EXPECT_EQ(SetPlacemarkIconPath(project, c.path, icon), *c.value != 0);
    if (!*c.value) {
      EXPECT_EQ(icon, before);
    }
  }
}

TEST_F(PlacemarkForm, StoredIconValuesAreOpenedOnlyInsideTheIconsFolder) {
  // Here the text alone decides, unlike with a picked path: a file that is not there yet still
  // gets a path. Refused are steps out of the icons folder, even if they stay within the project,
  // absolute paths, backslashes and a folder name in other letter case.
  const struct {
    const char* value;
    bool opened;
  } cases[] = {
      {"icons/standard/dot_red.swf", true},
      {"icons/standard/not-yet-there.png", true},
      {"icons/../project.xml", false},
      {"icons/standard/../../../x.png", false},
      {"/etc/passwd", false},
      {"icons\\standard\\pin.png", false},
      {"C:\\Users\\x\\AppData\\olvanta\\icons\\standard\\pin.png", false},
      {"Icons/standard/pin.png", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const TPlacemarkIcon icon = PlacemarkIconOfValue(project, QString::fromUtf8(c.value));
    EXPECT_EQ(icon.Value, QString::fromUtf8(c.value));
    // A refused value leaves the path empty but keeps the text, so saving a placemark does not
    // lose an icon that cannot be opened here.
    EXPECT_EQ(icon.Path, c.opened ? project + QString::fromUtf8(c.value) : QString());
    TPlacemarkForm form = Form(QStringLiteral("P"));
    form.Icon = icon;
    EXPECT_EQ(PlacemarkRecord(form).PointType, QString::fromUtf8(c.value));  // written back unchanged
  }
}

TEST_F(PlacemarkForm, StoredNumbersReadWithinTheSpinBoxRanges) {
  // Numbers beyond the range move to its nearest end: angle 400 to 180, scale 1000 to 300 and
  // scale 10 to 25. Text that is no whole number gives the default, so 12.5 reads as 0 and is not
  // rounded. Spaces around a number do no harm.
  const struct {
    const char* angle;
    const char* scale;
    int readAngle;
    int readScale;
  } cases[] = {
      {"45", "150", 45, 150},  {"-180", "25", -180, 25}, {"400", "1000", 180, 300},
      {"12.5", "x", 0, 100},   {"", "", 0, 100},         {" 30 ", "10", 30, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    TOverlayPoint rec;
    rec.Angle = QLatin1String(c.angle);
    rec.Scale = QLatin1String(c.scale);
    const TPlacemarkForm form = PlacemarkFormOf(rec, project);
    EXPECT_EQ(form.Angle, c.readAngle);
    EXPECT_EQ(form.Scale, c.readScale);
  }
}

TEST_F(PlacemarkForm, OlderDocumentsReadAndAreWrittenInTheCurrentLayout) {
  Document(
      "<point id=\"3\" x=\"1.00\" y=\"2.00\" name=\"Old name\">"
      "<data id=\"name\"><![CDATA[ignored]]></data>"
      "<data id=\"labeltxt\" position=\"1\"><![CDATA[L]]></data>"
      "<data id=\"pointtype\" value=\"icons/standard/dot_red.swf\"/>"
      "<data id=\"angle\" value=\"30\"/>"
      "<data id=\"pointover\" type=\"tooltip\"><tooltip><![CDATA[T]]></tooltip></data>"
      "<data id=\"pointclick\" type=\"url\"><url src=\"http://a\" target=\"_self\"/></data>"
      "</point>");
  TOverlayPoint rec;
  ASSERT_EQ(OverlayLoadFromFile(xml, QStringLiteral("3"), rec), TOverlayFileResult::Ok);
  TPlacemarkForm form = PlacemarkFormOf(rec, project);
  // The name attribute wins over the name data, which holds other text here to show which one was
  // read.
  EXPECT_EQ(form.Name, QStringLiteral("Old name"));
  EXPECT_EQ(form.Scale, 100);  // no `scale` child
  EXPECT_EQ(form.Angle, 30);
  EXPECT_EQ(form.Category, 0);
  EXPECT_EQ(form.Click.Link.Target, TOverlayLinkTarget::Same);
  TOverlayPoint again = PlacemarkRecord(form);
  // The record built from the form does not bring the stored id along, so it is copied over; the
  // change finds its element by that id.
  again.Id = rec.Id;
  ASSERT_EQ(OverlayChangeInFile(xml, again), TOverlayFileResult::Saved);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(xml));
  const pugi::xml_node point = doc.Root().child("point");
  // The name moves from the attribute to the name data. If the attribute stayed, it would win over
  // the data on the next read and hide later changes of the name.
  EXPECT_FALSE(XmlHasAttr(point, "name"));
  EXPECT_EQ(OverlayText(OverlayData(point, "name")), QStringLiteral("Old name"));
  EXPECT_EQ(XmlAttr(OverlayData(point, "scale"), "value"), QStringLiteral("100"));
  EXPECT_EQ(XmlAttr(point, "categoryid"), QStringLiteral("0"));
}

TEST_F(PlacemarkForm, NewIdsFollowTheHighestAndUpdatesMoveTheElementLast) {
  Document("<point id=\"7\"/><line id=\"20\"/><point id=\"3\"/>");
  QString id;
  RoundTrip(Form(QStringLiteral("New")), &id);
  // The highest point id is 7, which gives 8. The line with id 20 does not count, as ids run
  // separately for each kind.
  EXPECT_EQ(id, QStringLiteral("8"));
  TOverlayPoint changed = PlacemarkRecord(Form(QStringLiteral("Seven")));
  changed.Id = QStringLiteral("7");
  ASSERT_EQ(OverlayChangeInFile(xml, changed), TOverlayFileResult::Saved);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(xml));
  QStringList order;
  for (pugi::xml_node c = doc.Root().first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) order << XmlName(c) + XmlAttr(c, "id");
  // Point 7 stood first and is now last, behind the newly added point 8; the others keep their
  // order.
  EXPECT_EQ(order, (QStringList{"line20", "point3", "point8", "point7"}));
}

TEST_F(PlacemarkForm, AnUpdateThatCannotBeSavedLeavesTheDocumentWhole) {
  QByteArray big;
  for (int i = 1; i <= 200; ++i) big += "<point id=\"" + QByteArray::number(i) + "\"><data id=\"name\"><![CDATA[P]]></data></point>";
  Document(big);
  const QByteArray before = testenv::ReadBytes(xml);
  // The 4000-character name makes the new document larger than the old one, whose size is the
  // limit set below, so the save starts with room to write but cannot finish.
  TOverlayPoint changed = PlacemarkRecord(Form(QString(4000, QLatin1Char('n'))));
  changed.Id = QStringLiteral("5");
  {
    const TFileSizeLimit disk(before.size());
    ASSERT_TRUE(disk.Applied());
    EXPECT_EQ(OverlayChangeInFile(xml, changed), TOverlayFileResult::SaveFailed);
  }
  EXPECT_EQ(testenv::ReadBytes(xml), before);
  // The icons lie in subfolders, so project.xml should be the only file listed here. Another one
  // would be a partly written copy left behind by the failed save.
  QStringList stray = QDir(project).entryList(QDir::Files);
  stray.removeAll(QStringLiteral("project.xml"));
  EXPECT_TRUE(stray.isEmpty()) << stray.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
