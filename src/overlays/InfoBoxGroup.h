#pragma once
// The "Infobox" group of a mouse-over or click event: picture with its Load,
// Delete and Remote buttons, link and link target, image and text areas,
// colours, opacity, round corner and the anchor grid. The event's
// description panel is put into DescriptionSlot() by the event's editor.
//
// Names follow the owner's scheme (MouseEventNames.h) with the set part
// "MouseOver" or "PointClick": edMouseOverInfoBoxImage, cpbPointClickInfoBoxBgColor,
// sbMouseOverInfoBox0 ... The picture buttons work through the editor
// window's TInfoBoxPictures (SetPictures), which copies and deletes files.

#include <QGroupBox>

#include "core/overlays/MouseEventForms.h"
#include "overlays/MouseEventNames.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class TAnchorGrid;
class TColorPickerButton;
class TInfoBoxPictures;
class TLinkTargetCombo;

class TInfoBoxGroup : public QGroupBox {
  Q_OBJECT
 public:
  TInfoBoxGroup(const TMouseEventNames& names, bool click, QWidget* parent = nullptr);

  // The values of the fields (the description is the event's).
  TInfoBoxForm Form() const;
  void SetForm(const TInfoBoxForm& form);
  void SetPictures(TInfoBoxPictures* pictures) { pictures_ = pictures; }
  QVBoxLayout* DescriptionSlot() const { return descriptionSlot_; }

  // bb...InfoBoxImageLoadClick, ...DeleteClick, ...RemoteClick.
  void ImageLoadClick();
  void ImageDeleteClick();
  void ImageRemoteClick();

  QLineEdit* edImage = nullptr;
  QPushButton* bbImageLoad = nullptr;
  QPushButton* bbImageDelete = nullptr;
  QPushButton* bbImageRemote = nullptr;
  QLineEdit* edImageLink = nullptr;
  TLinkTargetCombo* cbImageLinkTarget = nullptr;
  QSpinBox* edImageSizeW = nullptr;
  QSpinBox* edImageSizeH = nullptr;
  QSpinBox* edTextW = nullptr;
  QSpinBox* edTextH = nullptr;
  TColorPickerButton* cpbBgColor = nullptr;
  QSpinBox* edBgOpacity = nullptr;
  TColorPickerButton* cpbBorderColor = nullptr;
  TColorPickerButton* cpbSymbolColor = nullptr;
  QCheckBox* cbRoundCorner = nullptr;
  TAnchorGrid* AnchorGrid = nullptr;

 private:
  QVBoxLayout* descriptionSlot_ = nullptr;
  TInfoBoxPictures* pictures_ = nullptr;
};
