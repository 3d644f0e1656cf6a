#include "core/heatmap/HeatValues.h"

#include "core/base/uLibrary.h"
#include "core/overlays/CoordText.h"

bool IsHeatValue(const QString& text) {
  double value = 0;
  return ReadDecimal(text.trimmed(), value);
}

int FirstBadHeatValue(const QStringList& values) {
  for (qsizetype i = 0; i < values.size(); ++i)
    if (!IsHeatValue(values.at(i))) return int(i);
  return -1;
}

std::optional<QString> PastedHeatValue(const QString& clipboardText) {
  const QString value = TrimBlanks(clipboardText);
  if (!IsHeatValue(value)) return std::nullopt;
  return value;
}
