// The map player's files travel together: the list the program copies names
// every script of the player in the program folder, and the player's own lists
// of the parts it loads (those every map needs, then those of each overlay
// kind) are that list in the same order (the reader of the map folder's files
// first, as the other parts read through it).
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "core/base/uGlobal.h"
#include "core/page/PlayerFiles.h"
#include "support/TestEnv.h"

namespace {

// The quoted names in `text`, in order.
QStringList QuotedNames(const QString& text) {
  QStringList names;
  for (auto it = QRegularExpression(QStringLiteral("\"([^\"]+)\"")).globalMatch(text); it.hasNext();)
    names << it.next().captured(1);
  return names;
}

// The PARTS array of the player's first script (no match when it has none).
QRegularExpressionMatch PartsList(const QString& script) {
  return QRegularExpression(QStringLiteral("var PARTS = \\[([^\\]]*)\\]")).match(script);
}

// The names of the PARTS array of the player's first script, then those of
// its KIND_PARTS table (the parts of each overlay kind), each once.
QStringList PartsOfPlayer(const QString& script) {
  const QRegularExpressionMatch list = PartsList(script);
  if (!list.hasMatch()) return {};
  const QRegularExpressionMatch kinds =
      QRegularExpression(QStringLiteral("var KIND_PARTS = \\{([^}]*)\\}")).match(script);
  QStringList names = QuotedNames(list.captured(1) + kinds.captured(1));
  names.removeDuplicates();
  return names;
}

TEST(PlayerFiles, EveryScriptOfThePlayerIsCopiedAndLoadedInOrder) {
  testenv::UseShippedProgramFolder();
  const QStringList files = MapPlayerFiles();
  ASSERT_GE(files.size(), 3);
  EXPECT_EQ(files.value(0), "loader.swf");
  EXPECT_EQ(files.value(1), "olvanta-player.js");
  QStringList once = files;
  EXPECT_EQ(once.removeDuplicates(), 0);

  // Every listed file is shipped, and every shipped script of the player is listed.
  for (const QString& name : files) EXPECT_TRUE(QFileInfo::exists(FilesDir + name)) << name.toStdString();
  const QStringList shipped = QDir(FilesDir).entryList({QStringLiteral("olvanta-*.js")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(shipped.isEmpty());
  for (const QString& name : shipped) EXPECT_TRUE(files.contains(name)) << name.toStdString() << " is not copied";

  // The player loads the rest of the list, in its order.
  const QStringList parts = PartsOfPlayer(QString::fromUtf8(testenv::ReadBytes(FilesDir + "olvanta-player.js")));
  EXPECT_EQ(parts, files.mid(2));
  EXPECT_EQ(parts.value(0), "olvanta-files.js");
}

TEST(PlayerFiles, TheBasePartsAreThoseThePlayerLoadsForEveryMap) {
  // Pages ask for these with the player's script; a list that drifted from
  // the player's would ask for files it never runs and miss those it does.
  testenv::UseShippedProgramFolder();
  const QRegularExpressionMatch list = PartsList(QString::fromUtf8(testenv::ReadBytes(FilesDir + "olvanta-player.js")));
  ASSERT_TRUE(list.hasMatch());
  EXPECT_EQ(MapPlayerBaseParts(), QuotedNames(list.captured(1)));
}

TEST(PlayerFiles, PartsAreReadFromTheListAsWritten) {
  // The reader of the list above, on the shapes it must take and refuse.
  const struct {
    const char* script;
    QStringList parts;
  } cases[] = {
      {"var PARTS = [\"a.js\", \"b.js\",\n    \"c.js\"];", {"a.js", "b.js", "c.js"}},
      {"var PARTS = [];", {}},
      {"var OTHER = [\"a.js\"];", {}},
      {"var PARTS = [\"a.js\"];\nvar KIND_PARTS = {\n  x: [\"b.js\"],\n  y: [\"b.js\", \"c.js\"],\n};", {"a.js", "b.js", "c.js"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PartsOfPlayer(QString::fromUtf8(c.script)), c.parts) << c.script;
}

}  // namespace
