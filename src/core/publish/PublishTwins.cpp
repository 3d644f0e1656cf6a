/*
 * Gives each file the published page reads a ".js" twin, or takes away a twin whose file this
 * publish did not write. A TTwinWork gathers the outcome of each write and failed removal in
 * twins_ as the publish goes on, and Report() turns them into the lists of the result, so it must
 * run after the last of them. RewritePublishedTwins() works without that state, from the list of
 * files written.
 */
#include "core/publish/PublishTwins.h"

#include <QFile>
#include <QSet>

#include <cerrno>

#include "core/base/OpenFolder.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/page/PageWriter.h"
#include "core/publish/PublishCopies.h"
#include "core/publish/PublishResult.h"
#include "platform/base/FaultPoint.h"

void TTwinWork::WriteOrRemove(const QString& name, const TPublishCopies& copies) {
  const auto made = copies.Made.constFind(name);
  if (made == copies.Made.constEnd()) {
    Remove(name);
    return;
  }
  TOpenMapFolder map = map_;
  // Set on a copy of map_, so the identity `id` recorded for this file binds this twin alone.
  map.OpenFile = [id = made.value()](const TOpenFolder& folder, const QString& relative, QString& why, bool&) {
    ReachFaultPoint(TFaultPoint::TwinAboutToBeMade, QFile::encodeName(relative));
    // `folder` is already the one that holds the file, so only the last part is opened: "a/b.png"
    // gives "b.png", and a name without "/" stays whole.
    const int fd = folder.OpenFile(QFile::encodeName(relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1)), id);
    if (fd >= 0) return fd;
    // Something else stands at the copy's name now: no twin of it is made.
    const bool replaced = errno == ESTALE || errno == ENOENT || errno == ELOOP || errno == EISDIR || errno == EINVAL;
    why = replaced ? FormatText(LocalText(TMsg::PublishCopyReplaced), {QStringLiteral("olvanta/") + relative})
                   : qt_error_string(errno);
    return -1;
  };
  twins_ << WriteTwinsIn(map, {name}, TTwinFolder::User);
}

void TTwinWork::Remove(const QString& name) {
  QString why;
  if (RemoveTwinIn(map_, name, TTwinFolder::User, &why)) return;
  TScriptTwins failed;
  // The full path, since Report() cuts `dest` off its front.
  failed.Failed << map_.Path + name + QStringLiteral(".js");
  failed.Reasons << why;
  twins_ << failed;
}

void TTwinWork::Report(const QString& dest, TPublishResult& result) const {
  for (const TScriptTwins& twin : twins_) {
    // `dest` must end with "/": "/srv/map/" cut from "/srv/map/olvanta/map.xml.js" leaves
    // "olvanta/map.xml.js".
    for (const QString& path : twin.Written) result.Written.append(path.mid(dest.size()));
    for (qsizetype i = 0; i < twin.Failed.size(); ++i) {
      result.Failed.append(twin.Failed[i].mid(dest.size()));
      // A missing reason becomes an empty one, which keeps both lists in step.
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
  const TOpenFolder base = TOpenFolder::Open(folder).Sub(QStringLiteral("olvanta"));
  TOpenMapFolder map;
  map.Path = AddTrailingBackslash(folder) + QStringLiteral("olvanta/");
  // Holds `base` by reference, so `map` must not outlive this call.
  map.Folder = [&base](const QString& sub) { return base.Sub(sub); };
  const QSet<QString> wrote(written.cbegin(), written.cend());
  QStringList names;
  for (const QString& name : PlayerReadFilesIn(map, PageDataSource(pageFile)))
    if (wrote.contains(QStringLiteral("olvanta/") + name)) names << name;
  return WriteTwinsIn(map, names, TTwinFolder::User);
}
