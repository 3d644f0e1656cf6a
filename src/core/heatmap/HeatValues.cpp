/*
 * Runs single values, whole lists and clipboard text through one decimal check, so a pasted value
 * that is accepted passes the list check as well.
 */
#include "core/heatmap/HeatValues.h"

#include "core/grid/CellRules.h"

bool IsHeatValue(const QString& text) {
  double value = 0;
  return ReadCellDecimal(text, value);
}

int FirstBadHeatValue(const QStringList& values) {
  for (qsizetype i = 0; i < values.size(); ++i)
    if (!IsHeatValue(values.at(i))) return int(i);
  return -1;
}

std::optional<QString> PastedHeatValue(const QString& clipboardText) {
  const QString value = CellTrim(clipboardText);
  if (!IsHeatValue(value)) return std::nullopt;
  return value;
}
