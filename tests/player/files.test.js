// Reading the map folder's files: by request, and on a page opened from the
// disk through the files' script twins; names outside the map folder are
// never read, and a twin answers only for its own file.
const test = require("node:test");
const assert = require("node:assert/strict");
const vm = require("node:vm");
const { Reader, nameInFolder, folderOf } = require("../../data/Files/olvanta-files.js");
const S = require("../../data/Files/olvanta-safe.js");

const FOLDER = "file:///home/ann/site/olvanta/";

test("names of the map folder: inside it only, decoded, no query, no fragment", () => {
  const cases = [
    ["project.xml", "project.xml"],
    ["modules/standard.swf", "modules/standard.swf"],
    ["R%26D.xml", "R&D.xml"],
    ["My%20Map.xml", "My Map.xml"],
    ["%C3%A9t%C3%A9.xml", "\u00e9t\u00e9.xml"],
    ["", null],                      // the folder itself
    ["modules/", null],              // a folder
    ["a//b.xml", null],
    ["files/a.png?/../../x.css", null],
    ["project.xml#x", null],
    ["a%2F..%2F..%2Fx.xml", null],   // a "/" hidden in a segment
    ["..%5Cx.xml", null],
    ["%2e%2e", null],
    ["%E0%A4%A.xml", null],          // broken escape
  ];
  for (const [rest, expected] of cases) assert.equal(nameInFolder(FOLDER + rest, FOLDER), expected, rest);
  assert.equal(nameInFolder("file:///home/ann/site/other/project.xml", FOLDER), null);
  assert.equal(nameInFolder("file:///home/ann/site/olvanta.xml", FOLDER), null, "a prefix of the folder's name");
  assert.equal(nameInFolder("http://evil.example/olvanta/project.xml", FOLDER), null);
  assert.equal(folderOf("file:///home/ann/site/olvanta/olvanta-files.js?v=2#x"), FOLDER);
});

// A page for the reader: files on a fake disk, a browser that refuses or
// allows requests, and script elements that run twins.
function page({ filePage = true, requests = "refused", files = {}, folder = FOLDER, base = "file:///home/ann/site/world.htm" } = {}) {
  const log = { requests: [], scripts: [] };
  let reader;
  class FakeXhr {
    open(method, url) {
      this.url = url;
    }
    overrideMimeType() {}
    send() {
      log.requests.push(this.url);
      setTimeout(() => {
        if (requests === "refused") return this.onerror();
        const name = nameInFolder(this.url, folder);
        const found = name != null && Object.prototype.hasOwnProperty.call(files, name);
        this.status = found ? 200 : 404;
        this.responseText = found ? files[name] : "";
        this.onload();
      }, 0);
    }
  }
  const env = {
    folder,
    baseURI: () => base,
    filePage: () => filePage,
    XMLHttpRequest: FakeXhr,
    addScript(src, onload, onerror) {
      log.scripts.push(src);
      setTimeout(() => {
        const name = nameInFolder(src, folder);
        if (name == null || !Object.prototype.hasOwnProperty.call(files, name)) return onerror();
        vm.runInNewContext(files[name], { OlvantaTwin: (n, t) => reader.answer(n, t) });
        onload();
      }, 0);
    },
    confined: (name) => !!S.safeAsset(name, folder),
  };
  reader = new Reader(env);
  return { reader, log };
}

const twin = (name, text) => `OlvantaTwin(${JSON.stringify(name)},${JSON.stringify(text)});`;

test("a browser that lets the page read its files gets them by request, never by twin", async () => {
  const { reader, log } = page({ requests: "allowed", files: { "project.xml": "<zariroviz/>" } });
  assert.equal(await reader.read("olvanta/project.xml"), "<zariroviz/>");
  assert.deepEqual(log.requests, [FOLDER + "project.xml"]);
  assert.deepEqual(log.scripts, []);
  await assert.rejects(reader.read("olvanta/missing.xml"), /404/);
  assert.deepEqual(log.scripts, [], "a file the server lacks has no twin to try");
});

test("a page from the disk whose browser refuses requests reads the twins", async () => {
  const text = "<zariroviz>\"</script>\u2028\\ \u00e9 \ud83c\udf0d</zariroviz>";
  const files = {
    "R&D.xml.js": twin("R&D.xml", text),
    "modules/standard.swf.js": twin("modules/standard.swf", ".olv-stage{}"),
    "map.xml.js": twin("map.xml", "<mapdata/>"),
  };
  const { reader, log } = page({ files });
  assert.equal(await reader.read("olvanta/R%26D.xml"), text);
  assert.deepEqual(log.requests, [FOLDER + "R%26D.xml"]);
  assert.deepEqual(log.scripts, [FOLDER + "R%26D.xml.js"]);
  // Once refused, the next files go straight to their twins, two at a time.
  const both = await Promise.all([reader.read("olvanta/modules/standard.swf"), reader.read("olvanta/map.xml")]);
  assert.deepEqual(both, [".olv-stage{}", "<mapdata/>"]);
  assert.equal(log.requests.length, 1);
  assert.deepEqual(log.scripts.slice(1), [FOLDER + "modules/standard.swf.js", FOLDER + "map.xml.js"]);
});

test("twins answer only for themselves", async () => {
  const files = {
    // A twin renamed from another file's.
    "project.xml.js": twin("other.xml", "<other/>"),
    // A twin that also answers for a file nobody asked for, then for itself.
    "map.xml.js": twin("project.xml", "<forged/>") + twin("map.xml", "<mapdata/>"),
    "empty.xml.js": "",
  };
  const { reader, log } = page({ files });
  await assert.rejects(reader.read("olvanta/project.xml"), /blocked/, "the request's own failure is given");
  assert.equal(await reader.read("olvanta/map.xml"), "<mapdata/>");
  await assert.rejects(reader.read("olvanta/empty.xml"));
  await assert.rejects(reader.read("olvanta/gone.xml"), "no file, no twin");
  const { reader: second } = page({ files: { "a.xml.js": "OlvantaTwin('a.xml', 42);" + twin("a.xml", "ok") } });
  assert.equal(await second.read("olvanta/a.xml"), "ok", "a text that is no string is not taken");
  assert.ok(log.scripts.length >= 4);
});

test("a page from the disk tells a file the folder has no twin of from a twin that does not answer", async () => {
  const files = { "other.xml.js": twin("nothing.xml", "<x/>"), "map.xml.js": twin("map.xml", "<mapdata/>") };
  const { reader } = page({ files });
  // No twin at all: the refusal is told, marked as a file the folder lacks.
  await assert.rejects(reader.read("olvanta/project.xml"), (e) => /blocked/.test(e.message) && e.noTwin === true);
  // A twin that is there but answers for another file: only the refusal.
  await assert.rejects(reader.read("olvanta/other.xml"), (e) => /blocked/.test(e.message) && !e.noTwin);
  // Once twins answer, a file without one is marked the same.
  assert.equal(await reader.read("olvanta/map.xml"), "<mapdata/>");
  await assert.rejects(reader.read("olvanta/gone.xml"), (e) => e.noTwin === true);
  await assert.rejects(reader.read("olvanta/other.xml"), (e) => !e.noTwin);
  // A served page's missing file is no missing twin.
  const served = page({
    filePage: false,
    requests: "allowed",
    folder: "http://127.0.0.1:8000/olvanta/",
    base: "http://127.0.0.1:8000/world.htm",
  });
  await assert.rejects(served.reader.read("olvanta/project.xml"), (e) => e.status === 404 && !e.noTwin);
});

test("two reads of one file while its twin loads share one script", async () => {
  const { reader, log } = page({ files: { "project.xml.js": twin("project.xml", "<zariroviz/>") } });
  const [a, b] = await Promise.all([reader.read("olvanta/project.xml"), reader.read("olvanta/project.xml")]);
  assert.equal(a, "<zariroviz/>");
  assert.equal(b, "<zariroviz/>");
  assert.equal(log.scripts.length, 1);
});

test("a served page never loads twins; names outside the map folder are never read", async () => {
  const files = { "project.xml.js": twin("project.xml", "<zariroviz/>") };
  const served = page({ filePage: false, files, folder: "http://127.0.0.1:8000/olvanta/", base: "http://127.0.0.1:8000/world.htm" });
  await assert.rejects(served.reader.read("olvanta/project.xml"), /blocked/);
  assert.deepEqual(served.log.scripts, []);

  const { reader, log } = page({ files });
  const outside = [
    "olvanta/../secret.xml",
    "secret.xml",
    "olvanta/files/a.png?/../../../x.css",
    "olvanta/%2e%2e/secret.xml",
    "http://evil.example/olvanta/project.xml",
    "file:///etc/passwd",
    "javascript:alert(1)",
    "olvanta/",
  ];
  for (const url of outside) await assert.rejects(reader.read(url), /outside the map folder/, url);
  assert.deepEqual(log.requests, []);
  assert.deepEqual(log.scripts, []);
});

test("a file read ahead is asked for once and taken by its first read; later reads ask again", async () => {
  for (const requests of ["allowed", "refused"]) {
    const files = { "project.xml": "<zariroviz/>", "project.xml.js": twin("project.xml", "<zariroviz/>") };
    const { reader, log } = page({ requests, files });
    reader.prefetch("olvanta/project.xml");
    reader.prefetch("olvanta/project.xml");
    reader.prefetch("olvanta/../secret.xml");  // outside: refused, never asked for
    assert.equal(log.requests.length, 1, requests);
    assert.equal(await reader.read("olvanta/project.xml"), "<zariroviz/>", requests);
    assert.equal(await reader.read(FOLDER + "project.xml"), "<zariroviz/>", requests);
    const asked = log.requests.length + log.scripts.length;
    assert.equal(asked, requests === "allowed" ? 2 : 3, `${requests}: the second read asked again`);
    assert.ok(!log.requests.concat(log.scripts).some((u) => u.includes("secret")), requests);
    await assert.rejects(reader.read("olvanta/../secret.xml"), /outside/, "its refusal is told to the reader");
  }
});
