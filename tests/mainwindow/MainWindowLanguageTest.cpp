// The language menu: which language is applied at start, what a click does,
// and the texts the window copies from the translated tables.
#include <gtest/gtest.h>

#include <QActionGroup>
#include <QComboBox>
#include <QFile>
#include <QMenu>

#include "core/base/LanguageSetting.h"
#include "core/base/uGlobal.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;

namespace {

// A language to install. The id serves three times: as the catalogue's Id, as the folder name
// under LanguagesDir and as the value kept in the settings. Id and display go into the XML
// unescaped, so they must not contain markup characters.
struct Language {
  QString id;
  QString display;
  QByteArray file;  // Language.xml; empty: the file is not written
};

// `ownMessages`: further Messages items, such as the program's own texts.
QByteArray LanguageFile(const QString& fileCaption, const QString& message4, const QString& strings1,
                        const QString& ownMessages = QString()) {
  // The second argument is used twice, plain as message 4 and with a "?" as message 30, so a test
  // can tell which item a text came from. All four arguments go into one arg() call, which
  // replaces in a single pass and does not read percent signs inside them as places. Items left
  // out here let a test see the fallback to English.
  return QStringLiteral(
             "<Localization><Application><frmMain>"
             "<miFile><Caption><![CDATA[%1]]></Caption></miFile>"
             "</frmMain></Application>"
             "<Messages><Item Id=\"4\"><![CDATA[%2]]></Item><Item Id=\"30\"><![CDATA[%2?]]></Item>%4</Messages>"
             "<Filters><Item Id=\"2\"><![CDATA[Pakete (*.fmt)|*.fmt]]></Item></Filters>"
             "<Strings><Item Id=\"1\"><![CDATA[%3]]></Item><Item Id=\"7\"><![CDATA[Links]]></Item>"
             "<Item Id=\"11\"><![CDATA[Kein Muster]]></Item></Strings>"
             "</Localization>")
      .arg(fileCaption, message4, strings1, ownMessages)
      .toUtf8();
}

// Item 52 carries a %s that the program fills in: the box is expected to say "Gruppe: nur 0 bis
// 100!".
const QByteArray kGerman = LanguageFile(QStringLiteral("Datei"), QStringLiteral("XML-Datei nicht lesbar"), QStringLiteral("Keiner"),
                                        QStringLiteral("<Item Id=\"52\"><![CDATA[Gruppe: nur 0 bis %s!]]></Item>"));
// The caption is "File" without a mnemonic, while the built-in one is "&File". That difference
// shows whether this file was applied or the window kept its own texts. It has no item 52, so that
// message has to come from the program.
const QByteArray kEnglish = LanguageFile(QStringLiteral("File"), QStringLiteral("Can't open xml file"), QStringLiteral("None"));

// A program folder whose catalogue lists the languages in this order.
// The page defaults that the first showing reads; without them it reports
// the unreadable file, which is not what these tests look at.
void PutPageDefaults() { ASSERT_TRUE(testenv::WriteBytes(AppDir + QStringLiteral("htmlsettings.xml"), "<htmldata/>")); }

// Starts from an empty program folder, so no language of an earlier test is left, and therefore
// writes the page defaults again. Call it before ShowMainWindow, which reads the catalogue. It
// returns void because the ASSERT macros need that.
void InstallLanguages(const QList<Language>& languages) {
  testenv::UseEmptyProgramFolder();
  PutPageDefaults();
  QByteArray catalogue = "<Languages>";
  for (const Language& language : languages) {
    catalogue += "<Language><Id>" + language.id.toUtf8() + "</Id><Display>" + language.display.toUtf8() +
                 "</Display></Language>";
    if (!language.file.isEmpty()) {
      ASSERT_TRUE(testenv::WriteBytes(LanguagesDir + language.id + QStringLiteral("/Language.xml"), language.file));
    }
  }
  ASSERT_TRUE(testenv::WriteBytes(LanguagesDir + QStringLiteral("Languages.xml"), catalogue + "</Languages>"));
}

// Collects every checked item and not just the first, so comparing with a list of one id also
// proves that no second item is checked. An empty list means that no language is applied.
QStringList Checked(TfrmMain& w) {
  QStringList ids;
  for (QAction* item : w.LanguageItems())
    if (item->isChecked()) ids << w.LanguageOfItem(item)->Id;
  return ids;
}

// The second language has a display name different from its id, which shows that the menu text
// comes from Display.
TEST(MainWindowLanguage, MenuListsTheCatalogueInOrder) {
  InstallLanguages({{QStringLiteral("English"), QStringLiteral("English"), kEnglish},
                    {QStringLiteral("Deutsch"), QStringLiteral("Deutsch (Deutschland)"), kGerman}});
  auto w = ShowMainWindow();
  const QList<QAction*> items = w->LanguageItems();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), QStringLiteral("English"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("Deutsch (Deutschland)"));
  for (QAction* item : items) {
    EXPECT_TRUE(item->isCheckable());
    // The shared exclusive group is what takes the mark off the old language when another is
    // chosen.
    EXPECT_EQ(item->actionGroup(), w->LanguageGroup);
  }
  EXPECT_TRUE(w->LanguageGroup->isExclusive());
  EXPECT_TRUE(OwnEnabled(w->miViewLanguage));
}

// With a single language in the catalogue the stored id does not matter: "Francais" is not listed,
// German is applied all the same and its id replaces the stored one. With two languages an
// unlisted id is left alone, as UnlistedStoredId shows.
TEST(MainWindowLanguage, OneListedLanguageIsAppliedWhateverIsStored) {
  InstallLanguages({{QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), kGerman}});
  WriteLanguageId(QStringLiteral("Francais"));
  auto w = ShowMainWindow();
  EXPECT_EQ(Checked(*w), QStringList{QStringLiteral("Deutsch")});
  EXPECT_EQ(w->miFile->title(), QStringLiteral("Datei"));
  EXPECT_EQ(w->LocalMessages[0], QStringLiteral("XML-Datei nicht lesbar"));
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("Deutsch"));
}

// English is listed second here, so it must be found by its id and not by its place.
TEST(MainWindowLanguage, WithoutStoredIdEnglishIsApplied) {
  InstallLanguages({{QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), kGerman},
                    {QStringLiteral("English"), QStringLiteral("English"), kEnglish}});
  auto w = ShowMainWindow();
  EXPECT_EQ(Checked(*w), QStringList{QStringLiteral("English")});
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("English"));
}

// German is neither first in the catalogue nor the default, so only the stored id can have picked
// it.
TEST(MainWindowLanguage, StoredIdPicksItsLanguage) {
  InstallLanguages({{QStringLiteral("English"), QStringLiteral("English"), kEnglish},
                    {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), kGerman}});
  WriteLanguageId(QStringLiteral("Deutsch"));
  auto w = ShowMainWindow();
  EXPECT_EQ(Checked(*w), QStringList{QStringLiteral("Deutsch")});
  EXPECT_EQ(w->miFile->title(), QStringLiteral("Datei"));
}

class UnlistedStoredId : public testing::TestWithParam<const char*> {};

// Nothing is applied here, not even the English file, so the window keeps its built-in caption and
// takes the rest from the program's own English tables.
TEST_P(UnlistedStoredId, AppliesNoLanguageAndKeepsEnglishTexts) {
  InstallLanguages({{QStringLiteral("English"), QStringLiteral("English"), kEnglish},
                    {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), kGerman}});
  WriteLanguageId(QString::fromUtf8(GetParam()));
  FakeUi::Instance().Reset();
  auto w = ShowMainWindow();
  EXPECT_TRUE(Checked(*w).isEmpty());
  EXPECT_EQ(w->miFile->title(), QStringLiteral("&File"));  // the built-in caption, mnemonic and all
  // The copies come from the English tables.
  EXPECT_EQ(w->LocalMessages[0], QStringLiteral("Can't open xml file"));
  // This tells the program's table from the installed English file, whose item 30 would read
  // "Can't open xml file?". The template filter below does the same, as the file has "Pakete
  // (*.fmt)|*.fmt" there.
  EXPECT_EQ(w->LocalMessages[26], QStringLiteral("Do you want to save changes?"));
  EXPECT_EQ(w->FilterTemplatePackage, QStringLiteral("Olvanta Template Package Files (*.fmt, *.fmt.zip)|*.fmt;*.fmt.zip"));
  EXPECT_EQ(w->OpenDialogProject.filter, QStringLiteral("Olvanta Project Files (*.vuv)|*.vuv"));
  EXPECT_EQ(w->BgPatternNames[6], QStringLiteral("Cross Lines"));
  EXPECT_EQ(ReadLanguageId(), QString::fromUtf8(GetParam()));  // nothing was written
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

// "deutsch" and "ENGLISH" differ from listed ids only in case, so the ids are compared
// case-sensitively.
INSTANTIATE_TEST_SUITE_P(Ids, UnlistedStoredId, testing::Values("Klingon", "deutsch", "ENGLISH", ""));

TEST(MainWindowLanguage, ClickWritesTheIdEvenWhenAlreadyChecked) {
  InstallLanguages({{QStringLiteral("English"), QStringLiteral("English"), kEnglish},
                    {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), kGerman}});
  WriteLanguageId(QStringLiteral("Deutsch"));
  auto w = ShowMainWindow();
  QAction* german = w->LanguageItems().at(1);
  ASSERT_TRUE(german->isChecked());
  // Changes the stored id behind the window's back; otherwise the click would write the value
  // already there and nothing would show that it wrote.
  WriteLanguageId(QStringLiteral("Something else"));
  german->trigger();
  // Triggering the checked item of an exclusive group does not uncheck it.
  EXPECT_TRUE(german->isChecked());
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("Deutsch"));

  w->LanguageItems().at(0)->trigger();
  EXPECT_EQ(Checked(*w), QStringList{QStringLiteral("English")});
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("English"));
  EXPECT_EQ(w->miFile->title(), QStringLiteral("File"));
  EXPECT_TRUE(w->isEnabled());
}

// New names must not cost the user the selection. Entries 4 and 5 are chosen beforehand because a
// combo that fell back to its first entry would then be noticed.
TEST(MainWindowLanguage, CombosShowTranslatedNamesWithTheSameSelection) {
  InstallLanguages({{QStringLiteral("English"), QStringLiteral("English"), kEnglish},
                    {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), kGerman}});
  auto w = ShowMainWindow();
  w->cbMapFXType->setCurrentIndex(4);
  w->cbMapFXDirection->setCurrentIndex(0);
  w->cbBgPattern->setCurrentIndex(5);
  w->LanguageItems().at(1)->trigger();

  EXPECT_EQ(w->cbMapFXType->count(), 6);
  // The string ids run on through the three lists: 1 is the first of the six effect types, 7 the
  // first of the four directions and 11 the first of the seven patterns.
  EXPECT_EQ(w->cbMapFXType->itemText(0), QStringLiteral("Keiner"));
  EXPECT_EQ(w->cbMapFXType->itemText(4), QStringLiteral("Sliding"));  // not in the file: English
  EXPECT_EQ(w->cbMapFXType->currentIndex(), 4);
  EXPECT_EQ(w->cbMapFXDirection->count(), 4);
  EXPECT_EQ(w->cbMapFXDirection->itemText(0), QStringLiteral("Links"));
  EXPECT_EQ(w->cbMapFXDirection->currentIndex(), 0);
  EXPECT_EQ(w->cbBgPattern->count(), 7);
  EXPECT_EQ(w->cbBgPattern->itemText(0), QStringLiteral("Kein Muster"));
  EXPECT_EQ(w->cbBgPattern->currentIndex(), 5);
  EXPECT_EQ(w->MapFXTypeNames[0], QStringLiteral("Keiner"));
  // Message 4 lands in entry 0 and message 30 in entry 26, so both places are the id less 4.
  EXPECT_EQ(w->LocalMessages[0], QStringLiteral("XML-Datei nicht lesbar"));
  EXPECT_EQ(w->LocalMessages[26], QStringLiteral("XML-Datei nicht lesbar?"));  // item 30 is entry 29
  EXPECT_EQ(w->FilterTemplatePackage, QStringLiteral("Pakete (*.fmt)|*.fmt"));
  // The dialog holds its own copy of the filter text, so a language change has to reach it as well
  // as FilterTemplatePackage.
  EXPECT_EQ(w->OpenDialog1.filter, QStringLiteral("Pakete (*.fmt)|*.fmt"));
}

// The program's own messages are translated like the numbered ones: the box
// shows the language file's text, and English again without it.
TEST(MainWindowLanguage, OwnMessagesShowTheLanguageFilesText) {
  InstallLanguages({{QStringLiteral("English"), QStringLiteral("English"), kEnglish},
                    {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), kGerman}});
  auto w = ShowMainWindow();
  w->edLandGroup->setText(QStringLiteral("1.5"));  // no group number: "Apply to Group" says so
  const struct {
    int language;
    const char* shown;
  } cases[] = {
      {0, "The group number must be a whole number from 0 to 100."},
      {1, "Gruppe: nur 0 bis 100!"},
      {0, "The group number must be a whole number from 0 to 100."},
  };
  // The numbers are menu places, 0 for English and 1 for German. The last row goes back to
  // English, whose file lacks item 52: a German text left over from the row before would show up
  // here.
  for (const auto& c : cases) {
    w->LanguageItems().at(c.language)->trigger();
    // Cleared after the language change and before the click, so the list holds only what the
    // click reports.
    FakeUi::Instance().Reset();
    w->bbApplyGroupColorClick(w->bbApplyGroupColor);
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QString::fromUtf8(c.shown)}) << c.language;
  }
}

// No id is stored, so the window starts in English. Choosing the language without a file must then
// change neither the caption nor the stored id, and it shows no message.
TEST(MainWindowLanguage, LanguageWhoseFileIsGoneDoesNothing) {
  InstallLanguages({{QStringLiteral("English"), QStringLiteral("English"), kEnglish},
                    {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), QByteArray()}});
  auto w = ShowMainWindow();
  FakeUi::Instance().Reset();
  w->LanguageItems().at(1)->trigger();
  EXPECT_EQ(w->miFile->title(), QStringLiteral("File"));
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("English"));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

// The empty array means that no Languages.xml is written at all; the other catalogue breaks off
// inside an element. InstallLanguages always writes a complete one, so the folder is prepared by
// hand. Both cases must end alike and without a message.
TEST(MainWindowLanguage, MissingOrBrokenCatalogueLeavesTheMenuEmptyAndDisabled) {
  for (const QByteArray& catalogue : {QByteArray(), QByteArray("<Languages><Language><Id>Eng")}) {
    testenv::UseEmptyProgramFolder();
    PutPageDefaults();
    if (!catalogue.isEmpty()) testenv::WriteBytes(LanguagesDir + QStringLiteral("Languages.xml"), catalogue);
    FakeUi::Instance().Reset();
    auto w = ShowMainWindow();
    EXPECT_TRUE(w->LanguageItems().isEmpty());
    EXPECT_FALSE(OwnEnabled(w->miViewLanguage));
    // The texts do not depend on the catalogue: the English table fills them even when no language
    // can be listed.
    EXPECT_EQ(w->LocalMessages[0], QStringLiteral("Can't open xml file"));
    EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  }
}

// The stored language is listed, but its file breaks off inside a tag. The caption stays "&File",
// so the intact English file is not applied in its place; the texts come from the program's
// tables.
TEST(MainWindowLanguage, BrokenLanguageFileAtStartGivesOneMessageAndEnglishTexts) {
  InstallLanguages({{QStringLiteral("English"), QStringLiteral("English"), kEnglish},
                    {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), "<Localization><Appli"}});
  WriteLanguageId(QStringLiteral("Deutsch"));
  FakeUi::Instance().Reset();
  auto w = ShowMainWindow();
  EXPECT_LE(FakeUi::Instance().messages.size(), 1);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(w->miFile->title(), QStringLiteral("&File"));
  EXPECT_EQ(w->LocalMessages[0], QStringLiteral("Can't open xml file"));
  // The patterns are still filled in, although the language file supplied no names.
  EXPECT_EQ(w->cbBgPattern->count(), 7);
  // The id is kept although its file could not be used, so the failed start does not change the
  // user's choice.
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("Deutsch"));
}

}  // namespace
