// The map movie as the player reads it, and the program's copy of it for a
// published map, from one table of cases that the program's own test of the
// copy reads too (map-movie-cases.json): in chromium and in firefox, each
// movie and each copy is served as the published map's files are and read
// by the player's own file reader and movie reader, and the player draws of
// the movie what the table says, and of its copy the same.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { isDeepStrictEqual } = require("node:util");
const browser = require("./support/browser.js");
const firefox = require("./support/firefox.js");
const world = require("./support/world.js");

const CASES = JSON.parse(fs.readFileSync(path.join(__dirname, "map-movie-cases.json"), "utf8")).cases;

function bytesOf(c) {
  return c.bytes != null ? Buffer.from(c.bytes, "base64") : Buffer.from(c.movie, "utf8");
}

const name = (i, copy) => `movie-${String(i).padStart(2, "0")}${copy ? ".copy" : ""}.swf`;

// What the player draws of each map file named: {size, regions}, null when
// it reads no map from it.
const DRAW = function (names) {
  var M = Olvanta.map;
  return Promise.all(names.map(function (n) {
    return Olvanta.files.read(n).then(function (t) {
      var svg = M.readMovie(t);
      return svg ? { size: M.movieSize(svg), regions: M.movieRegions(svg) } : null;
    }, function (e) {
      return "not read: " + e.message;
    });
  }));
};

test("the table: every case has a movie, a copy or null, and what the player draws of a copy", () => {
  assert.ok(CASES.length >= 30);
  for (const c of CASES) {
    assert.equal(typeof c.what, "string");
    assert.ok((typeof c.movie === "string") !== (typeof c.bytes === "string"), c.what);
    assert.ok(c.copy === null || typeof c.copy === "string", c.what);
    // A copy is written only of what the player draws.
    if (c.copy !== null) assert.ok(c.drawn, c.what);
  }
  assert.ok(CASES.some((c) => c.copy === null) && CASES.some((c) => c.copy !== null));
});

for (const [engineName, engine] of [["chromium", browser], ["firefox", firefox]]) {
  test(`in ${engineName}, the player draws of each movie what the table says, and of its copy the same`, (t) =>
    browser.inBrowser(t, engine, "movies", async (running, site, serve) => {
      const dir = path.join(site.dir, "olvanta");
      fs.mkdirSync(dir);
      fs.writeFileSync(path.join(dir, "olvanta-base.js"), world.joinedBase());
      fs.writeFileSync(path.join(dir, "index.htm"),
        '<!DOCTYPE html>\n<html><head><meta charset="utf-8"></head><body><script src="olvanta-base.js"></script></body></html>\n');
      const names = [];
      CASES.forEach((c, i) => {
        fs.writeFileSync(path.join(dir, name(i, false)), bytesOf(c));
        names.push(name(i, false));
        if (c.copy !== null) {
          fs.writeFileSync(path.join(dir, name(i, true)), c.copy);
          names.push(name(i, true));
        }
      });
      const server = await serve();
      const page = await running.newPage(400, 300);
      await page.goto(server.url("olvanta/index.htm"));
      const drawn = await page.eval(`(${DRAW})(${JSON.stringify(names)})`);
      const of = new Map(names.map((n, k) => [n, drawn[k]]));
      // Every case that differs, with what was drawn of it.
      const differ = [];
      CASES.forEach((c, i) => {
        const movie = of.get(name(i, false));
        if (c.drawn !== undefined && !isDeepStrictEqual(movie, c.drawn)) differ.push({ movie: c.what, drawn: movie });
        const copy = of.get(name(i, true));
        if (c.copy !== null && !isDeepStrictEqual(copy, c.drawn)) differ.push({ copy: c.what, drawn: copy });
      });
      assert.deepEqual(differ, []);
    }));
}
