/*
 * Runs a two-page dialog that edits the caller's colour record through a reference. Each real show
 * loads the controls and takes a snapshot of them. A click on a theme picture or a colour button
 * then changes only the controls, and OK copies them into the record in one assignment.
 * RewritesRegionColors() sets the snapshot against the record, so its answer describes the user's
 * edit only after OK and before the next show.
 */
#include "mainwindow/uMapColorSetting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/ThemeThumbs.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"

// The record is kept by reference, so it must outlive the dialog. The pages come from
// NewThemeTabs, and both Build functions parent their widgets to them, so the tab pointers have to
// be set first.
TfrmMapColorSetting::TfrmMapColorSetting(TMapColorSetting& setting, QWidget* parent)
    : QDialog(parent), setting_(setting) {
  setObjectName(QStringLiteral("frmMapColorSetting"));
  setWindowTitle(QStringLiteral("Map Color Setting"));
  resize(441, 484);

  const TThemeTabs tabs =
      NewThemeTabs(this, "pageMapColorSetting", QStringLiteral("Customize Map Color Setting"));
  pageMapColorSetting = tabs.Pages;
  tabThemeSelect = tabs.ThemeSelect;
  tabCustomize = tabs.Customize;
  BuildThemePage();
  BuildCustomizePage();

  bbOk = Named(new QPushButton(QStringLiteral("OK"), this), "bbOk");
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  bbOk->setDefault(true);
  connect(bbOk, &QPushButton::clicked, this, &TfrmMapColorSetting::bbOkClick);
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pageMapColorSetting, 1);
  layout->addLayout(ButtonStrip(bbOk, bbCancel));
}

void TfrmMapColorSetting::BuildThemePage() {
  auto* caption = Named(new QLabel(QStringLiteral("Select the Map Color Theme below:"), tabThemeSelect), "TntLabel1");
  pnlThumbs = Named(new QFrame(tabThemeSelect), "pnlThumbs");
  // Two columns of 188 and three rows of 108, with 8 pixels around and between them: 8+188+8+188+8
  // = 400 wide and 348 high. A change here must be matched in the rectangles below.
  pnlThumbs->setFixedSize(2 * 188 + 24, 3 * 108 + 24);
  // A local list that serves only the pictures; clicks read the member Themes, filled at show
  // time. The picture callback captures this local by reference, so it must not be called after
  // this function returns.
  const TThemeList themes = mapcolor::InitThemes();
  // Thumbs are numbered from 1, left to right and then down. For n = 4, n - 1 = 3 gives column 1
  // and row 1, so the picture sits at x = 204, y = 124.
  AddThemeThumbs(
      pnlThumbs, [](int n) { return QRect(8 + (n - 1) % 2 * 196, 8 + (n - 1) / 2 * 116, 188, 108); },
      [&themes](int n) { return mapcolor::ThemePicture(themes[std::size_t(n - 1)]); },
      [this](TThumbPicture* picture) { ThumbClick(picture); }, TntPanel, TntImage);
  auto* layout = new QVBoxLayout(tabThemeSelect);
  layout->addWidget(caption);
  layout->addWidget(pnlThumbs, 0, Qt::AlignHCenter);
  layout->addStretch(1);
}

void TfrmMapColorSetting::BuildCustomizePage() {
  QWidget* page = tabCustomize;
  // The colours given to the normal, highlight and border pickers are what the first show starts
  // from, because TntFormShow reads them back through Shown().
  cpbMapColorSettingBgColor = NewPicker(page, "cpbMapColorSettingBgColor", Qt::white);
  edMapColorSettingBgAlpha = NewNumberBox(page, "edMapColorSettingBgAlpha", 0, 100, 100);
  cpbMapColorSettingNormal = NewPicker(page, "cpbMapColorSettingNormal", QColor(0x8B, 0xB8, 0x03));
  cpbMapColorSettingHighlight = NewPicker(page, "cpbMapColorSettingHighlight", QColor(0x00, 0x88, 0x00));
  cpbMapColorSettingBorder = NewPicker(page, "cpbMapColorSettingBorder", Qt::white);
  connect(cpbMapColorSettingBgColor, &QToolButton::clicked, this, &TfrmMapColorSetting::cpbMapColorSettingBgColorClick);
  connect(cpbMapColorSettingNormal, &QToolButton::clicked, this, &TfrmMapColorSetting::cpbMapColorSettingNormalClick);
  connect(cpbMapColorSettingHighlight, &QToolButton::clicked, this,
          &TfrmMapColorSetting::cpbMapColorSettingHighlightClick);
  connect(cpbMapColorSettingBorder, &QToolButton::clicked, this, &TfrmMapColorSetting::cpbMapColorSettingBorderClick);

  auto* grid = new QGridLayout(page);
  // The counter moves on with the last widget of each row, so the opacity row, which has three,
  // advances only at its hint.
  int row = 0;
  grid->addWidget(Heading(page, "TntLabel2", QStringLiteral("Edit the Background Color of the Map")), row++, 0, 1, 3);
  grid->addWidget(Named(new QLabel(QStringLiteral("Background Color"), page), "TntLabel3"), row, 0);
  grid->addWidget(cpbMapColorSettingBgColor, row++, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Opacity"), page), "TntLabel4"), row, 0);
  grid->addWidget(edMapColorSettingBgAlpha, row, 1);
  grid->addWidget(RangeHint(page, "TntLabel5", QStringLiteral("( 0 - 100 )")), row++, 2);
  grid->addWidget(Heading(page, "TntLabel6", QStringLiteral("Edit Map Region and Border Color")), row++, 0, 1, 3);
  grid->addWidget(Named(new QLabel(QStringLiteral("Normal Color"), page), "TntLabel7"), row, 0);
  grid->addWidget(cpbMapColorSettingNormal, row++, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Highlight Color"), page), "TntLabel8"), row, 0);
  grid->addWidget(cpbMapColorSettingHighlight, row++, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Border Color"), page), "TntLabel9"), row, 0);
  grid->addWidget(cpbMapColorSettingBorder, row++, 1);
  grid->setColumnStretch(2, 1);
  // By now row is 7, the first empty one; it takes the spare height and keeps the fields together
  // at the top.
  grid->setRowStretch(row, 1);
}

void TfrmMapColorSetting::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window restored by the system sends a spontaneous show event; reloading then would discard
  // edits in progress.
  if (!event->spontaneous()) TntFormShow();
}

void TfrmMapColorSetting::TntFormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  InitThemes();
  // The normal, highlight and border pickers keep their design colours (the
  // border white); the map's background starts as it is.
  TMapColorSetting start = Shown();
  start.BgColor = setting_.BgColor;
  start.BgAlpha = setting_.BgAlpha;
  ShowSetting(start);
  // Read back from the controls instead of copied from start, so that both sides of the later
  // comparison have gone through the same picker conversion.
  shownAtStart_ = Shown();
  themeChosen_ = false;
  pageMapColorSetting->setCurrentWidget(tabThemeSelect);
}

void TfrmMapColorSetting::InitThemes() { Themes = mapcolor::InitThemes(); }

// Touches the controls only, never the record. The spin box clamps what it is given to its own
// range.
void TfrmMapColorSetting::ShowSetting(const TMapColorSetting& values) {
  cpbMapColorSettingBgColor->SetSelectedColor(PickerColor(values.BgColor));
  edMapColorSettingBgAlpha->setValue(values.BgAlpha);
  cpbMapColorSettingNormal->SetSelectedColor(PickerColor(values.Color));
  cpbMapColorSettingHighlight->SetSelectedColor(PickerColor(values.ColorOver));
  cpbMapColorSettingBorder->SetSelectedColor(PickerColor(values.BorderColor));
}

// The values are positional: background, opacity, normal, highlight, border. Their order must
// follow the record's fields.
TMapColorSetting TfrmMapColorSetting::Shown() const {
  return {PickerHex(cpbMapColorSettingBgColor), edMapColorSettingBgAlpha->value(),
          PickerHex(cpbMapColorSettingNormal), PickerHex(cpbMapColorSettingHighlight),
          PickerHex(cpbMapColorSettingBorder)};
}

bool TfrmMapColorSetting::RewritesRegionColors() const {
  return mapcolor::RewritesRegionColors(shownAtStart_, setting_, themeChosen_);
}

void TfrmMapColorSetting::ThumbClick(QObject* Sender) {
  const int n = TagOf(Sender);
  // Guards the two array accesses below, which use n - 1: thumb 3 reads Themes[2] and marks
  // TntPanel[2].
  if (n < 1 || n > int(Themes.size())) return;
  ShowSetting(Themes[std::size_t(n - 1)]);
  // Stays set even if the user then edits single colours, so a theme counts as chosen even when
  // its colours equal those shown at the start.
  themeChosen_ = true;
  MarkThumb(pnlThumbs, TntPanel[std::size_t(n - 1)]);
}

// The four colour buttons raise no flag; a changed colour is found later by comparing with the
// snapshot.
void TfrmMapColorSetting::cpbMapColorSettingBgColorClick() { ChoosePickerColor(cpbMapColorSettingBgColor); }
void TfrmMapColorSetting::cpbMapColorSettingNormalClick() { ChoosePickerColor(cpbMapColorSettingNormal); }
void TfrmMapColorSetting::cpbMapColorSettingHighlightClick() { ChoosePickerColor(cpbMapColorSettingHighlight); }
void TfrmMapColorSetting::cpbMapColorSettingBorderClick() { ChoosePickerColor(cpbMapColorSettingBorder); }

void TfrmMapColorSetting::bbOkClick() {
  // Stored before done(), so whoever reacts to the dialog closing already finds the new values.
  setting_ = Shown();
  done(mrOk);
}
