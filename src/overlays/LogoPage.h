#pragma once
// The page of images "tsLogo": name, category, the picture (copied into the
// project's files folder; its own size shown under it), the maximum size it
// is shown in, and a link opened on click. The position comes from the edit
// panel ("logo" messages fill the editor's edLogoX and edLogoY).
//
// Enter in a size field tells the edit panel the new size at once. A picture
// the image named before is deleted only after Apply, and only when no item
// names it any more.

#include "core/overlays/InfoBoxPictures.h"
#include "core/overlays/LogoForm.h"
#include "overlays/OverlayPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
struct TLinkControls;

class TLogoPage : public TOverlayPageOf<TOverlayLogo> {
  Q_OBJECT
 public:
  explicit TLogoPage(TfrmAdvancedFunction& editor);

  QStringList TypeWords() const override { return {QStringLiteral("logo")}; }
  void ClearForm(const QString& typeWord) override;
  void SetItemName(const QString& name) override;
  bool CheckPosition() override;
  TFlashVarList EditKeys(const QString& itemId) const override;
  TFlashVarList NewKeys() const override;
  void RecordWritten(const TOverlayRecord& rec) override;

  TLogoForm Form() const;
  void SetForm(const TLogoForm& form);

  void bbLogoImageBrowseClick();
  void bbLogoImageDeleteClick();
  // Enter in edLogoMaxW or edLogoMaxH.
  void edLogoMaxKeyPress();
  void edLogoUrlOthersEnter();

  QLineEdit* edLogoName = nullptr;
  QComboBox* cbLogoCategory = nullptr;
  QLineEdit* edLogoImage = nullptr;
  QPushButton* bbLogoImageBrowse = nullptr;
  QPushButton* bbLogoImageDelete = nullptr;
  QSpinBox* edLogoMaxW = nullptr;
  QSpinBox* edLogoMaxH = nullptr;
  QLabel* lbLogoOriginalSize = nullptr;
  QLineEdit* edLogoUrl = nullptr;
  QRadioButton* rbLogoUrlSame = nullptr;
  QRadioButton* rbLogoUrlPopup = nullptr;
  QRadioButton* rbLogoUrlOthers = nullptr;
  QLineEdit* edLogoUrlOthers = nullptr;

 protected:
  void ShowRecord(const TOverlayLogo& rec) override;
  bool RecordFromForm(TOverlayLogo& rec) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSize();
  TLinkControls LinkControls() const;
  TInfoBoxPictures pictures_;
};
