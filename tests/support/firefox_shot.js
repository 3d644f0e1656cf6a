// A picture of a page in headless firefox once its maps have been played:
//   node firefox_shot.js URL PNG
// The page is shown at 900 x 520; the picture is taken when every map box of
// the page is drawn or has failed (or after 30 s), so a map drawn after the
// page's load event is in it too. Exit status 0 when the picture was written.
"use strict";
const fs = require("node:fs");
const firefox = require("../player/support/firefox.js");

const SETTLED = `new Promise(function(done){var t0=Date.now();(function wait(){
  var boxes=document.querySelectorAll('.olvanta-movie'),left=0;
  for(var i=0;i<boxes.length;i++){var s=boxes[i].getAttribute('data-olvanta-state');if(s!=='ready'&&s!=='failed')left++;}
  if(!left||Date.now()-t0>30000)requestAnimationFrame(function(){requestAnimationFrame(function(){done(left);});});
  else setTimeout(wait,20);})();})`;

(async () => {
  const [url, png] = process.argv.slice(2);
  const browser = await firefox.launch();
  if (!browser) process.exit(2);
  try {
    const page = await browser.newPage(900, 520);
    await page.goto(url);
    await page.eval(SETTLED);
    const shot = await browser.send("browsingContext.captureScreenshot", { context: page.context });
    fs.writeFileSync(png, Buffer.from(shot.data, "base64"));
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
