/*
 * Decides from the environment variable CI how a test treats a missing program, and words the
 * message.
 */
#include "support/RequiredTool.h"

#include <QStandardPaths>

namespace testtools {

bool MissingToolFails() {
  const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
  // " False " counts as unset after trimming and lower-casing, while "no" counts as set.
  return !ci.isEmpty() && ci != QLatin1String("0") && ci != QLatin1String("false");
}

std::string MissingText(const QString& tool) {
  QString text = tool + QStringLiteral(" is not installed (not found on PATH); scripts/deps.sh installs it");
  if (MissingToolFails()) text += QStringLiteral(". CI is set: every tool of the tests must be there");
  return text.toStdString();
}

QString Find(const QString& program) { return QStandardPaths::findExecutable(program); }

void FailRunningTest(const QString& text) {
  // current_test_info() is null while no test runs.
  if (::testing::UnitTest::GetInstance()->current_test_info()) ADD_FAILURE() << text.toStdString();
}

}  // namespace testtools
