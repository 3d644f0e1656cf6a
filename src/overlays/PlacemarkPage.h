#pragma once
// The placemark page "tsPoints" of the overlay editor: "Placemark Setting"
// (name, category, label with its position, the icon with angle and size),
// "Mouse Over Event" and "Mouse Click Event" (TMouseOverEditor and
// TMouseClickEditor with the placemark's names). The tag tool bar follows
// the sub-page shown. The position comes from the edit panel ("point"
// messages fill the editor's edPointX and edPointY).
//
// The icon stays as last chosen or shown for every new placemark while the
// window is open, and so does the category. Info-box pictures are copied at
// once and deleted only after Apply (TInfoBoxPictures).

#include <QStringList>

#include "core/overlays/InfoBoxPictures.h"
#include "core/overlays/PlacemarkForm.h"
#include "overlays/OverlayPage.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TDescriptionPanel;
class TMouseClickEditor;
class TMouseOverEditor;
class TPlacemarkIconGroup;

class TPlacemarkPage : public TOverlayPageOf<TOverlayPoint> {
  Q_OBJECT
 public:
  explicit TPlacemarkPage(TfrmAdvancedFunction& editor);

  QStringList TypeWords() const override { return {QStringLiteral("point")}; }
  void ClearForm(const QString& typeWord) override;
  void SetItemName(const QString& name) override;
  bool CheckPosition() override;
  TFlashVarList EditKeys(const QString& itemId) const override;
  void NewStarted(const QString& typeWord) override;
  TDescriptionEditor DescriptionEditor() const override;
  void RecordWritten(const TOverlayRecord& rec) override;

  // The page's values and putting them back (the position from the editor's fields).
  TPlacemarkForm Form() const;
  void SetForm(const TPlacemarkForm& form);

  void pageControlPointsChange();

  QTabWidget* pageControlPoints = nullptr;
  QWidget* tsGeneral = nullptr;
  QLineEdit* edPointName = nullptr;
  QComboBox* cbPointCategory = nullptr;
  TDescriptionPanel* panelPointLabelText = nullptr;
  QComboBox* cbPointTextPosition = nullptr;
  QGroupBox* gbPointIcon = nullptr;
  // The icon with its angle and size; the icon stays for the next new placemark.
  TPlacemarkIconGroup* IconGroup = nullptr;
  TMouseOverEditor* tsMouseOverEvent = nullptr;
  TMouseClickEditor* tsMouseClickEvent = nullptr;
  QPlainTextEdit* mmoPointLabelText() const;

 protected:
  void ShowRecord(const TOverlayPoint& rec) override;
  bool RecordFromForm(TOverlayPoint& rec) override;

 private:
  TInfoBoxPictures pictures_;
};
