#pragma once
// The page of lines, curves and paths: the three are built alike, their
// controls named after the kind ("edLineName", "edCurveName", "edPathName").
// A curve has no style; a path has no symbol positions. The page moves
// values between its controls (with the editor's position fields) and a
// TLineForm; the form's rules decide what is shown and written.

#include <QStringList>

#include "core/overlays/LineForm.h"
#include "overlays/OverlayPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TColorPickerButton;
struct TLinkControls;
class TPictureCombo;
class TUpDown;

class TLineKindPage : public TOverlayPage {
  Q_OBJECT
 public:
  TLineKindPage(TfrmAdvancedFunction& editor, TOverlayKind kind);

  QStringList TypeWords() const override;
  void ClearForm(const QString& typeWord) override;
  void SetItemName(const QString& name) override;
  void ShowItem(const TOverlayRecord& rec) override;
  bool CheckPosition() override;
  bool FormToRecord(TOverlayRecord& rec) override;
  TFlashVarList EditKeys(const QString& itemId) const override;
  TDescriptionEditor DescriptionEditor() const override;

  // The page's values, positions included, and back.
  TLineForm Form() const;
  void SetForm(const TLineForm& form);

  QLabel* lbHeader = nullptr;
  QLineEdit* edName = nullptr;
  QComboBox* cbCategory = nullptr;
  TPictureCombo* cbStyle = nullptr;  // none for curves
  TColorPickerButton* cpbColor = nullptr;
  QSpinBox* edOpacity = nullptr;
  TPictureCombo* cbThick = nullptr;
  TPictureCombo* cbArrowStart = nullptr;
  TPictureCombo* cbArrowEnd = nullptr;
  QLineEdit* edArrowStartPos = nullptr;  // none for paths
  QLineEdit* edArrowEndPos = nullptr;
  TUpDown* updownArrowStartPos = nullptr;
  TUpDown* updownArrowEndPos = nullptr;
  QLineEdit* edUrl = nullptr;
  QRadioButton* rbUrlSame = nullptr;
  QRadioButton* rbUrlPopup = nullptr;
  QRadioButton* rbUrlOthers = nullptr;
  QLineEdit* edUrlOthers = nullptr;
  QWidget* panelText = nullptr;
  QPlainTextEdit* mmoText = nullptr;
  QPushButton* bbClose = nullptr;

 protected:
  // The colour dialog preset with the picker's colour; the picker takes the
  // chosen one on OK.
  void ColorClick();
  // Entering the other-target field chooses "Others" (not on the curve page).
  void UrlOthersEnter();
  void StyleDrawItem(QPainter& painter, const QRect& rect, int row) const;
  void ThickDrawItem(QPainter& painter, const QRect& rect, int row) const;
  void ArrowStartDrawItem(QPainter& painter, const QRect& rect, int row) const;
  void ArrowEndDrawItem(QPainter& painter, const QRect& rect, int row) const;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString Prefix() const;
  QString Word() const;
  void Build();
  TLinkControls LinkControls() const;
  void SetChoice(TPictureCombo* combo, const TListChoice& choice, TListChoice& kept);
  TListChoice ChoiceOf(const TPictureCombo* combo, const TListChoice& kept) const;

  TOverlayKind kind_;
  // What a list shows no entry for: the stored text, written back while no
  // entry is chosen.
  TListChoice keptThick_;
  TListChoice keptArrowStart_;
  TListChoice keptArrowEnd_;
};
