/*
 * Builds and fills the About box. The constructor places the widgets at fixed positions and leaves
 * the version labels empty; when the program shows the box, showEvent runs TntFormShow, which
 * translates the form and then lets ShowProgramInfo write the version data and the template list.
 * FillInstalledTemplates sets HasInstalledTemplates, which decides whether the list and its header
 * appear. Clicks on the two link-like labels arrive through eventFilter.
 */
#include "mainwindow/uAbout.h"

#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "core/base/HelpLinks.h"
#include "core/base/ProgramFolder.h"
#include "core/base/Version.h"
#include "core/base/uGlobal.h"
#include "core/localization/Trans.h"
#include "core/templates/InstalledTemplates.h"
#include "platform/ui/Named.h"
#include "platform/ui/WidgetColors.h"

// The constructor does not set this pointer, so creating a box alone leaves it as it was.
TfrmAbout* frmAbout = nullptr;

namespace {

const QString kProgramName = QStringLiteral("Olvanta");

// The labels stand at fixed points with no layout to size them, so the size is taken from the
// text, and only after the bold font is set, as that changes the width. Text set later needs
// another adjustSize.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, int x, int y, bool bold = false) {
  auto* label = Named(new QLabel(text, parent), name);
  label->move(x, y);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->adjustSize();
  return label;
}

// The box's artwork: a pale sky with faint parallels and meridians and two
// land shapes along the bottom.
QPixmap BackgroundArtwork(QSize size) {
  QPixmap pixmap(size);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  sky.setColorAt(1, QColor(0xE4, 0xEE, 0xF6));
  painter.fillRect(pixmap.rect(), sky);
  painter.setPen(QPen(QColor(0xD2, 0xE0, 0xEC), 1));
  // Lines start at 40 and 30 and repeat every 60 pixels. On the panel's 562 by 452 that gives nine
  // vertical lines, from 40 to 520, and eight horizontal ones, from 30 to 450.
  for (int x = 40; x < size.width(); x += 60) painter.drawLine(x, 0, x, size.height());
  for (int y = 30; y < size.height(); y += 60) painter.drawLine(0, y, size.width(), y);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xCF, 0xE3, 0xC4));
  // One closed outline: from the bottom left corner over two curves to the right edge, down it and
  // back along the bottom. The curves meet at 60 percent of the width, 40 pixels above the bottom;
  // at 562 by 452 that is near x 337, y 412.
  QPainterPath land;
  land.moveTo(0, size.height());
  land.cubicTo(size.width() * 0.2, size.height() - 70, size.width() * 0.45, size.height() - 10, size.width() * 0.6,
               size.height() - 40);
  land.cubicTo(size.width() * 0.75, size.height() - 70, size.width() * 0.9, size.height() - 20, size.width(),
               size.height() - 30);
  land.lineTo(size.width(), size.height());
  land.closeSubpath();
  painter.drawPath(land);
  // The painter must let go of the pixmap before it is returned, since a pixmap should not be
  // copied or moved while it is being painted on.
  painter.end();
  return pixmap;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About %s"));
  setFixedSize(598, 494);

  // The panel stands framed on the box's light ground.
  setAutoFillBackground(true);
  SetBackgroundColor(this, QColor(0xE4, 0xEE, 0xF6));
  pnlMain = Named(new QFrame(this), "pnlMain");
  pnlMain->setGeometry(18, 21, 562, 452);
  pnlMain->setFrameShape(QFrame::Box);
  // The selector names the panel because a style sheet also reaches child widgets, and QLabel is a
  // QFrame: a plain QFrame rule would put a border around the labels as well.
  pnlMain->setStyleSheet(QStringLiteral("QFrame#pnlMain { border: 1px solid #B8C8D8; }"));
  // Made before its siblings so that it lies at the bottom: widgets created later are stacked
  // above it.
  imgBackground = Named(new QLabel(pnlMain), "imgBackground");
  imgBackground->setGeometry(pnlMain->rect());
  imgBackground->setPixmap(BackgroundArtwork(pnlMain->size()));

  lblProgram = NewLabel(pnlMain, "lblProgram", kProgramName, 25, 16);
  QFont programFont(QStringLiteral("Arial"));
  programFont.setPixelSize(21);
  programFont.setBold(true);
  lblProgram->setFont(programFont);
  // Measured again in the new font, because the next label is placed from this width: 25 plus the
  // width plus a gap of 8.
  lblProgram->adjustSize();
  SetTextColor(lblProgram, QColor(0x00, 0x44, 0x66));
  TntLabel2 = NewLabel(pnlMain, "TntLabel2", QStringLiteral("Cartoloom"), 25 + lblProgram->width() + 8, 24);
  SetTextColor(TntLabel2, QColor(0x00, 0x66, 0x88));

  NewLabel(pnlMain, "lbVersion", QStringLiteral("Version"), 25, 57, true);
  lblVersion = NewLabel(pnlMain, "lblVersion", QString(), 121, 57, true);
  TntLabel1 = NewLabel(pnlMain, "TntLabel1", QStringLiteral("Publisher"), 25, 81);
  lblPublisher = NewLabel(pnlMain, "lblPublisher", QString(), 121, 81);
  lblCopyright = NewLabel(pnlMain, "lblCopyright", QString(), 121, 103);
  lblWebsite = NewLabel(pnlMain, "lblWebsite", QString(), 121, 126);
  QFont link = lblWebsite->font();
  link.setUnderline(true);
  lblWebsite->setFont(link);
  SetTextColor(lblWebsite, Qt::blue);
  lblWebsite->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the dialog watches its mouse events in eventFilter.
  lblWebsite->installEventFilter(this);

  pnlInstallTemplateHeader = Named(new QFrame(pnlMain), "pnlInstallTemplateHeader");
  pnlInstallTemplateHeader->setGeometry(25, 163, 180, 26);
  pnlInstallTemplateHeader->setContentsMargins(4, 4, 4, 4);
  lbInstallTemplate = NewLabel(pnlInstallTemplateHeader, "lbInstallTemplate", QStringLiteral("Installed Template(s)"), 4, 4);
  SetTextColor(lbInstallTemplate, QColor(0x44, 0x55, 0x66));
  lbInstallTemplate->setCursor(Qt::PointingHandCursor);
  lbInstallTemplate->installEventFilter(this);

  sgInstallTemplate = Named(new QTableWidget(pnlMain), "sgInstallTemplate");
  sgInstallTemplate->setGeometry(24, 191, 521, 221);
  sgInstallTemplate->setColumnCount(2);
  sgInstallTemplate->setColumnWidth(0, 188);
  sgInstallTemplate->setColumnWidth(1, 146);
  sgInstallTemplate->verticalHeader()->setVisible(false);
  sgInstallTemplate->verticalHeader()->setDefaultSectionSize(16);
  sgInstallTemplate->horizontalHeader()->setFixedHeight(18);
  sgInstallTemplate->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgInstallTemplate->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgInstallTemplate->setFocusPolicy(Qt::NoFocus);
  sgInstallTemplate->setVisible(false);

  bbHelp = Named(new QPushButton(QStringLiteral("Help"), pnlMain), "bbHelp");
  bbHelp->setGeometry(23, 419, 75, 25);
  btnClose = Named(new QPushButton(QStringLiteral("&Close"), pnlMain), "btnClose");
  btnClose->setGeometry(470, 421, 75, 25);
  btnClose->setDefault(true);
  connect(bbHelp, &QPushButton::clicked, this, &TfrmAbout::bbHelpClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmAbout::btnCloseClick);

  TntFormCreate();
}

void TfrmAbout::TntFormCreate() {
  // The header's own colour shows, not the artwork behind it.
  pnlInstallTemplateHeader->setAutoFillBackground(true);
  SetBackgroundColor(pnlInstallTemplateHeader, QColor(0xF0, 0xF0, 0xF0));
}

void TfrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimized window, and
  // needs no new translation or catalog read.
  if (!event->spontaneous()) TntFormShow();
}

void TfrmAbout::TntFormShow() {
  // Translation comes first, so that the %s is replaced in whatever title it leaves and the
  // version texts are written last.
  TranslateForm(this, QStringLiteral("Application."));
  ShowProgramInfo();
}

void TfrmAbout::ShowProgramInfo() {
  // Runs first because the visibility of the header and the list below depends on the flag it
  // sets.
  FillInstalledTemplates();
  setWindowTitle(windowTitle().replace(QStringLiteral("%s"), kProgramName));
  lblProgram->setText(kProgramName);
  lblVersion->setText(CurrentVersion.VersionText);
  lblPublisher->setText(CurrentVersion.PublisherName);
  lblCopyright->setText(CurrentVersion.CopyrightText);
  lblWebsite->setText(CurrentVersion.HomePage);
  for (QLabel* label : {lblVersion, lblPublisher, lblCopyright, lblWebsite}) label->adjustSize();
  pnlInstallTemplateHeader->move(25, pnlInstallTemplateHeader->y());
  pnlInstallTemplateHeader->setVisible(HasInstalledTemplates);
  sgInstallTemplate->setVisible(HasInstalledTemplates);
}

void TfrmAbout::FillInstalledTemplates() {
  sgInstallTemplate->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Map ID")});
  // Drops the rows of an earlier show; the table deletes their items with them.
  sgInstallTemplate->setRowCount(0);
  // Made in the folder the editor writes only when no layer has one.
  if (!QFileInfo::exists(ProgramFile(QStringLiteral("installed.xml")))) CreateInstalledCatalogIfMissing(AppDir);
  // The folder is looked up after the step above, so that a catalog just made can be found. No
  // result and an empty list are treated alike: the table stays empty and the flag is false.
  const auto templates = ReadInstalledTemplates(ProgramFolderFor(QStringLiteral("installed.xml")));
  HasInstalledTemplates = templates && !templates->empty();
  if (!HasInstalledTemplates) return;
  // The rows have to exist before setItem can fill them; the table then owns the items.
  sgInstallTemplate->setRowCount(int(templates->size()));
  for (int row = 0; row < int(templates->size()); ++row) {
    const TInstalledTemplate& t = (*templates)[std::size_t(row)];
    sgInstallTemplate->setItem(row, 0, new QTableWidgetItem(t.Title));
    sgInstallTemplate->setItem(row, 1, new QTableWidgetItem(t.Id));
  }
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first, as the cast holds only for mouse events. The event still goes on to
  // the base class after a click is handled.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == lblWebsite) lblWebsiteClick();
    if (watched == lbInstallTemplate) lbInstallTemplateClick();
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmAbout::lblWebsiteClick() { OpenWebsite(CurrentVersion); }
void TfrmAbout::lbInstallTemplateClick() { sgInstallTemplate->setVisible(true); }
void TfrmAbout::bbHelpClick() { OpenContactPage(CurrentVersion); }
void TfrmAbout::btnCloseClick() { done(QDialog::Accepted); }
