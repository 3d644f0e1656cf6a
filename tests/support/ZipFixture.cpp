/*
 * Builds, alters and reads back ZIP archives and folder trees on disk. Ordinary archives go
 * through libzip, while those made of repeated chunks are laid out field by field around zlib's
 * raw deflate output, so one compressed segment can be written many times. The byte helpers keep
 * to the low-byte-first order of the ZIP format and serve both the writer and the size patcher.
 * Archive writers and patchers report failure by returning false; the functions that load or place
 * the older player end the process instead.
 */
#include "support/ZipFixture.h"

#include <zip.h>
#include <zlib.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include "support/TestEnv.h"

namespace zipfixture {

namespace {

void Put16(QByteArray& out, quint32 v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

// The low half goes first, so 0x04034b50 comes out as the bytes 50 4B 03 04, the "PK" signature of
// a local header.
void Put32(QByteArray& out, quint32 v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The CRC-32 of `crc`'s data `times` times over, by doubling.
uLong RepeatedCrc(uLong crc, qint64 size, qint64 times) {
  uLong result = crc32(0L, Z_NULL, 0);
  uLong power = crc;  // of 2^k copies
  qint64 powerSize = size;
  // Walks the bits of the count from the lowest. For 5 copies (binary 101) the result takes the
  // 1-copy CRC, skips the 2-copy one and takes the 4-copy one. Zero copies leave the CRC of empty
  // data.
  for (qint64 n = times; n > 0; n >>= 1) {
    if (n & 1) result = crc32_combine(result, power, z_off_t(powerSize));
    // The combine needs the length of its second part, so the size may double only after this
    // line.
    power = crc32_combine(power, power, z_off_t(powerSize));
    powerSize *= 2;
  }
  return result;
}

}  // namespace

// Sizes and CRC are worked out before an entry's header is written, so the file is written
// straight through without seeking back. Central records gather in memory meanwhile and follow the
// last entry. A failure midway leaves a partial file at the path.
bool WriteRepeatedArchive(const QString& path, const std::vector<TRepeatedEntry>& entries) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray central;
  for (const TRepeatedEntry& entry : entries) {
    // The chunk deflated on its own and flushed whole: the same bytes may
    // follow each other, as none refers back past its own start.
    z_stream z{};
    // Negative window bits give raw deflate data, without the zlib header and trailer, which is
    // what a ZIP entry holds.
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    QByteArray segment(int(deflateBound(&z, uLong(entry.chunk.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.chunk.constData()));
    z.avail_in = uInt(entry.chunk.size());
    z.next_out = reinterpret_cast<Bytef*>(segment.data());
    z.avail_out = uInt(segment.size());
    // The full flush ends on a byte boundary without marking a final block, so a decoder runs
    // straight on into the next copy. Finishing the stream here would stop it after the first.
    const int flushed = deflate(&z, Z_FULL_FLUSH);
    segment.truncate(int(z.total_out));
    deflateEnd(&z);
    if (flushed != Z_OK || z.avail_in != 0) return false;
    // Final bit 1, block type 01 (fixed codes), then the seven zero bits of the end-of-block code:
    // ten bits, padded to two bytes.
    const QByteArray last("\x03\x00", 2);  // an empty final block
    const qint64 size = entry.chunk.size() * entry.repeats;
    const qint64 packed = segment.size() * entry.repeats + last.size();
    // The header's size fields have 32 bits. With a 1 MiB chunk, 4095 repeats pass, while 4096
    // make exactly 4 GiB and are refused.
    if (size >= (qint64(1) << 32) || packed >= (qint64(1) << 32)) return false;
    const uLong chunkCrc = crc32(0L, reinterpret_cast<const Bytef*>(entry.chunk.constData()), uInt(entry.chunk.size()));
    const quint32 crc = quint32(RepeatedCrc(chunkCrc, entry.chunk.size(), entry.repeats));
    // Taken before the header is written, as the central record must point at the header's first
    // byte.
    const quint32 offset = quint32(file.pos());

    QByteArray header;
    Put32(header, 0x04034b50);
    Put16(header, 20);  // version needed
    Put16(header, 0);   // flags
    Put16(header, 8);   // deflated
    Put16(header, 0);   // time
    // Year since 1980 in the top bits, month from bit 5, day in the low five: 0x21 is month 1, day
    // 1. A zero would name no valid month or day.
    Put16(header, 0x21);  // date: 1980-01-01
    Put32(header, crc);
    Put32(header, quint32(packed));
    Put32(header, quint32(size));
    Put16(header, quint32(entry.name.size()));
    Put16(header, 0);
    header += entry.name;
    if (file.write(header) != header.size()) return false;
    for (qint64 i = 0; i < entry.repeats; ++i)
      if (file.write(segment) != segment.size()) return false;
    if (file.write(last) != last.size()) return false;

    Put32(central, 0x02014b50);
    Put16(central, 0x0314);  // made by: Unix
    Put16(central, 20);
    Put16(central, 0);
    Put16(central, 8);
    Put16(central, 0);
    Put16(central, 0x21);
    Put32(central, crc);
    Put32(central, quint32(packed));
    Put32(central, quint32(size));
    Put16(central, quint32(entry.name.size()));
    Put16(central, 0);  // extra
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    // The upper half carries the Unix mode, here a regular file with rw-r--r--; the Unix mark in
    // the "made by" field tells readers to take it so.
    Put32(central, 0100644u << 16);
    Put32(central, offset);
    central += entry.name;
  }
  const quint32 centralAt = quint32(file.pos());
  QByteArray end;
  Put32(end, 0x06054b50);
  Put16(end, 0);
  Put16(end, 0);
  Put16(end, quint32(entries.size()));
  Put16(end, quint32(entries.size()));
  Put32(end, quint32(central.size()));
  Put32(end, centralAt);
  Put16(end, 0);
  // The flush brings a failed buffered write into the result instead of leaving it to the
  // destructor.
  return file.write(central) == central.size() && file.write(end) == end.size() && file.flush();
}

// The fixed seed gives the same bytes in every run, 1366 of them drawn for the whole chunk.
QByteArray PlausibleChunk() {
  QByteArray chunk(1 << 20, '\0');
  QRandomGenerator random(5);
  for (qsizetype i = 0; i < chunk.size(); i += 768) chunk[i] = char(random.bounded(256));
  return chunk;
}

bool WriteArchive(const QString& path, const std::vector<TRawEntry>& entries) {
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) return false;
  for (const TRawEntry& entry : entries) {
    // Folders too go in as given (zip_dir_add would append a "/").
    zip_source_t* src = zip_source_buffer(za, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
    // A successful add hands the source to the archive; after a failed one it still belongs here
    // and must be freed. The source only refers to the entry's bytes, so `entries` must stay
    // unchanged until zip_close has read them.
    const zip_int64_t index = src ? zip_file_add(za, entry.name.constData(), src, ZIP_FL_ENC_GUESS) : -1;
    if (index < 0) {
      if (src) zip_source_free(src);
      zip_discard(za);
      return false;
    }
    // Mode 0120777 marks a symbolic link, whose target is the entry's data.
    if (entry.kind == TRawEntry::SymLink)
      zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
    if (entry.kind == TRawEntry::Folder)
      zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (040755u << 16) | 0x10u);
    if (entry.store) zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
  }
  // Compression and writing happen here, so most errors show up only now. A failed close leaves
  // the archive handle open, hence the discard.
  if (zip_close(za) != 0) {
    zip_discard(za);
    return false;
  }
  return true;
}

// Equal lengths keep every offset in the archive valid. False also when `from` does not occur, so
// a patch that changed nothing is noticed.
bool PatchBytes(const QString& path, const QByteArray& from, const QByteArray& to) {
  if (from.size() != to.size()) return false;
  QByteArray bytes = testenv::ReadBytes(path);
  if (!bytes.contains(from)) return false;
  bytes.replace(from, to);
  return testenv::WriteBytes(path, bytes);
}

namespace {

// The casts to quint8 stop bytes from 0x80 up being sign-extended where char is signed. The caller
// must keep the whole field inside the array.
quint32 Get32(const QByteArray& b, qsizetype at) {
  return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
         quint32(quint8(b[at + 3])) << 24;
}
quint16 Get16(const QByteArray& b, qsizetype at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }
void Put32(QByteArray& b, qsizetype at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace

// Finds the end record, then follows the central directory to each local header. Only the unpacked
// sizes change; packed sizes, CRCs and data stay as they were.
bool SetDeclaredSizes(const QString& path, quint32 size) {
  QByteArray b = testenv::ReadBytes(path);
  // Searched from the back, since the end record closes the archive. Its entry count is at offset
  // 10 and the central directory's position at 16.
  const qsizetype eocd = b.lastIndexOf(QByteArray("PK\x05\x06", 4));
  if (eocd < 0) return false;
  const int count = Get16(b, eocd + 10);
  qsizetype at = Get32(b, eocd + 16);
  for (int i = 0; i < count; ++i) {
    if (Get32(b, at) != 0x02014b50u) return false;
    const qsizetype local = Get32(b, at + 42);
    Put32(b, at + 24, size);
    Put32(b, local + 22, size);
    // A central record has 46 fixed bytes, then name, extra field and comment: a 7-byte name with
    // neither of the others makes 53.
    at += 46 + Get16(b, at + 28) + Get16(b, at + 30) + Get16(b, at + 32);
  }
  return testenv::WriteBytes(path, b);
}

// An archive that cannot be opened gives an empty map, and entries sharing a name leave only the
// last one's method.
QMap<QString, int> CentralMethods(const QString& path) {
  QMap<QString, int> methods;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
  if (!za) return methods;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0)
      methods.insert(QString::fromUtf8(st.name), int(st.comp_method));
  }
  zip_discard(za);
  return methods;
}

QMap<QString, QByteArray> Snapshot(const QString& folder) {
  QMap<QString, QByteArray> tree;
  const QDir base(folder);
  // Hidden and System bring in dot files and broken links, which would otherwise be missing from a
  // comparison.
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    // A link to a folder is listed without the "/", so it cannot pass for a real folder.
    if (info.isDir() && !info.isSymLink())
      tree.insert(base.relativeFilePath(path) + QLatin1Char('/'), QByteArray());
    else
      tree.insert(base.relativeFilePath(path), testenv::ReadBytes(path));
  }
  return tree;
}

void MakeWorkFolder(const QString& work) {
  // Seeded noise hardly compresses and is the same in every run. The files below take different
  // slices of it, so mixed-up contents show.
  QByteArray noise(64 * 1024, Qt::Uninitialized);
  QRandomGenerator random(7);
  for (char& c : noise) c = char(random.bounded(256));
  const auto write = [&work](const char* name, const QByteArray& bytes) {
    testenv::WriteBytes(work + QString::fromUtf8(name), bytes);
  };
  write("olvanta.htm", QByteArray("<html><body>preview</body></html>\r\n").repeated(40));
  write("olvanta/project.xml",
        "<zariroviz src=\"map.swf\" type=\"map\" width=\"100%\" height=\"100%\">"
        "<module id=\"standard\" src=\"modules/standard.swf\"/>"
        "<land id=\"1\"><data id=\"name\"><![CDATA[Alpha]]></data></land></zariroviz>");
  write("olvanta/map.xml", "<mapdata><info><id>usa</id></info></mapdata>");
  write("olvanta/map.swf", noise);
  write("olvanta/loader.swf", noise.left(5000));
  write("olvanta/modules/standard.swf", noise.right(9000));
  write("olvanta/icons/pin.swf", noise.mid(100, 700));
  write("olvanta/files/\xC3\xBCmlaut picture.png", noise.mid(300, 3000));
  write("olvanta/files/empty.txt", QByteArray());
  // No file is written into this folder, so it has to be made explicitly.
  QDir().mkpath(work + QStringLiteral("olvanta/files/empty folder"));
}

QMap<QString, QByteArray> OlderPlayer() {
  const QString folder = testenv::SourceDir() + QStringLiteral("/tests/support/older-player/");
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    const QByteArray bytes = testenv::ReadBytes(folder + name);
    // ReadBytes gives an empty array for an unreadable file too, so the frozen player may hold no
    // empty file.
    if (bytes.isEmpty()) qFatal("the earlier player's %s cannot be read", qPrintable(name));
    files.insert(name, bytes);
  }
  if (!files.contains(QStringLiteral("olvanta-player.js"))) qFatal("the earlier player is missing from %s", qPrintable(folder));
  return files;
}

void PutOlderPlayer(const QString& mapFolder) {
  // The older player has no file of this name to overwrite it, so it is removed first; its absence
  // is no error.
  QFile::remove(mapFolder + QStringLiteral("olvanta-base.js"));
  const QMap<QString, QByteArray> files = OlderPlayer();
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (!testenv::WriteBytes(mapFolder + it.key(), it.value()))
      qFatal("the earlier player cannot be written into %s", qPrintable(mapFolder));
}

QMap<QString, QByteArray> OlderPlayerChanges(const QString& filesDir) {
  QMap<QString, QByteArray> changed = OlderPlayer();
  // Erasing returns the next position, so the loop steps on only when it keeps an entry. A file
  // absent from `filesDir` reads as empty and therefore stays in the result.
  for (auto it = changed.begin(); it != changed.end();)
    it = testenv::ReadBytes(filesDir + it.key()) == it.value() ? changed.erase(it) : std::next(it);
  return changed;
}

TRun Run(const QString& program, const QStringList& args, const QString& dir) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (!dir.isEmpty()) process.setWorkingDirectory(dir);
  process.start(program, args);
  TRun run;
  // A program that does not start or overruns the limit yields exit code -1 and no output; one
  // that crashes also gives -1, but keeps its output.
  if (!process.waitForFinished(120000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = process.readAll();
  return run;
}

}  // namespace zipfixture
