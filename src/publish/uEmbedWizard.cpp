/*
 * Runs a four-step dialog that writes a copy of the user's web page with the map code put in at
 * the embed symbol. The constructor builds the widgets, and the button handlers move between the
 * steps by switching the index of one stacked widget. Choosing a page checks it for the symbol and
 * records its name. Next on the second step reads the page again, cuts it into target_ and fills
 * code_. Process joins those two and writes the result, so it relies on that Next having succeeded
 * first.
 */
#include "publish/uEmbedWizard.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

#include "core/base/AtomicFile.h"
#include "core/base/OpenFolder.h"
#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "platform/base/PickedFile.h"
#include "platform/ui/Named.h"

namespace {

QLabel* Line(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

// A part of the page as the preview shows it.
QString Shown(const QByteArray& part) {
  // This changes the preview text alone: target_ keeps the page's own bytes with their CRLF line
  // ends. Bytes that are not valid UTF-8 show as replacement characters here without touching what
  // is kept.
  return QString::fromUtf8(part).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The user's page, opened once and read through what was opened; nothing,
// with `why` set, when it is no file, too large or cannot be read.
std::optional<QByteArray> ReadPage(const QString& fileName, QString& why) {
  TPickedFile file = ReadPickedFile(fileName, TfrmEmbedWizard::LargestPage);
  switch (file.Status) {
    case TPickedRead::Read:
      // A page that was read gives a filled optional even if it has no bytes, so callers must test
      // the optional and not the size to learn whether the read worked.
      return std::move(file.Bytes);
    case TPickedRead::NotAFile:
      why = QStringLiteral("Cannot read \"%1\": it is not a file.").arg(fileName);
      break;
    case TPickedRead::TooLarge:
      // The shift turns bytes into MiB for the message: 16 << 20 is 16777216 bytes, and >> 20
      // brings it back to 16.
      why = QStringLiteral("Cannot read \"%1\": it is larger than %2 MiB, the largest page the wizard reads.")
                .arg(fileName)
                .arg(TfrmEmbedWizard::LargestPage >> 20);
      break;
    case TPickedRead::Failed:
      why = QStringLiteral("Cannot read \"%1\". %2").arg(fileName, file.Error);
      break;
  }
  // The failed cases leave the switch with `why` filled and meet here.
  return std::nullopt;
}

// A sample folder tree: the site, optionally a sub-folder, then the page and
// the "olvanta" folder.
QTreeWidget* SampleTree(QWidget* parent, const char* name, bool inSubfolder) {
  auto* tree = Named(new QTreeWidget(parent), name);
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(true);
  const QIcon folder = tree->style()->standardIcon(QStyle::SP_DirIcon);
  auto* site = new QTreeWidgetItem(tree, {QStringLiteral("www.yoursite.com")});
  site->setIcon(0, folder);
  // The holder is the item that gets the page and the folder: the site itself, or the sub-folder
  // as the site's first child.
  QTreeWidgetItem* holder = site;
  if (inSubfolder) {
    holder = new QTreeWidgetItem(site, {QStringLiteral("subfolder")});
    holder->setIcon(0, folder);
  }
  // The page must be added before the folder. FillFinishSamples finds them by position, the page
  // as child 0 and the folder as child 1, and replaces both sample names.
  auto* page = new QTreeWidgetItem(holder, {QStringLiteral("page.htm")});
  page->setIcon(0, tree->style()->standardIcon(QStyle::SP_FileIcon));
  auto* movies = new QTreeWidgetItem(holder, {QStringLiteral("olvanta")});
  movies->setIcon(0, folder);
  tree->expandAll();
  return tree;
}

}  // namespace

TfrmEmbedWizard::TfrmEmbedWizard(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmEmbedWizard"));
  setWindowTitle(QStringLiteral("Embed Wizard"));
  pageCtrl = Named(new QStackedWidget(this), "pageCtrl");

  // Page 0.
  auto* preparation = new QWidget;
  edEmbedSymbol = Named(new QLineEdit(preparation), "edEmbedSymbol");
  edEmbedSymbol->setReadOnly(true);
  btCopySymbol = Named(new QPushButton(QStringLiteral("Copy"), preparation), "btCopySymbol");
  lblEmbedCopiedMsg = Named(new QLabel(QStringLiteral("Embed symbol copied to the clipboard"), preparation),
                            "lblEmbedCopiedMsg");
  // Hidden until btCopySymbolClick has put the symbol on the clipboard; FormShow hides it again.
  lblEmbedCopiedMsg->setVisible(false);
  auto* symbolRow = new QHBoxLayout;
  symbolRow->addWidget(edEmbedSymbol, 1);
  symbolRow->addWidget(btCopySymbol);
  auto* p0 = new QVBoxLayout(preparation);
  p0->addWidget(Line(preparation, QStringLiteral("1. Copy the following embed symbol to the clipboard")));
  p0->addLayout(symbolRow);
  p0->addWidget(lblEmbedCopiedMsg);
  p0->addWidget(Line(preparation, QStringLiteral("2. Open your target web page with any html editor (e.g. Frontpage, Dreamweaver)")));
  p0->addWidget(Line(preparation, QStringLiteral("3. Locate the place in your target web page for embedding the map. "
                                                 "Paste the embed symbol to the specific place of the source code. ")));
  p0->addWidget(Line(preparation, QStringLiteral("4. Save and close your target web page file.")));
  p0->addStretch(1);
  // The navigation buttons start as children of the dialog and not of the step's content, because
  // BuildPage places them in a row below that content.
  btnP1Next = Named(new QPushButton(QStringLiteral("&Next"), this), "btnP1Next");
  btnP1Close = Named(new QPushButton(QStringLiteral("&Close"), this), "btnP1Close");

  // Page 1.
  auto* configuration = new QWidget;
  TntEdit2 = Named(new QLineEdit(configuration), "TntEdit2");
  // The path comes from TntButton7Click and not from typing, because btnP2NextClick reads it back
  // from this field and expects a page that has passed the symbol check.
  TntEdit2->setReadOnly(true);
  TntEdit2->setEnabled(false);
  TntButton7 = Named(new QPushButton(QStringLiteral("Browse..."), configuration), "TntButton7");
  auto* browseRow = new QHBoxLayout;
  browseRow->addWidget(TntEdit2, 1);
  browseRow->addWidget(TntButton7);
  auto* p1 = new QVBoxLayout(configuration);
  p1->addWidget(Line(configuration, QStringLiteral("Browse the target web page again:")));
  p1->addLayout(browseRow);
  p1->addStretch(1);
  btnP2Previous = Named(new QPushButton(QStringLiteral("&Previous"), this), "btnP2Previous");
  btnP2Next = Named(new QPushButton(QStringLiteral("&Next"), this), "btnP2Next");
  // Stays off until TntButton7Click has found the symbol in a chosen page.
  btnP2Next->setEnabled(false);
  btnP2Close = Named(new QPushButton(QStringLiteral("&Close"), this), "btnP2Close");

  // Page 2.
  auto* process = new QWidget;
  reCode = Named(new QTextEdit(process), "reCode");
  reCode->setReadOnly(true);
  // Without wrapping, a line of the page's source stays one line in the preview, however long it
  // is.
  reCode->setLineWrapMode(QTextEdit::NoWrap);
  reCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  reCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* p2 = new QVBoxLayout(process);
  p2->addWidget(Line(process, QStringLiteral("Map code (text in blue) will be inserted into your target web page.")));
  p2->addWidget(Line(process, QStringLiteral("Click \"Process\" to continue.")));
  p2->addWidget(reCode, 1);
  btnP3Previous = Named(new QPushButton(QStringLiteral("&Previous"), this), "btnP3Previous");
  btnP3Process = Named(new QPushButton(QStringLiteral("Pro&cess"), this), "btnP3Process");
  btnP3Close = Named(new QPushButton(QStringLiteral("&Close"), this), "btnP3Close");

  // Page 3.
  auto* finish = new QWidget;
  lblFinishFilePath = Named(new QLabel(finish), "lblFinishFilePath");
  lblFinishFilePath->setWordWrap(true);
  tvSample1 = SampleTree(finish, "tvSample1", false);
  tvSample2 = SampleTree(finish, "tvSample2", true);
  auto* samples = new QHBoxLayout;
  auto* sample1 = new QVBoxLayout;
  sample1->addWidget(Line(finish, QStringLiteral("Sample 1")));
  sample1->addWidget(tvSample1);
  sample1->addWidget(Line(finish, QStringLiteral("Target web page and \"olvanta\" folder are placed under root directory of your site.")));
  auto* sample2 = new QVBoxLayout;
  sample2->addWidget(Line(finish, QStringLiteral("Sample 2")));
  sample2->addWidget(tvSample2);
  sample2->addWidget(Line(finish, QStringLiteral("Target web page and \"olvanta\" folder are placed under a subfolder of your site.")));
  samples->addLayout(sample1);
  samples->addLayout(sample2);
  auto* p3 = new QVBoxLayout(finish);
  p3->addWidget(Line(finish, QStringLiteral("The map has been added to your target web page: ")));
  p3->addWidget(lblFinishFilePath);
  p3->addWidget(Line(finish, QStringLiteral("Make sure the target web page and \"olvanta\" folder are placed in the same "
                                            "directory, like the following examples: ")));
  p3->addLayout(samples, 1);
  p3->addWidget(Line(finish, QStringLiteral("Please upload your files online to share with others.")));
  // This step has no Previous button: by the time it shows, the finished page has been written.
  btnP4Preview = Named(new QPushButton(QStringLiteral("&Preview"), this), "btnP4Preview");
  btnP4Close = Named(new QPushButton(QStringLiteral("&Close"), this), "btnP4Close");

  // The order of these four calls gives the steps their indexes, 0 to 3, which the handlers pass
  // to setCurrentIndex. Adding a step in between means changing those numbers too.
  pageCtrl->addWidget(BuildPage("Preparation", QStringLiteral("Step 1"),
                                QStringLiteral("Add an embed symbol to your target web page"), preparation,
                                {btnP1Next, btnP1Close}));
  pageCtrl->addWidget(BuildPage("Configuration", QStringLiteral("Step 2"), QStringLiteral("Load your target web page"),
                                configuration, {btnP2Previous, btnP2Next, btnP2Close}));
  pageCtrl->addWidget(BuildPage("Process", QStringLiteral("Step 3"), QStringLiteral("Preview Coding"), process,
                                {btnP3Previous, btnP3Process, btnP3Close}));
  pageCtrl->addWidget(BuildPage("Finish", QStringLiteral("Step 4"), QStringLiteral("Finish"), finish,
                                {btnP4Preview, btnP4Close}));

  // These mirror the three parts as text. The finished page is built from target_ and code_, so a
  // change made in these edits would not reach the file.
  mmoUpperCode = Named(new QPlainTextEdit(this), "mmoUpperCode");
  mmoMiddleCode = Named(new QPlainTextEdit(this), "mmoMiddleCode");
  mmoLowerCode = Named(new QPlainTextEdit(this), "mmoLowerCode");
  // They belong to no layout, so if left visible they would appear in the dialog's top left
  // corner, over the steps.
  for (QPlainTextEdit* part : {mmoUpperCode, mmoMiddleCode, mmoLowerCode}) part->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pageCtrl);
  setFixedSize(585, 409);

  connect(btCopySymbol, &QPushButton::clicked, this, &TfrmEmbedWizard::btCopySymbolClick);
  connect(btnP1Next, &QPushButton::clicked, this, &TfrmEmbedWizard::btnP1NextClick);
  connect(TntButton7, &QPushButton::clicked, this, &TfrmEmbedWizard::TntButton7Click);
  connect(btnP2Next, &QPushButton::clicked, this, &TfrmEmbedWizard::btnP2NextClick);
  connect(btnP2Previous, &QPushButton::clicked, this, &TfrmEmbedWizard::btnP2PreviousClick);
  connect(btnP3Previous, &QPushButton::clicked, this, &TfrmEmbedWizard::btnP3PreviousClick);
  connect(btnP3Process, &QPushButton::clicked, this, &TfrmEmbedWizard::btnP3ProcessClick);
  connect(btnP4Preview, &QPushButton::clicked, this, &TfrmEmbedWizard::btnP4PreviewClick);
  // The four Close buttons share one handler, since closing does the same on each step.
  for (QPushButton* close : {btnP1Close, btnP2Close, btnP3Close, btnP4Close})
    connect(close, &QPushButton::clicked, this, &TfrmEmbedWizard::btnCloseClick);
}

// Puts a step together from a white header with title and subtitle, the content, and a row of
// buttons pushed to the right. The content arrives without a parent and the buttons with the
// dialog as theirs; placing them in the page's layout makes them children of the page, so they
// show, hide and are deleted with it.
QWidget* TfrmEmbedWizard::BuildPage(const char* name, const QString& step, const QString& subtitle,
                                    QWidget* content, const QList<QPushButton*>& buttons) {
  auto* page = Named(new QWidget, name);
  auto* header = new QFrame(page);
  // A plain frame does not fill its own background, so without this the white set in the palette
  // would not be seen.
  header->setAutoFillBackground(true);
  QPalette white = header->palette();
  white.setColor(QPalette::Window, Qt::white);
  header->setPalette(white);
  auto* title = new QLabel(step, header);
  QFont bold = title->font();
  bold.setBold(true);
  // The title is two points larger than the label's usual font, so a 9-point font gives 11.
  bold.setPointSize(bold.pointSize() + 2);
  title->setFont(bold);
  auto* headerLayout = new QVBoxLayout(header);
  headerLayout->addWidget(title);
  headerLayout->addWidget(new QLabel(subtitle, header));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* button : buttons) row->addWidget(button);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(header);
  // The stretch factor gives spare height to the content, which keeps the header at the top and
  // the buttons at the bottom.
  layout->addWidget(content, 1);
  layout->addLayout(row);
  return page;
}

void TfrmEmbedWizard::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example when a minimized window is
  // restored. Skipping it keeps the user on the step they had reached instead of going back to the
  // first.
  if (!event->spontaneous()) FormShow();
}

// Starts the wizard at its first step whenever the program shows it. TntEdit2, target_ and the
// state of btnP2Next are left alone, so a page chosen before an earlier close is still chosen.
void TfrmEmbedWizard::FormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  edEmbedSymbol->setText(EmbedSymbol);
  pageCtrl->setCurrentIndex(0);
  lblEmbedCopiedMsg->setVisible(false);
}

void TfrmEmbedWizard::btCopySymbolClick() {
  // The selection is just for the eye; the copy takes the field's whole text.
  edEmbedSymbol->selectAll();
  QApplication::clipboard()->setText(edEmbedSymbol->text());
  lblEmbedCopiedMsg->setVisible(true);
}

void TfrmEmbedWizard::btnP1NextClick() { pageCtrl->setCurrentIndex(1); }

// False has two meanings that `why` tells apart: with a text the page could not be read, and with
// an empty one it was read but has no symbol. Callers choose their warning by this.
bool TfrmEmbedWizard::HasEmbedSymbol(const QString& FileName, QString* why) const {
  QString reason;
  const std::optional<QByteArray> page = ReadPage(FileName, reason);
  // Written on success as well, so text left in the caller's string by an earlier call does not
  // survive.
  if (why) *why = reason;
  // The leading :: picks the free function; without it the name would find this method, which
  // takes other arguments.
  return page && ::HasEmbedSymbol(*page, EmbedSymbol);
}

// Lets the user pick the target page and accepts it only if it holds the symbol. It is the step
// that sets TargetFileName and TargetExt, on which the output path and the preview depend.
void TfrmEmbedWizard::TntButton7Click() {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Open;
  request.filter = QStringLiteral("Webpages (*.htm;*.html;*.php;*.asp)|*.htm;*.html;*.php;*.asp|All Files (*.*)|*.*");
  const TFileDialogResult chosen = Ui().FileDialog(request);
  // Cancelling leaves an earlier choice, and the state of Next, as they were.
  if (!chosen.accepted || chosen.fileName().isEmpty()) return;
  const QString file = chosen.fileName();
  QString why;
  if (HasEmbedSymbol(file, &why)) {
    TntEdit2->setText(file);
    const QFileInfo info(file);
    // suffix() gives what follows the last dot, without the dot, so "map.html" gives ".html". A
    // name without a suffix gives an empty string and not a lone dot.
    TargetExt = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // The folder part is dropped here, since the finished page goes into the published folder
    // under this bare name.
    TargetFileName = info.fileName();
    btnP2Next->setEnabled(true);
  } else {
    // After a refused page TargetExt and TargetFileName keep their former values, but with Next
    // off the later steps cannot be reached until another page passes.
    ShowWarning(why.isEmpty() ? QStringLiteral("No embed symbol in source file") : why);
    TntEdit2->clear();
    btnP2Next->setEnabled(false);
  }
}

bool TfrmEmbedWizard::SplitTargetPage(const QString& FileName, QString* why) {
  QString reason;
  const std::optional<QByteArray> page = ReadPage(FileName, reason);
  if (why) *why = reason;
  // A failed read is cut as an empty page, so target_ and the hidden edits do not go on holding
  // the parts of a page read earlier.
  target_ = ::SplitTargetPage(page.value_or(QByteArray()), EmbedSymbol);
  mmoUpperCode->setPlainText(Shown(target_.Upper));
  mmoLowerCode->setPlainText(Shown(target_.Lower));
  return page && target_.Found;
}

// Fills code_ with the lines of embed code. It shows its own error on failure, so the caller has
// nothing to report and just stops.
bool TfrmEmbedWizard::BuildEmbedCode(const QString& TemplatePath) {
  // Emptied first, so lines from an earlier run are not left behind or added to.
  code_.clear();
  QString error;
  const bool read = ReadEmbedCode(TemplatePath, *this, QString(), code_, error);
  if (!read) ShowError(error);
  mmoMiddleCode->setPlainText(code_.join(QLatin1Char('\n')));
  return read;
}

// Prepares what the third step shows and what Process writes. The step changes after both the cut
// and the code have succeeded, so a failure leaves the user on the second step.
void TfrmEmbedWizard::btnP2NextClick() {
  QString why;
  if (!SplitTargetPage(TntEdit2->text(), &why)) {
    // The page changed since it was chosen.
    ShowWarning(why.isEmpty() ? QStringLiteral("No embed symbol in source file") : why);
    // Next stays off until the user browses for a page again, which repeats the check.
    btnP2Next->setEnabled(false);
    return;
  }
  if (!BuildEmbedCode(EmbedTemplateNoJs)) return;
  pageCtrl->setCurrentIndex(2);
  reCode->clear();
  // A separate cursor on the document inserts plain text, so the page's markup is shown as source
  // and not rendered.
  QTextCursor cursor(reCode->document());
  QTextCharFormat plain;
  QTextCharFormat blue;
  blue.setForeground(QColor(0x00, 0x00, 0xFF));
  const QString br = QStringLiteral("\n");
  // The breaks put the code on lines of its own. With an upper part "top", code lines "a" and "b"
  // and a lower part "end", the preview reads top, a, b, end, with a and b in blue.
  cursor.insertText(Shown(target_.Upper) + br, plain);
  cursor.insertText(code_.join(br), blue);
  cursor.insertText(br + Shown(target_.Lower), plain);
  // Brings the view back to the top of the page after the text has been filled in.
  reCode->moveCursor(QTextCursor::Start);
}

void TfrmEmbedWizard::btnP2PreviousClick() { pageCtrl->setCurrentIndex(0); }

// Going back keeps the chosen page; pressing Next again reads it afresh, so edits made to it
// meanwhile are picked up.
void TfrmEmbedWizard::btnP3PreviousClick() { pageCtrl->setCurrentIndex(1); }

// Writes the finished page from target_ and code_ as the last Next left them. The user's page is
// not read again, so what is written comes from the same bytes the preview showed.
void TfrmEmbedWizard::btnP3ProcessClick() {
  QString error;
  // The finished page is a page of the published folder, like the one the
  // publish wrote: written through the folder opened once, and a link at
  // its name is replaced, never written through.
  const TOpenFolder folder = TOpenFolder::Open(PublishFolder);
  if (!folder.IsOpen()) error = qt_error_string(folder.Error());
  // The test for an open folder comes first so that Fd() is not used when opening failed. Either
  // failure leaves its reason in `error`, and the user stays on this step and can press Process
  // again.
  if (!folder.IsOpen() ||
      !WriteFileAtomically(folder.Fd(), TargetFileName, FinishedPagePath(), EmbedIntoPage(target_, code_), &error)) {
    ShowError(QStringLiteral("Cannot create file \"%1\". %2").arg(FinishedPagePath(), error));
    return;
  }
  lblFinishFilePath->setText(FinishedPagePath());
  pageCtrl->setCurrentIndex(3);
  FillFinishSamples();
}

// Puts the real page name and folder name into the two sample trees. It depends on the item order
// that SampleTree builds.
void TfrmEmbedWizard::FillFinishSamples() {
  // Drops the last character, so a SwfBase of "maps/" is shown as "maps". For an empty SwfBase the
  // length is -1, for which left() returns the whole, still empty, string.
  const QString folder = SwfBase.left(SwfBase.size() - 1);
  for (QTreeWidget* tree : {tvSample1, tvSample2}) {
    QTreeWidgetItem* holder = tree->topLevelItem(0);
    // In the second sample the page and folder lie one level deeper, under the site's sub-folder.
    if (tree == tvSample2) holder = holder->child(0);
    holder->child(0)->setText(0, TargetFileName);
    holder->child(1)->setText(0, folder);
    tree->expandAll();
  }
}

void TfrmEmbedWizard::btnP4PreviewClick() {
  // Lower case makes the test ignore the case of the name: ".HTM" is previewed, while ".php" gets
  // the message.
  const QString ext = TargetExt.toLower();
  if (ext != QLatin1String(".htm") && ext != QLatin1String(".html")) {
    ShowInfo(QStringLiteral("Preview function only support for .htm and .html only"));
    return;
  }
  // Opens the finished copy in the published folder, not the page the user picked.
  Ui().OpenUrl(FinishedPagePath());
}

// Closing gives an accepted result from whichever step it is pressed, so the result does not tell
// a caller whether a page was written.
void TfrmEmbedWizard::btnCloseClick() { accept(); }
