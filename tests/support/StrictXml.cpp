/*
 * Runs xmllint once over a list of files and turns the outcome into text, where an empty string
 * means success.
 */
#include "support/StrictXml.h"

#include <QProcess>

#include "support/RequiredTool.h"

namespace strictxml {

QString Xmllint() { return testtools::Find(QStringLiteral("xmllint")); }

QString Problems(const QStringList& paths) {
  const QString xmllint = Xmllint();
  if (xmllint.isEmpty()) return QStringLiteral("xmllint is not installed");
  QProcess lint;
  // Errors and warnings come on standard error; merged, one readAll() gets them all.
  lint.setProcessChannelMode(QProcess::MergedChannels);
  // --huge: no limit of depth; libxml2 otherwise refuses 256 levels, where
  // browsers read 5,000.
  lint.start(xmllint, QStringList{QStringLiteral("--noout"), QStringLiteral("--huge"), QStringLiteral("--nonet")} + paths);
  if (!lint.waitForFinished(300000)) {
    lint.kill();
    // Waits for the killed process to end before its QProcess is destroyed.
    lint.waitForFinished();
    return QStringLiteral("xmllint did not end within five minutes");
  }
  const QString said = QString::fromUtf8(lint.readAll());
  // Output alone counts as a problem, since a warning can leave the exit code at 0.
  if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0 || !said.isEmpty())
    return QStringLiteral("xmllint ended with %1:\n%2").arg(lint.exitCode()).arg(said.left(20000));
  return QString();
}

}  // namespace strictxml
