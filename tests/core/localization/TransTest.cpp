/*
 * Checks that the three global text tables hold the built-in English, that a loaded language file
 * overrides single entries, and that each new translation starts from English again. A test fills
 * the tables with InitGlobalStrings, takes a snapshot as a TTables, loads a small XML file into
 * the shared Localizer, calls TranslateForm and compares the tables with what it expects. Numbers
 * in the XML start at 1 while table indexes start at 0, so Id 30 lands in entry 29. The tables and
 * Localizer are globals that outlive a test, so each test has to set up the state it relies on.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QObject>

#include "core/base/uGlobal.h"
#include "core/localization/dsLocalization.h"
#include "core/localization/Trans.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

// Every table as it stands, for comparing whole states.
struct TTables {
  // The initializers copy the globals at the moment of construction, so a plain TTables() is a
  // snapshot and later changes to the globals do not reach it.
  std::array<QString, 20> filters = TransFilters;
  decltype(TransMessages) messages = TransMessages;
  decltype(TransStrings) strings = TransStrings;
  bool operator==(const TTables&) const = default;
};

// Overwrites the live tables before taking the snapshot, so call it before changing entries or
// translating, not after.
TTables English() {
  InitGlobalStrings();
  return TTables();
}

// Returns void because the ASSERT macros need that. A failed assertion leaves just this helper and
// the calling test runs on. Each call writes the same path, so a second call in one test replaces
// the first file.
void LoadLanguage(const QByteArray& body) {
  const QString path = testenv::MakeDir(QStringLiteral("lang")) + QStringLiteral("/Language.xml");
  ASSERT_TRUE(testenv::WriteBytes(path, "<Localization Language=\"Test\">" + body + "</Localization>"));
  ASSERT_TRUE(Localizer.LoadLanguageFile(path));
}

class Trans : public ::testing::Test {
 protected:
  // Drops translations that an earlier test left in Localizer. The text tables are not reset here,
  // so a test that compares them has to fill them first.
  void SetUp() override { Localizer.ClearTranslations(); }
  QObject form;
  // The object name is part of the lookup key: with the prefix "Application." this form's texts
  // are found under Application.frmMain.
  void SetUpForm() { form.setObjectName(QStringLiteral("frmMain")); }
};

TEST_F(Trans, EnglishTextsInTheirNumberedPlaces) {
  InitGlobalStrings();
  const struct {
    // A pointer into the live table, read when the loop below runs, so a row shows the entry's
    // current value. An empty text in a row means that the entry exists but must hold nothing.
    const QString* entry;
    const char* text;
  } cases[] = {
      {&TransFilters[0], "Olvanta Project (*.vuv)|*.vuv"},
      {&TransFilters[1], "Olvanta Template Package Files (*.fmt, *.fmt.zip)|*.fmt;*.fmt.zip"},
      {&TransFilters[2], "GIF Image (*.gif)|*.gif|JPEG Image (*.jpg)|*.jpg|PNG Image (*.png)|*.png|"
                         "All Support Image (*.gif, *.jpg, *.png)|*.gif;*.jpg;*.png"},
      {&TransFilters[3], "Olvanta Project Files (*.vuv)|*.vuv"},
      {&TransFilters[4], "Olvanta Project (*.vuv)|*.vuv"},
      {&TransFilters[5], "Jpeg (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|Tiff (*.tiff)|*.tiff"},
      {&TransFilters[8], "MP3 Files (*.mp3)|*.mp3|SWF Files(*.swf)|*.swf|All Files (*.*)|*.*"},
      {&TransFilters[10], "PNG files"},
      {&TransFilters[14], "MP3 Files (*.mp3)|*.mp3"},
      {&TransFilters[16], "Image Files (*.jpg;*.gif;*.png)|*.jpg;*.gif;*.png"},
      {&TransFilters[17], ""},
      {&TransFilters[19], ""},
      {&TransMessages[0], "Error in opening XML file!"},
      {&TransMessages[2], "Unable to find project file:%s%s%sPlease input a valid file path."},
      {&TransMessages[3], "Can't open xml file"},
      {&TransMessages[7], "The selected folder is not empty.%sAll duplicated files will be overwritten. Continue?"},
      {&TransMessages[8], "Project File doesn't exist!"},
      {&TransMessages[9], ""},
      {&TransMessages[10], "Maps and modules already exist, continue to replace/upgrade with current one?"},
      {&TransMessages[16], "Do you want to use these setting as default?"},
      {&TransMessages[18], "The map and map module update sucessfully!"},
      {&TransMessages[20], "The image size must be within 2880x2880 px, please resize using image editor and "
                           "import again."},
      {&TransMessages[22], "This feature is available for full size layout only"},
      {&TransMessages[23], ""},
      {&TransMessages[24], ""},
      {&TransMessages[25], "Using this options will disable map transition effect during editing, %sthe effect "
                           "will display normally after publish."},
      {&TransMessages[26], "This feature allow user to group the region(s), regions belongs to same group %swill "
                           "be highlighted at the same time when mouseover!%sYou can select an integer value for "
                           "each region (0 - represent no grouping)."},
      {&TransMessages[27], ""},
      {&TransMessages[28], ""},
      {&TransMessages[29], "Do you want to save changes?"},
      {&TransMessages[30], ""},
      {&TransMessages[49], ""},
      {&TransStrings[0], "None"},
      {&TransStrings[5], "Fade in"},
      {&TransStrings[6], "Left"},
      {&TransStrings[9], "Bottom"},
      {&TransStrings[10], "None"},
      {&TransStrings[13], "Oblique Lines (BackSlash)"},
      {&TransStrings[16], "Cross Lines"},
      {&TransStrings[17], "Page"},
      {&TransStrings[18], " of "},
      {&TransStrings[19], "Map ID: "},
      {&TransStrings[20], ""},
      {&TransStrings[49], ""},
      // The program's own texts follow the numbered ones.
      {&TransMessages[50], "Can't copy the image file!"},
      {&TransMessages[int(TMsg::ReplaceExistingFile)], "%s already exists.%sDo you want to replace it?"},
      {&TransMessages[int(TMsg::LanguageElementMissing)], "%s: no Localization element"},
      {&TransStrings[50], "Warning"},
      {&TransStrings[int(TStr::FontColorTitle)], "Font Color"},
      {&TransMessages[int(TMsg::DownloadCancelled)], "The download was cancelled."},
      {&TransMessages[int(TMsg::PageTooLarge)], "The page is too large to be drawn into one picture (%s x %s pixels)."},
      {&TransStrings[int(TStr::TooltipSample)], "Tooltip"},
      {&TransMessages[int(TMsg::PublishCopyFailed)], "These files could not be copied into the published folder:%s%s"},
  };
  for (const auto& c : cases) EXPECT_EQ(*c.entry, QString::fromUtf8(c.text));
  // Counting the filled entries catches a stray text in a slot that the rows above do not list: 17
  // of the 20 filters have one.
  EXPECT_EQ(std::count_if(TransFilters.begin(), TransFilters.end(), [](auto& s) { return !s.isEmpty(); }), 17);
  // 25 of the first 50 messages have a text, and each one from index 50 up to TMsg::End must have
  // one too. A new enumerator without an English text therefore fails here. The strings follow the
  // same rule with 20.
  EXPECT_EQ(std::count_if(TransMessages.begin(), TransMessages.end(), [](auto& s) { return !s.isEmpty(); }),
            25 + int(TMsg::End) - 50);
  EXPECT_EQ(std::count_if(TransStrings.begin(), TransStrings.end(), [](auto& s) { return !s.isEmpty(); }),
            20 + int(TStr::End) - 50);
}

TEST_F(Trans, InitGlobalStringsResetsEveryEntry) {
  const TTables english = English();
  // Message 3 has an English text while string 49 is empty in English, so the reset must both
  // restore texts and clear leftovers.
  TransFilters[19] = QStringLiteral("x");
  TransMessages[3] = QStringLiteral("x");
  TransStrings[49] = QStringLiteral("x");
  InitGlobalStrings();
  EXPECT_TRUE(TTables() == english);
}

TEST_F(Trans, WithoutLanguageFileTablesStayEnglish) {
  SetUpForm();
  const TTables english = English();
  // Changed after the snapshot, so the comparison passes only if TranslateForm itself puts the
  // English back, even with no language loaded.
  TransMessages[29] = QStringLiteral("changed");
  TransFilters[18] = QStringLiteral("changed");
  TranslateForm(&form, QStringLiteral("Application."));
  EXPECT_TRUE(TTables() == english);
  // A null form is accepted, and the tables still come out in English.
  TranslateForm(nullptr, QStringLiteral("Application."));
  EXPECT_TRUE(TTables() == english);
}

TEST_F(Trans, LanguageFileReplacesNumberedEntries) {
  SetUpForm();
  const TTables english = English();
  // The Ids cover the edges: 20 is the last filter (index 19), 50 and 51 lie on either side of the
  // border between numbered and own messages, and 0 would give index -1. The last element spells
  // its key in another way, itemid1 under lower-case strings, and must reach string 0.
  LoadLanguage(
      "<Messages><Item Id=\"30\"><![CDATA[Speichern?]]></Item><Item Id=\"4\"><![CDATA[]]></Item>"
      "<Item Id=\"50\"><![CDATA[m50]]></Item><Item Id=\"51\"><![CDATA[m51]]></Item></Messages>"
      "<Filters><Item Id=\"1\"><![CDATA[Projekt (*.vuv)|*.vuv]]></Item><Item Id=\"20\"><![CDATA[f20]]></Item>"
      "<Item Id=\"0\"><![CDATA[f0]]></Item></Filters>"
      "<Strings><Item Id=\"19\"><![CDATA[ von ]]></Item></Strings>"
      "<strings><itemid1><![CDATA[Keine]]></itemid1></strings>");
  TranslateForm(&form, QStringLiteral("Application."));

  // Starting from the full English copy means that entries the file does not mention are checked
  // as well.
  TTables expected = english;
  expected.messages[29] = QStringLiteral("Speichern?");  // the save question
  expected.messages[49] = QStringLiteral("m50");         // beyond the English ones: stored
  expected.messages[50] = QStringLiteral("m51");         // the program's first own message
  expected.filters[0] = QStringLiteral("Projekt (*.vuv)|*.vuv");
  expected.filters[19] = QStringLiteral("f20");
  expected.strings[18] = QStringLiteral(" von ");
  expected.strings[0] = QStringLiteral("Keine");  // keys compare without letter case
  // The empty message 4 and Id 0 change nothing.
  const TTables now;
  // Compared one by one instead of with ==, so that a failure names the index. The printed index
  // is one less than the Id in the XML.
  for (std::size_t i = 0; i < now.filters.size(); ++i) EXPECT_EQ(now.filters[i], expected.filters[i]) << i;
  for (std::size_t i = 0; i < now.messages.size(); ++i) EXPECT_EQ(now.messages[i], expected.messages[i]) << i;
  for (std::size_t i = 0; i < now.strings.size(); ++i) EXPECT_EQ(now.strings[i], expected.strings[i]) << i;
}

// The program's own texts are translated like the numbered ones, and read
// in English even before the tables are filled.
TEST_F(Trans, OwnTextsAreTranslatedAndEnglishBeforeTheTablesAreFilled) {
  // Emptied on purpose: LocalText has to fall back to the English text when the table entry is
  // empty.
  for (QString& entry : TransMessages) entry.clear();
  for (QString& entry : TransStrings) entry.clear();
  EXPECT_EQ(LocalText(TMsg::ImageCopyFailed), QStringLiteral("Can't copy the image file!"));
  EXPECT_EQ(LocalText(TStr::CaptionConfirm), QStringLiteral("Confirm"));
  SetUpForm();
  // Id 51 becomes index 50, the first own message, and Id 54 becomes index 53, which is
  // TStr::CaptionConfirm.
  LoadLanguage("<Messages><Item Id=\"51\"><![CDATA[Bild nicht kopiert!]]></Item></Messages>"
               "<Strings><Item Id=\"54\"><![CDATA[Frage]]></Item></Strings>");
  TranslateForm(&form, QStringLiteral("Application."));
  EXPECT_EQ(LocalText(TMsg::ImageCopyFailed), QStringLiteral("Bild nicht kopiert!"));
  EXPECT_EQ(LocalText(TStr::CaptionConfirm), QStringLiteral("Frage"));
  // The file has no item for this message, so it must still read in English next to the translated
  // ones.
  EXPECT_EQ(LocalText(TMsg::OnlyWebAddressesOpen),
            QStringLiteral("Only web addresses beginning with http:// or https:// can be opened."));
}

TEST_F(Trans, EachTranslationStartsFromEnglish) {
  SetUpForm();
  const TTables english = English();
  LoadLanguage("<Messages><Item Id=\"30\"><![CDATA[Speichern?]]></Item></Messages>");
  TranslateForm(&form, QStringLiteral("Application."));
  EXPECT_EQ(TransMessages[29], QStringLiteral("Speichern?"));
  LoadLanguage("<Messages><Item Id=\"1\"><![CDATA[XML-Fehler]]></Item></Messages>");
  TranslateForm(&form, QStringLiteral("Application."));
  // Fails if the first file's text survives, whether in Localizer after the second load or in the
  // table after the second TranslateForm.
  EXPECT_EQ(TransMessages[29], english.messages[29]);
  EXPECT_EQ(TransMessages[0], QStringLiteral("XML-Fehler"));
}

TEST_F(Trans, TranslatesTheFormToo) {
  SetUpForm();
  // Two traps are built in. The objectName item must not rename the form, since lookups depend on
  // that name, and frmOther has a miFile of its own whose text must not be picked up, so the whole
  // path has to match.
  LoadLanguage("<Application><frmMain><objectName><![CDATA[renamed]]></objectName>"
               "<miFile><text><![CDATA[Datei]]></text></miFile></frmMain>"
               "<frmOther><miFile><text><![CDATA[Other]]></text></miFile></frmOther></Application>"
               "<Messages><Item Id=\"30\"><![CDATA[Speichern?]]></Item></Messages>");
  // A child of the form, which owns and deletes it. Its object name completes the key
  // Application.frmMain.miFile.text.
  auto* item = new QAction(QStringLiteral("File"), &form);
  item->setObjectName(QStringLiteral("miFile"));
  TranslateForm(&form, QStringLiteral("Application."));
  EXPECT_EQ(item->text(), QStringLiteral("Datei"));
  EXPECT_EQ(form.objectName(), QStringLiteral("frmMain"));
  EXPECT_EQ(TransMessages[29], QStringLiteral("Speichern?"));
}

// The shipped English file gives the built-in English texts, entry for entry.
TEST_F(Trans, ShippedEnglishLanguageMatchesTheBuiltInTexts) {
  testenv::UseShippedProgramFolder();
  ASSERT_TRUE(Localizer.LoadLanguageList(LanguagesDir)) << Localizer.LastError().toStdString();
  const TLanguageInfo* english = Localizer.FindLanguage(QStringLiteral("English"));
  // ASSERT rather than EXPECT, because the pointer is dereferenced right below.
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(english->Id, QStringLiteral("English"));
  EXPECT_EQ(english->Display, QStringLiteral("English"));
  // The file name is appended directly, so LanguagesDir must end with a separator.
  EXPECT_EQ(english->FileName, LanguagesDir + QStringLiteral("English/Language.xml"));
  ASSERT_TRUE(Localizer.LoadLanguageFile(english->FileName)) << Localizer.LastError().toStdString();

  const TTables builtIn = English();
  // The fallback passed is an empty string, so an entry absent from the file cannot be hidden by
  // the built-in text: it fails wherever the English is not empty. n counts from 1 as in the file,
  // hence n - 1 for the table.
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(Localizer.GetFilter(n, QString()), builtIn.filters[n - 1]) << n;
  for (int n = 1; n <= int(builtIn.messages.size()); ++n)
    EXPECT_EQ(Localizer.GetMessage(n, QString()), builtIn.messages[n - 1]) << n;
  for (int n = 1; n <= int(builtIn.strings.size()); ++n)
    EXPECT_EQ(Localizer.GetString(n, QString()), builtIn.strings[n - 1]) << n;
  // Checks a form text as well as the tables. The ampersand, which marks the shortcut letter, must
  // come through the XML intact.
  EXPECT_EQ(Localizer.Translation(QStringLiteral("Application.frmMain.miFile.Caption")), QStringLiteral("&File"));
}

}  // namespace
