#include "core/page/PictureIntake.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "core/base/AtomicFile.h"
#include "core/page/AllowedFiles.h"
#include "platform/base/PickedFile.h"

namespace {

// The format that a file's first bytes begin, as publishing tells it
// (IsPictureContent): "gif", "jpeg", "png", or empty for any other.
QByteArray ContentFormat(const QByteArray& bytes) {
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return "gif";
  if (bytes.startsWith("\xFF\xD8\xFF")) return "jpeg";
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return "png";
  return {};
}

// The format that a name's suffix (in small letters) asks for; empty when
// it is no picture's suffix.
QByteArray NameFormat(const QString& suffix, TPictureNames names) {
  if (suffix == QLatin1String("gif")) return "gif";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "jpeg";
  if (suffix == QLatin1String("png")) return "png";
  if (suffix == QLatin1String("swf") && names == TPictureNames::Icon) return "png";
  return {};
}

QString SuffixOf(const QByteArray& format) {
  if (format == "jpeg") return QStringLiteral("jpg");
  return QString::fromLatin1(format);
}

// The suffix after a name's last dot, in small letters; a leading dot
// starts a hidden name, not a suffix.
QString NameSuffix(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? name.mid(dot + 1).toLower() : QString();
}

// `name` as publishing takes a picture's name: the dots, ";", ":" and
// control characters before its suffix become "_" (MapFileBaseName).
QString PublishableName(const QString& name) {
  if (IsMapFileName(TMapFileKind::Picture, name)) return name;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  QString base = MapFileBaseName(dot > 0 ? name.left(dot) : QString());
  if (base.isEmpty()) base = QStringLiteral("picture");
  return base + name.mid(dot);
}

}  // namespace

TPictureSource::TPictureSource(const QString& path) {
  // Opened once and read through what was opened: a folder, a device or a
  // pipe is no picture file, and one put at the name meanwhile is not read.
  TPickedFile file = ReadPickedFile(path, kLargestPictureSource);
  switch (file.Status) {
    case TPickedRead::Read:
      break;
    case TPickedRead::NotAFile:
      reason_ = QStringLiteral("%1 is not a file").arg(path);
      return;
    case TPickedRead::TooLarge:
      reason_ = QStringLiteral("the file is larger than %1 MiB").arg(kLargestPictureSource / (1024 * 1024));
      return;
    case TPickedRead::Failed:
      reason_ = file.Error;
      return;
  }
  bytes_ = std::move(file.Bytes);
  content_ = ContentFormat(bytes_);
  QBuffer buffer(&bytes_);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  image_ = reader.read();
  if (image_.isNull()) {
    reason_ = reader.errorString();
    if (reason_.isEmpty()) reason_ = QStringLiteral("the picture cannot be read");
    bytes_.clear();
    content_.clear();
  }
}

QString TPictureSource::StoredName(const QString& name, TPictureNames names) const {
  const QString suffix = NameSuffix(name);
  const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
  const QByteArray wanted = NameFormat(suffix, names);
  QString stored;
  if (wanted == "jpeg" || wanted == "png" || (wanted == "gif" && content_ == "gif"))
    stored = name;  // converted where the content is another format
  else  // no name of a format that can be written: the content's own
    stored = base + QLatin1Char('.') + (content_.isEmpty() ? QStringLiteral("png") : SuffixOf(content_));
  return PublishableName(stored);
}

bool TPictureSource::IsStoredAs(const QString& name, TPictureNames names) const {
  return IsPicture() && !content_.isEmpty() && NameFormat(NameSuffix(name), names) == content_;
}

bool TPictureSource::Store(const QString& target, QString* error, TPictureNames names) const {
  const auto fail = [&](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  if (!IsPicture()) return fail(reason_);
  const QByteArray format = NameFormat(NameSuffix(QFileInfo(target).fileName()), names);
  if (format.isEmpty()) return fail(QStringLiteral("%1 is no name of a GIF, JPEG or PNG picture").arg(target));
  if (format == content_) return WriteFileAtomically(target, bytes_, TLinkAtName::Replace, error);
  if (format == "gif") return fail(QStringLiteral("a GIF picture cannot be written"));
  QImage image = image_;
  if (format == "jpeg" && image.hasAlphaChannel()) {
    // JPEG has no transparency: what shows through is white.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setColorSpace(image.colorSpace());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    image = flat;
  }
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (format == "jpeg") writer.setQuality(90);
  if (!writer.write(image)) return fail(writer.errorString());
  return WriteFileAtomically(target, out, TLinkAtName::Replace, error);
}

TStoredPicture StorePicture(const QString& source, const QString& target, TPictureNames names) {
  TStoredPicture stored;
  const TPictureSource picture(source);
  if (!picture.IsPicture()) {
    stored.Reason = picture.Reason();
    return stored;
  }
  const QString name = QFileInfo(target).fileName();
  const QString path = target.left(target.size() - name.size()) + picture.StoredName(name, names);
  if (!picture.Store(path, &stored.Reason, names)) return stored;
  stored.Ok = true;
  stored.Path = path;
  return stored;
}
