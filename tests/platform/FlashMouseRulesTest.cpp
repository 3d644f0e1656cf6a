/*
 * Checks which events and withheld messages a sequence of mouse messages yields, and which message
 * each Qt event becomes. The first test feeds message lists through one rules object per case and
 * compares compact letter strings. The second builds Qt events and checks their translation alone,
 * so the two halves of the path from event to action are tested separately.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>

#include <string>
#include <vector>

#include "platform/ui/FlashMouseRules.h"

namespace {

using M = TFlashMouseMessage;

// The events of one message as letters: m move, d down, u up, c click,
// 2 double click, p pop-up menu, and "!" when the movie does not get it.
std::string Letters(const TFlashMouseAction& a) {
  // Letters are appended in a fixed order, so "uc!" says which flags are set, not the order in
  // which events are raised.
  std::string s;
  if (a.MouseMove) s += 'm';
  if (a.MouseDown) s += 'd';
  if (a.MouseUp) s += 'u';
  if (a.Click) s += 'c';
  if (a.DblClick) s += '2';
  if (a.PopupMenu) s += 'p';
  if (a.Withhold) s += '!';
  return s;
}

// `expected` holds one string per message; an empty one means no event is raised and the message
// still reaches the movie.
struct Case {
  const char* name;
  TFlashMouseSettings settings;
  std::vector<M> messages;
  std::vector<std::string> expected;
};

// The rules remember a press between messages: down, leave, move, up ends in "u" rather than "uc",
// because leaving forgets the press.
TEST(FlashMouseRules, EventsAndWithheldMessagesOfEachSequence) {
  const TFlashMouseSettings plain;
  // The values are positional: the cases expect the first to let a right press reach the movie,
  // the second to withhold releases, and the third to allow "p".
  const TFlashMouseSettings locked{true, true, false};
  const TFlashMouseSettings noMenu{false, false, false};
  const TFlashMouseSettings popup{true, false, true};
  const std::vector<Case> cases = {
      {"left click", plain, {M::Move, M::LeftDown, M::LeftUp}, {"m", "d", "uc"}},
      {"release without a press on the control", plain, {M::LeftUp}, {"u"}},
      {"press, leave, come back, release", plain, {M::LeftDown, M::Leave, M::Move, M::LeftUp}, {"d", "", "m", "u"}},
      {"double click: the second press is no press", plain,
       {M::LeftDown, M::LeftUp, M::LeftDblClick, M::LeftUp}, {"d", "uc", "2", "u"}},
      {"locked click still raises every event", locked, {M::LeftDown, M::LeftUp}, {"d", "uc!"}},
      {"locked right release is withheld too", locked, {M::RightDown, M::RightUp}, {"", "!"}},
      {"right press counts for the next left release", plain, {M::RightDown, M::LeftUp}, {"", "uc"}},
      {"right click without a pop-up menu", plain, {M::RightDown, M::RightUp}, {"", ""}},
      {"right click with a pop-up menu", popup, {M::RightDown, M::RightUp, M::RightUp}, {"", "p", ""}},
      {"pop-up menu needs the press on the control", popup, {M::RightDown, M::Leave, M::RightUp}, {"", "", ""}},
      {"without the movie's menu the right press is withheld", noMenu,
       {M::RightDown, M::RightUp, M::LeftDown}, {"!", "", "d"}},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps a press left over from one sequence from turning the next
    // one's lone release into a click.
    TFlashMouseRules rules;
    std::vector<std::string> got;
    for (M m : c.messages) got.push_back(Letters(rules.Handle(m, c.settings)));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(FlashMouseRules, QtEventsMapToMessages) {
  const QPointF at(5, 6);
  auto mouse = [&](QEvent::Type type, Qt::MouseButton button) {
    return QMouseEvent(type, at, at, button, button, Qt::NoModifier);
  };
  struct Row {
    QEvent::Type type;
    Qt::MouseButton button;
    std::optional<M> expected;
  };
  // A right double click counts as another right press, while a left one has its own message; the
  // middle button gives none.
  const Row rows[] = {
      {QEvent::MouseButtonPress, Qt::LeftButton, M::LeftDown},
      {QEvent::MouseButtonRelease, Qt::LeftButton, M::LeftUp},
      {QEvent::MouseButtonDblClick, Qt::LeftButton, M::LeftDblClick},
      {QEvent::MouseButtonPress, Qt::RightButton, M::RightDown},
      {QEvent::MouseButtonDblClick, Qt::RightButton, M::RightDown},
      {QEvent::MouseButtonRelease, Qt::RightButton, M::RightUp},
      {QEvent::MouseButtonPress, Qt::MiddleButton, std::nullopt},
      {QEvent::MouseMove, Qt::NoButton, M::Move},
  };
  for (const Row& row : rows) {
    const QMouseEvent event = mouse(row.type, row.button);
    EXPECT_EQ(FlashMouseMessageOf(event), row.expected) << int(row.type) << " " << int(row.button);
  }
  // Leaving carries no button, so a plain QEvent is enough here.
  EXPECT_EQ(FlashMouseMessageOf(QEvent(QEvent::Leave)), M::Leave);
  EXPECT_EQ(FlashMouseMessageOf(QEvent(QEvent::KeyPress)), std::nullopt);
}

}  // namespace
