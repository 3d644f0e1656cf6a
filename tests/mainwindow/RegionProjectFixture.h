#pragma once
// A shown main window with a project of three regions (Albania, Chad and the
// United States) in the work folder, Chad selected, nothing modified, and a
// recording preview browser: the start of the region table's and the heat
// map command's tests.

#include <gtest/gtest.h>

#include <QDir>

#include <memory>
#include <vector>

#include "core/base/uGlobal.h"
#include "core/document/TLandData.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/FakePreviewBrowser.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

class RegionProjectTest : public testing::Test {
 protected:
  static const std::vector<TLandData>& Lands() {
    static const std::vector<TLandData> lands = {
        {"AL", "Albania", "", "FF0000", "222222", "", "0", "1"},
        {"CH", "Chad", "http://chad.example", "00FF00", "345678", "_top", "1.5", "5"},
        {"US", "United States", "docs/us.html", "444444", "555555", "win1", "3", "05"},
    };
    return lands;
  }

  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    w = mainwindow_test::ShowMainWindow();
    w->SetPreviewBrowser(&browser);
    path = WorkProjectDir + QStringLiteral("project.xml");
    QDir().mkpath(WorkProjectDir);
    ASSERT_TRUE(mainwindow_test::WriteNewProjectDocument(path, {}, Lands()));
    w->ProjectXmlPath = path;
    w->MapId = QStringLiteral("worldcountries");
    std::vector<TRegionListItem> regions;
    for (const TLandData& land : Lands()) regions.push_back({land.Id, land.Name, land.Name});
    w->FillLandList(regions);
    w->EnableProjectUI();
    w->SelectLandRow(1);  // Chad
    w->Modified = false;
    FakeUi::Instance().Reset();
  }
  void TearDown() override {
    w->SetPreviewBrowser(nullptr);
    w.reset();
    testenv::ClearUserData();
  }

  FakePreviewBrowser browser;
  std::unique_ptr<TfrmMain> w;
  QString path;
};
