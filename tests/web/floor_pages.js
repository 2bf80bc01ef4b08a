// The pages that the page's figures are measured beside (tests/web/measure.js), written into the
// page's folder for the measuring and removed after it:
//   bare.html       the floor of a page that shows the game: a 320 x 200 canvas placed, sized and
//                   enlarged as the query says (CSS properties), a new picture at every tick of a
//                   70.086 Hz clock, the time of every tick in window.ticks
//   empty.html      nothing at all
//   listening.html  nothing but a listener for controllers, as the game's page has: chromium
//                   then polls for controllers in its browser process, whatever the page does
'use strict';

const fs = require('fs');
const path = require('path');

const barePage = `<!doctype html><title>bare</title>
<style>body { margin: 0; background: #000; } canvas { position: absolute; }</style>
<canvas id="screen" width="320" height="200"></canvas>
<script>
'use strict';
const canvas = document.getElementById('screen');
for (const [key, value] of new URLSearchParams(location.search)) canvas.style[key] = value;
const context = canvas.getContext('2d');
const picture = context.createImageData(320, 200);
const words = new Uint32Array(picture.data.buffer);
const period = 1000 / 70.086, start = performance.now();
let frame = 0;
window.ticks = [];
function tick() {
  window.ticks.push(performance.now());
  for (let i = 0; i < words.length; ++i) words[i] = 0xFF000000 | (((i >> 3) + frame) & 15) * 0x111111;
  context.putImageData(picture, 0, 0);
  ++frame;
  setTimeout(tick, Math.max(0, start + frame * period - performance.now()));
}
tick();
</script>
`;

const pages = {
  'bare.html': barePage,
  'empty.html': '<!doctype html><title>empty</title>\n',
  'listening.html': '<!doctype html><title>listening</title>\n<script>' +
                    "addEventListener('gamepadconnected', () => {});</script>\n",
};

// Writes the pages into `folder`; returns what removes them.
function writeFloorPages(folder) {
  for (const [name, text] of Object.entries(pages)) fs.writeFileSync(path.join(folder, name), text);
  return () => {
    for (const name of Object.keys(pages)) fs.rmSync(path.join(folder, name), { force: true });
  };
}

module.exports = { writeFloorPages };
