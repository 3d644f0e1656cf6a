/*
 * Shows an optional reminder dialog and then hands the page to the browser. PreviewInBrowser
 * drives it: the modal dialog runs to its end, its check box may clear the caller's flag, and only
 * then is the page opened. The dialog itself decides nothing; it only offers the check box that is
 * read after it closes.
 */
#include "mainwindow/unitSecureReminder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "platform/ui/Named.h"

TfrmSecureReminder* frmSecureReminder = nullptr;

namespace {

// Starts from the font the new label inherits, so family and size follow the dialog and only the
// weight changes. The dialog's setFont() therefore comes before its labels are made.
QLabel* BoldLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named(new QLabel(text, parent), name);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

TfrmSecureReminder::TfrmSecureReminder(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSecureReminder"));
  setWindowTitle(QStringLiteral("Preview in Browser"));
  setFont(QFont(QStringLiteral("Arial"), 8));
  setFixedSize(482, 160);

  pnlHeader = Named(new QFrame(this), "pnlHeader");
  pnlHeader->setGeometry(0, 0, 482, 33);
  // This only stores the colour; the panel paints it once TntFormShow() turns on the background
  // fill.
  QPalette white = pnlHeader->palette();
  white.setColor(QPalette::Window, Qt::white);
  pnlHeader->setPalette(white);

  TntImage1 = Named(new QLabel(pnlHeader), "TntImage1");
  TntImage1->setGeometry(8, 3, 25, 24);
  TntImage1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));

  lbHeader = BoldLabel(pnlHeader, "lbHeader",
                       QStringLiteral("Reminder: About previewing website in browser locally"));
  // Begins where the picture ends (8 + 25 = 33) and leaves 8 pixels free on the right, which makes
  // it 441 wide.
  lbHeader->setGeometry(33, 0, 482 - 33 - 8, 33);
  lbHeader->setAlignment(Qt::AlignCenter);
  QPalette red = lbHeader->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lbHeader->setPalette(red);

  lbContent = BoldLabel(this, "lbContent",
                        QStringLiteral("When preview website in browser locally, all hyperlinks to remote "
                                       "websites are blocked by the browser and you will see a security "
                                       "warning. "));
  lbContent->setWordWrap(true);
  lbContent->setGeometry(8, 49, 463, 34);

  TntLabel1 = BoldLabel(this, "TntLabel1",
                        QStringLiteral("This is perfectly normal and all hyperlink will work correctly "
                                       "when viewing online."));
  TntLabel1->setWordWrap(true);
  TntLabel1->setGeometry(8, 89, 463, 22);

  cbDisable = Named(new QCheckBox(QStringLiteral("Do not show this reminder next time"), this), "cbDisable");
  cbDisable->setChecked(false);
  cbDisable->move(8, 126);
  cbDisable->adjustSize();

  bbClose = Named(new QPushButton(QStringLiteral("Close"), this), "bbClose");
  bbClose->setGeometry(400, 124, 75, 25);
  connect(bbClose, &QPushButton::clicked, this, [this] { bbCloseClick(bbClose); });
}

// Closing this way ends exec() with the rejected result, the same as the title bar's close button,
// so the caller looks at the check box and not at the result.
void TfrmSecureReminder::bbCloseClick(QObject*) { close(); }

void TfrmSecureReminder::TntFormShow() { pnlHeader->setAutoFillBackground(true); }

void TfrmSecureReminder::showEvent(QShowEvent* event) {
  TntFormShow();
  QDialog::showEvent(event);
}

void PreviewInBrowser(QWidget* owner, bool& ShowSecureReminder, const QString& pagePath) {
  if (ShowSecureReminder) {
    frmSecureReminder = new TfrmSecureReminder(owner);
    frmSecureReminder->exec();
    // The check box belongs to the dialog, so it must be read before the delete. The flag is only
    // ever cleared here, and an unticked box leaves it as it was.
    if (frmSecureReminder->cbDisable->isChecked()) ShowSecureReminder = false;
    delete frmSecureReminder;
    frmSecureReminder = nullptr;
  }
  // Without a program to show the page (no web browser set up), say so.
  if (!Ui().OpenUrl(pagePath))
    ShowInfo(FormatText(LocalText(TMsg::BrowserCannotOpen), {QStringLiteral("\r\n"), pagePath}));
}
