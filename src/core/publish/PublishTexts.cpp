#include "core/publish/PublishTexts.h"

#include <QHash>
#include <QSet>

#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/page/AllowedFiles.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishCopies.h"

namespace {

// Each file that could not be written, with its reason, one a line.
QStringList NotWrittenLines(const TPublishResult& result) {
  QStringList lines;
  for (qsizetype i = 0; i < result.Failed.size(); ++i)
    lines << FormatText(LocalText(TMsg::PublishNotWritten), {result.Failed[i], result.FailedWhy.value(i)});
  return lines;
}

}  // namespace

QString WorkFolderRefusalText(const QString& folder) {
  return FormatText(LocalText(TMsg::PublishIntoWorkFolder), {folder});
}

QString PageNameNote(const TPublishResult& result) {
  if (result.ProjectPageName.isEmpty()) return QString();
  const QString projectPage = result.ProjectPageName + QStringLiteral(".htm");
  if (!result.PageNameTaken.isEmpty())
    return FormatText(LocalText(TMsg::PublishPageNameTaken), {result.PageFile, projectPage, result.PageNameTaken});
  if (result.PageNameMisread)
    return FormatText(LocalText(TMsg::PublishPageNameMisread), {result.PageFile, projectPage});
  return FormatText(LocalText(TMsg::PublishPageRenamed), {result.PageFile, projectPage});
}

QStringList NotPublishedLines(const TPublishResult& result) {
  QStringList lines = NotWrittenLines(result);
  // A file left out whose name the folder holds all the same, from the
  // program (the script twin of a file the player reads, which the work
  // folder holds as well), is in the folder.
  const QSet<QString> written(result.Written.cbegin(), result.Written.cend());
  for (qsizetype i = 0; i < result.LeftOut.size(); ++i) {
    const TLeftOutReason why = result.LeftOutWhy.value(i, TLeftOutReason::NotShown);
    // A file without a twin is in the folder itself: it is named all the same.
    const bool twinOnly = why == TLeftOutReason::TwinTaken || why == TLeftOutReason::TwinTooLarge;
    if (!twinOnly && written.contains(QStringLiteral("olvanta/") + result.LeftOut[i])) continue;
    // The map itself, and what to do about it.
    if (result.LeftOut[i] == result.MapLeftOut) {
      if (MapFileKind(result.MapLeftOut) == TMapFileKind::MapMovie) {
        const QString why = result.MapLeftOutWhy.isEmpty() ? QStringLiteral("it cannot be read as a map movie")
                                                           : result.MapLeftOutWhy;
        lines << FormatText(LocalText(TMsg::PublishMapMovieLeftOut), {result.MapLeftOut, why});
      } else {
        lines << FormatText(LocalText(TMsg::PublishMapPictureLeftOut), {result.MapLeftOut});
      }
      continue;
    }
    if (why == TLeftOutReason::TwinTaken) {
      lines << FormatText(LocalText(TMsg::PublishTwinNameTaken),
                          {result.LeftOut[i], QStringLiteral("olvanta/") + result.LeftOut[i] + QStringLiteral(".js")});
      continue;
    }
    if (why == TLeftOutReason::TwinTooLarge) {
      lines << FormatText(LocalText(TMsg::PublishTwinTooLarge),
                          {result.LeftOut[i], QStringLiteral("%1 MB").arg(kLargestTwinnedFile / (1024 * 1024))});
      continue;
    }
    TMsg text = TMsg::PublishLeftOutNotShown;
    switch (why) {
      case TLeftOutReason::NotShown: text = TMsg::PublishLeftOutNotShown; break;
      case TLeftOutReason::NotItsName: text = TMsg::PublishLeftOutNotItsName; break;
      case TLeftOutReason::Hidden: text = TMsg::PublishLeftOutHidden; break;
      case TLeftOutReason::Folder: text = TMsg::PublishLeftOutFolder; break;
      case TLeftOutReason::Link: text = TMsg::PublishLeftOutLink; break;
      case TLeftOutReason::Name: text = TMsg::PublishLeftOutName; break;
      case TLeftOutReason::Taken: text = TMsg::PublishLeftOutTaken; break;
      case TLeftOutReason::Missing: text = TMsg::PublishLeftOutMissing; break;
      case TLeftOutReason::TwinTaken:
      case TLeftOutReason::TwinTooLarge: break;
    }
    lines << FormatText(LocalText(text), {result.LeftOut[i]});
  }
  return lines;
}

TPublishFailureMessage PublishFailureMessage(const TPublishResult& result) {
  TPublishFailureMessage message;
  if (result.Failed.isEmpty()) return message;
  // The reason most of them failed for (of several as many, the first met);
  // files kept for another's failure only when there is no other reason.
  QHash<QString, int> counts;
  QString reason;
  const QString kept = LocalText(TMsg::PublishKeptWithItsDocument);
  for (qsizetype i = 0; i < result.Failed.size(); ++i) {
    const QString why = result.FailedWhy.value(i);
    if (why == kept && result.FailedWhy.count(kept) < result.Failed.size()) continue;
    const int count = ++counts[why];
    if (reason.isNull() || count > counts.value(reason)) reason = why;
  }
  message.Text = FormatText(LocalText(TMsg::PublishFilesNotWritten), {QString::number(result.Failed.size()), reason});
  message.Details = NotWrittenLines(result).join(QLatin1Char('\n'));
  return message;
}
