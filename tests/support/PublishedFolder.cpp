/*
 * Publishes a template project twice: a trial into a temporary folder shows how many files the
 * project yields by itself, then extra pictures make up the difference and the real run goes to
 * the caller's folder. FilesBelow does the counting, walking the folders recursively.
 */
#include "support/PublishedFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/project/NewProject.h"
#include "core/publish/PublishProject.h"
#include "support/TestEnv.h"

namespace publishfixture {
namespace {

void CollectFiles(const QString& root, const QString& relative, QStringList& files) {
  // Leaving links out also keeps the recursion from running in circles through a link to a parent
  // folder.
  const QFileInfoList entries = QDir(root + relative).entryInfoList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) CollectFiles(root, relative + entry.fileName() + QLatin1Char('/'), files);
    else if (entry.isFile()) files.append(relative + entry.fileName());
  }
}

}  // namespace

QStringList FilesBelow(const QString& folder) {
  QStringList files;
  CollectFiles(folder + QLatin1Char('/'), QString(), files);
  // Sorted over whole relative paths, so the result doesn't depend on the order of the walk.
  files.sort();
  return files;
}

QString PublishUsaProject(const QString& folder, int files) {
  TMainState state;
  TNewProjectData data;
  if (!NewProjectFromTemplate(state, data, MapsDir + QStringLiteral("usa/map.xml"))) return QString();
  TPublishRequest request;
  request.Folder = testenv::MakeDir(QStringLiteral("trial"));
  const TPublishResult trial = PublishProject(state, request);
  // With `files` 12 and a trial of 9, 3 are missing and "extra 1.png" to "extra 3.png" are
  // written; a trial of 13 gives -1 and an empty result.
  const qsizetype missing = files - FilesBelow(request.Folder).size();
  if (!trial.Published || missing < 0) return QString();
  // Pictures, as only pictures of the user's files are published.
  for (qsizetype i = 0; i < missing; ++i)
    testenv::WriteBytes(WorkProjectDir + QStringLiteral("files/extra %1.png").arg(i + 1),
                        QByteArray("\x89PNG\r\n\x1A\nextra file ") + QByteArray::number(i + 1));
  QDir().mkpath(folder);
  request.Folder = folder;
  const TPublishResult result = PublishProject(state, request);
  return result.Published && result.Failed.isEmpty() ? result.PageName : QString();
}

bool IsScriptOrPage(const QString& name) {
  // The end anchor makes the last suffix decide: "a.min.js" and "PAGE.HTM" match, "a.js.map" does
  // not.
  static const QRegularExpression code(QStringLiteral("\\.(m?js|x?html?|shtml)$"),
                                       QRegularExpression::CaseInsensitiveOption);
  return code.match(name).hasMatch();
}

}  // namespace publishfixture
