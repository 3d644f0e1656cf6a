#include "core/publish/PublishTwins.h"

#include "core/base/uLibrary.h"
#include "core/page/PageWriter.h"
#include "core/publish/PublishResult.h"

void TTwinWork::WriteOrRemove(const QString& name, const QSet<QString>& written) {
  if (written.contains(QStringLiteral("olvanta/") + name))
    twins_ << WriteTwinsOf(base_, {name}, TTwinFolder::User);
  else
    Remove(name);
}

void TTwinWork::Remove(const QString& name) {
  QString why;
  if (RemoveTwinOf(base_, name, TTwinFolder::User, &why)) return;
  TScriptTwins failed;
  failed.Failed << base_ + name + QStringLiteral(".js");
  failed.Reasons << why;
  twins_ << failed;
}

void TTwinWork::Report(const QString& dest, TPublishResult& result) const {
  for (const TScriptTwins& twin : twins_) {
    for (const QString& path : twin.Written) result.Written.append(path.mid(dest.size()));
    for (qsizetype i = 0; i < twin.Failed.size(); ++i) {
      result.Failed.append(twin.Failed[i].mid(dest.size()));
      result.FailedWhy.append(twin.Reasons.value(i));
    }
    for (const QString& name : twin.TooLarge) {
      result.LeftOut.append(name);
      result.LeftOutWhy.append(TLeftOutReason::TwinTooLarge);
    }
    for (const QString& name : twin.Taken) {
      result.LeftOut.append(name);
      result.LeftOutWhy.append(TLeftOutReason::TwinTaken);
    }
  }
}

TScriptTwins RewritePublishedTwins(const QString& folder, const QString& pageFile, const QStringList& written) {
  const QString base = AddTrailingBackslash(folder) + QStringLiteral("olvanta/");
  const QSet<QString> wrote(written.cbegin(), written.cend());
  QStringList names;
  for (const QString& name : PlayerReadFiles(base, PageDataSource(pageFile)))
    if (wrote.contains(QStringLiteral("olvanta/") + name)) names << name;
  return WriteTwinsOf(base, names, TTwinFolder::User);
}
