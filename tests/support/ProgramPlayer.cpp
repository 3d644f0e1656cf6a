/*
 * Reads a player file from FilesDir, except the base file, which is joined from its parts at each
 * call, whatever the folder holds under that name.
 */
#include "support/ProgramPlayer.h"

#include <gtest/gtest.h>

#include "core/base/uGlobal.h"
#include "core/page/PlayerFiles.h"
#include "support/TestEnv.h"

namespace testplayer {

QByteArray ProgramPlayer(const QString& name) {
  if (name != MapPlayerBaseFile()) return testenv::ReadBytes(FilesDir + name);
  bool ok = false;
  const QByteArray joined = JoinedMapPlayerBase(ok);
  EXPECT_TRUE(ok) << "the program's player parts cannot be joined";
  return joined;
}

}  // namespace testplayer
