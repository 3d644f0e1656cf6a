// A map folder of the world template for the player's browser tests: the
// player's files, the template's map, its module and the icons, with a
// project document made of the parts a test gives.
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const DATA = path.join(__dirname, "..", "..", "..", "data");

function copy(from, to) {
  fs.mkdirSync(path.dirname(to), { recursive: true });
  fs.copyFileSync(from, to);
}

// The parts that the program joins into the player's base file, in their
// order (the program's own list; a test of the program compares the two).
const BASE_PARTS = ["olvanta-files.js", "olvanta-text.js", "olvanta-safe.js", "olvanta-css.js", "olvanta-view.js",
  "olvanta-xml.js", "olvanta-document.js", "olvanta-map.js", "olvanta-map-load.js", "olvanta-map-regions.js",
  "olvanta-map-overlays.js", "olvanta-map-tips.js", "olvanta-map-controls.js", "olvanta-map-view.js", "olvanta-map-edit.js"];
const BASE_FILE = "olvanta-base.js";

// The player's base file as the program writes it.
function joinedBase() {
  return BASE_PARTS.map((p) => "// " + p + "\n" + fs.readFileSync(path.join(DATA, "Files", p), "utf8") + "\n;\n").join("");
}

// The player's own files, as the program copies them beside a map: its
// scripts but the base parts, which go in the base file.
function playerFiles() {
  return fs.readdirSync(path.join(DATA, "Files"))
    .filter((f) => (/^olvanta-.*\.js$/.test(f) && !BASE_PARTS.includes(f)) || f === "loader.swf");
}

// `folder`/olvanta/ with the world map and `project` as its document;
// `folder`/index.htm a page that plays it at `width` x `height` ("100%" fills the window).
function writeWorld(folder, project, opts) {
  const o = Object.assign({ width: "100%", height: "100%", flashvars: "datasource=project.xml" }, opts);
  const dir = path.join(folder, "olvanta");
  for (const f of playerFiles()) copy(path.join(DATA, "Files", f), path.join(dir, f));
  fs.writeFileSync(path.join(dir, BASE_FILE), joinedBase());
  copy(path.join(DATA, "Maps", "worldcountries", "map.swf"), path.join(dir, "map.swf"));
  copy(path.join(DATA, "Maps", "worldcountries", "map.xml"), path.join(dir, "map.xml"));
  copy(path.join(DATA, "Modules", "standard.swf"), path.join(dir, "modules", "standard.swf"));
  for (const icon of fs.readdirSync(path.join(DATA, "icons", "standard"))) {
    copy(path.join(DATA, "icons", "standard", icon), path.join(dir, "icons", "standard", icon));
  }
  fs.writeFileSync(path.join(dir, "project.xml"), project);
  fs.writeFileSync(path.join(folder, "index.htm"), `<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>html,body{margin:0;height:100%;overflow:hidden}</style></head><body>
<div class="olvanta-movie" data-movie="olvanta/loader.swf" data-base="olvanta/" data-flashvars="${o.flashvars}"
 data-width="${o.width}" data-height="${o.height}"></div>
<script src="olvanta/olvanta-player.js"></script>
</body></html>
`);
}

// A region of the document.
function land(id, name, color, over, url, target) {
  return `<land id="${id}"><data id="name"><![CDATA[${name}]]></data><data id="url"><![CDATA[${url || ""}]]></data>` +
    `<data id="color" value="${color}"/><data id="colorover" value="${over}"/>` +
    `<data id="urltarget"><![CDATA[${target || "_self"}]]></data><dataset value="0"/><data id="group" value="0"/></land>`;
}

// A document with the module settings `configs` (XML text) and `body` after the regions.
function project(lands, configs, body) {
  return `<?xml version="1.0" encoding="UTF-8"?>
<zariroviz src="map.swf" width="100%" height="100%" type="standard">
<module id="standard" src="modules/standard.swf">${configs || ""}</module>
${lands.join("\n")}
${body || ""}
</zariroviz>
`;
}

// Each placemark as drawn, in map pixels and in the order of the document:
// "WxH@x,y" for a picture of W x H whose middle is at x,y, "mark@x,y" for
// the mark of an icon that is no picture. The same facts whether a
// placemark is one picture or a group placed by a transform.
const PLACEMARKS = `Array.prototype.map.call(document.querySelectorAll('.olv-point'),function(p){
  var t=p.transform.baseVal.consolidate(),e=t?t.matrix.e:0,f=t?t.matrix.f:0;
  var i=p.tagName==='image'?p:p.querySelector('image');
  if(!i){var c=p.querySelector('circle');return c?'mark@'+(e+c.cx.baseVal.value)+','+(f+c.cy.baseVal.value):'nothing';}
  var w=+i.getAttribute('width'),h=+i.getAttribute('height');
  return w+'x'+h+'@'+(e+ +i.getAttribute('x')+w/2)+','+(f+ +i.getAttribute('y')+h/2);}).join(' ')`;

module.exports = { writeWorld, land, project, playerFiles, joinedBase, BASE_PARTS, PLACEMARKS, DATA };
