#pragma once
// The three files of a publish that take their names together, last: the
// page, the copy of the project document it names, and that copy's script
// twin.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

#include "core/base/AtomicFile.h"
#include "core/base/OpenFolder.h"

// The page, the copy of the project document that it names and the copy's
// script twin. Each is written to the disk beside its name while the rest is
// copied; they take their names together, the page last, and only when all
// three are complete: a publish that cannot write one of them leaves the
// earlier page with the document it names and that document's twin. The
// document copy is written by the program's own writer from the work
// document as it was loaded (made well-formed, with the published switches
// set), in every publish: every browser, and the player's reader served or
// from the disk, reads the same document, and nothing of the work file that
// XML does not allow, nor a processing instruction that a visitor's browser
// would run on it, is published. Its twin is made from the same bytes.
class TPageSet {
 public:
  enum TFile { Document, Twin, Page };
  // The page `page` in the chosen folder `dest` and the document copy
  // `document` and its twin in the map folder `map` ("olvanta" of `dest`),
  // each written there by the descriptor.
  TPageSet(const TOpenFolder& dest, const TOpenFolder& map, const QString& document, const QString& page);
  ~TPageSet();
  TPageSet(const TPageSet&) = delete;
  TPageSet& operator=(const TPageSet&) = delete;

  // Writes the bytes of `file` to the disk beside its name.
  void Stage(TFile file, const QByteArray& bytes);

  // Puts the three in place, or none when one could not be written; notes
  // each as written or failed, with the reason.
  void Place(QStringList& written, QStringList& failed, QStringList& why);

 private:
  QStringList names_;
  std::unique_ptr<TAtomicFileWriter> files_[3];
  bool staged_[3] = {false, false, false};
  QString unwritable_[3];  // why a file's folder could not be opened
  TOpenFolder map_;         // the map folder, for the twin that goes
  QByteArray twinName_;     // the twin's name there
};
