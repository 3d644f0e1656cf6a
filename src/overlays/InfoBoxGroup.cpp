/*
 * Builds the widgets for one infobox and moves their values to and from a TInfoBoxForm. The same
 * code serves the mouse-over and the click event: the click flag picks the object names, a few
 * captions and some tooltips, and the rest of the layout is common. SetForm and Form are a pair
 * over the same fields, so a new field has to be added to both. The picture buttons change only
 * the text in edImage and leave the work on the files to pictures_; until SetPictures has supplied
 * that object they do nothing.
 */
#include "overlays/InfoBoxGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/overlays/InfoBoxPictures.h"
#include "overlays/AnchorGrid.h"
#include "overlays/LinkTargetCombo.h"
#include "overlays/MouseEventParts.h"
#include "overlays/uRemoteImageLink.h"
#include "platform/ui/ColorPickerButton.h"

namespace {

// The layout is created without a parent and gets one when the caller adds it to the grid. The
// trailing stretch keeps the widgets packed to the left at their own width; a caller that wants
// one to grow sets its stretch afterwards.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  for (QWidget* w : widgets) row->addWidget(w);
  row->addStretch(1);
  return row;
}

}  // namespace

// The final SetForm call writes to nearly every input, so it has to stay behind the creation of
// the widgets. Those are created as children of the group, which deletes them.
TInfoBoxGroup::TInfoBoxGroup(const TMouseEventNames& names, bool click, QWidget* parent)
    : QGroupBox(QStringLiteral("Infobox"), parent) {
  const QString set = click ? QStringLiteral("PointClick") : QStringLiteral("MouseOver");
  // Puts the set part in front of the rest: name("ed", "InfoBoxImage") asks for "ed" with
  // "MouseOverInfoBoxImage" on a mouse-over event and with "PointClickInfoBoxImage" on a click
  // event.
  const auto name = [&](const char* prefix, const char* rest) { return names.Name(prefix, set + QLatin1String(rest)); };
  setObjectName(name("gb", "InfoBox"));

  edImage = new QLineEdit(this);
  edImage->setObjectName(name("ed", "InfoBoxImage"));
  // The path can't be typed. It changes through SetForm or the picture buttons, so pictures_ is
  // told the old text whenever a button replaces it.
  edImage->setReadOnly(true);
  bbImageLoad = new QPushButton(QStringLiteral("..."), this);
  bbImageLoad->setObjectName(name("bb", "InfoBoxImageLoad"));
  bbImageLoad->setToolTip(click ? QStringLiteral("Browse...") : names.OverLoadHint);
  bbImageLoad->setFixedWidth(28);
  bbImageDelete = new QPushButton(QStringLiteral("X"), this);
  bbImageDelete->setObjectName(name("bb", "InfoBoxImageDelete"));
  bbImageDelete->setFixedWidth(28);
  if (!click) bbImageDelete->setToolTip(names.OverDeleteHint);
  bbImageRemote = new QPushButton(QStringLiteral("Remote"), this);
  bbImageRemote->setObjectName(name("bb", "InfoBoxImageRemote"));
  if (!click) bbImageRemote->setToolTip(names.OverRemoteHint);
  edImageLink = new QLineEdit(this);
  edImageLink->setObjectName(name("ed", "InfoBoxImageLink"));
  cbImageLinkTarget = new TLinkTargetCombo(this);
  cbImageLinkTarget->setObjectName(name("cb", "InfoBoxImageLinkTarget"));
  edImageSizeW = NewNumberSpin(name("ed", "InfoBoxImageSizeW"), kPixelsMin, kPixelsMax, this);
  edImageSizeH = NewNumberSpin(name("ed", "InfoBoxImageSizeH"), kPixelsMin, kPixelsMax, this);
  edTextW = NewNumberSpin(name("ed", "InfoBoxTextW"), kPixelsMin, kPixelsMax, this);
  edTextH = NewNumberSpin(name("ed", "InfoBoxTextH"), kPixelsMin, kPixelsMax, this);
  cpbBgColor = NewColorButton(name("cpb", "InfoBoxBgColor"), this);
  edBgOpacity = NewNumberSpin(name("ed", "InfoBoxBgOpacity"), kOpacityMin, kOpacityMax, this);
  cpbBorderColor = NewColorButton(name("cpb", "InfoBoxBorderColor"), this);
  cpbSymbolColor = NewColorButton(name("cpb", "InfoBoxSymbolColor"), this);
  cbRoundCorner = new QCheckBox(QStringLiteral("Round Corner"), this);
  // The click event takes this one name whole from names instead of composing it from the set
  // part.
  cbRoundCorner->setObjectName(click ? names.ClickRoundCorner : name("cb", "InfoBoxRoundCorner"));
  AnchorGrid = new TAnchorGrid(names.AnchorKind(click), name("sb", "InfoBox"), 0, names.AnchorOwner, this);
  AnchorGrid->Cell(0)->setToolTip(names.Cell0Hint);

  // The slots are public methods, so code can run the same actions without a click.
  connect(bbImageLoad, &QPushButton::clicked, this, &TInfoBoxGroup::ImageLoadClick);
  connect(bbImageDelete, &QPushButton::clicked, this, &TInfoBoxGroup::ImageDeleteClick);
  connect(bbImageRemote, &QPushButton::clicked, this, &TInfoBoxGroup::ImageRemoteClick);

  const auto label = [this](const char* text) { return new QLabel(QLatin1String(text), this); };
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(4);
  // Stays empty here and is filled through DescriptionSlot(). Its stretch of 1 against none for
  // the grid gives the description the spare height.
  descriptionSlot_ = new QVBoxLayout;
  layout->addLayout(descriptionSlot_, 1);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  auto* image = Row({edImage, bbImageLoad, bbImageDelete, bbImageRemote});
  // Item 0 is edImage. With this it shares the spare width with the stretch that Row put at the
  // end, while the three buttons keep their size.
  image->setStretch(0, 1);
  grid->addWidget(label("Image"), 0, 0);
  grid->addLayout(image, 0, 1);
  grid->addWidget(label("Link"), 1, 0);
  grid->addLayout(Row({edImageLink, label("Target"), cbImageLinkTarget}), 1, 1);
  grid->addWidget(label("Image Area"), 2, 0);
  grid->addLayout(Row({edImageSizeW, label("X"), edImageSizeH, label("pixel (*)")}), 2, 1);
  grid->addWidget(label("Text Area"), 3, 0);
  grid->addLayout(Row({edTextW, label("X"), edTextH, label("pixel (*)")}), 3, 1);
  grid->addWidget(label("Background"), 4, 0);
  grid->addLayout(Row({cpbBgColor, label("Opacity"), edBgOpacity}), 4, 1);
  grid->addWidget(label("Border"), 5, 0);
  grid->addLayout(Row({cpbBorderColor, label("Symbol"), cpbSymbolColor, cbRoundCorner}), 5, 1);
  // The anchor grid beside the area and colour rows, so the group fits the
  // editor's page below the map.
  auto* anchor = new QVBoxLayout;
  anchor->setSpacing(2);
  auto* anchorCaption =
      new QLabel(click ? names.ClickAnchorCaption : QStringLiteral("Anchor the infobox to"), this);
  anchorCaption->setObjectName(name("lb", "InfoBoxAnchor"));
  anchor->addWidget(anchorCaption);
  anchor->addWidget(AnchorGrid);
  anchor->addStretch(1);
  // Starts at row 2 and spans 4 rows, so it stands beside Image Area, Text Area, Background and
  // Border, in a third column that the rows above leave empty.
  grid->addLayout(anchor, 2, 2, 4, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  SetForm(TInfoBoxForm());
}

// Colours pass through RgbOfColor here and through ColorOfRgb in SetForm, so the form holds plain
// numbers while the buttons hold QColor. The description isn't part of the result.
TInfoBoxForm TInfoBoxGroup::Form() const {
  TInfoBoxForm f;
  f.BgColor = RgbOfColor(cpbBgColor->SelectedColor());
  f.BgOpacity = edBgOpacity->value();
  f.BorderColor = RgbOfColor(cpbBorderColor->SelectedColor());
  f.SymbolColor = RgbOfColor(cpbSymbolColor->SelectedColor());
  f.Anchor = AnchorGrid->GetAnchorCell();
  f.RoundCorner = cbRoundCorner->isChecked();
  f.TextWidth = edTextW->value();
  f.TextHeight = edTextH->value();
  f.ImageWidth = edImageSizeW->value();
  f.ImageHeight = edImageSizeH->value();
  f.Image = edImage->text();
  f.Link = edImageLink->text();
  f.Target = cbImageLinkTarget->Target();
  return f;
}

// The spin boxes limit what they are given to their own range, so a number outside it comes back
// from Form() as the nearest limit.
void TInfoBoxGroup::SetForm(const TInfoBoxForm& f) {
  cpbBgColor->SetSelectedColor(ColorOfRgb(f.BgColor));
  edBgOpacity->setValue(f.BgOpacity);
  cpbBorderColor->SetSelectedColor(ColorOfRgb(f.BorderColor));
  cpbSymbolColor->SetSelectedColor(ColorOfRgb(f.SymbolColor));
  AnchorGrid->SetAnchorCell(f.Anchor);
  cbRoundCorner->setChecked(f.RoundCorner);
  edTextW->setValue(f.TextWidth);
  edTextH->setValue(f.TextHeight);
  edImageSizeW->setValue(f.ImageWidth);
  edImageSizeH->setValue(f.ImageHeight);
  edImage->setText(f.Image);
  edImageLink->setText(f.Link);
  cbImageLinkTarget->SetTarget(f.Target);
}

// A cancelled dialog or an empty file name leaves the field as it was. Otherwise pictures_
// receives both the present text and the chosen file, and the text it returns becomes the new
// value.
void TInfoBoxGroup::ImageLoadClick() {
  if (!pictures_) return;
  const TFileDialogResult answer = Ui().FileDialog(TInfoBoxPictures::OpenRequest());
  if (!answer.accepted || answer.fileName().isEmpty()) return;
  edImage->setText(pictures_->Load(edImage->text(), answer.fileName()));
}

// The field takes whatever Delete returns instead of being cleared here, so pictures_ decides what
// is shown afterwards.
void TInfoBoxGroup::ImageDeleteClick() {
  if (pictures_) edImage->setText(pictures_->Delete(edImage->text()));
}

// The dialog starts with the present text and hands its result back in the same ImageLink member,
// which is read only after OK. The old text goes to Replace as well, so pictures_ knows which
// picture is being given up.
void TInfoBoxGroup::ImageRemoteClick() {
  if (!pictures_) return;
  TfrmRemoteImageLink dialog(window());
  dialog.ImageLink = edImage->text();
  if (dialog.exec() == mrOk) edImage->setText(pictures_->Replace(edImage->text(), dialog.ImageLink));
}
