#pragma once
// The template chooser: the installed templates as pages of ten thumbnails or
// as one list sorted by title, filtered by the template categories, beside the
// two custom-map entries (a picture of the user's own, or a shapefile).
//
// The caller fills Catalogs (copies of its MapFilters, RecentMaps,
// DeprecatedMaps and LanguageId), shows the window modally, reads Cancelled,
// SelectedMapFile, SelectedBgImage and CustomMapKind, applies MainFields to its
// own fields of the same names, and frees the window.

#include <QDialog>

#include <optional>
#include <vector>

#include "core/templates/TemplateList.h"
#include "core/templates/TemplatePager.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

// What the chooser leaves for the main window's fields of the same names.
struct TTemplateChoice {
  QString SelectedTemplate;                // set by OK, Cancel and the custom-map entries
  std::optional<QString> TemplateBgImage;  // set by OK only
  std::optional<QString> CustomMapKind;    // set by the custom-map entries only
};

class TfrmSelMap : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmSelMap(QWidget* parent = nullptr);
  ~TfrmSelMap() override;

  // --- Input ------------------------------------------------------------------
  TTemplateCatalogs Catalogs;

  // --- Results ----------------------------------------------------------------
  QString SelectedMapFile;  // empty after Cancel; the custom template's map.xml for the custom entries
  bool Cancelled = false;
  QString SelectedBgImage;  // the selected template's background picture, or empty
  QString CustomMapKind = QStringLiteral("Custom");  // or "Shapefile"
  TTemplateChoice MainFields;

  // --- Handlers -----------------------------------------------------------------
  void FormCreate();
  void FormShow();
  void TntFormClose();
  void LoadTexts();
  void FillFilterCombo();
  void FillMapList();
  void FillThumbPage();
  void ClearThumbs();
  void ThumbClick(QObject* Sender);
  void listboxMapListClick(QObject* Sender = nullptr);
  void cbFilterChange(QObject* Sender = nullptr);
  void bbNextClick(QObject* Sender = nullptr);
  void bbPreviousClick(QObject* Sender = nullptr);
  void sbThumbViewClick(QObject* Sender = nullptr);
  void sbListViewClick(QObject* Sender = nullptr);
  void rbThumbViewClick(QObject* Sender = nullptr);
  void rbListViewClick(QObject* Sender = nullptr);
  void sbStandardMapClick(QObject* Sender = nullptr);
  void sbLongLatMapClick(QObject* Sender = nullptr);
  void sbGoogleMapClick(QObject* Sender = nullptr);
  void imgGoogleAdsBtnClick(QObject* Sender = nullptr);
  void bbOkClick(QObject* Sender = nullptr);
  void bbCancelClick(QObject* Sender = nullptr);
  void bbImportYourMapImageClick(QObject* Sender = nullptr);
  void bbImportShapeFileMapImageClick(QObject* Sender = nullptr);

  // Arrow keys and Enter on the thumbnail page; true when the key was used.
  bool ThumbKey(int key);

  // --- State ------------------------------------------------------------------
  int FilterIndex = 0;
  int PageThumbCount() const { return pager_.PageThumbCount(); }
  int PageEnd() const { return pager_.PageEnd(); }
  int SelectedIndex() const { return pager_.SelectedIndex(); }
  QString TextXmlError, TextPage, TextOf, TextMapId;
  std::vector<QFrame*> ThumbPanels;
  std::vector<QLabel*> ThumbImages;
  std::vector<QLabel*> ThumbLabels;

  // --- Controls ---------------------------------------------------------------
  QToolButton *sbStandardMap = nullptr, *sbLongLatMap = nullptr, *sbGoogleMap = nullptr;
  QFrame *pnlMaps = nullptr, *pnlMapsHeader = nullptr, *pnlThumbs = nullptr, *pnlMapsBottom = nullptr;
  QLabel* lbAvailableMapTemplates = nullptr;
  QComboBox* cbFilter = nullptr;
  QToolButton *sbThumbView = nullptr, *sbListView = nullptr;
  QLabel* lbMapID = nullptr;
  QListWidget* listboxMapList = nullptr;
  QLabel* lblPageCount = nullptr;
  QPushButton *bbPrevious = nullptr, *bbNext = nullptr;
  QFrame *pnlCustomMapHeader = nullptr, *pnlCustom = nullptr;
  QLabel* lbCustomMapTitle = nullptr;
  QLabel *lbCustomImageHeader = nullptr, *lbCustomMapMessage1 = nullptr, *lbCustomMapMessage2 = nullptr,
         *lbCustomMapMessage3 = nullptr, *lbCustomMapMessage4 = nullptr;
  QLabel* JvGIFAnimator1 = nullptr;
  QPushButton* bbImportCustomMap = nullptr;
  QLabel *lbShapefileHeader = nullptr, *lbShapefileMessage1 = nullptr;
  QLabel* imgShapefile = nullptr;
  QPushButton* bbImportShapeFile = nullptr;
  QFrame* pnlGoogleMapAds = nullptr;
  QLabel *imgGoogleAds = nullptr, *imgGoogleAdsBtn = nullptr;
  QPushButton *bbOk = nullptr, *bbCancel = nullptr;
  // Hidden controls with the same handlers, and the hidden state holders.
  QPushButton *bbImportYourMapImage = nullptr, *bbImportShapeFileMapImage = nullptr,
              *bbCreateGoogleMap = nullptr;
  QLabel *imgCustomMap = nullptr, *imgGoogleMap = nullptr;
  QListWidget* ListBox2 = nullptr;  // map.xml of each thumbnail of the page
  QRadioButton *rbThumbView = nullptr, *rbListView = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;
  void done(int result) override;
  // TntFormMouseWheel.
  void wheelEvent(QWheelEvent* event) override;

 private:
  void BuildForm();
  void BuildMapsPanel();
  void BuildCustomPanel();
  void AddThumbnail(const TTemplateInfo& info, int number, int left, int top);
  void ShowTemplate(const TTemplateInfo& info);
  void ReportUnreadable();
  void SelectFilterEntry(int index);
  void CloseWith(const QString& mapFile, int result);
  void ChooseCustomMap();
  const TTemplateInfo* SelectedInfo() const;

  TTemplateList list_;
  TTemplatePager pager_;
  std::vector<TTemplateInfo> offered_;  // the thumbnail view's templates
  std::vector<TMapListItem> mapListItems_;
  std::vector<TTemplateInfo> listInfos_;  // the list view's templates, by item data
  bool xmlErrorShown_ = false;
  bool closed_ = false;
};
