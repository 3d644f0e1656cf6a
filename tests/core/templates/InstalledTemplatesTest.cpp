// The installed templates as the About box lists them, and the empty catalog
// that is made when the program folder has none.
#include <gtest/gtest.h>

#include <QFile>

#include "core/templates/InstalledTemplates.h"
#include "core/xml/XmlDocument.h"
#include "support/TestEnv.h"

namespace {


// Writes catalog as installed.xml in a test folder and returns the folder with a trailing slash,
// since callers append file names directly. The write is checked with EXPECT because gtest's
// ASSERT macros cannot be used in a function that returns a value.
QString ProgramWithCatalog(const QString& name, const QByteArray& catalog) {
  const QString app = testenv::MakeDir(name) + QLatin1Char('/');
  EXPECT_TRUE(testenv::WriteBytes(app + QStringLiteral("installed.xml"), catalog));
  return app;
}

TEST(InstalledTemplates, MissingCatalogIsCreatedEmpty) {
  const QString app = testenv::MakeDir(QStringLiteral("fresh")) + QLatin1Char('/');
  ASSERT_TRUE(CreateInstalledCatalogIfMissing(app));
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(app + QStringLiteral("installed.xml")));
  const pugi::xml_node root = doc.RootNamed("installed");
  ASSERT_TRUE(root);
  EXPECT_TRUE(root.child("modules"));
  EXPECT_TRUE(root.child("maps"));
  EXPECT_FALSE(root.child("modules").first_child());
  EXPECT_FALSE(root.child("maps").first_child());
  const auto templates = ReadInstalledTemplates(app);
  // An empty list and a failed read are different results: an engaged optional is required here
  // before it is dereferenced.
  ASSERT_TRUE(templates.has_value());
  EXPECT_TRUE(templates->empty());
}

TEST(InstalledTemplates, ExistingCatalogIsLeftAlone) {
  // The catalog lacks a modules element and its item has no title, so completing or reformatting
  // the existing file would change its bytes and fail the comparison.
  const QByteArray catalog = "<installed><maps><item id=\"peru\"/></maps></installed>";
  const QString app = ProgramWithCatalog(QStringLiteral("kept"), catalog);
  ASSERT_TRUE(CreateInstalledCatalogIfMissing(app));
  EXPECT_EQ(testenv::ReadBytes(app + QStringLiteral("installed.xml")), catalog);
}

TEST(InstalledTemplates, ItemsInCatalogOrder) {
  const struct {
    const char* label;
    QByteArray catalog;
    // Each entry is title first, then id. Items under modules are not expected: standard2 in the
    // first row has no entry here.
    std::vector<TInstalledTemplate> templates;
  } cases[] = {
      {"two templates",
       "<installed><modules><item id=\"standard2\"><title>Module</title></item></modules>"
       "<maps><item id=\"brazil\"><title><![CDATA[Brazil]]></title></item>"
       "<item id=\"chile\"><title>Chile &amp; Easter Island</title></item></maps></installed>",
       {{QStringLiteral("Brazil"), QStringLiteral("brazil")},
        {QStringLiteral("Chile & Easter Island"), QStringLiteral("chile")}}},
      {"an item without a title",
       "<installed><maps><item id=\"a\"><title>First</title></item><item id=\"b\"/></maps></installed>",
       {{QStringLiteral("First"), QStringLiteral("a")}, {QString(), QStringLiteral("b")}}},
      {"an item without an id", "<installed><maps><item><title>Loose</title></item></maps></installed>",
       {{QStringLiteral("Loose"), QString()}}},
      {"no maps", "<installed><modules/><maps/></installed>", {}},
      {"another root", "<catalog><maps><item id=\"x\"/></maps></catalog>", {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto templates = ReadInstalledTemplates(ProgramWithCatalog(QStringLiteral("c%1").arg(++n), c.catalog));
    // Even the row with another root element must give a value. It reads as an empty list, not as
    // a failure.
    ASSERT_TRUE(templates.has_value());
    EXPECT_EQ(*templates, c.templates);
  }
}

TEST(InstalledTemplates, UnreadableCatalogGivesNothing) {
  const QString app = ProgramWithCatalog(QStringLiteral("broken"), "<installed><maps>");
  EXPECT_FALSE(ReadInstalledTemplates(app).has_value());
  // The first check meets XML that breaks off, the second no file at all; both must give no value.
  QFile::remove(app + QStringLiteral("installed.xml"));
  EXPECT_FALSE(ReadInstalledTemplates(app).has_value());
}

}  // namespace
