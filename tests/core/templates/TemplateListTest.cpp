// Which templates the template chooser offers for each entry of its category
// combo, in which order, and what it reads of each.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/uGlobal.h"
#include "core/templates/TemplateList.h"
#include "support/TestEnv.h"

namespace {

// Each test starts from an empty program folder, so the only templates it can find are the ones it
// writes below MapsDir itself. The catalogs are built in memory and handed to TTemplateList, which
// lets a test change a category or a recent map without touching a file.
class TemplateListTest : public ::testing::Test {
 protected:
  void SetUp() override { testenv::UseEmptyProgramFolder(); }

  // All three values go in through one arg call, so a "%1" inside a title is not replaced again.
  // The title sits in a CDATA section and may hold "<" or "&", but not "]]>". The id and the
  // picture are inserted as they are and must not hold markup characters or quotes. Without a
  // picture the bgimage entry is still written, with an empty value.
  static QString MapXml(const QString& id, const QString& title, const QString& bgImage = QString()) {
    return QStringLiteral(
               "<mapdata><info><id>%1</id><title><![CDATA[%2]]></title></info>"
               "<default><module id=\"standard\" src=\"modules/standard.swf\">"
               "<config id=\"bgcolor\" value=\"FFFFFF\"/><config id=\"bgimage\" value=\"%3\"/>"
               "</module></default></mapdata>")
        .arg(id, title, bgImage);
  }

  // The folder name and the id inside the file are the same. Calling it again for an id replaces
  // the earlier map.xml. A failed ASSERT leaves only this helper, not the test that called it, and
  // it needs the helper to return void.
  static void AddTemplate(const QString& id, const QString& title, const QString& bgImage = QString()) {
    ASSERT_TRUE(testenv::WriteBytes(MapsDir + id + QStringLiteral("/map.xml"), MapXml(id, title, bgImage).toUtf8()));
  }

  // The order of the templates matters, because the tests expect OfferedIds to give a category's
  // own members back in exactly this order.
  static TMapFilter Category(int id, const QString& name, const QStringList& templates) {
    TMapFilter filter;
    filter.Id = id;
    filter.Name = name;
    filter.Templates = templates;
    return filter;
  }

  // Reduces the infos to their ids in the same order, so that one comparison checks both which
  // templates are there and how they are sorted.
  static QStringList Ids(const std::vector<TTemplateInfo>& infos) {
    QStringList ids;
    for (const TTemplateInfo& info : infos) ids << info.Id;
    return ids;
  }

  // Templates a..f (f hidden), "custom", a folder without map.xml, and the
  // categories Standard (999), Countries (3) and Installed (777).
  static TTemplateCatalogs Catalogs() {
    TTemplateCatalogs catalogs;
    // Set by hand because the categories count only when this is true; otherwise "All Maps" is the
    // single entry left.
    catalogs.MapFilters.Loaded = true;
    // Entry n of the combo is Filters[n - 1], since entry 0 is "All Maps". The members are listed
    // out of alphabetical order on purpose: "e" before "b" tells a category's own order apart from
    // a sorted one.
    catalogs.MapFilters.Filters = {
        Category(999, QStringLiteral("Standard Maps"), {QStringLiteral("e"), QStringLiteral("b")}),
        Category(3, QStringLiteral("Countries"), {QStringLiteral("d"), QStringLiteral("f"), QStringLiteral("missing"),
                                                  QStringLiteral("a")}),
        Category(777, QStringLiteral("Installed Templates"), {QStringLiteral("f"), QStringLiteral("c")}),
    };
    // Of these five only "c" and "a" can be offered: "f" is deprecated, "missing" has no folder,
    // and the second "c" is a repeat.
    catalogs.RecentMaps.Maps = {QStringLiteral("c"), QStringLiteral("f"), QStringLiteral("missing"),
                                QStringLiteral("a"), QStringLiteral("c")};
    // This entry alone is what hides "f"; its map file is as readable as the others.
    catalogs.DeprecatedMaps.Maps = {QStringLiteral("f")};
    return catalogs;
  }

  // Ids and titles sort differently, so a test can tell which one was used: by id the order is a,
  // b, c, d, e, by title it is b, e, d, c, a. "custom" has a valid map file too, yet no expected
  // list contains it.
  void AddStandardTemplates() {
    AddTemplate(QStringLiteral("a"), QStringLiteral("Zeta"));
    AddTemplate(QStringLiteral("b"), QStringLiteral("alpha"));
    AddTemplate(QStringLiteral("c"), QStringLiteral("Gamma"));
    AddTemplate(QStringLiteral("d"), QStringLiteral("Beta"));
    AddTemplate(QStringLiteral("e"), QStringLiteral("Alpha"));
    AddTemplate(QStringLiteral("f"), QStringLiteral("Hidden"));
    AddTemplate(QStringLiteral("custom"), QStringLiteral("Custom Map"));
    // A folder without a map.xml must not be taken for a template.
    QDir().mkpath(MapsDir + QStringLiteral("nomapfile"));
  }
};

TEST_F(TemplateListTest, OfferedIdsByEntryAndView) {
  AddStandardTemplates();
  const TTemplateList list(Catalogs());
  struct Case {
    const char* name;
    int entry;
    TTemplateView view;
    QStringList want;
  };
  // Sorted by id, without the deprecated "f", without "custom" and without the folder that has no
  // map file.
  const QStringList all = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                           QStringLiteral("e")};
  // Entry 2 holds d, f, missing, a and keeps d, a. Entry 3 has the id 777 and keeps the deprecated
  // "f" that the other entries drop. Entry 1 is the one whose result depends on the view. An entry
  // past the last category gives an empty list.
  const std::vector<Case> cases = {
      {"all maps, thumbnails", 0, TTemplateView::Thumbs, all},
      {"all maps, list", 0, TTemplateView::List, all},
      // Recent first (hidden, missing and repeated ones left out), then the rest once each.
      {"first category, thumbnails", 1, TTemplateView::Thumbs,
       {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("e")}},
      {"first category, list: its own members", 1, TTemplateView::List, {QStringLiteral("e"), QStringLiteral("b")}},
      {"other category leaves hidden and missing out", 2, TTemplateView::Thumbs,
       {QStringLiteral("d"), QStringLiteral("a")}},
      {"installed category shows hidden ones", 3, TTemplateView::Thumbs, {QStringLiteral("f"), QStringLiteral("c")}},
      {"no such entry", 4, TTemplateView::Thumbs, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list.OfferedIds(c.entry, c.view), c.want);
  }
}

// The entries are "All Maps" followed by the category names in catalog order. No template has been
// written yet at this point, so the names do not depend on what is on disk.
TEST_F(TemplateListTest, FilterEntriesOnlyWhenCategoriesAreLoaded) {
  TTemplateCatalogs catalogs = Catalogs();
  EXPECT_EQ(TTemplateList(catalogs).FilterEntries(),
            (QStringList{QStringLiteral("All Maps"), QStringLiteral("Standard Maps"), QStringLiteral("Countries"),
                         QStringLiteral("Installed Templates")}));
  // The three filters stay in the catalog; only the flag changes. That shows the flag decides, not
  // whether the list of filters is empty.
  catalogs.MapFilters.Loaded = false;
  EXPECT_EQ(TTemplateList(catalogs).FilterEntries(), QStringList{QStringLiteral("All Maps")});
  // The templates are added before the last check because without them entry 1 would be empty
  // anyway and the check would prove nothing.
  AddStandardTemplates();
  EXPECT_TRUE(TTemplateList(catalogs).OfferedIds(1, TTemplateView::Thumbs).isEmpty());
}

TEST_F(TemplateListTest, ListViewIsSortedByTitleIgnoringCase) {
  AddStandardTemplates();
  TTemplateList list(Catalogs());
  // The offered ids are a, b, c, d, e with the titles Zeta, alpha, Gamma, Beta, Alpha. Ignoring
  // case, that sorts to alpha, Alpha, Beta, Gamma, Zeta.
  const std::vector<TTemplateInfo> infos = list.Offered(0, TTemplateView::List);
  // "Alpha" (e) and "alpha" (b) compare equal and keep the offered order (b before e).
  EXPECT_EQ(Ids(infos), (QStringList{QStringLiteral("b"), QStringLiteral("e"), QStringLiteral("d"),
                                     QStringLiteral("c"), QStringLiteral("a")}));
  // Case is ignored for comparing only; the title itself comes back as written.
  EXPECT_EQ(infos.front().Title, QStringLiteral("alpha"));
  EXPECT_EQ(infos.front().MapFile, MapsDir + QStringLiteral("b/map.xml"));
  // The folder ends with a slash, so a file name can be appended directly.
  EXPECT_EQ(infos.front().Folder, MapsDir + QStringLiteral("b/"));
  // Thumbnails keep the offered order.
  EXPECT_EQ(Ids(list.Offered(0, TTemplateView::Thumbs)), list.OfferedIds(0, TTemplateView::Thumbs));
}

TEST_F(TemplateListTest, UnreadableTemplatesAreLeftOutAndNotedOnce) {
  AddStandardTemplates();
  // Two ways to be unreadable: this file is not well-formed, while the next one is well-formed but
  // has a root element other than mapdata.
  ASSERT_TRUE(testenv::WriteBytes(MapsDir + QStringLiteral("broken/map.xml"), "<mapdata><info>"));
  ASSERT_TRUE(testenv::WriteBytes(MapsDir + QStringLiteral("other/map.xml"), "<project/>"));
  TTemplateList list(Catalogs());
  // Five standard templates plus "broken" and "other" make seven: the ids are listed without
  // judging the content of the map files. Only Offered, which reads them, drops the two.
  EXPECT_EQ(list.OfferedIds(0, TTemplateView::Thumbs).size(), 7);
  EXPECT_EQ(Ids(list.Offered(0, TTemplateView::Thumbs)),
            (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                         QStringLiteral("e")}));
  // The same files are read a second time, in the other view. If each reading noted its failures
  // again, Unreadable would hold four paths instead of two.
  list.Offered(0, TTemplateView::List);
  EXPECT_EQ(list.Unreadable(),
            (QStringList{MapsDir + QStringLiteral("broken/map.xml"), MapsDir + QStringLiteral("other/map.xml")}));
}

TEST_F(TemplateListTest, IdsThatLeaveTheMapsFolderAreNeverOffered) {
  AddStandardTemplates();
  // A map file beside the Maps folder and one reached through a link.
  ASSERT_TRUE(testenv::WriteBytes(AppDir + QStringLiteral("outside/map.xml"), MapXml("outside", "Outside").toUtf8()));
  // Judged by its path text alone, "linked" lies inside the Maps folder. Only following the link
  // shows that it leads out.
  ASSERT_TRUE(QFile::link(AppDir + QStringLiteral("outside"), MapsDir + QStringLiteral("linked")));
  TTemplateCatalogs catalogs = Catalogs();
  // A relative way out, an absolute path and a link, followed by one good id, which shows that the
  // bad ones are dropped singly and do not empty the category.
  catalogs.MapFilters.Filters[1].Templates = {QStringLiteral("../outside"), AppDir + QStringLiteral("outside"),
                                              QStringLiteral("linked"), QStringLiteral("a")};
  // Recent maps come first at entry 1, so "../outside" would head the list if it were accepted;
  // instead "b" does.
  catalogs.RecentMaps.Maps = {QStringLiteral("../outside"), QStringLiteral("b")};
  const TTemplateList list(catalogs);
  EXPECT_EQ(list.OfferedIds(2, TTemplateView::Thumbs), QStringList{QStringLiteral("a")});
  EXPECT_FALSE(list.OfferedIds(0, TTemplateView::Thumbs).contains(QStringLiteral("linked")));
  EXPECT_EQ(list.OfferedIds(1, TTemplateView::Thumbs).first(), QStringLiteral("b"));
}

TEST_F(TemplateListTest, BackgroundPictureStaysInsideTheTemplateFolder) {
  struct Case {
    const char* bgImage;
    QString want;
  };
  // The first row alone names a picture inside the folder. The others are an empty value, a step
  // into the neighbouring template, an absolute path and a backslash, and each must give no file.
  // No picture is ever written, so the answer rests on the path and not on the file being there.
  const std::vector<Case> cases = {
      {"files/back.png", QStringLiteral("files/back.png")},
      {"", QString()},
      {"../b/files/back.png", QString()},
      {"/etc/passwd", QString()},
      {"files\\back.png", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bgImage);
    // Rewrites the map.xml of the same template for each row.
    AddTemplate(QStringLiteral("a"), QStringLiteral("A"), QString::fromLatin1(c.bgImage));
    const auto info = ReadTemplateInfo(MapsDir + QStringLiteral("a/map.xml"));
    ASSERT_TRUE(info);
    // BgImage keeps the raw value even when it is refused; only BgImageFile does the checking. For
    // "../b/files/back.png" the first returns that text and the second an empty string.
    EXPECT_EQ(info->BgImage, QString::fromLatin1(c.bgImage));
    EXPECT_EQ(info->BgImageFile(), c.want.isEmpty() ? QString() : MapsDir + QStringLiteral("a/") + c.want);
  }
}

TEST_F(TemplateListTest, ReadsTheShippedTemplates) {
  // Replaces the empty folder chosen by SetUp. It has to run before the paths below are built from
  // MapsDir.
  testenv::UseShippedProgramFolder();
  const auto info = ReadTemplateInfo(MapsDir + QStringLiteral("usa/map.xml"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Id, QStringLiteral("usa"));
  EXPECT_EQ(info->Title, QStringLiteral("United States"));
  EXPECT_EQ(info->BgImageFile(), MapsDir + QStringLiteral("usa/files/usa.png"));
  // A map file that does not exist gives an empty result, which callers must test before using it.
  EXPECT_FALSE(ReadTemplateInfo(MapsDir + QStringLiteral("nothere/map.xml")));
}

}  // namespace
