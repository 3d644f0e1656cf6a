#include "core/publish/PublishPageName.h"

#include <QFileInfo>

#include <algorithm>

#include "core/base/uLibrary.h"
#include "core/page/AllowedFiles.h"
#include "core/page/PlayerFiles.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishResult.h"

namespace {

// Notes in `changes` that `rule` changed the name, and `what` (when given)
// among what it changed, each once.
void Changed(QList<TPageNameChange>& changes, TPageNameRule rule, const QString& what = QString()) {
  auto change = std::find_if(changes.begin(), changes.end(), [rule](const auto& c) { return c.Rule == rule; });
  if (change == changes.end()) change = changes.insert(changes.end(), TPageNameChange{rule, {}});
  if (!what.isEmpty() && !change->What.contains(what)) change->What << what;
}

}  // namespace

bool IsPlayersRule(TPageNameRule rule) {
  return rule == TPageNameRule::LeadingBlank || rule == TPageNameRule::Escape || rule == TPageNameRule::Backslash;
}

TPageNaming PageNaming(const QString& projectPageName) {
  TPageNaming naming;
  QList<TPageNameChange>& changes = naming.Changes;
  // Each rule writes a character as "_" in its place: a character of the
  // name stays where it was in the project's.
  QString name = projectPageName;
  // As a file of the published folder may carry it: no control character,
  // ";" or ":", not hidden, and when a part after a "." is one a server may
  // act on, no "." (MapFileBaseName).
  for (QChar& c : name) {
    TPageNameRule rule;
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      rule = TPageNameRule::Control;
    else if (c == QLatin1Char(';'))
      rule = TPageNameRule::Semicolon;
    else if (c == QLatin1Char(':'))
      rule = TPageNameRule::Colon;
    else
      continue;
    Changed(changes, rule, rule == TPageNameRule::Control ? QString(c) : QString());
    c = QLatin1Char('_');
  }
  if (name.startsWith(QLatin1Char('.'))) {
    Changed(changes, TPageNameRule::Hidden);
    name[0] = QLatin1Char('_');
  }
  if (!name.isEmpty() && !IsMapFolderName(name)) {
    // The parts a server may act on, each with its ".", as the project's
    // name has them.
    for (qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0;) {
      const qsizetype next = name.indexOf(QLatin1Char('.'), dot + 1);
      const qsizetype end = next < 0 ? name.size() : next;
      if (!IsMapFolderName(QLatin1Char('_') + name.mid(dot, end - dot)))
        Changed(changes, TPageNameRule::ServerPart, projectPageName.mid(dot, end - dot));
      dot = next;
    }
    name = MapFileBaseName(name);
  }
  // As the player reads it in the name of its document: it drops blanks at
  // the start (the document's name ends in ".xml"), decodes escapes in a
  // name it is handed and reads no name with "\"; and half a surrogate pair
  // is no text an address can carry.
  const QString asFile = name;
  for (qsizetype i = 0; i < name.size() && name.at(i).unicode() <= 0x20; ++i) {
    Changed(changes, TPageNameRule::LeadingBlank);
    name[i] = QLatin1Char('_');
  }
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name.at(i);
    if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c == QLatin1Char('%'))
      Changed(changes, TPageNameRule::Escape);
    else if (c == QLatin1Char('\\'))
      Changed(changes, TPageNameRule::Backslash);
    else if (c.isSurrogate())
      Changed(changes, TPageNameRule::HalfPair, QString(c));
    else
      continue;
    name[i] = QLatin1Char('_');
  }
  const auto readOtherwise = [&](const QString& otherwise) {
    naming.Document = otherwise + QStringLiteral(".xml");
    naming.ReadAs = PlayerFileName(naming.Document);
    naming.Taken = PublishedNameTakenBy(otherwise);
  };
  if (std::any_of(changes.cbegin(), changes.cend(), [](const auto& c) { return IsPlayersRule(c.Rule); }))
    readOtherwise(asFile);
  // Of a name of its own among those the program publishes.
  if (!name.isEmpty() && !PublishedNameTakenBy(name).isEmpty()) {
    Changed(changes, TPageNameRule::Taken);
    if (naming.Document.isEmpty()) readOtherwise(name);
    while (!PublishedNameTakenBy(name).isEmpty()) name += QLatin1Char('_');
  }
  std::stable_sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.Rule < b.Rule; });
  // What is left holds no control, ":", "\", "%", half a pair or blank at
  // the start, and no "/" (no file name has one): the page's FlashVars hand
  // it back as written ("&" and "=" escaped and decoded again), and the
  // player reads the name NAME.xml as it is (PlayerFileName).
  naming.Name = name;
  return naming;
}

QString PublishPageName(const QString& projectFileName, const QString& folder) {
  // The project file's name as a file of the map folder may carry it, so the
  // page, the document copy and its twin carry no part a server acts on, and
  // as the player reads it, so the page reads the document written for it.
  const QString name =
      projectFileName.trimmed().isEmpty() ? QString() : PageNaming(ExtractFileNameOnly(projectFileName)).Name;
  if (!name.isEmpty()) return name;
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
  if (!projectFileName.trimmed().isEmpty() && result.PageName != ExtractFileNameOnly(projectFileName))
    result.ProjectPageName = ExtractFileNameOnly(projectFileName);
}
