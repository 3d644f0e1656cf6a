// The FTP account's checks: host, port, masks and folders.
#include <gtest/gtest.h>

#include "core/publish/FtpChecks.h"

namespace {

TEST(FtpChecks, HostWithoutProtocol) {
  const std::pair<const char*, bool> cases[] = {
      {"ftp.example.com", true},  {"", true},          {"FTP://ftp.example.com", false},
      {"ftp://x", false},         {"www.x.org/http://", false}, {"Http://x", false},
      {"http:/x", true},          {"sftp.example.com", true},
  };
  for (const auto& [host, ok] : cases) {
    const QString problem = FtpHostProblem(host);
    EXPECT_EQ(problem.isEmpty(), ok) << host;
    if (!ok) {
      EXPECT_EQ(problem, "Please do not fill in any http:// or ftp:// in Ftp Host");
    }
  }
}

// The two conversions differ only for numbers out of range: for 65536 PortFromText falls back to
// 21, while TestPortFromText keeps 65536. Text that is no number gives 21 in both. 99999999999
// does not fit a 32-bit int and counts as no number, not as out of range.
TEST(FtpChecks, PortChecksAndNumbers) {
  struct Case {
    const char* text;
    TPortCheck check;
    int port;      // PortFromText
    int testPort;  // the connection test's number
  };
  const Case cases[] = {
      {"21", TPortCheck::Ok, 21, 21},          {"0021", TPortCheck::Ok, 21, 21},
      {"65535", TPortCheck::Ok, 65535, 65535}, {"1", TPortCheck::Ok, 1, 1},
      {"0", TPortCheck::OutOfRange, 21, 0},    {"65536", TPortCheck::OutOfRange, 21, 65536},
      {"-5", TPortCheck::OutOfRange, 21, -5},  {"abc", TPortCheck::NotANumber, 21, 21},
      {"", TPortCheck::NotANumber, 21, 21},    {"2 1", TPortCheck::NotANumber, 21, 21},
      {"2121", TPortCheck::Ok, 2121, 2121},    {"99999999999", TPortCheck::NotANumber, 21, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CheckFtpPort(c.text), c.check);
    EXPECT_EQ(PortFromText(c.text), c.port);
    EXPECT_EQ(TestPortFromText(c.text), c.testPort);
  }
  EXPECT_EQ(FtpPortProblem(TPortCheck::NotANumber), "This is not a valid ftp port number");
  EXPECT_EQ(FtpPortProblem(TPortCheck::OutOfRange), "The ftp port should be a number in between 1 - 65535");
  EXPECT_EQ(FtpPortProblem(TPortCheck::Ok), QString());
}

// The mask has one star per character, not per byte: "pä ss" gives five although ä takes two bytes
// in UTF-8. Remote folders get forward slashes and exactly one at each end, so an empty folder and
// "/" both become "/".
TEST(FtpChecks, MaskAndRemoteFolder) {
  EXPECT_EQ(MaskPassword(""), "");
  EXPECT_EQ(MaskPassword(QString::fromUtf8("pä ss")), "*****");
  const std::pair<const char*, const char*> folders[] = {
      {"", "/"}, {"/", "/"}, {"public_html", "/public_html/"}, {"\\htdocs\\maps", "/htdocs/maps/"},
      {"/www/", "/www/"}, {"a b", "/a b/"},
  };
  for (const auto& [stored, remote] : folders) EXPECT_EQ(RemoteFolderOf(stored), remote) << stored;
}

}  // namespace
