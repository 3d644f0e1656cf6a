// The map player's files travel together: the list the program copies names
// every script of the player in the program folder, the base parts going in
// the one base file that the player's first script loads, and the player's
// own list of the parts of each overlay kind is the rest of that list, in
// the same order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The base file that the player's first script loads, then the names of its
// KIND_PARTS table (the parts of each overlay kind), each once; none when
// the script names no base file.
QStringList PartsOfPlayer(const QString& script) {
  const QRegularExpressionMatch base = QRegularExpression(QStringLiteral("var BASE = (\"[^\"]*\");")).match(script);
  if (!base.hasMatch()) return {};
  const QRegularExpressionMatch kinds =
      QRegularExpression(QStringLiteral("var KIND_PARTS = \\{([^}]*)\\}")).match(script);
  QStringList names = QuotedNames(base.captured(1) + kinds.captured(1));
  names.removeDuplicates();
  return names;
}

TEST(PlayerFiles, EveryScriptOfThePlayerIsCopiedAndLoadedInOrder) {
  testenv::UseShippedProgramFolder();
  const QStringList files = MapPlayerFiles();
  ASSERT_GE(files.size(), 4);
  EXPECT_EQ(files.value(0), "loader.swf");
  EXPECT_EQ(files.value(1), "olvanta-player.js");
  EXPECT_EQ(files.value(2), MapPlayerBaseFile());
  QStringList once = files + MapPlayerBaseParts();
  EXPECT_EQ(once.removeDuplicates(), 0) << "a base part is copied on its own too";

  // Every listed file and every base part is shipped but the base file,
  // which is written from the parts; every shipped script of the player is
  // one of them.
  for (const QString& name : files + MapPlayerBaseParts())
    EXPECT_EQ(QFileInfo::exists(FilesDir + name), name != MapPlayerBaseFile()) << name.toStdString();
  const QStringList shipped = QDir(FilesDir).entryList({QStringLiteral("olvanta-*.js")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(shipped.isEmpty());
  for (const QString& name : shipped)
    EXPECT_TRUE(files.contains(name) || MapPlayerBaseParts().contains(name)) << name.toStdString() << " is not copied";
  EXPECT_EQ(MapPlayerBaseParts().value(0), "olvanta-files.js") << "the reader of the map folder runs first";

  // The player loads the rest of the list, in its order.
  const QStringList parts = PartsOfPlayer(QString::fromUtf8(testenv::ReadBytes(FilesDir + "olvanta-player.js")));
  EXPECT_EQ(parts, files.mid(2));
}

TEST(PlayerFiles, TheTestSitesJoinTheSameBaseParts) {
  // The player's browser tests write the base file as the program does; a
  // list that drifted would test another player than the one published.
  const QString world =
      QString::fromUtf8(testenv::ReadBytes(testenv::SourceDir() + QStringLiteral("/tests/player/support/world.js")));
  const QRegularExpressionMatch list =
      QRegularExpression(QStringLiteral("const BASE_PARTS = \\[([^\\]]*)\\];")).match(world);
  ASSERT_TRUE(list.hasMatch());
  EXPECT_EQ(QuotedNames(list.captured(1)), MapPlayerBaseParts());
  EXPECT_TRUE(world.contains("const BASE_FILE = \"" + MapPlayerBaseFile() + "\";"));
}

TEST(PlayerFiles, PartsAreReadFromTheListAsWritten) {
  // The reader of the player's lists above, on the shapes it must take and refuse.
  const struct {
    const char* script;
    QStringList parts;
  } cases[] = {
      {"var BASE = \"a.js\";", {"a.js"}},
      {"var OTHER = \"a.js\";", {}},
      {"var BASE = \"a.js\";\nvar KIND_PARTS = {\n  x: [\"b.js\"],\n  y: [\"b.js\", \"c.js\"],\n};", {"a.js", "b.js", "c.js"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PartsOfPlayer(QString::fromUtf8(c.script)), c.parts) << c.script;
}

// Durable or not, a copy of the player is the same.
const struct {
  const char* label;
  TPlayerWrite write;
} kPlayerWrites[] = {{"durable", TPlayerWrite::Durable}, {"unsynced", TPlayerWrite::Unsynced}};

TEST(PlayerFiles, TheBaseFileHoldsThePartsInOrderOrIsNotWritten) {
  for (const auto& mode : kPlayerWrites) {
    SCOPED_TRACE(mode.label);
    testenv::UseShippedProgramFolder();
    const QString folder = testenv::MakeDir(QStringLiteral("player-") + mode.label) + "/";
    ASSERT_TRUE(CopyMapPlayerFiles(folder, FilesDir, nullptr, mode.write));
    const QByteArray base = testenv::ReadBytes(folder + MapPlayerBaseFile());
    bool ok = false;
    EXPECT_TRUE(base == JoinedMapPlayerBase(ok)) << "the base file is not the joined parts";
    EXPECT_TRUE(ok);
    // Each part whole, after the one before it, and no part runs on into the
    // next: the line after each part's text ends any statement it left open.
    qsizetype at = 0;
    for (const QString& part : MapPlayerBaseParts()) {
      const QByteArray text = testenv::ReadBytes(FilesDir + part);
      ASSERT_FALSE(text.isEmpty()) << part.toStdString();
      const qsizetype found = base.indexOf(text, at);
      ASSERT_GE(found, at) << part.toStdString() << " is not whole, or not in its place";
      at = found + text.size();
      EXPECT_EQ(base.mid(at, 3), "\n;\n") << part.toStdString();
    }
    for (const QString& name : MapPlayerFiles()) {
      if (name == MapPlayerBaseFile()) continue;
      EXPECT_TRUE(testenv::ReadBytes(folder + name) == testenv::ReadBytes(FilesDir + name)) << name.toStdString();
    }

    // A part that cannot be read: no base file is joined, and the one in place stays as it was.
    ASSERT_TRUE(QFile::remove(FilesDir + MapPlayerBaseParts().constLast()));
    EXPECT_TRUE(JoinedMapPlayerBase(ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(CopyMapPlayerFiles(folder, FilesDir, nullptr, mode.write));
    EXPECT_TRUE(testenv::ReadBytes(folder + MapPlayerBaseFile()) == base) << "the base file in place changed";
  }
}

}  // namespace

namespace {

// The player of a project folder made the program's: every file of it, the
// base parts that an earlier player kept one by one gone (a link among them
// removed, not what it leads to), every other file as it was.
TEST(PlayerFiles, ReplacingThePlayerLeavesTheProgramsAloneAndTheRestAsItWas) {
  for (const auto& mode : kPlayerWrites) {
    SCOPED_TRACE(mode.label);
    testenv::UseShippedProgramFolder();
    const QString folder = testenv::MakeDir(QStringLiteral("project-") + mode.label) + "/";
    const QString outside = testenv::MakeDir(QStringLiteral("outside-") + mode.label) + "/";
    for (const QString& name : MapPlayerFiles() + MapPlayerBaseParts()) {
      if (name != "olvanta-map.js" && name != "olvanta-view.js" && name != "olvanta-xml.js") {
        ASSERT_TRUE(testenv::WriteBytes(folder + name, "earlier " + name.toUtf8()));
      }
    }
    ASSERT_TRUE(testenv::WriteBytes(outside + "kept.js", "not the project's"));
    ASSERT_TRUE(QFile::link(outside + "kept.js", folder + "olvanta-map.js"));
    ASSERT_TRUE(QFile::link(outside + "gone.js", folder + "olvanta-view.js"));  // leads nowhere
    ASSERT_TRUE(QDir().mkpath(folder + "olvanta-xml.js"));                     // a folder is no script
    for (const char* other : {"olvanta-notes.js", "files/own.js", "project.xml", "map.swf"})
      ASSERT_TRUE(testenv::WriteBytes(folder + other, other));

    QString error;
    ASSERT_TRUE(ReplaceMapPlayer(folder, &error, FilesDir, mode.write)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    bool ok = false;
    for (const QString& name : MapPlayerFiles())
      EXPECT_EQ(testenv::ReadBytes(folder + name),
                name == MapPlayerBaseFile() ? JoinedMapPlayerBase(ok) : testenv::ReadBytes(FilesDir + name))
          << name.toStdString();
    for (const QString& part : MapPlayerBaseParts()) {
      const QFileInfo info(folder + part);
      EXPECT_EQ(info.exists() || info.isSymLink(), part == "olvanta-xml.js") << part.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder + "olvanta-xml.js").isDir());
    EXPECT_EQ(testenv::ReadBytes(outside + "kept.js"), "not the project's");
    for (const char* other : {"olvanta-notes.js", "files/own.js", "project.xml", "map.swf"})
      EXPECT_EQ(testenv::ReadBytes(folder + other), other) << other;

    // Without a file of the program's player the replacement fails and names it.
    ASSERT_TRUE(QFile::remove(FilesDir + "olvanta-line.js"));
    EXPECT_FALSE(ReplaceMapPlayer(folder, &error, FilesDir, mode.write));
    EXPECT_TRUE(error.contains("olvanta-line.js")) << error.toStdString();
  }
}

}  // namespace
