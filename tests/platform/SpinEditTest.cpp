#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/SpinEdit.h"

namespace {

TEST(SpinEdit, KeepsItsValueInsideTheRange) {
  TSpinEdit spin(0, 100, 100);
  const struct {
    const char* text;
    int value;
  } cases[] = {{"50", 50}, {"abc", 50}, {"", 50}, {"12x", 50}, {" 7 ", 7}, {"150", 100}, {"-3", 0}};
  for (const auto& c : cases) {
    spin.setText(QLatin1String(c.text));
    EXPECT_EQ(spin.value(), c.value) << c.text;
    EXPECT_EQ(spin.text(), QString::number(c.value)) << c.text;
  }
}

TEST(SpinEdit, TypingTakesOnlyNumbersOfTheRange) {
  TSpinEdit spin(0, 100, 40);
  spin.show();
  QSignalSpy texts(&spin, &QSpinBox::textChanged);
  auto* edit = spin.findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(&spin, QStringLiteral("9x5"));
  EXPECT_EQ(spin.value(), 95);
  EXPECT_EQ(texts.count(), 2);  // "9" and "95"; the letter is refused
  edit->selectAll();
  QTest::keyClicks(&spin, QStringLiteral("700"));
  EXPECT_EQ(spin.value(), 70);  // the last digit would leave the range
  // A cleared field gets its last value back when editing ends.
  edit->selectAll();
  QTest::keyClick(&spin, Qt::Key_Delete);
  EXPECT_FALSE(spin.hasAcceptableInput());
  QTest::keyClick(&spin, Qt::Key_Return);
  EXPECT_EQ(spin.text(), QStringLiteral("70"));
  // The arrows step inside the range.
  QTest::keyClick(&spin, Qt::Key_Up);
  EXPECT_EQ(spin.value(), 71);
  spin.setValue(100);
  QTest::keyClick(&spin, Qt::Key_Up);
  EXPECT_EQ(spin.value(), 100);
}

}  // namespace
