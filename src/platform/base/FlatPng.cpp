#include "platform/base/FlatPng.h"

#include <QIODevice>
#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kIdatSize = 256 * 1024;  // bytes of compressed data per IDAT chunk
constexpr std::size_t kBytesPerPixel = 4;
// zlib's fastest level that weighs each match against the next one: the
// faster levels take the first match they find and make pictures with
// half-transparent areas (overlays, shadows) up to half again as large.
constexpr int kLevel = 4;
// The byte loops below work in blocks of this many bytes, which the compiler
// turns into vector instructions; the bytes after the last block go one by one.
constexpr std::size_t kBlock = 16;

void PutU32(unsigned char* at, quint32 value) {
  at[0] = static_cast<unsigned char>(value >> 24);
  at[1] = static_cast<unsigned char>(value >> 16);
  at[2] = static_cast<unsigned char>(value >> 8);
  at[3] = static_cast<unsigned char>(value);
}

class TChunkWriter {
 public:
  explicit TChunkWriter(QIODevice& out) : out_(out) {}

  bool Write(const char type[4], const unsigned char* data, std::size_t size) {
    unsigned char head[8];
    PutU32(head, quint32(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0) crc = crc32_z(crc, data, size);
    unsigned char tail[4];
    PutU32(tail, quint32(crc));
    return Put(head, sizeof head) && (size == 0 || Put(data, size)) && Put(tail, sizeof tail);
  }

  bool Put(const void* data, std::size_t size) {
    return out_.write(static_cast<const char*>(data), qint64(size)) == qint64(size);
  }

 private:
  QIODevice& out_;
};

// A filtered byte read as signed, without its sign: the usual measure of how
// well a filtered row will deflate is the sum of these.
inline unsigned Magnitude(unsigned char b) { return b < 128 ? b : 256u - b; }

std::uint64_t Cost(const unsigned char* bytes, std::size_t size) {
  std::uint64_t sum = 0;
  std::size_t i = 0;
  for (; i + kBlock <= size; i += kBlock) {
    unsigned block = 0;
    for (std::size_t k = 0; k < kBlock; ++k) block += Magnitude(bytes[i + k]);
    sum += block;
  }
  for (; i < size; ++i) sum += Magnitude(bytes[i]);
  return sum;
}

// out[i] = a[i] - b[i] for i from `from` to `size`, bytes wrapping around.
void Difference(const unsigned char* __restrict a, const unsigned char* __restrict b, std::size_t from,
                std::size_t size, unsigned char* __restrict out) {
  std::size_t i = from;
  for (; i + kBlock <= size; i += kBlock)
    for (std::size_t k = 0; k < kBlock; ++k) out[i + k] = static_cast<unsigned char>(a[i + k] - b[i + k]);
  for (; i < size; ++i) out[i] = static_cast<unsigned char>(a[i] - b[i]);
}

// The rows of a picture in 8-bit RGBA, colours unpremultiplied, exactly as
// QImage::convertToFormat gives them, converted one at a time as the writer
// asks for them: a converted copy of a whole large picture would cost as much
// memory again, fresh pages and Qt's conversion threads, several times the
// time of the rows converted one by one.
class TRgbaRows {
 public:
  explicit TRgbaRows(const QImage& image) : image_(WithoutColorTable(image)) {}

  // Row `y`, after row y - 1 (whose bytes stay valid until the next call);
  // null when it cannot be converted.
  const unsigned char* Next(int y) {
    std::swap(prior_, current_);
    if (image_.format() == QImage::Format_RGBA8888) return image_.constScanLine(y);
    const QImage line(image_.constScanLine(y), image_.width(), 1, image_.bytesPerLine(), image_.format());
    current_ = line.convertToFormat(QImage::Format_RGBA8888);
    return current_.isNull() ? nullptr : current_.constBits();
  }
  bool IsNull() const { return image_.isNull(); }

 private:
  // A row of a picture with a colour table cannot be converted without it.
  static QImage WithoutColorTable(const QImage& image) {
    switch (image.format()) {
      case QImage::Format_Mono:
      case QImage::Format_MonoLSB:
      case QImage::Format_Indexed8:
        return image.convertToFormat(QImage::Format_ARGB32);
      default:
        return image;
    }
  }

  const QImage image_;
  QImage prior_, current_;
};

// A filtered row: its filter byte, then its bytes.
class TFilteredRow {
 public:
  explicit TFilteredRow(std::size_t size) : size_(size), sub_(size + 1), up_(size + 1) {
    sub_[0] = 1;
    up_[0] = 2;
  }

  // The cheaper of Sub and Up for `row` (Sub for the first row, which has
  // nothing above it); `size() + 1` bytes.
  const unsigned char* Filter(const unsigned char* row, const unsigned char* prior) {
    unsigned char* sub = sub_.data() + 1;
    std::memcpy(sub, row, std::min(kBytesPerPixel, size_));
    if (size_ > kBytesPerPixel) Difference(row, row - kBytesPerPixel, kBytesPerPixel, size_, sub);
    if (!prior) return sub_.data();
    unsigned char* up = up_.data() + 1;
    Difference(row, prior, 0, size_, up);
    return Cost(up, size_) < Cost(sub, size_) ? up_.data() : sub_.data();
  }

 private:
  const std::size_t size_;
  std::vector<unsigned char> sub_, up_;
};

}  // namespace

bool WriteFlatPng(const QImage& image, QIODevice& out, QString& error) {
  if (image.isNull()) {
    error = QStringLiteral("The picture is empty.");
    return false;
  }
  TRgbaRows rows(image);
  if (rows.IsNull()) {
    error = QStringLiteral("Not enough memory for the picture.");
    return false;
  }
  const int width = image.width();
  const int height = image.height();
  const std::size_t rowSize = std::size_t(width) * kBytesPerPixel;
  const auto failedWrite = [&] {
    error = out.errorString().isEmpty() ? QStringLiteral("The picture could not be written.") : out.errorString();
    return false;
  };

  TChunkWriter chunks(out);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!chunks.Put(kSignature, sizeof kSignature)) return failedWrite();
  unsigned char header[13];
  PutU32(header, quint32(width));
  PutU32(header + 4, quint32(height));
  header[8] = 8;   // bits per sample
  header[9] = 6;   // RGBA
  header[10] = 0;  // deflate
  header[11] = 0;  // adaptive filters
  header[12] = 0;  // not interlaced
  if (!chunks.Write("IHDR", header, sizeof header)) return failedWrite();

  z_stream z{};
  if (deflateInit2(&z, kLevel, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK) {
    error = QStringLiteral("The compressor could not start.");
    return false;
  }
  TFilteredRow filtered(rowSize);
  std::vector<unsigned char> idat(kIdatSize);
  z.next_out = idat.data();
  z.avail_out = uInt(idat.size());
  const auto drain = [&](int flush) {
    for (;;) {
      const int status = deflate(&z, flush);
      if (status == Z_STREAM_ERROR) return false;
      if (z.avail_out == 0) {
        if (!chunks.Write("IDAT", idat.data(), idat.size())) return false;
        z.next_out = idat.data();
        z.avail_out = uInt(idat.size());
        continue;
      }
      if (flush == Z_FINISH ? status == Z_STREAM_END : z.avail_in == 0) return true;
    }
  };
  bool ok = true;
  bool converted = true;
  const unsigned char* prior = nullptr;
  for (int y = 0; y < height && ok; ++y) {
    const unsigned char* row = rows.Next(y);
    if (!row) {
      converted = ok = false;
      break;
    }
    z.next_in = const_cast<unsigned char*>(filtered.Filter(row, prior));
    z.avail_in = uInt(rowSize + 1);
    ok = drain(Z_NO_FLUSH);
    prior = row;
  }
  if (ok) ok = drain(Z_FINISH);
  if (ok && z.avail_out < idat.size()) ok = chunks.Write("IDAT", idat.data(), idat.size() - z.avail_out);
  deflateEnd(&z);
  if (!converted) {
    error = QStringLiteral("Not enough memory for the picture.");
    return false;
  }
  if (!ok || !chunks.Write("IEND", nullptr, 0)) return failedWrite();
  return true;
}
