/*
 * Checks how language files become a table of dotted keys and texts, how a catalogue file becomes
 * a list of languages, and how the table's texts reach the properties of a tree of named QObjects.
 * The tests share one object, Localizer, so the Localization fixture clears its table and its
 * property writer before a test starts. Input takes the real path: helpers wrap bytes in XML,
 * write them into a test folder and let the loader read them. The fixture resets neither the
 * language list nor the last error, so tests that look at those load something first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>

#include "core/localization/dsLocalization.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

// A component with texts the way language files name them.
class TFakeComponent : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Caption MEMBER Caption)
  Q_PROPERTY(QString Name MEMBER Name)
  Q_PROPERTY(QStringList Items MEMBER Items)
  Q_PROPERTY(int Count MEMBER Count)
  Q_PROPERTY(QString Fixed READ GetFixed)

 public:
  // The given name becomes the objectName, which is what key paths are matched against. The Name
  // member further down is a separate property and keeps its own start value.
  TFakeComponent(const QString& name, QObject* parent = nullptr) : QObject(parent) { setObjectName(name); }
  // Fixed is declared with READ and no WRITE, so Qt refuses to set it. A text for it must
  // therefore not be counted as applied.
  QString GetFixed() const { return QStringLiteral("fixed"); }

  // The start values are markers: a member that still reads "design" got no text. With three
  // entries in Items, String2 is the last index that exists and String3 the first that does not.
  QString Caption = QStringLiteral("design");
  QString Name = QStringLiteral("design");
  QStringList Items{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  // Qt could convert the text "5" into this int, so a Count that stays 0 shows that the localizer
  // itself leaves a property of this type alone.
  int Count = 0;
};

// Adds the root element that the loader asks for. The root is not part of a key: a body with an
// element a gives the key "a", not "Localization.a".
QByteArray LanguageXml(const QByteArray& body) {
  return "<Localization Language=\"Test\">" + body + "</Localization>";
}

// Writes a language file into a fresh folder and returns its path.
QString WriteFile(const QByteArray& bytes, const char* name = "Language.xml") {
  const QString path = testenv::MakeDir(QStringLiteral("lang")) + QLatin1Char('/') + QLatin1String(name);
  // EXPECT is used because ASSERT returns without a value on failure, which does not compile in a
  // function that returns a QString.
  EXPECT_TRUE(testenv::WriteBytes(path, bytes));
  return path;
}

QString WriteLanguage(const QByteArray& body) { return WriteFile(LanguageXml(body)); }

// The table as "key=text" lines in table order.
QStringList Table() {
  QStringList lines;
  // The key appears in the letter case in which the table stores it, so comparing these lines
  // checks spelling and order as well as the texts.
  for (const auto& t : Localizer.Translations()) lines << t.Key + QLatin1Char('=') + t.Text;
  return lines;
}

class Localization : public ::testing::Test {
 protected:
  void SetUp() override {
    // The localizer outlives a single test, so entries left by the test before would show up in
    // the next table comparison.
    Localizer.ClearTranslations();
    Localizer.SetPropertyWriter(nullptr);
  }
  // The writers set below are lambdas holding references to a test's local variables. Those
  // variables end with the test body, so the writer has to go before anything can call it again.
  void TearDown() override { Localizer.SetPropertyWriter(nullptr); }

  // A failed ASSERT here leaves only this helper. The test that called Load still runs on, with
  // whatever table is there.
  void Load(const QByteArray& body) { ASSERT_TRUE(Localizer.LoadLanguageFile(WriteLanguage(body))); }
};

// --- Language files into keys ----------------------------------------------------

TEST_F(Localization, BuildsDottedKeysFromCDataSections) {
  // A key is the chain of element names below the root, joined with dots, and its text comes from
  // CDATA. An Item with a non-empty Id directly under Messages, Filters, Paths or Strings gets the
  // number into its name, so Id 4 under Messages gives Messages.ItemId4. Under any other parent,
  // or without a number, it stays plain Item.
  const struct {
    const char* name;
    QByteArray body;
    // The complete table expected, in order, so an entry too many fails the case just as a missing
    // one does.
    QStringList table;
  } cases[] = {
      {"numbered message", "<Messages><Item Id=\"4\"><![CDATA[Open failed]]></Item></Messages>",
       {"Messages.ItemId4=Open failed"}},
      {"plain text is no entry", "<Messages><Item Id=\"4\">Open failed</Item></Messages>", {}},
      {"Item below a component keeps its name",
       "<Application><frmMain><lbList><Item Id=\"4\"><![CDATA[x]]></Item></lbList></frmMain></Application>",
       {"Application.frmMain.lbList.Item=x"}},
      {"Item without Id", "<Filters><Item><![CDATA[x]]></Item></Filters>", {"Filters.Item=x"}},
      {"Item with empty Id", "<Strings><Item Id=\"\"><![CDATA[x]]></Item></Strings>", {"Strings.Item=x"}},
      {"the four numbered parents",
       "<Filters><Item Id=\"1\"><![CDATA[f]]></Item></Filters><Paths><Item Id=\"2\"><![CDATA[p]]></Item></Paths>"
       "<Strings><Item Id=\"3\"><![CDATA[s]]></Item></Strings>",
       {"Filters.ItemId1=f", "Paths.ItemId2=p", "Strings.ItemId3=s"}},
      {"names compare exactly",
       "<messages><Item Id=\"4\"><![CDATA[x]]></Item></messages><Filters><item Id=\"5\"><![CDATA[y]]></item></Filters>",
       {"messages.Item=x", "Filters.item=y"}},
      {"deep path", "<Application><frmMain><cbBgPattern><Items><String3><![CDATA[Grid]]></String3></Items>"
                    "</cbBgPattern></frmMain></Application>",
       {"Application.frmMain.cbBgPattern.Items.String3=Grid"}},
      {"text around the CDATA is ignored", "<a>before<![CDATA[kept]]>after</a>", {"a=kept"}},
      {"comments are ignored", "<a><!-- note --><![CDATA[kept]]></a>", {"a=kept"}},
      {"CDATA right below the root has no key", "<![CDATA[lost]]><a><![CDATA[kept]]></a>", {"a=kept"}},
      {"spaces are kept", "<a><![CDATA[ of ]]></a>", {"a= of "}},
      {"markup inside CDATA is text", "<a><![CDATA[<b>&amp;</b>]]></a>", {"a=<b>&amp;</b>"}},
      {"non-ASCII text", "<a><![CDATA[\xE4\xB8\xAD\xE6\x96\x87 \xC3\xA9]]></a>", {QString::fromUtf8("a=中文 é")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases follow each other without a reset, which works because a successful load replaces
    // the table. The second case expects no entries at all, so it also shows that the entry of the
    // first is gone.
    Load(c.body);
    EXPECT_EQ(Table(), c.table);
  }
}

TEST_F(Localization, LaterDuplicateWinsInThePlaceOfTheFirst) {
  // Traced: a=1 and b=2 are added, then A=3 finds the place of a and replaces both its text and
  // its spelling, so the first line reads A=3. The two CDATA sections in c are two entries for one
  // key, and the later 5 stays.
  Load("<a><![CDATA[1]]></a><b><![CDATA[2]]></b><A><![CDATA[3]]></A><c><![CDATA[4]]><![CDATA[5]]></c>");
  EXPECT_EQ(Table(), QStringList({"A=3", "b=2", "c=5"}));
  EXPECT_EQ(Localizer.Translation(QStringLiteral("a")), QStringLiteral("3"));
  EXPECT_EQ(Localizer.Translation(QStringLiteral("C")), QStringLiteral("5"));
}

TEST_F(Localization, KeysDifferingOnlyInLetterCaseAreOneKey) {
  // The first entry gets its key from the numbered Item rule, the second spells itemid4 out as an
  // element name. The finished keys differ only in letter case, so they meet in one entry, and
  // GetMessage(4) finds the later text.
  Load("<Messages><Item Id=\"4\"><![CDATA[first]]></Item></Messages>"
       "<messages><itemid4><![CDATA[second]]></itemid4></messages>");
  EXPECT_EQ(Localizer.Translations().size(), 1);
  EXPECT_EQ(Localizer.GetMessage(4, QStringLiteral("default")), QStringLiteral("second"));
  EXPECT_TRUE(Localizer.HasTranslation(QStringLiteral("MESSAGES.ITEMID4")));
}

TEST_F(Localization, EmptyCDataRemovesTheKey) {
  // The empty A removes a, matched without letter case, and leaves b. Then c=3 is added, and a=4
  // finds no place to reuse, so it goes last. A plain duplicate would have kept the first
  // position.
  Load("<a><![CDATA[1]]></a><b><![CDATA[2]]></b><A><![CDATA[]]></A><c><![CDATA[3]]></c><a><![CDATA[4]]></a>");
  // Removed and given again: the key comes back at the end.
  EXPECT_EQ(Table(), QStringList({"b=2", "c=3", "a=4"}));
  Load("<Messages><Item Id=\"30\"><![CDATA[]]></Item></Messages>");
  EXPECT_FALSE(Localizer.HasTranslation(QStringLiteral("Messages.ItemId30")));
  // An empty text in a language file means "not translated": the caller's default is shown instead
  // of a blank message.
  EXPECT_EQ(Localizer.GetMessage(30, QStringLiteral("English")), QStringLiteral("English"));
}

TEST_F(Localization, NumberedLookupsUseTheirOwnKeysAndDefaults) {
  // The same number appears in three groups with different texts, so a lookup that used the wrong
  // group would return the wrong letter.
  Load("<Messages><Item Id=\"1\"><![CDATA[m1]]></Item></Messages>"
       "<Filters><Item Id=\"1\"><![CDATA[f1]]></Item></Filters>"
       "<Strings><Item Id=\"1\"><![CDATA[s1]]></Item></Strings>");
  EXPECT_EQ(Localizer.GetMessage(1, "d"), QStringLiteral("m1"));
  EXPECT_EQ(Localizer.GetFilter(1, "d"), QStringLiteral("f1"));
  EXPECT_EQ(Localizer.GetString(1, "d"), QStringLiteral("s1"));
  // None of these numbers has an entry. Zero and -1 are treated like any other missing number and
  // give back the default.
  for (int n : {0, 2, 50, -1}) {
    EXPECT_EQ(Localizer.GetMessage(n, "d"), QStringLiteral("d")) << n;
    EXPECT_EQ(Localizer.GetFilter(n, "d"), QStringLiteral("d")) << n;
    EXPECT_EQ(Localizer.GetString(n, "d"), QStringLiteral("d")) << n;
  }
}

TEST_F(Localization, ReadsUtf16FilesWithByteOrderMark) {
  // The literal is split after \x9F because a hex escape takes in all hex digits that follow it,
  // and the letter e is one.
  const QString xml = QString::fromUtf8(LanguageXml("<a><![CDATA[Gr\xC3\xBC\xC3\x9F" "e]]></a>"));
  // FF FE marks little-endian UTF-16, so the loop writes the low byte of each unit first: ü is
  // U+00FC and becomes FC 00. The length 2 is passed to take exactly the two mark bytes.
  QByteArray bytes("\xFF\xFE", 2);
  for (const QChar ch : xml) bytes.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
  ASSERT_TRUE(Localizer.LoadLanguageFile(WriteFile(bytes)));
  EXPECT_EQ(Localizer.Translation(QStringLiteral("a")), QString::fromUtf8("Grüße"));
}

// A file that cannot be used never touches the table, and never throws: start-up goes on.
TEST_F(Localization, UnusableLanguageFileKeepsThePreviousTable) {
  Load("<a><![CDATA[kept]]></a>");
  // The cases fail at different stages: nothing to open, a folder where a file should be, broken
  // XML, bytes that are no text, no content, and well-formed XML with another root. The length 9
  // in the garbage case is needed because its first byte is zero and would otherwise end the
  // string.
  const struct {
    const char* name;
    QString path;
  } cases[] = {
      {"missing file", testenv::MakeDir(QStringLiteral("none")) + QStringLiteral("/Language.xml")},
      {"a folder", testenv::MakeDir(QStringLiteral("Language.xml"))},
      {"not well-formed", WriteLanguage("<a><![CDATA[lost]]></b>")},
      {"unclosed CDATA", WriteLanguage("<a><![CDATA[lost</a>")},
      {"not XML at all", WriteFile(QByteArray("\x00\x01garbage", 9))},
      {"empty file", WriteFile("")},
      {"other root", WriteFile("<Languages><a><![CDATA[lost]]></a></Languages>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Localizer.LoadLanguageFile(c.path));
    EXPECT_FALSE(Localizer.LastError().isEmpty());
    EXPECT_EQ(Table(), QStringList({"a=kept"}));
  }
}

TEST_F(Localization, LoadingReplacesTheWholeTable) {
  Load("<a><![CDATA[1]]></a><b><![CDATA[2]]></b>");
  Load("<c><![CDATA[3]]></c>");
  // The old entries are not merged with the new ones, so a text missing from the new language
  // falls back to its default, not to the previous language.
  EXPECT_EQ(Table(), QStringList({"c=3"}));
  EXPECT_TRUE(Localizer.LastError().isEmpty());
}

// --- Catalogue --------------------------------------------------------------------

struct TLang {
  const char* id;
  // Empty when the catalogue gives no Display; such a language is still listed.
  const char* display;
};

// Returns the folder, not the file: LoadLanguageList takes a folder and finds Languages.xml in it
// by itself.
QString WriteCatalogue(const QByteArray& xml) {
  const QString dir = testenv::MakeDir(QStringLiteral("Languages"));
  EXPECT_TRUE(testenv::WriteBytes(dir + QStringLiteral("/Languages.xml"), xml));
  return dir;
}

TEST_F(Localization, CatalogueListsLanguagesInOrder) {
  // In the case with one id twice, English and French take places 0 and 1. Then "english" matches
  // the first without letter case and replaces its data, spelling included, so the list reads
  // english, French. Element names do compare exactly: "language" and "id" in lower case are
  // passed over, which leaves Real as the one entry of that case.
  const struct {
    const char* name;
    QByteArray xml;
    std::vector<TLang> languages;
  } cases[] = {
      {"two languages",
       "<Languages><Language><Id>English</Id><Display>English</Display></Language>"
       "<Language><Display>Deutsch</Display><Id>German</Id></Language></Languages>",
       {{"English", "English"}, {"German", "Deutsch"}}},
      {"same id twice: later data, first place",
       "<Languages><Language><Id>English</Id><Display>Old</Display></Language>"
       "<Language><Id>French</Id><Display>Fran\xC3\xA7" "ais</Display></Language>"
       "<Language><Id>english</Id><Display>New</Display></Language></Languages>",
       {{"english", "New"}, {"French", "Français"}}},
      {"empty or missing id is skipped",
       "<Languages><Language><Id></Id><Display>Nothing</Display></Language>"
       "<Language><Display>No id</Display></Language>"
       "<Language><Id>Dutch</Id></Language></Languages>",
       {{"Dutch", ""}}},
      {"other elements and letter case",
       "<Languages><Other><Id>X</Id></Other><language><Id>Y</Id></language>"
       "<Language><id>lower</id><Id>Real</Id><Display>R</Display><Note>n</Note></Language></Languages>",
       {{"Real", "R"}}},
      {"later Id child wins", "<Languages><Language><Id>A</Id><Id>B</Id></Language></Languages>", {{"B", ""}}},
      {"top-level element is not Languages",
       "<Catalogue><Language><Id>English</Id></Language></Catalogue>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString dir = WriteCatalogue(c.xml);
    // True is expected even for the last case, whose root is not Languages: that file just yields
    // no languages. A language file with another root is refused instead.
    EXPECT_TRUE(Localizer.LoadLanguageList(dir));  // no trailing "/" given
    const auto& list = Localizer.LanguageList();
    // ASSERT, because the loop below indexes the list by the expected size.
    ASSERT_EQ(list.size(), qsizetype(c.languages.size()));
    for (std::size_t i = 0; i < c.languages.size(); ++i) {
      const TLanguageInfo& info = list.at(qsizetype(i));
      const QString id = QString::fromUtf8(c.languages[i].id);
      EXPECT_EQ(info.Id, id);
      EXPECT_EQ(info.Display, QString::fromUtf8(c.languages[i].display));
      // The paths are built from the catalogue's folder and the id, never from the display name.
      // Id German gives the folder German/ below it and the file German/Language.xml, and the
      // slash after the folder is added when the caller left it out.
      EXPECT_EQ(info.Path, dir + QLatin1Char('/') + id + QLatin1Char('/'));
      EXPECT_EQ(info.FileName, info.Path + QStringLiteral("Language.xml"));
    }
  }
}

TEST_F(Localization, MissingCatalogueEmptiesTheListAndBadOneKeepsIt) {
  const QString good = WriteCatalogue("<Languages><Language><Id>English</Id></Language></Languages>");
  ASSERT_TRUE(Localizer.LoadLanguageList(good + QLatin1Char('/')));
  ASSERT_EQ(Localizer.LanguageList().size(), 1);

  // A catalogue that exists but does not parse keeps the old list, while a missing one empties it,
  // as the end of this test shows. Both return false, so the result alone does not tell a caller
  // which list is in place.
  for (const QByteArray& bad : {QByteArray("<Languages><Language></Languages>"), QByteArray("")}) {
    EXPECT_FALSE(Localizer.LoadLanguageList(WriteCatalogue(bad)));
    EXPECT_FALSE(Localizer.LastError().isEmpty());
    ASSERT_EQ(Localizer.LanguageList().size(), 1);
    EXPECT_EQ(Localizer.LanguageList().at(0).Id, QStringLiteral("English"));
  }

  EXPECT_FALSE(Localizer.LoadLanguageList(testenv::MakeDir(QStringLiteral("empty"))));
  EXPECT_TRUE(Localizer.LanguageList().isEmpty());
}

TEST_F(Localization, FindsLanguagesWithoutLetterCase) {
  ASSERT_TRUE(Localizer.LoadLanguageList(WriteCatalogue(
      "<Languages><Language><Id>English</Id></Language><Language><Id>German</Id></Language></Languages>")));
  // FindLanguage gives null for an unknown id, so the pointer is checked before the next line
  // reads through it.
  ASSERT_NE(Localizer.FindLanguage(QStringLiteral("GERMAN")), nullptr);
  EXPECT_EQ(Localizer.FindLanguage(QStringLiteral("GERMAN"))->Id, QStringLiteral("German"));
  EXPECT_EQ(Localizer.FindLanguage(QStringLiteral("French")), nullptr);
}

TEST(LanguageInfo, ClearAndAssign) {
  TLanguageInfo source{QStringLiteral("German"), QStringLiteral("Deutsch"), QStringLiteral("/l/German/Language.xml"),
                       QStringLiteral("/l/German/")};
  TLanguageInfo copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.Id, source.Id);
  EXPECT_EQ(copy.Display, source.Display);
  EXPECT_EQ(copy.FileName, source.FileName);
  EXPECT_EQ(copy.Path, source.Path);
  // Assigning from null changes nothing; it does not clear the target. Emptying it takes Clear.
  copy.Assign(nullptr);
  EXPECT_EQ(copy.Id, QStringLiteral("German"));
  copy.Clear();
  EXPECT_TRUE(copy.Id.isEmpty() && copy.Display.isEmpty() && copy.FileName.isEmpty() && copy.Path.isEmpty());
}

// --- Applying texts -----------------------------------------------------------------

TEST(StringItemIndex, AcceptsStringAndADecimalIndexInRange) {
  // An index of -1 means refused. Accepted is exactly "String" followed by decimal digits whose
  // value is below count: with 3 items String2 gives 2 and String3 gives -1. Leading zeros are
  // fine, so String01 gives 1. Signs, blanks and trailing letters are refused, and a number too
  // large for an int gives -1, not a wrapped index.
  const struct {
    const char* part;
    int count;
    int index;
  } cases[] = {
      {"String0", 3, 0},  {"String2", 3, 2},   {"String3", 3, -1},  {"String01", 3, 1},
      {"String-1", 3, -1}, {"string1", 3, -1}, {"String", 3, -1},   {"Str1", 3, -1},
      {"String1x", 3, -1}, {"3String", 5, -1}, {"String 1", 3, -1}, {"String+1", 3, -1},
      {"String99999999999", 3, -1},             {"String0", 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TdsLocalization::StringItemIndex(QString::fromUtf8(c.part), c.count), c.index) << c.part;
}

TEST(SetWideStringsItem, SetsOnlyAnExistingItem) {
  QStringList list{"a", "b"};
  EXPECT_TRUE(TdsLocalization::SetWideStringsItem(list, QStringLiteral("String1"), QStringLiteral("B")));
  // With two items String2 is one past the end. The call reports false and does not make the list
  // longer.
  EXPECT_FALSE(TdsLocalization::SetWideStringsItem(list, QStringLiteral("String2"), QStringLiteral("C")));
  EXPECT_EQ(list, QStringList({"a", "B"}));
}

// A small tree to translate: the form holds the panel, the panel holds the button, and a second
// form stands outside. The button sits two levels down, so keys that name it straight below the
// form test the search through deeper levels.
class Translate : public Localization {
 protected:
  TFakeComponent form{QStringLiteral("frmMain")};
  // The parent deletes the panel and the button, hence the plain pointers. The form must be
  // declared before them because their initialisers use it.
  TFakeComponent* panel = new TFakeComponent(QStringLiteral("pnlLeft"), &form);
  TFakeComponent* button = new TFakeComponent(QStringLiteral("btOk"), panel);
  TFakeComponent other{QStringLiteral("frmOther")};
};

TEST_F(Translate, SetsPropertiesOfTheFormAndItsComponents) {
  Load("<Application><frmMain><Caption><![CDATA[Main]]></Caption>"
       "<btOk><Caption><![CDATA[OK!]]></Caption></btOk>"
       "<pnlLeft><Items><String2><![CDATA[C]]></String2><String3><![CDATA[D]]></String3></Items></pnlLeft>"
       "<nothing><Caption><![CDATA[x]]></Caption></nothing>"
       "<Unknown><![CDATA[x]]></Unknown><Count><![CDATA[5]]></Count><Fixed><![CDATA[x]]></Fixed>"
       "</frmMain><frmOther><Caption><![CDATA[Other]]></Caption></frmOther></Application>");
  // The prefix plus the root's name selects the keys, and the rest of a key is the path below the
  // root. The three applied texts are Main, OK! and the C in String2. Not counted are the index
  // past the end, the unknown component and property, the int, the read-only property and the text
  // of the other form.
  EXPECT_EQ(Localizer.TranslateComponent(&form, QStringLiteral("Application."), true), 3);
  EXPECT_EQ(form.Caption, QStringLiteral("Main"));
  EXPECT_EQ(button->Caption, QStringLiteral("OK!"));
  EXPECT_EQ(panel->Caption, QStringLiteral("design"));
  EXPECT_EQ(panel->Items, QStringList({"a", "b", "C"}));  // String3 is past the end
  EXPECT_EQ(form.Count, 0);
  EXPECT_EQ(other.Caption, QStringLiteral("design"));
  EXPECT_EQ(form.findChildren<QObject*>().size(), 2);  // nothing created
  // Setting an undeclared name through Qt would create a dynamic property, so this shows that
  // Unknown was turned down before that.
  EXPECT_TRUE(form.dynamicPropertyNames().isEmpty());
}

TEST_F(Translate, NameIsNeverSet) {
  // Components are found by objectName, so a text that renamed one would make later keys for it
  // miss. The three spellings Name, objectName and name are all tried.
  Load("<Application><frmMain><Name><![CDATA[frmRenamed]]></Name><objectName><![CDATA[frmRenamed]]></objectName>"
       "<btOk><name><![CDATA[btRenamed]]></name></btOk></frmMain></Application>");
  QStringList seen;
  Localizer.SetPropertyWriter([&](QObject*, const QStringList& path, bool, const QString&) {
    seen << path.join(QLatin1Char('.'));
    // Claims any path of one part. If a name were offered to the writer at its own component, it
    // would be accepted and the count would rise above 0.
    return path.size() == 1;
  });
  EXPECT_EQ(Localizer.TranslateComponent(&form, QStringLiteral("Application."), true), 0);
  EXPECT_EQ(form.objectName(), QStringLiteral("frmMain"));
  EXPECT_EQ(form.Name, QStringLiteral("design"));
  EXPECT_EQ(button->objectName(), QStringLiteral("btOk"));
  EXPECT_EQ(seen, QStringList({"btOk.name"}));  // asked only on the way down, never for a name
}

TEST_F(Translate, WithoutRecursionOnlyTheFormItself) {
  Load("<Application><frmMain><Caption><![CDATA[Main]]></Caption><Items><String0><![CDATA[A]]></String0></Items>"
       "<btOk><Caption><![CDATA[OK!]]></Caption></btOk></frmMain></Application>");
  // Without recursion just paths of one part are applied. Items.String0 has two parts, so it is
  // left out although Items belongs to the form itself.
  EXPECT_EQ(Localizer.TranslateComponent(&form, QStringLiteral("Application."), false), 1);
  EXPECT_EQ(form.Caption, QStringLiteral("Main"));
  EXPECT_EQ(form.Items, QStringList({"a", "b", "c"}));
  EXPECT_EQ(button->Caption, QStringLiteral("design"));
}

TEST_F(Translate, KeysAndNamesMatchWithoutLetterCase) {
  // Here the element names differ in case from the prefix as well as from the object names:
  // application against Application, BTOK against btOk.
  Load("<application><FRMMAIN><BTOK><Caption><![CDATA[OK!]]></Caption></BTOK></FRMMAIN></application>");
  EXPECT_EQ(Localizer.TranslateComponent(&form, QStringLiteral("Application."), true), 1);
  EXPECT_EQ(button->Caption, QStringLiteral("OK!"));
}

TEST_F(Translate, LaterLineForTheSamePropertyWins) {
  Load("<Application><frmMain><btOk><Caption><![CDATA[first]]></Caption></btOk>"
       "<pnlLeft><btOk><Caption><![CDATA[second]]></Caption></btOk></pnlLeft></frmMain></Application>");
  // The two keys differ, one naming the button directly and one going through the panel, so both
  // stay in the table and both are applied in table order. The result counts applied texts, not
  // changed properties, hence 2 for one button.
  EXPECT_EQ(Localizer.TranslateComponent(&form, QStringLiteral("Application."), true), 2);
  EXPECT_EQ(button->Caption, QStringLiteral("second"));
}

TEST_F(Translate, WriterComesFirstAndDeclinedPathsFallBack) {
  Load("<Application><frmMain><Caption><![CDATA[Main]]></Caption>"
       "<btOk><Hint><![CDATA[tip]]></Hint></btOk></frmMain></Application>");
  QStringList seen;
  Localizer.SetPropertyWriter([&](QObject* obj, const QStringList& path, bool recurse, const QString& text) {
    seen << obj->objectName() + QLatin1Char(':') + path.join(QLatin1Char('.')) + QLatin1Char('=') + text;
    // The fake component has no Hint property, so that text can only be applied by the writer. It
    // is first offered at the form as btOk.Hint and declined, then offered again at the button as
    // Hint and accepted.
    return path == QStringList{"Hint"};
  });
  EXPECT_EQ(Localizer.TranslateComponent(&form, QStringLiteral("Application."), true), 2);
  EXPECT_EQ(form.Caption, QStringLiteral("Main"));  // declined by the writer, set as a declared property
  EXPECT_EQ(seen, QStringList({"frmMain:Caption=Main", "frmMain:btOk.Hint=tip", "btOk:Hint=tip"}));
}

TEST_F(Translate, ApplicationObjectTexts) {
  Load("<Application><Title><![CDATA[Olvanta \xE2\x80\x93 Test]]></Title><Hint><![CDATA[hint]]></Hint>"
       "<HelpFile><![CDATA[help.chm]]></HelpFile><Unknown><![CDATA[x]]></Unknown></Application>");
  QCoreApplication* app = QCoreApplication::instance();
  ASSERT_NE(app, nullptr);
  // Read before the texts are applied, so that the later check can show it did not change.
  const QString displayName = QGuiApplication::applicationDisplayName();
  // The prefix is empty while the keys begin with Application, so that first part stands for the
  // application object itself. Title, Hint and HelpFile make the 3.
  EXPECT_EQ(Localizer.TranslateComponent(app, QString(), true), 3);
  // The title stays on the application object: as Qt's display name it would
  // be appended to the title of every window.
  EXPECT_EQ(app->property("Title").toString(), QString::fromUtf8("Olvanta – Test"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), displayName);
  EXPECT_EQ(app->property("Hint").toString(), QStringLiteral("hint"));
  EXPECT_EQ(app->property("HelpFile").toString(), QStringLiteral("help.chm"));
  // Qt returns an invalid QVariant for a property that does not exist, so Unknown was not created
  // on the object.
  EXPECT_FALSE(app->property("Unknown").isValid());
}

TEST_F(Translate, NothingHappensWithoutRootOrPath) {
  Load("<Application><frmMain><Caption><![CDATA[Main]]></Caption></frmMain></Application>");
  EXPECT_EQ(Localizer.TranslateComponent(nullptr, QStringLiteral("Application."), true), 0);
  EXPECT_FALSE(Localizer.ApplyText(nullptr, QStringLiteral("Caption"), true, QStringLiteral("x")));
  EXPECT_FALSE(Localizer.ApplyText(&form, QString(), true, QStringLiteral("x")));
  // An empty part spoils the whole path; it is not skipped. Otherwise ".Caption" would reach the
  // form's own Caption, which is checked below.
  EXPECT_FALSE(Localizer.ApplyText(&form, QStringLiteral("pnlLeft..Caption"), true, QStringLiteral("x")));
  EXPECT_FALSE(Localizer.ApplyText(&form, QStringLiteral(".Caption"), true, QStringLiteral("x")));
  EXPECT_EQ(form.Caption, QStringLiteral("design"));
  EXPECT_TRUE(Localizer.ApplyText(&form, QStringLiteral("pnlLeft.btOk.Caption"), true, QStringLiteral("x")));
  EXPECT_EQ(button->Caption, QStringLiteral("x"));
}

}  // namespace

#include "dsLocalizationTest.moc"
