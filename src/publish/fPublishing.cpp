/*
 * Shows the outcome of a publish and starts what can follow it: preview, embed code, embed wizard,
 * FTP settings and upload. The constructor only builds, arranges and connects the widgets; the
 * publish data are read when the window is shown, so the caller has to fill the fields before
 * exec(). From then on FullPathEmbedLink is the state behind the embed code: the check box and the
 * address edit change it, and BuildEmbedCode writes the code anew from it. Preview and upload both
 * work on PublishFolder and PageFile, and the account behind Ftp is shared with the settings and
 * the upload.
 */
#include "publish/fPublishing.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishProject.h"
#include "platform/base/SecretStore.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Named.h"
#include "publish/uEmbedWizard.h"
#include "publish/uFtpSetting.h"
#include "publish/unitFtp.h"

namespace {

// The window's size as it is made; a note of the page's name makes it taller.
constexpr int kWidth = 648;
// The base height. TntFormShow adds the height of the note to it.
constexpr int kHeight = 505;

// A grey header strip, painted in its own colour.
QLabel* HeaderStrip(QWidget* parent, const char* name, const QString& caption) {
  auto* strip = Named(new QLabel(caption, parent), name);
  // A label does not fill its background by itself; without this the grey below would not be
  // painted.
  strip->setAutoFillBackground(true);
  QPalette palette = strip->palette();
  palette.setColor(QPalette::Window, QColor(0xDD, 0xDD, 0xDD));
  // The grey is fixed, so the text colour is fixed with it; a dark theme's light text would be
  // hard to read on it.
  palette.setColor(QPalette::WindowText, Qt::black);
  strip->setPalette(palette);
  strip->setContentsMargins(6, 2, 6, 2);
  QFont bold = strip->font();
  bold.setBold(true);
  strip->setFont(bold);
  return strip;
}

QLabel* Text(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named(new QLabel(text, parent), name);
  // The window cannot be resized, so a long text has to wrap instead of widening its label.
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Creates all widgets first, then the layouts from the inside out, then the connections. Texts
// that depend on the publish stay empty here and are set in TntFormShow. The dialog owns the
// widgets as their Qt parent, so nothing is deleted by hand.
TfrmPublishing::TfrmPublishing(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPublishing"));
  setWindowTitle(QStringLiteral("Publishing"));

  lblPublished = Text(this, "lblPublished", QStringLiteral("The map has been published"));
  QFont bold = lblPublished->font();
  bold.setBold(true);
  // The same font, bold and two points larger than the label's own, is used again for the
  // "Advanced User" and "Beginner" headings.
  bold.setPointSize(bold.pointSize() + 2);
  lblPublished->setFont(bold);

  pnlPreviewHeader = HeaderStrip(this, "pnlPreviewHeader", QStringLiteral("Preview"));
  lbPreviewLink = Named(new TLinkLabel(QStringLiteral("Preview your interactive map"), this), "lbPreviewLink");
  bbPreview = Named(new QPushButton(QStringLiteral("Preview"), this), "bbPreview");
  pnlFolderHeader = HeaderStrip(this, "pnlFolderHeader", QStringLiteral("Published Folder"));
  lbPublishFolder = Named(new TLinkLabel(QString(), this), "lbPublishFolder");
  lbPublishFolder->setWordWrap(true);
  pnlUploadHeader = HeaderStrip(this, "pnlUploadHeader", QStringLiteral("Upload the following Files/Folder to server"));
  lbUploadHtmFileName = Text(this, "lbUploadHtmFileName", QString());
  lbUploadFolder = Text(this, "lbUploadFolder", QStringLiteral("- olvanta (folder)"));
  lbUploadNote = Text(this, "lbUploadNote", QStringLiteral("(Please make sure no other files/folders in the published folder)"));
  QPalette red = lbUploadNote->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lbUploadNote->setPalette(red);
  // The page is in the folder, under another name than the project's: said
  // under the window's heading, apart from what is not in the folder.
  lbPageNameNote = Text(this, "lbPageNameNote", QString());
  // The note can quote a file name, which must not be read as markup.
  lbPageNameNote->setTextFormat(Qt::PlainText);
  lbPageNameNote->hide();
  pnlNotPublished = Named(new QWidget(this), "pnlNotPublished");
  lbNotPublished = Text(pnlNotPublished, "lbNotPublished", QStringLiteral("Not in the published folder:"));
  mmoNotPublished = Named(new QPlainTextEdit(pnlNotPublished), "mmoNotPublished");
  mmoNotPublished->setReadOnly(true);
  mmoNotPublished->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  pnlNotPublished->hide();  // shown when there is something to list
  bbFtpSetting = Named(new QPushButton(QStringLiteral("Ftp Setting"), this), "bbFtpSetting");
  bbUpload = Named(new QPushButton(QStringLiteral("Upload"), this), "bbUpload");

  pnlEmbedHeader = HeaderStrip(this, "pnlEmbedHeader", QStringLiteral("Adding the map to your webpages"));
  lbEmbedHint = Text(this, "lbEmbedHint",
                     QStringLiteral("To embed the map into one of your existing webpages, copy and paste the "
                                    "following embed code below or using the embed wizard."));
  lbAdvancedUser = Text(this, "lbAdvancedUser", QStringLiteral("Advanced User"));
  lbAdvancedUser->setFont(bold);
  lbEmbedStep1 = Text(this, "lbEmbedStep1", QStringLiteral("1. Copy and paste the embed code to your webpage"));
  mmoEmbedScript = Named(new QPlainTextEdit(this), "mmoEmbedScript");
  mmoEmbedScript->setReadOnly(true);
  mmoEmbedScript->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoEmbedScript->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette blue = mmoEmbedScript->palette();
  blue.setColor(QPalette::Text, QColor(0x00, 0x00, 0xFF));
  mmoEmbedScript->setPalette(blue);
  cbFullPathEmbed = Named(new QCheckBox(QStringLiteral("Use full path for the embed code (when embed to mySpace, Blog etc)"), this),
                          "cbFullPathEmbed");
  edFullPathEmbed = Named(new QLineEdit(this), "edFullPathEmbed");
  // Matches the check box, which starts unticked; cbFullPathEmbedClick keeps the two in step
  // afterwards.
  edFullPathEmbed->setEnabled(false);
  btnCopyClipboard = Named(new QPushButton(QStringLiteral("Copy to Clipboard"), this), "btnCopyClipboard");
  lbEmbedStep2 = Text(this, "lbEmbedStep2",
                      QStringLiteral("2. Upload the \"olvanta\" folder to same directory of your webpage"));
  lbBeginner = Text(this, "lbBeginner", QStringLiteral("Beginner"));
  lbBeginner->setFont(bold);
  lbWizardHint = Text(this, "lbWizardHint", QStringLiteral("A step by step embed wizard adding embed code to webpage"));
  btnEmbedWizard = Named(new QPushButton(QStringLiteral("Embed Wizard >>"), this), "btnEmbedWizard");
  lbWizardNote = Text(this, "lbWizardNote",
                      QStringLiteral("After using the embed wizard, you can click \"Upload\" to upload the embeded "
                                     "webpage together with the \"olvanta\" folder."));
  btnClose = Named(new QPushButton(QStringLiteral("Close"), this), "btnClose");

  auto* previewRow = new QHBoxLayout;
  previewRow->addWidget(lbPreviewLink, 1);
  previewRow->addWidget(bbPreview);
  auto* uploadButtons = new QHBoxLayout;
  uploadButtons->addStretch(1);
  uploadButtons->addWidget(bbFtpSetting);
  uploadButtons->addWidget(bbUpload);
  auto* top = new QVBoxLayout;
  top->setSpacing(4);
  top->addWidget(pnlPreviewHeader);
  top->addLayout(previewRow);
  top->addWidget(pnlFolderHeader);
  top->addWidget(lbPublishFolder);
  top->addWidget(pnlUploadHeader);
  // The files to upload, and beside them what is not in the folder.
  auto* uploadFiles = new QVBoxLayout;
  uploadFiles->setSpacing(top->spacing());
  uploadFiles->addWidget(lbUploadHtmFileName);
  uploadFiles->addWidget(lbUploadFolder);
  uploadFiles->addWidget(lbUploadNote);
  // The layout belongs to the panel, so hiding the panel takes the heading and the list away
  // together.
  auto* notPublished = new QVBoxLayout(pnlNotPublished);
  notPublished->setContentsMargins(0, 0, 0, 0);
  notPublished->setSpacing(2);
  notPublished->addWidget(lbNotPublished);
  notPublished->addWidget(mmoNotPublished, 1);
  auto* uploadRow = new QHBoxLayout;
  uploadRow->addLayout(uploadFiles, 1);
  // Keeps the file labels at the top when the list beside them is taller.
  uploadRow->setAlignment(uploadFiles, Qt::AlignTop);
  // Both sides have stretch 1 and share the row equally. While the panel is hidden, the file
  // labels get the full width.
  uploadRow->addWidget(pnlNotPublished, 1);
  top->addLayout(uploadRow);
  top->addLayout(uploadButtons);

  auto* left = new QVBoxLayout;
  left->addWidget(lbAdvancedUser);
  left->addWidget(lbEmbedStep1);
  left->addWidget(mmoEmbedScript, 1);
  left->addWidget(cbFullPathEmbed);
  left->addWidget(edFullPathEmbed);
  left->addWidget(btnCopyClipboard, 0, Qt::AlignLeft);
  left->addWidget(lbEmbedStep2);
  auto* right = new QVBoxLayout;
  right->addWidget(lbBeginner);
  right->addWidget(lbWizardHint);
  right->addWidget(btnEmbedWizard, 0, Qt::AlignLeft);
  right->addWidget(lbWizardNote);
  right->addStretch(1);
  right->addWidget(btnClose, 0, Qt::AlignRight);
  auto* columns = new QHBoxLayout;
  // The columns share the width 3 to 2, after the gap of 8 pixels between them.
  columns->addLayout(left, 3);
  columns->addSpacing(8);
  columns->addLayout(right, 2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(lblPublished);
  layout->addWidget(lbPageNameNote);
  layout->addLayout(top);
  layout->addWidget(pnlEmbedHeader);
  layout->addWidget(lbEmbedHint);
  // The only stretch in the main layout: spare height goes to the columns, and there to the embed
  // code.
  layout->addLayout(columns, 1);
  setFixedSize(kWidth, kHeight);

  connect(lbPreviewLink, &TLinkLabel::Clicked, this, &TfrmPublishing::lbPreviewLinkClick);
  connect(bbPreview, &QPushButton::clicked, this, &TfrmPublishing::lbPreviewLinkClick);
  connect(lbPublishFolder, &TLinkLabel::Clicked, this, &TfrmPublishing::lbPublishFolderClick);
  connect(bbFtpSetting, &QPushButton::clicked, this, &TfrmPublishing::bbFtpSettingClick);
  connect(bbUpload, &QPushButton::clicked, this, &TfrmPublishing::bbUploadClick);
  // The clicked signal comes from the user's clicks, not from setChecked, so ticking the box in
  // code would not rebuild the embed code.
  connect(cbFullPathEmbed, &QCheckBox::clicked, this, &TfrmPublishing::cbFullPathEmbedClick);
  // textChanged also fires when code sets the text, which is why TntFormShow blocks it while
  // filling the edit.
  connect(edFullPathEmbed, &QLineEdit::textChanged, this, &TfrmPublishing::edFullPathEmbedChange);
  connect(btnCopyClipboard, &QPushButton::clicked, this, &TfrmPublishing::btnCopyClipboardClick);
  connect(btnEmbedWizard, &QPushButton::clicked, this, &TfrmPublishing::btnEmbedWizardClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmPublishing::btnCloseClick);
}

void TfrmPublishing::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show asked for by the program fills the window. On a restore from the window system, a
  // second run would clear the full-path prefix while the window is in use.
  if (!event->spontaneous()) TntFormShow();
}

void TfrmPublishing::TntFormShow() {
  // Translation comes first, so that the texts set from the publish below, such as the heading of
  // an incomplete publish, are the ones that stay.
  TranslateForm(this, QStringLiteral("Application."));
  lbPublishFolder->setText(PublishFolder);
  lbUploadHtmFileName->setText(QStringLiteral("- ") + PageFile);
  // What the publish did not put in the folder, beside what to upload; an
  // incomplete publish is not uploaded.
  if (!Complete) lblPublished->setText(LocalText(TMsg::PublishIncomplete));
  bbUpload->setEnabled(Complete);
  lbPageNameNote->setText(PageNameNote);
  lbPageNameNote->setVisible(!PageNameNote.isEmpty());
  // The note takes room of its own, the window's width: the window grows by
  // it, so that the lists and the embed code keep theirs.
  const QMargins margins = layout()->contentsMargins();
  // The label is as wide as the window without its margins: 648 - 8 - 8 = 632. At that width a
  // note 16 pixels high, with a spacing of 6, adds 22 and makes the window 527 high. A style can
  // report a negative spacing, which qMax turns into 0.
  const int note = PageNameNote.isEmpty() ? 0
                                          : lbPageNameNote->heightForWidth(kWidth - margins.left() - margins.right()) +
                                                qMax(0, layout()->spacing());
  // Counted from kHeight and not from the present height, so showing the window again does not add
  // the note twice.
  setFixedSize(kWidth, kHeight + note);
  mmoNotPublished->setPlainText(NotPublished.join(QLatin1Char('\n')));
  // The list and its heading only over files that really are not in the
  // folder: shown empty, the list would still take half the row from the
  // files to upload.
  pnlNotPublished->setVisible(!NotPublished.isEmpty());
  // Applies the new size and visibilities at once instead of at the next pass of the event loop.
  layout()->activate();
  // Holds until the end of the method. Without it, setting the text would call
  // edFullPathEmbedChange, which with the box ticked would build the code before the fields here
  // are settled.
  const QSignalBlocker quiet(edFullPathEmbed);
  // The stored address must reach the edit before the field is cleared below, because from then on
  // the field means the prefix in use. The address survives in the edit, where the caller reads it
  // after exec().
  edFullPathEmbed->setText(FullPathEmbedLink);
  // The option starts off at every publish: the code uses the relative paths.
  FullPathEmbedLink.clear();
  BuildEmbedCode(EmbedTemplateNoJs);
}

void TfrmPublishing::BuildEmbedCode(const QString& TemplatePath) {
  // Cleared before reading, so that after an error the box is empty instead of showing code for
  // earlier settings.
  mmoEmbedScript->clear();
  QStringList lines;
  QString error;
  // The dialog passes itself as the TEmbedFields it derives from; lines and error are filled by
  // the call, and the error is shown only when it returns false.
  if (!ReadEmbedCode(TemplatePath, *this, FullPathEmbedLink, lines, error)) {
    ShowError(error);
    return;
  }
  mmoEmbedScript->setPlainText(lines.join(QLatin1Char('\n')));
  // Brings the view back to the first line, where the reader of the code begins.
  mmoEmbedScript->moveCursor(QTextCursor::Start);
  mmoEmbedScript->ensureCursorVisible();
}

void TfrmPublishing::cbFullPathEmbedClick() {
  const bool ticked = cbFullPathEmbed->isChecked();
  edFullPathEmbed->setEnabled(ticked);
  // Only the field gets the normalised form; the edit keeps what was typed. Unticking empties the
  // field but not the edit, so ticking again brings the same address back.
  FullPathEmbedLink = ticked ? NormaliseEmbedPrefix(edFullPathEmbed->text()) : QString();
  BuildEmbedCode(EmbedTemplateNoJs);
}

void TfrmPublishing::edFullPathEmbedChange() {
  // While the option is off the field has to stay empty, whatever the edit contains.
  if (!cbFullPathEmbed->isChecked()) return;
  // Runs at each change of the text, so the code follows the typing.
  FullPathEmbedLink = NormaliseEmbedPrefix(edFullPathEmbed->text());
  BuildEmbedCode(EmbedTemplateNoJs);
}

void TfrmPublishing::btnCopyClipboardClick() {
  // The selection only shows the user what was copied; the clipboard gets the text from the line
  // below.
  mmoEmbedScript->selectAll();
  QApplication::clipboard()->setText(mmoEmbedScript->toPlainText());
}

void TfrmPublishing::lbPreviewLinkClick() {
  // The twins of what the publish wrote are written again right before the
  // browser reads them, should a file have changed since.
  const TScriptTwins twins = RewritePublishedTwins(PublishFolder, PageFile, PublishedFiles);
  // An error is reported but does not stop the preview; the page is opened all the same.
  if (!twins.Ok()) ShowError(twins.Error);
  // Folder and file name are joined as they are, so PublishFolder has to end with a separator.
  Ui().OpenUrl(PublishFolder + PageFile);
}

void TfrmPublishing::lbPublishFolderClick() { Ui().OpenUrl(PublishFolder); }

void TfrmPublishing::bbFtpSettingClick() {
  // Does nothing unless both the account and the settings file were supplied. Without a password
  // store of the caller's, the one from SecretStore() is used.
  if (Ftp && IniFile) EditFtpSettings(this, *Ftp, *IniFile, Secrets ? *Secrets : SecretStore());
}

void TfrmPublishing::bbUploadClick() {
  if (!Ftp) return;
  // Without a host or a user the settings open instead, and the click ends there: the user presses
  // Upload again after filling them in. A missing password does not stop the upload window from
  // opening.
  if (Ftp->DefFtpHost.trimmed().isEmpty() || Ftp->DefFtpUser.trimmed().isEmpty()) {
    bbFtpSettingClick();
    return;
  }
  TfrmFtpModule upload(this);
  // Account, folder and page have to be set before exec(), which returns only when the upload
  // window is closed.
  upload.SetAccount(*Ftp, Secrets ? *Secrets : SecretStore());
  upload.LocalFolder = PublishFolder;
  upload.PageFile = PageFile;
  upload.exec();
  // A password recalled from the keyring serves the rest of the session.
  Ftp->DefFtpPass = upload.Password;
}

void TfrmPublishing::btnEmbedWizardClick() {
  TfrmEmbedWizard wizard(this);
  // Assigns only the TEmbedFields part, since the QDialog part of a window cannot be copied. The
  // wizard works on its own copy, and nothing is copied back here afterwards.
  static_cast<TEmbedFields&>(wizard) = *this;
  wizard.exec();
}

// Closing counts as accepting; the typed address stays in edFullPathEmbed for the caller.
void TfrmPublishing::btnCloseClick() { accept(); }
