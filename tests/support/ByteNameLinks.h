#pragma once
// Symbolic links at names whose bytes need be no UTF-8. Qt names no such
// file (it reads each byte that is no UTF-8 as a replacement character), so
// the removal of a test's folder would leave them: they are removed when
// the object goes.

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

class TByteNameLinks {
 public:
  TByteNameLinks() = default;
  TByteNameLinks(const TByteNameLinks&) = delete;
  TByteNameLinks& operator=(const TByteNameLinks&) = delete;
  ~TByteNameLinks() {
    for (const QByteArray& link : links_) ::unlink(link.constData());
  }

  // A link at the name `bytes` in the folder `folder`, leading to `target`.
  bool Make(const QString& target, const QString& folder, const QByteArray& bytes) {
    const QByteArray link = QFile::encodeName(folder) + '/' + bytes;
    if (::symlink(QFile::encodeName(target).constData(), link.constData()) != 0) return false;
    links_ << link;
    return true;
  }

 private:
  QList<QByteArray> links_;
};
