#pragma once
// The page that shows the map: a layout template with its placeholders filled
// from the page data, the style sheet, the movie's embed block and the movie
// size. The same writer makes the preview page of the work folder and the page
// of a published map.
//
// Filling: the embed block (Files/FlashObject.txt) gets its movie placeholders
// first; then the template is filled in one pass, so text that was put in is
// never searched again. A page title such as "%_SWF_PATH_%" stays literal, and
// an "%_project_id_%" inside the embed block stays as it is. The page data
// (title, description, keywords) and the project id are HTML-escaped; the
// background colour must be six hexadecimal digits, else "EEEEEE" is used.
// The page is UTF-8 with exactly one byte-order mark, written through a
// temporary file, so a failed write leaves the old page whole.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <array>

#include "core/document/PublishSize.h"
#include "core/document/THtmlData.h"

struct TMainState;

struct TPageContent {
  THtmlData Html;       // title, description, twelve keywords, background colour
  TPublishSize Publish;  // PublishWidth, PublishHeight
  TPublishSize Map;      // MapWidth, MapHeight
  bool FullLayout = true;  // the Full layout button is down
  // Markup put in the page's head in place of "%_OLVANTA_HINTS_%": the files
  // the published map's player asks for first (empty for the preview).
  QString Hints;
};

TPageContent PageContentOf(const TMainState& state, const THtmlData& html, bool fullLayoutDown);

// The keywords that are not blank (blanks and control characters ignored),
// each as typed, joined by ",".
QString PageKeywordList(const std::array<QString, 12>& keywords);
// `text` safe inside element content and quoted attribute values.
QString HtmlEscaped(const QString& text);
// The colour as six hexadecimal digits, or "EEEEEE" for anything else.
QString PageBgColor(const QString& color);
// The document a page names: the id's file name without its extension + ".xml".
QString PageDataSource(const QString& projectId);
// "datasource=" + the document's name, encoded as every FlashVars value is
// ("%", "&" and "=" percent-encoded), so "R&D.xml" reaches the player whole.
QString DataSourceFlashVars(const QString& datasource);
// DataSourceFlashVars(PageDataSource(projectId)).
QString PageFlashVars(const QString& projectId);

using TPlaceholderValues = QList<QPair<QString, QString>>;
// Replaces every placeholder of `values` found in `text`, scanning once from
// the start: inserted values are not searched again.
QString FillPlaceholders(const QString& text, const TPlaceholderValues& values);

// The filled page text (without byte-order mark).
QString BuildPageText(const QString& templateText, const QString& styleText,
                      const QString& embedText, const QString& projectId,
                      const TPageContent& content);
// EF BB BF and the UTF-8 text; a mark already at the start of `text` is not doubled.
QByteArray PageBytes(const QString& text);

struct TPageWriteResult {
  bool Ok = false;
  QString Error;  // "Cannot open file "<path>". <reason>" on failure
  explicit operator bool() const { return Ok; }
};

// The page's bytes from the template, FilesDir + "style.css" and FilesDir +
// "FlashObject.txt"; false, with `error` ("Cannot open file ..."), when one
// of them cannot be read.
bool PageFileBytes(const QString& templatePath, const QString& projectId, const TPageContent& content,
                   QByteArray& bytes, QString& error);
// Reads the template, FilesDir + "style.css" and FilesDir + "FlashObject.txt"
// (all before anything is written) and writes the page to `outputPath`.
TPageWriteResult WritePageFile(const QString& templatePath, const QString& outputPath,
                               const QString& projectId, const TPageContent& content);
// The same; a failure is shown in an error box and gives false, and the
// caller then stops, as after an error report.
bool WriteHtmlPage(const QString& TemplatePath, const QString& OutputPath,
                   const QString& ProjectId, const TPageContent& content);

// WorkDir + "olvanta.htm".
QString PreviewPagePath();
// The file URL of `pagePath` when that file exists, else "about:blank".
QUrl PreviewPageUrl(const QString& pagePath = PreviewPagePath());
// Project ids of the preview page: "project.vuv" for the new-project builder
// and the page-data commit, "project.xml" for the layout and size commands.
QString PreviewProjectVuvId(const QString& projectXmlPath);
QString PreviewProjectXmlId(const QString& projectXmlPath);
