#include "core/publish/PublishPageName.h"

#include <QFileInfo>

#include "core/base/uLibrary.h"
#include "core/page/AllowedFiles.h"
#include "core/page/FlashVars.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishResult.h"

namespace {

// `name`, a page's name, with each character that the map player, or an
// address, reads as something else in the name of its document written as
// "_": "%" (the player decodes escapes in a name it is handed), "\" (it
// reads no file of a name with one), a blank or control at the start (it
// drops those at both ends of the name; the document's name ends in ".xml")
// and half a surrogate pair (no text an address can carry).
QString AsThePlayerReadsIt(QString name) {
  for (qsizetype i = 0; i < name.size() && name.at(i).unicode() <= 0x20; ++i) name[i] = QLatin1Char('_');
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name.at(i);
    const bool pair = c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
    if (pair) {
      ++i;
      continue;
    }
    if (c == QLatin1Char('%') || c == QLatin1Char('\\') || c.isSurrogate()) name[i] = QLatin1Char('_');
  }
  return name;
}

// Whether the player reads the document copy of the page `name` under the
// name it is written as: the FlashVars the page carries give that name
// back, and the player's rules for a name of the map folder leave it as it
// is (PlayerFileName).
bool PlayerReadsTheDocumentOf(const QString& name) {
  const QString document = name + QStringLiteral(".xml");
  const QString handed =
      FlashVar(ParseFlashVars(PageFlashVars(name + QStringLiteral(".vuv"))), QStringLiteral("datasource"));
  return handed == document && PlayerFileName(handed) == document;
}

}  // namespace

QString PublishPageName(const QString& projectFileName, const QString& folder) {
  // The project file's name as a file of the map folder may carry it, so the
  // page, the document copy and its twin carry no part a server acts on, and
  // as the player reads it, so the page reads the document written for it.
  QString name = projectFileName.trimmed().isEmpty()
                     ? QString()
                     : AsThePlayerReadsIt(MapFileBaseName(ExtractFileNameOnly(projectFileName)));
  if (!name.isEmpty()) {
    while (!PublishedNameTakenBy(name).isEmpty()) name += QLatin1Char('_');
    if (PlayerReadsTheDocumentOf(name)) return name;
  }
  const QString base = AddTrailingBackslash(folder);
  for (int n = 1;; ++n) {
    const QString name = QStringLiteral("project") + QString::number(n);
    if (!QFileInfo::exists(base + name + QStringLiteral(".htm"))) return name;
  }
}

QString PublishedNameTakenBy(const QString& pageName) {
  // The names the player reads: the document's, and its twin's beside it.
  const QString document = PlayerFileName(pageName + QStringLiteral(".xml"));
  if (document.isEmpty()) return QString();
  const QString twin = document + QStringLiteral(".js");
  QStringList published = MapPlayerFiles();
  published << QStringLiteral("map.xml") << QStringLiteral("map.xml.js");
  for (const QString& name : std::as_const(published))
    if (document.compare(name, Qt::CaseInsensitive) == 0 || twin.compare(name, Qt::CaseInsensitive) == 0) return name;
  return QString();
}

void NamePublishedPage(const QString& projectFileName, const QString& folder, TPublishResult& result) {
  result.PageName = PublishPageName(projectFileName, folder);
  result.PageFile = result.PageName + QStringLiteral(".htm");
  if (!projectFileName.trimmed().isEmpty() && result.PageName != ExtractFileNameOnly(projectFileName)) {
    result.ProjectPageName = ExtractFileNameOnly(projectFileName);
    const QString asFile = MapFileBaseName(result.ProjectPageName);
    result.PageNameTaken = PublishedNameTakenBy(asFile);
    result.PageNameMisread = AsThePlayerReadsIt(asFile) != asFile;
  }
}
