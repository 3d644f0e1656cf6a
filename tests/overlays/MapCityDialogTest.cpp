// The major-city dialog: its grid at opening, ticking by mouse and Space,
// the exchange with the clipboard and data files, the icon and its options.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/base/FolderOps.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "overlays/uIconSelect.h"
#include "overlays/PlacemarkIconGroup.h"
#include "overlays/uMapCity.h"
#include "platform/ui/ShockwaveEx.h"
#include "mainwindow/ScreenshotSupport.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

namespace {

using modalscript::WhenModal;

TMapCityList Cities() {
  TMapCityList list;
  for (const char* name : {"Oslo", "Cairo", "Accra", "Bern"})
    list.Cities.append({QStringLiteral("1.00"), QStringLiteral("2.00"), QString::fromUtf8(name)});
  list.Count = list.Cities.size();
  return list;
}

QString Ticks(const TfrmMapCity& d) {
  QString t;
  for (const TCityRow& r : d.Rows()) t += r.Check;
  return t;
}

class MapCityDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English));
    InitGlobalStrings();
    ui.Reset();
    dir = testenv::MakeDir(QStringLiteral("data")) + QLatin1Char('/');
  }
  int Run(TfrmMapCity& dialog, std::function<void(TfrmMapCity&)> act) {
    WhenModal<TfrmMapCity>(act);
    return dialog.exec();
  }
  void ClickCell(TfrmMapCity& d, int row, int column) {
    const QRect cell = d.SG->visualRect(d.SG->model()->index(row, column));
    QTest::mouseClick(d.SG->viewport(), Qt::LeftButton, {}, cell.center());
  }
  void Answer(const QString& file) { ui.fileAnswers << Chosen(file); }
  FakeUi& ui = FakeUi::Instance();
  QString dir;
  TMapCityList cities = Cities();
  TIconSelectPreference preference;
};

TEST_F(MapCityDialog, OpensWithEveryCityTickedAndSortedAndTheStarIcon) {
  TfrmMapCity dialog(nullptr, &cities, &preference);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Major/Capital Cities to the map"));
  EXPECT_EQ(Run(dialog, [](TfrmMapCity& d) {
              const QList<TCityRow> rows = d.Rows();
              ASSERT_EQ(rows.size(), 4);
              EXPECT_EQ(rows[0], (TCityRow{"1", "Accra", "Accra", "1.00", "2.00"}));
              EXPECT_EQ(rows[3].Name, QStringLiteral("Oslo"));
              EXPECT_EQ(Ticks(d), QStringLiteral("1111"));
              EXPECT_TRUE(d.cbSelectAll->isChecked());
              EXPECT_EQ(d.SG->currentRow(), 0);
              EXPECT_EQ(d.SG->currentColumn(), 2);
              EXPECT_TRUE(d.SG->isColumnHidden(3) && d.SG->isColumnHidden(4));
              EXPECT_EQ(d.SG->horizontalHeaderItem(1)->text(), QStringLiteral("Major City/Capital (Do not edit)"));
              EXPECT_FALSE(d.SG->item(0, 1)->flags() & Qt::ItemIsEditable);
              EXPECT_TRUE(d.SG->item(0, 2)->flags() & Qt::ItemIsEditable);
              EXPECT_EQ(d.IconGroup->Icon.Path, WorkProjectDir + QStringLiteral("icons/standard/star.swf"));
              EXPECT_EQ(d.IconGroup->edPointScale->value(), 25);
              EXPECT_EQ(d.IconGroup->swfPreview->FlashVars(), QStringLiteral("iconrotate=0&iconscale=25&icontype=") + d.IconGroup->Icon.Path);
              EXPECT_EQ(d.cbLabelPosition->currentText(), QStringLiteral("Right"));
              EXPECT_TRUE(d.cbEnablePlacemarkLabel->isChecked());
              EXPECT_FALSE(d.cbEnablePlacemarkTooltips->isChecked());
              d.bbOK->click();
            }),
            mrOk);
  const TCityPlacemarkStyle style = dialog.PlacemarkStyle();
  EXPECT_EQ(style.IconValue, QStringLiteral("icons/standard/star.swf"));
  EXPECT_EQ(style.Scale, 25);
  EXPECT_EQ(style.LabelPosition, 3);
}

TEST_F(MapCityDialog, MouseClicksAndSpaceToggleKeyMovesDoNot) {
  TfrmMapCity dialog(nullptr, &cities, &preference);
  Run(dialog, [this](TfrmMapCity& d) {
    for (int row = 0; row < 4; ++row) ClickCell(d, row, 0);
    EXPECT_EQ(Ticks(d), QStringLiteral("0000"));
    EXPECT_FALSE(d.cbSelectAll->isChecked());
    ClickCell(d, 1, 0);
    EXPECT_FALSE(d.cbSelectAll->isChecked());
    d.SG->setFocus();
    d.SG->setCurrentCell(0, 0);
    QTest::keyClick(d.SG, Qt::Key_Down);  // a move alone
    QTest::keyClick(d.SG, Qt::Key_Down);
    EXPECT_EQ(Ticks(d), QStringLiteral("0100"));
    EXPECT_EQ(d.SG->currentRow(), 2);
    QTest::keyClick(d.SG, Qt::Key_Space);
    ClickCell(d, 0, 0);
    ClickCell(d, 3, 1);  // not the tick column
    EXPECT_EQ(Ticks(d), QStringLiteral("1110"));
    ClickCell(d, 3, 0);
    EXPECT_TRUE(d.cbSelectAll->isChecked());
    d.cbSelectAll->click();
    EXPECT_EQ(Ticks(d), QStringLiteral("0000"));
    d.bbCancel->click();
  });
}

TEST_F(MapCityDialog, CopyPasteAndTheirMessages) {
  TfrmMapCity dialog(nullptr, &cities, &preference);
  Run(dialog, [this](TfrmMapCity& d) {
    d.SG->item(1, 2)->setText(QStringLiteral("Bern  "));
    d.bbCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("\tMajor City/Capital (Do not edit)\tDisplay Name\r\n1\tAccra\tAccra\r\n1\tBern\tBern\r\n"
                             "1\tCairo\tCairo\r\n1\tOslo\tOslo\r\n"));
    EXPECT_EQ(ui.MessageTexts(), QStringList{"Copy successfully to clipboard!"});

    const struct {
      QString clip;
      QString message;
      QString ticks;
    } cases[] = {
        {QStringLiteral("t\r\n0\tAccra\tA\r\n"),
         QStringLiteral("Fail to update! The total number of rows does not match!\r\n\r\n"
                        "The data has 2 lines and the table 5 rows, the title row included.\r\n"
                        "Line 3 is the first that differs: the data ends before it, where the table has “Bern”."),
         QStringLiteral("1111")},
        {QStringLiteral("t\r\n0\tAccra\r\n0\tBern\tB\r\n0\tCairo\tC\r\n0\tOslo\tO\r\n"),
         QStringLiteral("Fail to update! The total number of columns does not match!"), QStringLiteral("1111")},
        {QStringLiteral("anything\n 0 \tAccra\t  Akra \n0\tNowhere\tX\n1\tBern\tBerne\n0\toslo\tlower\n"),
         QStringLiteral("The data is updated successfully!"), QStringLiteral("0111")},
    };
    for (const auto& c : cases) {
      ui.Reset();
      QApplication::clipboard()->setText(c.clip);
      d.bbPaste->click();
      EXPECT_EQ(ui.MessageTexts(), QStringList{c.message});
      EXPECT_EQ(Ticks(d), c.ticks);
      EXPECT_TRUE(d.isEnabled());
      EXPECT_FALSE(d.ProgressBar->isVisible());
    }
    EXPECT_EQ(d.Rows()[0].DisplayName, QStringLiteral("Akra"));
    EXPECT_EQ(d.Rows()[3].DisplayName, QStringLiteral("Oslo"));
    d.bbCancel->click();
  });
}

TEST_F(MapCityDialog, ExportAndImportOfDataFiles) {
  TfrmMapCity dialog(nullptr, &cities, &preference);
  Run(dialog, [this](TfrmMapCity& d) {
    d.SG->item(0, 2)->setText(QStringLiteral("Ak\tra"));
    Answer(dir + QStringLiteral("cities"));
    d.bbExport->click();
    EXPECT_EQ(ui.fileRequests.last().fileName, QStringLiteral("CityData.txt"));
    EXPECT_EQ(ui.MessageTexts(), QStringList{QStringLiteral("Export successfully to ") + dir + QStringLiteral("cities.txt")});
    EXPECT_EQ(d.Rows()[0].DisplayName, QStringLiteral("Ak    ra"));  // normalized before export
    const QByteArray file = testenv::ReadBytes(dir + QStringLiteral("cities.txt"));
    EXPECT_TRUE(file.startsWith("\xFF\xFE"));
    EXPECT_TRUE(file.endsWith(QByteArray("\r\0\n\0", 4)));

    const struct {
      const char* name;
      QByteArray bytes;
      QString message;
      QString ticks;
    } cases[] = {
        {"utf8.txt", QByteArray("t\tt\tt\r\n0\tAccra\tA\r\n0\tBern\tB\r\n0\tCairo\tC\r\n0\tOslo\tO\r\n"),
         QStringLiteral("Fail to update! This is not a valid unicode text format file\r\n\r\n"
                        "The file is UTF-8 text; it must be saved as Unicode (UTF-16).\r\n") +
             LocalText(TMsg::GridSaveAsUnicodeText),
         QStringLiteral("1111")},
        {"short.txt", QByteArrayLiteral("\xFF\xFE") + WideToUtf16Bytes(QStringLiteral("t\tt\tt\r\n")),
         QStringLiteral("Fail to update! The total number of rows does not match!\r\n\r\n"
                        "The data has 1 lines and the table 5 rows, the title row included.\r\n"
                        "Line 2 is the first that differs: the data ends before it, where the table has “Accra”."),
         QStringLiteral("1111")},
        {"title.txt",
         QByteArrayLiteral("\xFF\xFE") +
             WideToUtf16Bytes(QStringLiteral("t\tt\r\n0\tAccra\tA\r\n0\tBern\tB\r\n0\tCairo\tC\r\n0\tOslo\tO\r\n")),
         QStringLiteral("Fail to update! The total number of colums does not match!"), QStringLiteral("1111")},
        {"good.txt",
         QByteArrayLiteral("\xFF\xFE") +
             WideToUtf16Bytes(QStringLiteral("t\tt\tt\r\n 1 \tAccra\t Akra \r\n0\tBern\tB\r\n1\tCairo\tC\r\n0\tOslo\tO\r\n")),
         QStringLiteral("The data is updated successfully!"), QStringLiteral(" 1 010")},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      ui.Reset();
      ASSERT_TRUE(testenv::WriteBytes(dir + QLatin1String(c.name), c.bytes));
      Answer(dir + QLatin1String(c.name));
      d.bbImport->click();
      EXPECT_EQ(ui.MessageTexts(), QStringList{c.message});
      EXPECT_EQ(Ticks(d), c.ticks);
    }
    EXPECT_EQ(d.Rows()[0].DisplayName, QStringLiteral(" Akra "));  // an import takes cells as they stand
    d.bbCancel->click();
  });
}

TEST_F(MapCityDialog, KeysCopyAndPasteOneCellAndEnterMovesDown) {
  TfrmMapCity dialog(nullptr, &cities, &preference);
  Run(dialog, [](TfrmMapCity& d) {
    d.SG->setFocus();
    d.SG->setCurrentCell(1, 1);
    QTest::keyClick(d.SG, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Bern"));
    QTest::keyClick(d.SG, Qt::Key_V, Qt::ControlModifier);  // the name column takes nothing
    EXPECT_EQ(d.Rows()[1].Name, QStringLiteral("Bern"));
    QApplication::clipboard()->setText(QStringLiteral("  New\nYork\t "));
    d.SG->setCurrentCell(1, 2);
    QTest::keyClick(d.SG, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.Rows()[1].DisplayName, QStringLiteral("New\nYork"));
    QTest::keyClick(d.SG, Qt::Key_Return);
    EXPECT_EQ(d.SG->currentRow(), 2);
    d.SG->setCurrentCell(3, 2);
    QTest::keyClick(d.SG, Qt::Key_Return);
    EXPECT_EQ(d.SG->currentRow(), 3);  // the last row stays
    d.bbOK->click();
  });
  EXPECT_EQ(dialog.Rows()[1].DisplayName, QStringLiteral("New<br>York"));  // normalized by Add
}

// The world template's cities; with OLVANTA_SCREENSHOT_DIR set the dialog is
// saved there as major-cities.png (docs/ holds the one made so).
TEST_F(MapCityDialog, TheWorldsCitiesInThePicture) {
  TMapCityList world;
  LoadMapCities(testenv::StagedProgramDir() + QLatin1Char('/'), QStringLiteral("worldcountries"), world);
  ASSERT_EQ(world.Count, 396);
  ASSERT_TRUE(CopyFolderTree(testenv::StagedProgramDir() + QStringLiteral("/icons"), WorkProjectDir + QStringLiteral("icons")));
  ASSERT_TRUE(QDir().mkpath(FilesDir));
  ASSERT_TRUE(CopyFileReplacing(testenv::StagedProgramDir() + QStringLiteral("/Files/iconloader.swf"),
                                FilesDir + QStringLiteral("iconloader.swf")));
  TfrmMapCity dialog(nullptr, &world, &preference);
  Run(dialog, [](TfrmMapCity& d) {
    EXPECT_EQ(d.SG->rowCount(), 396);
    d.SG->item(2, 0)->setText(QStringLiteral("0"));
    d.SG->item(1, 2)->setText(QStringLiteral("Accra (Ghana)"));
    // The icon preview starts its movie on a later turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.IconGroup->swfPreview->MovieKind() != TMovieKind::None; }, 60000));
    const QImage shot = d.grab().toImage();
    const QRect ticked = d.SG->visualRect(d.SG->model()->index(1, 0));
    const QRect unticked = d.SG->visualRect(d.SG->model()->index(2, 0));
    const auto sum = [&](const QRect& cell) {
      int dark = 0;
      for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
          if (qGray(screenshot::PixelAt(shot, &d, d.SG->viewport(), QPoint(x, y))) < 128) ++dark;
      return dark;
    };
    EXPECT_GT(sum(ticked), sum(unticked)) << "a tick is drawn in the ticked box only";
    EXPECT_NE(screenshot::PixelAt(shot, &d, d.IconGroup->swfPreview, QPoint(36, 36)), 0xFFFFFFu) << "the star in the preview";
    screenshot::SaveShot(shot, "major-cities.png");
    d.bbCancel->click();
  });
}

TEST_F(MapCityDialog, APictureIconTakesNoAngleOrSize) {
  const QString icons = WorkProjectDir + QStringLiteral("icons/");
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(QDir().mkpath(icons + QStringLiteral("standard")));
  ASSERT_TRUE(image.save(icons + QStringLiteral("standard/a_pin.png")));
  TfrmMapCity dialog(nullptr, &cities, &preference);
  Run(dialog, [&](TfrmMapCity& d) {
    d.IconGroup->edRotationAngle->setValue(45);
    EXPECT_EQ(d.IconGroup->IconAngle, 45);
    WhenModal<TfrmIconSelect>([](TfrmIconSelect& chooser) { chooser.bbOk->click(); });
    d.IconGroup->bbPointIconSelect->click();
    EXPECT_EQ(d.IconGroup->Icon.Path, icons + QStringLiteral("standard/a_pin.png"));
    EXPECT_EQ(preference.RecentUsedIcon[0], d.IconGroup->Icon.Path);
    EXPECT_FALSE(d.IconGroup->edRotationAngle->isEnabled());
    EXPECT_FALSE(d.IconGroup->edPointScale->isEnabled());
    EXPECT_EQ(d.IconGroup->IconAngle, 0);
    EXPECT_EQ(d.IconGroup->IconScale, 100);
    EXPECT_EQ(d.IconGroup->swfPreview->FlashVars(), QStringLiteral("iconrotate=0&iconscale=100&icontype=") + d.IconGroup->Icon.Path);
    // An empty category chosen with OK changes nothing.
    WhenModal<TfrmIconSelect>([](TfrmIconSelect& chooser) {
      chooser.rgIconTypeItems[2]->click();
      chooser.bbOk->click();
    });
    d.IconGroup->bbPointIconSelect->click();
    EXPECT_EQ(d.IconGroup->Icon.Path, icons + QStringLiteral("standard/a_pin.png"));
    EXPECT_EQ(preference.RecentUsedIcon[1], QString());
    d.cbEnablePlacemarkLabel->setChecked(false);
    d.cbEnablePlacemarkTooltips->setChecked(true);
    d.cbLabelPosition->setCurrentIndex(0);
    d.bbOK->click();
  });
  const TCityPlacemarkStyle style = dialog.PlacemarkStyle();
  EXPECT_EQ(style.IconValue, QStringLiteral("icons/standard/a_pin.png"));
  EXPECT_FALSE(style.ShowLabel);
  EXPECT_TRUE(style.ShowTooltip);
  EXPECT_EQ(style.LabelPosition, 0);
}

}  // namespace
