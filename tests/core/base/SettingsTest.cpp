/*
 * Checks how the program's settings travel between the structs in memory and an INI file. The
 * fixture supplies the file path; a test usually puts starting text there, opens a TIniFile on it,
 * calls the read or write functions and then inspects the struct or the raw bytes. Shutdown
 * values, FTP defaults, recent projects and the embed link have separate functions, so several
 * tests also confirm that writing one group leaves foreign keys and sections alone. Where a test
 * uses Put, it does so before constructing the TIniFile.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/base/IniFile.h"
#include "core/base/Settings.h"
#include "support/TestEnv.h"

namespace {

// Decodes the literal as UTF-8, so that the umlauts and other non-ASCII characters in the test
// values arrive as the intended characters.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// SetUp only builds the file name and writes no INI file itself. Tests that skip Put therefore
// also cover the case in which the first write has to create the file.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override { path = testenv::MakeDir(QStringLiteral("settings")) + QStringLiteral("/Olvanta.ini"); }
  // ASSERT_TRUE can only be used in a function returning void. A failure ends Put alone, and the
  // calling test still runs on after it has been reported.
  void Put(const QByteArray& bytes) { ASSERT_TRUE(testenv::WriteBytes(path, bytes)); }
  // Reads the raw file instead of asking TIniFile, so key order, line ends and leftover lines show
  // up in a comparison.
  QByteArray Bytes() const { return testenv::ReadBytes(path); }

  QString path;
};

// Every field set to a distinct value, non-ASCII paths included.
TStartSettings Filled() {
  TStartSettings s;
  s.DefaultPanel = 3;
  // The braces fill the fields by position: host, user, password, directory, port, transfer mode.
  // Port and mode differ from the defaults 21 and active, so a fallback cannot be mistaken for a
  // stored value.
  s.FtpDefaults = {S("ftp.example.org"), S("jörg"), S("secret"), S("/www/karten"), S("2121"), S("passive")};
  s.Preference.OpenPath = S("/home/jörg/Öffnen/");
  s.Preference.SavePath = S("/home/jörg/Speichern 地図/");
  s.Preference.PublishPath = S("/srv/www/");
  s.IconSelectPreference.DefaultType = 2;
  for (int i = 0; i < 5; ++i) {
    // The index becomes part of each path, so slot 0 holds /icons/ïcon0.png and slot 4 holds
    // /icons/ïcon4.png. Values stored under a wrong index would then fail the comparison.
    s.IconSelectPreference.RecentUsedIcon[i] = S("/icons/ïcon%1.png").arg(i);
    s.PlaceMarkDataFiles.DataFile[i] = S("/data/placemark é%1.txt").arg(i);
    s.LineDataFiles.DataFile[i] = S("/data/line%1.txt").arg(i);
    s.CurveDataFiles.DataFile[i] = S("/data/curve%1.txt").arg(i);
    // The extra equals sign checks that a stored line is split at its first one:
    // DataFile0=/data/label0=x.txt has to give back /data/label0=x.txt.
    s.LabelDataFiles.DataFile[i] = S("/data/label%1=x.txt").arg(i);
  }
  // The default is true, so only false can show that the value was really stored and read.
  s.ShowSecureReminder = false;
  return s;
}

// Covers the fields that WriteShutdownSettings stores. FtpDefaults and the recent projects are
// left out because other functions write them. EXPECT is used throughout, so one run reports every
// differing field.
void ExpectShutdownValuesEqual(const TStartSettings& a, const TStartSettings& b) {
  EXPECT_EQ(a.DefaultPanel, b.DefaultPanel);
  EXPECT_EQ(a.Preference.OpenPath, b.Preference.OpenPath);
  EXPECT_EQ(a.Preference.SavePath, b.Preference.SavePath);
  EXPECT_EQ(a.Preference.PublishPath, b.Preference.PublishPath);
  EXPECT_EQ(a.IconSelectPreference.DefaultType, b.IconSelectPreference.DefaultType);
  EXPECT_EQ(a.IconSelectPreference.RecentUsedIcon, b.IconSelectPreference.RecentUsedIcon);
  EXPECT_EQ(a.PlaceMarkDataFiles.DataFile, b.PlaceMarkDataFiles.DataFile);
  EXPECT_EQ(a.LineDataFiles.DataFile, b.LineDataFiles.DataFile);
  EXPECT_EQ(a.CurveDataFiles.DataFile, b.CurveDataFiles.DataFile);
  EXPECT_EQ(a.LabelDataFiles.DataFile, b.LabelDataFiles.DataFile);
  EXPECT_EQ(a.ShowSecureReminder, b.ShowSecureReminder);
}

// The exact file that a default TStartSettings produces. Empty values still get their key, as in
// OpenPath=, the flag is stored as 1, and the sections stand in the order in which they are first
// written.
const char* const kFirstCloseFile =
    "[Settings]\nDefaultPanel=0\n"
    "[Preference]\nOpenPath=\nSavePath=\nPublishPath=\n"
    "[IconSelect]\nDefaultType=0\nRecentUsedIcon0=\nRecentUsedIcon1=\nRecentUsedIcon2=\nRecentUsedIcon3=\nRecentUsedIcon4=\n"
    "[RecentPlaceMarkDataFile]\nDataFile0=\nDataFile1=\nDataFile2=\nDataFile3=\nDataFile4=\n"
    "[RecentLineDataFile]\nDataFile0=\nDataFile1=\nDataFile2=\nDataFile3=\nDataFile4=\n"
    "[RecentCurveDataFile]\nDataFile0=\nDataFile1=\nDataFile2=\nDataFile3=\nDataFile4=\n"
    "[RecentLabelDataFile]\nDataFile0=\nDataFile1=\nDataFile2=\nDataFile3=\nDataFile4=\n"
    "[AppPreference]\nShowSecureReminder=1\n";

TEST_F(SettingsTest, EmptyFileGivesTheDefaults) {
  Put("");
  TIniFile ini(path);
  // Starting from filled values shows that a missing key resets its field to the default. With a
  // fresh struct, a reader that skipped missing keys would pass as well.
  TStartSettings s = Filled();
  ReadStartSettings(ini, s);
  ExpectShutdownValuesEqual(s, TStartSettings());
  EXPECT_EQ(s.FtpDefaults.DefFtpHost, QString());
  EXPECT_EQ(s.FtpDefaults.DefFtpUser, QString());
  EXPECT_EQ(s.FtpDefaults.DefFtpPass, QString());
  EXPECT_EQ(s.FtpDefaults.DefFtpDir, QString());
  // Port and transfer mode are the two FTP fields whose fallback is not an empty string.
  EXPECT_EQ(s.FtpDefaults.DefFtpPort, S("21"));
  EXPECT_EQ(s.FtpDefaults.DefFtpTransferMode, S("active"));
  EXPECT_TRUE(s.ShowSecureReminder);
  EXPECT_EQ(ReadFullPathEmbedLink(ini), QString());
  EXPECT_EQ(Bytes(), QByteArray());  // reading writes nothing
}

TEST_F(SettingsTest, FirstCloseWritesEveryShutdownKeyAndNoProjects) {
  Put("");
  TIniFile ini(path);
  TStartSettings s;
  ReadStartSettings(ini, s);
  ASSERT_TRUE(WriteShutdownSettings(ini, s));
  // The bytes are read while ini is still alive, so WriteShutdownSettings must have brought its
  // changes to disk before it returns and cannot leave that to the destructor.
  EXPECT_EQ(Bytes(), kFirstCloseFile);
  EXPECT_EQ(ini.ReadSection(S("Settings")), QStringList{S("DefaultPanel")});
  EXPECT_EQ(ini.ReadSections(),
            (QStringList{S("Settings"), S("Preference"), S("IconSelect"), S("RecentPlaceMarkDataFile"),
                         S("RecentLineDataFile"), S("RecentCurveDataFile"), S("RecentLabelDataFile"),
                         S("AppPreference")}));
  // Shutdown does not touch the recent projects, so not even an empty section header may appear.
  EXPECT_FALSE(ini.SectionExists(S("Projects")));
}

TEST_F(SettingsTest, ShutdownValuesRoundTrip) {
  const TStartSettings written = Filled();
  {
    // The inner scope destroys the writing object before a second one opens the file. The values
    // read later must therefore come from disk and not from the memory of the first object.
    TIniFile ini(path);
    ASSERT_TRUE(WriteShutdownSettings(ini, written));
  }
  TIniFile ini(path);
  TStartSettings read;
  ReadStartSettings(ini, read);
  ExpectShutdownValuesEqual(read, written);
  // The FTP defaults are not part of the shutdown.
  for (const char* key : {"defFtpHost", "defFtpUser", "defFtpPass", "defFtpDir", "defFtpPort", "defFtpTransferMode"})
    EXPECT_FALSE(ini.ValueExists(S("Settings"), S(key))) << key;
  // The written struct held 2121, so getting 21 back confirms that the port was never stored.
  EXPECT_EQ(read.FtpDefaults.DefFtpPort, S("21"));
}

TEST_F(SettingsTest, ShutdownOverwritesChangedKeysAndKeepsTheRest) {
  // Mixes keys that the shutdown writes with keys and sections it does not know. DefaultPanel
  // changes from 9 to 2 and ShowSecureReminder from 1 to 0 on their own lines, while the lines
  // around them keep their text and place.
  Put("[Settings]\ndefFtpHost=host\nDefaultPanel=9\nFullPathEmbedLink=http://x/\n"
      "[Projects]\n0=/a.vuv\n[Unknown]\nkeep=1\n[AppPreference]\nShowSecureReminder=1\n");
  TIniFile ini(path);
  TStartSettings s;
  s.DefaultPanel = 2;
  s.ShowSecureReminder = false;
  ASSERT_TRUE(WriteShutdownSettings(ini, s));
  const QByteArray bytes = Bytes();
  // Only the beginning is compared, because the sections missing from the starting text are added
  // after it.
  EXPECT_TRUE(bytes.startsWith("[Settings]\ndefFtpHost=host\nDefaultPanel=2\nFullPathEmbedLink=http://x/\n"
                               "[Projects]\n0=/a.vuv\n[Unknown]\nkeep=1\n[AppPreference]\nShowSecureReminder=0\n"))
      << bytes.constData();
  // The fallback -1 differs from the expected 0, so the check passes only if the key is present in
  // the file.
  EXPECT_EQ(ini.ReadInteger(S("IconSelect"), S("DefaultType"), -1), 0);
}

TEST_F(SettingsTest, ReadsStoredValues) {
  // The panel number is given in hexadecimal, 0x2, and must be read as 2. The lists are sparse on
  // purpose: a single entry is given for slot 4 and another for slot 2.
  Put("[Settings]\nDefaultPanel=0x2\ndefFtpHost=ftp.example.org\ndefFtpUser=u\ndefFtpDir=/www\n"
      "defFtpTransferMode=passive\n"
      "[IconSelect]\nDefaultType=1\nRecentUsedIcon4=/i/last.png\n"
      "[RecentCurveDataFile]\nDataFile2=/c/2.txt\n"
      "[AppPreference]\nShowSecureReminder=0\n");
  TIniFile ini(path);
  TStartSettings s;
  ReadStartSettings(ini, s);
  EXPECT_EQ(s.DefaultPanel, 2);
  EXPECT_EQ(s.FtpDefaults.DefFtpHost, S("ftp.example.org"));
  EXPECT_EQ(s.FtpDefaults.DefFtpUser, S("u"));
  EXPECT_EQ(s.FtpDefaults.DefFtpDir, S("/www"));
  EXPECT_EQ(s.FtpDefaults.DefFtpPort, S("21"));  // missing
  EXPECT_EQ(s.FtpDefaults.DefFtpTransferMode, S("passive"));
  EXPECT_EQ(s.IconSelectPreference.DefaultType, 1);
  // Each numbered key goes to the slot of the same number and the slots before it stay empty. The
  // recent projects behave differently and are packed together.
  EXPECT_EQ(s.IconSelectPreference.RecentUsedIcon[4], S("/i/last.png"));
  EXPECT_EQ(s.IconSelectPreference.RecentUsedIcon[0], QString());
  EXPECT_EQ(s.CurveDataFiles.DataFile[2], S("/c/2.txt"));
  // The line and curve sections use the same key names, so an entry read from the wrong section
  // would show up here.
  EXPECT_EQ(s.LineDataFiles.DataFile[2], QString());
  EXPECT_FALSE(s.ShowSecureReminder);
}

// A default replaces a missing key only. Section and key names match in any letter case, as the
// lower-case section with the upper-case port key shows.
TEST_F(SettingsTest, FtpDefaultsMissingAndStored) {
  const struct {
    const char* file;
    const char* port;
    const char* mode;
  } cases[] = {
      {"", "21", "active"},
      {"[Settings]\ndefFtpHost=h\n", "21", "active"},
      {"[Settings]\ndefFtpPort=2121\ndefFtpTransferMode=passive\n", "2121", "passive"},
      {"[settings]\nDEFFTPPORT=990\n", "990", "active"},
      {"[Settings]\ndefFtpPort=\ndefFtpTransferMode=\n", "", ""},  // present but empty stays empty
  };
  for (const auto& c : cases) {
    // Put replaces the text and a new TIniFile is opened in each round, so no case sees the keys
    // of the one before.
    Put(c.file);
    TIniFile ini(path);
    const TFtpDefaults ftp = ReadFtpDefaults(ini);
    EXPECT_EQ(ftp.DefFtpPort, S(c.port)) << c.file;
    EXPECT_EQ(ftp.DefFtpTransferMode, S(c.mode)) << c.file;
  }
}

TEST_F(SettingsTest, SecureReminderOffSurvivesARestart) {
  Put("[AppPreference]\nShowSecureReminder=0\n");
  TStartSettings s;
  {
    TIniFile ini(path);
    ReadStartSettings(ini, s);
    EXPECT_FALSE(s.ShowSecureReminder);
    ASSERT_TRUE(WriteShutdownSettings(ini, s));
  }
  // The existing section keeps its place at the top and the missing ones follow it, which is why
  // [Settings] comes second here.
  EXPECT_TRUE(Bytes().startsWith("[AppPreference]\nShowSecureReminder=0\n[Settings]\n"));
  TIniFile ini(path);
  TStartSettings again;
  ReadStartSettings(ini, again);
  EXPECT_FALSE(again.ShowSecureReminder);
}

TEST_F(SettingsTest, FtpPasswordNeverReachesTheFile) {
  Put("[Settings]\ndefFtpHost=old\ndefFtpPass=oldpass\nDefaultPanel=1\n");
  TIniFile ini(path);
  TStartSettings s;
  // Set beforehand so that the test can tell a cleared password from one that was left untouched.
  s.FtpDefaults.DefFtpPass = S("preset");
  ReadStartSettings(ini, s);
  EXPECT_EQ(s.FtpDefaults.DefFtpPass, QString());  // not taken from the file
  EXPECT_EQ(ReadFtpDefaults(ini).DefFtpPass, QString());

  TFtpDefaults ftp{S("ftp.example.org"), S("user"), S("Pässwörd-s3cr3t"), S("/www"), S("2121"), S("passive")};
  ASSERT_TRUE(WriteFtpDefaults(ini, ftp));
  // The old password line is gone after the write. The host is replaced on its own line ahead of
  // DefaultPanel, and the four keys that were missing are appended to the section.
  EXPECT_EQ(Bytes(),
            "[Settings]\ndefFtpHost=ftp.example.org\nDefaultPanel=1\ndefFtpUser=user\ndefFtpDir=/www\n"
            "defFtpPort=2121\ndefFtpTransferMode=passive\n");
  const TFtpDefaults back = ReadFtpDefaults(ini);
  EXPECT_EQ(back.DefFtpHost, S("ftp.example.org"));
  EXPECT_EQ(back.DefFtpUser, S("user"));
  EXPECT_EQ(back.DefFtpPass, QString());
  EXPECT_EQ(back.DefFtpDir, S("/www"));
  EXPECT_EQ(back.DefFtpPort, S("2121"));
  EXPECT_EQ(back.DefFtpTransferMode, S("passive"));

  // With the password now inside the start settings too, the shutdown path is checked as well as
  // the FTP path.
  s.FtpDefaults = ftp;
  ASSERT_TRUE(WriteShutdownSettings(ini, s));
  ASSERT_TRUE(WriteFtpDefaults(ini, ftp));
  const QByteArray bytes = Bytes();
  // Only the ASCII part of the password is searched for, so the check does not depend on how its
  // umlauts would be encoded.
  EXPECT_FALSE(bytes.contains("s3cr3t"));
  EXPECT_FALSE(bytes.contains("oldpass"));
  // Lower-casing the bytes first finds the key in any spelling.
  EXPECT_FALSE(bytes.toLower().contains("defftppass"));
}

TEST_F(SettingsTest, WritesTheSixFtpKeysAtOnceIntoANewFile) {
  TIniFile ini(path);
  ASSERT_TRUE(WriteFtpDefaults(ini, TFtpDefaults()));
  // A default struct gives five lines: host, user, directory, port and mode. The password has no
  // key, not even an empty one.
  EXPECT_EQ(Bytes(), "[Settings]\ndefFtpHost=\ndefFtpUser=\ndefFtpDir=\ndefFtpPort=21\ndefFtpTransferMode=active\n");
}

TEST_F(SettingsTest, RecentProjectsKeepFileOrderWithoutGaps) {
  // Key 2 is present but empty. Reading skips it and closes the gap, so the entry under key 3
  // arrives in slot 2.
  Put("[Projects]\n0=/p/oldest.vuv\n1=/p/middle.vuv\n2=\n3=/p/ñewest.vuv\n");
  TIniFile ini(path);
  TPreference pref;
  // Filling all ten slots first shows that reading also clears those for which the file has no
  // entry.
  pref.RecentProjects.fill(S("stale"));
  ReadRecentProjects(ini, pref);
  EXPECT_EQ(pref.RecentProjects[0], S("/p/oldest.vuv"));
  EXPECT_EQ(pref.RecentProjects[1], S("/p/middle.vuv"));
  EXPECT_EQ(pref.RecentProjects[2], S("/p/ñewest.vuv"));
  for (int i = 3; i < 10; ++i) EXPECT_EQ(pref.RecentProjects[i], QString()) << i;

  // The preferences dialog removes the middle one and packs the rest.
  pref.RecentProjects[1] = pref.RecentProjects[2];
  pref.RecentProjects[2].clear();
  ASSERT_TRUE(WriteRecentProjects(ini, pref));
  // The section is replaced as a whole. Updating only keys 0 and 1 would leave the old key 3
  // behind, and the newest project would then be listed twice.
  EXPECT_EQ(Bytes(), "[Projects]\n0=/p/oldest.vuv\n1=/p/ñewest.vuv\n");

  // Even entries left with gaps are written under keys without gaps.
  TPreference gaps;
  // Slots 1 and 9 are set, and they are stored under keys 0 and 1 in the same order.
  gaps.RecentProjects[1] = S("/a.vuv");
  gaps.RecentProjects[9] = S("/b.vuv");
  ASSERT_TRUE(WriteRecentProjects(ini, gaps));
  EXPECT_EQ(ini.ReadSectionValues(S("Projects")), (QStringList{S("0=/a.vuv"), S("1=/b.vuv")}));

  // With no entries left, the section goes away together with its header, and the file ends up
  // empty.
  ASSERT_TRUE(WriteRecentProjects(ini, TPreference()));
  EXPECT_FALSE(ini.SectionExists(S("Projects")));
  EXPECT_EQ(Bytes(), QByteArray());
}

TEST_F(SettingsTest, RecentProjectsRewriteKeepsOtherSections) {
  // [Projects] and [projects] count as the same section, so key 3 from the second block is read
  // along with the first three.
  Put("[Settings]\nDefaultPanel=1\n[Projects]\n0=/a\n1=/b\n2=/c\n[projects]\n3=/d\n[Preference]\nOpenPath=/o/\n");
  TIniFile ini(path);
  TPreference pref;
  ReadRecentProjects(ini, pref);
  EXPECT_EQ(pref.RecentProjects[3], S("/d"));
  pref.RecentProjects = {S("/a"), S("/c")};
  ASSERT_TRUE(WriteRecentProjects(ini, pref));
  // Both spellings are removed and one new section is appended at the end. If the second block
  // survived, /d would come back at the next read.
  EXPECT_EQ(Bytes(), "[Settings]\nDefaultPanel=1\n[Preference]\nOpenPath=/o/\n[Projects]\n0=/a\n1=/c\n");
}

TEST_F(SettingsTest, AtMostTenRecentProjectsAreRead) {
  QByteArray text = "[Projects]\n";
  // Twelve entries meet ten slots: /p0 to /p9 are kept in file order, and the last two have no
  // slot.
  for (int i = 0; i < 12; ++i) text += QByteArray::number(i) + "=/p" + QByteArray::number(i) + "\n";
  Put(text);
  TIniFile ini(path);
  TPreference pref;
  ReadRecentProjects(ini, pref);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pref.RecentProjects[i], S("/p%1").arg(i));
}

TEST_F(SettingsTest, FullPathEmbedLinkRoundTrip) {
  TIniFile ini(path);
  EXPECT_EQ(ReadFullPathEmbedLink(ini), QString());
  // The query part contains equals signs and the path an umlaut; both must come back unchanged.
  ASSERT_TRUE(WriteFullPathEmbedLink(ini, S("https://example.org/kärten/map.htm?a=1&b=2")));
  EXPECT_EQ(ReadFullPathEmbedLink(ini), S("https://example.org/kärten/map.htm?a=1&b=2"));
  ASSERT_TRUE(WriteFullPathEmbedLink(ini, QString()));
  // An empty link keeps its key with an empty value, unlike an empty project list, which removes
  // its section.
  EXPECT_EQ(Bytes(), "[Settings]\nFullPathEmbedLink=\n");
}

TEST_F(SettingsTest, ValueWithLineBreakIsRefusedAndTheRestIsWritten) {
  TIniFile ini(path);
  TStartSettings s;
  // Written as it stands, this text would end the OpenPath line and begin a [Projects] section of
  // its own.
  s.Preference.OpenPath = S("/odd\n[Projects]\n0=/injected.vuv");
  s.Preference.SavePath = S("/save/");
  // The result is false although the other values are stored, so a caller must not take false to
  // mean that the file is unchanged.
  EXPECT_FALSE(WriteShutdownSettings(ini, s));
  EXPECT_FALSE(ini.SectionExists(S("Projects")));
  EXPECT_FALSE(ini.ValueExists(S("Preference"), S("OpenPath")));
  EXPECT_EQ(ini.ReadString(S("Preference"), S("SavePath"), QString()), S("/save/"));
}

}  // namespace
