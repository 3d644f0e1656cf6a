#include <gtest/gtest.h>

#include "platform/ui/WidgetUi.h"
#include "support/QtPrinters.h"

namespace {

TEST(WidgetUi, FiltersBecomeQtNameFilters) {
  const struct {
    QString filter;
    QStringList expected;
  } cases[] = {
      {QStringLiteral("Olvanta Project (*.vuv)|*.vuv"), {"Olvanta Project (*.vuv)"}},
      {QStringLiteral("Olvanta Template Package Files (*.fmt, *.fmt.zip)|*.fmt;*.fmt.zip"),
       {"Olvanta Template Package Files (*.fmt *.fmt.zip)"}},
      {QStringLiteral("JPG files|*.jpg|All files|*.*"), {"JPG files (*.jpg)", "All files (*.*)"}},
      {QStringLiteral("PNG files"), {"PNG files"}},
      {QString(), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FileDialogFilters(c.filter), c.expected) << c.filter.toStdString();
}

}  // namespace
