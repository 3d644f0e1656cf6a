/*
 * Turns button clicks into edits of the HTML source in the edit that TargetEdit points at. A
 * handler settles on a tag pair, for colour, size, font and link after asking in a dialog, and
 * passes it to WrapSelection. That reads text and selection into a TTextSelection, lets a text
 * function compute the new state, and has WriteEdit apply the difference. The bullet list and tag
 * removal follow the same read, compute and write path. The helpers at the top hide how the three
 * supported edit classes differ.
 */
#include "mainwindow/TextTagToolBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

#include "core/base/UiSeam.h"
#include "core/editing/TextTagOps.h"
#include "overlays/uAddLink.h"
#include "overlays/uFontSize.h"

namespace {

// --- The served edit --------------------------------------------------------

QTextDocument* DocumentOf(QWidget* edit, QTextCursor* cursor) {
  // The two multi-line classes offer document() and textCursor() separately, without a common base
  // for them, so each is tried in turn. The cursor handed out is a copy: moving it changes nothing
  // on screen until setTextCursor. A null result sends the callers on to the QLineEdit case.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
    if (cursor) *cursor = plain->textCursor();
    return plain->document();
  }
  if (auto* rich = qobject_cast<QTextEdit*>(edit)) {
    if (cursor) *cursor = rich->textCursor();
    return rich->document();
  }
  return nullptr;
}

// Whatever is not a QLineEdit counts as multi-line, even null, so the caller checks IsTagTarget
// first.
TTagEditKind KindOf(const QWidget* edit) {
  return qobject_cast<const QLineEdit*>(edit) ? TTagEditKind::SingleLine : TTagEditKind::MultiLine;
}

TTextSelection ReadEdit(QWidget* edit) {
  TTextSelection state;
  QTextCursor cursor;
  if (QTextDocument* document = DocumentOf(edit, &cursor)) {
    // A break between blocks counts as one character both here and in cursor positions, so the two
    // can be used together: in "ab" and "cd" on two lines, "c" is at 3 in either.
    state.text = document->toPlainText();
    state.selStart = cursor.selectionStart();
    state.selLength = cursor.selectionEnd() - cursor.selectionStart();
  } else if (auto* line = qobject_cast<QLineEdit*>(edit)) {
    state.text = line->text();
    // Without a selection selectionStart() gives -1, so the caret position stands in for it, with
    // length 0.
    state.selStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    state.selLength = line->hasSelectedText() ? line->selectionLength() : 0;
  }
  return state;
}

// Replaces only the changed middle of the text, so the edit keeps its undo
// steps and its formatting, then sets the new selection.
void WriteEdit(QWidget* edit, const TTextSelection& before, const TTextSelection& after) {
  const QString& oldText = before.text;
  const QString& newText = after.text;
  const qsizetype shorter = std::min(oldText.size(), newText.size());
  qsizetype prefix = 0;
  while (prefix < shorter && oldText.at(prefix) == newText.at(prefix)) ++prefix;
  qsizetype suffix = 0;
  // The suffix may use only what the prefix left over, or the two would overlap. From "aa" to
  // "aaa" the prefix is 2 and the suffix must stay 0, which inserts one "a" at 2; a suffix of 2
  // would put the end of the range at 0, before its start.
  while (suffix < shorter - prefix && oldText.at(oldText.size() - 1 - suffix) == newText.at(newText.size() - 1 - suffix))
    ++suffix;
  // Making "cd" bold in "ab cd ef" gives a prefix of 3 and a suffix of 3, so from is 3, oldEnd is
  // 5, and the 9 characters "<b>cd</b>" replace the old "cd".
  const int from = static_cast<int>(prefix);
  const int oldEnd = static_cast<int>(oldText.size() - suffix);
  const QString inserted = newText.mid(prefix, newText.size() - suffix - prefix);

  QTextCursor cursor;
  if (QTextDocument* document = DocumentOf(edit, &cursor)) {
    QTextCursor change(document);
    // The edit block joins the removal and the insertion into a single undo step.
    change.beginEditBlock();
    change.setPosition(from);
    change.setPosition(oldEnd, QTextCursor::KeepAnchor);
    change.insertText(inserted);
    change.endEditBlock();
    // The change has shifted this cursor, so both ends are set afresh as positions in the new
    // text. The first call sets the anchor, the second drags the caret to the end of the
    // selection.
    cursor.setPosition(after.selStart);
    cursor.setPosition(after.selStart + after.selLength, QTextCursor::KeepAnchor);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
      plain->setTextCursor(cursor);
    else
      static_cast<QTextEdit*>(edit)->setTextCursor(cursor);
  } else if (auto* line = qobject_cast<QLineEdit*>(edit)) {
    // insert() replaces the selection and keeps the undo history, which setText() would clear.
    // With equal texts the range and the insertion are both empty, and the step is skipped.
    if (oldEnd > from || !inserted.isEmpty()) {
      line->setSelection(from, oldEnd - from);
      line->insert(inserted);
    }
    if (after.selLength > 0)
      line->setSelection(after.selStart, after.selLength);
    else
      line->setCursorPosition(after.selStart);
  }
}

QScrollBar* VerticalBarOf(QWidget* edit) {
  // Both multi-line edits are scroll areas; a QLineEdit is not and yields null, which
  // RemoveNearestTag allows for.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(edit)) return area->verticalScrollBar();
  return nullptr;
}

int PointSizeOf(const QFont& font) {
  // A font sized in pixels reports -1 for its point sizes, so the pixel size is converted last.
  if (font.pointSize() > 0) return font.pointSize();
  if (font.pointSizeF() > 0) return qRound(font.pointSizeF());
  // Converts at 96 pixels to the inch: 16 pixels become 12 points. A font with no size at all also
  // counts as 12.
  return font.pixelSize() > 0 ? qRound(font.pixelSize() * 72.0 / 96.0) : 12;
}

// --- Glyphs -------------------------------------------------------------------

enum class TGlyph { Color, Size, Break, List, Link, AlignLeft, AlignCenter, AlignRight, AlignJustify, ClearTag };

// Draws each icon in code on a transparent 16 by 16 pixmap, so the tool bar needs no image files.
QIcon GlyphIcon(TGlyph glyph) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPen ink(QColor(0x20, 0x20, 0x20), 1);
  p.setPen(ink);
  // Draws four text lines at heights 3, 6, 9 and 12. With align 0 they start at 1, with 1 they are
  // centred, and with 2 they end at 14: a width of 9 then starts at 6. The end point is x + w - 1
  // because drawLine includes it.
  const auto lines = [&p](const int (&widths)[4], int align) {
    for (int i = 0; i < 4; ++i) {
      const int w = widths[i];
      const int x = align == 0 ? 1 : align == 1 ? (16 - w) / 2 : 15 - w;
      p.drawLine(x, 3 + i * 3, x + w - 1, 3 + i * 3);
    }
  };
  switch (glyph) {
    case TGlyph::Color:
      p.drawLine(4, 11, 8, 1);
      p.drawLine(8, 1, 12, 11);
      p.drawLine(6, 7, 10, 7);
      p.fillRect(1, 13, 14, 3, QColor(0xD0, 0x20, 0x20));
      break;
    case TGlyph::Size:
      p.drawLine(1, 14, 4, 6);
      p.drawLine(4, 6, 7, 14);
      p.drawLine(7, 14, 11, 2);
      p.drawLine(11, 2, 15, 14);
      p.drawLine(9, 9, 13, 9);
      break;
    case TGlyph::Break:
      p.drawLine(13, 2, 13, 10);
      p.drawLine(3, 10, 13, 10);
      p.drawLine(3, 10, 6, 7);
      p.drawLine(3, 10, 6, 13);
      break;
    case TGlyph::List:
      // The bullets are 3 pixels high from 2, 7 and 12; their lines run at 3, 8 and 13, through
      // the middle row of each.
      for (int i = 0; i < 3; ++i) {
        p.fillRect(1, 2 + i * 5, 3, 3, ink.color());
        p.drawLine(6, 3 + i * 5, 15, 3 + i * 5);
      }
      break;
    case TGlyph::Link:
      p.setPen(QPen(QColor(0x10, 0x30, 0xC0), 2));
      p.drawEllipse(1, 5, 8, 6);
      p.drawEllipse(7, 5, 8, 6);
      break;
    case TGlyph::AlignLeft:
      lines({14, 9, 14, 9}, 0);
      break;
    case TGlyph::AlignCenter:
      lines({14, 8, 14, 8}, 1);
      break;
    case TGlyph::AlignRight:
      lines({14, 9, 14, 9}, 2);
      break;
    case TGlyph::AlignJustify:
      lines({14, 14, 14, 14}, 0);
      break;
    case TGlyph::ClearTag:
      p.drawLine(2, 2, 10, 2);
      p.drawLine(6, 2, 6, 12);
      // The ink-coloured T is finished by now, so the new pen colours only the cross.
      p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 2));
      p.drawLine(9, 9, 14, 14);
      p.drawLine(14, 9, 9, 14);
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

TTextTagToolBar::TTextTagToolBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("panelTextStyle"));
  // The layout must exist before the first AddButton, which appends to layout(); the order of the
  // calls below is therefore the order of the buttons on screen.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);

  sbBold = AddButton("sbBold", QStringLiteral("B"), QStringLiteral("Bold Text"), 21, &TTextTagToolBar::sbBoldClick);
  QFont bold = sbBold->font();
  bold.setBold(true);
  sbBold->setFont(bold);
  sbItalic = AddButton("sbItalic", QStringLiteral("i"), QStringLiteral("Italic Text"), 21, &TTextTagToolBar::sbItalicClick);
  QFont italic = sbItalic->font();
  italic.setItalic(true);
  sbItalic->setFont(italic);
  sbUnderline = AddButton("sbUnderline", QStringLiteral("U"), QStringLiteral("Underline Text"), 21,
                          &TTextTagToolBar::sbUnderlineClick);
  QFont underline = sbUnderline->font();
  underline.setUnderline(true);
  sbUnderline->setFont(underline);
  sbColor = AddButton("sbColor", QString(), QStringLiteral("Change Font Color"), 23, &TTextTagToolBar::sbColorClick);
  sbColor->setIcon(GlyphIcon(TGlyph::Color));
  sbSize = AddButton("sbSize", QString(), QStringLiteral("Change Font Size"), 23, &TTextTagToolBar::sbSizeClick);
  sbSize->setIcon(GlyphIcon(TGlyph::Size));
  sbFont = AddButton("sbFont", QStringLiteral("Font"), QStringLiteral("Set Font Attributes"), 40,
                     &TTextTagToolBar::sbFontClick);
  sbBR = AddButton("sbBR", QString(), QStringLiteral("Add Line Break"), 23, &TTextTagToolBar::sbBRClick);
  sbBR->setIcon(GlyphIcon(TGlyph::Break));
  sbUL = AddButton("sbUL", QString(), QStringLiteral("Unordered List"), 23, &TTextTagToolBar::sbULClick);
  sbUL->setIcon(GlyphIcon(TGlyph::List));
  sbLink = AddButton("sbLink", QString(), QStringLiteral("Insert link to file or URL"), 23,
                     &TTextTagToolBar::sbLinkClick);
  sbLink->setIcon(GlyphIcon(TGlyph::Link));
  sbAlignLeft = AddButton("sbAlignLeft", QString(), QStringLiteral("Left Align"), 23, &TTextTagToolBar::sbAlignLeftClick);
  sbAlignLeft->setIcon(GlyphIcon(TGlyph::AlignLeft));
  sbAlignCenter = AddButton("sbAlignCenter", QString(), QStringLiteral("Center Align"), 23,
                            &TTextTagToolBar::sbAlignCenterClick);
  sbAlignCenter->setIcon(GlyphIcon(TGlyph::AlignCenter));
  sbAlignRight = AddButton("sbAlignRight", QString(), QStringLiteral("Right Align"), 23,
                           &TTextTagToolBar::sbAlignRightClick);
  sbAlignRight->setIcon(GlyphIcon(TGlyph::AlignRight));
  sbAlignJustify = AddButton("sbAlignJustify", QString(), QStringLiteral("Justify"), 23,
                             &TTextTagToolBar::sbAlignJustifyClick);
  sbAlignJustify->setIcon(GlyphIcon(TGlyph::AlignJustify));
  sbClearTag = AddButton("sbClearTag", QString(), QStringLiteral("Remove Formatting"), 23,
                         &TTextTagToolBar::sbClearTagClick);
  sbClearTag->setIcon(GlyphIcon(TGlyph::ClearTag));
  // The stretch comes last, so spare width gathers at the right and the buttons stay together at
  // the left.
  row->addStretch(1);
}

QToolButton* TTextTagToolBar::AddButton(const char* name, const QString& caption, const QString& hint, int width,
                                        void (TTextTagToolBar::*handler)()) {
  auto* button = new QToolButton(this);
  button->setObjectName(QLatin1String(name));
  button->setText(caption);
  button->setToolTip(hint);
  // Most buttons show an icon and have no caption, so the hint also serves as the name that screen
  // readers announce.
  button->setAccessibleName(hint);
  button->setAutoRaise(true);
  // Clicks leave the focus and the selection in the served edit.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(width, 22);
  connect(button, &QToolButton::clicked, this, handler);
  layout()->addWidget(button);
  return button;
}

// Subclasses of the three edits pass too. A null pointer fails every cast and is refused, so a
// click with no TargetEdit changes no text.
bool TTextTagToolBar::IsTagTarget(const QWidget* edit) {
  return qobject_cast<const QPlainTextEdit*>(edit) || qobject_cast<const QTextEdit*>(edit) ||
         qobject_cast<const QLineEdit*>(edit);
}

void TTextTagToolBar::WrapSelection(QWidget* target, const QString& open, const QString& close) {
  if (!IsTagTarget(target)) return;
  // The old state is kept beside the new one because WriteEdit finds the range to replace by
  // comparing them.
  const TTextSelection before = ReadEdit(target);
  WriteEdit(target, before, WrapSelectionText(before, open, close));
}

void TTextTagToolBar::MakeBulletList(QWidget* target) {
  if (!IsTagTarget(target)) return;
  const TTextSelection before = ReadEdit(target);
  // The list text depends on the kind of edit, since a QLineEdit holds just one line.
  WriteEdit(target, before, MakeBulletListText(before, KindOf(target)));
}

void TTextTagToolBar::RemoveNearestTag(QWidget* target) {
  if (!IsTagTarget(target)) return;
  const TTextSelection before = ReadEdit(target);
  const TTextSelection after = RemoveNearestTagText(before);
  // Unchanged text ends here, before WriteEdit, so the selection stays as it was too.
  if (after.text == before.text) return;
  QScrollBar* bar = VerticalBarOf(target);
  // Setting the cursor scrolls a multi-line edit to show the caret; the old scroll position is
  // noted here and put back after the write, so the view does not jump.
  const int scrolled = bar ? bar->value() : 0;
  WriteEdit(target, before, after);
  if (bar) bar->setValue(scrolled);
}

void TTextTagToolBar::sbBoldClick() { WrapSelection(TargetEdit, QStringLiteral("<b>"), QStringLiteral("</b>")); }
void TTextTagToolBar::sbItalicClick() { WrapSelection(TargetEdit, QStringLiteral("<i>"), QStringLiteral("</i>")); }
void TTextTagToolBar::sbUnderlineClick() { WrapSelection(TargetEdit, QStringLiteral("<u>"), QStringLiteral("</u>")); }
// The closing tag is empty, as a line break encloses nothing.
void TTextTagToolBar::sbBRClick() { WrapSelection(TargetEdit, QStringLiteral("<br>"), QString()); }
void TTextTagToolBar::sbULClick() { MakeBulletList(TargetEdit); }
void TTextTagToolBar::sbClearTagClick() { RemoveNearestTag(TargetEdit); }

void TTextTagToolBar::sbAlignLeftClick() {
  WrapSelection(TargetEdit, QStringLiteral("<p align=\"left\">"), QStringLiteral("</p>"));
}
void TTextTagToolBar::sbAlignCenterClick() {
  WrapSelection(TargetEdit, QStringLiteral("<p align=\"center\">"), QStringLiteral("</p>"));
}
void TTextTagToolBar::sbAlignRightClick() {
  WrapSelection(TargetEdit, QStringLiteral("<p align=\"right\">"), QStringLiteral("</p>"));
}
void TTextTagToolBar::sbAlignJustifyClick() {
  WrapSelection(TargetEdit, QStringLiteral("<p align=\"justify\">"), QStringLiteral("</p>"));
}

void TTextTagToolBar::sbColorClick() {
  // The dialog works on a copy, so Cancel leaves DialogColor alone; after OK the chosen colour is
  // the preset for the next time.
  QColor color = DialogColor;
  if (!Ui().ColorDialog(color)) return;
  DialogColor = color;
  const TTagPair tags = ColorTags(ColorToHtmlHex(color));
  WrapSelection(TargetEdit, tags.open, tags.close);
}

void TTextTagToolBar::sbSizeClick() {
  // The parent is the window that holds the tool bar, so the dialog belongs to that window and not
  // to the bar. It lives on the stack, and its fields are read before the function returns.
  TfrmFontSize dialog(window());
  if (dialog.exec() != mrOk) return;
  const TTagPair tags = FontSizeTags(dialog.edFontSize->text());
  WrapSelection(TargetEdit, tags.open, tags.close);
}

void TTextTagToolBar::sbFontClick() {
  QFont font = DialogFont;
  // The font is remembered between calls, but the colour starts from black each time.
  QColor color = Qt::black;
  if (!Ui().FontDialog(font, color)) return;
  DialogFont = font;
  // One choice in the dialog supplies all the attributes, so a single tag pair carries family,
  // colour, size and styles together.
  const TTagPair tags = FontTags(font.family(), ColorToHtmlHex(color), PointSizeOf(font), font.underline(),
                                 font.bold(), font.italic());
  WrapSelection(TargetEdit, tags.open, tags.close);
}

void TTextTagToolBar::sbLinkClick() {
  TfrmAddLink dialog(window());
  if (dialog.exec() != mrOk) return;
  // With neither the popup nor the other choice checked, the link opens in the same window.
  const TAddLinkTarget kind = dialog.rbPopup->isChecked()   ? TAddLinkTarget::PopupWindow
                              : dialog.rbOther->isChecked() ? TAddLinkTarget::Other
                                                            : TAddLinkTarget::SameWindow;
  // The text of edTargetOther is passed along whichever choice was made, together with the kind.
  const TTagPair tags = LinkTags(dialog.edLink->text(), AddLinkTargetText(kind, dialog.edTargetOther->text()),
                                 dialog.cbApplyLinkStyle->isChecked());
  WrapSelection(TargetEdit, tags.open, tags.close);
}
