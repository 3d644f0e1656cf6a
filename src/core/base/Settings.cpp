/*
 * Moves the settings structures to and from named keys of a TIniFile; a key that is missing reads
 * as the default passed here. Start and shutdown share one table of recent-file sections, which
 * keeps their key names in step. Routines that touch several keys one by one do so between
 * BeginUpdate and EndUpdate, and such writers return only what EndUpdate reports. FTP defaults and
 * recent projects have their own writers, so a shutdown write leaves those keys alone.
 */
#include "core/base/Settings.h"

#include "core/base/IniFile.h"

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kPreference = QStringLiteral("Preference");
const QString kIconSelect = QStringLiteral("IconSelect");
const QString kAppPreference = QStringLiteral("AppPreference");
const QString kProjects = QStringLiteral("Projects");
const QString kDefFtpPass = QStringLiteral("defFtpPass");

QString Indexed(const char* name, int i) { return QLatin1String(name) + QString::number(i); }

// The four recent data-file sections with their records, in the order they
// are read and written.
template <typename Settings>
auto DataFileRecords(Settings& s) {
  // The pointers lead into `s`, so the array must not outlive it. Because their type is deduced
  // from `s`, the reader gets writable arrays and the writer, passing const settings, gets
  // read-only ones.
  return std::array<std::pair<QString, decltype(&s.PlaceMarkDataFiles.DataFile)>, 4>{{
      {QStringLiteral("RecentPlaceMarkDataFile"), &s.PlaceMarkDataFiles.DataFile},
      {QStringLiteral("RecentLineDataFile"), &s.LineDataFiles.DataFile},
      {QStringLiteral("RecentCurveDataFile"), &s.CurveDataFiles.DataFile},
      {QStringLiteral("RecentLabelDataFile"), &s.LabelDataFiles.DataFile},
  }};
}

}  // namespace

void ReadStartSettings(TIniFile& ini, TStartSettings& s) {
  // One look at the file for all keys.
  ini.BeginUpdate();
  s.DefaultPanel = ini.ReadInteger(kSettings, QStringLiteral("DefaultPanel"), 0);
  // ReadFtpDefaults opens its own update inside this one, so this relies on BeginUpdate and
  // EndUpdate being nestable. It returns a fresh structure, which is why a password held in `s` is
  // lost here.
  s.FtpDefaults = ReadFtpDefaults(ini);
  s.Preference.OpenPath = ini.ReadString(kPreference, QStringLiteral("OpenPath"), QString());
  s.Preference.SavePath = ini.ReadString(kPreference, QStringLiteral("SavePath"), QString());
  s.Preference.PublishPath = ini.ReadString(kPreference, QStringLiteral("PublishPath"), QString());
  s.IconSelectPreference.DefaultType = ini.ReadInteger(kIconSelect, QStringLiteral("DefaultType"), 0);
  // The bound must match the array size in the header; the keys run from "RecentUsedIcon0", the
  // most recent, to "RecentUsedIcon4".
  for (int i = 0; i < 5; ++i)
    s.IconSelectPreference.RecentUsedIcon[i] = ini.ReadString(kIconSelect, Indexed("RecentUsedIcon", i), QString());
  for (const auto& [section, files] : DataFileRecords(s))
    for (int i = 0; i < 5; ++i) (*files)[i] = ini.ReadString(section, Indexed("DataFile", i), QString());
  s.ShowSecureReminder = ini.ReadBool(kAppPreference, QStringLiteral("ShowSecureReminder"), true);
  ini.EndUpdate();
}

// Keys and sections must stay the same as in ReadStartSettings, or a choice is saved but not found
// at the next start.
bool WriteShutdownSettings(TIniFile& ini, const TStartSettings& s) {
  ini.BeginUpdate();
  ini.WriteInteger(kSettings, QStringLiteral("DefaultPanel"), s.DefaultPanel);
  ini.WriteString(kPreference, QStringLiteral("OpenPath"), s.Preference.OpenPath);
  ini.WriteString(kPreference, QStringLiteral("SavePath"), s.Preference.SavePath);
  ini.WriteString(kPreference, QStringLiteral("PublishPath"), s.Preference.PublishPath);
  ini.WriteInteger(kIconSelect, QStringLiteral("DefaultType"), s.IconSelectPreference.DefaultType);
  for (int i = 0; i < 5; ++i)
    ini.WriteString(kIconSelect, Indexed("RecentUsedIcon", i), s.IconSelectPreference.RecentUsedIcon[i]);
  // Empty slots are written too; skipping them would leave an older path under the key, and it
  // would return at the next start.
  for (const auto& [section, files] : DataFileRecords(s))
    for (int i = 0; i < 5; ++i) ini.WriteString(section, Indexed("DataFile", i), (*files)[i]);
  ini.WriteBool(kAppPreference, QStringLiteral("ShowSecureReminder"), s.ShowSecureReminder);
  return ini.EndUpdate();
}

TFtpDefaults ReadFtpDefaults(TIniFile& ini) {
  TFtpDefaults ftp;
  ini.BeginUpdate();
  ftp.DefFtpHost = ini.ReadString(kSettings, QStringLiteral("defFtpHost"), QString());
  ftp.DefFtpUser = ini.ReadString(kSettings, QStringLiteral("defFtpUser"), QString());
  // The password is not kept in this file: DefFtpPass stays empty.
  ftp.DefFtpDir = ini.ReadString(kSettings, QStringLiteral("defFtpDir"), QString());
  // The port is handled as text, so nothing here checks that it is a number. Both this default and
  // the transfer mode's repeat the initial values in TFtpDefaults and should change together with
  // them.
  ftp.DefFtpPort = ini.ReadString(kSettings, QStringLiteral("defFtpPort"), QStringLiteral("21"));
  ftp.DefFtpTransferMode = ini.ReadString(kSettings, QStringLiteral("defFtpTransferMode"), QStringLiteral("active"));
  ini.EndUpdate();
  return ftp;
}

bool WriteFtpDefaults(TIniFile& ini, const TFtpDefaults& ftp) {
  ini.BeginUpdate();
  ini.WriteString(kSettings, QStringLiteral("defFtpHost"), ftp.DefFtpHost);
  ini.WriteString(kSettings, QStringLiteral("defFtpUser"), ftp.DefFtpUser);
  // A password in `ftp` is ignored, and the deletion belongs to the same update as the writes
  // around it.
  ini.DeleteKey(kSettings, kDefFtpPass);
  ini.WriteString(kSettings, QStringLiteral("defFtpDir"), ftp.DefFtpDir);
  ini.WriteString(kSettings, QStringLiteral("defFtpPort"), ftp.DefFtpPort);
  ini.WriteString(kSettings, QStringLiteral("defFtpTransferMode"), ftp.DefFtpTransferMode);
  return ini.EndUpdate();
}

void ReadRecentProjects(TIniFile& ini, TPreference& preference) {
  // Clearing first keeps old entries from surviving when the section holds fewer projects than
  // before.
  preference.RecentProjects.fill(QString());
  std::size_t n = 0;
  for (const QString& line : ini.ReadSectionValues(kProjects)) {
    // Only the first "=" separates key and value, so "0=/a=b" gives "/a=b". Without any "=",
    // indexOf gives -1 and the whole line is taken. The key itself is not looked at; the order of
    // lines decides.
    const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    if (value.isEmpty()) continue;
    // Tested before storing, so `n` never indexes past the array; further values are dropped.
    if (n == preference.RecentProjects.size()) break;
    preference.RecentProjects[n++] = value;
  }
}

bool WriteRecentProjects(TIniFile& ini, const TPreference& preference) {
  ini.BeginUpdate();
  // Without the erase, a shorter list would leave higher-numbered keys of the longer one behind.
  ini.EraseSection(kProjects);
  int key = 0;
  // `key` advances only when an entry is written: "a", "", "b" become 0=a and 1=b.
  for (const QString& path : preference.RecentProjects)
    if (!path.isEmpty()) ini.WriteString(kProjects, QString::number(key++), path);
  return ini.EndUpdate();
}

QString ReadFullPathEmbedLink(TIniFile& ini) {
  return ini.ReadString(kSettings, QStringLiteral("FullPathEmbedLink"), QString());
}

bool WriteFullPathEmbedLink(TIniFile& ini, const QString& link) {
  return ini.WriteString(kSettings, QStringLiteral("FullPathEmbedLink"), link);
}
