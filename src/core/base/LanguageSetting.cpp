/*
 * Reads and writes one per-user text through QSettings; both functions open the same store afresh
 * and keep nothing in memory between calls.
 */
#include "core/base/LanguageSetting.h"

#include <QSettings>
#include <QVariant>

namespace {

const QString kGroup = QStringLiteral("Language");
const QString kValue = QStringLiteral("Language");

}  // namespace

QString ReadLanguageId() {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Olvanta"), QStringLiteral("Olvanta"));
  if (!settings.childGroups().contains(kGroup)) return QStringLiteral("English");
  settings.beginGroup(kGroup);
  const QVariant value = settings.value(kValue);
  // An absent value comes as an invalid QVariant and fails this test, as does a list, which is not
  // joined into a text.
  return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void WriteLanguageId(const QString& id) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Olvanta"), QStringLiteral("Olvanta"));
  settings.beginGroup(kGroup);
  settings.setValue(kValue, id);
  settings.endGroup();
  settings.sync();
}
