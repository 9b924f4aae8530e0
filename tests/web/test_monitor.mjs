// The monitor's canvas is shown at the largest whole multiple of 320x240
// that fits its box, nearest-neighbour, in the graphics mode and on a text
// screen alike, for windows of several sizes and in fullscreen.
import assert from 'node:assert/strict';
import { VIEWPORT, webTest } from './web_test.mjs';

const shown = async (web) => {
  await web.settled();
  return web.js(() => {
    const c = document.getElementById('monitor').getBoundingClientRect();
    const b = document.getElementById('monitor-box').getBoundingClientRect();
    return { canvas: [c.width, c.height], box: [b.width, b.height],
      rendering: getComputedStyle(document.getElementById('monitor')).imageRendering };
  });
};

async function checkFits(web, what) {
  const { canvas, box: [boxW, boxH] } = await shown(web);
  const k = Math.max(1, Math.floor(Math.min(boxW / 320, boxH / 240)));
  assert.deepEqual(canvas, [320 * k, 240 * k], `${what}: the canvas in a ${boxW}x${boxH} box`);
  return k;
}

webTest('the largest whole multiple that fits', async (web) => {
  await web.open('editor');
  const { width, height } = VIEWPORT;
  const [aroundW, aroundH] = (await shown(web)).box;
  // What the page takes around the box, so that each window gives the box meant.
  const marginW = width - aroundW, marginH = height - aroundH;
  const windows = [
    // [width, height, scale]: the box exactly 960 wide, and tall enough for 3
    [960 + Math.ceil(marginW), 1200, 3],
    // the box less than a pixel short of 480 high: 1, not 2
    [width, Math.ceil(480 + marginH) - 1, 1],
    // the box room to spare for 2
    [1100, 880, 2],
  ];
  for (const [screen, keys, mode] of [['the banner, in text mode', '', 720], ['the start screen, in graphics', ' ', 320]]) {
    await web.keys(keys);
    await web.waitFor(`document.getElementById('monitor').width === ${mode}`, { what: screen });
    assert.equal((await shown(web)).rendering, 'pixelated', `${screen}: nearest-neighbour`);
    for (const [w, h, scale] of windows) {
      await web.viewport(w, h);
      assert.equal(await checkFits(web, `${screen}, window ${w}x${h}`), scale, 'the window gives the box the scale meant');
    }
    await web.viewport(width, height);
    await web.click('#fullscreen');
    await web.waitFor('document.fullscreenElement', { what: 'fullscreen' });
    const { box } = await shown(web);
    assert.deepEqual(box, await web.js(() => [innerWidth, innerHeight]), `${screen}: the box fills the screen`);
    await checkFits(web, `${screen}, fullscreen`);
    await web.js(() => document.exitFullscreen());
    await web.waitFor('!document.fullscreenElement', { what: 'fullscreen to end' });
  }
});
