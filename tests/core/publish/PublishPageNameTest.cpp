// The name of a published page and the window's note of why it is not the
// project's.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/page/FlashVars.h"
#include "core/page/PageWriter.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishPageName.h"
#include "core/publish/PublishResult.h"
#include "core/publish/PublishTexts.h"
#include "support/TestEnv.h"

namespace {

using R = TPageNameRule;

// What the note says of each rule, as a user reads it.
const QString kControl = "the project's name holds a control character, which no name of a published file may hold "
                         "(%1), so each such character was written with \"_\"";
const QString kSemicolon = "some web servers end a name at \";\", so each \";\" in the project's name was written "
                           "with \"_\"";
const QString kColon = "a \":\" in a name stands for a stream of the file on Windows, so each \":\" in the project's "
                       "name was written with \"_\"";
const QString kHidden = "a web server hides a file whose name starts with \".\", so the \".\" at the start of the "
                        "project's name was written with \"_\"";
const QString kServerPart = "a web server may act on a part of the project's name (%1), so each \".\" in it was "
                            "written with \"_\"";
const QString kHalfPair = "the project's name holds half of a character (%1), which no web address can carry, so "
                          "each such half was written with \"_\"";
const QString kBlanks = "the map player drops blanks at the start of a name, so each blank at the start of the "
                        "project's name was written with \"_\"";
const QString kEscape = "the map player takes \"%\" for the start of an escape, so each \"%\" in the project's name "
                        "was written with \"_\"";
const QString kBackslash = "the map player reads no name with \"\\\", so each \"\\\" in the project's name was written "
                           "with \"_\"";
// What the player would read otherwise.
const QString kUnread = "otherwise the map player would read no file for the document copy beside the page, "
                        "olvanta/%1";
const QString kReadAs = "otherwise the map player would read the document copy beside the page, olvanta/%1, as "
                        "olvanta/%2";
const QString kReadAsMap = "otherwise the map player would read the document copy beside the page, olvanta/%1, as "
                           "olvanta/map.xml, a file of the map that the program publishes";
const QString kReadAsMapInOtherCase =
    "otherwise the map player would read the document copy beside the page, olvanta/%1, as olvanta/%2, which many "
    "web servers take for olvanta/map.xml, a file of the map that the program publishes, as they take names without "
    "regard to letter case";
// "_" added.
const QString kTaken = "the document copy beside it would take the name of olvanta/map.xml, a file of the map that "
                       "the program publishes, so \"_\" was added to its name";
const QString kTakenInOtherCase =
    "the document copy beside it would take the name of olvanta/map.xml, a file of the map that the program "
    "publishes (many web servers take names without regard to letter case), so \"_\" was added to its name";

// Whatever the project is called, its page takes a name that each rule
// changed only where it applied, the note names each rule that did and only
// those, in the order they apply, with the characters as a user can see
// them; and the player reads the page's document under the name it is
// written as, which no file the program publishes takes.
TEST(PublishPageName, TheNoteNamesEachRuleThatChangedTheName) {
  const QString emoji = QString::fromUtf8("\U0001F600");
  const struct {
    QString project;
    QString page;
    QList<R> rules;
    QStringList why;  // the note's reasons; none: no note
    QString shown = QString();  // the project's name as the note shows it; empty: as it is
  } cases[] = {
      {"Growth 50%", "Growth 50_", {R::Escape}, {kEscape, kUnread.arg("Growth 50%.xml")}},
      {"a%zz", "a_zz", {R::Escape}, {kEscape, kUnread.arg("a%zz.xml")}},
      {"50%25", "50_25", {R::Escape}, {kEscape, kReadAs.arg("50%25.xml", "50%.xml")}},
      // Read as the map's own file: for the blank the player drops, for the
      // escape it decodes, and for letter case as well.
      {" map", "_map", {R::LeadingBlank}, {kBlanks, kReadAsMap.arg(" map.xml")}},
      {"m%61p", "m_61p", {R::Escape}, {kEscape, kReadAsMap.arg("m%61p.xml")}},
      {"%4dAP", "_4dAP", {R::Escape}, {kEscape, kReadAsMapInOtherCase.arg("%4dAP.xml", "MAP.xml")}},
      {"a\\b", "a_b", {R::Backslash}, {kBackslash, kUnread.arg("a\\b.xml")}},
      {" \\50%", "__50_", {R::LeadingBlank, R::Escape, R::Backslash}, {kBlanks, kEscape, kBackslash,
                                                                         kUnread.arg(" \\50%.xml")}},
      // Controls by their names, never as themselves.
      {"\tmap", "_map", {R::Control}, {kControl.arg("a tab")}, "[U+0009]map"},
      {"line\nbreak\x01\r", "line_break__", {R::Control}, {kControl.arg("a line break, U+0001, a carriage return")},
       "line[U+000A]break[U+0001][U+000D]"},
      // A control leaves a "." that no server acts on as it is.
      {"St. Louis\x7F", "St. Louis_", {R::Control}, {kControl.arg("U+007F")}, "St. Louis[U+007F]"},
      {"map", "map_", {R::Taken}, {kTaken}},
      {"Map", "Map_", {R::Taken}, {kTakenInOtherCase}},
      {"Europe.var", "Europe_var", {R::ServerPart}, {kServerPart.arg("\".var\"")}},
      {"x.php.v2.var", "x_php_v2_var", {R::ServerPart}, {kServerPart.arg("\".php\", \".var\"")}},
      {"Europe.var.50%", "Europe_var_50_", {R::ServerPart, R::Escape},
       {kServerPart.arg("\".var\", \".50%\""), kEscape, kUnread.arg("Europe_var_50%.xml")}},
      {".hidden", "_hidden", {R::Hidden}, {kHidden}},
      {"St. Louis;2", "St. Louis_2", {R::Semicolon}, {kSemicolon}},
      {"a:b", "a_b", {R::Colon}, {kColon}},
      {"a" + QString(QChar(0xD800)) + "b", "a_b", {R::HalfPair}, {kHalfPair.arg("U+D800")}, "a[U+D800]b"},
      {QString(QChar(0xDC00)) + emoji, "_" + emoji, {R::HalfPair}, {kHalfPair.arg("U+DC00")}, "[U+DC00]" + emoji},
      // Names of no rule: a character beyond the first plane is whole,
      // beside a character the page's FlashVars escape too.
      {"Trip " + emoji, "Trip " + emoji, {}, {}},
      {emoji + " & friends=1", emoji + " & friends=1", {}, {}},
      {"My Map", "My Map", {}, {}},
      {"map ", "map ", {}, {}},
  };
  const QString site = testenv::MakeDir("site");
  const QString projects = testenv::MakeDir("projects");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project.toStdString());
    TPublishResult result;
    NamePublishedPage(projects + "/" + c.project + ".vuv", site, result);
    EXPECT_EQ(result.PageName, c.page);
    EXPECT_EQ(result.PageFile, c.page + ".htm");
    QList<R> rules;
    for (const TPageNameChange& change : PageNaming(c.project).Changes) rules << change.Rule;
    EXPECT_EQ(rules, c.rules);
    if (c.why.isEmpty()) {
      EXPECT_EQ(result.ProjectPageName, QString());
      EXPECT_EQ(PageNameNote(result), QString());
    } else {
      EXPECT_EQ(result.ProjectPageName, c.project);
      const QString note = "The page was published as " + c.page + ".htm, not " +
                           (c.shown.isEmpty() ? c.project : c.shown) + ".htm: " + c.why.join("; ") +
                           ". Link to the page under its published name.";
      EXPECT_EQ(PageNameNote(result).toStdString(), note.toStdString());
    }
    // The player reads the document copy under its own name, from the
    // FlashVars the page carries, and no file the program publishes has it.
    const QString handed = FlashVar(ParseFlashVars(PageFlashVars(c.page + ".vuv")), "datasource");
    EXPECT_EQ(handed, c.page + ".xml");
    EXPECT_EQ(PlayerFileName(handed), c.page + ".xml");
    EXPECT_EQ(PublishedNameTakenBy(c.page), QString());
  }
}

// A project never saved, or of a name that gives none, takes the first
// projectN that the folder does not hold.
TEST(PublishPageName, WithoutANameThePageIsTheFirstFreeProjectN) {
  const QString site = testenv::MakeDir("site");
  ASSERT_TRUE(testenv::WriteBytes(site + "/project1.htm", "mine"));
  const QString files[] = {QString(), "  ", testenv::MakeDir("projects") + "/.vuv"};
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    TPublishResult result;
    NamePublishedPage(file, site, result);
    EXPECT_EQ(result.PageName, "project2");
    EXPECT_EQ(result.ProjectPageName, QString());
    EXPECT_EQ(PageNameNote(result), QString());
  }
}

}  // namespace
