/*
 * Checks TIniFile from both sides: what its readers return for given bytes, and which bytes its
 * writers leave on disk. The fixture gives a test a folder and a path; the test then puts raw
 * bytes there or lets TIniFile create the file, and compares results with the file read back
 * independently. The tests on permissions also take away the root process's right to ignore them,
 * for one scope. Batches are checked for what reads see before the end and for what reaches the
 * disk after it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

#include "core/base/IniFile.h"
#include "support/TestEnv.h"

namespace {

// File permissions only bind a root process without these capabilities; the
// tests drop them from this thread while they need permissions to count.
class WithoutFileOverride {
 public:
  // Only the effective set is reduced. The permitted set keeps both capabilities, which is what
  // allows the destructor to raise them again. Pid 0 means the calling thread, so the guard has to
  // be destroyed on the thread that made it.
  WithoutFileOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct reduced[2];
    std::memcpy(reduced, saved_, sizeof reduced);
    // Version 3 spreads each set over two 32-bit elements, hence the arrays of two. Both
    // capabilities have numbers below 32, so their bits lie in element 0.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header_, reduced);
  }
  ~WithoutFileOverride() { syscall(SYS_capset, &header_, saved_); }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
};

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Bytes of a literal that may hold NUL bytes.
template <std::size_t N>
QByteArray Raw(const char (&bytes)[N]) {
  // N counts the NUL that ends the literal, so Raw("a\0b") has N = 4 and yields three bytes.
  // Building from the pointer alone would stop at the first NUL.
  return QByteArray(bytes, N - 1);
}

// GoogleTest makes a new fixture object for each test. SetUp only settles the path and creates no
// file, which the tests that start from a missing file rely on.
class IniFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = testenv::MakeDir(QStringLiteral("ini"));
    path = dir + QStringLiteral("/Olvanta.ini");
  }
  // A failed ASSERT here leaves Put alone: the test is marked as failed, but its body goes on.
  void Put(const QByteArray& bytes) { ASSERT_TRUE(testenv::WriteBytes(path, bytes)); }
  QByteArray Bytes() const { return testenv::ReadBytes(path); }
  // Hidden entries are included so that a leftover temporary file with a leading dot would show up
  // too.
  QStringList Entries() const { return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

  QString dir;
  QString path;
};

TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsNotCreatedByReading) {
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString(S("Settings"), S("defFtpPort"), S("21")), S("21"));
  EXPECT_EQ(ini.ReadInteger(S("Settings"), S("DefaultPanel"), 7), 7);
  EXPECT_TRUE(ini.ReadBool(S("AppPreference"), S("ShowSecureReminder"), true));
  EXPECT_TRUE(ini.ReadSection(S("Settings")).isEmpty());
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  EXPECT_FALSE(ini.SectionExists(S("Settings")));
  EXPECT_FALSE(ini.ValueExists(S("Settings"), S("DefaultPanel")));
  // Removing something that is not there counts as success, and must not create the file either.
  EXPECT_TRUE(ini.DeleteKey(S("Settings"), S("DefaultPanel")));
  EXPECT_TRUE(ini.EraseSection(S("Settings")));
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(IniFileTest, WritesPlainLinesAndCreatesTheFile) {
  TIniFile ini(path);
  EXPECT_TRUE(ini.WriteString(S("Settings"), S("defFtpHost"), S("ftp.example.org")));
  EXPECT_TRUE(ini.WriteInteger(S("Settings"), S("DefaultPanel"), -12));
  EXPECT_TRUE(ini.WriteBool(S("AppPreference"), S("ShowSecureReminder"), true));
  EXPECT_TRUE(ini.WriteBool(S("AppPreference"), S("Other"), false));
  EXPECT_TRUE(ini.WriteString(S("Settings"), S("Empty"), QString()));
  // Keys are grouped by section, not by the time of writing: Empty was written last but stands
  // under [Settings], before [AppPreference]. The null string is stored as an empty value and does
  // not drop the key.
  EXPECT_EQ(Bytes(),
            "[Settings]\ndefFtpHost=ftp.example.org\nDefaultPanel=-12\nEmpty=\n"
            "[AppPreference]\nShowSecureReminder=1\nOther=0\n");
  EXPECT_TRUE(ini.LastError().isEmpty());
}

// A settings file kept as a link (by a dotfile manager, say) stays a link:
// each change is written into the file it names, whose permissions stay.
TEST_F(IniFileTest, ASettingsFileKeptAsALinkStaysALink) {
  const QString dotfiles = testenv::MakeDir(S("dotfiles")) + S("/Olvanta.ini");
  ASSERT_TRUE(testenv::WriteBytes(dotfiles, "[Settings]\nDefaultPanel=1\n"));
  // Owner-only access is set on purpose, so that a file recreated with ordinary default
  // permissions would be noticed below.
  ASSERT_TRUE(QFile::setPermissions(dotfiles, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  ASSERT_TRUE(QFile::link(dotfiles, path));
  TIniFile ini(path);
  EXPECT_TRUE(ini.WriteInteger(S("Settings"), S("DefaultPanel"), 2));
  EXPECT_TRUE(ini.WriteString(S("Settings"), S("defFtpHost"), S("ftp.example.org")));
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  EXPECT_EQ(QFileInfo(path).symLinkTarget(), dotfiles);
  EXPECT_EQ(testenv::ReadBytes(dotfiles), "[Settings]\nDefaultPanel=2\ndefFtpHost=ftp.example.org\n");
  // Qt reports the current user's rights next to the owner's, so the two flags set above come back
  // as four.
  EXPECT_EQ(QFile::permissions(dotfiles), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser);
  // Both folders are listed, since a temporary file could be left beside the link or beside its
  // target.
  EXPECT_EQ(Entries(), QStringList{S("Olvanta.ini")});
  EXPECT_EQ(QDir(QFileInfo(dotfiles).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{S("Olvanta.ini")});
}

TEST_F(IniFileTest, RoundTripsUnicodePathsAndValues) {
  const QString uniDir = testenv::MakeDir(S("Einstellungen äöü 地図"));
  TIniFile ini(uniDir + S("/Olvanta ß.ini"));
  // Values that a careless parser would change: only the first = separates key and value, quotes
  // are kept, and ; or # inside a value starts no comment.
  const QString values[] = {
      S("/home/jörg/Karten/Ärger 地図.vuv"),
      S("a=b=c"),
      S("\"quoted\""),
      S("x ; not a comment # either"),
      S("emoji \U0001F30D and [brackets]"),
      S("C:\\Users\\Zoë\\"),
  };
  int i = 0;
  for (const QString& v : values) ASSERT_TRUE(ini.WriteString(S("Prefé"), S("Kéy%1").arg(i++), v));
  TIniFile again(uniDir + S("/Olvanta ß.ini"));
  i = 0;
  // A second object reads from disk with the letter case changed, so é and É must match as well,
  // not just ASCII letters.
  for (const QString& v : values) EXPECT_EQ(again.ReadString(S("PREFÉ"), S("kéy%1").arg(i++), QString()), v);
  EXPECT_TRUE(testenv::ReadBytes(uniDir + S("/Olvanta ß.ini")).contains(S("Ärger 地図").toUtf8()));
}

TEST_F(IniFileTest, ComparesNamesWithoutLetterCaseAndKeepsTheFileSpelling) {
  Put("[Settings]\nDefaultPanel=1\n");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadInteger(S("SETTINGS"), S("defaultpanel"), 0), 1);
  EXPECT_TRUE(ini.ValueExists(S("settings"), S("DEFAULTPANEL")));
  // The write finds the existing line despite the other spelling and changes only its value; no
  // second key is added.
  ASSERT_TRUE(ini.WriteInteger(S("settings"), S("DEFAULTPANEL"), 2));
  EXPECT_EQ(Bytes(), "[Settings]\nDefaultPanel=2\n");
}

// The default 99 is none of the valid results, so 99 means the text was refused. Hex is taken as a
// 32-bit pattern, so 0xFFFFFFFF gives -1, while 0x100000000 needs more bits and falls back.
// Decimal must fit an int: 2147483647 is read, 2147483648 is not. Spaces around the number are
// fine, but not inside it.
TEST_F(IniFileTest, ReadsIntegersAsDecimalOrHexElseTheDefault) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"12", 12},        {"-7", -7},         {"+3", 3},           {"  42  ", 42},
      {"0x1F", 31},      {"0X1f", 31},       {"0xFFFFFFFF", -1},  {"0x7fffffff", 2147483647},
      {"2147483647", 2147483647},            {"-2147483648", -2147483647 - 1},
      {"2147483648", 99}, {"0x100000000", 99}, {"0x", 99},        {"0xG1", 99},
      {"0x-1", 99},      {"0x 1", 99},       {"12abc", 99},       {"1.5", 99},
      {"abc", 99},       {"", 99},           {"1e3", 99},         {"- 1", 99},
      {"$FF", 99},       {"\xD9\xA3", 99},   // an Arabic-Indic digit
  };
  QByteArray text = "[T]\n";
  for (int i = 0; i < int(std::size(cases)); ++i) text += "k" + QByteArray::number(i) + "=" + cases[i].text + "\n";
  Put(text);
  TIniFile ini(path);
  for (int i = 0; i < int(std::size(cases)); ++i)
    EXPECT_EQ(ini.ReadInteger(S("T"), S("k%1").arg(i), 99), cases[i].value) << cases[i].text;
  EXPECT_EQ(ini.ReadInteger(S("T"), S("missing"), 99), 99);
}

// Each text is read with both defaults. Equal results mean the number decided, as with 0x10; false
// then true means the text is no number and the default came through, as with "true" and "yes".
TEST_F(IniFileTest, ReadsBooleansAsNonZeroNumbersElseTheDefault) {
  const struct {
    const char* text;
    bool whenDefaultFalse;
    bool whenDefaultTrue;
  } cases[] = {
      {"1", true, true},     {"0", false, false},    {"2", true, true},     {"-1", true, true},
      {"0x0", false, false}, {"0x10", true, true},   {"00", false, false},  {"true", false, true},
      {"false", false, true}, {"yes", false, true},  {"", false, true},     {"on", false, true},
  };
  QByteArray text = "[B]\n";
  for (int i = 0; i < int(std::size(cases)); ++i) text += "k" + QByteArray::number(i) + "=" + cases[i].text + "\n";
  Put(text);
  TIniFile ini(path);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    EXPECT_EQ(ini.ReadBool(S("B"), S("k%1").arg(i), false), cases[i].whenDefaultFalse) << cases[i].text;
    EXPECT_EQ(ini.ReadBool(S("B"), S("k%1").arg(i), true), cases[i].whenDefaultTrue) << cases[i].text;
  }
}

TEST_F(IniFileTest, TrimsValuesOnReadingAndCutsLongOnes) {
  const QString exact(TIniFile::MaxValueLength, QLatin1Char('e'));
  const QString longer = QString(TIniFile::MaxValueLength + 100, QLatin1Char('l'));
  // A surrogate pair across the limit is not split in half.
  const QString pair = QString(TIniFile::MaxValueLength - 1, QLatin1Char('p')) + S("\U0001F30D") + S("tail");
  TIniFile ini(path);
  ASSERT_TRUE(ini.WriteString(S("V"), S("spaces"), S("  padded value \t")));
  ASSERT_TRUE(ini.WriteString(S("V"), S("exact"), exact));
  ASSERT_TRUE(ini.WriteString(S("V"), S("longer"), longer));
  ASSERT_TRUE(ini.WriteString(S("V"), S("pair"), pair));
  EXPECT_EQ(ini.ReadString(S("V"), S("spaces"), QString()), S("padded value"));
  EXPECT_EQ(ini.ReadString(S("V"), S("exact"), QString()), exact);
  // The limit applies on reading only: a value of exactly MaxValueLength comes back whole, one 100
  // longer loses its last 100 characters.
  EXPECT_EQ(ini.ReadString(S("V"), S("longer"), QString()), longer.left(TIniFile::MaxValueLength));
  // The emoji takes two UTF-16 units, and only the first would fit below the limit. The cut
  // therefore moves back by one, leaving just the p's.
  EXPECT_EQ(ini.ReadString(S("V"), S("pair"), QString()), pair.left(TIniFile::MaxValueLength - 1));
  // The limit counts the value alone; the "longer=" in front comes on top of it.
  EXPECT_TRUE(ini.ReadSectionValues(S("V")).contains(S("longer=") + longer.left(TIniFile::MaxValueLength)));
  // The file keeps the whole text.
  EXPECT_TRUE(Bytes().contains(QByteArray("longer=" + longer.toUtf8() + "\n")));
}

TEST_F(IniFileTest, SeesChangesMadeByOthers) {
  TIniFile ini(path);
  // Writing and reading first gives the object a chance to hold the old content, which the later
  // reads must not return.
  ASSERT_TRUE(ini.WriteString(S("S"), S("k"), S("first")));
  EXPECT_EQ(ini.ReadString(S("S"), S("k"), QString()), S("first"));
  // Same size, written right away: a check of size and time alone would miss it.
  Put("[S]\nk=other\n");
  EXPECT_EQ(ini.ReadString(S("S"), S("k"), QString()), S("other"));
  // A file that has vanished reads like one that never existed: the default, not the last known
  // value.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(ini.ReadString(S("S"), S("k"), S("gone")), S("gone"));
}

// No input may make reading fail; the worst outcome is the default. Names are trimmed, a header
// may lack its ], and a section that appears again, even in another letter case, adds its keys to
// the first. The UTF-16 and junk cases need Raw because they hold NUL bytes.
TEST_F(IniFileTest, ReadsMalformedFilesLeniently) {
  const struct {
    const char* name;
    QByteArray bytes;
    const char* value;  // of [S] k, "-" for the default
  } cases[] = {
      {"utf-8 mark", "\xEF\xBB\xBF[S]\nk=\xC3\xA4\n", "ä"},
      {"crlf", "[S]\r\nk=v\r\n", "v"},
      {"old mac line ends", "[S]\rk=v\r", "v"},
      {"no final line end", "[S]\nk=v", "v"},
      {"spaces around names", "  [ S ]  \n  k  =  v  \n", "v"},
      {"duplicate key, first counts", "[S]\nk=first\nk=second\n", "first"},
      {"duplicate section", "[S]\nother=1\n[T]\nk=t\n[s]\nk=second section\n", "second section"},
      {"key before any section", "k=orphan\n[S]\n", "-"},
      {"lines without =", "[S]\njust text\nk\n=\n=v\nk=v\n", "v"},
      {"comment", "[S]\n;k=commented\nk=v\n", "v"},
      {"header without ]", "[S\nk=v\n", "v"},
      {"empty file", "", "-"},
      {"not utf-8 reads as latin-1", "[S]\nk=\xE4\xFC\n", "äü"},
      {"utf-16 with mark", Raw("\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0\n\0"), "v"},
      {"binary junk", Raw("\x00\x01\xFF\xFE\x80[\x00]=\n[S]\nk=v\n\xC3\x00"), "v"},
      {"only junk", Raw("\x00\x00\xFF[\n]\x80=\x00"), "-"},
  };
  for (const auto& c : cases) {
    Put(c.bytes);
    TIniFile ini(path);
    const QString expected = QString::fromUtf8(c.value) == S("-") ? S("default") : QString::fromUtf8(c.value);
    EXPECT_EQ(ini.ReadString(S("S"), S("k"), S("default")), expected) << c.name;
    // Lines without = or without a name must not be listed as keys. The largest valid count is
    // two, in the duplicate section case: other and k.
    EXPECT_LE(ini.ReadSection(S("S")).size(), 2) << c.name;
  }
}

TEST_F(IniFileTest, ListsSectionsKeysAndValuesInFileOrder) {
  Put("top=ignored\n[Projects]\n2=c\n0=a\n1=b\nbad line\n0=dup\n[Other]\nx=1\n[projects]\n9=z\n[Empty]\n");
  TIniFile ini(path);
  // [projects] is merged into [Projects], so 9 follows 1. The second 0 and the line without = are
  // left out, and top belongs to no section.
  EXPECT_EQ(ini.ReadSection(S("Projects")), (QStringList{S("2"), S("0"), S("1"), S("9")}));
  EXPECT_EQ(ini.ReadSectionValues(S("PROJECTS")), (QStringList{S("2=c"), S("0=a"), S("1=b"), S("9=z")}));
  EXPECT_EQ(ini.ReadSections(), (QStringList{S("Projects"), S("Other"), S("Empty")}));
  EXPECT_TRUE(ini.SectionExists(S("Other")));
  // A section exists only if it holds a key, so [Empty] is listed by ReadSections and still
  // reported as absent here.
  EXPECT_FALSE(ini.SectionExists(S("Empty")));
  EXPECT_FALSE(ini.SectionExists(S("Missing")));
  EXPECT_TRUE(ini.ValueExists(S("Projects"), S("9")));
  EXPECT_FALSE(ini.ValueExists(S("Other"), S("9")));
}

TEST_F(IniFileTest, KeepsEveryUntouchedLineOnWriting) {
  Put("; written by hand\r\n[Unknown]\r\nkeep=me\r\n\r\n[Settings]\r\nZ=1\r\nDefaultPanel=0\r\n;note\r\n\r\n"
      "[Last]\r\nq=\xC3\xA4\r\n");
  TIniFile ini(path);
  ASSERT_TRUE(ini.WriteInteger(S("Settings"), S("DefaultPanel"), 4));
  ASSERT_TRUE(ini.WriteString(S("Settings"), S("defFtpHost"), S("h")));
  ASSERT_TRUE(ini.WriteString(S("New"), S("n"), S("1")));
  // New lines take over the file's CRLF. A new key goes after the section's last non-blank line,
  // here ;note, so the blank line before [Last] still separates the sections. A new section goes
  // to the end.
  EXPECT_EQ(Bytes(),
            "; written by hand\r\n[Unknown]\r\nkeep=me\r\n\r\n[Settings]\r\nZ=1\r\nDefaultPanel=4\r\n;note\r\n"
            "defFtpHost=h\r\n\r\n[Last]\r\nq=\xC3\xA4\r\n[New]\r\nn=1\r\n");
}

TEST_F(IniFileTest, DeletesKeysAndErasesSections) {
  Put("[A]\nk=1\nk=2\nm=3\n[B]\nx=1\n[a]\nk=4\nn=5\n");
  TIniFile ini(path);
  // Every k in every section of that name goes: 1, 2 and 4. If only the first were removed, k=2
  // would become the value and the key would seem to live on.
  ASSERT_TRUE(ini.DeleteKey(S("a"), S("K")));
  EXPECT_EQ(Bytes(), "[A]\nm=3\n[B]\nx=1\n[a]\nn=5\n");
  ASSERT_TRUE(ini.EraseSection(S("A")));
  EXPECT_EQ(Bytes(), "[B]\nx=1\n");
  EXPECT_FALSE(ini.SectionExists(S("A")));
}

// A line break in a value would add lines of its own, as the third case tries with a [Projects]
// section. The refused names would not read back as written: a=b would split into key a, ;k would
// be a comment, and outer spaces would be trimmed.
TEST_F(IniFileTest, RefusesNamesAndValuesThatCannotBeStored) {
  Put("[S]\nk=old\n");
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"S", "k", "two\nlines"},  {"S", "k", "cr\rinside"}, {"S", "k", "x\n[Projects]\n0=/evil.vuv"},
      {"S]x", "k", "v"},         {"", "k", "v"},           {" S", "k", "v"},
      {"S\n", "k", "v"},         {"S", "", "v"},           {"S", "a=b", "v"},
      {"S", "[k", "v"},          {"S", ";k", "v"},         {"S", "k ", "v"},
  };
  TIniFile ini(path);
  for (const auto& c : cases) {
    EXPECT_FALSE(ini.WriteString(S(c.section), S(c.key), S(c.value))) << c.section << "/" << c.key;
    EXPECT_EQ(Bytes(), "[S]\nk=old\n") << c.section << "/" << c.key;
  }
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const QByteArray old = "[Settings]\nDefaultPanel=1\n[Keep]\nx=y\n";
  Put(old);
  const QStringList before = Entries();
  // The folder loses its write permission while the file keeps its own, so no file can be created
  // or renamed in it.
  ASSERT_TRUE(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // Both start as true, so the checks after the block pass only if the calls really returned
  // false.
  bool ok = true;
  bool batchOk = true;
  {
    WithoutFileOverride guard;
    TIniFile ini(path);
    ok = ini.WriteInteger(S("Settings"), S("DefaultPanel"), 5);
    EXPECT_EQ(ini.LastError(), S("Unable to write to ") + path);
    ini.BeginUpdate();
    ini.WriteString(S("Settings"), S("a"), S("1"));
    ini.EraseSection(S("Keep"));
    EXPECT_EQ(ini.ReadString(S("Settings"), S("a"), QString()), S("1"));
    batchOk = ini.EndUpdate();
    // Reading still works.
    EXPECT_EQ(ini.ReadInteger(S("Settings"), S("DefaultPanel"), 0), 1);
  }
  // Permissions are given back before the checks, so that the folder can be changed and cleaned up
  // again whatever they find.
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(batchOk);
  EXPECT_EQ(Bytes(), old);
  EXPECT_EQ(Entries(), before);
}

// Reads fall back to the default, but changes must fail: the folder is writable, so a file built
// from the seemingly empty content could replace the real one. DeleteKey returns false here,
// unlike for a missing file.
TEST_F(IniFileTest, UnreadableFileIsNeverReplaced) {
  const QByteArray old = "[Settings]\nDefaultPanel=3\n";
  Put(old);
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
  {
    WithoutFileOverride guard;
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(S("Settings"), S("DefaultPanel"), 0), 0);
    EXPECT_FALSE(ini.WriteString(S("Settings"), S("defFtpHost"), S("h")));
    EXPECT_FALSE(ini.DeleteKey(S("Settings"), S("DefaultPanel")));
    EXPECT_FALSE(ini.EraseSection(S("Settings")));
    ini.BeginUpdate();
    EXPECT_FALSE(ini.WriteString(S("Settings"), S("defFtpHost"), S("h")));
    EXPECT_FALSE(ini.EndUpdate());
  }
  // Needed before Bytes(), which could not read the file without it when the tests do not run as
  // root.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(Bytes(), old);
}

// The path exists but is no file, so it must not be treated as missing and replaced.
TEST_F(IniFileTest, FolderInPlaceOfTheFileReadsEmptyAndRefusesWrites) {
  ASSERT_TRUE(QDir().mkpath(path));
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString(S("S"), S("k"), S("d")), S("d"));
  EXPECT_FALSE(ini.WriteString(S("S"), S("k"), S("v")));
  EXPECT_FALSE(ini.LastError().isEmpty());
  EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(IniFileTest, BatchWritesOnceAtTheEnd) {
  Put("[Keep]\nx=1\n");
  TIniFile ini(path);
  ini.BeginUpdate();
  ASSERT_TRUE(ini.WriteString(S("S"), S("a"), S("1")));
  ini.BeginUpdate();
  ASSERT_TRUE(ini.WriteInteger(S("S"), S("b"), 2));
  // The inner end only lowers the nesting and stores nothing; the file is written by the outermost
  // one.
  EXPECT_TRUE(ini.EndUpdate());
  ASSERT_TRUE(ini.DeleteKey(S("Keep"), S("x")));
  // Reads inside the batch see its pending changes; the file is still the old one.
  EXPECT_EQ(ini.ReadInteger(S("S"), S("b"), 0), 2);
  EXPECT_FALSE(ini.ValueExists(S("Keep"), S("x")));
  EXPECT_EQ(Bytes(), "[Keep]\nx=1\n");
  EXPECT_FALSE(ini.WriteString(S("S"), S("bad"), S("x\ny")));
  EXPECT_FALSE(ini.EndUpdate());  // the refused write is reported
  // The refused write spoils the result of EndUpdate but not the batch: the valid changes are
  // stored. [Keep] stays as a bare header after losing its only key.
  EXPECT_EQ(Bytes(), "[Keep]\n[S]\na=1\nb=2\n");
  EXPECT_TRUE(ini.EndUpdate());  // unbalanced: nothing happens
}

// Two levels are left open, and the destructor still stores the change whatever the depth. The
// inner block makes it run before the file is read.
TEST_F(IniFileTest, BatchLeftOpenIsStoredOnDestruction) {
  {
    TIniFile ini(path);
    ini.BeginUpdate();
    ini.BeginUpdate();
    ini.WriteString(S("S"), S("a"), S("1"));
  }
  EXPECT_EQ(Bytes(), "[S]\na=1\n");
}

}  // namespace
