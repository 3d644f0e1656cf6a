/*
 * Lets the user set the colours and the side of the pan and zoom control, by theme or by hand. The
 * three colour pickers and the combo box hold the working state: ShowZoom loads a setting into
 * them, a click on a theme overwrites the colours, and ShownZoom reads them back. OK and Cancel
 * only end the dialog with mrOk or mrCancel, so the caller must fetch the result through ShownZoom
 * and store it.
 */
#include "mainwindow/uZoomSetting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/ThemeThumbs.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"

TfrmZoomSetting::TfrmZoomSetting(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmZoomSetting"));
  setWindowTitle(QStringLiteral("Pan and Zoom Control Setting"));
  resize(542, 420);

  const TThemeTabs tabs =
      NewThemeTabs(this, "pageZoomColorSetting", QStringLiteral("Customize Pan and Zoom Control Color Setting"));
  pageZoomColorSetting = tabs.Pages;
  tabThemeSelect = tabs.ThemeSelect;
  tabCustomize = tabs.Customize;
  // Both builders put their widgets on the tab pages, so the tabs have to be assigned first.
  BuildThemePage();
  BuildCustomizePage();

  bbOK = Named(new QPushButton(QStringLiteral("OK"), this), "bbOK");
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  bbOK->setDefault(true);
  connect(bbOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pageZoomColorSetting, 1);
  layout->addLayout(ButtonStrip(bbOK, bbCancel));
}

void TfrmZoomSetting::BuildThemePage() {
  pnlThumbs = Named(new QFrame(tabThemeSelect), "pnlThumbs");
  pnlThumbs->setFixedSize(513, 320);
  auto* caption = Named(new QLabel(QStringLiteral("Select the Color Theme below:"), pnlThumbs), "TntLabel1");
  caption->setGeometry(8, 4, 400, 18);
  // A local list is used for the pictures because the member Themes is not filled until the dialog
  // is shown.
  const TThemeList themes = zoomstyle::InitThemes();
  const int lefts[] = {8, 91, 175, 259, 343, 427};
  // Thumbs are numbered from 1, hence the n - 1: thumb 1 starts at x = 8, and thumb 6 at 427 and
  // ends at 505, inside the 513 pixel panel. The first two lambdas refer to local variables and
  // must not be called after this function returns.
  AddThemeThumbs(
      pnlThumbs, [&lefts](int n) { return QRect(lefts[n - 1], 26, 78, 286); },
      [&themes](int n) { return zoomstyle::ThemePicture(themes[std::size_t(n - 1)]); },
      [this](TThumbPicture* picture) { ThumbClick(picture); }, TntPanel, TntImage);
  auto* layout = new QVBoxLayout(tabThemeSelect);
  layout->addWidget(pnlThumbs, 0, Qt::AlignHCenter);
  layout->addStretch(1);
}

void TfrmZoomSetting::BuildCustomizePage() {
  QWidget* page = tabCustomize;
  cpbBgColor = NewPicker(page, "cpbBgColor", Qt::white);
  cpbBorderColor = NewPicker(page, "cpbBorderColor", QColor(0x99, 0x99, 0x99));
  cpbSymbolColor = NewPicker(page, "cpbSymbolColor", QColor(0x67, 0x89, 0xCC));
  cbOrientation = Named(new QComboBox(page), "cbOrientation");
  // The order matters: the item index is the stored Orientation, 0 for left and 1 for right.
  cbOrientation->addItems({QStringLiteral("Left Side"), QStringLiteral("Right Side")});
  cbOrientation->setCurrentIndex(0);
  connect(cpbBgColor, &QToolButton::clicked, this, &TfrmZoomSetting::cpbBgColorClick);
  connect(cpbBorderColor, &QToolButton::clicked, this, &TfrmZoomSetting::cpbBorderColorClick);
  connect(cpbSymbolColor, &QToolButton::clicked, this, &TfrmZoomSetting::cpbSymbolColorClick);

  auto* grid = new QGridLayout(page);
  int row = 0;
  grid->addWidget(Heading(page, "TntLabel2", QStringLiteral("Edit the Color Setting of the Pan and Zoom Control")), row++,
                  0, 1, 3);
  // The label uses row and the picker next to it row++, so both land on the same line before the
  // counter moves on.
  grid->addWidget(Named(new QLabel(QStringLiteral("Background"), page), "TntLabel3"), row, 0);
  grid->addWidget(cpbBgColor, row++, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Border"), page), "TntLabel4"), row, 0);
  grid->addWidget(cpbBorderColor, row++, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Symbol"), page), "TntLabel5"), row, 0);
  grid->addWidget(cpbSymbolColor, row++, 1);
  grid->addWidget(Heading(page, "TntLabel6", QStringLiteral("Select the position of the Pan and Zoom Control")), row++,
                  0, 1, 3);
  grid->addWidget(Named(new QLabel(QStringLiteral("Orientation"), page), "TntLabel7"), row, 0);
  grid->addWidget(cbOrientation, row++, 1);
  grid->setColumnStretch(2, 1);
  // By now row is 6, one past the last used row. Stretching this empty row, like the empty column
  // 2, keeps the controls together at the top left.
  grid->setRowStretch(row, 1);
}

void TfrmZoomSetting::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimized window sends a spontaneous event, which must not throw the user back to
  // the theme tab.
  if (!event->spontaneous()) TntFormShow();
}

// Loads the themes that ThumbClick needs and starts on the theme tab. It sets no picker itself, so
// ShowZoom can be called before the dialog is shown.
void TfrmZoomSetting::TntFormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  InitThemes();
  pageZoomColorSetting->setCurrentWidget(tabThemeSelect);
}

void TfrmZoomSetting::InitThemes() { Themes = zoomstyle::InitThemes(); }

// The orientation is checked against the combo's two items: 0 and 1 are selected, while 2 or a
// negative number gives -1, no selection.
void TfrmZoomSetting::ShowZoom(const TZoomSetting& zoom) {
  cpbBgColor->SetSelectedColor(PickerColor(zoom.BgColor));
  cpbBorderColor->SetSelectedColor(PickerColor(zoom.BorderColor));
  cpbSymbolColor->SetSelectedColor(PickerColor(zoom.SymbolColor));
  // A side the combo does not offer shows none; OK then keeps the stored one.
  cbOrientation->setCurrentIndex(zoom.Orientation >= 0 && zoom.Orientation < cbOrientation->count() ? zoom.Orientation
                                                                                                    : -1);
}

// Works on a copy of the setting passed in and replaces just the colours and the side. Pass the
// setting given to ShowZoom, so that an orientation the combo could not show survives, along with
// any other field.
TZoomSetting TfrmZoomSetting::ShownZoom(TZoomSetting zoom) const {
  zoom.BgColor = PickerHex(cpbBgColor);
  zoom.BorderColor = PickerHex(cpbBorderColor);
  zoom.SymbolColor = PickerHex(cpbSymbolColor);
  if (cbOrientation->currentIndex() >= 0) zoom.Orientation = cbOrientation->currentIndex();
  return zoom;
}

void TfrmZoomSetting::ThumbClick(QObject* Sender) {
  const int n = TagOf(Sender);
  // The tag is the thumb number, counted from 1, so tag 3 means Themes[2] and TntPanel[2]. The
  // check also drops clicks while Themes is still empty.
  if (n < 1 || n > int(Themes.size())) return;
  // The side stays as it is.
  const TThemeSetting& theme = Themes[std::size_t(n - 1)];
  cpbBgColor->SetSelectedColor(PickerColor(theme.BgColor));
  cpbBorderColor->SetSelectedColor(PickerColor(theme.BorderColor));
  cpbSymbolColor->SetSelectedColor(PickerColor(theme.SymbolColor));
  // Marks the clicked thumb only after the range check, since n - 1 indexes TntPanel as well.
  MarkThumb(pnlThumbs, TntPanel[std::size_t(n - 1)]);
}

void TfrmZoomSetting::cpbBgColorClick() { ChoosePickerColor(cpbBgColor); }
void TfrmZoomSetting::cpbBorderColorClick() { ChoosePickerColor(cpbBorderColor); }
void TfrmZoomSetting::cpbSymbolColorClick() { ChoosePickerColor(cpbSymbolColor); }
