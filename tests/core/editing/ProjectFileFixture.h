#pragma once
// A test of an operation on the work copy of project.xml: the program state
// pointing at it, the English texts, a scripted user, and the file's bytes.

#include <gtest/gtest.h>

#include <QDir>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/localization/Trans.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

class ProjectFileTest : public ::testing::Test {
 protected:
  // The document every test of the fixture starts from.
  explicit ProjectFileTest(QByteArray project) : project_(std::move(project)) {}

  void SetUp() override {
    InitGlobalStrings();
    FakeUi::Instance().Reset();
    QDir().mkpath(WorkProjectDir);
    state.ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
    Write(project_);
  }
  void Write(const QByteArray& text) { ASSERT_TRUE(testenv::WriteBytes(state.ProjectXmlPath, text)); }
  QByteArray Bytes() const { return testenv::ReadBytes(state.ProjectXmlPath); }
  QStringList Messages() const { return FakeUi::Instance().MessageTexts(); }

  TMainState state;

 private:
  QByteArray project_;
};
