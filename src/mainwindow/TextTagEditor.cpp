/*
 * Stacks the tool bar over the editor and sets it as the bar's TargetEdit, so the buttons act on
 * this Memo. Both are children of the widget and are freed with it.
 */
#include "mainwindow/TextTagEditor.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "mainwindow/TextTagToolBar.h"

TTextTagEditor::TTextTagEditor(const QString& memoName, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TextTagEditor"));
  panelTextStyle = new TTextTagToolBar(this);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(memoName);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  panelTextStyle->TargetEdit = Memo;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(panelTextStyle);
  // The editor takes all spare height.
  layout->addWidget(Memo, 1);
}
