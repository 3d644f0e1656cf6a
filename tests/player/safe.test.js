// The sanitizer and the link and path rules of the map player.
const test = require("node:test");
const assert = require("node:assert/strict");
const S = require("../../data/Files/olvanta-safe.js");

test("tags of the tag tool bars are kept", () => {
  const kept = [
    '<font face="Arial" color="#FF0000"><b>Title</b></font>',
    "<b>a</b><i>b</i><u>c</u>x<br>y",
    '<p align="center">mid</p>',
    "<ul><li>one</li><li>two</li></ul>",
    '<a href="https://example.org/a?b=1&amp;c=2" target="_blank" rel="noopener noreferrer">link</a>',
    '<img src="files/photo.png" width="120" height="80">',
    "Tom &amp; Jerry &lt;3 &#169;",
  ];
  for (const html of kept) assert.equal(S.sanitizeHtml(html, ""), html, html);
  assert.equal(S.sanitizeHtml("<B>x</B><BR>", ""), "<b>x</b><br>");
  // Sizes of the tool bars are pixels.
  assert.equal(S.sanitizeHtml('<font face="Arial" size="16" color="#333333">T</font>', ""),
    '<font face="Arial" style="font-size:16px" color="#333333">T</font>');
  assert.equal(S.sanitizeHtml('<font size="+2" style="x">T</font>', ""), "<font>T</font>");
  assert.equal(S.sanitizeHtml("a & b < c", ""), "a &amp; b &lt; c");
  assert.equal(S.sanitizeHtml('<img src="files/a b.png">', "olvanta/"), '<img src="olvanta/files/a%20b.png">');
});

test("hostile fragments lose everything that could run or leave", () => {
  const cases = [
    ["<script>alert(1)</script>ok", "ok"],
    ["<SCRIPT src=x></SCRIPT>ok", "ok"],
    ["<style>body{display:none}</style>ok", "ok"],
    ['<b onclick="alert(1)" onmouseover=alert(1)>x</b>', "<b>x</b>"],
    ['<img src=x onerror="alert(1)">', '<img src="x">'],
    ['<img src="javascript:alert(1)">', ""],
    ['<img src="data:image/png;base64,AAAA">', ""],
    ['<img src="../../secret.png">', ""],
    ['<img src="/etc/passwd">', ""],
    ['<img src="file:///etc/passwd">', ""],
    ['<a href="javascript:alert(1)">x</a>', "<a>x</a>"],
    ['<a href="JaVaScRiPt:alert(1)">x</a>', "<a>x</a>"],
    ['<a href="java\tscript:alert(1)">x</a>', "<a>x</a>"],
    ['<a href="java&#x09;script:alert(1)">x</a>', "<a>x</a>"],
    ['<a href="&#106;avascript:alert(1)">x</a>', "<a>x</a>"],
    ['<a href=" javascript:alert(1)">x</a>', "<a>x</a>"],
    ['<a href="data:text/html,<script>">x</a>', "<a>x</a>"],
    ['<a href="vbscript:x">x</a>', "<a>x</a>"],
    ['<a href="x" target="_blank\\" onclick=1">x</a>', '<a href="x">x</a>'],
    // As a browser reads it: the tag ends after A\, the rest is a script's content.
    ['<font color="red;background:url(x)" face="A\\"><script>">t</font>', '<font face="A">'],
    ['<font color="red;x" face="Arial;}">t</font>', '<font face="Arial">t</font>'],
    ['<p style="position:fixed" align="center">x</p>', '<p align="center">x</p>'],
    ["<iframe src=//evil></iframe>ok", "ok"],
    ["<object data=x><embed src=x></object>ok", "ok"],
    ["<svg><script>alert(1)</script></svg>ok", "ok"],
    ["<!-- <script>alert(1)</script> -->ok", "ok"],
    ["<![CDATA[<script>]]>ok", "]]&gt;ok"],
    ["<div><span>x</span></div>", "x"],
    ["<b>unclosed <i>tags", "<b>unclosed <i>tags"],
    ["<<script>>x", "&lt;"],
    ["1 < 2 > 0", "1 &lt; 2 &gt; 0"],
    ["<textarea><b>x</b></textarea>y", "y"],
    ['<a href="x" title="a"onmouseover=alert(1)>x</a>', '<a href="x">x</a>'],
    ["<form action=x><input value=1></form>", ""],
    ["<base href=//evil>ok", "ok"],
    ['<meta http-equiv="refresh" content="0;url=javascript:x">ok', "ok"],
  ];
  for (const [html, expected] of cases) assert.equal(S.sanitizeHtml(html, ""), expected, html);
});

test("links: http, https, mailto and page-relative paths only", () => {
  const cases = [
    ["https://example.org/", "https://example.org/"],
    ["HTTP://example.org", "HTTP://example.org"],
    ["mailto:a@b.c", "mailto:a@b.c"],
    ["page2.htm", "page2.htm"],
    ["sub/page.htm#top", "sub/page.htm#top"],
    ["../other.htm", "../other.htm"],
    ["  https://example.org  ", "https://example.org"],
    ["javascript:alert(1)", null],
    ["java\nscript:alert(1)", null],
    ["data:text/html,x", null],
    ["file:///etc/passwd", null],
    ["ftp://example.org", null],
    ["//evil.example/x", null],
    ["\\\\host\\share", null],
    ["C:\\docs\\a.pdf", null],
    ["", null],
    [null, null],
  ];
  for (const [url, expected] of cases) assert.equal(S.safeLink(url), expected, String(url));
  assert.equal(S.safeTarget("_blank"), "_blank");
  assert.equal(S.safeTarget("frame1"), "frame1");
  assert.equal(S.safeTarget('x" onclick="y'), "");
});

test("document paths stay inside the movie's folder or are web addresses", () => {
  const cases = [
    ["icons/standard/dot_red.swf", "olvanta/icons/standard/dot_red.swf"],
    ["files/my picture.png", "olvanta/files/my%20picture.png"],
    ["https://example.org/a.png", "https://example.org/a.png"],
    ["../project.xml", null],
    ["files/../../x.png", null],
    ["files/%2e%2e/x.png", null],
    ["files/..%2fx.png", null],
    ["/etc/passwd", null],
    ["C:/x.png", null],
    ["files\\x.png", null],
    ["javascript:alert(1)", null],
    ["data:image/png;base64,AA", null],
    ["file:///etc/passwd", null],
    ["", null],
  ];
  for (const [path, expected] of cases) assert.equal(S.safeAsset(path, "olvanta/"), expected, path);
});
