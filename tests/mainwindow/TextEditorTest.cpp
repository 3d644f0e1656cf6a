// The text editor dialog and its tag tool bar, driven as a user would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

#include "mainwindow/TextTagEditor.h"
#include "mainwindow/TextTagToolBar.h"
#include "mainwindow/uTextEditor.h"
#include "overlays/uAddLink.h"
#include "overlays/uFontSize.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"

namespace {

using modalscript::WhenModal;

// The first setPosition moves anchor and caret together, the second drags the caret alone, so
// start 4 and length 4 select "word" in "one word here". A length of 0 leaves a bare caret.
// textCursor() returns a copy, which is why it has to be set back.
void Select(QPlainTextEdit* memo, int start, int length) {
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(start + length, QTextCursor::KeepAnchor);
  memo->setTextCursor(cursor);
}

// The button's handler runs inside this call. If it opens a dialog, the script for that dialog
// must be registered before the click.
void Click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// A shown editor holding `text` with the given selection.
std::unique_ptr<TfrmTextEditor> EditorWith(const QString& text, int start, int length = 0) {
  auto form = std::make_unique<TfrmTextEditor>();
  form->mmoPointLabelText->setPlainText(text);
  form->show();
  // The selection comes after setPlainText, which would reset the cursor.
  Select(form->mmoPointLabelText, start, length);
  return form;
}

TEST(TextEditor, DesignAndToolBarButtons) {
  TfrmTextEditor form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit"));
  EXPECT_EQ(form.size(), QSize(524, 330));
  EXPECT_EQ(form.panelTextStyle->objectName(), QStringLiteral("panelTextStyle"));
  EXPECT_EQ(form.mmoPointLabelText->objectName(), QStringLiteral("mmoPointLabelText"));
  EXPECT_EQ(form.bbOk->text(), QStringLiteral("OK"));
  EXPECT_EQ(form.bbCancel->text(), QStringLiteral("Cancel"));

  // The rows stand in the order of the buttons on the bar, which the loop checks by their x
  // positions. An empty caption means that the button must carry an icon instead.
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
  } buttons[] = {
      {"sbBold", "B", "Bold Text"},
      {"sbItalic", "i", "Italic Text"},
      {"sbUnderline", "U", "Underline Text"},
      {"sbColor", "", "Change Font Color"},
      {"sbSize", "", "Change Font Size"},
      {"sbFont", "Font", "Set Font Attributes"},
      {"sbBR", "", "Add Line Break"},
      {"sbUL", "", "Unordered List"},
      {"sbLink", "", "Insert link to file or URL"},
      {"sbAlignLeft", "", "Left Align"},
      {"sbAlignCenter", "", "Center Align"},
      {"sbAlignRight", "", "Right Align"},
      {"sbAlignJustify", "", "Justify"},
      {"sbClearTag", "", "Remove Formatting"},
  };
  form.show();
  // Starts below zero so that a first button at x = 0 still passes.
  int left = -1;
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    // Found by object name and not through the member, so the names are checked as well.
    auto* button = form.panelTextStyle->findChild<QToolButton*>(QLatin1String(b.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
    if (!*b.caption) {
      EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_GE(button->width(), 21);
    EXPECT_LE(button->width(), 54);
    EXPECT_GT(button->x(), left);  // left to right in this order
    left = button->x();
  }
  EXPECT_EQ(form.TargetEdit(), form.mmoPointLabelText);
}

// After a wrap the selection still covers the inner text without the tags, so a second button
// nests its tags inside the first pair. With no selection the caret ends up between the two tags.
TEST(TextEditor, BoldWrapsTheSelectionOrInsertsAtTheCaret) {
  {
    auto form = EditorWith(QStringLiteral("one word here"), 4, 4);
    Click(form->panelTextStyle->sbBold);
    EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("one <b>word</b> here"));
    EXPECT_EQ(form->mmoPointLabelText->textCursor().selectedText(), QStringLiteral("word"));
    // One step of undo takes the whole wrap back.
    form->mmoPointLabelText->undo();
    EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("one word here"));
  }
  {
    auto form = EditorWith(QStringLiteral("ab"), 1);
    Click(form->panelTextStyle->sbBold);
    EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("a<b></b>b"));
    // One character for "a" and three for "<b>" put the caret at 4, just before "</b>".
    EXPECT_EQ(form->mmoPointLabelText->textCursor().position(), 4);
    EXPECT_FALSE(form->mmoPointLabelText->textCursor().hasSelection());
  }
}

TEST(TextEditor, PlainTagButtonsTable) {
  // Pointers to members let the table name the buttons before any tool bar exists; each case
  // builds a fresh editor and picks its button from there. The line break is the odd one out: it
  // goes in front of the selection and has no closing tag.
  const struct {
    QToolButton* TTextTagToolBar::*button;
    const char* result;
  } cases[] = {
      {&TTextTagToolBar::sbBold, "<b>x</b>"},
      {&TTextTagToolBar::sbItalic, "<i>x</i>"},
      {&TTextTagToolBar::sbUnderline, "<u>x</u>"},
      {&TTextTagToolBar::sbBR, "<br>x"},
      {&TTextTagToolBar::sbAlignLeft, "<p align=\"left\">x</p>"},
      {&TTextTagToolBar::sbAlignCenter, "<p align=\"center\">x</p>"},
      {&TTextTagToolBar::sbAlignRight, "<p align=\"right\">x</p>"},
      {&TTextTagToolBar::sbAlignJustify, "<p align=\"justify\">x</p>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    auto form = EditorWith(QStringLiteral("x"), 0, 1);
    Click(form->panelTextStyle->*c.button);
    EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QString::fromUtf8(c.result));
  }
}

TEST(TextEditor, ColorButtonUsesTheColourDialogAndKeepsTheLastChoice) {
  FakeUi& ui = FakeUi::Instance();
  ui.Reset();
  auto form = EditorWith(QStringLiteral("x"), 0, 1);
  // The last channel is below 0x10, so the expected "0F" shows that every channel is written with
  // two digits, in upper case.
  ui.colorAnswers.enqueue(QColor(0x12, 0xAB, 0x0F));
  Click(form->panelTextStyle->sbColor);
  EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("<font color=\"#12AB0F\">x</font>"));
  EXPECT_EQ(form->panelTextStyle->DialogColor, QColor(0x12, 0xAB, 0x0F));

  ui.colorAnswers.enqueue(QColor());  // Cancel
  // An invalid colour stands for a cancelled dialog. The "x" is still selected from the first
  // click, so a tag written by mistake would show up in the text.
  Click(form->panelTextStyle->sbColor);
  EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("<font color=\"#12AB0F\">x</font>"));
}

// Records the colour the font dialog opens with.
class TFontPresetUi : public TUiSeam {
 public:
  TModalResult MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, const QString&) override { return mrOk; }
  TFileDialogResult FileDialog(const TFileDialogRequest&) override { return {}; }
  bool ColorDialog(QColor&) override { return false; }
  // Both arguments carry values in and out: on entry they hold what the dialog would show first,
  // on return what the user chose. The presets have to be recorded before the answers overwrite
  // them.
  bool FontDialog(QFont& font, QColor& color) override {
    presets << color;
    presetFonts << font;
    font = answerFont;
    color = answerColor;
    return true;
  }
  bool OpenUrl(const QString&) override { return true; }

  QList<QColor> presets;
  QList<QFont> presetFonts;
  QFont answerFont;
  QColor answerColor;
};

// The button is clicked twice on the same selection. The second set of tags therefore lands inside
// the first, and the second call shows which presets the tool bar carries over. Italic is the
// outermost tag, then bold, then font.
TEST(TextEditor, FontButtonWritesFaceColourSizeAndStyles) {
  TFontPresetUi ui;
  ui.answerFont = QFont(QStringLiteral("Courier"), 14);
  ui.answerFont.setBold(true);
  ui.answerFont.setItalic(true);
  ui.answerColor = QColor(0xFF, 0x00, 0x80);
  SetUi(&ui);
  auto form = EditorWith(QStringLiteral("x"), 0, 1);
  Click(form->panelTextStyle->sbFont);
  Click(form->panelTextStyle->sbFont);
  // The local object must not stay installed beyond this test. It is replaced before the checks
  // because a failing ASSERT returns at once and would skip a later reset.
  SetUi(&FakeUi::Instance());

  EXPECT_EQ(form->mmoPointLabelText->toPlainText(),
            QStringLiteral("<i><b><font face=\"Courier\" color=\"#FF0080\" size=\"14\">"
                           "<i><b><font face=\"Courier\" color=\"#FF0080\" size=\"14\">x</font></b></i>"
                           "</font></b></i>"));
  // The colour starts black every time; the font is the last one chosen.
  ASSERT_EQ(ui.presets.size(), 2);
  EXPECT_EQ(ui.presets.at(0), QColor(Qt::black));
  EXPECT_EQ(ui.presets.at(1), QColor(Qt::black));
  EXPECT_EQ(ui.presetFonts.at(1).family(), QStringLiteral("Courier"));
}

// WhenModal comes before each click, because the click does not return until the size dialog is
// closed. The first script also checks that the dialog starts at 12; the second cancels and
// expects the text unchanged.
TEST(TextEditor, SizeButtonAsksTheFontSizeDialog) {
  auto form = EditorWith(QStringLiteral("x"), 0, 1);
  WhenModal<TfrmFontSize>([](TfrmFontSize& d) {
    EXPECT_EQ(d.edFontSize->text(), QStringLiteral("12"));
    d.edFontSize->setText(QStringLiteral("250"));
    QTest::mouseClick(d.bbOk, Qt::LeftButton);
  });
  Click(form->panelTextStyle->sbSize);
  EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("<font size=\"250\">x</font>"));

  WhenModal<TfrmFontSize>([](TfrmFontSize& d) { QTest::mouseClick(d.bbCancel, Qt::LeftButton); });
  Click(form->panelTextStyle->sbSize);
  EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("<font size=\"250\">x</font>"));
  EXPECT_TRUE(form->findChildren<TfrmFontSize*>().isEmpty());  // freed each time
}

// Each case fills in the dialog and presses OK, and the tags must wrap the selected "x". The
// target depends on the chosen radio button: empty for the same window, _blank for a popup, the
// typed name for other.
TEST(TextEditor, LinkButtonAsksTheAddLinkDialog) {
  const struct {
    const char* name;
    std::function<void(TfrmAddLink&)> fill;
    const char* result;
  } cases[] = {
      {"same window: empty target",
       [](TfrmAddLink& d) { d.edLink->setText(QStringLiteral("http://a.org")); },
       "<a href=\"http://a.org\" target=\"\">x</a>"},
      {"popup with style",
       [](TfrmAddLink& d) {
         d.edLink->setText(QStringLiteral("page.htm"));
         d.rbPopup->setChecked(true);
         // The link style adds a blue font tag and an underline tag around the anchor, not inside
         // it.
         d.cbApplyLinkStyle->setChecked(true);
       },
       "<font color=\"#0000FF\"><u><a href=\"page.htm\" target=\"_blank\">x</a></u></font>"},
      {"other with an empty name",
       [](TfrmAddLink& d) {
         d.edLink->setText(QStringLiteral("http://a.org"));
         d.rbOther->setChecked(true);
       },
       "<a href=\"http://a.org\" target=\"\">x</a>"},
      {"empty address still inserts the tags", [](TfrmAddLink&) {}, "<a href=\"\" target=\"\">x</a>"},
      {"quotes and angle brackets are escaped",
       [](TfrmAddLink& d) {
         // A raw quote would end the href value early, so it has to come out as &quot;. In the
         // target, "<w>" becomes "&lt;w&gt;".
         d.edLink->setText(QStringLiteral("http://a.org/\" onmouseover=\"x"));
         d.rbOther->setChecked(true);
         d.edTargetOther->setText(QStringLiteral("<w>"));
       },
       "<a href=\"http://a.org/&quot; onmouseover=&quot;x\" target=\"&lt;w&gt;\">x</a>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = EditorWith(QStringLiteral("x"), 0, 1);
    // The script holds its own copy of the function and so does not depend on the loop variable.
    const auto fill = c.fill;
    WhenModal<TfrmAddLink>([fill](TfrmAddLink& d) {
      fill(d);
      QTest::mouseClick(d.bbOk, Qt::LeftButton);
    });
    Click(form->panelTextStyle->sbLink);
    EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QString::fromUtf8(c.result));
  }

  // Cancel after typing an address: what was entered is dropped and no tags are written.
  auto form = EditorWith(QStringLiteral("x"), 0, 1);
  WhenModal<TfrmAddLink>([](TfrmAddLink& d) {
    d.edLink->setText(QStringLiteral("http://a.org"));
    QTest::mouseClick(d.bbCancel, Qt::LeftButton);
  });
  Click(form->panelTextStyle->sbLink);
  EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("x"));
}

TEST(TextEditor, ListAndRemoveFormatting) {
  // 13 is the whole text: 3 + 5 + 3 letters and two line breaks, which count as one position each.
  auto form = EditorWith(QStringLiteral("one\ntwo\nthree"), 0, 13);
  Click(form->panelTextStyle->sbUL);
  EXPECT_EQ(form->mmoPointLabelText->toPlainText(),
            QStringLiteral("<ul><li>one</li>\n<li>two</li>\n<li>three</li></ul>"));

  form->mmoPointLabelText->setPlainText(QStringLiteral("a <b>x</b> c"));
  // Position 6 lies between "x" and "</b>". Removing the three characters of "<b>" in front of it
  // moves the caret to 3, still right after the "x".
  Select(form->mmoPointLabelText, 6, 0);  // inside <b>x</b>
  Click(form->panelTextStyle->sbClearTag);
  EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("a x c"));
  EXPECT_EQ(form->mmoPointLabelText->textCursor().position(), 3);

  form->mmoPointLabelText->setPlainText(QStringLiteral("<b>x</b>"));
  // The text is 3 + 1 + 4 = 8 characters long, so the caret is at its very end. It is outside the
  // pair there, and the tags stay.
  Select(form->mmoPointLabelText, 8, 0);  // right after </b>
  Click(form->panelTextStyle->sbClearTag);
  EXPECT_EQ(form->mmoPointLabelText->toPlainText(), QStringLiteral("<b>x</b>"));
}

// The caret sits inside the tags on the first line while the view is scrolled half way down.
// Removing the tags edits text far above the visible part, and the view must not jump to the
// caret.
TEST(TextEditor, RemoveFormattingKeepsTheScrollPosition) {
  QStringList lines;
  lines << QStringLiteral("<b>x</b>");
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("line %1").arg(i);
  auto form = EditorWith(lines.join(QLatin1Char('\n')), 4);
  QScrollBar* bar = form->mmoPointLabelText->verticalScrollBar();
  // Makes sure there is enough to scroll, so that the middle is clearly different from the top.
  ASSERT_GT(bar->maximum(), 20);
  bar->setValue(bar->maximum() / 2);
  const int scrolled = bar->value();
  Click(form->panelTextStyle->sbClearTag);
  EXPECT_TRUE(form->mmoPointLabelText->toPlainText().startsWith(QLatin1String("x\nline 0")));
  EXPECT_EQ(bar->value(), scrolled);
}

// OK rewrites the memo itself, so the converted text is read from the form after exec returns: a
// line break becomes <br> and a tab becomes four spaces. Cancel leaves the raw line breaks in
// place.
TEST(TextEditor, OkTurnsLineBreaksIntoBrAndCancelLeavesTheText) {
  {
    TfrmTextEditor form;
    form.mmoPointLabelText->setPlainText(QStringLiteral("first\nsecond\tend"));
    WhenModal<TfrmTextEditor>([](TfrmTextEditor& d) {
      EXPECT_EQ(d.TargetEdit(), d.mmoPointLabelText);
      QTest::mouseClick(d.bbOk, Qt::LeftButton);
    });
    EXPECT_EQ(form.exec(), mrOk);
    EXPECT_EQ(form.mmoPointLabelText->toPlainText(), QStringLiteral("first<br>second    end"));
  }
  {
    TfrmTextEditor form;
    form.mmoPointLabelText->setPlainText(QStringLiteral("a\nb"));
    WhenModal<TfrmTextEditor>([](TfrmTextEditor& d) { QTest::mouseClick(d.bbCancel, Qt::LeftButton); });
    EXPECT_EQ(form.exec(), mrCancel);
    EXPECT_EQ(form.mmoPointLabelText->toPlainText(), QStringLiteral("a\nb"));
  }
  {
    // Enter in the editor is a line break, not OK; Escape is Cancel.
    TfrmTextEditor form;
    WhenModal<TfrmTextEditor>([](TfrmTextEditor& d) {
      QTest::keyClicks(d.mmoPointLabelText, QStringLiteral("a"));
      QTest::keyClick(d.mmoPointLabelText, Qt::Key_Return);
      QTest::keyClicks(d.mmoPointLabelText, QStringLiteral("b"));
      // Had Return pressed the default button, the dialog would be closed by now.
      EXPECT_TRUE(d.isVisible());
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(form.exec(), mrCancel);
    EXPECT_EQ(form.mmoPointLabelText->toPlainText(), QStringLiteral("a\nb"));
  }
}

// The same tool bar serves rich, plain and one-line edits.
TEST(TextTagToolBar, ServesEveryKindOfEdit) {
  // The host is the parent of the bar and the three edits and deletes them when it goes out of
  // scope.
  QWidget host;
  auto* bar = new TTextTagToolBar(&host);
  auto* plain = new QPlainTextEdit(&host);
  auto* rich = new QTextEdit(&host);
  auto* line = new QLineEdit(&host);
  host.show();

  plain->setPlainText(QStringLiteral("a bc d"));
  QTextCursor cursor = plain->textCursor();
  cursor.setPosition(2);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  plain->setTextCursor(cursor);
  rich->setPlainText(QStringLiteral("a bc d"));
  // A QTextCursor belongs to one document, so a new one is taken from the rich edit before the
  // same positions are set.
  cursor = rich->textCursor();
  cursor.setPosition(2);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  rich->setTextCursor(cursor);
  line->setText(QStringLiteral("a bc d"));
  line->setSelection(2, 2);

  // The casts give the list one element type; without them the three different pointer types would
  // not form a list.
  for (QWidget* edit : {static_cast<QWidget*>(plain), static_cast<QWidget*>(rich), static_cast<QWidget*>(line)}) {
    // The bar works on whatever TargetEdit points to at the moment of the click, so one bar can be
    // moved from edit to edit.
    bar->TargetEdit = edit;
    Click(bar->sbItalic);
  }
  EXPECT_EQ(plain->toPlainText(), QStringLiteral("a <i>bc</i> d"));
  EXPECT_EQ(plain->textCursor().selectedText(), QStringLiteral("bc"));
  EXPECT_EQ(rich->toPlainText(), QStringLiteral("a <i>bc</i> d"));
  EXPECT_EQ(rich->textCursor().selectedText(), QStringLiteral("bc"));
  EXPECT_EQ(line->text(), QStringLiteral("a <i>bc</i> d"));
  EXPECT_EQ(line->selectedText(), QStringLiteral("bc"));

  // A one-line edit gets lists without line breaks.
  line->setText(QStringLiteral("item"));
  line->selectAll();
  bar->TargetEdit = line;
  Click(bar->sbUL);
  // In a one-line edit the item tag is left open, unlike the memo, where each line got its own
  // closing tag.
  EXPECT_EQ(line->text(), QStringLiteral("<ul><li>item</ul>"));
  line->setCursorPosition(4);  // after "<ul>"
  // The caret stands inside the list pair, so that pair is removed. The "<li>" has no closing tag
  // and stays.
  Click(bar->sbClearTag);
  EXPECT_EQ(line->text(), QStringLiteral("<li>item"));

  // Without a target nothing happens.
  bar->TargetEdit = nullptr;
  Click(bar->sbBold);
  EXPECT_EQ(line->text(), QStringLiteral("<li>item"));
}

// The constructor names the memo after its argument and connects the tool bar to it, so the
// buttons work without TargetEdit being set by hand.
TEST(TextTagEditor, MemoWithItsToolBar) {
  TTextTagEditor editor(QStringLiteral("mmoMouseOverDescription"));
  EXPECT_EQ(editor.Memo->objectName(), QStringLiteral("mmoMouseOverDescription"));
  EXPECT_EQ(editor.panelTextStyle->TargetEdit, editor.Memo);
  editor.show();
  editor.Memo->setPlainText(QStringLiteral("t"));
  editor.Memo->selectAll();
  Click(editor.panelTextStyle->sbUnderline);
  EXPECT_EQ(editor.Memo->toPlainText(), QStringLiteral("<u>t</u>"));
}

}  // namespace
