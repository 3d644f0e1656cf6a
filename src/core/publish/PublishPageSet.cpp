#include "core/publish/PublishPageSet.h"

#include <QFile>

#include <cerrno>

#include "core/localization/Trans.h"

TPageSet::TPageSet(const TOpenFolder& dest, const TOpenFolder& map, const QString& document, const QString& page) {
  names_ = {QStringLiteral("olvanta/") + document, QStringLiteral("olvanta/") + document + QStringLiteral(".js"),
            page};
  const QString names[3] = {document, document + QStringLiteral(".js"), page};
  for (int i = 0; i < 3; ++i) {
    const TOpenFolder& folder = i == Page ? dest : map;
    if (!folder.IsOpen()) unwritable_[i] = qt_error_string(folder.Error());
    files_[i] = std::make_unique<TAtomicFileWriter>(folder.Fd(), names[i], dest.Path() + names_[i]);
  }
  map_ = map.Duplicate();
  twinName_ = QFile::encodeName(names[Twin]);
}

TPageSet::~TPageSet() = default;

void TPageSet::Stage(TFile file, const QByteArray& bytes) {
  TAtomicFileWriter& writer = *files_[file];
  staged_[file] = unwritable_[file].isEmpty() && writer.Open() && writer.Write(bytes) && writer.Finish();
}

void TPageSet::Place(QStringList& written, QStringList& failed, QStringList& why) {
  const auto fail = [&](int file, const QString& reason) {
    failed << names_[file];
    why << (reason.isEmpty() ? qt_error_string(EIO) : reason);
  };
  const auto keep = [&](int file) { fail(file, LocalText(TMsg::PublishKeptWithItsDocument)); };
  if (!staged_[Document] || !staged_[Twin] || !staged_[Page]) {
    for (int file = 0; file < 3; ++file)
      staged_[file] ? keep(file) : fail(file, unwritable_[file].isEmpty() ? files_[file]->Error() : unwritable_[file]);
    return;
  }
  if (!files_[Document]->Place()) {
    fail(Document, files_[Document]->Error());
    keep(Twin);
    keep(Page);
    return;
  }
  written << names_[Document];
  if (files_[Twin]->Place()) {
    written << names_[Twin];
  } else {
    // The document is the new one: no twin of the old one stays.
    fail(Twin, files_[Twin]->Error());
    map_.Remove(twinName_);
  }
  // A page that cannot take its name leaves the earlier page in its place,
  // beside the new document copy and twin: it names the document copy by
  // the same name, so it shows the new document within its own, earlier,
  // text, and the page is named as not written.
  if (files_[Page]->Place())
    written << names_[Page];
  else
    fail(Page, files_[Page]->Error());
}
