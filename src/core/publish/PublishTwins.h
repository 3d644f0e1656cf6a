#pragma once
// The script twins of a published folder: those a publish writes of the
// files the published document names, once each file is in place, and
// those written again before the publishing window's preview opens the page.
// Each is made from the file the publish wrote, read through the folder it
// wrote it in, never from a file put at its name since.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/page/ScriptTwin.h"

struct TPublishCopies;
struct TPublishResult;

// The script twins of the files the document names, each written once its
// file is in place, or removed when the publish did not write its file.
class TTwinWork {
 public:
  // `map`: the published "olvanta" folder, each folder of it as the copies
  // wrote into it.
  explicit TTwinWork(const TOpenMapFolder& map) : map_(map) {}

  // Writes the twin of `name` when `copies` wrote it, from the file they
  // wrote (another file at its name since gets no twin, and fails it),
  // else removes it.
  void WriteOrRemove(const QString& name, const TPublishCopies& copies);
  // Removes the twin of `name`, a file the publish did not write.
  void Remove(const QString& name);
  // Adds the twins written and failed, and the files that got none, to
  // `result`, whose lists name files below the chosen folder `dest`.
  void Report(const QString& dest, TPublishResult& result) const;

 private:
  TOpenMapFolder map_;
  QList<TScriptTwins> twins_;
};

// Writes again, right before a browser opens the published page `pageFile`
// of `folder` from the disk, the twins that its publish wrote: of the
// document copy and of each file the document names that the publish wrote
// (`written`, TPublishResult::Written), each only when it no longer holds
// its file's bytes; a file that is not among them, a stranger's left in the
// folder among them, gets none. Only twins go from a twin's name there. The
// folder is opened once, and "olvanta" and the folders below it from it,
// no link followed.
TScriptTwins RewritePublishedTwins(const QString& folder, const QString& pageFile, const QStringList& written);
