#pragma once
// The user's choices kept in the settings file between runs, and the routines
// that read them at start and write them at shutdown or when they change.
//
// The FTP password is never stored in this file: it is neither read from it
// nor written to it, and writing the FTP defaults removes a password that an
// older version left there.

#include <QString>

#include <array>

class TIniFile;

struct TPreference {
  QString OpenPath;
  QString SavePath;
  QString PublishPath;
  // File order of the "Projects" section: entry 0 is the oldest; used entries
  // are packed from index 0, the rest are empty.
  std::array<QString, 10> RecentProjects;
};

struct TIconSelectPreference {
  int DefaultType = 0;
  // Entry 0 is the most recent.
  std::array<QString, 5> RecentUsedIcon;
};

// The five most recent data files of one kind of import, newest first.
struct TRecentDataFile {
  std::array<QString, 5> DataFile;
};
struct TPlaceMarkDataFile : TRecentDataFile {};
struct TLineDataFile : TRecentDataFile {};
struct TCurveDataFile : TRecentDataFile {};
struct TLabelDataFile : TRecentDataFile {};

struct TFtpDefaults {
  QString DefFtpHost;
  QString DefFtpUser;
  QString DefFtpPass;  // held in memory only
  QString DefFtpDir;
  QString DefFtpPort = QStringLiteral("21");
  QString DefFtpTransferMode = QStringLiteral("active");
};

// Everything the main window reads from the settings file when it is first
// shown (the recent projects are read separately, each time they are used).
struct TStartSettings {
  int DefaultPanel = 0;
  TFtpDefaults FtpDefaults;
  TPreference Preference;
  TIconSelectPreference IconSelectPreference;
  TPlaceMarkDataFile PlaceMarkDataFiles;
  TLineDataFile LineDataFiles;
  TCurveDataFile CurveDataFiles;
  TLabelDataFile LabelDataFiles;
  bool ShowSecureReminder = true;
};

// Reads the start values in start order; missing keys give the defaults.
// Preference.RecentProjects is left as it is; FtpDefaults.DefFtpPass is emptied.
void ReadStartSettings(TIniFile& ini, TStartSettings& settings);
// Writes every key of the shutdown in one file write, empty values included.
// Neither the FTP defaults nor the recent projects are written here.
bool WriteShutdownSettings(TIniFile& ini, const TStartSettings& settings);

// The FTP defaults of section "Settings" (the password excepted).
TFtpDefaults ReadFtpDefaults(TIniFile& ini);
// Writes the FTP defaults at once, without the password, and removes a
// stored password key.
bool WriteFtpDefaults(TIniFile& ini, const TFtpDefaults& ftp);

// Replaces all ten entries by the values of section "Projects" in file order
// (empty values skipped, at most ten).
void ReadRecentProjects(TIniFile& ini, TPreference& preference);
// Erases section "Projects" and writes the non-empty entries in order under
// the keys "0", "1", ... without gaps.
bool WriteRecentProjects(TIniFile& ini, const TPreference& preference);

QString ReadFullPathEmbedLink(TIniFile& ini);
bool WriteFullPathEmbedLink(TIniFile& ini, const QString& link);
