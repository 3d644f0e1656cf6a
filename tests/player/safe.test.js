// The sanitizer and the link and path rules of the map player.
const test = require("node:test");
const assert = require("node:assert/strict");
const S = require("../../data/Files/olvanta-safe.js");

test("tags of the tag tool bars are kept", () => {
  const kept = [
    '<font face="Arial, Helvetica, Liberation Sans, Arimo, sans-serif" color="#FF0000"><b>Title</b></font>',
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
    '<font face="Arial, Helvetica, Liberation Sans, Arimo, sans-serif" style="font-size:16px" color="#333333">T</font>');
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
    ['<font color="red;background:url(x)" face="A\\"><script>">t</font>', '<font face="A, sans-serif">'],
    ['<font color="red;x" face="Arial;}">t</font>', '<font face="Arial, Helvetica, Liberation Sans, Arimo, sans-serif">t</font>'],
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

test("a font face draws alike in every browser: a list of faces ending in the generic family of its kind", () => {
  const cases = [
    ["Arial", "Arial, Helvetica, Liberation Sans, Arimo, sans-serif"],
    ["arial", "Arial, Helvetica, Liberation Sans, Arimo, sans-serif"],
    ["Times New Roman", "Times New Roman, Times, Liberation Serif, Tinos, serif"],
    ["Courier New", "Courier New, Courier, Liberation Mono, Cousine, monospace"],
    ["Verdana", "Verdana, sans-serif"],
    ["Georgia", "Georgia, serif"],
    ["Consolas", "Consolas, monospace"],
    ["Georgia, sans-serif", "Georgia, sans-serif"],
    ["Arial, serif", "Arial, Helvetica, Liberation Sans, Arimo, serif"],
    ["3D Font", "'3D Font', sans-serif"],
    ["inherit", "'inherit', sans-serif"],
    ["serif", "serif"],
    ["\"x;}{()", "x, sans-serif"],
    [" , ", null],
  ];
  for (const [face, list] of cases) assert.equal(S.fontList(face), list, face);
  // In a fragment the list is one attribute value.
  assert.equal(S.sanitizeHtml("<font face=\"3D Font\">t</font>", ""), '<font face="&#39;3D Font&#39;, sans-serif">t</font>');
});

test("the whole address of a file is resolved as the browser resolves it and stays in the map folder", () => {
  const page = "http://example.org/maps/page.htm";
  const cases = [
    // [path, base, picture address, file address]
    ["files/a.png?/../../../x.css", "olvanta/", null, null],
    ["files/a.png#/../../x.css", "olvanta/", null, null],
    ["files/a.png?x=/../../y", "olvanta/", null, null],
    ["files/what?.png", "olvanta/", "olvanta/files/what%3F.png", "olvanta/files/what%3F.png"],
    ["files/no#1.png", "olvanta/", "olvanta/files/no%231.png", "olvanta/files/no%231.png"],
    ["files/%3F/../../x", "olvanta/", null, null],
    ["project.xml", "", "project.xml", "project.xml"],
    ["modules/standard.swf", "olvanta/", "olvanta/modules/standard.swf", "olvanta/modules/standard.swf"],
    ["http://evil.example/x.css", "olvanta/", "http://evil.example/x.css", null],
    ["https://evil.example/x.css", "olvanta/", "https://evil.example/x.css", null],
    ["//evil.example/x.css", "olvanta/", null, null],
    ["files/a.png", "olvanta/", "olvanta/files/a.png", "olvanta/files/a.png"],
    ["", "olvanta/", null, null],
  ];
  for (const [path, base, asset, file] of cases) {
    assert.equal(S.safeAsset(path, base, page), asset, `picture ${path}`);
    assert.equal(S.safeFile(path, base, page), file, `file ${path}`);
    for (const out of [asset, file]) {
      if (out && !/^https?:/.test(out)) assert.ok(new URL(out, page).href.startsWith(new URL(base || "./", page).href), out);
    }
  }
  // Pages opened from the disk resolve the same way.
  assert.equal(S.safeFile("files/a.png?/../../x", "olvanta/", "file:///home/u/site/page.htm"), null);
  assert.equal(S.safeFile("files/a.png", "olvanta/", "file:///home/u/site/page.htm"), "olvanta/files/a.png");
});

test("pictures other than an info box's are files of the map folder only", () => {
  const cases = [
    ["icons/standard/dot_red.swf", "olvanta/icons/standard/dot_red.swf"],
    ["files/my picture.png", "olvanta/files/my%20picture.png"],
    ["https://example.org/a.png", null],
    ["http://example.org/a.png", null],
    ["//example.org/a.png", null],
    ["javascript:alert(1)", null],
    ["data:image/png;base64,AA", null],
    ["file:///etc/passwd", null],
    ["../../x.png", null],
  ];
  for (const [path, expected] of cases) assert.equal(S.safePicture(path, "olvanta/"), expected, path);
  // A picture in a text is one of the map folder too.
  assert.equal(S.sanitizeHtml('<img src="https://example.org/track.png"><img src="//example.org/x.png">', "olvanta/"), "");
});
