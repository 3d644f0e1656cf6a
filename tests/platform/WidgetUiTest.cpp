/*
 * Checks how TWidgetUi and its filter helper turn the program's requests into Qt terms. A message
 * box blocks its caller, so each box test first queues a zero timer, which fires inside the box's
 * own event loop, copies what the box shows and closes it; the checks follow once the call
 * returns.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/WidgetUi.h"
#include "support/QtPrinters.h"

namespace {

// A filter is a row of label|patterns pairs. Semicolons become spaces, and a pattern list already
// in the label is not doubled; a label without patterns stays as it is.
TEST(WidgetUi, FiltersBecomeQtNameFilters) {
  const struct {
    QString filter;
    QStringList expected;
  } cases[] = {
      {QStringLiteral("Olvanta Project (*.vuv)|*.vuv"), {"Olvanta Project (*.vuv)"}},
      {QStringLiteral("Olvanta Template Package Files (*.fmt, *.fmt.zip)|*.fmt;*.fmt.zip"),
       {"Olvanta Template Package Files (*.fmt *.fmt.zip)"}},
      {QStringLiteral("JPG files|*.jpg|All files|*.*"), {"JPG files (*.jpg)", "All files (*.*)"}},
      {QStringLiteral("PNG files"), {"PNG files"}},
      {QString(), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FileDialogFilters(c.filter), c.expected) << c.filter.toStdString();
}

// Message texts quote what others wrote (a server's reply, a file name): a
// text that looks like markup shows as it stands.
TEST(WidgetUi, MessageTextsArePlainText) {
  // Starts with a value other than the expected one, so the check fails if the timer never reads a
  // box.
  Qt::TextFormat format = Qt::AutoText;
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no message box";
      return;
    }
    format = box->textFormat();
    shown = box->text();
    box->accept();
  });
  TWidgetUi ui;
  const QString text = QStringLiteral("550 <b>Denied</b> <img src=\"x\">");
  ui.MessageDlg(text, TMsgDlgType::mtError, mbOK, QString());
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, text);
}

// A long list goes to the box's details area, below a short text.
TEST(WidgetUi, DetailsGoToTheDetailsArea) {
  QString text, details;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no message box";
      return;
    }
    text = box->text();
    details = box->detailedText();
    // Pressing the real button also tests that Qt's Ok comes back as mrOk.
    box->button(QMessageBox::Ok)->click();
  });
  TWidgetUi ui;
  EXPECT_EQ(ui.MessageDlgWithDetails(QStringLiteral("2 files failed."), QStringLiteral("a.png\n<b>b.png</b>"),
                                     TMsgDlgType::mtError, mbOK, QString()),
            mrOk);
  EXPECT_EQ(text, QStringLiteral("2 files failed."));
  EXPECT_EQ(details, QStringLiteral("a.png\n<b>b.png</b>"));
}

}  // namespace
