// The proposed address of the uploaded page and the addresses the links open.
#include <gtest/gtest.h>

#include <QUrl>

#include "core/publish/PublishUrl.h"

namespace {

// The second address is offered only when it is another one.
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
      {"http://ftp.x.org/maps/index.html", true, "/", "http://ftp.x.org/maps/P.htm", ""},
      {"http://www.x.org/maps", false, "/", "http://www.x.org/maps/", ""},
      {"http://www.x.org/maps", true, "/", "http://www.x.org/maps/P.htm", ""},
      {"http://www.x.org/a/page.php", false, "/", "http://www.x.org/a/page.php", ""},
      {"http://www.x.org/a.b/c", false, "/", "http://www.x.org/a.b/c/", ""},
      {"http://h/public_html/htdocs/x.htm", false, "/", "http://h/public_html/htdocs/x.htm", "http://h/x.htm"},
      {"http://h/Public_Html/x.htm", false, "/", "http://h/Public_Html/x.htm", ""},
      {"", false, "/", "http://ftp.x.org/P.htm", ""},
      {"", false, "/www/", "http://ftp.x.org/www/P.htm", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TPublishUrl url = SetPublishUrl(c.text, c.replace, "ftp.x.org", c.folder, "P.htm");
    EXPECT_EQ(url.Url, c.url);
    EXPECT_EQ(url.Suggestion, c.suggestion);
    EXPECT_NE(url.Url, url.Suggestion);
  }
}

// The names of the remote folder and of the page are names on the server's
// disk: in the address each character that a URL path cannot hold as it is
// is escaped, once, and the address is one a browser opens as it stands.
// What the user typed keeps its escapes.
TEST(PublishUrl, NamesAreEscapedInTheAddress) {
  struct Case {
    const char* what;
    const char* text;
    bool replace;
    const char* folder;
    const char* page;
    const char* url;
    const char* suggestion;
  };
  const Case cases[] = {
      {"spaces", "", false, "/www/new maps/", "My Map.htm", "http://ftp.x.org/www/new%20maps/My%20Map.htm", ""},
      {"spaces below public_html", "", false, "/public_html/new maps/", "My Map.htm",
       "http://ftp.x.org/public_html/new%20maps/My%20Map.htm", "http://ftp.x.org/new%20maps/My%20Map.htm"},
      {"a hash", "", false, "/maps #1/", "P#2.htm", "http://ftp.x.org/maps%20%231/P%232.htm", ""},
      {"a question mark", "", false, "/why?/", "P.htm", "http://ftp.x.org/why%3F/P.htm", ""},
      {"a percent sign", "", false, "/100%/", "a%20b.htm", "http://ftp.x.org/100%25/a%2520b.htm", ""},
      {"letters beyond ASCII", "", false, "/Karten/Zürich/", "Größe.htm",
       "http://ftp.x.org/Karten/Z%C3%BCrich/Gr%C3%B6%C3%9Fe.htm", ""},
      {"the page replaced in the user's address", "http://www.x.org/my maps/index.html", true, "/", "My Map #1.htm",
       "http://www.x.org/my%20maps/My%20Map%20%231.htm", ""},
      {"the user's escapes kept", "http://www.x.org/my%20maps/a%23b.htm", false, "/", "P.htm",
       "http://www.x.org/my%20maps/a%23b.htm", ""},
      {"the user's address escaped", "http://www.x.org/Zürich maps/", false, "/", "P.htm",
       "http://www.x.org/Z%C3%BCrich%20maps/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TPublishUrl url = SetPublishUrl(QString::fromUtf8(c.text), c.replace, "ftp.x.org", QString::fromUtf8(c.folder),
                                          QString::fromUtf8(c.page));
    EXPECT_EQ(url.Url, c.url);
    EXPECT_EQ(url.Suggestion, c.suggestion);
    EXPECT_TRUE(IsWebAddress(url.Url)) << url.Url.toStdString();
    // The address names the folder and the page themselves.
    if (!c.replace && !*c.text) {
      const QUrl parsed(url.Url, QUrl::StrictMode);
      EXPECT_EQ(parsed.path(QUrl::FullyDecoded), QString::fromUtf8(c.folder) + QString::fromUtf8(c.page));
      EXPECT_TRUE(parsed.fragment().isNull());
      EXPECT_TRUE(parsed.query().isNull());
    }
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
