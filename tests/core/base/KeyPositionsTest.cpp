#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

#include "core/base/KeyPositions.h"
#include "support/QtPrinters.h"

namespace {

// Every position of `text` as First and Next give them, in their order.
std::vector<qsizetype> PositionsOf(const TKeyPositions& positions, QStringView text) {
  std::vector<qsizetype> found;
  for (qsizetype p = positions.First(text); p >= 0; p = positions.Next(p)) found.push_back(p);
  return found;
}

// The same by reading the whole list.
std::vector<qsizetype> ScannedPositions(const QStringList& texts, QStringView text) {
  std::vector<qsizetype> found;
  for (qsizetype i = 0; i < texts.size(); ++i)
    if (texts.at(i) == text) found.push_back(i);
  return found;
}

TKeyPositions PositionsOfList(const QStringList& texts) {
  return TKeyPositions(texts.size(), [&texts](qsizetype i) { return QStringView(texts.at(i)); });
}

TEST(KeyPositions, FindsEveryPositionOfATextInOrder) {
  const QStringList texts = {QStringLiteral("R1"),  QString(),          QStringLiteral("R10"),
                             QStringLiteral("R1"),  QString::fromUtf8("Z\xc3\xbcrich"), QStringLiteral(""),
                             QStringLiteral("r1"),  QStringLiteral("R1")};
  const TKeyPositions positions = PositionsOfList(texts);
  EXPECT_EQ(positions.DistinctCount(), 5);
  const struct {
    QString text;
    std::vector<qsizetype> found;
  } cases[] = {
      {QStringLiteral("R1"), {0, 3, 7}},
      {QString(), {1, 5}},  // null and empty are the same text
      {QStringLiteral("R10"), {2}},
      {QString::fromUtf8("Z\xc3\xbcrich"), {4}},
      {QStringLiteral("r1"), {6}},
      {QStringLiteral("R1 "), {}},
      {QStringLiteral("R"), {}},
      {QStringLiteral("Zurich"), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(PositionsOf(positions, c.text), c.found) << c.text.toStdString();
}

TEST(KeyPositions, ManyTextsAreFoundAsAScanFindsThem) {
  // Enough texts that slots collide and the probing wraps round the table's
  // end; every seventh text repeats an earlier one.
  QStringList texts;
  for (int i = 0; i < 3000; ++i) texts << (i % 7 == 6 ? texts.at(i / 2) : QStringLiteral("id%1").arg(i));
  const TKeyPositions positions = PositionsOfList(texts);
  for (int i = 0; i < 3100; ++i) {
    const QString text = QStringLiteral("id%1").arg(i);
    ASSERT_EQ(PositionsOf(positions, text), ScannedPositions(texts, text)) << i;
  }
  EXPECT_TRUE(PositionsOf(TKeyPositions(0, [](qsizetype) { return QStringView(); }), u"").empty());
}

}  // namespace
