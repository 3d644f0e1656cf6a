/*
 * Shows a modal chooser and turns the pressed button into a numeric import code. RunWizard is
 * registered as the entry point; it sets the two map flags and then runs the dialog, whose show
 * event uses them to decide which choices are enabled. The choice buttons end in Choose, which
 * stores the code and accepts, while Close rejects. RunWizard hands the code back only after
 * acceptance. The advertisement picture is painted in code and acts as a second launch button
 * through an event filter.
 */
#include "import/uImportWizard.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/localization/Trans.h"
#include "import/LongLatImportDialog.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/ImportDialogs.h"
#include "platform/ui/Named.h"
#include "platform/ui/WidgetColors.h"

namespace {

TModalResult RunWizard(bool isCustomMap, bool isGeoSupport, int& importType) {
  TfrmImportWizard wizard(ImportDialogParent());
  // Both flags must be set before exec, because the show event it triggers reads them in
  // TntFormShow.
  wizard.IsCustomMap = isCustomMap;
  wizard.IsGeoSupport = isGeoSupport;
  const TModalResult result = wizard.exec() == QDialog::Accepted ? mrOk : mrCancel;
  // A cancelled run overwrites importType with 0, so a value the caller had there before cannot
  // pass for a choice.
  importType = result == mrOk ? wizard.ImportType : 0;
  return result;
}

// Assigning inside the initialiser makes the wizard reachable through ImportDialogs() without a
// call from elsewhere in this source.
const bool registered = (ImportDialogs().ImportWizard = &RunWizard, true);

QLabel* Hint(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  SetTextColor(label, QColor(0x80, 0x80, 0x80));
  return label;
}

QPushButton* ImportButton(QWidget* parent, const char* name, const QString& caption = QStringLiteral("Import...")) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setFixedWidth(90);
  return button;
}

}  // namespace

TfrmImportWizard::TfrmImportWizard(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmImportWizard"));
  setWindowTitle(QStringLiteral("Import Wizard"));

  pnlImportMain = Named(new QWidget(this), "pnlImportMain");
  bbRegionImport = ImportButton(pnlImportMain, "bbRegionImport");
  bbHeatMapImport = ImportButton(pnlImportMain, "bbHeatMapImport");
  bbLongLatImport = ImportButton(pnlImportMain, "bbLongLatImport");
  rbPlacemarks = Named(new QRadioButton(QStringLiteral("Placemarks"), pnlImportMain), "rbPlacemarks");
  rbLines = Named(new QRadioButton(QStringLiteral("Lines"), pnlImportMain), "rbLines");
  rbCurves = Named(new QRadioButton(QStringLiteral("Curves"), pnlImportMain), "rbCurves");
  rbLabels = Named(new QRadioButton(QStringLiteral("Labels"), pnlImportMain), "rbLabels");
  // The four radio buttons share one parent, so Qt keeps them mutually exclusive; checking one
  // here gives the long/lat import a kind from the start.
  rbPlacemarks->setChecked(true);

  auto* main = new QGridLayout(pnlImportMain);
  main->setColumnStretch(0, 1);
  // Each section starts with a heading and a button on the same row, and only the button's call
  // advances the counter. The button spans three rows, so region settings take rows 0 to 2, a
  // spacer row 3, heat map rows 4 to 6, a spacer row 7, and long/lat rows 8 to 10.
  int row = 0;
  main->addWidget(Heading(pnlImportMain, "lbRegionImport", QStringLiteral("Import Region Settings")), row, 0);
  main->addWidget(bbRegionImport, row++, 1, 3, 1, Qt::AlignVCenter);
  main->addWidget(new QLabel(QStringLiteral("Region normal/highlight color, mouseover tooltip, region link to web "
                                            "address, group id"),
                             pnlImportMain),
                  row++, 0);
  main->addWidget(Hint(pnlImportMain, QStringLiteral("( Available only in map template )")), row++, 0);
  main->addItem(new QSpacerItem(0, 10), row++, 0);
  main->addWidget(Heading(pnlImportMain, "lbHeatMapImport", QStringLiteral("Import Heat Map Data")), row, 0);
  main->addWidget(bbHeatMapImport, row++, 1, 3, 1, Qt::AlignVCenter);
  main->addWidget(new QLabel(QStringLiteral("Geographical presentation of data in numerical values using colors"),
                             pnlImportMain),
                  row++, 0);
  main->addWidget(Hint(pnlImportMain, QStringLiteral("( Available only in map template )")), row++, 0);
  main->addItem(new QSpacerItem(0, 10), row++, 0);
  main->addWidget(Heading(pnlImportMain, "lbLongLatImport", QStringLiteral("Import Using Longitude and Latitude Values")),
                  row, 0);
  main->addWidget(bbLongLatImport, row++, 1, 3, 1, Qt::AlignVCenter);
  main->addWidget(Hint(pnlImportMain, QStringLiteral("( Available only in longitude/latitude supported map )")), row++,
                  0);
  auto* kinds = new QHBoxLayout;
  for (QRadioButton* rb : {rbPlacemarks, rbLines, rbCurves, rbLabels}) kinds->addWidget(rb);
  kinds->addStretch(1);
  // This is row 10, the last of the three rows that the long/lat button spans.
  main->addLayout(kinds, row++, 0);
  main->setVerticalSpacing(4);

  pnlPindriftAds = Named(new QFrame(this), "pnlPindriftAds");
  // The member is declared as a plain QWidget, so the cast is needed to reach the frame shape; it
  // holds because a QFrame was created just above.
  static_cast<QFrame*>(pnlPindriftAds)->setFrameShape(QFrame::StyledPanel);
  imgGoogleMap = Named(new QLabel(pnlPindriftAds), "imgGoogleMap");
  imgGoogleMap->setPixmap(EditorPicture());
  imgGoogleMap->setCursor(Qt::PointingHandCursor);
  imgGoogleMap->setToolTip(QStringLiteral("Launch Pindrift Editor in Browsers"));
  // A QLabel has no clicked signal, so mouse releases on the picture are caught in eventFilter.
  imgGoogleMap->installEventFilter(this);
  bbCreateGoogleMap = ImportButton(pnlPindriftAds, "bbCreateGoogleMap", QStringLiteral("Launch..."));
  auto* ads = new QGridLayout(pnlPindriftAds);
  ads->addWidget(Heading(pnlPindriftAds, "lbPindriftTitle", QStringLiteral("Import by Address/Zip Code?")), 0, 0, 1, 3);
  ads->addWidget(imgGoogleMap, 1, 0, 3, 1);
  ads->addWidget(Heading(pnlPindriftAds, "lbPindriftEditor", QStringLiteral("Pindrift Editor, the web-based map editor")),
                 1, 1);
  ads->addWidget(new QLabel(QStringLiteral("- Pinpoint Locations by Addresses, City, Postal/Zip Code"), pnlPindriftAds),
                 2, 1);
  ads->addWidget(new QLabel(QStringLiteral("- Runs in all major browsers"), pnlPindriftAds), 3, 1);
  ads->addWidget(bbCreateGoogleMap, 1, 2, 3, 1, Qt::AlignVCenter);
  ads->setColumnStretch(1, 1);

  bbClose = Named(new QPushButton(QStringLiteral("Close"), this), "bbClose");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pnlImportMain);
  layout->addWidget(pnlPindriftAds);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(bbClose);
  layout->addLayout(bottom);
  // Ties the dialog to its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(bbRegionImport, &QPushButton::clicked, this, &TfrmImportWizard::bbRegionImportClick);
  connect(bbHeatMapImport, &QPushButton::clicked, this, &TfrmImportWizard::bbHeatMapImportClick);
  connect(bbLongLatImport, &QPushButton::clicked, this, &TfrmImportWizard::bbLongLatImportClick);
  connect(bbCreateGoogleMap, &QPushButton::clicked, this, &TfrmImportWizard::bbCreateGoogleMapClick);
  connect(bbClose, &QPushButton::clicked, this, &TfrmImportWizard::bbCloseClick);
  // Comes after all captions and tooltips are set and the widgets are children of the dialog.
  TranslateForm(this, QStringLiteral("Application."));
}

void TfrmImportWizard::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  TntFormShow();
}

// Runs on every show and brings the controls in line with the flags. The launch and Close buttons
// are not touched, so they stay usable for any map.
void TfrmImportWizard::TntFormShow() {
  // Clears the code of an earlier showing, so that closing without a choice leaves 0.
  ImportType = 0;
  bbRegionImport->setEnabled(!IsCustomMap);
  bbHeatMapImport->setEnabled(!IsCustomMap);
  // A custom map rules out long/lat imports even with geo support: with both flags true this is
  // false, and the region and heat-map buttons are disabled as well.
  const bool longLat = IsGeoSupport && !IsCustomMap;
  for (QWidget* w : std::initializer_list<QWidget*>{bbLongLatImport, rbPlacemarks, rbLines, rbCurves, rbLabels})
    w->setEnabled(longLat);
}

// The single way to a positive result: accept makes exec return Accepted, which RunWizard
// translates to mrOk before it reads ImportType.
void TfrmImportWizard::Choose(int importType) {
  ImportType = importType;
  accept();
}

void TfrmImportWizard::bbRegionImportClick() { Choose(1); }
void TfrmImportWizard::bbHeatMapImportClick() { Choose(11); }

// Placemarks are the fallback and are not tested by name, so 21 results when none of the other
// three is checked. A new kind needs its own branch before the final else.
void TfrmImportWizard::bbLongLatImportClick() {
  if (rbLines->isChecked())
    Choose(22);
  else if (rbCurves->isChecked())
    Choose(23);
  else if (rbLabels->isChecked())
    Choose(24);
  else
    Choose(21);
}

void TfrmImportWizard::bbCreateGoogleMapClick() { Choose(31); }

void TfrmImportWizard::bbCloseClick() { reject(); }

bool TfrmImportWizard::eventFilter(QObject* watched, QEvent* event) {
  // The picture launches the editor as its button does.
  if (watched == imgGoogleMap && event->type() == QEvent::MouseButtonRelease) bbCreateGoogleMapClick();
  // The release still goes on to the base class. Accepting only hides the dialog and ends its
  // loop, so the object is still alive here.
  return QDialog::eventFilter(watched, event);
}

// Paints a 120 by 80 pixel picture from back to front: sea, land, roads, pins, then the frame, so
// each later step covers the earlier ones. QPixmap needs a running GUI application.
QPixmap TfrmImportWizard::EditorPicture() {
  QPixmap pixmap(120, 80);
  pixmap.fill(QColor(0xAA, 0xD3, 0xF0));  // sea
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Two coasts and a road.
  QPainterPath land;
  // The coastline runs from the left edge at y 18 to the right edge at y 34; the two bottom
  // corners then close it into a fillable area.
  land.moveTo(0, 18);
  land.cubicTo(30, 10, 44, 34, 70, 26);
  land.cubicTo(92, 20, 104, 40, 120, 34);
  land.lineTo(120, 80);
  land.lineTo(0, 80);
  land.closeSubpath();
  p.fillPath(land, QColor(0xE8, 0xE4, 0xD8));
  p.setPen(QPen(QColor(0xF2, 0xB4, 0x3C), 3));
  p.drawLine(8, 72, 112, 46);
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(40, 80, 58, 30);
  // Pins: a drop with a white dot.
  const auto pin = [&p](QPointF tip, const QColor& color) {
    // The outline starts at the tip, rises 24 pixels to the top and returns on the mirrored side.
    // For the tip (34, 58) the top is at (34, 34) and the dot's centre at (34, 41).
    QPainterPath drop;
    drop.moveTo(tip);
    drop.cubicTo(tip + QPointF(-9, -12), tip + QPointF(-8, -24), tip + QPointF(0, -24));
    drop.cubicTo(tip + QPointF(8, -24), tip + QPointF(9, -12), tip);
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(drop);
    // The painter is captured by reference, so this pen and the white brush remain set after the
    // call; the frame below therefore chooses its own pen and an empty brush.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(tip + QPointF(0, -17), 3, 3);
  };
  pin({34, 58}, QColor(0xE0, 0x3B, 0x2F));
  pin({78, 50}, QColor(0x2F, 0x7D, 0xE0));
  pin({98, 70}, QColor(0x3C, 0xA5, 0x4A));
  p.setPen(QPen(QColor(0x60, 0x70, 0x80), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel offset centres the one-pixel pen on the outermost pixels: the edges lie at 0.5
  // and 119.5 across, 0.5 and 79.5 down, so antialiasing does not blur them.
  p.drawRect(QRectF(0.5, 0.5, 119, 79));
  return pixmap;
}
