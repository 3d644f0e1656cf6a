// The proposed address of the uploaded page and the addresses the links open.
#include <gtest/gtest.h>

#include "core/publish/PublishUrl.h"

namespace {

TEST(PublishUrl, ProposedAddressAndSuggestion) {
  struct Case {
    const char* text;
    bool replace;
    const char* folder;
    const char* url;
    const char* suggestion;
  };
  const Case cases[] = {
      {"", false, "/public_html/maps/", "http://ftp.x.org/public_html/maps/P.htm", "http://ftp.x.org/maps/P.htm"},
      {"http://", false, "/htdocs/", "http://ftp.x.org/htdocs/P.htm", "http://ftp.x.org/P.htm"},
      {"http://ftp.x.org/maps/index.html", true, "/", "http://ftp.x.org/maps/P.htm", "http://ftp.x.org/maps/P.htm"},
      {"http://www.x.org/maps", false, "/", "http://www.x.org/maps/", "http://www.x.org/maps/"},
      {"http://www.x.org/maps", true, "/", "http://www.x.org/maps/P.htm", "http://www.x.org/maps/P.htm"},
      {"http://www.x.org/a/page.php", false, "/", "http://www.x.org/a/page.php", "http://www.x.org/a/page.php"},
      {"http://www.x.org/a.b/c", false, "/", "http://www.x.org/a.b/c/", "http://www.x.org/a.b/c/"},
      {"http://h/public_html/htdocs/x.htm", false, "/", "http://h/public_html/htdocs/x.htm", "http://h/x.htm"},
      {"http://h/Public_Html/x.htm", false, "/", "http://h/Public_Html/x.htm", "http://h/Public_Html/x.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TPublishUrl url = SetPublishUrl(c.text, c.replace, "ftp.x.org", c.folder, "P.htm");
    EXPECT_EQ(url.Url, c.url);
    EXPECT_EQ(url.Suggestion, c.suggestion);
  }
}

TEST(PublishUrl, OnlyWebAddressesAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"http://x.org/a.htm", true},   {" https://x.org/ ", true},   {"HTTP://X.ORG", true},
      {"file:///etc/passwd", false},  {"javascript:alert(1)", false}, {"ftp://x.org/", false},
      {"/home/u/page.htm", false},    {"http://", false},           {"", false},
      {"x.org/page.htm", false},      {"mailto:a@x.org", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(IsWebAddress(text), ok) << text;
}

}  // namespace
