#include "core/publish/PublishTexts.h"

#include <QHash>
#include <QSet>

#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/page/AllowedFiles.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishCopies.h"
#include "core/publish/PublishPageName.h"

namespace {

// Each file that could not be written, with its reason, one a line.
QStringList NotWrittenLines(const TPublishResult& result) {
  QStringList lines;
  for (qsizetype i = 0; i < result.Failed.size(); ++i)
    lines << FormatText(LocalText(TMsg::PublishNotWritten), {result.Failed[i], result.FailedWhy.value(i)});
  return lines;
}

// The code of the character `c` ("U+0009").
QString CodeOf(QChar c) { return QStringLiteral("U+%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0')).toUpper(); }

// The name the note gives the character `c` (one QChar) of a name: a tab, a
// line break and a carriage return by their names, any other by its code.
QString CharacterName(const QString& c) {
  switch (c.isEmpty() ? 0 : c.at(0).unicode()) {
    case '\t': return LocalText(TMsg::PublishCharacterTab);
    case '\n': return LocalText(TMsg::PublishCharacterLineBreak);
    case '\r': return LocalText(TMsg::PublishCharacterReturn);
  }
  return c.isEmpty() ? QString() : CodeOf(c.at(0));
}

// `name` as a reader of the note sees it: each character that shows as
// nothing, as a blank or not as itself (a control, a format character other
// than the joiners of emoji and scripts, a separator other than the blank,
// half a surrogate pair) as its code in brackets ("[U+0009]").
QString VisibleName(const QString& name) {
  QString out;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name.at(i);
    if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
      out += c;
      out += name.at(++i);
      continue;
    }
    bool unseen = false;
    switch (c.category()) {
      case QChar::Other_Control:
      case QChar::Other_Surrogate:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph: unseen = true; break;
      case QChar::Separator_Space: unseen = c != QLatin1Char(' '); break;
      case QChar::Other_Format: unseen = c.unicode() != 0x200C && c.unicode() != 0x200D; break;
      default: break;
    }
    out += unseen ? QLatin1Char('[') + CodeOf(c) + QLatin1Char(']') : QString(c);
  }
  return out;
}

}  // namespace

QString WorkFolderRefusalText(const QString& folder) {
  return FormatText(LocalText(TMsg::PublishIntoWorkFolder), {folder});
}

QString PageNameNote(const TPublishResult& result) {
  if (result.ProjectPageName.isEmpty()) return QString();
  const TPageNaming naming = PageNaming(result.ProjectPageName);
  QStringList why;
  const auto text = [](TMsg message, const QStringList& args = {}) { return FormatText(LocalText(message), args); };
  const auto quoted = [](const QStringList& parts) {
    QStringList out;
    for (const QString& part : parts) out << QLatin1Char('"') + VisibleName(part) + QLatin1Char('"');
    return out.join(QStringLiteral(", "));
  };
  const auto named = [](const QStringList& characters) {
    QStringList out;
    for (const QString& c : characters) out << CharacterName(c);
    return out.join(QStringLiteral(", "));
  };
  // What the player would read otherwise, after the rules of its reading.
  const auto reading = [&] {
    const QString document = VisibleName(naming.Document);
    const QString readAs = VisibleName(naming.ReadAs);
    if (naming.ReadAs.isEmpty()) return text(TMsg::PublishPageNameUnread, {document});
    if (naming.Taken.isEmpty()) return text(TMsg::PublishPageNameMisread, {document, readAs});
    if (naming.Taken == naming.ReadAs) return text(TMsg::PublishPageNameMisreadAsTaken, {document, readAs});
    return text(TMsg::PublishPageNameMisreadAsTakenCase, {document, readAs, naming.Taken});
  };
  qsizetype afterThePlayer = -1;  // where what the player would read goes: after its rules
  for (const TPageNameChange& change : naming.Changes) {
    switch (change.Rule) {
      case TPageNameRule::Control: why << text(TMsg::PublishPageNameControl, {named(change.What)}); break;
      case TPageNameRule::Semicolon: why << text(TMsg::PublishPageNameSemicolon); break;
      case TPageNameRule::Colon: why << text(TMsg::PublishPageNameColon); break;
      case TPageNameRule::Hidden: why << text(TMsg::PublishPageNameHidden); break;
      case TPageNameRule::ServerPart: why << text(TMsg::PublishPageNameServerPart, {quoted(change.What)}); break;
      case TPageNameRule::HalfPair: why << text(TMsg::PublishPageNameHalfPair, {named(change.What)}); break;
      case TPageNameRule::LeadingBlank: why << text(TMsg::PublishPageNameLeadingBlank); break;
      case TPageNameRule::Escape: why << text(TMsg::PublishPageNameEscape); break;
      case TPageNameRule::Backslash: why << text(TMsg::PublishPageNameBackslash); break;
      case TPageNameRule::Taken:
        // The letter case is told of only when the names differ in it.
        why << text(naming.ReadAs == naming.Taken ? TMsg::PublishPageNameTaken : TMsg::PublishPageNameTakenCase,
                    {naming.Taken});
        break;
    }
    if (IsPlayersRule(change.Rule)) afterThePlayer = why.size();
  }
  if (afterThePlayer >= 0) why.insert(afterThePlayer, reading());
  if (why.isEmpty()) return QString();
  return text(TMsg::PublishPageRenamed, {VisibleName(result.PageFile),
                                         VisibleName(result.ProjectPageName + QStringLiteral(".htm")),
                                         why.join(QStringLiteral("; "))});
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
