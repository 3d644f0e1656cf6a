// The main window driven from the keyboard as a user drives it: key events
// go to the widget that has the focus in the active window. Menu mnemonics,
// the standard shortcuts, and Alt chords that must never type into a field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include "mainwindow/ProjectWindowTestSupport.h"

using namespace project_window_test;

namespace {

class KeyboardTest : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    NewProject(QStringLiteral("usa"));
    w_->Modified = false;
    QApplication::setActiveWindow(w_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
  }

  // Gives `field` the focus, the way a click into it would.
  void Focus(QWidget* field) {
    // A dialog that was up took the activation with it.
    QApplication::setActiveWindow(w_.get());
    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
  }

  static QString TextOf(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->toPlainText();
    return QString();
  }

  // Closes whatever popup menu a chord opened.
  static void ClosePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QCoreApplication::processEvents();
  }
};

// The mnemonic of a caption: the character after a single "&"; none for "&&".
QChar Mnemonic(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption.at(i) != QLatin1Char('&')) continue;
    if (caption.at(i + 1) != QLatin1Char('&')) return caption.at(i + 1).toLower();
    ++i;
  }
  return QChar();
}

// Every menu of the menu bar and every command in them has a mnemonic of its
// own; the recent-project items keep their paths as captions.
TEST_F(KeyboardTest, MenusAndTheirCommandsHaveMnemonicsOfTheirOwn) {
  const auto check = [](const QList<QAction*>& items, const QString& where) {
    QSet<QChar> seen;
    for (QAction* item : items) {
      if (item->isSeparator() || !item->isVisible() || item->actionGroup()) continue;
      if (item->parent() && item->parent()->objectName() == QLatin1String("miOpenRecent") &&
          item->objectName() != QLatin1String("miOpenRecent"))
        continue;
      const QChar key = Mnemonic(item->text());
      EXPECT_FALSE(key.isNull()) << where.toStdString() << ": " << item->text().toStdString();
      EXPECT_FALSE(seen.contains(key)) << where.toStdString() << ": " << item->text().toStdString();
      seen.insert(key);
    }
  };
  check(w_->menuBar()->actions(), QStringLiteral("menu bar"));
  for (QMenu* menu : {w_->miFile, w_->miEdit, w_->miInsert, w_->miImport, w_->miImportLongLat, w_->miView,
                      w_->miOptions, w_->miHelp})
    check(menu->actions(), menu->objectName());
  // The captions themselves stay as they are, less the mnemonic marks.
  const struct {
    QAction* item;
    const char* caption;
  } captions[] = {
      {w_->miFile->menuAction(), "File"}, {w_->miSaveAs, "Save As..."}, {w_->miExit, "Exit"},
      {w_->miEditHtmlSettings, "HTML & Meta Tag Settings"}, {w_->miImport->menuAction(), "Import"},
      {w_->miPreview, "Preview in Browser"},
  };
  for (const auto& c : captions)
    EXPECT_EQ(QString(c.item->text()).remove(QRegularExpression(QStringLiteral("&(?!&)"))),
              QString::fromUtf8(c.caption));
}

// The standard keys run their commands while a text field has the focus,
// and type nothing into it.
TEST_F(KeyboardTest, StandardShortcutsRunTheirCommandsFromATextField) {
  const auto key = [](QKeySequence::StandardKey standard, const QKeySequence& fallback) {
    return QKeySequence::keyBindings(standard).value(0, fallback);
  };
  int chooserShown = 0;
  const struct {
    const char* label;
    QAction* item;
    QKeySequence keys;
  } cases[] = {
      {"New", w_->miNew, key(QKeySequence::New, {})},
      {"Open", w_->miOpen, key(QKeySequence::Open, {})},
      {"Save", w_->miSave, key(QKeySequence::Save, {})},
      {"Save As", w_->miSaveAs, key(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))},
      {"Refresh", w_->miRefresh, QKeySequence(Qt::Key_F5)},
      {"Close", w_->miClose, key(QKeySequence::Close, {})},
      {"Exit", w_->miExit, key(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_FALSE(c.keys.isEmpty());
    EXPECT_TRUE(c.item->shortcuts().contains(c.keys)) << c.keys.toString().toStdString();
    QWidget* field = w_->ProjectXmlPath.isEmpty() ? static_cast<QWidget*>(w_->cbLandFilter) : w_->edTitle;
    if (field->isEnabled()) {
      Focus(field);
    }
    const QString before = TextOf(field);
    QSignalSpy triggered(c.item, &QAction::triggered);
    const int refreshes = browser_.refreshes;
    FakeUi::Instance().Reset();
    if (c.item == w_->miNew)
      OnModal<TfrmSelMap>([&chooserShown](TfrmSelMap* chooser) {
        ++chooserShown;
        chooser->bbCancel->click();
      });
    QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : w_.get(), c.keys);
    QCoreApplication::processEvents();
    EXPECT_EQ(triggered.count(), 1);
    // Close empties the fields of the project; nothing is typed either way.
    EXPECT_EQ(TextOf(field), c.item == w_->miClose ? QString() : before);
    if (c.item == w_->miNew) {
      EXPECT_EQ(chooserShown, 1);
    }
    if (c.item == w_->miOpen) {
      ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
      EXPECT_EQ(FakeUi::Instance().fileRequests[0].kind, TFileDialogRequest::Open);
    }
    if (c.item == w_->miSave || c.item == w_->miSaveAs) {
      ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);  // never saved: the dialog
      EXPECT_EQ(FakeUi::Instance().fileRequests[0].kind, TFileDialogRequest::Save);
    }
    if (c.item == w_->miRefresh) {
      EXPECT_EQ(browser_.refreshes, refreshes + 1);
    }
    if (c.item == w_->miClose) {
      EXPECT_TRUE(w_->ProjectXmlPath.isEmpty());
    }
    if (c.item == w_->miExit) {
      EXPECT_FALSE(w_->isVisible());
    }
  }
}

// An Alt chord in a field never types its letter: Alt with a menu's mnemonic
// opens the menu, any other Alt chord does nothing.
TEST_F(KeyboardTest, AltChordsNeverTypeIntoAField) {
  w_->miEditLandClick(w_->miEditLand);  // the region page, whose fields are typed into below
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QMenu* opens;
  } chords[] = {
      {Qt::Key_F, Qt::AltModifier, w_->miFile},
      {Qt::Key_E, Qt::AltModifier, w_->miEdit},
      {Qt::Key_M, Qt::AltModifier, w_->miImport},
      {Qt::Key_Q, Qt::AltModifier, nullptr},
      {Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier, nullptr},
  };
  QWidget* const fields[] = {w_->edRegionName, w_->edRegionUrl, w_->cbLandFilter, w_->edLandGroup};
  for (QWidget* field : fields) {
    for (const auto& chord : chords) {
      SCOPED_TRACE(field->objectName().toStdString() + " " +
                   QKeySequence(chord.key | chord.modifiers).toString().toStdString());
      ClosePopups();
      Focus(field);
      const QString before = TextOf(field);
      QTest::keyClick(QApplication::focusWidget(), chord.key, chord.modifiers);
      QCoreApplication::processEvents();
      EXPECT_EQ(TextOf(field), before);
      if (chord.opens) {
        EXPECT_EQ(QApplication::activePopupWidget(), chord.opens);
      } else {
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
      }
      ClosePopups();
    }
  }
  // Plain keys still type.
  Focus(w_->edRegionUrl);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fe"));
  EXPECT_TRUE(w_->edRegionUrl->text().endsWith(QStringLiteral("fe")));
}

}  // namespace
