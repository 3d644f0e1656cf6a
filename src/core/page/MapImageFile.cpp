/*
 * Turns a captured page into a picture file in two stages. ExportMapImage gets the page and view
 * sizes, has the whole page drawn at the export size and hands the image to WriteImageFile, which
 * encodes it in memory and then writes the bytes in one atomic step.
 */
#include "core/page/MapImageFile.h"

#include <QBuffer>
#include <QImageWriter>

#include "core/base/AtomicFile.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/page/PageCapture.h"

TImageKind ImageKindOfFilterIndex(int filterIndex) {
  switch (filterIndex) {
    case 1: return TImageKind::Jpeg;
    case 2: return TImageKind::Bmp;
    default: return TImageKind::Tiff;
  }
}

namespace {

const char* FormatOf(TImageKind kind) {
  switch (kind) {
    case TImageKind::Jpeg: return "jpeg";
    case TImageKind::Bmp: return "bmp";
    case TImageKind::Tiff: return "tiff";
  }
  return "tiff";
}

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

bool WriteImageFile(const QImage& image, const QString& fileName, TImageKind kind, QString* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, FormatOf(kind));
  // JPEG alone gets a quality and TIFF alone a compression setting; BMP is written with the
  // writer's defaults.
  if (kind == TImageKind::Jpeg) writer.setQuality(100);
  if (kind == TImageKind::Tiff) writer.setCompression(0);
  // Encoding goes to the buffer, so an encoder that fails returns here before the target file is
  // touched.
  if (!writer.write(image)) {
    SetError(error, writer.errorString());
    return false;
  }
  return WriteFileAtomically(fileName, bytes, TLinkAtName::WriteThrough, error);
}

TMapExportResult ExportMapImage(IPageCapture& capture, const QString& publishWidth, const QString& fileName,
                                TImageKind kind, QString* error) {
  QSize page;
  QSize view;
  // An empty size counts as no page; `error` stays unset in this case.
  if (!capture.PageSize(page, view) || page.isEmpty() || view.isEmpty()) return TMapExportResult::NoPage;
  const QImage image = CaptureWholePage(capture, view, ExportImageSize(page, view.width(), publishWidth));
  if (image.isNull()) {
    SetError(error, FormatText(PageTooLargeText(), {QString::number(page.width()), QString::number(page.height())}));
    return TMapExportResult::Failed;
  }
  return WriteImageFile(image, fileName, kind, error) ? TMapExportResult::Ok : TMapExportResult::Failed;
}
