/*
 * Turns the lines of a server's listing into entries for the folder browser. Each line goes to the
 * machine parser or, through ListEntry, to the Unix or DOS one; a parser that finds no entry
 * returns nullopt and the line is dropped. The parsers share no state, so one odd line cannot
 * spoil the next.
 */
#include "core/publish/FtpListing.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

std::optional<TRemoteEntry> MachineEntry(const QString& line) {
  // The first blank ends the facts and all after it is the name: "type=dir;size=0; my folder"
  // gives the folder "my folder".
  const qsizetype space = line.indexOf(QLatin1Char(' '));
  if (space < 0) return std::nullopt;
  TRemoteEntry entry;
  entry.Name = line.mid(space + 1);
  for (const QString& fact : line.left(space).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString key = fact.section(QLatin1Char('='), 0, 0).toLower();
    // Taken from the first "=" to the end, as a link's value holds another one:
    // "OS.unix=slink:/a".
    const QString value = fact.section(QLatin1Char('='), 1).toLower();
    if (key == QLatin1String("type")) {
      // The listed folder itself and its parent are no rows.
      if (value == QLatin1String("cdir") || value == QLatin1String("pdir")) return std::nullopt;
      entry.IsFolder = value == QLatin1String("dir");
      entry.IsLink = value.startsWith(QLatin1String("os.unix=slink")) ||
                     value.startsWith(QLatin1String("os.unix=symlink"));
    }
  }
  return entry;
}

bool IsMonth(QStringView word) {
  static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
  if (word.size() != 3) return false;
  return std::any_of(std::begin(months), std::end(months),
                     [&](const char* m) { return word.compare(QLatin1String(m), Qt::CaseInsensitive) == 0; });
}

bool IsUnixMode(const QString& line) {
  // Not anchored at the end, so a mark after the nine permission letters does no harm.
  static const QRegularExpression mode(QStringLiteral("^[-dlbcpsD][-rwxsStTlL]{9}"));
  return mode.match(line).hasMatch();
}

// A Unix line: the name follows the date (month, day, time or year) after
// one blank.
std::optional<TRemoteEntry> UnixEntry(const QString& line) {
  static const QRegularExpression date(
      QStringLiteral("\\s(\\S{3})\\s+(\\d{1,2})\\s+(\\d{1,2}:\\d{2}|\\d{4}) (.+)$"));
  QString name;
  // Owner, group and size columns can look like a date. In "-rw-r--r-- 1 bob 50 2048 Mar 5 10:15 a
  // b.txt" the first match is "bob 50 2048"; bob is no month, so the search resumes at that word,
  // finds "Mar 5 10:15" and takes "a b.txt".
  for (qsizetype from = 0;;) {
    const QRegularExpressionMatch match = date.match(line, from);
    if (!match.hasMatch()) break;
    if (IsMonth(match.capturedView(1))) {
      name = match.captured(4);
      break;
    }
    from = match.capturedStart(1);
  }
  if (name.isEmpty()) return std::nullopt;
  TRemoteEntry entry;
  entry.IsFolder = line.at(0) == QLatin1Char('d');
  entry.IsLink = line.at(0) == QLatin1Char('l');
  if (entry.IsLink) {
    // Cut only for links, since a plain file may have " -> " in its name.
    const qsizetype arrow = name.indexOf(QStringLiteral(" -> "));
    if (arrow > 0) name.truncate(arrow);
  }
  entry.Name = name;
  return entry;
}

std::optional<TRemoteEntry> DosEntry(const QString& line) {
  // All blanks before the name are skipped here, whereas the Unix pattern takes exactly one and
  // leaves further ones in the name.
  static const QRegularExpression dos(QStringLiteral(
      "^\\d{1,2}-\\d{1,2}-\\d{2,4}\\s+\\d{1,2}:\\d{2}(?:\\s*[AaPp][Mm])?\\s+(<DIR>|\\d[\\d,.]*)\\s+(\\S.*)$"));
  const QRegularExpressionMatch match = dos.match(line);
  if (!match.hasMatch()) return std::nullopt;
  TRemoteEntry entry;
  entry.IsFolder = match.captured(1).compare(QLatin1String("<DIR>"), Qt::CaseInsensitive) == 0;
  entry.Name = match.captured(2);
  return entry;
}

bool IsSummary(const QString& line) {
  static const QRegularExpression total(QStringLiteral("^total\\s+\\d+\\s*$"), QRegularExpression::CaseInsensitiveOption);
  return total.match(line).hasMatch();
}

std::optional<TRemoteEntry> ListEntry(const QString& line) {
  if (IsSummary(line)) return std::nullopt;
  // A line with a Unix mode but no date is dropped, not tried as DOS.
  if (IsUnixMode(line)) return UnixEntry(line);
  return DosEntry(line);
}

}  // namespace

std::vector<TRemoteEntry> ParseFtpListing(const QStringList& lines, bool machineFormat) {
  std::vector<TRemoteEntry> entries;
  for (QString line : lines) {
    while (line.endsWith(QLatin1Char('\r')) || line.endsWith(QLatin1Char('\n'))) line.chop(1);
    const std::optional<TRemoteEntry> entry = machineFormat ? MachineEntry(line) : ListEntry(line);
    if (!entry || entry->Name.isEmpty() || entry->Name == QLatin1String(".") || entry->Name == QLatin1String(".."))
      continue;
    entries.push_back(*entry);
  }
  // Must be the stable form, which keeps the server's order within both groups. A link counts
  // among the files, as its IsFolder is false.
  std::stable_partition(entries.begin(), entries.end(), [](const TRemoteEntry& e) { return e.IsFolder; });
  return entries;
}

QStringList RemoteNames(const std::vector<TRemoteEntry>& entries) {
  QStringList names;
  for (const TRemoteEntry& entry : entries) names.append(entry.Name);
  return names;
}
