#include "platform/base/FlatPng.h"

#include <QIODevice>
#include <QImage>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kIdatSize = 256 * 1024;  // bytes of compressed data per IDAT chunk
constexpr int kBytesPerPixel = 4;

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

// Sum of the filtered bytes read as signed: the usual measure of how well a
// filtered row will deflate.
std::uint64_t Cost(const unsigned char* row, std::size_t size) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum += std::uint64_t(std::abs(int(static_cast<signed char>(row[i]))));
  return sum;
}

// Fills `out` (filter byte + row) with the cheaper of Sub and Up for `row`.
void FilterRow(const unsigned char* row, const unsigned char* prior, std::size_t size, unsigned char* sub,
               unsigned char* up, std::vector<unsigned char>& out) {
  for (std::size_t i = 0; i < size; ++i) {
    sub[i] = static_cast<unsigned char>(row[i] - (i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0));
    up[i] = static_cast<unsigned char>(row[i] - (prior ? prior[i] : 0));
  }
  const bool useUp = prior && Cost(up, size) < Cost(sub, size);
  out[0] = useUp ? 2 : 1;
  std::memcpy(out.data() + 1, useUp ? up : sub, size);
}

}  // namespace

bool WriteFlatPng(const QImage& image, QIODevice& out, QString& error) {
  if (image.isNull()) {
    error = QStringLiteral("The picture is empty.");
    return false;
  }
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  if (rgba.isNull()) {
    error = QStringLiteral("Not enough memory for the picture.");
    return false;
  }
  const int width = rgba.width();
  const int height = rgba.height();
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
  if (deflateInit2(&z, 4, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK) {
    error = QStringLiteral("The compressor could not start.");
    return false;
  }
  std::vector<unsigned char> filtered(rowSize + 1);
  std::vector<unsigned char> sub(rowSize), up(rowSize);
  std::vector<unsigned char> idat(kIdatSize);
  z.next_out = idat.data();
  z.avail_out = uInt(idat.size());
  bool ok = true;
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
  for (int y = 0; y < height && ok; ++y) {
    const unsigned char* row = rgba.constScanLine(y);
    FilterRow(row, y > 0 ? rgba.constScanLine(y - 1) : nullptr, rowSize, sub.data(), up.data(), filtered);
    z.next_in = filtered.data();
    z.avail_in = uInt(filtered.size());
    ok = drain(Z_NO_FLUSH);
  }
  if (ok) ok = drain(Z_FINISH);
  if (ok && z.avail_out < idat.size()) ok = chunks.Write("IDAT", idat.data(), idat.size() - z.avail_out);
  deflateEnd(&z);
  if (!ok || !chunks.Write("IEND", nullptr, 0)) return failedWrite();
  return true;
}
