/*
 * Checks the recent-projects list in its three forms and the question asked before unsaved changes
 * are lost. A plain path list runs from oldest to newest, the slots of TPreference hold it in that
 * order, and the [Projects] section of an INI file stores it under numbered keys. The menu and the
 * editable list show it reversed, so most expectations turn on which end is the newest. The save
 * question is answered through the shared FakeUi instance, which has to be reset and given its
 * answer before each call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/base/IniFile.h"
#include "core/base/Settings.h"
#include "core/project/RecentProjects.h"
#include "core/project/SaveQuestion.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// Both ends are included, so Paths(2, 4) gives p2, p3, p4, and the ascending numbers stand for
// oldest to newest. A from above to gives an empty list.
QStringList Paths(int from, int to) {
  QStringList list;
  for (int i = from; i <= to; ++i) list.append(QStringLiteral("/maps/p%1.vuv").arg(i));
  return list;
}

// Adding removes an equal path, appends the new one and then cuts from the front. With twelve
// entries plus /x.vuv there are thirteen, so p1 to p3 go and p4 to p12 stay ahead of the new path.
// Paths are compared by exact letter case.
TEST(RecentProjects, AddKeepsTenDistinctPathsNewestLast) {
  const QString p1 = QStringLiteral("/maps/p1.vuv");
  const QString p10 = QStringLiteral("/maps/p10.vuv");
  const QString p11 = QStringLiteral("/maps/p11.vuv");
  const struct {
    const char* label;
    QStringList before;
    QString path;
    QStringList after;
  } cases[] = {
      {"first entry", {}, p1, {p1}},
      {"new path appended", Paths(1, 3), QStringLiteral("/maps/p4.vuv"), Paths(1, 4)},
      {"newest reopened: unchanged", Paths(1, 10), p10, Paths(1, 10)},
      {"oldest of ten becomes newest", Paths(1, 10), p1, Paths(2, 10) << p1},
      {"middle one becomes newest",
       Paths(1, 3),
       QStringLiteral("/maps/p2.vuv"),
       {p1, QStringLiteral("/maps/p3.vuv"), QStringLiteral("/maps/p2.vuv")}},
      {"eleventh drops the oldest", Paths(1, 10), p11, Paths(2, 11)},
      {"other letter case is another project", Paths(1, 2), QStringLiteral("/maps/P1.vuv"),
       Paths(1, 2) << QStringLiteral("/maps/P1.vuv")},
      {"hand-edited list of twelve keeps the newest", Paths(1, 12), QStringLiteral("/x.vuv"),
       Paths(4, 12) << QStringLiteral("/x.vuv")},
      {"empty entries dropped", {QString(), p1, QString()}, p10, {p1, p10}},
      {"empty path adds nothing", Paths(1, 2), QString(), Paths(1, 2)},
  };
  // The label goes into the failure text, and EXPECT lets the remaining rows run after one has
  // failed.
  for (const auto& c : cases) EXPECT_EQ(AddRecentProject(c.before, c.path), c.after) << c.label;
}

TEST(RecentProjects, MenuShowsNewestFirst) {
  EXPECT_TRUE(UpdateRecentMenu({}).isEmpty());  // only "(Empty)" is shown
  EXPECT_EQ(UpdateRecentMenu(Paths(1, 3)),
            (QStringList{QStringLiteral("/maps/p3.vuv"), QStringLiteral("/maps/p2.vuv"),
                         QStringLiteral("/maps/p1.vuv")}));
  // The limit applies when showing too: of twelve stored paths the menu takes the newest ten, p12
  // down to p3.
  const QStringList twelve = UpdateRecentMenu(Paths(1, 12));
  ASSERT_EQ(twelve.size(), 10);
  EXPECT_EQ(twelve.first(), QStringLiteral("/maps/p12.vuv"));
  EXPECT_EQ(twelve.last(), QStringLiteral("/maps/p3.vuv"));
}

TEST(RecentProjects, SettingsFileKeepsTheListInKeysZeroToNine) {
  const QString file = testenv::MakeDir(QStringLiteral("ini")) + QStringLiteral("/Olvanta.ini");
  // Key 0 is the older entry. The unrelated [Settings] section is there to show that rewriting
  // [Projects] leaves other sections alone.
  testenv::WriteBytes(file, "[Settings]\nkeep=1\n[Projects]\n0=/maps/p1.vuv\n1=/maps/p2.vuv\n");
  TIniFile ini(file);
  TPreference preference;
  // This overload also fills preference from the file, which the additions below build on.
  EXPECT_EQ(UpdateRecentMenu(ini, preference),
            (QStringList{QStringLiteral("/maps/p2.vuv"), QStringLiteral("/maps/p1.vuv")}));
  EXPECT_EQ(preference.RecentProjects[0], QStringLiteral("/maps/p1.vuv"));

  // p1 and p2 are already stored, so adding p3 to p11 makes eleven and pushes p1 out.
  for (int i = 3; i <= 11; ++i)
    ASSERT_TRUE(AddRecentProject(ini, preference, QStringLiteral("/maps/p%1.vuv").arg(i)));
  // p5 is in the list already, so it moves to the end and nothing is dropped.
  ASSERT_TRUE(AddRecentProject(ini, preference, QStringLiteral("/maps/p5.vuv")));
  QStringList expected = Paths(2, 11);
  expected.removeAll(QStringLiteral("/maps/p5.vuv"));
  expected.append(QStringLiteral("/maps/p5.vuv"));
  EXPECT_EQ(RecentProjectList(preference), expected);
  QStringList lines;
  // The lines run from 0=/maps/p2.vuv to 9=/maps/p5.vuv.
  for (int i = 0; i < 10; ++i) lines.append(QString::number(i) + QLatin1Char('=') + expected.at(i));
  // Comparing the whole section also catches a stale or extra key, which looking up the ten keys
  // one by one would miss.
  EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Projects")), lines);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("keep"), QString()),
            QStringLiteral("1"));
  EXPECT_EQ(UpdateRecentMenu(ini, preference).first(), QStringLiteral("/maps/p5.vuv"));
}

TEST(SaveQuestion, AnswersDecideWhetherToGoOn) {
  const struct {
    const char* label;
    bool modified;
    TModalResult answer;
    // Matters only in rows where the save callback runs, that is, when the answer is yes.
    bool saveSucceeds;
    bool goOn;
    bool modifiedAfter;
    int saves;
    int questions;
  } cases[] = {
      {"unchanged: no question", false, mrYes, true, true, false, 0, 0},
      {"yes, saved", true, mrYes, true, true, false, 1, 1},
      {"yes, save dialog cancelled", true, mrYes, false, false, true, 1, 1},
      {"no: the edits count until the project is closed", true, mrNo, true, true, true, 0, 1},
      {"cancel", true, mrCancel, true, false, true, 0, 1},
  };
  for (const auto& c : cases) {
    FakeUi::Instance().Reset();
    // The answer must be queued before the call. In the unchanged row no question takes it, and
    // the Reset of the next row starts afresh.
    FakeUi::Instance().answers.enqueue(c.answer);
    bool modified = c.modified;
    int saves = 0;
    // The callback returns nothing, so a save shows its success only by clearing modified. When it
    // leaves the flag set, as after a cancelled save dialog, ConfirmSaveChanges returns false.
    const bool goOn = ConfirmSaveChanges(modified, [&] {
      ++saves;
      if (c.saveSucceeds) modified = false;
    });
    EXPECT_EQ(goOn, c.goOn) << c.label;
    EXPECT_EQ(modified, c.modifiedAfter) << c.label;
    EXPECT_EQ(saves, c.saves) << c.label;
    // ASSERT rather than EXPECT, because messages[0] is read below and must exist.
    ASSERT_EQ(FakeUi::Instance().messages.size(), c.questions) << c.label;
    if (c.questions) {
      const TShownMessage& shown = FakeUi::Instance().messages[0];
      EXPECT_EQ(shown.text, QStringLiteral("Do you want to save changes?"));
      EXPECT_EQ(shown.type, TMsgDlgType::mtConfirmation);
      EXPECT_EQ(shown.buttons, TMsgDlgButtons(mbYes | mbNo | mbCancel));
    }
  }
}

}  // namespace

namespace {

// Storing takes the list as shown, newest first, and reverses it. With p2 removed, p3, p1 becomes
// p1 in slot 0 and p3 in slot 1, with no gap left.
TEST(RecentList, ShownNewestFirstAndStoredBackPacked) {
  TPreference preference;
  SetRecentProjectList(preference, Paths(1, 3));
  EXPECT_EQ(RecentListNewestFirst(preference),
            (QStringList{QStringLiteral("/maps/p3.vuv"), QStringLiteral("/maps/p2.vuv"), QStringLiteral("/maps/p1.vuv")}));

  const struct {
    const char* label;
    QStringList newestFirst;
    QStringList oldestFirst;
  } cases[] = {
      {"unchanged", {"/maps/p3.vuv", "/maps/p2.vuv", "/maps/p1.vuv"}, Paths(1, 3)},
      {"newest removed", {"/maps/p2.vuv", "/maps/p1.vuv"}, Paths(1, 2)},
      {"middle removed", {"/maps/p3.vuv", "/maps/p1.vuv"}, {"/maps/p1.vuv", "/maps/p3.vuv"}},
      {"all removed", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each row stores into its own copy, so one row's result cannot carry over to the next.
    TPreference stored = preference;
    StoreRecentList(stored, c.newestFirst);
    EXPECT_EQ(RecentProjectList(stored), c.oldestFirst);
    // Packed from index 0, the rest empty.
    for (std::size_t i = 0; i < stored.RecentProjects.size(); ++i)
      EXPECT_EQ(stored.RecentProjects[i], c.oldestFirst.value(qsizetype(i))) << i;
  }
}

// The cut has to fall on the tail of a newest-first list: p12 to p3 are kept, p2 and p1 dropped,
// and the rest is stored reversed as p3 to p12.
TEST(RecentList, MoreThanTenKeepsTheNewest) {
  QStringList newestFirst;
  for (int i = 12; i >= 1; --i) newestFirst << QStringLiteral("/maps/p%1.vuv").arg(i);
  TPreference preference;
  StoreRecentList(preference, newestFirst);
  EXPECT_EQ(RecentProjectList(preference), Paths(3, 12));
}

TEST(RecentList, WrittenSectionIsRenumberedFromZero) {
  testenv::UseEmptyProgramFolder();
  TIniFile ini(testenv::MakeDir(QStringLiteral("ini")) + QStringLiteral("/o.ini"));
  ini.WriteString(QStringLiteral("Projects"), QStringLiteral("0"), QStringLiteral("/maps/p1.vuv"));
  ini.WriteString(QStringLiteral("Projects"), QStringLiteral("1"), QStringLiteral("/maps/p2.vuv"));
  ini.WriteString(QStringLiteral("Projects"), QStringLiteral("2"), QStringLiteral("/maps/p3.vuv"));
  TPreference preference;
  ReadRecentProjects(ini, preference);
  StoreRecentList(preference, {QStringLiteral("/maps/p3.vuv"), QStringLiteral("/maps/p1.vuv")});
  ASSERT_TRUE(WriteRecentProjects(ini, preference));
  // p3 moves from key 2 to key 1, and the old key 2 must be gone, or p3 would be listed twice at
  // the next read.
  EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Projects")),
            (QStringList{QStringLiteral("0=/maps/p1.vuv"), QStringLiteral("1=/maps/p3.vuv")}));
}

}  // namespace
