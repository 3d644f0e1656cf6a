#pragma once
// The exported map picture as a file: JPEG at quality 100, BMP or an
// uncompressed TIFF, chosen by the save dialog's filter, never by the name.

#include <QImage>
#include <QString>

class IPageCapture;

enum class TImageKind { Jpeg, Bmp, Tiff };

// Filter 1 JPEG, 2 BMP, any other TIFF.
TImageKind ImageKindOfFilterIndex(int filterIndex);

// Encodes and writes the whole file at once; an existing file stays as it was
// when this fails, and `error` then says why.
bool WriteImageFile(const QImage& image, const QString& fileName, TImageKind kind, QString* error = nullptr);

enum class TMapExportResult { Ok, NoPage, Failed };

// The whole page that `capture` shows, at the width rule of `publishWidth`
// (ExportImageSize), written to `fileName`. NoPage when no page is shown;
// Failed with `error` set when the picture cannot be made or written.
TMapExportResult ExportMapImage(IPageCapture& capture, const QString& publishWidth, const QString& fileName,
                                TImageKind kind, QString* error = nullptr);
