#pragma once
// A small project in the work folder that the program's map player draws:
// two square regions on a map of 400 x 200, each with a link: the first
// opens in a new window, the second in the page itself.
// Needs the shipped program folder (testenv::UseShippedProgramFolder), whose
// module it copies.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/uGlobal.h"
#include "support/TestEnv.h"

namespace smallmap {

constexpr const char* kLink = "http://example.invalid/alpha";
constexpr const char* kSelfLink = "https://example.invalid/beta?x=1&y=2";

// A fresh work folder (WorkDir) holding the project in "olvanta/"; its
// loader movie names `player` as the script to play it with. Returns the
// folder of the project ("olvanta/", ending in "/").
inline QString WriteProject(const QByteArray& player = "olvanta-player.js") {
  WorkDir = testenv::MakeDir("work") + "/";
  WorkProjectDir = WorkDir + "olvanta/";
  const QString folder = WorkProjectDir;
  EXPECT_TRUE(testenv::WriteBytes(
      folder + "map.swf",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 200\" width=\"400\" height=\"200\">\n"
      "<path data-land=\"AA\" fill=\"#EEEEEE\" d=\"M10 10H190V190H10Z\"/>\n"
      "<path data-land=\"BB\" fill=\"#EEEEEE\" d=\"M210 10H390V190H210Z\"/>\n</svg>\n"));
  EXPECT_TRUE(QDir().mkpath(folder + "modules"));
  EXPECT_TRUE(QFile::copy(ModulesDir + "standard.swf", folder + "modules/standard.swf"));
  EXPECT_TRUE(testenv::WriteBytes(
      folder + "project.xml",
      QByteArray("<zariroviz src=\"map.swf\" width=\"100%\" height=\"100%\" type=\"standard\">\n"
                 "<module id=\"standard\" src=\"modules/standard.swf\"><config id=\"tooltips\" value=\"on\"/></module>\n"
                 "<land id=\"AA\"><data id=\"name\"><![CDATA[Alpha]]></data><data id=\"url\"><![CDATA[") +
          kLink +
          "]]></data><data id=\"urltarget\"><![CDATA[_blank]]></data><data id=\"color\" value=\"00AA00\"/></land>\n"
          "<land id=\"BB\"><data id=\"name\"><![CDATA[Beta]]></data><data id=\"url\"><![CDATA[" +
          kSelfLink +
          "]]></data><data id=\"urltarget\"><![CDATA[_self]]></data><data id=\"color\" value=\"0000AA\"/></land>\n"
          "</zariroviz>\n"));
  EXPECT_TRUE(testenv::WriteBytes(folder + "loader.swf",
                                  "{\"olvantaMovie\":\"loader\",\"player\":\"" + player + "\"}"));
  return folder;
}

}  // namespace smallmap
