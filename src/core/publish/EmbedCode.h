#pragma once
// The code that embeds a published map into another page: the embed template
// with its movie placeholders filled. Every value is HTML-escaped as the page
// writer escapes its values, and the template is filled in one pass, so a
// value is never searched for placeholders again.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The publish fields that the publishing window and the embed wizard share.
struct TEmbedFields {
  QString SwfWidth;
  QString SwfHeight;
  QString SwfBase = QStringLiteral("olvanta/");
  QString EmbedSymbol = QStringLiteral("{cartoloom}");
  QString EmbedTemplateNoJs;
  QString WidthPlaceholder = QStringLiteral("%_SWF_WIDTH_%");
  QString HeightPlaceholder = QStringLiteral("%_SWF_HEIGHT_%");
  QString BasePlaceholder = QStringLiteral("%_SWF_BASE_%");
  QString PathPlaceholder = QStringLiteral("%_SWF_PATH_%");
  QString FlashVarsPlaceholder = QStringLiteral("%_SWF_FLASHVARS_%");
  QString SwfPath = QStringLiteral("olvanta/loader.swf");
  QString FlashVars;
  QString PageFile;
  QString PublishFolder;  // ends with "/"
};

// The fields of a publish into `folder` whose page is `pageName` + ".htm".
TEmbedFields PublishEmbedFields(const QString& folder, const QString& pageName, const QString& width,
                                const QString& height, const QString& templatePath);

// The lines of a text file taken as UTF-8 (a byte-order mark is dropped; CR LF
// and LF both end a line; a last line break adds no empty line).
QStringList Utf8Lines(const QByteArray& bytes);

// The filled template lines. The base and the movie path get `prefix` in
// front; the data source in the FlashVars never does. Placeholders are
// matched exactly (letter case included), each occurrence of each one.
QStringList BuildEmbedCode(const QByteArray& templateBytes, const TEmbedFields& fields, const QString& prefix);

// The same from the template file; false with `error` when it cannot be read.
bool ReadEmbedCode(const QString& templatePath, const TEmbedFields& fields, const QString& prefix,
                   QStringList& lines, QString& error);

// The full-path prefix from what the user typed: blanks around it removed and
// a "/" appended when it does not end with one ("" gives "/").
QString NormaliseEmbedPrefix(const QString& typed);
