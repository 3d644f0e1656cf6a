#pragma once
// The HTML tag tool bar: a strip of buttons that put tags around the selection
// of the edit it serves (a QPlainTextEdit, a QTextEdit or a one-line QLineEdit),
// insert line breaks, lists and links, and remove a tag pair again. One strip
// can serve several edits in turn: set TargetEdit to the one in use.

#include <QColor>
#include <QFont>
#include <QFrame>

class QToolButton;

class TTextTagToolBar : public QFrame {
  Q_OBJECT
 public:
  explicit TTextTagToolBar(QWidget* parent = nullptr);

  QToolButton* sbBold = nullptr;
  QToolButton* sbItalic = nullptr;
  QToolButton* sbUnderline = nullptr;
  QToolButton* sbColor = nullptr;
  QToolButton* sbSize = nullptr;
  QToolButton* sbFont = nullptr;
  QToolButton* sbBR = nullptr;
  QToolButton* sbUL = nullptr;
  QToolButton* sbLink = nullptr;
  QToolButton* sbAlignLeft = nullptr;
  QToolButton* sbAlignCenter = nullptr;
  QToolButton* sbAlignRight = nullptr;
  QToolButton* sbAlignJustify = nullptr;
  QToolButton* sbClearTag = nullptr;

  // The edit the buttons work on; nothing happens without one.
  QWidget* TargetEdit = nullptr;
  // The colour and font dialogs start from the last choice made here.
  QColor DialogColor = Qt::black;
  QFont DialogFont;

  // Whether `edit` is a kind of edit the tool bar can serve.
  static bool IsTagTarget(const QWidget* edit);

  void WrapSelection(QWidget* target, const QString& open, const QString& close);
  void MakeBulletList(QWidget* target);
  void RemoveNearestTag(QWidget* target);

  void sbBoldClick();
  void sbItalicClick();
  void sbUnderlineClick();
  void sbColorClick();
  void sbSizeClick();
  void sbFontClick();
  void sbBRClick();
  void sbULClick();
  void sbLinkClick();
  void sbAlignLeftClick();
  void sbAlignCenterClick();
  void sbAlignRightClick();
  void sbAlignJustifyClick();
  void sbClearTagClick();

 private:
  QToolButton* AddButton(const char* name, const QString& caption, const QString& hint, int width,
                         void (TTextTagToolBar::*handler)());
};
