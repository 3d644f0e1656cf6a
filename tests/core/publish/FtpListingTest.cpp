// The remote browser's rows from MLSD and LIST listings.
#include <gtest/gtest.h>

#include "core/publish/FtpListing.h"

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TRemoteEntry; inside the unnamed namespace below it would not be found, and failures would print
// raw bytes.
void PrintTo(const TRemoteEntry& e, std::ostream* os) {
  *os << (e.IsFolder ? "dir " : e.IsLink ? "link " : "file ") << '"' << e.Name.toStdString() << '"';
}

namespace {

// The two flags are IsFolder and IsLink, in that order. A link sets only the second, so it does
// not count as a folder.
TRemoteEntry Dir(const char* name) { return {QString::fromUtf8(name), true, false}; }
TRemoteEntry File(const char* name) { return {QString::fromUtf8(name), false, false}; }
TRemoteEntry Link(const char* name) { return {QString::fromUtf8(name), false, true}; }

// In Unix lines the name starts one blank after the date, and further blanks belong to it, as "
// lead.htm" shows. The date cannot be found by the first month name: in "may 12 10 Apr 4 2020
// y.htm" the owner is may, the group 12 and the size 10, so the date is Apr 4 2020. Lines cut
// short, unknown lines and the entries . and .. give no row.
TEST(FtpListing, ListLines) {
  struct Case {
    const char* name;
    const char* line;
    std::vector<TRemoteEntry> rows;
  };
  const Case cases[] = {
      {"summary", "total 12", {}},
      {"unix file", "-rw-r--r--   1 owner    group        1024 Jan 05 12:00 page.htm", {File("page.htm")}},
      {"unix folder", "drwxr-xr-x   2 owner    group        4096 Dec 31  2023 olvanta", {Dir("olvanta")}},
      {"two blanks in a name", "-rw-r--r-- 1 u g 5 Mar  1 09:15 my  map.htm", {File("my  map.htm")}},
      {"commas and quotes", "-rw-r--r-- 1 u g 5 Mar 1 09:15 a,\"b\" c.htm", {File("a,\"b\" c.htm")}},
      {"leading blank kept", "-rw-r--r-- 1 u g 5 Mar 1 09:15  lead.htm", {File(" lead.htm")}},
      {"link by its own name", "lrwxrwxrwx 1 u g 7 Feb 2 10:00 www -> public_html", {Link("www")}},
      {"no group column", "-rw-r--r-- 1 ftp 12 Apr 4 2020 x.htm", {File("x.htm")}},
      {"owner named like a month", "-rw-r--r-- 1 may 12 10 Apr 4 2020 y.htm", {File("y.htm")}},
      {"acl mark", "drwxr-xr-x+ 3 u g 4096 Jan 5 12:00 maps", {Dir("maps")}},
      {"unicode name", "-rw-r--r-- 1 u g 5 Jan 5 12:00 Zürich.htm", {File("Zürich.htm")}},
      {"dos file", "01-05-24  12:00PM                 1024 page.htm", {File("page.htm")}},
      {"dos folder", "12-31-2023  09:30AM       <DIR>          olvanta", {Dir("olvanta")}},
      {"dos blanks in a name", "01-05-24  12:00PM       <DIR>          my maps", {Dir("my maps")}},
      {"short dos line", "01-05-24  12:00PM", {}},
      {"short unix line", "-rw-r--r-- 1 u g", {}},
      {"unknown", "this is not a listing", {}},
      {"empty", "", {}},
      {"dot", "drwxr-xr-x 2 u g 4096 Jan 5 12:00 .", {}},
      {"dot dot", "01-05-24  12:00PM       <DIR>          ..", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag tells the parser which listing it gets: false for LIST lines, true for the MLSD
    // lines further down.
    EXPECT_EQ(ParseFtpListing({QString::fromUtf8(c.line)}, false), c.rows);
  }
}

TEST(FtpListing, FormatIsChosenPerLineAndFoldersComeFirst) {
  // A summary line first used to make the whole listing read as DOS.
  const QStringList lines = {"total 8",
                             "-rw-r--r-- 1 u g 5 Jan 5 12:00 b.htm\r",
                             "01-05-24  12:00PM       <DIR>          dosdir",
                             "drwxr-xr-x 2 u g 4096 Jan 5 12:00 unixdir",
                             "01-05-24  12:00PM                 7 a.htm"};
  // Within folders and within files the server's order is kept, so b.htm stays ahead of a.htm. The
  // carriage return after b.htm is not part of the name.
  EXPECT_EQ(ParseFtpListing(lines, false),
            (std::vector<TRemoteEntry>{Dir("dosdir"), Dir("unixdir"), File("b.htm"), File("a.htm")}));
}

// The facts end at the first blank and all the rest is the name, so "two  blanks; and semicolon"
// keeps its semicolon. Fact names and values are matched in any letter case, and an entry without
// a type counts as a file. The folder itself (cdir) and its parent (pdir) are skipped.
TEST(FtpListing, MachineLines) {
  struct Case {
    const char* line;
    std::vector<TRemoteEntry> rows;
  };
  const Case cases[] = {
      {"type=file;size=1024;modify=20240105120000;perm=adfrw; page.htm", {File("page.htm")}},
      {"type=dir;modify=20240105120000;perm=flcdmpe; olvanta", {Dir("olvanta")}},
      {"Type=DIR;Size=0; Upper Case", {Dir("Upper Case")}},
      {"type=cdir;perm=el; .", {}},
      {"type=pdir;perm=el; ..", {}},
      {"type=file;size=1; two  blanks; and semicolon", {File("two  blanks; and semicolon")}},
      {"type=OS.unix=symlink;size=5; www", {Link("www")}},
      {"type=OS.unix=slink:/x;size=5; lnk", {Link("lnk")}},
      {"size=3; nofacttype", {File("nofacttype")}},
      {"garbage", {}},
      {"type=file; ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFtpListing({QString::fromUtf8(c.line)}, true), c.rows) << c.line;
}

// The names keep the order of the rows, whatever their kind.
TEST(FtpListing, Names) {
  EXPECT_EQ(RemoteNames({Dir("a"), File("b"), Link("c")}), (QStringList{"a", "b", "c"}));
}

}  // namespace
