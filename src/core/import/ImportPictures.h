#pragma once
// The info-box pictures that an import's rows name by their path on disk:
// each is copied into the project's files folder, which is published and
// uploaded, so only files that read as pictures are taken, each stored as a
// GIF, JPEG or PNG picture whose content matches its name (PictureIntake.h:
// converted, or renamed, where it is not). A source that many rows name is
// copied once per import.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class TImportPictures {
 public:
  // `projectDir`: the work project folder, ending in "/".
  explicit TImportPictures(const QString& projectDir);

  // The `src` of an image cell: "files/" and the name of the copy, under the
  // name the picture is stored under (its own, or with the suffix of its
  // format) when the folder has no file of that name, else with the first
  // free counter "001", "002", ... before the extension; nothing is
  // overwritten. Empty for an empty cell, a missing file or a file that is
  // no picture. No result when the copy could not be written (Error() names
  // the picture).
  std::optional<QString> Take(const QString& source);
  // Deletes the copies made so far, for an import that was not saved.
  void Discard();
  const QStringList& Copied() const { return copied_; }
  const QString& Error() const { return error_; }

 private:
  QString folder_;
  QHash<QString, QString> taken_;    // canonical source -> src
  QHash<QString, int> nextCounter_;  // file name -> first counter not yet taken
  QStringList copied_;
  QString error_;
};
