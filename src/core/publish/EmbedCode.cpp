/*
 * Turns an embed template into the lines to paste into a page. The publish fields supply the
 * values, the template bytes are split into lines, and each line is filled by itself; reading from
 * a file only adds the opening and its error text.
 */
#include "core/publish/EmbedCode.h"

#include <QFile>

#include "core/base/uLibrary.h"
#include "core/page/PageWriter.h"

TEmbedFields PublishEmbedFields(const QString& folder, const QString& pageName, const QString& width,
                                const QString& height, const QString& templatePath) {
  TEmbedFields fields;
  fields.SwfWidth = width;
  fields.SwfHeight = height;
  fields.EmbedTemplateNoJs = templatePath;
  fields.SwfPath = fields.SwfBase + QStringLiteral("loader.swf");
  fields.FlashVars = DataSourceFlashVars(pageName + QStringLiteral(".xml"));
  fields.PageFile = pageName + QStringLiteral(".htm");
  fields.PublishFolder = AddTrailingBackslash(folder);
  return fields;
}

QStringList Utf8Lines(const QByteArray& bytes) {
  QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Runs after CR LF became LF, so one character is enough for both endings.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  // An empty file gives no lines, while a file holding just a line break gives one empty line.
  if (text.isEmpty() && bytes.isEmpty()) return {};
  return text.split(QLatin1Char('\n'));
}

QStringList BuildEmbedCode(const QByteArray& templateBytes, const TEmbedFields& f, const QString& prefix) {
  const TPlaceholderValues values = {
      {f.WidthPlaceholder, HtmlEscaped(f.SwfWidth)},
      {f.HeightPlaceholder, HtmlEscaped(f.SwfHeight)},
      {f.BasePlaceholder, HtmlEscaped(prefix + f.SwfBase)},
      {f.PathPlaceholder, HtmlEscaped(prefix + f.SwfPath)},
      {f.FlashVarsPlaceholder, HtmlEscaped(f.FlashVars)},
  };
  // Split before filling, so a line break inside a value cannot add list entries.
  QStringList lines = Utf8Lines(templateBytes);
  for (QString& line : lines) line = FillPlaceholders(line, values);
  return lines;
}

bool ReadEmbedCode(const QString& templatePath, const TEmbedFields& fields, const QString& prefix,
                   QStringList& lines, QString& error) {
  QFile file(templatePath);
  if (!file.open(QIODevice::ReadOnly)) {
    error = FormatText(QStringLiteral("Cannot open file \"%s\". %s"), {templatePath, file.errorString()});
    return false;
  }
  lines = BuildEmbedCode(file.readAll(), fields, prefix);
  return true;
}

QString NormaliseEmbedPrefix(const QString& typed) {
  QString prefix = typed.trimmed();
  if (!prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
  return prefix;
}
