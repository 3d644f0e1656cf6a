/*
 * Builds the controls of the mouse-over page and carries their values to and from a
 * TMouseOverForm. A kind is chosen by radio, by picture or by SetKind; the toggled signal then
 * leads to KindChanged, which sets the visible groups and fields and moves the single description
 * panel to where it is needed. Form and SetForm handle the tooltip fields, the info box and the
 * description regardless of the kind, so switching kinds loses nothing. The constructor checks a
 * radio only at its end, because KindChanged touches nearly every control.
 */
#include "overlays/MouseOverEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "overlays/InfoBoxGroup.h"
#include "overlays/MouseEventParts.h"
#include "platform/ui/ColorPickerButton.h"

TMouseOverEditor::TMouseOverEditor(const TMouseEventNames& names, QWidget* parent) : QWidget(parent) {
  setObjectName(names.Name("ts", QStringLiteral("MouseOverEvent")));
  const auto name = [&](const char* prefix, const char* rest) { return names.Name(prefix, QLatin1String(rest)); };

  auto* kinds = new QGroupBox(QStringLiteral("Infobox/Tooltip"), this);
  auto* kindLayout = new QGridLayout(kinds);
  auto* group = new QButtonGroup(this);
  // Each entry holds the address of a radio member, so the loop below can create the button and
  // store it in that member. The order fixes both the row on the page and the picture number.
  const struct {
    QRadioButton** radio;
    const char* name;
    TKindPicture picture;
  } radios[] = {
      {&rdInfoBoxH, "MouseOverInfoBoxH", TKindPicture::InfoBoxH},
      {&rdInfoBoxV, "MouseOverInfoBoxV", TKindPicture::InfoBoxV},
      {&rdStyleTooltips1, "StyleTooltips1", TKindPicture::StyleTooltip1},
      {&rdStyleTooltips2, "StyleTooltips2", TKindPicture::StyleTooltip2},
      {&rdStandardTooltips, "StandardTooltips", TKindPicture::StandardTooltip},
  };
  int row = 0;
  // While this runs, the radios further down the table are still null and Kind() would read them,
  // so none may be checked in here.
  for (const auto& r : radios) {
    QRadioButton* radio = new QRadioButton(kinds);
    radio->setObjectName(names.Name("rd", QLatin1String(r.name)));
    *r.radio = radio;
    group->addButton(radio);
    // Five consecutive numbers are used: TntImage1 to TntImage5 for placemarks, TntImage8 to
    // TntImage12 for regions. The click editor continues after them with an offset of 5, so a
    // further kind here would collide with its names.
    TClickablePicture* picture = NewKindPicture(r.picture, names.FirstPicture + row, kinds);
    connect(picture, &TClickablePicture::Clicked, radio, [radio] { radio->setChecked(true); });
    kindLayout->addWidget(radio, row, 0);
    kindLayout->addWidget(picture, row, 1);
    // The radio switched off toggles as well; it is ignored so that one change runs KindChanged
    // once.
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) KindChanged();
    });
    ++row;
  }
  kindLayout->setRowStretch(row, 1);

  // The panel starts as a direct child of the page and in no layout; the first KindChanged gives
  // it its place.
  panelDescription = new TDescriptionPanel(name("panel", "MouseOverDescription"),
                                           name("mmo", "MouseOverDescription"), this);

  gbToolTipsSetting = new QGroupBox(QStringLiteral("Tooltip"), this);
  gbToolTipsSetting->setObjectName(name("gb", "ToolTipsSetting"));
  lbBgColor = new QLabel(QStringLiteral("Background"), gbToolTipsSetting);
  cpbBgColor = NewColorButton(name("cpb", "MouseOverBgColor"), gbToolTipsSetting);
  lbOpacity = new QLabel(QStringLiteral("Opacity"), gbToolTipsSetting);
  edBoxOpacity = NewNumberSpin(name("ed", "MouseOverBoxOpacity"), kOpacityMin, kOpacityMax, gbToolTipsSetting);
  lbOpacityNote = new QLabel(QStringLiteral("( 0 - 100 )"), gbToolTipsSetting);
  lbWidth = new QLabel(QStringLiteral("Tooltip width"), gbToolTipsSetting);
  edBoxWidth = NewNumberSpin(name("ed", "MouseOverBoxWidth"), kPixelsMin, kPixelsMax, gbToolTipsSetting);
  lbPixels = new QLabel(QStringLiteral("pixels"), gbToolTipsSetting);
  lbBorderColor = new QLabel(QStringLiteral("Border"), gbToolTipsSetting);
  cpbBorderColor = NewColorButton(name("cpb", "MouseOverBorderColor"), gbToolTipsSetting);
  cbBoxRoundCorner = new QCheckBox(QStringLiteral("Round Corner"), gbToolTipsSetting);
  cbBoxRoundCorner->setObjectName(name("cb", "MouseOverBoxRoundCorner"));
  auto* tooltipLayout = new QVBoxLayout(gbToolTipsSetting);
  // A bare container that keeps the description's place above the tooltip fields. Its layout has
  // no margins, so it adds no gaps of its own and takes up little room while the panel is in the
  // info box group.
  descriptionHost_ = new QWidget(gbToolTipsSetting);
  auto* hostLayout = new QVBoxLayout(descriptionHost_);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  tooltipLayout->addWidget(descriptionHost_, 1);
  auto* fields = new QGridLayout;
  fields->addWidget(lbBgColor, 0, 0);
  fields->addWidget(cpbBgColor, 0, 1);
  fields->addWidget(lbOpacity, 0, 2);
  fields->addWidget(edBoxOpacity, 0, 3);
  fields->addWidget(lbOpacityNote, 0, 4);
  fields->addWidget(lbWidth, 1, 0);
  fields->addWidget(edBoxWidth, 1, 1);
  fields->addWidget(lbPixels, 1, 2);
  fields->addWidget(lbBorderColor, 2, 0);
  fields->addWidget(cpbBorderColor, 2, 1);
  fields->addWidget(cbBoxRoundCorner, 2, 2, 1, 3);
  // The empty column 5 takes the spare width, which keeps the fields together on the left.
  fields->setColumnStretch(5, 1);
  tooltipLayout->addLayout(fields);

  gbInfoBox = new TInfoBoxGroup(names, false, this);

  auto* layout = new QHBoxLayout(ScrolledContent(this));
  layout->addWidget(kinds);
  layout->addWidget(gbToolTipsSetting, 1);
  layout->addWidget(gbInfoBox, 1);

  // The defaults go in before the kind is set. SetKind runs KindChanged through the signal, so
  // every group, the description host and the info box must exist by now.
  ResetTooltipStyle();
  ResetInfoBox();
  SetKind(TMouseOverKind::StyleTooltip1);
  KindChanged();
}

QPlainTextEdit* TMouseOverEditor::DescriptionEdit() const { return panelDescription->Memo(); }

// Style tooltip 1 is the answer when none of the other four radios is checked, which also covers
// the time before any choice is made.
TMouseOverKind TMouseOverEditor::Kind() const {
  if (rdInfoBoxH->isChecked()) return TMouseOverKind::InfoBoxH;
  if (rdInfoBoxV->isChecked()) return TMouseOverKind::InfoBoxV;
  if (rdStyleTooltips2->isChecked()) return TMouseOverKind::StyleTooltip2;
  if (rdStandardTooltips->isChecked()) return TMouseOverKind::StandardTooltip;
  return TMouseOverKind::StyleTooltip1;
}

void TMouseOverEditor::SetKind(TMouseOverKind kind) {
  switch (kind) {
    case TMouseOverKind::InfoBoxH: rdInfoBoxH->setChecked(true); break;
    case TMouseOverKind::InfoBoxV: rdInfoBoxV->setChecked(true); break;
    case TMouseOverKind::StyleTooltip1: rdStyleTooltips1->setChecked(true); break;
    case TMouseOverKind::StyleTooltip2: rdStyleTooltips2->setChecked(true); break;
    case TMouseOverKind::StandardTooltip: rdStandardTooltips->setChecked(true); break;
  }
}

// Safe to repeat: it derives everything from the checked radio and keeps no state of its own.
// Going from style tooltip 2 to a horizontal info box, for example, hides the style and border
// fields, moves the description panel into the info box group and swaps the two groups.
void TMouseOverEditor::KindChanged() {
  const TMouseOverKind kind = Kind();
  const bool infoBox = kind == TMouseOverKind::InfoBoxH || kind == TMouseOverKind::InfoBoxV;
  const bool styled = kind == TMouseOverKind::StyleTooltip1 || kind == TMouseOverKind::StyleTooltip2;
  for (QWidget* w : std::initializer_list<QWidget*>{lbBgColor, cpbBgColor, lbOpacity, edBoxOpacity, lbOpacityNote,
                                                    lbWidth, edBoxWidth, lbPixels, cbBoxRoundCorner})
    w->setVisible(styled);
  // The border colour belongs to style tooltip 2 alone, so it is kept out of the list above.
  lbBorderColor->setVisible(kind == TMouseOverKind::StyleTooltip2);
  cpbBorderColor->setVisible(kind == TMouseOverKind::StyleTooltip2);
  QLayout* target = infoBox ? static_cast<QLayout*>(gbInfoBox->DescriptionSlot()) : descriptionHost_->layout();
  // The parent tells where the panel is now. Between two tooltip kinds it stays put; otherwise
  // addWidget takes it out of its old layout and gives it the new parent, with the memo and its
  // text intact.
  if (panelDescription->parentWidget() != (infoBox ? static_cast<QWidget*>(gbInfoBox) : descriptionHost_))
    target->addWidget(panelDescription);
  // Changing a widget's parent hides it, so the panel has to be shown again after a move.
  panelDescription->show();
  gbToolTipsSetting->setVisible(!infoBox);
  gbInfoBox->setVisible(infoBox);
}

// Values are read from hidden fields too, so the style of a tooltip is still delivered while an
// info box is chosen; Kind says which part applies.
TMouseOverForm TMouseOverEditor::Form() const {
  TMouseOverForm form;
  form.Kind = Kind();
  form.Description = DescriptionEdit()->toPlainText();
  form.Style.BgColor = RgbOfColor(cpbBgColor->SelectedColor());
  form.Style.Opacity = edBoxOpacity->value();
  form.Style.Width = edBoxWidth->value();
  form.Style.BorderColor = RgbOfColor(cpbBorderColor->SelectedColor());
  form.Style.RoundCorner = cbBoxRoundCorner->isChecked();
  form.InfoBox = gbInfoBox->Form();
  return form;
}

// The kind is set last, so the group it reveals is already filled. If that kind is checked
// already, no signal comes and the layout stays as it is.
void TMouseOverEditor::SetForm(const TMouseOverForm& form) {
  DescriptionEdit()->setPlainText(form.Description);
  cpbBgColor->SetSelectedColor(ColorOfRgb(form.Style.BgColor));
  // A spin box limits what it is given to its range, so an opacity or width outside the limits
  // comes back from Form() as the nearest limit.
  edBoxOpacity->setValue(form.Style.Opacity);
  edBoxWidth->setValue(form.Style.Width);
  cpbBorderColor->SetSelectedColor(ColorOfRgb(form.Style.BorderColor));
  cbBoxRoundCorner->setChecked(form.Style.RoundCorner);
  gbInfoBox->SetForm(form.InfoBox);
  SetKind(form.Kind);
}

// The defaults are those of a freshly constructed TStyleTooltipForm, so they are changed there and
// not here. Kind, description and info box keep their values.
void TMouseOverEditor::ResetTooltipStyle() {
  const TStyleTooltipForm defaults;
  cpbBgColor->SetSelectedColor(ColorOfRgb(defaults.BgColor));
  cpbBorderColor->SetSelectedColor(ColorOfRgb(defaults.BorderColor));
  edBoxWidth->setValue(defaults.Width);
  edBoxOpacity->setValue(defaults.Opacity);
  cbBoxRoundCorner->setChecked(defaults.RoundCorner);
}

// The description is shared by all kinds, so clearing it also empties the text of a tooltip.
void TMouseOverEditor::ResetInfoBox() {
  gbInfoBox->SetForm(TInfoBoxForm());
  DescriptionEdit()->clear();
}

void TMouseOverEditor::SetPictures(TInfoBoxPictures* pictures) { gbInfoBox->SetPictures(pictures); }
