// The picture fills the screen's box: a whole multiple where one fills it
// well (nearest-neighbour), "sharp" between them (a whole factor, then
// smoothly to the box), the text screen at 4:3 the same way; whole
// multiples only when asked; on a phone, the page's width.
import assert from 'node:assert/strict';
import { VIEWPORT, webTest } from './web_test.mjs';

// The canvas on show, its place and size, and what it holds.
const shown = async (web) => {
  await web.settled();
  return web.js(() => {
    const { monitor, screen } = window.dots.views[window.dots.state.view];
    const canvas = monitor.picture.hidden ? monitor.sharp : monitor.picture;
    const r = canvas.getBoundingClientRect(), s = screen.getBoundingClientRect();
    const folder = document.getElementById('folder').getBoundingClientRect();
    return {
      rect: [r.left, r.top, r.width, r.height], screen: [s.width, s.height], pixels: [canvas.width, canvas.height],
      sharp: canvas === monitor.sharp, rendering: getComputedStyle(canvas).imageRendering,
      // Inside a scroll bar, where the browser shows one.
      viewport: [document.documentElement.clientWidth, innerHeight], folderTop: folder.top,
      scrollWidth: document.documentElement.scrollWidth,
    };
  });
};

// 4:3 to the nearest whole pixel, as the fit rule makes it (platform/frame/fit_frame.h).
const is43 = ([, , w, h]) => Math.abs(w * 3 - h * 4) <= 2;

function assertInside(s, what) {
  const [x, y, w, h] = s.rect;
  assert.ok(x >= 0 && y >= 0 && x + w <= s.viewport[0] + 0.5 && y + h <= s.viewport[1] + 0.5,
    `${what}: the picture ${s.rect} inside the ${s.viewport} viewport`);
  assert.ok(s.scrollWidth <= s.viewport[0], `${what}: nothing beyond the page's width`);
}

webTest('the picture at the sizes of laptops and phones, whole or sharp', async (web) => {
  await web.open('editor');
  await web.keys(' ');
  await web.waitFor('window.dots.state.picture.width === 320', { what: 'the graphics screen' });
  // [viewport, least width of the picture (below 0: less than the page's width), whole multiple or sharp]
  const cases = [
    [[1366, 625], 640, 'sharp'],  // 2.27x of the box's height: 3x, smoothed down to it
    [[1280, 577], 640, 'whole'],  // 2x fills it well
    [[390, 844], -20, 'sharp'],   // the page's width (inside a scroll bar), less its margins
  ];
  for (const [[width, height], least, kind] of cases) {
    await web.viewport(width, height);
    const s = await shown(web);
    const what = `${width}x${height}`;
    assertInside(s, what);
    const atLeast = least < 0 ? s.viewport[0] + least : least;
    assert.ok(s.rect[2] >= atLeast, `${what}: ${s.rect[2]} wide, at least ${atLeast}`);
    assert.ok(is43(s.rect), `${what}: 4:3, not ${s.rect[2]}x${s.rect[3]}`);
    if (kind === 'whole') {
      assert.equal(s.sharp, false, `${what}: a whole multiple`);
      assert.equal(s.rect[2] % 320, 0, `${what}: a whole multiple of 320`);
      assert.equal(s.rendering, 'pixelated', `${what}: nearest-neighbour`);
    } else {
      assert.equal(s.sharp, true, `${what}: sharp`);
      assert.deepEqual(s.pixels, [320 * Math.ceil(s.rect[2] / 320), 240 * Math.ceil(s.rect[2] / 320)],
        `${what}: the whole factor at or above the size shown`);
      assert.equal(s.rendering, 'auto', `${what}: smoothed to the box`);
    }
    if (width < 600) assert.ok(s.folderTop >= s.rect[1] + s.rect[3], `${what}: the folder below the screen`);
  }

  await web.viewport(1366, 625);
  await web.click('#whole-only');
  let s = await shown(web);
  assert.deepEqual([s.sharp, s.rect[2], s.rect[3]], [false, 640, 480], 'whole multiples only: 2x');
  await web.click('#whole-only');
  assert.equal((await shown(web)).sharp, true, 'sharp again');

  await web.viewport(VIEWPORT.width, VIEWPORT.height);
  await web.click('#editor-fullscreen');
  await web.waitFor('document.fullscreenElement', { what: 'fullscreen' });
  s = await shown(web);
  assert.deepEqual(s.screen, await web.js(() => [innerWidth, innerHeight]), 'fullscreen: the screen fills the viewport');
  assertInside(s, 'fullscreen');
  await web.js(() => document.exitFullscreen());
  await web.waitFor('!document.fullscreenElement', { what: 'fullscreen to end' });
});

webTest('the text screen at 4:3, sharp: whole factors across and down, then smoothed', async (web) => {
  await web.viewport(1366, 625);
  await web.open('editor');
  await web.waitFor('window.dots.state.picture.width === 720', { what: 'the banner in text mode' });
  const s = await shown(web);
  assertInside(s, 'the banner');
  assert.ok(is43(s.rect), `4:3, not ${s.rect[2]}x${s.rect[3]}`);
  assert.ok(s.rect[3] >= 480, 'at least 2x the 4:3 frame');
  assert.equal(s.sharp, true);
  const [across, down] = [s.pixels[0] / 720, s.pixels[1] / 400];
  assert.ok(Number.isInteger(across) && Number.isInteger(down), `whole factors, not ${s.pixels}`);
  assert.deepEqual([across, down], [Math.ceil(s.rect[2] / 720), Math.ceil(s.rect[3] / 400)]);
});

// The page's monitor asks the window's rule of the program: rows of its
// table (tests/platform/frame/test_frame_scaling.cpp) give the same here.
webTest('the fit rule is the window\'s, from the program', async (web) => {
  await web.open('editor');
  await web.waitFor('window.dots.views.editor.monitor.fitRule', { what: 'the program\'s fit rule' });
  // [area, picture, whole multiples only, where it goes]
  const rows = [
    [[960, 720], [320, 240], false, [0, 0, 960, 720]],
    [[1200, 900], [320, 240], false, [0, 0, 1200, 900]],
    [[1920, 1080], [320, 240], false, [240, 0, 1440, 1080]],
    [[1366, 625], [320, 240], true, [363, 72, 640, 480]],
    [[960, 720], [720, 400], false, [0, 0, 960, 720]],
  ];
  for (const [[areaW, areaH], [w, h], wholeOnly, expected] of rows) {
    const got = await web.js((a) => window.dots.views.editor.monitor.fitRule(...a), [areaW, areaH, w, h, wholeOnly]);
    assert.deepEqual(got, expected, `${areaW}x${areaH} showing ${w}x${h}${wholeOnly ? ', whole only' : ''}`);
  }
});
