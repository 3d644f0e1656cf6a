#pragma once
// The rows of the remote folder browser from a server's listing: MLSD lines,
// or LIST lines in the Unix or the DOS format, the format chosen line by line.
// Names are kept exactly as the server gives them (blanks, commas and quotes
// included); a symbolic link is shown by its own name. Summary lines
// ("total 12"), lines of no known format, "." and ".." give no row.

#include <QString>
#include <QStringList>

#include <vector>

struct TRemoteEntry {
  QString Name;
  bool IsFolder = false;
  bool IsLink = false;

  bool operator==(const TRemoteEntry&) const = default;
};

// One row per entry, folders first, each group in the server's order.
std::vector<TRemoteEntry> ParseFtpListing(const QStringList& lines, bool machineFormat);
// The names of the listing's folders and files.
QStringList RemoteNames(const std::vector<TRemoteEntry>& entries);
