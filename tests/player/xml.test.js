// The player's document reader: what it reads, what it leaves to the
// browser's parser, and, fuzzed in chromium, that whatever it reads the
// browser's DOMParser reads alike (so it never takes a damaged document).
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const X = require("../../data/Files/olvanta-xml.js");
const browser = require("./support/browser.js");

const el = (name, attrs, kids, text) => ({ name, attrs: Object.assign(Object.create(null), attrs), kids: kids || [], text: text || "" });
const plain = (t) => JSON.parse(JSON.stringify(t));

test("documents as the program writes them, and the corners of XML it reads exactly", () => {
  const cases = [
    ["declaration, regions and CDATA", '<?xml version="1.0" encoding="UTF-8"?>\r\n<zariroviz src="map.swf">\r\n\t<land id="FR">\r\n\t\t<data id="name"><![CDATA[France]]></data>\r\n\t</land>\r\n</zariroviz>\r\n',
      el("zariroviz", { src: "map.swf" }, [el("land", { id: "FR" }, [el("data", { id: "name" }, [], "France")])])],
    ["a text split around ]]> by the writer is read whole", "<t><![CDATA[a]]]]><![CDATA[>b]]></t>", el("t", {}, [], "a]]>b")],
    ["CDATA keeps markup and blanks", "<t> <![CDATA[ <b>&amp;</b> ]]> </t>", el("t", {}, [], " <b>&amp;</b> ")],
    ["entities and character references", "<t a='&lt;&#65;&#x42;&quot;&apos;'>&amp;&gt;&#x1F600;&#10;</t>", el("t", { a: "<AB\"'" }, [], "&>\u{1F600}\n")],
    ["line ends become LF, in text and CDATA", "<t>a\r\nb\rc<![CDATA[d\r\ne]]></t>", el("t", {}, [], "a\nb\ncd\ne")],
    ["blanks of an attribute value are spaces; references to them stay", "<t a=\"x\ty\r\nz&#10;&#9;\"/>", el("t", { a: "x y z\n\t" })],
    ["line ends as blanks: in the declaration, between attributes, before > and in an end tag",
      "<?xml\r\nversion=\"1.0\"\rencoding=\"UTF-8\"\r\n?>\r\n<t\r\na=\"1\"\rb='x\r\r\ny'\r\n><u\r/>\r\n<?p\r\nq?></t\r\n>\r\n",
      el("t", { a: "1", b: "x  y" }, [el("u", {})])],
    ["a line end and a reference to a carriage return (a text of blanks alone is left out)", "<t a=\"&#13;\r\n\">&#13;\r\n<![CDATA[\r\r]]></t>", el("t", { a: "\r " }, [], "\n\n")],
    ["comments and processing instructions are skipped", "<!-- c --><?pi data?><t><!-- x -->a<?p?>b</t><!---->", el("t", {}, [], "ab")],
    ["text that is only blanks between tags is left out", "<t>\n  <u/>\n  x\n</t>", el("t", {}, [el("u", {})], "\n  x\n")],
    ["single quotes, blanks around =, a blank before >", "<t a = 'b' c\n=\"d\" ></t >", el("t", { a: "b", c: "d" })],
    ["the name of the encoding in any case", '<?xml version="1.0" encoding="Utf-8" standalone="no"?><t/>', el("t", {})],
    ["a default namespace is an attribute", '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 4"><path d="M0 0"/></svg>',
      el("svg", { xmlns: "http://www.w3.org/2000/svg", viewBox: "0 0 8 4" }, [el("path", { d: "M0 0" })])],
    // Names and values repeated through a document are taken once each: ones
    // of one length and first letter stay apart.
    ["names and values alike in length and first letter", '<ab ac="x1" ad="x2"><ac ab="x2"/><ad ac="x1" ab="x1"/><ab ac=""/></ab>',
      el("ab", { ac: "x1", ad: "x2" }, [el("ac", { ab: "x2" }), el("ad", { ac: "x1", ab: "x1" }), el("ab", { ac: "" })])],
  ];
  for (const [what, xml, tree] of cases) assert.deepEqual(plain(X.read(xml)), plain(tree), what);
});

test("attribute values in either quote, and the blanks between attributes", () => {
  const cases = [
    // [tag, its attributes, or null when it is left to the browser]
    ['<a b="it\'s"/>', { b: "it's" }], ["<a b='say \"hi\"'/>", { b: 'say "hi"' }],
    ['<a b="x>y" c=\'>\'/>', { b: "x>y", c: ">" }], ["<a b='' c=\"\"/>", { b: "", c: "" }],
    ['<a b="&amp;\'" c=\'&quot;"\'/>', { b: "&'", c: '""' }], ["<a b='x\ty' c=\"x\r\ny\"/>", { b: "x y", c: "x y" }],
    ['<a b="1"  c="2"\t\td="3"\r\ne="4"\n \tf="5" />', { b: "1", c: "2", d: "3", e: "4", f: "5" }],
    ['<a\tb="1"/>', { b: "1" }], ['<a \r\n b="1"\r\n/>', { b: "1" }],
    ['<a b="x/>', null], ["<a b='x\"/>", null], ['<a b="x\'/>', null], ['<a b="1"c="2"/>', null], ['<a b="x<y"/>', null],
    ["<a b='x<y'/>", null], ['<a b="&x;"/>', null], ['<a b=/>', null], ['<a b/>', null], ['<a b="1" b=\'1\'/>', null],
  ];
  for (const [xml, attrs] of cases) {
    // alone, and again after itself in an element, where it is the tag read before
    const one = X.read(xml);
    const twice = X.read(`<r>${xml}${xml}</r>`);
    if (attrs === null) {
      assert.equal(one, null, xml);
      assert.equal(twice, null, xml);
    } else {
      assert.deepEqual(plain(one), plain(el("a", attrs)), xml);
      assert.deepEqual(plain(twice), plain(el("r", {}, [el("a", attrs), el("a", attrs)])), xml);
    }
  }
});

test("what it does not read exactly is left to the browser's parser", () => {
  const cases = [
    "", "   ", "text", "<a>", "<a></b>", "<a></a><b/>", "x<a/>", "<a/>x", "<a b=\"<\"/>", "<a b=c/>", "<a b=\"1\"b=\"2\"/>",
    "<a b=\"1\" b=\"2\"/>", "<a>&foo;</a>", "<a>&amp</a>", "<a>a & b</a>", "<a>&#0;</a>", "<a>&#xD800;</a>", "<a>&#x110000;</a>",
    "<a>]]></a>", "<a><!-- a -- b --></a>", "<a><!-- a ---></a>", "<a>\u0001</a>", "<a>\uFFFF</a>", "<a>\uD800</a>",
    "<![CDATA[x]]><a/>", "<a><![CDATA[x</a>", "<!DOCTYPE a><a/>", "<a:b/>", "<a xmlns:p=\"u\"/>", "<\u00e9/>", "<a \u00e9=\"1\"/>",
    " <?xml version=\"1.0\"?><a/>", "<?xml version=\"1.1\"?><a/>", "<?xml encoding=\"UTF-8\"?><a/>", "<a><?xml x?></a>",
    // The declaration's names and its "yes" or "no" in other letters: browsers refuse them.
    "<?xml VERSION=\"1.0\"?><a/>", "<?xml Version=\"1.0\"?><a/>", "<?XML version=\"1.0\"?><a/>",
    "<?xml version=\"1.0\" ENCODING=\"UTF-8\"?><a/>", "<?xml version=\"1.0\" standalone=\"YES\"?><a/>",
    "<?xml version=\"1.0\" Standalone=\"no\"?><a/>", "<?xml version=\"1.0\" standalone=\"No\"?><a/>",
    "<a xmlns=\"http://www.w3.org/2000/xmlns/\"/>", "<1a/>", "< a/>", "<a/ >", "<a></a >x",
    // Names every object has: the first attribute of an element as well as a later one.
    "<a __proto__=\"1\"/>", "<a b=\"1\" toString=\"2\"/>",
  ];
  for (const xml of cases) assert.equal(X.read(xml), null, JSON.stringify(xml));
});

test("every character XML does not allow is refused wherever it stands, and every one it allows is read", () => {
  const allowed = (c) => c === 9 || c === 10 || c === 13 || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd);
  // The edges of the ranges XML allows, and the halves of surrogate pairs:
  // in pairs, alone, and the wrong way round.
  const edges = [0, 1, 8, 9, 10, 11, 12, 13, 14, 0x1f, 0x20, 0x7f, 0x80, 0xff, 0x100, 0xd7ff, 0xe000, 0xfdd0, 0xfffd, 0xfffe, 0xffff];
  const chars = edges.map((c) => [String.fromCharCode(c), allowed(c)]).concat([
    ["\uD800\uDC00", true], ["\uDBFF\uDFFF", true], ["\uD83D\uDE00", true], ["a\uD800\uDC00b", true],
    ["\uD800", false], ["\uDBFF", false], ["\uDC00", false], ["\uDFFF", false], ["\uDC00\uD800", false],
    ["\uD800\uD800\uDC00", false], ["\uD800\uDC00\uDC00", false], ["\uD800a", false], ["a\uDC00", false],
  ]);
  const places = [(x) => `<a>${x}</a>`, (x) => `<a b="${x}"/>`, (x) => `<a><![CDATA[${x}]]></a>`, (x) => `<a><!--${x}--></a>`,
    (x) => `<a/><?p ${x}?>`, (x) => `<a><b c="1"/><b c="1"/>${x}</a>`];
  // Around it, a document of the first 256 characters alone, and one with
  // a character beyond them or a surrogate pair elsewhere (at its start or
  // its end).
  const around = [["", ""], ["<!--\u20AC-->", ""], ["", "<!--\uD83D\uDE00-->"], ["<!--\u00E9-->", "<!--\uDBFF\uDFFF-->"]];
  for (const [x, ok] of chars) {
    for (const place of places) {
      for (const [before, after] of around) {
        const xml = before + place(x) + after;
        assert.equal(X.read(xml) !== null, ok, JSON.stringify(xml));
      }
    }
  }
  // What is read keeps the characters as they are.
  assert.equal(X.read("<a>\uD83D\uDE00\u0080\uFFFD</a>").text, "\uD83D\uDE00\u0080\uFFFD");
  assert.equal(X.read("<a b='\uDBFF\uDFFF\uE000'/>").attrs.b, "\uDBFF\uDFFF\uE000");
});

// `n` elements, each inside the one before, around `inner`.
const nested = (n, inner) => "<a>".repeat(n) + (inner || "") + "</a>".repeat(n);

test("elements are read as deep as browsers read them, and no deeper", () => {
  const cases = [
    // [depth of the <a> elements, what the deepest holds, read]
    [X.MAX_DEPTH, "", true],
    [X.MAX_DEPTH, "text<![CDATA[x]]><!--c--><?p x?>", true],
    [X.MAX_DEPTH - 1, "<b/>", true],
    [X.MAX_DEPTH, "<b/>", false],
    [X.MAX_DEPTH, "<b></b>", false],
    [X.MAX_DEPTH + 1, "", false],
    [1000000, "", false],
  ];
  for (const [depth, inner, taken] of cases) {
    const tree = X.read(nested(depth, inner));
    assert.equal(!!tree, taken, `${depth} deep around ${inner}`);
    let levels = 0;
    for (let e = tree; e; e = e.kids[0]) levels++;
    if (taken) assert.equal(levels, depth + (/<b/.test(inner) ? 1 : 0));
  }
  // Deep elements side by side are as deep as each one.
  assert.ok(X.read(`<r>${nested(X.MAX_DEPTH - 1)}${nested(X.MAX_DEPTH - 1)}</r>`));
});

test("a long document is read in pieces, and whatever lies across the end of a piece is read as whole", () => {
  // k empty elements before each case move it across the places where the
  // reader stops and goes on: the ends of the first and second pieces.
  const fillers = (k) => "<f/>".repeat(k);
  const f = el("f", {});
  const around = (at) => Array.from({ length: 24 }, (_, d) => at - 16 + d);
  for (const k of [0, 1, 2, ...around(X.PIECE), ...around(2 * X.PIECE)]) {
    const what = `after ${k} elements`;
    const tree = X.read(`<r>${fillers(k)}<a x="1">t<![CDATA[c]]><b/>u<!--c--><?p q?><a x="1">v</a></a><f/><f/></r>`);
    const a = el("a", { x: "1" }, [el("b", {}), el("a", { x: "1" }, [], "v")], "tcu");
    assert.deepEqual(plain(tree), plain(el("r", {}, [...Array(k).fill(f), a, f, f])), what);
    assert.equal(X.read(`<r>${fillers(k)}</r>`).kids.length, k, what);
    const refused = [
      `<r>${fillers(k)}</r><r/>`,  // a second root
      `<r>${fillers(k)}<a></b></r>`,  // an end tag of another element
      `<r>${fillers(k)}<a>`,  // elements left open
      `<r>${fillers(k)}</r>x`,  // a text after the root
      `<r>${fillers(k)}</a></r>`,  // an end tag with nothing open to end
    ];
    for (const xml of refused) assert.equal(X.read(xml), null, `${what}: ${xml.slice(-12)}`);
  }
});

test("a tag that comes again is read as it was, and no other tag is taken for it", () => {
  // Placemarks as the program writes them: their settings come again letter
  // for letter, thousands of times in a large map.
  const point = (id, angle) => `<point id="${id}" x="1" y="2"><data id="angle" value="${angle}"/><data id="scale" value="100"/></point>`;
  const tree = X.read(`<zariroviz>${point(1, 0)}${point(2, 0)}${point(3, 90)}<maplogo src="a.png"/><maplogo src="a.png"/></zariroviz>`);
  const [p1, p2, p3, logo1, logo2] = tree.kids;
  assert.deepEqual(plain(p2), plain(el("point", { id: "2", x: "1", y: "2" }, [el("data", { id: "angle", value: "0" }), el("data", { id: "scale", value: "100" })])));
  assert.deepEqual(plain(p3.kids[0]), plain(el("data", { id: "angle", value: "90" })));
  assert.equal(p1.kids[1], p2.kids[1], "an empty element inside an overlay is one element wherever it comes");
  // Each child of the root is an element of its own: the player tells the
  // overlay being edited from its twins by which element it is.
  assert.notEqual(logo1, logo2);
  assert.deepEqual(plain(logo2), plain(el("maplogo", { src: "a.png" })));

  // Tags alike in length and in most letters, each differing from the first
  // in one letter (so some of them fall in the same place of the reader's
  // memory), read in turn and again.
  const first = '<data id="colorover" value="FF0000"/>';
  const alike = [first];
  for (let k = first.indexOf('"') + 1; k < first.length - 3; k++) {
    if (/[A-Za-z0-9]/.test(first[k])) alike.push(first.slice(0, k) + (first[k] === "Z" ? "Y" : "Z") + first.slice(k + 1));
  }
  const all = alike.concat(alike.slice().reverse());
  const read = X.read(`<r>${all.join("")}</r>`);
  assert.ok(read, "read");
  const values = (tag) => Object.assign({}, ...[...tag.matchAll(/ ([a-z]+)="([^"]*)"/gi)].map((m) => ({ [m[1]]: m[2] })));
  read.kids.forEach((k, i) => assert.deepEqual(plain(k), plain(el("data", values(all[i]))), all[i]));

  // A ">" in a value: the tag goes on past it, and one that shares its text
  // up to that ">" is another tag.
  const cases = [
    ['<r><a v="x>y"/><a v="x>y"/><a v="x>z"/></r>', ["x>y", "x>y", "x>z"]],
    ['<r><a v="x>z"/><a v="x>y"/><a v="x>"/></r>', ["x>z", "x>y", "x>"]],
  ];
  for (const [xml, vs] of cases) assert.deepEqual(X.read(xml).kids.map((k) => k.attrs.v), vs, xml);
  // Tags too long to be remembered are read all the same.
  const long = `<a v="${"x".repeat(300)}"/>`;
  assert.deepEqual(X.read(`<r>${long}${long}</r>`).kids.map((k) => k.attrs.v.length), [300, 300]);
});

test("regions' settings that differ only in their values come again in turn and each is read once", () => {
  // Colours and groups of regions as the program writes them: tags of one
  // length, alike but for the last letters of their values, in turn.
  const colors = ["B3815F", "7F946D", "B79E6C", "B37E7E", "8C6F87", "709392"];
  const cases = [
    // [what, the settings of region k]
    ["colours", (k) => `<data id="colorover" value="${colors[k % colors.length]}"/>`],
    ["groups", (k) => `<data id="group" value="${k % 7 + 1}"/>`],
    ["texts of a tooltip's box", (k) => `<txt align="${["left", "right"][k % 2]}" size="${10 + k % 3}"></txt>`],
  ];
  for (const [what, setting] of cases) {
    const lands = [];
    for (let k = 0; k < 60; k++) lands.push(`<land id="L${k}">${setting(k)}<data id="name"><![CDATA[${k}]]></data></land>`);
    const tree = X.read(`<zariroviz>${lands.join("\r\n")}</zariroviz>`);
    const first = new Map();
    tree.kids.forEach((land, k) => {
      const [one, name] = land.kids;
      assert.deepEqual(plain(one), plain(X.read(setting(k))), `${what}: region ${k}`);
      assert.equal(name.text, String(k));
      // Region k has the element and the attributes of the first region with its setting.
      if (!first.has(setting(k))) first.set(setting(k), one);
      assert.equal(one, first.get(setting(k)), `${what}: region ${k} has an element of its own`);
      assert.equal(one.attrs, first.get(setting(k)).attrs, `${what}: region ${k}`);
    });
  }
});

test("an element below the root's children that holds what the last one of its start tag held is that element", () => {
  const cases = [
    // [what, the first, the second, one element]
    ["no children and no text", '<d id="u"></d>', '<d id="u"></d>', true],
    ["the same text, once as CDATA", "<d>x</d>", "<d><![CDATA[x]]></d>", true],
    ["the same one child", '<d t="url"><u src=""/></d>', '<d t="url"><u src=""/></d>', true],
    ["another text", "<d>x</d>", "<d>y</d>", false],
    ["a text and none", "<d>x</d>", "<d></d>", false],
    ["another child", "<d><u/></d>", "<d><v/></d>", false],
    ["a child and none", "<d><u/></d>", "<d></d>", false],
    ["a child of the same text", "<d><u>a</u></d>", "<d><u>b</u></d>", false],
    ["another start tag", '<d a="1"></d>', '<d a="2"></d>', false],
    ["one child and two", "<d><u/></d>", "<d><u/><u/></d>", false],
  ];
  for (const [what, first, second, shared] of cases) {
    const tree = X.read(`<r><o>${first}</o><o>${second}</o></r>`);
    const [a, b] = tree.kids.map((o) => o.kids[0]);
    assert.equal(a === b, shared, what);
    assert.deepEqual(plain(a), plain(X.read(first)), what);
    assert.deepEqual(plain(b), plain(X.read(second)), what);
  }
  // Each child of the root stays an element of its own.
  const [d1, d2] = X.read("<r><d></d><d></d></r>").kids;
  assert.notEqual(d1, d2);
});

// A deterministic random source, so a failure can be replayed.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const TOKENS = ["<", ">", "&", ";", "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#65;", "&#x41;", "&#x1F600;", "&#0;",
  "&#xD800;", "&#1114112;", "&#x10FFFF;", "&#xFFFE;", "&#9;", "&#10;", "&#13;", "&#32;", "&bogus;", "&#;", "&#x;",
  "]]>", "]]", "<![CDATA[", "<![CDATA[x]]>", "<!--", "-->", "--", "<!-- c -->", "<?pi x?>", "<?xml?>", "<?xml-x?>",
  "\"", "'", "=", "/", "/>", "</", "\r\n", "\r", "\n", "\t", " ", "  ", "\u0001", "\u000C", "\uFFFE", "\uD800", "\uDC00",
  "\u00e9", "\u{1F600}", "\u00a0", "\u2028", "<b>", "</b>", "<b/>", "<b a='1'>", "xmlns=\"x\"", " xmlns:p=\"x\"",
  "a:b", "<!DOCTYPE t>", "<?xml version=\"1.0\"?>", " a=\"1\"", " a='<'", "x", "0"];

function pick(r, list) {
  return list[Math.floor(r() * list.length)];
}

function mutate(r, s) {
  const n = 1 + Math.floor(r() * 3);
  for (let k = 0; k < n; k++) {
    const at = Math.floor(r() * (s.length + 1));
    const how = r();
    if (how < 0.55) s = s.slice(0, at) + pick(r, TOKENS) + s.slice(at);
    else if (how < 0.8) s = s.slice(0, at) + s.slice(at + 1 + Math.floor(r() * 4));
    else {
      const len = Math.floor(r() * 12);
      s = s.slice(0, at) + s.slice(at, at + len) + s.slice(at);
    }
  }
  return s;
}

// A random tree written as XML text, with every kind of content escaped as
// a writer would, in declared and undeclared forms.
function generate(r, depth) {
  const names = ["a", "data", "config", "land", "x.y", "_z", "b-1", "point"];
  const texts = ["France", "a < b", "Tom & Jerry", "]]>", "  ", "\u00e9\u{1F600}", "line\r\nbreak", "'\"", "\t"];
  const esc = (t, q) => t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, r() < 0.5 ? "&gt;" : ">")
    .replace(q === "'" ? /'/g : /"/g, q === "'" ? "&apos;" : "&quot;")
    .replace(/\r/g, r() < 0.5 ? "&#13;" : "\r").replace(/\t/g, r() < 0.5 ? "&#9;" : "\t");
  const name = pick(r, names);
  let out = "<" + name;
  const used = new Set();
  for (let k = Math.floor(r() * 3); k > 0; k--) {
    const an = pick(r, ["id", "value", "x", "src", "data-land"]);
    if (used.has(an)) continue;
    used.add(an);
    const q = r() < 0.8 ? "\"" : "'";
    out += (r() < 0.8 ? " " : pick(r, ["\n\t", "\r\n\t", "\r"])) + an + "=" + q + esc(pick(r, texts), q) + q;
  }
  if (depth > 3 || r() < 0.2) return out + (r() < 0.5 ? "/>" : "></" + name + ">");
  out += ">";
  for (let k = Math.floor(r() * 4); k > 0; k--) {
    const kind = r();
    if (kind < 0.4) out += generate(r, depth + 1);
    else if (kind < 0.6) out += "<![CDATA[" + pick(r, texts).replace("]]>", "]]]]><![CDATA[>") + "]]>";
    else if (kind < 0.7) out += "<!--" + pick(r, ["", " c ", "x-y"]) + "-->";
    else out += esc(pick(r, texts), "\"");
  }
  return out + "</" + name + ">";
}

// An XML declaration with each of its names and values in letters of either
// case, and each part there or not: browsers take only some of them.
function declaration(r) {
  const mixed = (t) => t.split("").map((c) => (r() < 0.15 ? (c === c.toLowerCase() ? c.toUpperCase() : c.toLowerCase()) : c)).join("");
  const q = r() < 0.8 ? "\"" : "'";
  const blank = () => pick(r, [" ", " ", "\n", "\t", "  ", "\r\n", "\r"]);
  let out = mixed("<?xml") + blank() + mixed("version") + "=" + q + pick(r, ["1.0", "1.0", "1.1"]) + q;
  if (r() < 0.6) out += blank() + mixed("encoding") + "=" + q + mixed(pick(r, ["UTF-8", "utf-8", "utf8", "ISO-8859-1"])) + q;
  if (r() < 0.5) out += blank() + mixed("standalone") + "=" + q + mixed(pick(r, ["yes", "no"])) + q;
  return out + (r() < 0.3 ? blank() : "") + "?>" + (r() < 0.5 ? "\n" : "");
}

function cases() {
  const r = random(20240611);
  const seeds = [
    fs.readFileSync(path.join(__dirname, "..", "..", "data", "Maps", "usa", "map.xml"), "utf8").slice(0, 3000).replace(/<land[^]*$/, "") + "</mapdata>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zariroviz src=\"map.swf\">\n<module id=\"standard\"><config id=\"title\"><![CDATA[<b>World</b>]]></config>" +
      "<config id=\"titlealign\" value=\"tl\"/></module>\n<land id=\"FR\"><data id=\"name\"><![CDATA[France]]></data><data id=\"color\" value=\"3366CC\"/></land>\n" +
      "<point id=\"1\" x=\"1.00\" y=\"2.00\"><data id=\"pointover\" type=\"tooltip\"><tooltip><![CDATA[a]]]]><![CDATA[>b]]></tooltip></data></point>\n</zariroviz>\n",
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 800 386\">\n<path data-land=\"FR\" fill=\"#DDDDDD\" d=\"M1 2 3 4Z\"/>\n</svg>",
  ];
  const out = [];
  for (const s of seeds) out.push(s);
  for (let k = 0; k < 1500; k++) out.push(generate(r, 0));
  for (let k = 0; k < 4500; k++) out.push(mutate(r, k % 3 === 0 ? pick(r, seeds) : generate(r, 0)));
  for (let k = 0; k < 1000; k++) out.push(declaration(r) + (k % 4 === 0 ? pick(r, seeds).replace(/^<\?xml[^>]*>\n?/, "") : generate(r, 0)));
  // Nesting about as deep as browsers read.
  for (let depth = X.MAX_DEPTH - 2; depth <= X.MAX_DEPTH + 1; depth++) {
    for (const inner of ["", "x", "<b/>", generate(r, 3)]) out.push(nested(depth, inner));
  }
  return out;
}

test("fuzzed against chromium's DOMParser: whatever the reader takes, the browser reads alike", async (t) => {
  const chromium = await browser.launchFor(t, browser);
  if (!chromium) return;
  try {
    const page = await chromium.newPage(200, 200);
    await page.goto("about:blank");
    await page.eval(fs.readFileSync(path.join(__dirname, "..", "..", "data", "Files", "olvanta-xml.js"), "utf8") + ";1");
    const all = cases();
    let taken = 0;
    let wellFormed = 0;
    for (let from = 0; from < all.length; from += 500) {
      const batch = all.slice(from, from + 500);
      // Both trees come as lists of their elements, one line each in document
      // order: neither JSON nor the protocol passes a tree thousands of levels deep.
      const results = await page.eval(`(${function (docs) {
        function lines(tree) {
          var out = [];
          for (var stack = [tree]; stack.length;) {
            var e = stack.pop();
            out.push(JSON.stringify([e.name, e.attrs, e.text, e.kids.length]));
            for (var k = e.kids.length - 1; k >= 0; k--) stack.push(e.kids[k]);
          }
          return out;
        }
        return docs.map(function (d) {
          var doc = new DOMParser().parseFromString(d, "application/xml");
          var dom = doc.getElementsByTagName("parsererror").length ? null : Olvanta.xml.fromDom(doc.documentElement);
          var fast = Olvanta.xml.read(d);
          return [fast && lines(fast), dom && lines(dom)];
        });
      }})(${JSON.stringify(batch)})`);
      results.forEach(([fast, dom], k) => {
        if (dom) wellFormed++;
        if (!fast) return;
        taken++;
        const doc = JSON.stringify(batch[k]).slice(0, 2000);
        assert.ok(dom, `the reader took what DOMParser refuses: ${doc}`);
        assert.equal(fast.length, dom.length, `read otherwise than DOMParser: ${doc}`);
        fast.forEach((line, i) => assert.deepEqual(JSON.parse(line), JSON.parse(dom[i]), `read otherwise than DOMParser: ${doc}`));
      });
    }
    // The fuzz is worth its name only when the reader takes most well-formed cases.
    assert.ok(taken > 0.8 * wellFormed, `${taken} of ${wellFormed} well-formed cases read`);
    assert.ok(all.length - wellFormed > 1000, `${all.length - wellFormed} damaged cases`);
  } finally {
    await chromium.close();
  }
});
