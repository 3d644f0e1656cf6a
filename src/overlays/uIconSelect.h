#pragma once
// "Select Icon": the icon chooser. It shows the work project's icons in three
// categories ("Standard Map Icon", "Animated Map Icon", "User Defined
// Icon"), 20 to a page as small previews, and the recently used icons of the
// project; it imports icon files into the user-defined category. The caller
// runs exec() and, after OK, takes SelectedIcon (a full path inside the
// project's icons folder) when it is not empty, then calls AddRecentIcon.
// The chooser keeps the category shown in DefaultType on OK only; it never
// changes the recent icons itself.

#include <QDialog>
#include <QFrame>

#include <array>

#include "core/base/Settings.h"
#include "core/overlays/IconCatalog.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TShockwaveFlashEx;

// One preview of 72 by 72 pixels in a panel of 78 by 78 that shows the
// selection (blue) or not (button face).
class TIconThumb : public QFrame {
  Q_OBJECT
 public:
  TIconThumb(const QString& path, QWidget* parent);
  const QString& Path() const { return path_; }
  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  TShockwaveFlashEx* Flash() const { return flash_; }

 Q_SIGNALS:
  void Clicked();

 private:
  QString path_;
  bool selected_ = false;
  TShockwaveFlashEx* flash_ = nullptr;
};

class TfrmIconSelect : public QDialog {
  Q_OBJECT
 public:
  // Reads and keeps `preference` (the main window's when none is given).
  explicit TfrmIconSelect(QWidget* parent = nullptr, TIconSelectPreference* preference = nullptr);

  // The result: the selected icon's full path; empty until one is selected.
  QString SelectedIcon;
  // Where the icons come from; the folder globals unless set before exec().
  QString IconsDir;         // the work project's icons folder
  QString CatalogFile;      // the program's iconlist.xml
  QString ProgramIconsDir;  // the program's icons folder, for imports

  TIconCatalogOrder Listed;
  std::array<QStringList, kIconCategoryCount> Icons;
  TIconPage Page;  // the page shown

  QGroupBox* rgIconType = nullptr;
  std::array<QRadioButton*, kIconCategoryCount> rgIconTypeItems{};
  QLabel* lbImportNote = nullptr;
  QPushButton* bbImportIcons = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QFrame* pnlThumbs = nullptr;
  QLabel* lbNoIcon = nullptr;
  QLabel* lblPageCount = nullptr;
  QPushButton* bbPrevious = nullptr;
  QPushButton* bbNext = nullptr;
  QFrame* pnlRecentThumbs = nullptr;
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

  TIconCategory Category() const;
  QList<TIconThumb*> PageThumbs() const { return pageThumbs_; }
  QList<TIconThumb*> RecentThumbs() const { return recentThumbs_; }

  void FormShow();
  void LoadIconList();
  void ScanIconFolders();
  void BuildThumbnailPage();
  void DestroyThumbnails();
  void BuildRecentThumbnails();
  void DestroyRecentThumbnails();
  void ThumbClick(TIconThumb* thumb);
  void rgIconTypeClick();
  void bbNextClick();
  void bbPreviousClick();
  void bbImportIconsClick();
  void bbOkClick();
  void bbCancelClick();

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TIconThumb* NewThumb(const QString& path, QWidget* parent, int left, int top);
  TIconSelectPreference* preference_;
  TIconSelectPreference ownPreference_;
  QList<TIconThumb*> pageThumbs_;
  QList<TIconThumb*> recentThumbs_;
};
