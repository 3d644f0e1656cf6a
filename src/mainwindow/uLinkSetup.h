#pragma once
// "Setup Your Link": the link a click on a region opens (web address, file
// beside the published map, or a map search for the region) and the window it
// opens in.
//
// The caller creates it and fills it, either control by control (edLocation,
// WebAddress, FileLocation, one radio of each group, edTargetCustom) or from a
// region's stored link with LoadLink; runs exec(); and when Accepted is set
// reads edLocation (trimmed), the checked target radio and edTargetCustom, or
// all of it as StoredLink(). Then it frees the dialog.

#include <QDialog>

#include "core/editing/LinkSetup.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class TfrmLinkSetup : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmLinkSetup(QWidget* parent = nullptr);

  // Remembered per kind while another kind is chosen.
  QString WebAddress;
  QString FileLocation;
  // Set by OK; cleared when shown and by Cancel.
  bool Accepted = false;
  // The selected region's search text, appended to the map-search address.
  // Taken from the main window's hidden search label when the dialog is made.
  QString MapSearchText;

  QLabel* pnlLinkTitle = nullptr;
  QWidget* pnlType = nullptr;
  QRadioButton* radTypeRemote = nullptr;
  QRadioButton* radTypeLocal = nullptr;
  QRadioButton* radTypeGoogle = nullptr;
  QLineEdit* edLocation = nullptr;
  QPushButton* btnGoToUrl = nullptr;
  QPushButton* btnBrowse = nullptr;
  QLabel* lblUpload = nullptr;
  QLabel* pnlTargetTitle = nullptr;
  QWidget* pnlTarget = nullptr;
  QRadioButton* radTargetSame = nullptr;
  QRadioButton* radTargetPopup = nullptr;
  QRadioButton* radTargetCustom = nullptr;
  QLineEdit* edTargetCustom = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  // Fills the dialog as the region panel does for a region's link.
  void LoadLink(const TLinkDialogInput& input);
  // The checked kind and target.
  TLinkKind CheckedKind() const;
  TLinkTargetKind CheckedTarget() const;
  // What the region stores after OK.
  TStoredLink StoredLink() const;

  void FormCreate();
  void FormShow();
  void ToggleType();
  void ToggleTarget();
  void edLocationChange();
  void btnGoToUrlClick();
  void btnBrowseClick();
  void btnOKClick();
  void btnCancelClick();

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
};
