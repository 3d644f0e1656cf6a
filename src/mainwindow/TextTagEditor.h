#pragma once
// A multi-line editor for HTML source with the tag tool bar above it, the tool
// bar serving the editor. Used by the text editor dialog; windows with several
// editors can take a TTextTagToolBar alone and point it at the editor in use.

#include <QWidget>

class QPlainTextEdit;
class TTextTagToolBar;

class TTextTagEditor : public QWidget {
  Q_OBJECT
 public:
  // `memoName` is the editor's object name.
  explicit TTextTagEditor(const QString& memoName, QWidget* parent = nullptr);

  TTextTagToolBar* panelTextStyle = nullptr;
  QPlainTextEdit* Memo = nullptr;
};
