#pragma once
// The page of text labels ("Edit Label"): name, category, the label's text
// with the tag tool bar, its background, width and centring. The label's
// position is the editor's pair of hidden fields edTxtLabelX, edTxtLabelY.

#include "core/overlays/TextLabelForm.h"
#include "overlays/OverlayPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TClickablePicture;
class TDescriptionPanel;
class TColorPickerButton;

class TTextLabelPage : public TOverlayPageOf<TOverlayTextLabel> {
  Q_OBJECT
 public:
  explicit TTextLabelPage(TfrmAdvancedFunction& editor);

  QStringList TypeWords() const override { return {QStringLiteral("txtlabel")}; }
  void ClearForm(const QString& typeWord) override;
  void SetItemName(const QString& name) override;
  bool CheckPosition() override;
  TFlashVarList EditKeys(const QString& itemId) const override;
  TDescriptionEditor DescriptionEditor() const override;

  // The page as a form, and back.
  TTextLabelForm Form() const;
  void SetForm(const TTextLabelForm& form);

  // The user changed the automatic width: switched off, the width is 100.
  void chkboxTxtLabelWidthAutoClick();

  QLineEdit* edTxtLabelName = nullptr;
  QComboBox* cbTxtLabelCategory = nullptr;
  TDescriptionPanel* panelTxtLabelText = nullptr;
  QPlainTextEdit* mmoTxtLabelText = nullptr;
  QCheckBox* chkboxTxtLabelBgColor = nullptr;
  TClickablePicture* lbTxtLabelBgColor = nullptr;
  TColorPickerButton* cpbTxtLabelBgColor = nullptr;
  QSpinBox* edTxtLabelAlpha = nullptr;
  QCheckBox* chkboxTxtLabelWidthAuto = nullptr;
  TClickablePicture* lbTxtLabelWidth = nullptr;
  QSpinBox* edTxtLabelWidth = nullptr;
  QCheckBox* chkTxtLabelCenterText = nullptr;
  TClickablePicture* lbTxtLabelCenterText = nullptr;

 protected:
  void ShowRecord(const TOverlayTextLabel& rec) override;
  bool RecordFromForm(TOverlayTextLabel& rec) override;
};
