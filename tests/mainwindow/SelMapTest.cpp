// The template chooser on the offscreen platform with the shipped templates:
// categories, pages, list view, selection, the closing buttons and what they
// leave, unreadable templates, and the keyboard and mouse navigation.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>

#include "mainwindow/TemplateDialogTestSupport.h"
#include "mainwindow/uSelMap.h"
#include "support/FakeUi.h"

using namespace template_dialog_test;

namespace {

// Holds what the chooser's tests share: a fresh start for each test, a shown dialog, and helpers
// that send input straight to a widget, so no real mouse or keyboard is needed. Templates and
// catalogs have to be prepared before Show, which reads the catalogs when it is called.
class SelMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    // FakeUi is one shared instance; the tests that count messages or opened URLs need it empty at
    // the start.
    FakeUi::Instance().Reset();
  }

  // Shows the chooser with the catalogs as they are on disk now.
  std::unique_ptr<TfrmSelMap> Show(const TTemplateCatalogs& catalogs = ProgramCatalogs()) {
    auto dialog = std::make_unique<TfrmSelMap>();
    // The catalogs are handed over before show(), because the tests expect the first page to be
    // filled as soon as Show returns.
    dialog->Catalogs = catalogs;
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    return dialog;
  }

  static QStringList ThumbTitles(const TfrmSelMap& d) {
    QStringList titles;
    for (const QLabel* label : d.ThumbLabels) titles << label->text();
    return titles;
  }

  // Sends the key to the child that has the focus, as a real key press would go, or to the dialog
  // itself when no child has it.
  static void Key(TfrmSelMap& d, Qt::Key key) {
    QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
    QTest::keyClick(target, key);
  }

  // Builds the move event by hand with no button down and delivers it directly, so the result does
  // not depend on where the real cursor is.
  static void MouseMove(QWidget* over) {
    const QPointF at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, over->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(over, &move);
  }

  static QString Mapped(const char* id) { return MapsDir + QLatin1String(id) + QStringLiteral("/map.xml"); }
};

TEST_F(SelMapTest, OpensOnTheFirstCategoryWithRecentTemplatesFirst) {
  auto d = Show();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Select an Interactive Map Template"));
  EXPECT_EQ(d->size(), QSize(940, 510));
  EXPECT_TRUE(d->cbFilter->isVisibleTo(d.get()));
  QStringList entries;
  for (int i = 0; i < d->cbFilter->count(); ++i) entries << d->cbFilter->itemText(i);
  EXPECT_EQ(entries, (QStringList{QStringLiteral("All Maps"), QStringLiteral("Standard Maps"),
                                  QStringLiteral("Latitude/Longitude Maps"), QStringLiteral("World and Continents"),
                                  QStringLiteral("Countries"), QStringLiteral("Installed Templates")}));
  // The chooser starts on entry 1, Standard Maps, and not on All Maps at entry 0.
  EXPECT_EQ(d->cbFilter->currentIndex(), 1);
  EXPECT_EQ(d->FilterIndex, 1);
  EXPECT_TRUE(d->sbStandardMap->isChecked());
  // The recent list is seeded from category 999: worldcountries, usa.
  EXPECT_EQ(ThumbTitles(*d), (QStringList{QStringLiteral("World Countries"), QStringLiteral("United States")}));
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page1 of 1"));
  // SelectedIndex counts from 1 within the page, while ThumbImages and ThumbLabels count from 0.
  // An index of 0 means that nothing is selected.
  EXPECT_EQ(d->SelectedIndex(), 1);
  EXPECT_EQ(d->lbMapID->text(), QStringLiteral("ID: worldcountries"));
  EXPECT_EQ(d->ThumbImages[0]->toolTip(), QStringLiteral("Map ID: worldcountries"));
  EXPECT_EQ(d->SelectedBgImage, MapsDir + QStringLiteral("worldcountries/files/worldcountries.png"));
  EXPECT_TRUE(d->bbOk->isEnabled());
  EXPECT_FALSE(d->bbPrevious->isEnabled());
  EXPECT_FALSE(d->bbNext->isEnabled());
  EXPECT_FALSE(d->ThumbImages[0]->pixmap().isNull());
  EXPECT_EQ(d->ListBox2->count(), 2);
  // ListBox2 holds the full paths of the map files, in the same order as the thumbnails.
  EXPECT_EQ(d->ListBox2->item(1)->text(), Mapped("usa"));
  EXPECT_EQ(d->CustomMapKind, QStringLiteral("Custom"));
  EXPECT_FALSE(d->Cancelled);
}

TEST_F(SelMapTest, TwentyFiveTemplatesArePagedByTen) {
  // With the two recent templates, 23 added ones make 25, so the pages hold 10, 10 and 5.
  AddTemplates(23);
  auto d = Show();
  ASSERT_EQ(d->ThumbPanels.size(), 10u);
  EXPECT_EQ(d->ThumbLabels[2]->text(), QStringLiteral("Template 01"));
  // Two rows of five.
  EXPECT_EQ(d->ThumbPanels[4]->geometry(), QRect(8 + 4 * 131, 8, 126, 140));
  // Panels are 126 by 140 with gaps of 5. The fifth panel starts at 8 + 4 * 131 = 532, and the
  // sixth wraps to the left edge at 8 + 140 + 5 = 153.
  EXPECT_EQ(d->ThumbPanels[5]->geometry(), QRect(8, 153, 126, 140));
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page1 of 3"));
  EXPECT_TRUE(d->bbNext->isEnabled());

  d->bbNext->click();
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page2 of 3"));
  // Page 2 starts with item 11 of the whole list. The two recent templates come first, so that is
  // Template 09; likewise page 3 starts with item 21, t19.
  EXPECT_EQ(d->ThumbLabels.front()->text(), QStringLiteral("Template 09"));
  EXPECT_TRUE(d->bbPrevious->isEnabled());
  d->bbNext->click();
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page3 of 3"));
  EXPECT_EQ(d->ThumbPanels.size(), 5u);
  EXPECT_FALSE(d->bbNext->isEnabled());
  EXPECT_EQ(d->lbMapID->text(), QStringLiteral("ID: t19"));

  // Going back from the short last page has to build a full page of ten again, Template 09 to
  // Template 18, with both page buttons enabled.
  d->bbPrevious->click();
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page2 of 3"));
  EXPECT_EQ(d->ThumbLabels.front()->text(), QStringLiteral("Template 09"));
  EXPECT_EQ(d->ThumbLabels.back()->text(), QStringLiteral("Template 18"));
  EXPECT_TRUE(d->bbPrevious->isEnabled());
  EXPECT_TRUE(d->bbNext->isEnabled());
}

TEST_F(SelMapTest, ClickingAThumbnailSelectsIt) {
  auto d = Show();
  // The click lands on the title label and not on the picture, so both parts of a thumbnail have
  // to select it.
  QTest::mouseClick(d->ThumbLabels[1], Qt::LeftButton);
  EXPECT_EQ(d->SelectedIndex(), 2);
  EXPECT_EQ(d->lbMapID->text(), QStringLiteral("ID: usa"));
  EXPECT_EQ(d->SelectedBgImage, MapsDir + QStringLiteral("usa/files/usa.png"));
  EXPECT_EQ(d->ThumbPanels[1]->palette().color(QPalette::Window), QColor(Qt::blue));
  EXPECT_EQ(d->ThumbLabels[1]->palette().color(QPalette::WindowText), QColor(Qt::white));
  // The first thumbnail was selected on opening; its highlight must go when the second one is
  // chosen.
  EXPECT_NE(d->ThumbPanels[0]->palette().color(QPalette::Window), QColor(Qt::blue));
}

TEST_F(SelMapTest, OkReturnsTheSelectedTemplateAndEmptiesTheWorkFolder) {
  // The file stands for work left from an earlier project. OK removes it but keeps the folder
  // itself.
  const QString workFile = PutWorkFile();
  auto d = Show();
  QTest::mouseClick(d->ThumbImages[1], Qt::LeftButton);
  d->bbOk->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), int(mrOk));
  EXPECT_EQ(d->SelectedMapFile, Mapped("usa"));
  EXPECT_FALSE(d->Cancelled);
  EXPECT_EQ(d->MainFields.SelectedTemplate, Mapped("usa"));
  EXPECT_EQ(d->MainFields.TemplateBgImage, MapsDir + QStringLiteral("usa/files/usa.png"));
  // MainFields.CustomMapKind stays unset for an ordinary template, although the dialog's own
  // CustomMapKind field starts as "Custom".
  EXPECT_FALSE(d->MainFields.CustomMapKind.has_value());
  EXPECT_FALSE(QFileInfo::exists(workFile));
  EXPECT_TRUE(QFileInfo(WorkDir).isDir());
  EXPECT_TRUE(d->ThumbPanels.empty());  // closing frees the page
}

TEST_F(SelMapTest, DoubleClickOnAThumbnailIsOk) {
  auto d = Show();
  // The second thumbnail is not the one selected on opening, so getting usa back shows that the
  // double click selects as well as accepts.
  QTest::mouseDClick(d->ThumbImages[1], Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->SelectedMapFile, Mapped("usa"));
}

TEST_F(SelMapTest, CancelAndEscapeLeaveNothingChosen) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    // Each round puts its own work file, and unlike OK both ways out must leave it in place.
    const QString workFile = PutWorkFile();
    auto d = Show();
    if (escape) {
      QTest::keyClick(d.get(), Qt::Key_Escape);
    } else {
      d->bbCancel->click();
    }
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->Cancelled);
    EXPECT_TRUE(d->SelectedMapFile.isEmpty());
    EXPECT_TRUE(d->MainFields.SelectedTemplate.isEmpty());
    // An unset optional tells the caller to leave its field alone; nothing may be handed over
    // after a cancel.
    EXPECT_FALSE(d->MainFields.TemplateBgImage.has_value());
    EXPECT_TRUE(QFileInfo::exists(workFile));
  }
}

// Four controls lead to the same custom template and differ only in the kind they report. Each
// closes the dialog at once, without OK, whatever thumbnail is selected.
TEST_F(SelMapTest, CustomMapEntriesReturnTheCustomTemplate) {
  struct Case {
    const char* name;
    std::function<void(TfrmSelMap&)> press;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"image button", [](TfrmSelMap& d) { d.bbImportCustomMap->click(); }, "Custom"},
      {"image picture", [](TfrmSelMap& d) { QTest::mouseClick(d.JvGIFAnimator1, Qt::LeftButton); }, "Custom"},
      {"shapefile button", [](TfrmSelMap& d) { d.bbImportShapeFile->click(); }, "Shapefile"},
      {"shapefile picture", [](TfrmSelMap& d) { QTest::mouseClick(d.imgShapefile, Qt::LeftButton); }, "Shapefile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Put again for every case, since each accepted choice empties the work folder.
    const QString workFile = PutWorkFile();
    auto d = Show();
    c.press(*d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->SelectedMapFile, Mapped("custom"));
    EXPECT_EQ(d->CustomMapKind, QLatin1String(c.kind));
    EXPECT_EQ(d->MainFields.SelectedTemplate, Mapped("custom"));
    EXPECT_EQ(d->MainFields.CustomMapKind, QString::fromLatin1(c.kind));
    // No background picture is returned for the custom template, in contrast to a template chosen
    // by its thumbnail.
    EXPECT_FALSE(d->MainFields.TemplateBgImage.has_value());
    EXPECT_FALSE(d->Cancelled);
    EXPECT_FALSE(QFileInfo::exists(workFile));
  }
}

TEST_F(SelMapTest, CategoriesFilterTheTemplates) {
  ASSERT_TRUE(AddTemplate(QStringLiteral("old"), QStringLiteral("Old Map")));
  TTemplateCatalogs catalogs = ProgramCatalogs();
  catalogs.DeprecatedMaps.Maps = {QStringLiteral("old")};
  // The next line overwrites the last category's list, so that category must be the installed one,
  // which the combo shows as entry 5.
  ASSERT_EQ(catalogs.MapFilters.Filters.back().Id, kInstalledCategory);
  catalogs.MapFilters.Filters.back().Templates = {QStringLiteral("worldcountries"), QStringLiteral("usa"),
                                                  QStringLiteral("old")};
  auto d = Show(catalogs);
  struct Case {
    int entry;
    QStringList titles;
  };
  // Entry 0 is sorted by title and leaves out Old Map, which is on the deprecated list. Entry 5
  // keeps the order of its own list and shows Old Map, because that list names it.
  const std::vector<Case> cases = {
      {0, {QStringLiteral("United States"), QStringLiteral("World Countries")}},
      {3, {QStringLiteral("World Countries")}},
      {4, {QStringLiteral("United States")}},
      {5, {QStringLiteral("World Countries"), QStringLiteral("United States"), QStringLiteral("Old Map")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    d->cbFilter->setCurrentIndex(c.entry);
    // The handler is called by hand, so the test does not rely on a programmatic change of the
    // index to trigger it.
    d->cbFilterChange(d->cbFilter);
    EXPECT_EQ(d->FilterIndex, c.entry);
    EXPECT_EQ(ThumbTitles(*d), c.titles);
  }
}

TEST_F(SelMapTest, LatitudeLongitudeButtonChoosesTheSecondCategory) {
  auto d = Show();
  d->sbLongLatMap->click();
  EXPECT_EQ(d->cbFilter->currentIndex(), 2);
  // The button fixes the category at entry 2, so the combo is locked until the standard button is
  // pressed again.
  EXPECT_FALSE(d->cbFilter->isEnabled());
  d->sbGoogleMap->click();
  EXPECT_TRUE(d->pnlGoogleMapAds->isVisible());
  EXPECT_FALSE(d->pnlMaps->isVisible());
  // The maps panel is hidden here, so OK must not accept a template the user can no longer see.
  EXPECT_FALSE(d->bbOk->isEnabled());
  QTest::mouseClick(d->imgGoogleAdsBtn, Qt::LeftButton);
  EXPECT_EQ(FakeUi::Instance().openedUrls.size(), 1);
  // Going back restores all of it: the maps panel, the unlocked combo at entry 1, and OK.
  d->sbStandardMap->click();
  EXPECT_TRUE(d->pnlMaps->isVisible());
  EXPECT_TRUE(d->cbFilter->isEnabled());
  EXPECT_EQ(d->cbFilter->currentIndex(), 1);
  EXPECT_TRUE(d->bbOk->isEnabled());
}

TEST_F(SelMapTest, EmptyCategoryOffersNothingAndOkDoesNothing) {
  const QString workFile = PutWorkFile();
  TTemplateCatalogs catalogs = ProgramCatalogs();
  // The category lists at both ends and the recent list are cleared, so that entry 5 has nothing
  // to show.
  catalogs.MapFilters.Filters.front().Templates.clear();
  catalogs.RecentMaps.Maps.clear();
  catalogs.MapFilters.Filters.back().Templates.clear();
  auto d = Show(catalogs);
  d->cbFilter->setCurrentIndex(5);
  d->cbFilterChange(d->cbFilter);
  EXPECT_TRUE(d->ThumbPanels.empty());
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page0 of 0"));
  EXPECT_EQ(d->SelectedIndex(), 0);
  EXPECT_FALSE(d->bbOk->isEnabled());
  Key(*d, Qt::Key_Return);
  // Calling the handler directly gets past the disabled button and checks that OK itself refuses
  // an empty selection. The dialog stays open and the work file survives.
  d->bbOkClick();
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(d->SelectedMapFile.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(workFile));
}

TEST_F(SelMapTest, ListViewShowsTheCategorySortedByTitle) {
  auto d = Show();
  d->sbListView->click();
  EXPECT_TRUE(d->rbListView->isChecked());
  EXPECT_TRUE(d->listboxMapList->isVisible());
  EXPECT_FALSE(d->lblPageCount->isVisible());
  EXPECT_TRUE(d->ThumbPanels.empty());
  ASSERT_EQ(d->listboxMapList->count(), 2);
  EXPECT_EQ(d->listboxMapList->item(0)->text(), QStringLiteral("United States"));
  EXPECT_EQ(d->listboxMapList->item(1)->text(), QStringLiteral("World Countries"));
  // The list starts on its own first row, so the selection moves from worldcountries, the first
  // thumbnail, to usa, the first title in alphabetical order.
  EXPECT_EQ(d->listboxMapList->currentRow(), 0);
  EXPECT_EQ(d->lbMapID->text(), QStringLiteral("ID: usa"));
  EXPECT_TRUE(d->bbOk->isEnabled());
  // Arrow keys belong to the list here.
  QTest::keyClick(d->listboxMapList, Qt::Key_Down);
  // The list's current row now decides the map ID, and OK below takes its template from that row
  // too.
  EXPECT_EQ(d->lbMapID->text(), QStringLiteral("ID: worldcountries"));
  d->bbOk->click();
  EXPECT_EQ(d->SelectedMapFile, Mapped("worldcountries"));
  EXPECT_EQ(d->MainFields.TemplateBgImage, MapsDir + QStringLiteral("worldcountries/files/worldcountries.png"));
}

TEST_F(SelMapTest, BackToThumbnailsRebuildsThePage) {
  auto d = Show();
  d->sbListView->click();
  d->sbThumbView->click();
  EXPECT_FALSE(d->listboxMapList->isVisible());
  // The list is emptied on leaving it, and the thumbnails return with the recent order instead of
  // the list's order by title.
  EXPECT_EQ(d->listboxMapList->count(), 0);
  EXPECT_TRUE(d->lblPageCount->isVisible());
  EXPECT_EQ(ThumbTitles(*d), (QStringList{QStringLiteral("World Countries"), QStringLiteral("United States")}));
  EXPECT_EQ(d->SelectedIndex(), 1);
}

TEST_F(SelMapTest, UnreadableTemplateIsSkippedWithOneMessage) {
  // Two kinds of bad template: XML that breaks off in the middle, and a complete document with a
  // foreign root element.
  ASSERT_TRUE(testenv::WriteBytes(MapsDir + QStringLiteral("broken/map.xml"), "<mapdata><info><title>"));
  ASSERT_TRUE(testenv::WriteBytes(MapsDir + QStringLiteral("alien/map.xml"), "<zariroviz/>"));
  auto d = Show();
  EXPECT_EQ(ThumbTitles(*d).size(), 2);
  // Changing the category and the view goes through the templates again; even so, one message in
  // total may have been shown by the end.
  d->cbFilter->setCurrentIndex(0);
  d->cbFilterChange(d->cbFilter);
  d->sbListView->click();
  d->sbThumbView->click();
  EXPECT_EQ(ThumbTitles(*d), (QStringList{QStringLiteral("United States"), QStringLiteral("World Countries")}));
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].text, QStringLiteral("Error in opening XML file!"));
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtInformation);
}

TEST_F(SelMapTest, MissingThumbnailShowsTheLanguagePicture) {
  // The substitute picture has to be there, otherwise the pixmap check at the end would say
  // nothing about it.
  ASSERT_TRUE(QFileInfo::exists(LanguagesDir + QStringLiteral("English/NoImage.jpg")));
  // Added before the catalogs are read, so that the new template is in them and comes last on the
  // page.
  AddTemplates(1);
  TTemplateCatalogs catalogs = ProgramCatalogs();
  auto d = Show(catalogs);
  ASSERT_EQ(ThumbTitles(*d).last(), QStringLiteral("Template 01"));
  EXPECT_FALSE(d->ThumbImages.back()->pixmap().isNull());
}

TEST_F(SelMapTest, ArrowKeysMoveTheSelectionAcrossPages) {
  AddTemplates(23);
  auto d = Show();
  struct Step {
    Qt::Key key;
    int selected;
    const char* page;
  };
  // Left and Right move by one, Up and Down by a row of five. Down from 6 on page 1 finds no row
  // below and goes to item 1 of page 2. On the last page, which has five items, Down from 1 stops
  // at 5. Up from the top row goes to item 1 of the page before. Left at the very first item and
  // Right at the very last change nothing.
  const std::vector<Step> steps = {
      {Qt::Key_Right, 2, "Page1 of 3"}, {Qt::Key_Down, 7, "Page1 of 3"}, {Qt::Key_Up, 2, "Page1 of 3"},
      {Qt::Key_Left, 1, "Page1 of 3"},  {Qt::Key_Left, 1, "Page1 of 3"}, {Qt::Key_Down, 6, "Page1 of 3"},
      {Qt::Key_Down, 1, "Page2 of 3"},  {Qt::Key_Down, 6, "Page2 of 3"}, {Qt::Key_Down, 1, "Page3 of 3"},
      {Qt::Key_Down, 5, "Page3 of 3"},  {Qt::Key_Right, 5, "Page3 of 3"}, {Qt::Key_Up, 1, "Page2 of 3"},
      {Qt::Key_Right, 2, "Page2 of 3"},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    Key(*d, steps[i].key);
    EXPECT_EQ(d->SelectedIndex(), steps[i].selected);
    EXPECT_EQ(d->lblPageCount->text(), QLatin1String(steps[i].page));
    // The key does not carry the focus away from OK.
    EXPECT_EQ(d->focusWidget(), d->bbOk);
  }
  // The steps end on item 2 of page 2, the 12th of the list. Less the two recent templates that is
  // t10, and Return accepts it.
  Key(*d, Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->SelectedMapFile, Mapped("t10"));
}

TEST_F(SelMapTest, KeysAreLeftToTheCategoryCombo) {
  auto d = Show();
  d->cbFilter->setFocus();
  // Anywhere else Right would move the selection to 2; while the combo has the focus the dialog
  // must not take the key.
  QTest::keyClick(d->cbFilter, Qt::Key_Right);
  EXPECT_EQ(d->SelectedIndex(), 1);
}

TEST_F(SelMapTest, WheelTurnsPagesWhileTheThumbnailAreaHasTheFocus) {
  AddTemplates(23);
  auto d = Show();
  // A turn over the thumbnails, as it reaches the window: the thumbnail
  // controls pass the event on to their parents.
  auto wheel = [&](int delta) {
    // The event is sent to the dialog itself, so its position has to be in the dialog's
    // coordinates and not in those of the thumbnail area.
    const QPointF at = d->pnlThumbs->mapTo(d.get(), QPoint(20, 20));
    QWheelEvent event(at, d->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(d.get(), &event);
    EXPECT_FALSE(event.isAccepted());  // passed on
  };
  // A negative delta asks for the next page and a positive one for the page before. A turn without
  // the focus on the thumbnail area must do nothing.
  wheel(-120);
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page1 of 3"));  // OK has the focus
  // Moving the mouse over the thumbnail area or a thumbnail gives it the focus.
  MouseMove(d->pnlThumbs);
  EXPECT_EQ(d->focusWidget(), d->pnlThumbs);
  wheel(-120);
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page2 of 3"));
  // The focus follows the mouse to the bottom panel, so the turn back that follows is ignored and
  // page 2 stays.
  MouseMove(d->pnlMapsBottom);
  EXPECT_EQ(d->focusWidget(), d->pnlMapsBottom);
  wheel(120);
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page2 of 3"));
  MouseMove(d->ThumbImages[3]);
  // Moving over a single thumbnail focuses the area around it and not the thumbnail, so the wheel
  // works again and returns to page 1.
  EXPECT_EQ(d->focusWidget(), d->pnlThumbs);
  wheel(120);
  EXPECT_EQ(d->lblPageCount->text(), QStringLiteral("Page1 of 3"));
}

}  // namespace
