#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/LanguageSetting.h"
#include "support/TestEnv.h"

namespace {

QString ConfigFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Olvanta/Olvanta.conf"); }

TEST(LanguageSetting, MissingKeyReadsEnglish) {
  ASSERT_FALSE(QFile::exists(ConfigFile()));
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("English"));
  // Reading creates nothing.
  EXPECT_FALSE(QFile::exists(ConfigFile()));
}

TEST(LanguageSetting, WrittenIdReadsBack) {
  WriteLanguageId(QStringLiteral("Deutsch"));
  EXPECT_TRUE(QFile::exists(ConfigFile()));
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("Deutsch"));
  WriteLanguageId(QStringLiteral("中文 (简体)"));
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("中文 (简体)"));
  WriteLanguageId(QString());
  EXPECT_EQ(ReadLanguageId(), QString());  // the key exists: no fallback to English
}

// The language is kept in a settings file of the user's: one kept as a link
// stays a link and takes the change.
TEST(LanguageSetting, ASettingsFileKeptAsALinkStaysALink) {
  const QString kept = testenv::MakeDir(QStringLiteral("dotfiles")) + QStringLiteral("/Olvanta.conf");
  ASSERT_TRUE(testenv::WriteBytes(kept, "[Language]\nLanguage=Deutsch\n"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(ConfigFile()).path()));
  QFile::remove(ConfigFile());
  ASSERT_TRUE(QFile::link(kept, ConfigFile()));
  EXPECT_EQ(ReadLanguageId(), QStringLiteral("Deutsch"));
  WriteLanguageId(QStringLiteral("English"));
  EXPECT_TRUE(QFileInfo(ConfigFile()).isSymLink());
  EXPECT_TRUE(testenv::ReadBytes(kept).contains("English")) << testenv::ReadBytes(kept).constData();
  QFile::remove(ConfigFile());
}

struct StoredForm {
  const char* name;
  const char* file;
  const char* id;
};

void PrintTo(const StoredForm& form, std::ostream* os) { *os << form.name; }

// The settings location is fixed at the first use in a process, so every
// case runs as its own test.
class LanguageSettingStored : public testing::TestWithParam<StoredForm> {};

TEST_P(LanguageSettingStored, ReadsAsExpected) {
  ASSERT_TRUE(testenv::WriteBytes(ConfigFile(), GetParam().file));
  EXPECT_EQ(ReadLanguageId(), QString::fromUtf8(GetParam().id));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LanguageSettingStored,
    testing::Values(StoredForm{"GroupWithoutValue", "[Language]\nOther=x\n", ""},
                    StoredForm{"ValueOutsideTheGroup", "[General]\nLanguage=French\n", "English"},
                    StoredForm{"PlainText", "[Language]\nLanguage=French\n", "French"},
                    StoredForm{"ListIsNotText", "[Language]\nLanguage=a, b\n", ""},
                    StoredForm{"BytesAreNotText", "[Language]\nLanguage=@ByteArray(French)\n", ""},
                    StoredForm{"GroupLetterCaseCounts", "[language]\nLanguage=French\n", "English"},
                    StoredForm{"EmptyFile", "", "English"}),
    [](const testing::TestParamInfo<StoredForm>& info) { return std::string(info.param.name); });

TEST(LanguageSetting, FailedWriteIsIgnored) {
  // A file where the settings folder should be: nothing can be stored.
  ASSERT_TRUE(testenv::WriteBytes(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Olvanta"), "x"));
  WriteLanguageId(QStringLiteral("Deutsch"));
  EXPECT_EQ(testenv::ReadBytes(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Olvanta")), "x");
}

}  // namespace
