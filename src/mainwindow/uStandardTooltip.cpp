/*
 * Lets the user style a tooltip either by picking a theme or by setting single values, with live
 * previews of both. The controls hold the working copy: ShowTooltip fills them from a record and
 * Shown reads them back into one. A theme click goes through both, so it replaces what the theme
 * covers and keeps the rest. Each change of a previewed control leads to UpdatePreview, which
 * plays the values in the preview movie. The caller's record is loaded at each showing, before the
 * thumbnails are built, and OK copies the controls back into it.
 */
#include "mainwindow/uStandardTooltip.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/ThemeThumbs.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"
#include "platform/ui/ShockwaveEx.h"

namespace {

// With auto-default left on, one of these small buttons would take over Enter from OK while it has
// the focus.
QPushButton* MoreColors(QWidget* parent, const char* name) {
  auto* button = Named(new QPushButton(QStringLiteral("..."), parent), name);
  button->setToolTip(QStringLiteral("More colors..."));
  button->setAutoDefault(false);
  button->setFixedWidth(28);
  return button;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text) { return Named(new QLabel(text, parent), name); }

// A caption with a picker and its "More colors..." button.
void AddColorRow(QGridLayout* grid, int row, QLabel* caption, TColorPickerButton* picker, QPushButton* more) {
  // Picker and button share one cell that spans columns 1 and 2, so their joint width does not
  // widen column 1, where the number boxes stand. The stretch keeps them to the left.
  auto* cell = new QHBoxLayout;
  cell->addWidget(picker);
  cell->addWidget(more);
  cell->addStretch(1);
  grid->addWidget(caption, row, 0);
  grid->addLayout(cell, row, 1, 1, 2);
}

// A caption with a number box and what stands after it.
void AddNumberRow(QGridLayout* grid, int row, QLabel* caption, QSpinBox* box, QWidget* after) {
  grid->addWidget(caption, row, 0);
  grid->addWidget(box, row, 1);
  grid->addWidget(after, row, 2);
  // The spare width goes to the last of the three columns, so the hint stays close to its box.
  grid->setColumnStretch(2, 1);
}

}  // namespace

// The thumbnails and the large preview both come through here, so a given style is passed to the
// movie in the same way in both places.
void ShowTooltipPreview(TShockwaveFlashEx* preview, const TStandardTooltip& tooltip) {
  preview->SetFlashVars(TooltipFlashVars(tooltip));
  preview->SetMovie(TooltipPreviewMovie());
  preview->SetScale(QStringLiteral("NoScale"));
  preview->SetBGColor(QStringLiteral("DDDDDD"));
}

// Only a reference to the record is kept, so the caller's object must outlive the dialog. The
// constructor does not read it; the controls hold their starting values until TntFormShow loads
// the record.
TfrmStandardToolTip::TfrmStandardToolTip(TStandardTooltip& tooltip, QWidget* parent)
    : QDialog(parent), tooltip_(tooltip) {
  setObjectName(QStringLiteral("frmStandardToolTip"));
  setWindowTitle(QStringLiteral("Standard Tooltip Setting"));
  setFixedSize(400, 398);

  const TThemeTabs tabs = NewThemeTabs(this, "pageStandardTooltip", QStringLiteral("Customize Tooltip Setting"));
  pageStandardTooltip = tabs.Pages;
  tabThemeSelect = tabs.ThemeSelect;
  tabCustomize = tabs.Customize;

  auto* themeCaption = Caption(tabThemeSelect, "TntLabel1", QStringLiteral("Select the theme below:"));
  pnlThumbs = Named(new QFrame(tabThemeSelect), "pnlThumbs");
  // The thumbnail positions are computed from this panel's width, so it is fixed and does not
  // depend on when the layout runs. 392 is the dialog's 400 less the two outer margins of 4.
  pnlThumbs->setFixedSize(392, 252);
  auto* themeLayout = new QVBoxLayout(tabThemeSelect);
  themeLayout->setContentsMargins(0, 4, 0, 0);
  themeLayout->addWidget(themeCaption);
  themeLayout->addWidget(pnlThumbs, 0, Qt::AlignHCenter);
  themeLayout->addStretch(1);

  auto* customizeLayout = new QVBoxLayout(tabCustomize);
  // The three builders create the pickers, number boxes and preview. They must run before the
  // connections at the end, which use those pointers.
  customizeLayout->addWidget(BuildBackgroundGroup());
  customizeLayout->addWidget(BuildBorderGroup());
  customizeLayout->addWidget(BuildOthersGroup());
  customizeLayout->addStretch(1);

  bbOk = Named(new QPushButton(QStringLiteral("OK"), this), "bbOk");
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  bbOk->setDefault(true);
  connect(bbOk, &QPushButton::clicked, this, &TfrmStandardToolTip::bbOkClick);
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(pageStandardTooltip, 1);
  layout->addLayout(ButtonStrip(bbOk, bbCancel));

  // Every change of the previewed values shows at once; the width is not previewed.
  for (TColorPickerButton* picker : {cpbStdTooltipBgColor, cpbStdTooltipBorderColor, cpbStdTooltipTxtColor}) {
    connect(picker, &TColorPickerButton::Change, this, &TfrmStandardToolTip::UpdatePreview);
    connect(picker, &QToolButton::clicked, this, [picker] { ChoosePickerColor(picker); });
  }
  // The valueChanged signal also fires when code sets a new value, which is why ShowTooltip blocks
  // these boxes while it fills them.
  for (QSpinBox* box : {edStdTooltipBgAlpha, edStdTooltipBorderThick, edStdTooltipMargin, edStdTooltipRoundCorner})
    connect(box, &QSpinBox::valueChanged, this, &TfrmStandardToolTip::UpdatePreview);
  connect(bbStdTooltipBgColor, &QPushButton::clicked, this, &TfrmStandardToolTip::bbStdTooltipBgColorClick);
  connect(bbStdTooltipBorderColor, &QPushButton::clicked, this, &TfrmStandardToolTip::bbStdTooltipBorderColorClick);
  connect(bbStdTooltipTxtColor, &QPushButton::clicked, this, &TfrmStandardToolTip::bbStdTooltipTxtColorClick);
}

QGroupBox* TfrmStandardToolTip::BuildBackgroundGroup() {
  auto* group = Named(new QGroupBox(QStringLiteral("Background"), tabCustomize), "gbBackground");
  cpbStdTooltipBgColor = NewPicker(group, "cpbStdTooltipBgColor", QColor(0xFF, 0xFF, 0xEE));
  bbStdTooltipBgColor = MoreColors(group, "bbStdTooltipBgColor");
  // The limits appear again in the hint text beside the box, so the two have to be changed
  // together. The same holds for the border and the other number boxes.
  edStdTooltipBgAlpha = NewNumberBox(group, "edStdTooltipBgAlpha", 0, 100, 100);
  swCustomize = Named(new TShockwaveFlashEx(group), "swCustomize");
  swCustomize->setFixedSize(104, 50);
  auto* grid = new QGridLayout(group);
  AddColorRow(grid, 0, Caption(group, "TntLabel2", QStringLiteral("Color")), cpbStdTooltipBgColor, bbStdTooltipBgColor);
  AddNumberRow(grid, 1, Caption(group, "TntLabel3", QStringLiteral("Opacity")), edStdTooltipBgAlpha,
               RangeHint(group, "TntLabel4", QStringLiteral("( 0 - 100 )")));
  // The preview stands in a fourth column beside both rows, clear of the color and opacity
  // controls.
  grid->addWidget(swCustomize, 0, 3, 2, 1, Qt::AlignRight);
  return group;
}

QGroupBox* TfrmStandardToolTip::BuildBorderGroup() {
  auto* group = Named(new QGroupBox(QStringLiteral("Border"), tabCustomize), "gbBorder");
  cpbStdTooltipBorderColor = NewPicker(group, "cpbStdTooltipBorderColor", Qt::black);
  bbStdTooltipBorderColor = MoreColors(group, "bbStdTooltipBorderColor");
  edStdTooltipBorderThick = NewNumberBox(group, "edStdTooltipBorderThick", 0, 3, 1);
  auto* grid = new QGridLayout(group);
  AddColorRow(grid, 0, Caption(group, "TntLabel5", QStringLiteral("Color")), cpbStdTooltipBorderColor,
              bbStdTooltipBorderColor);
  AddNumberRow(grid, 1, Caption(group, "TntLabel6", QStringLiteral("Thinkness")), edStdTooltipBorderThick,
               RangeHint(group, "TntLabel7", QStringLiteral("( 0 - 3 )")));
  return group;
}

QGroupBox* TfrmStandardToolTip::BuildOthersGroup() {
  auto* group = Named(new QGroupBox(QStringLiteral("Others"), tabCustomize), "gbOthers");
  cpbStdTooltipTxtColor = NewPicker(group, "cpbStdTooltipTxtColor", Qt::black);
  bbStdTooltipTxtColor = MoreColors(group, "bbStdTooltipTxtColor");
  edStdTooltipMargin = NewNumberBox(group, "edStdTooltipMargin", 0, 10, 0);
  edStdTooltipRoundCorner = NewNumberBox(group, "edStdTooltipRoundCorner", 0, 10, 0);
  edCustomWidth = NewNumberBox(group, "edCustomWidth", 0, 9999, 0);
  // AddNumberRow takes a single widget after the box, so the unit and the hint are packed into
  // one. Its margins are zero to keep the text in line with the hints of the other rows.
  auto* widthHint = new QWidget(group);
  auto* hintRow = new QHBoxLayout(widthHint);
  hintRow->setContentsMargins(0, 0, 0, 0);
  hintRow->addWidget(Caption(widthHint, "TntLabel14", QStringLiteral("px")));
  hintRow->addWidget(RangeHint(widthHint, "TntLabel15", QStringLiteral("( 0 for autosize)")));
  hintRow->addStretch(1);
  auto* grid = new QGridLayout(group);
  AddColorRow(grid, 0, Caption(group, "TntLabel8", QStringLiteral("Text Color")), cpbStdTooltipTxtColor,
              bbStdTooltipTxtColor);
  AddNumberRow(grid, 1, Caption(group, "TntLabel9", QStringLiteral("Margin")), edStdTooltipMargin,
               RangeHint(group, "TntLabel10", QStringLiteral("( 0 - 10 )")));
  AddNumberRow(grid, 2, Caption(group, "TntLabel11", QStringLiteral("Round Corner")), edStdTooltipRoundCorner,
               RangeHint(group, "TntLabel12", QStringLiteral("( 0 - 10 )")));
  AddNumberRow(grid, 3, Caption(group, "TntLabel13", QStringLiteral("Custom Width")), edCustomWidth, widthHint);
  return group;
}

void TfrmStandardToolTip::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Reloading then would throw away the user's unsaved changes.
  if (!event->spontaneous()) TntFormShow();
}

// Runs at every showing, so edits left from a cancelled one are replaced by the record's values
// and the dialog opens on the theme page again. InitThemes has to come before
// BuildThemeThumbnails, which makes one panel per entry of Themes.
void TfrmStandardToolTip::TntFormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  pageStandardTooltip->setCurrentWidget(tabCustomize);
  ShowTooltip(tooltip_);
  pageStandardTooltip->setCurrentWidget(tabThemeSelect);
  InitThemes();
  BuildThemeThumbnails();
}

void TfrmStandardToolTip::InitThemes() { Themes = tooltipstyle::InitThemes(); }

void TfrmStandardToolTip::BuildThemeThumbnails() {
  // Deleting a panel also deletes the preview inside it, so the previews are only dropped from
  // their list and must not be deleted a second time.
  for (QFrame* panel : ThumbPanels) delete panel;
  ThumbPanels.clear();
  ThumbPreviews.clear();
  const std::vector<QPoint> positions = tooltipstyle::ThumbnailPositions(pnlThumbs->width(), int(Themes.size()));
  const QSize size = tooltipstyle::kThumbPanelSize;
  for (std::size_t i = 0; i < Themes.size(); ++i) {
    // Tags and object names count from 1 while Themes counts from 0, so the first theme gets tag
    // 1. ThumbClick subtracts the one again.
    const int n = int(i) + 1;
    QFrame* panel = NewThumbFrame(pnlThumbs, QStringLiteral("pnlThumb%1").arg(n), n, QRect(positions[i], size));
    auto* preview = new TShockwaveFlashEx(panel);
    preview->setObjectName(QStringLiteral("swThumb%1").arg(n));
    // Three pixels of the panel stay free on each side, hence the 6 taken off both dimensions.
    preview->setGeometry(3, 3, size.width() - 6, size.height() - 6);
    SetTag(preview, n);
    // The theme is laid over a default record, so a thumbnail does not pick up the user's own
    // settings.
    ShowTooltipPreview(preview, tooltipstyle::WithTheme(TStandardTooltip(), Themes[i]));
    connect(preview, &TShockwaveFlashEx::OnClick, this, [this, preview] { ThumbClick(preview); });
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    panel->show();
    ThumbPanels.push_back(panel);
    ThumbPreviews.push_back(preview);
  }
}

void TfrmStandardToolTip::ThumbClick(QObject* Sender) {
  auto* preview = qobject_cast<QWidget*>(Sender);
  QWidget* panel = preview ? preview->parentWidget() : nullptr;
  // The number comes from the panel around the clicked preview. With twelve themes, tag 12 selects
  // Themes[11], while 0 or 13 ends here without touching the controls.
  const int n = TagOf(panel);
  if (n < 1 || n > int(Themes.size())) return;
  // The custom width stays as it is.
  ShowTooltip(tooltipstyle::WithTheme(Shown(), Themes[std::size_t(n - 1)]));
  MarkThumb(pnlThumbs, panel);
}

void TfrmStandardToolTip::ShowTooltip(const TStandardTooltip& tooltip) {
  {
    // Without the blockers, each setter that changes a value would restart the preview with a
    // mixture of old and new settings. The width box needs none, as nothing is connected to it.
    // The inner scope ends the blocking before the single update.
    const QSignalBlocker b1(cpbStdTooltipTxtColor), b2(cpbStdTooltipBgColor), b3(cpbStdTooltipBorderColor),
        b4(edStdTooltipBgAlpha), b5(edStdTooltipBorderThick), b6(edStdTooltipMargin), b7(edStdTooltipRoundCorner);
    cpbStdTooltipTxtColor->SetSelectedColor(PickerColor(tooltip.TxtColor));
    cpbStdTooltipBgColor->SetSelectedColor(PickerColor(tooltip.BgColor));
    cpbStdTooltipBorderColor->SetSelectedColor(PickerColor(tooltip.BorderColor));
    edStdTooltipBgAlpha->setValue(tooltip.BgAlpha);
    // A spin box limits what it is given to its range. With a range of 0 to 3, a stored thickness
    // of 5 shows as 3, and OK then writes 3 back.
    edStdTooltipBorderThick->setValue(tooltip.BorderThick);
    edStdTooltipMargin->setValue(tooltip.Margin);
    edStdTooltipRoundCorner->setValue(tooltip.RoundCorner);
    edCustomWidth->setValue(tooltip.CustomWidth);
  }
  UpdatePreview();
}

TStandardTooltip TfrmStandardToolTip::Shown() const {
  // Starts from a default record and sets its fields from the controls. A field added to the style
  // has to be handled here and in ShowTooltip, or OK would put its default into the caller's
  // record.
  TStandardTooltip tooltip;
  tooltip.TxtColor = PickerHex(cpbStdTooltipTxtColor);
  tooltip.BgColor = PickerHex(cpbStdTooltipBgColor);
  tooltip.BgAlpha = edStdTooltipBgAlpha->value();
  tooltip.BorderThick = edStdTooltipBorderThick->value();
  tooltip.BorderColor = PickerHex(cpbStdTooltipBorderColor);
  tooltip.Margin = edStdTooltipMargin->value();
  tooltip.RoundCorner = edStdTooltipRoundCorner->value();
  tooltip.CustomWidth = edCustomWidth->value();
  return tooltip;
}

void TfrmStandardToolTip::UpdatePreview() { ShowTooltipPreview(swCustomize, Shown()); }

void TfrmStandardToolTip::bbOkClick() {
  // The copy is made before done, so the caller finds the new style as soon as the dialog returns.
  // Cancel and Escape end without this step and leave the record as it was.
  tooltip_ = Shown();
  done(mrOk);
}

// None of these three refreshes the preview itself; that is left to the picker's Change signal.
void TfrmStandardToolTip::bbStdTooltipBgColorClick() { ChoosePickerColor(cpbStdTooltipBgColor); }
void TfrmStandardToolTip::bbStdTooltipBorderColorClick() { ChoosePickerColor(cpbStdTooltipBorderColor); }
void TfrmStandardToolTip::bbStdTooltipTxtColorClick() { ChoosePickerColor(cpbStdTooltipTxtColor); }
