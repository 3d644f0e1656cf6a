#pragma once
// A test of an operation on the work copy of project.xml: the program state
// pointing at it, the English texts, a scripted user, and the file's bytes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/localization/Trans.h"
#include "core/document/ProjectDocumentFile.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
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

  // A write that must fail: it starts from `document` (empty: no file at
  // all), with the disk full when `fullDisk`.
  struct TFailedWrite {
    const char* name;
    QByteArray document;
    bool fullDisk;
    TDocStatus status;
    const char* message;
  };
  // Runs `write` on the case: it must give the case's status, show exactly
  // its one message, leave Modified clear and the file as it was.
  void ExpectFailedWrite(const TFailedWrite& c, const std::function<TDocStatus()>& write) {
    SCOPED_TRACE(c.name);
    FakeUi::Instance().Reset();
    QFile::remove(state.ProjectXmlPath);
    if (!c.document.isEmpty()) Write(c.document);
    state.Modified = false;
    TDocStatus status;
    {
      TFileSizeLimit limit(c.fullDisk ? 64 : (qint64(1) << 40));
      status = write();
    }
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(Messages(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_FALSE(state.Modified);
    if (c.document.isEmpty()) EXPECT_FALSE(QFile::exists(state.ProjectXmlPath));
    else EXPECT_EQ(Bytes(), c.document);
  }

  TMainState state;

 private:
  QByteArray project_;
};
