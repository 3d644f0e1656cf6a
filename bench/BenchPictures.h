#pragma once
// Pictures as users' projects hold them, made in code for the benchmarks:
// photos (JPEG at quality 90), map pictures (PNG of flat coloured regions),
// icons (PNG on a transparent ground) and GIFs of 256 colours, written by a
// small GIF encoder of its own (Qt reads GIF but does not write it). All
// from a seeded generator, the same on every run.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace benchpictures {

inline QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format, quality)) {
    std::fprintf(stderr, "cannot write a %s picture (is Qt's image plugin installed?)\n", format);
    std::exit(1);
  }
  return bytes;
}

// A photo of `width` x `height`: a sky-to-ground gradient with slow waves,
// soft blobs of colour and a camera's noise, as JPEG at quality 90 (about
// 0.3 to 0.4 bytes a pixel, as a phone's photo scaled down for a page).
inline QByteArray PhotoJpeg(QRandomGenerator& random, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  const QColor top = QColor::fromHsv(random.bounded(360), 60 + random.bounded(80), 150 + random.bounded(100));
  const QColor bottom = QColor::fromHsv(random.bounded(360), 80 + random.bounded(120), 60 + random.bounded(120));
  const double waveX = 0.01 + random.bounded(0.05), waveY = 0.01 + random.bounded(0.05);
  std::vector<int> column(std::size_t(width), 0);
  for (int x = 0; x < width; ++x) column[std::size_t(x)] = int(18 * std::sin(x * waveX));
  for (int y = 0; y < height; ++y) {
    const double t = double(y) / height;
    const int wave = int(14 * std::sin(y * waveY));
    const int r = int(top.red() * (1 - t) + bottom.red() * t) + wave;
    const int g = int(top.green() * (1 - t) + bottom.green() * t) + wave;
    const int b = int(top.blue() * (1 - t) + bottom.blue() * t) - wave;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int shade = column[std::size_t(x)] + int(random.bounded(13)) - 6;
      line[x] = qRgb(std::clamp(r + shade, 0, 255), std::clamp(g + shade, 0, 255), std::clamp(b + shade, 0, 255));
    }
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 12; ++i) {
    const QPointF centre(random.bounded(width), random.bounded(height));
    const double radius = 10 + random.bounded(width / 4.0);
    QRadialGradient gradient(centre, radius);
    QColor colour = QColor::fromHsv(random.bounded(360), 40 + random.bounded(200), 40 + random.bounded(200));
    gradient.setColorAt(0, colour);
    colour.setAlpha(0);
    gradient.setColorAt(1, colour);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius * (0.4 + random.bounded(1.2)));
  }
  painter.end();
  // A second pass of fine noise over the blobs, as a sensor's.
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; x += 1 + int(random.bounded(2))) {
      const int n = int(random.bounded(9)) - 4;
      const QRgb p = line[x];
      line[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                     std::clamp(qBlue(p) + n, 0, 255));
    }
  }
  return Encode(image, "JPEG", 90);
}

// A map picture of `width` x `height`: regions of flat colours with dark
// borders on a sea, drawn smooth, as PNG.
inline QByteArray MapPng(QRandomGenerator& random, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(170, 205, 230));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(60, 60, 60), 1.2));
  for (int i = 0; i < 30; ++i) {
    const QPointF centre(random.bounded(width), random.bounded(height));
    const double radius = 20 + random.bounded(width / 6.0);
    QPolygonF shape;
    const int corners = 12 + random.bounded(30);
    for (int k = 0; k < corners; ++k) {
      const double angle = 2 * M_PI * k / corners;
      const double r = radius * (0.6 + random.bounded(0.5));
      shape << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    painter.setBrush(QColor::fromHsv(random.bounded(360), 60 + random.bounded(120), 160 + random.bounded(90)));
    painter.drawPolygon(shape);
  }
  // Rivers and roads.
  for (int i = 0; i < 6; ++i) {
    QPainterPath path(QPointF(random.bounded(width), random.bounded(height)));
    for (int k = 0; k < 6; ++k)
      path.quadTo(QPointF(random.bounded(width), random.bounded(height)),
                  QPointF(random.bounded(width), random.bounded(height)));
    painter.setPen(QPen(i % 2 ? QColor(70, 120, 200) : QColor(200, 80, 40), 1 + random.bounded(3)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  painter.end();
  return Encode(image, "PNG");
}

// An icon of `size` x `size` as an icon set holds it: a pin or badge of one
// colour with a darker rim and a light spot, drawn smooth on a transparent
// ground, as PNG (a KB or two).
inline QByteArray IconPng(QRandomGenerator& random, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = QColor::fromHsv(random.bounded(360), 120 + random.bounded(120), 150 + random.bounded(100));
  painter.setPen(QPen(colour.darker(160), std::max(1.0, size / 24.0)));
  painter.setBrush(colour);
  const double r = size * (0.3 + random.bounded(0.15));
  const QPointF centre(size / 2.0, size * 0.4);
  if (random.bounded(2) == 0) {
    QPainterPath pin(centre + QPointF(0, size * 0.55));
    pin.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -60, 300);
    pin.closeSubpath();
    painter.drawPath(pin);
  } else {
    painter.drawRoundedRect(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), r / 3, r / 3);
  }
  QRadialGradient spot(centre - QPointF(r / 3, r / 3), r / 2);
  spot.setColorAt(0, QColor(255, 255, 255, 200));
  spot.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(spot);
  painter.drawEllipse(centre - QPointF(r / 3, r / 3), r / 2, r / 2);
  painter.end();
  return Encode(image, "PNG");
}

// LZW as GIF codes it: `pixels` (indices below 2^minimumBits) into
// variable-width codes, least significant bit first, the table cleared when
// it reaches 4,096 codes, cut into sub-blocks of up to 255 bytes.
inline QByteArray GifLzw(const std::vector<quint8>& pixels, int minimumBits) {
  const int clear = 1 << minimumBits, end = clear + 1;
  QByteArray packed;
  quint32 bits = 0;
  int count = 0, width = minimumBits + 1, next = end + 1;
  const auto put = [&](int code) {
    bits |= quint32(code) << count;
    count += width;
    while (count >= 8) {
      packed += char(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  QHash<quint32, int> table;  // (prefix code << 8 | pixel) -> code
  table.reserve(4096);
  put(clear);
  int prefix = -1;
  for (const quint8 pixel : pixels) {
    if (prefix < 0) {
      prefix = pixel;
      continue;
    }
    const quint32 key = (quint32(prefix) << 8) | pixel;
    const auto found = table.constFind(key);
    if (found != table.constEnd()) {
      prefix = found.value();
      continue;
    }
    put(prefix);
    if (next < 4096) {
      table.insert(key, next++);
      // The decoder widens its codes once its table passes the current width.
      if (next > (1 << width) && width < 12) ++width;
    } else {
      put(clear);
      table.clear();
      width = minimumBits + 1;
      next = end + 1;
    }
    prefix = pixel;
  }
  if (prefix >= 0) put(prefix);
  // The decoder adds an entry for that last code too, and may widen first.
  if (prefix >= 0 && next == (1 << width) && width < 12) ++width;
  put(end);
  if (count > 0) packed += char(bits & 0xFF);
  QByteArray blocks;
  for (qsizetype at = 0; at < packed.size(); at += 255) {
    const QByteArray block = packed.mid(at, 255);
    blocks += char(block.size());
    blocks += block;
  }
  blocks += char(0);
  return blocks;
}

// A GIF89a of `width` x `height` in 256 colours: a banner or button of
// bands, a ramp and speckles, as the ones of a page. Its pixels' indices
// into the colour table go to `indices` when given.
inline QByteArray BannerGif(QRandomGenerator& random, int width, int height,
                            std::vector<quint8>* indices = nullptr) {
  QByteArray gif("GIF89a");
  const auto word = [&gif](int value) {
    gif += char(value & 0xFF);
    gif += char((value >> 8) & 0xFF);
  };
  word(width);
  word(height);
  gif += char(0xF7);  // a global table of 256 colours, 8 bits each
  gif += char(0);
  gif += char(0);
  const int hue = random.bounded(360);
  for (int i = 0; i < 256; ++i) {
    const QColor colour = QColor::fromHsv((hue + i / 2) % 360, 80 + i / 2, 60 + (i * 3) % 190);
    gif += char(colour.red());
    gif += char(colour.green());
    gif += char(colour.blue());
  }
  gif += ',';
  word(0);
  word(0);
  word(width);
  word(height);
  gif += char(0);
  gif += char(8);  // LZW minimum code size
  std::vector<quint8> pixels(std::size_t(width) * std::size_t(height));
  const int band = 4 + random.bounded(20);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int index = ((x * 200 / width) + (y / band) * 17) % 256;
      if (random.bounded(3) == 0) index = (index + random.bounded(24)) % 256;
      pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = quint8(index);
    }
  gif += GifLzw(pixels, 8);
  gif += ';';
  if (indices) *indices = std::move(pixels);
  return gif;
}

}  // namespace benchpictures
