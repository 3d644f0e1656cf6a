/*
 * Fills a page template with page data, style sheet and embed block, and writes the result as
 * UTF-8. WriteHtmlPage calls WritePageFile, which gets its bytes from PageFileBytes; that reads
 * the three source files and passes their text through BuildPageText and PageBytes. Errors travel
 * back as text, and only WriteHtmlPage shows them to the user. The functions at the end name the
 * preview page and its project ids.
 */
#include "core/page/PageWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "core/base/AtomicFile.h"
#include "core/base/uGlobal.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/page/FlashVars.h"

namespace {

const QChar kByteOrderMark(0xFEFF);

QString WithoutMark(QString text) {
  if (text.startsWith(kByteOrderMark)) text.remove(0, 1);
  return text;
}

// Covers the space and the control characters below it; a no-break space (U+00A0) counts as text.
bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

bool IsBlankText(const QString& text) {
  for (QChar c : text)
    if (!IsBlank(c)) return false;
  return true;
}

QString CannotOpen(const QString& path, const QString& reason) {
  return FormatText(QStringLiteral("Cannot open file \"%s\". %s"), {path, reason});
}

bool ReadWhole(const QString& path, QByteArray& bytes, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = CannotOpen(path, file.errorString());
    return false;
  }
  bytes = file.readAll();
  // readAll reports no failure itself, so a read that breaks off is noticed only through the
  // file's error state.
  if (file.error() != QFileDevice::NoError) {
    error = CannotOpen(path, file.errorString());
    return false;
  }
  return true;
}

// Line breaks of the description as the memo gives them on every platform: CR LF.
QString WithCrLf(QString text) {
  // The pairs are reduced first, otherwise the CR and the LF of one pair would count as two
  // breaks. "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace

// Hints stays empty here; a caller that wants them sets them on the result.
TPageContent PageContentOf(const TMainState& state, const THtmlData& html, bool fullLayoutDown) {
  TPageContent content;
  content.Html = html;
  content.Publish = PublishSizeOf(state);
  content.Map = MapSizeOf(state);
  content.FullLayout = fullLayoutDown;
  return content;
}

QString PageKeywordList(const std::array<QString, 12>& keywords) {
  QString list;
  // Each kept keyword brings its own comma, and the last one is cut off below: "sea", " ", "map"
  // gives "sea,map," and then "sea,map".
  for (const QString& keyword : keywords)
    if (!IsBlankText(keyword)) list += keyword + QLatin1Char(',');
  return DeleteLastChar(list, QStringLiteral(","));
}

QString HtmlEscaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  // Each source character is looked at once, so the "&" of an entity just written is not escaped
  // again: "R&D" gives "R&amp;D".
  for (QChar c : text) {
    switch (c.unicode()) {
      case '&': out += QStringLiteral("&amp;"); break;
      case '<': out += QStringLiteral("&lt;"); break;
      case '>': out += QStringLiteral("&gt;"); break;
      case '"': out += QStringLiteral("&quot;"); break;
      case '\'': out += QStringLiteral("&#39;"); break;
      default: out += c;
    }
  }
  return out;
}

// BuildPageText inserts the colour without escaping, so this check is what keeps other text out of
// that place.
QString PageBgColor(const QString& color) {
  const auto isHexDigit = [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
  };
  if (color.size() != 6 || !std::all_of(color.begin(), color.end(), isHexDigit))
    return QStringLiteral("EEEEEE");
  return color;
}

QString PageDataSource(const QString& projectId) { return ExtractFileNameOnly(projectId) + QStringLiteral(".xml"); }

QString DataSourceFlashVars(const QString& datasource) {
  return QStringLiteral("datasource=") + EncodeFlashVarValue(datasource);
}

// The project id "R&D.vuv" names the document "R&D.xml", which becomes "datasource=R%26D.xml".
QString PageFlashVars(const QString& projectId) { return DataSourceFlashVars(PageDataSource(projectId)); }

QString FillPlaceholders(const QString& text, const TPlaceholderValues& values) {
  // Scanning for these characters lets the loop copy plain text in whole runs and compare
  // placeholders only where one could begin.
  QString starts;  // the first characters of the placeholders
  for (const auto& value : values)
    if (!value.first.isEmpty() && !starts.contains(value.first.at(0))) starts += value.first.at(0);
  const auto nextStart = [&](qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i)
      if (starts.contains(text.at(i))) return i;
    return qsizetype(-1);
  };
  QString out;
  out.reserve(text.size());
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype at = nextStart(from);
    if (at < 0) break;
    out += QStringView(text).mid(from, at - from);
    // The longest placeholder that starts here wins.
    const QPair<QString, QString>* match = nullptr;
    // An empty placeholder must be skipped: it would match everywhere with length 0, and the scan
    // would never move on. Of two equal placeholders the earlier one wins, as only a longer one
    // replaces the match.
    for (const auto& value : values)
      if (!value.first.isEmpty() && QStringView(text).mid(at).startsWith(value.first) &&
          (!match || value.first.size() > match->first.size()))
        match = &value;
    if (match) {
      out += match->second;
      from = at + match->first.size();
    } else {
      // The start character belongs to no placeholder, so it is copied and the scan goes on right
      // behind it. In "50%%_SWF_WIDTH_%" the first "%" stays and the second begins the match.
      out += text.at(at);
      from = at + 1;
    }
  }
  // Adds what follows the last match, or the whole text when nothing matched.
  out += QStringView(text).mid(from);
  return out;
}

QString BuildPageText(const QString& templateText, const QString& styleText,
                      const QString& embedText, const QString& projectId,
                      const TPageContent& content) {
  const TPublishSize size = PageMovieSize(content.FullLayout, content.Publish, content.Map);
  // The flash variables are percent-encoded for the player first and HTML-escaped afterwards, for
  // the attribute that holds them. A browser undoes the two in the opposite order.
  const TPlaceholderValues movie = {
      {QStringLiteral("%_OLVANTA_CODE_START_%"), QStringLiteral("<!-- Olvanta code starts -->")},
      {QStringLiteral("%_SWF_WIDTH_%"), size.Width},
      {QStringLiteral("%_SWF_HEIGHT_%"), size.Height},
      {QStringLiteral("%_SWF_PATH_%"), QStringLiteral("olvanta/loader.swf")},
      {QStringLiteral("%_SWF_BASE_%"), QStringLiteral("olvanta/")},
      {QStringLiteral("%_SWF_FLASHVARS_%"), HtmlEscaped(PageFlashVars(projectId))},
      {QStringLiteral("%_OLVANTA_CODE_END_%"), QStringLiteral("<!-- Olvanta code ends -->")},
  };
  // Title, keywords, description and project id are plain text and get escaped. The style sheet,
  // the hints and the filled embed block go in as they are, so they must already suit their place
  // in the page.
  TPlaceholderValues page = {
      {QStringLiteral("%_project_id_%"), HtmlEscaped(projectId)},
      {QStringLiteral("%_HTML_TITLE_%"), HtmlEscaped(content.Html.Title)},
      {QStringLiteral("%_HTML_KEYWORDS_%"), HtmlEscaped(PageKeywordList(content.Html.Keywords))},
      {QStringLiteral("%_HTML_DESCRIPTION_%"), HtmlEscaped(WithCrLf(content.Html.Description))},
      {QStringLiteral("%_CSS_STYLE_%"), WithoutMark(styleText)},
      {QStringLiteral("%_CSS_BGCOLOR_%"), PageBgColor(content.Html.BgColor)},
      {QStringLiteral("%_OLVANTA_HINTS_%"), content.Hints},
      {QStringLiteral("%_OLVANTA_%"), FillPlaceholders(WithoutMark(embedText), movie)},
  };
  // Lets a template use the movie placeholders directly, outside the embed block.
  page += movie;
  return FillPlaceholders(WithoutMark(templateText), page);
}

QByteArray PageBytes(const QString& text) {
  return QByteArray("\xEF\xBB\xBF") + WithoutMark(text).toUtf8();
}

bool PageFileBytes(const QString& templatePath, const QString& projectId, const TPageContent& content,
                   QByteArray& bytes, QString& error) {
  QByteArray templateBytes, styleBytes, embedBytes;
  // The reads stop at the first failure, so `error` names that file and `bytes` keeps its old
  // content.
  if (!ReadWhole(FilesDir + QStringLiteral("style.css"), styleBytes, error) ||
      !ReadWhole(FilesDir + QStringLiteral("FlashObject.txt"), embedBytes, error) ||
      !ReadWhole(templatePath, templateBytes, error))
    return false;
  // The style sheet and the embed block are 8-bit text of the system's code page.
  bytes = PageBytes(BuildPageText(QString::fromUtf8(templateBytes), QString::fromLocal8Bit(styleBytes),
                                  QString::fromLocal8Bit(embedBytes), projectId, content));
  return true;
}

TPageWriteResult WritePageFile(const QString& templatePath, const QString& outputPath,
                               const QString& projectId, const TPageContent& content) {
  TPageWriteResult result;
  QByteArray bytes;
  // Returning here leaves the output file untouched when a source cannot be read.
  if (!PageFileBytes(templatePath, projectId, content, bytes, result.Error)) return result;
  QString reason;
  if (!WriteFileAtomically(outputPath, bytes, TLinkAtName::Replace, &reason)) {
    result.Error = CannotOpen(outputPath, reason);
    return result;
  }
  result.Ok = true;
  return result;
}

bool WriteHtmlPage(const QString& TemplatePath, const QString& OutputPath,
                   const QString& ProjectId, const TPageContent& content) {
  const TPageWriteResult result = WritePageFile(TemplatePath, OutputPath, ProjectId, content);
  if (!result) ShowError(result.Error);
  return result.Ok;
}

QString PreviewPagePath() { return WorkDir + QStringLiteral("olvanta.htm"); }

QUrl PreviewPageUrl(const QString& pagePath) {
  // A folder of that name fails isFile too and gives the blank page.
  if (QFileInfo(pagePath).isFile()) return QUrl::fromLocalFile(pagePath);
  return QUrl(QStringLiteral("about:blank"));
}

// Both preview ids lead to the same document, as PageDataSource drops the extension: "map.vuv" and
// "map.xml" each give "map.xml". They differ only where the template prints the id itself.
QString PreviewProjectVuvId(const QString& projectXmlPath) {
  return ExtractFileNameOnly(projectXmlPath) + QStringLiteral(".vuv");
}

QString PreviewProjectXmlId(const QString& projectXmlPath) {
  return QFileInfo(projectXmlPath).fileName();
}
