// The module's style sheet as the map player lets it into the page: read as
// the browser reads CSS, kept only as far as it loads nothing from outside
// the map folder and runs nothing, and written out again.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const C = require("../../data/Files/olvanta-css.js");

// The module's style sheet, read from olvanta/modules/ of a page at example.org/maps/.
const SHEET = "http://example.org/maps/olvanta/modules/standard.swf";
const FOLDER = "http://example.org/maps/olvanta/";
const css = (text) => C.sanitizeCss(text, SHEET, FOLDER);
// The tokens of a style sheet but its blanks: what the browser makes of it.
const tokens = (text) => C.cssTokens(text).filter((t) => t.t !== "ws");

test("the module's style sheet keeps what loads nothing and the files of the map folder, at their whole address", () => {
  const standard = fs.readFileSync(path.join(__dirname, "..", "..", "data", "Modules", "standard.swf"), "utf8");
  assert.deepEqual(tokens(css(standard)), tokens(standard), "our own module comes through whole");
  const cases = [
    [".a{background:url(../files/ok.png) no-repeat}", '.a{background:url("http://example.org/maps/olvanta/files/ok.png") no-repeat;}'],
    [".a{background-image:url( 'pattern a.png' )}", '.a{background-image:url("http://example.org/maps/olvanta/modules/pattern%20a.png");}'],
    [".a{background:image-set(\"../files/a.png\" 1x, url(b.png) 2x type('image/png'))}",
      '.a{background:image-set("http://example.org/maps/olvanta/files/a.png" 1x, url("http://example.org/maps/olvanta/modules/b.png") 2x type(\'image/png\'));}'.replace("'image/png'", '"image/png"')],
    ["@font-face{font-family:Map;src:local(Arial),url(../files/map.woff2) format('woff2')}",
      '@font-face{font-family:Map; src:local(Arial),url("http://example.org/maps/olvanta/files/map.woff2") format("woff2");}'],
    [".a{mask:url(#shape);filter:drop-shadow(0 0 2px rgba(0,0,0,.5))}", '.a{mask:url("#shape"); filter:drop-shadow(0 0 2px rgba(0,0,0,.5));}'],
    ["@media (max-width:600px){.a{font-size:calc(1em + 2px)}}", "@media (max-width:600px){.a{font-size:calc(1em + 2px)}}"],
    ["@media (max-width:600px){.a{font-size:calc(1em + 2px)}}@charset 'utf-8';", "@media (max-width:600px){.a{font-size:calc(1em + 2px);}}"],
    ['.a::after{content:"url(http://example.com/) \\"}"}', '.a::after{content:"url(http://example.com/) \\"}";}'],
    // Tokens that would run together are kept apart.
    [".a{margin:1e3px 1\\65 3px}.b:nth-child(2n+1){--x:a/**/b}", ".a{margin:1e3px 1\\65 3px;}\n.b:nth-child(2n/**/+1){--x:a/**/b;}"],
  ];
  for (const [text, expected] of cases) assert.equal(css(text), expected, text);
  // Without the addresses of the sheet and the folder, no file is kept.
  assert.equal(C.sanitizeCss(".a{background:url(a.png);color:red}"), ".a{color:red;}");
});

test("the module's style sheet loses each rule and declaration that could load from outside or run", () => {
  const EVIL = "http://evil.example/x";
  // Each case keeps ".k{color:red}" beside what it loses.
  const cases = [
    ["@import url(EVIL);", ""],
    ["@import 'a.css' screen;", ""],
    ["@IMPORT \"a.css\";", ""],
    ["@\\69mport 'a.css';", ""],
    ["@namespace svg url(EVIL);", ""],
    ["@charset \"utf-8\";", ""],
    ["@media print{@import url(EVIL);.j{color:blue}}", "@media print{.j{color:blue;}}"],
    [".j{background:url(EVIL);color:blue}", ".j{color:blue;}"],
    [".j{background:URL(EVIL);color:blue}", ".j{color:blue;}"],
    [".j{background:\\75 rl(EVIL);color:blue}", ".j{color:blue;}"],
    [".j{background:u\\72l(EVIL);color:blue}", ".j{color:blue;}"],
    [".j{background:url(  \"EVIL\"  );color:blue}", ".j{color:blue;}"],
    [".j{background:url(//evil.example/x);color:blue}", ".j{color:blue;}"],
    [".j{background:url(\\\\evil.example\\x);color:blue}", ".j{color:blue;}"],
    [".j{background:url(../../../outside.png);color:blue}", ".j{color:blue;}"],
    [".j{background:url(%2e%2e/%2e%2e/outside.png);color:blue}", ".j{color:blue;}"],
    [".j{background:url(../files/a.png?x=/../../y);color:blue}", ".j{color:blue;}"],
    [".j{background:url(file:///etc/passwd);color:blue}", ".j{color:blue;}"],
    [".j{background:url(javascript:alert(1));color:blue}", ".j{color:blue;}"],
    [".j{background:url(java\\9script:alert(1));color:blue}", ".j{color:blue;}"],
    [".j{background:url(data:image/svg+xml;base64,AAAA);color:blue}", ".j{color:blue;}"],
    [".j{background:url(data:text/html,<script>alert(1)</script>);color:blue}", ".j{color:blue;}"],
    [".j{background:image-set('EVIL' 1x);color:blue}", ".j{color:blue;}"],
    [".j{background:-webkit-image-set(url(EVIL) 1x);color:blue}", ".j{color:blue;}"],
    [".j{background:image-set(var(--pic) 1x);color:blue}", ".j{color:blue;}"],
    [".j{background:src('EVIL');color:blue}", ".j{color:blue;}"],
    [".j{background:src(var(--pic));color:blue}", ".j{color:blue;}"],
    [".j{background:url('a.png' cross-origin(anonymous));color:blue}", ".j{color:blue;}"],
    [".j{--pic:url(EVIL);color:blue}", ".j{color:blue;}"],
    [".j{background:var(--x,url(EVIL));color:blue}", ".j{color:blue;}"],
    [".j{background:cross-fade(url(a.png),url(EVIL));color:blue}", ".j{color:blue;}"],
    [".j{background:image('EVIL');color:blue}", ".j{color:blue;}"],
    [".j{background:element(#k);content:attr(title);color:blue}", ".j{color:blue;}"],
    [".j{width:expression(alert(1));color:blue}", ".j{color:blue;}"],
    [".j{width:e\\78pression(alert(1));color:blue}", ".j{color:blue;}"],
    [".j{behavior:url(a.htc);-moz-binding:url(a.xml#b);color:blue}", ".j{color:blue;}"],
    ["@font-face{font-family:F;src:url(EVIL)}", "@font-face{font-family:F;}"],
    ["@counter-style c{system:cyclic;symbols:url(EVIL)}", ""],
    [".j{color:blue;.i{background:url(EVIL)}}", ".j{color:blue; .i{}}"],
    ["a[href^='x'],.j:has(url(EVIL)){color:blue}", ""],
    // Text that only looks like rules stays text.
    [".j{content:\"}body{background:url(EVIL)}\";color:blue}", ".j{content:\"}body{background:url(EVIL)}\"; color:blue;}"],
    ["/* @import url(EVIL); */.j{color:blue}", ".j{color:blue;}"],
    // A broken string or address takes its declaration with it.
    [".j{content:\"a\n;background:url(EVIL);color:blue}", ".j{color:blue;}"],
    [".j{background:url(a b.png);color:blue}", ".j{color:blue;}"],
    [".j{color:blue} <!-- .i{background:url(EVIL)} -->", ".j{color:blue;}\n.i{}"],
    // A name that only ends in one of the loading functions' is no other function.
    [".j{background:\u00d7url(EVIL);color:blue}", ".j{color:blue;}"],
    [".j{background:x-image-set('EVIL' 1x);color:blue}", ".j{color:blue;}"],
    [".j{background:-webkit-image-set(url(EVIL) 1x);-moz-binding:none;color:blue}", ".j{color:blue;}"],
  ];
  for (const [bad, kept] of cases) {
    const text = bad.replace(/EVIL/g, EVIL) + ".k{color:red}";
    const out = css(text);
    assert.equal(out, (kept ? kept.replace(/EVIL/g, EVIL) + "\n" : "") + ".k{color:red;}", text);
  }
});
