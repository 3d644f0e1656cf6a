// Where an address that a page goes to is opened, by the rules alone: for a
// page from the disk and a web page, in place of the page and in a new window.
#include <gtest/gtest.h>

#include <QUrl>

#include "flyerview/LinkRules.h"
#include "support/TestEnv.h"

namespace {

const char* WayName(TLinkWay way) {
  switch (way) {
    case TLinkWay::Window:
      return "Window";
    case TLinkWay::Browser:
      return "Browser";
    case TLinkWay::Mail:
      return "Mail";
    case TLinkWay::WebAddressRefused:
      return "WebAddressRefused";
    case TLinkWay::FileRefused:
      return "FileRefused";
    case TLinkWay::AddressRefused:
      return "AddressRefused";
  }
  return "?";
}

TEST(FlyerviewLinks, EachAddressGoesWhereItsPageAndItsWindowAllow) {
  const QString disk = testenv::MakeDir("disk");
  const QString root = disk + "/offer";
  ASSERT_TRUE(testenv::WriteBytes(root + "/offer.htm", "x"));
  ASSERT_TRUE(testenv::WriteBytes(root + "/sub/prices.htm", "x"));
  ASSERT_TRUE(testenv::WriteBytes(root + "/.drafts/prices.htm", "x"));
  ASSERT_TRUE(testenv::WriteBytes(disk + "/other.htm", "x"));
  const TLocalFolder local(QUrl::fromLocalFile(root + "/offer.htm"));
  const TLocalFolder web(QUrl("https://www.example.com/offer.htm"));
  const QUrl inside = QUrl::fromLocalFile(root + "/sub/prices.htm");
  const QUrl outside = QUrl::fromLocalFile(disk + "/other.htm");
  const QUrl hidden = QUrl::fromLocalFile(root + "/.drafts/prices.htm");

  using W = TLinkWay;
  const struct {
    const char* what;
    const TLocalFolder& folder;
    QUrl url;
    W inPlace;    // where a link in the window goes
    W newWindow;  // where a new window's goes
  } cases[] = {
      // A page from the disk: the files its folder allows, in its one window.
      {"a file inside", local, inside, W::Window, W::Window},
      {"a file inside, named otherwise", local, QUrl("FILE://" + root + "/sub/../sub/prices.htm"), W::Window,
       W::Window},
      {"a file outside", local, outside, W::FileRefused, W::FileRefused},
      {"a file out by ..", local, QUrl::fromLocalFile(root + "/../other.htm"), W::FileRefused, W::FileRefused},
      {"a hidden file", local, hidden, W::FileRefused, W::FileRefused},
      {"a file by bytes that are no name", local, QUrl("file://" + root + "/%FF.htm"), W::FileRefused,
       W::FileRefused},
      {"a file of another host", local, QUrl("file://otherhost" + root + "/offer.htm"), W::FileRefused,
       W::FileRefused},
      // ...and no web address, whatever its case.
      {"http", local, QUrl("http://www.example.com/prices"), W::WebAddressRefused, W::WebAddressRefused},
      {"https", local, QUrl("https://www.example.com/prices"), W::WebAddressRefused, W::WebAddressRefused},
      {"HTTPS", local, QUrl("HTTPS://www.example.com/prices"), W::WebAddressRefused, W::WebAddressRefused},
      // A web page: web addresses in its window, a new window's in the browser.
      {"a web address", web, QUrl("https://www.example.com/prices"), W::Window, W::Browser},
      {"a web address by http", web, QUrl("http://www.example.com/prices"), W::Window, W::Browser},
      {"a local file", web, inside, W::FileRefused, W::FileRefused},
      // What the engine shows itself, in place only; anything else would be
      // handed to another program.
      {"an empty page", local, QUrl("about:blank"), W::Window, W::AddressRefused},
      {"a blocked address", web, QUrl("about:blank#blocked"), W::Window, W::AddressRefused},
      {"data", web, QUrl("data:text/html,<p>x</p>"), W::Window, W::AddressRefused},
      {"a blob", web, QUrl("blob:https://www.example.com/0d1e"), W::Window, W::AddressRefused},
      {"mail", local, QUrl("mailto:sales@example.com"), W::Mail, W::Mail},
      {"mail from the web", web, QUrl("MAILTO:sales@example.com"), W::Mail, W::Mail},
      {"ftp", web, QUrl("ftp://ftp.example.com/offer.htm"), W::AddressRefused, W::AddressRefused},
      {"a program's own scheme", web, QUrl("olvanta-update:run"), W::AddressRefused, W::AddressRefused},
      {"a script", web, QUrl("javascript:alert(1)"), W::AddressRefused, W::AddressRefused},
      {"no address", web, QUrl(), W::AddressRefused, W::AddressRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_STREQ(WayName(LinkWay(c.folder, c.url, false)), WayName(c.inPlace)) << "in place";
    EXPECT_STREQ(WayName(LinkWay(c.folder, c.url, true)), WayName(c.newWindow)) << "in a new window";
  }
}

}  // namespace
