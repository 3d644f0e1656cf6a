#include "core/base/AtomicFile.h"

#include <QSaveFile>

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  const auto fail = [&file, error] {
    if (error) *error = file.errorString();
    return false;
  };
  if (!file.open(QIODevice::WriteOnly)) return fail();
  // commit() does not notice a failure of the final flush, so flush first: a
  // short write (full disk, size limit) must not replace the old file.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    fail();
    file.cancelWriting();
    return false;
  }
  return file.commit() || fail();
}
