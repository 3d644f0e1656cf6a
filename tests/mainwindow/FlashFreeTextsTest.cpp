// Nothing in the editor uses Flash, so no text it shows the user speaks of
// it: the windows that once did (main window and its menus, map colours,
// icon chooser, publishing window, embed wizard) and the English language
// file, which translates them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

#include "core/base/uGlobal.h"
#include "core/localization/Trans.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/uMapColorSetting.h"
#include "overlays/uIconSelect.h"
#include "platform/ui/LinkLabel.h"
#include "publish/fPublishing.h"
#include "publish/uEmbedWizard.h"
#include "support/TestEnv.h"

namespace {

// Every text of `window` and its children that the user can read.
QStringList ShownTexts(QWidget* window) {
  // findChildren searches at every depth but leaves out the window itself, so it is put in front
  // by hand.
  QStringList texts;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    texts << w->windowTitle() << w->toolTip() << w->statusTip() << w->whatsThis();
    // Each cast gives null for a widget of another class, so only the fitting lines add text. A
    // class not listed here contributes just its title, tips and help text; a new kind of widget
    // with words of its own needs a line of its own.
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->placeholderText();
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i) << tabs->tabToolTip(i);
  }
  // Menu entries are actions and not widgets, so the loop above does not see their words.
  for (QAction* action : window->findChildren<QAction*>())
    texts << action->text() << action->toolTip() << action->statusTip();
  return texts;
}

TEST(FlashFreeTexts, NoWindowSpeaksOfFlash) {
  // The program folder and the global strings are set up before the first window is built, so that
  // the windows are made with the shipped texts.
  testenv::UseShippedProgramFolder();
  InitGlobalStrings();
  auto main = mainwindow_test::ShowMainWindow();
  TMapColorSetting colours;
  TfrmMapColorSetting colourDialog(colours);
  TIconSelectPreference preference;
  TfrmIconSelect icons(nullptr, &preference);
  TfrmPublishing publishing;
  TfrmEmbedWizard wizard;
  const QRegularExpression flash(QStringLiteral("flash"), QRegularExpression::CaseInsensitiveOption);
  // The windows are of different classes, so the list names their common base type.
  for (QWidget* window : std::initializer_list<QWidget*>{main.get(), &colourDialog, &icons, &publishing, &wizard}) {
    SCOPED_TRACE(window->objectName().toStdString());
    const QStringList texts = ShownTexts(window);
    // Guards the next check: if ShownTexts found next to nothing, an empty list of matches would
    // prove nothing. Comparing that list with an empty one, rather than testing a flag, prints the
    // offending texts on failure.
    EXPECT_GT(texts.size(), 10);
    EXPECT_EQ(texts.filter(flash), QStringList());
  }
  // The texts that replaced them.
  EXPECT_EQ(main->miTemplatesGallery->text(), QStringLiteral("&More Interactive Maps"));
  EXPECT_EQ(publishing.lbPreviewLink->text(), QStringLiteral("Preview your interactive map"));
  EXPECT_EQ(publishing.lblPublished->text(), QStringLiteral("The map has been published"));
}

TEST(FlashFreeTexts, TheEnglishLanguageFileHasNoTextOfFlash) {
  const QString file = testenv::StagedProgramDir() + QStringLiteral("/Languages/English/Language.xml");
  const QString xml = QString::fromUtf8(testenv::ReadBytes(file));
  ASSERT_FALSE(xml.isEmpty()) << file.toStdString();
  // The short match (.*?) ends at the first closing mark. A greedy one could run on to the last
  // mark in the line and count several texts as one.
  const QRegularExpression cdata(QStringLiteral("<!\\[CDATA\\[(.*?)\\]\\]>"));
  int texts = 0;
  for (auto it = cdata.globalMatch(xml); it.hasNext(); ++texts) {
    const QString text = it.next().captured(1);
    EXPECT_FALSE(text.contains(QStringLiteral("flash"), Qt::CaseInsensitive)) << text.toStdString();
  }
  // The loop counts the texts it has looked at. Without this bound, a file in which the pattern
  // matches nothing would pass without a single check.
  EXPECT_GT(texts, 100);
}

}  // namespace
