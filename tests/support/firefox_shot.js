// A picture of a page in headless firefox once its maps have been played:
//   node firefox_shot.js URL PNG [SECONDS]
// The page is shown at 900 x 520; the picture is taken once every map box of
// the page is drawn or has failed, its pictures decoded and opening effects
// ended (./maps_drawn.js), so a map drawn after the page's load event is in
// it too. Exit status 0 when the picture was written; otherwise the reason is
// on stderr: 2 when firefox is not installed, 1 for anything else (the maps
// not drawn within SECONDS, 120 when not given; a browser that did not start).
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const firefox = require("../player/support/firefox.js");

const DRAWN = fs.readFileSync(path.join(__dirname, "maps_drawn.js"), "utf8");

(async () => {
  const [url, png, seconds] = process.argv.slice(2);
  const ms = 1000 * (Number(seconds) || 120);
  const browser = await firefox.launch();
  if (!browser) {
    console.error("firefox-esr is not installed (not found on PATH)");
    process.exit(2);
  }
  try {
    const page = await browser.newPage(900, 520);
    await page.goto(url);
    const states = await page.eval(`(${DRAWN})(${ms})`);
    if (/^not drawn/.test(states)) throw new Error(`${url}: the page's maps were ${states} within ${ms / 1000} s`);
    const shot = await browser.send("browsingContext.captureScreenshot", { context: page.context });
    fs.writeFileSync(png, Buffer.from(shot.data, "base64"));
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
