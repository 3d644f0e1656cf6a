#pragma once
// The checks that tables receiving new records make of pasted text and of
// data files before they load anything: enough lines, and the right number
// of values in each line.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TLinesCheck {
  int Code = 0;              // 0 when the text passed
  QList<QStringList> Lines;  // the values of every line, the title line first; only when it passed
};

// Clipboard text: cut at every line break (CR LF, CR, LF or U+2028; a final
// one adds no empty line). 1: fewer than two lines; 2: a line after the
// first whose number of values is not `columns` (the title line is not
// tested).
TLinesCheck ValidateClipboard(const QString& text, int columns);
// "Fail to update! This do not contain any record!" (1) and "Fail to
// update! The total number of columns does not match!" (2).
QString ClipboardCheckMessage(int code);

// Data file bytes: 3 when they do not start with FF FE; then the text cut
// into lines (GridFileLines); 1: fewer than two lines; 2: any line, the
// title line included, whose number of values is not `columns`.
TLinesCheck ValidateDataFile(const QByteArray& bytes, int columns);
// The messages of codes 1 to 3.
QString DataFileCheckMessage(int code);
