#pragma once
// The settings file: a UTF-8 text file of "[Section]" lines and "key=value"
// lines, read and written directly on every call, like the system's profile
// string functions.
//
// Reading
// - The file is read again on every call (it is small), so changes made by
//   others are always seen. A missing or unreadable file reads as empty.
// - A UTF-8 byte-order mark is skipped; a UTF-16 file with a byte-order mark is
//   read too; bytes that are not valid UTF-8 are read as Latin-1.
// - Section and key names are compared without letter case. Names and values
//   are read with surrounding white space removed; quotes are kept. Lines
//   before the first section, lines starting with ";" and lines without "="
//   are ignored. Of duplicate keys the first one counts; sections of the same
//   name count as one, in file order.
// - A value longer than 2047 characters is cut to 2047.
//
// Writing
// - Every write rewrites the whole file through a temporary file that replaces
//   it only when complete; a failed write leaves the old file as it was, is
//   reported by the return value and sets LastError(). Nothing throws.
// - Lines the writer does not touch (unknown sections and keys, comments) keep
//   their text and order. The file is written as UTF-8 without byte-order mark,
//   with the line ends it had (LF for a new file).
// - A name or value that cannot be stored in a line is refused (return false,
//   nothing written): an empty name, a section name with "]", a key name with
//   "=" or starting with "[" or ";", names with surrounding white space, and
//   line breaks anywhere.
// - An existing file that cannot be read is never overwritten.
//
// BeginUpdate/EndUpdate group calls: inside a group the file is read once, the
// writes collect in memory and EndUpdate stores them in one write.

#include <QString>
#include <QStringList>

class TIniFile {
 public:
  static constexpr int MaxValueLength = 2047;

  explicit TIniFile(const QString& fileName);
  // Stores a group left open.
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
  // Decimal or "0x" followed by hexadecimal digits (up to 32 bits); otherwise the default.
  int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
  // True for any non-zero integer; the default when the value is not an integer.
  bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

  bool WriteString(const QString& section, const QString& ident, const QString& value);
  bool WriteInteger(const QString& section, const QString& ident, int value);
  // Written as "1" or "0".
  bool WriteBool(const QString& section, const QString& ident, bool value);

  // The section's key names in file order.
  QStringList ReadSection(const QString& section) const;
  // The section's entries as "key=value" in file order.
  QStringList ReadSectionValues(const QString& section) const;
  // The names of all sections in file order.
  QStringList ReadSections() const;
  // True when the section holds at least one key.
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& ident) const;

  bool DeleteKey(const QString& section, const QString& ident);
  // Removes every section of that name with all its lines.
  bool EraseSection(const QString& section);

  void BeginUpdate();
  // Ends a group; the outermost one writes the file. False when the write
  // failed or any write of the group was refused.
  bool EndUpdate();

  // "Unable to write to <file>" after a failed write, otherwise empty.
  const QString& LastError() const { return lastError_; }

  struct Document {
    QStringList lines;
    QString eol = QStringLiteral("\n");
    bool readable = true;  // false: the file exists but could not be read
  };

 private:
  Document Current() const;
  bool Change(bool (*apply)(Document&, const QString&, const QString&, const QString&),
              const QString& section, const QString& ident, const QString& value);
  bool Save(const Document& doc);

  QString fileName_;
  QString lastError_;
  int updateDepth_ = 0;
  Document pending_;
  bool pendingDirty_ = false;
  bool pendingFailed_ = false;
};
