#pragma once
// "Add Legend Item": up to five new entries for a legend (a colour and a
// description per row; a row counts when its box is checked), or the choice
// of one of the three imports. The caller sets IsCustomMap, runs exec()
// (mrOk or mrCancel), and after OK reads the checked radio button and, for
// "Add Legend Item", ItemColors and ItemTexts.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QStringList>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TColorPanel;

class TfrmAddLegendItem : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kRows = 5;

  explicit TfrmAddLegendItem(QWidget* parent = nullptr);

  // Input: the map is the user's own picture, so it has no region colours.
  bool IsCustomMap = false;
  // Output after OK with "Add Legend Item": the checked rows in order.
  QList<QColor> ItemColors;
  QStringList ItemTexts;

  void TntFormShow();
  void bbOkClick();
  void pnlLegendColorClick(int row);        // rows 0 to 4
  void edLegendDescriptionEnter(int row);

  QRadioButton* rbAddNewLegendItem = nullptr;
  QRadioButton* rbImportRegionColorList = nullptr;
  QRadioButton* rbImportLineColorList = nullptr;
  QRadioButton* rbImportDiscreteHeatMapColorList = nullptr;
  std::array<QCheckBox*, kRows> cbItem{};                   // cbItem1 ... cbItem5
  std::array<TColorPanel*, kRows> pnlLegendColor{};         // pnlLegendColor1 ...
  std::array<QLineEdit*, kRows> edLegendDescription{};      // edLegendDescription1 ...
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};
