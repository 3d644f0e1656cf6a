/*
 * Reads and edits INI text as a list of raw lines, searched afresh by each call, so untouched
 * lines go back with their text intact. A read takes a Document from Current, which decodes and
 * splits the file, and looks through it with FindKeyLine, SectionBodies or Entries. An edit goes
 * through Change, which runs one of the Apply functions on a Document and passes the result to
 * Save. Between BeginUpdate and the outermost EndUpdate, updateDepth_ is above zero and both paths
 * work on pending_ instead of the file, with pendingDirty_ and pendingFailed_ carrying the outcome
 * to the final save.
 */
#include "core/base/IniFile.h"


#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

#include "core/base/AtomicFile.h"
#include "core/base/uLibrary.h"

namespace {

using Document = TIniFile::Document;

struct Entry {
  QString key;
  QString value;
};

// A header without its closing bracket still counts, with the rest of the line as its name; text
// after the first "]" is ignored, so "[ Main ] x" gives "Main".
QString SectionName(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith(QLatin1Char('['))) return QString();
  const qsizetype close = t.indexOf(QLatin1Char(']'));
  return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool IsSectionLine(const QString& line) { return line.trimmed().startsWith(QLatin1Char('[')); }

// Splits at the first "=", so "a=b=c" is key "a" with value "b=c". A value may be empty, a key may
// not: "=x" is no entry.
std::optional<Entry> ParseEntry(const QString& line) {
  const QString t = line.trimmed();
  if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('['))) return std::nullopt;
  const qsizetype eq = t.indexOf(QLatin1Char('='));
  if (eq <= 0) return std::nullopt;
  Entry e{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
  if (e.key.isEmpty()) return std::nullopt;
  return e;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Line ranges [begin, end) of the bodies of every section named `section`.
QList<std::pair<qsizetype, qsizetype>> SectionBodies(const Document& doc, const QString& section) {
  QList<std::pair<qsizetype, qsizetype>> bodies;
  // -1 means the scan is outside a matching section. For lines "[A]", "x=1", "[B]", "[a]", "y=2"
  // and the name "A", the result is {1, 2} and {4, 5}.
  qsizetype begin = -1;
  for (qsizetype i = 0; i < doc.lines.size(); ++i) {
    if (!IsSectionLine(doc.lines[i])) continue;
    if (begin >= 0) bodies.append({begin, i});
    begin = SameName(SectionName(doc.lines[i]), section) ? i + 1 : -1;
  }
  // The last section has no header after it to close it, so it runs to the end of the document.
  if (begin >= 0) bodies.append({begin, doc.lines.size()});
  return bodies;
}

// Index of the line that holds the key (first occurrence), or -1.
qsizetype FindKeyLine(const Document& doc, const QString& section, const QString& ident) {
  for (const auto& [begin, end] : SectionBodies(doc, section))
    for (qsizetype i = begin; i < end; ++i) {
      const auto e = ParseEntry(doc.lines[i]);
      if (e && SameName(e->key, ident)) return i;
    }
  return -1;
}

QList<Entry> Entries(const Document& doc, const QString& section) {
  QList<Entry> entries;
  for (const auto& [begin, end] : SectionBodies(doc, section))
    for (qsizetype i = begin; i < end; ++i) {
      auto e = ParseEntry(doc.lines[i]);
      if (!e) continue;
      // Only the first of duplicate keys is kept, across all sections of the name, so listings
      // agree with the line FindKeyLine picks.
      const bool seen = std::any_of(entries.cbegin(), entries.cend(),
                                    [&](const Entry& x) { return SameName(x.key, e->key); });
      if (!seen) entries.append(*e);
    }
  return entries;
}

QString CutValue(QString value) {
  if (value.size() <= TIniFile::MaxValueLength) return value;
  qsizetype n = TIniFile::MaxValueLength;
  // Never leave half of a surrogate pair at the end.
  if (value.at(n - 1).isHighSurrogate()) --n;
  return value.left(n);
}

bool HasLineBreak(const QString& s) {
  return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

bool ValidSectionName(const QString& s) {
  return !s.isEmpty() && s == s.trimmed() && !s.contains(QLatin1Char(']')) && !HasLineBreak(s);
}

bool ValidKeyName(const QString& s) {
  return !s.isEmpty() && s == s.trimmed() && !s.contains(QLatin1Char('=')) &&
         !s.startsWith(QLatin1Char('[')) && !s.startsWith(QLatin1Char(';')) && !HasLineBreak(s);
}

QString DecodeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE")) {
    QStringDecoder d(QStringDecoder::Utf16LE);
    return d.decode(bytes.mid(2));
  }
  if (bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(QStringDecoder::Utf16BE);
    return d.decode(bytes.mid(2));
  }
  // One invalid UTF-8 sequence turns the whole text to Latin-1, not just the bytes at fault. Save
  // encodes as UTF-8 whatever was read here.
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The first "\n" decides the line end for the whole document, so a file with mixed line ends comes
// out uniform after a save. A lone "\r" also splits lines but leaves `eol` at "\n".
Document Parse(const QString& text) {
  Document doc;
  const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
  if (firstBreak > 0 && text.at(firstBreak - 1) == QLatin1Char('\r')) doc.eol = QStringLiteral("\r\n");
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
    doc.lines.append(text.mid(start, i - start));
    // Steps over the "\n" of a "\r\n" pair, which would otherwise yield an extra empty line.
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  // Keeps a last line that has no break after it; a break at the very end adds no empty line.
  if (start < text.size()) doc.lines.append(text.mid(start));
  return doc;
}

std::optional<int> ParseInteger(const QString& text) {
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    const QString digits = text.mid(2);
    if (digits.isEmpty()) return std::nullopt;
    // Each digit is checked here because toUInt alone would also take forms such as a second "0x"
    // prefix.
    for (const QChar c : digits) {
      const char16_t u = c.unicode();
      const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
      if (!hex) return std::nullopt;
    }
    bool ok = false;
    const uint v = digits.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // Values above the int range wrap to negative ones: "0xFFFFFFFF" reads as -1.
    return static_cast<int>(v);
  }
  bool ok = false;
  // Base 10 is fixed, so a leading zero does not mean octal: "010" is 10.
  const int v = text.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return v;
}

// The edits. Each returns whether the document changed.

bool ApplyWrite(Document& doc, const QString& section, const QString& ident, const QString& value) {
  const qsizetype at = FindKeyLine(doc, section, ident);
  if (at >= 0) {
    // Keep the key's spelling as it stands in the file.
    const QString line = doc.lines[at];
    doc.lines[at] = line.left(line.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + value;
    return true;
  }
  const auto bodies = SectionBodies(doc, section);
  const QString newLine = ident + QLatin1Char('=') + value;
  if (bodies.isEmpty()) {
    doc.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    doc.lines.append(newLine);
    return true;
  }
  // After the section's last non-blank line, so a blank line before the next
  // section stays where it is.
  auto [begin, end] = bodies.first();
  while (end > begin && doc.lines[end - 1].trimmed().isEmpty()) --end;
  // A section with no lines, or only blank ones, has `end` equal to `begin` here, and the key goes
  // directly below the header. When several sections share the name, the first one gets the key.
  doc.lines.insert(end, newLine);
  return true;
}

// Removes every duplicate, since a later one left behind would become the key's value. The unused
// last parameter is there to fit the function pointer that Change takes.
bool ApplyDeleteKey(Document& doc, const QString& section, const QString& ident, const QString&) {
  bool changed = false;
  for (qsizetype at; (at = FindKeyLine(doc, section, ident)) >= 0;) {
    doc.lines.removeAt(at);
    changed = true;
  }
  return changed;
}

bool ApplyEraseSection(Document& doc, const QString& section, const QString&, const QString&) {
  bool changed = false;
  // The ranges are computed again after each removal because the line indexes have shifted.
  for (auto bodies = SectionBodies(doc, section); !bodies.isEmpty(); bodies = SectionBodies(doc, section)) {
    const auto [begin, end] = bodies.first();
    doc.lines.remove(begin - 1, end - begin + 1);
    changed = true;
  }
  return changed;
}

}  // namespace

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {}

TIniFile::~TIniFile() {
  if (updateDepth_ > 0) {
    // Dropping the depth to 1 makes this EndUpdate the outermost one, so the group is stored
    // however deeply it was nested. Its result is lost here; a caller who needs it must call
    // EndUpdate itself.
    updateDepth_ = 1;
    EndUpdate();
  }
}

TIniFile::Document TIniFile::Current() const {
  if (updateDepth_ > 0) return pending_;
  if (!QFileInfo(fileName_).isFile()) {
    Document doc;
    // A folder of that name cannot be replaced by a file either.
    doc.readable = !QFileInfo::exists(fileName_);
    return doc;
  }
  QFile file(fileName_);
  if (!file.open(QIODevice::ReadOnly)) {
    Document doc;
    doc.readable = false;
    return doc;
  }
  return Parse(DecodeText(file.readAll()));
}

bool TIniFile::Save(const Document& doc) {
  lastError_.clear();
  bool ok = doc.readable;
  if (ok) {
    QString text;
    // Every line gets a line end, including a last one that had none in the file.
    for (const QString& line : doc.lines) text += line + doc.eol;
    ok = WriteFileAtomically(fileName_, text.toUtf8(), TLinkAtName::WriteThrough);
  }
  if (!ok) lastError_ = FormatText(QStringLiteral("Unable to write to %s"), {fileName_});
  return ok;
}

bool TIniFile::Change(bool (*apply)(Document&, const QString&, const QString&, const QString&),
                      const QString& section, const QString& ident, const QString& value) {
  if (updateDepth_ > 0) {
    if (!pending_.readable) {
      pendingFailed_ = true;
      return false;
    }
    // The flag is only ever added to, so a later edit that changes nothing cannot cancel an
    // earlier one. The edit reports true at this point; whether it reaches the disk is known at
    // the outermost EndUpdate.
    pendingDirty_ |= apply(pending_, section, ident, value);
    return true;
  }
  Document doc = Current();
  // An unreadable file may hold the key: deleting or writing cannot be done.
  if (!doc.readable) return Save(doc);
  // Deleting something that is not there succeeds without rewriting the file or creating a missing
  // one.
  if (!apply(doc, section, ident, value)) return true;
  return Save(doc);
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
  const Document doc = Current();
  const qsizetype at = FindKeyLine(doc, section, ident);
  if (at < 0) return defaultValue;
  // FindKeyLine returns only lines that ParseEntry accepts, so the optional holds a value here. A
  // key with nothing after "=" gives an empty string, not the default.
  return CutValue(ParseEntry(doc.lines[at])->value);
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
  return ParseInteger(ReadString(section, ident, QString())).value_or(defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
  // Words such as "true" or "yes" are no integers and therefore give the default.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  if (!ValidSectionName(section) || !ValidKeyName(ident) || HasLineBreak(value)) {
    // A refused write marks the group as failed, but the group's other writes are still stored.
    if (updateDepth_ > 0) pendingFailed_ = true;
    return false;
  }
  // Even an unchanged value is written, so a missing file comes into being.
  return Change(&ApplyWrite, section, ident, value);
}

bool TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  return WriteString(section, ident, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  return WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TIniFile::ReadSection(const QString& section) const {
  QStringList keys;
  for (const Entry& e : Entries(Current(), section)) keys << e.key;
  return keys;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const {
  QStringList values;
  for (const Entry& e : Entries(Current(), section)) values << e.key + QLatin1Char('=') + CutValue(e.value);
  return values;
}

// Sections without any key are listed too, although SectionExists is false for them.
QStringList TIniFile::ReadSections() const {
  QStringList names;
  for (const QString& line : Current().lines) {
    if (!IsSectionLine(line)) continue;
    const QString name = SectionName(line);
    const bool seen = std::any_of(names.cbegin(), names.cend(), [&](const QString& n) { return SameName(n, name); });
    if (!seen) names << name;
  }
  return names;
}

bool TIniFile::SectionExists(const QString& section) const { return !Entries(Current(), section).isEmpty(); }

bool TIniFile::ValueExists(const QString& section, const QString& ident) const {
  return FindKeyLine(Current(), section, ident) >= 0;
}

bool TIniFile::DeleteKey(const QString& section, const QString& ident) {
  return Change(&ApplyDeleteKey, section, ident, QString());
}

bool TIniFile::EraseSection(const QString& section) {
  return Change(&ApplyEraseSection, section, QString(), QString());
}

void TIniFile::BeginUpdate() {
  if (updateDepth_ == 0) {
    lastError_.clear();
    // Must run while the depth is still 0, because Current would otherwise return the old pending_
    // rather than read the file. Changes others make to the file from here on are not seen until
    // the group ends.
    pending_ = Current();
    pendingDirty_ = false;
    pendingFailed_ = false;
  }
  ++updateDepth_;
}

bool TIniFile::EndUpdate() {
  if (updateDepth_ == 0) return true;
  // An inner end writes nothing and reports whether any write of the whole group has failed so
  // far.
  if (--updateDepth_ > 0) return !pendingFailed_;
  bool ok = !pendingFailed_;
  // Save stands first so that it runs even when `ok` is already false; with the operands swapped,
  // one refused write would drop all the others.
  if (pendingDirty_) ok = Save(pending_) && ok;
  // Change never applies an edit to an unreadable document, so pendingDirty_ stays false and Save
  // is not reached; the error text has to be set here.
  if (!pending_.readable && pendingFailed_)
    lastError_ = FormatText(QStringLiteral("Unable to write to %s"), {fileName_});
  pending_ = Document();
  pendingDirty_ = false;
  pendingFailed_ = false;
  return ok;
}
