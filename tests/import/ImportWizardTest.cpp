// The import wizard: which imports the map allows, and the code of each choice.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "import/uImportWizard.h"
#include "mainwindow/ImportDialogs.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"

namespace {

// The fields are set before show(), and what is enabled is read after it. A custom map turns the
// region and heat map imports off, and it outweighs geo support: the first row has both flags set,
// yet the longitude/latitude import stays disabled.
TEST(ImportWizard, EnablesTheImportsTheMapAllows) {
  const struct {
    bool custom;
    bool geo;
    bool regions;
    bool longLat;
  } cases[] = {
      {true, true, false, false},
      {true, false, false, false},
      {false, false, true, false},
      {false, true, true, true},
  };
  for (const auto& c : cases) {
    TfrmImportWizard wizard;
    wizard.IsCustomMap = c.custom;
    wizard.IsGeoSupport = c.geo;
    // A leftover code is planted here, so the 0 expected below proves that showing the wizard
    // clears the previous choice.
    wizard.ImportType = 5;
    wizard.show();
    EXPECT_EQ(wizard.ImportType, 0);
    EXPECT_EQ(wizard.bbRegionImport->isEnabled(), c.regions);
    EXPECT_EQ(wizard.bbHeatMapImport->isEnabled(), c.regions);
    for (QWidget* w : std::initializer_list<QWidget*>{wizard.bbLongLatImport, wizard.rbPlacemarks, wizard.rbLines,
                                                      wizard.rbCurves, wizard.rbLabels})
      EXPECT_EQ(w->isEnabled(), c.longLat) << w->objectName().toStdString();
    EXPECT_TRUE(wizard.bbCreateGoogleMap->isEnabled());
    EXPECT_TRUE(wizard.rbPlacemarks->isChecked());
  }
}

TEST(ImportWizard, EachChoiceClosesWithItsCode) {
  const struct {
    const char* button;
    const char* radio;
    int code;
  } cases[] = {
      {"bbRegionImport", nullptr, 1},   {"bbHeatMapImport", nullptr, 11},   {"bbLongLatImport", "rbPlacemarks", 21},
      {"bbLongLatImport", "rbLines", 22}, {"bbLongLatImport", "rbCurves", 23}, {"bbLongLatImport", "rbLabels", 24},
      {"bbCreateGoogleMap", nullptr, 31},
  };
  for (const auto& c : cases) {
    TfrmImportWizard wizard;
    // Without geo support bbLongLatImport would be disabled, and click() on a disabled button does
    // nothing.
    wizard.IsGeoSupport = true;
    wizard.show();
    // The radio button has to be set before the click, because the click closes the wizard and
    // fixes the code: rbCurves followed by bbLongLatImport gives 23.
    if (c.radio) wizard.findChild<QRadioButton*>(QLatin1String(c.radio))->setChecked(true);
    wizard.findChild<QPushButton*>(QLatin1String(c.button))->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted) << c.button;
    EXPECT_EQ(wizard.ImportType, c.code) << c.button << " " << (c.radio ? c.radio : "");
  }
}

TEST(ImportWizard, TheMainWindowsOpenerReturnsTheChoiceOnlyAfterOk) {
  ASSERT_TRUE(ImportDialogs().ImportWizard) << "the wizard fills its opener";
  int type = -1;
  // The handler is registered before the opener is called, since the opener returns only once the
  // dialog has closed.
  modalscript::WhenModal<TfrmImportWizard>([](TfrmImportWizard& wizard) {
    EXPECT_FALSE(wizard.bbLongLatImport->isEnabled());
    wizard.bbHeatMapImport->click();
  });
  EXPECT_EQ(ImportDialogs().ImportWizard(false, false, type), mrOk);
  EXPECT_EQ(type, 11);
  modalscript::WhenModal<TfrmImportWizard>([](TfrmImportWizard& wizard) {
    wizard.rbCurves->setChecked(true);
    wizard.bbClose->click();
  });
  EXPECT_EQ(ImportDialogs().ImportWizard(false, true, type), mrCancel);
  // The variable still held 11 from the first call, so 0 shows that a cancelled wizard overwrites
  // the old choice, although rbCurves was checked.
  EXPECT_EQ(type, 0);
  modalscript::WhenModal<TfrmImportWizard>([](TfrmImportWizard& wizard) { wizard.close(); });
  EXPECT_EQ(ImportDialogs().ImportWizard(false, true, type), mrCancel) << "the close box starts nothing";
}

}  // namespace
