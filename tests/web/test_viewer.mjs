// The viewer in the page on an example: the title's fades, the title and
// the turning balls each exactly a native viewer's picture of the same
// moment on the PC's clock, within the frames the browser's timing allows;
// a key ends it with the closing line. Recording it keeps the GIF, not the
// pictures.
import assert from 'node:assert/strict';
import { nativeExample } from './native.mjs';
import { assertNativePictures } from './viewer_frames.mjs';
import { BROWSER, webTest } from './web_test.mjs';

// Moments (ms on the PC's clock) to compare: the title fading in, held and
// fading out, and the balls turning, often: balls of equal depth drawn in
// another order than the native build's show in a few of their pictures.
const MOMENTS_MS = [700, 1800, 3300, 4800, 6000, 6300, 6600, 6900, 7200, 7500, 7800, 8100, 8400, 8700];
const MB = 1 << 20;

async function showTorus(web) {
  await web.open('viewer');
  await web.showObject('torus.dot');
}

webTest('the title fades and the balls turn as native, then a key ends it', async (web) => {
  await showTorus(web);
  await web.waitFor("window.dots.state.program === 'kuglario' && window.dots.state.running");
  const samples = [];
  for (const moment of MOMENTS_MS) {
    // The canvas once it shows the PC's picture of `moment`, and the moment it was shown.
    await web.waitFor(`window.dots.state.paintedAt >= ${moment}`);
    samples.push(await web.canvas());
  }
  assertNativePictures(web, nativeExample('torus.dot'), samples);
  // Fading in, held, fading out, turning: the moments are not all one picture.
  const distinct = new Set(samples.map((s) => s.rgb.toString('base64')));
  assert.ok(distinct.size >= 8, "the title's phases and the balls show different pictures");
  await web.keys(' ');
  await web.waitFor('window.dots.state.exitStatus === 0', { timeout: 10_000, what: 'the viewer to end' });
  assert.ok((await web.text('viewer-terminal')).includes("We hope this has been a 'moving' experience."));
});

webTest('a recording holds its GIF, not the pictures', async (web, t) => {
  await showTorus(web);
  await web.waitFor('window.dots.state.paintedAt >= 6000', { what: 'the balls turning' });
  // What a recording keeps is in the page's arrays; only Chromium tells a
  // client their size (Firefox: the GIF itself is still checked).
  const held = BROWSER === 'chromium' ? async () => {
    await web.cdp('HeapProfiler.collectGarbage');
    return (await web.cdp('Runtime.getHeapUsage')).backingStorageSize;
  } : null;
  if (!held) t.diagnostic(`${BROWSER} offers no measure of the page's memory: only the GIF is checked`);
  const before = await held?.();
  await web.click('#viewer-record');
  // Three seconds on the PC's clock: some 200 pictures of 640x480, 60 MB as they are.
  const start = await web.state('paintedAt');
  await web.waitFor(`window.dots.state.paintedAt >= ${start + 3000}`, { what: 'three seconds recorded' });
  const grown = held && (await held()) - before;
  const gif = await web.download('kuglario-001.gif', { click: '#viewer-record' });
  assert.equal(gif.subarray(0, 6).toString('latin1'), 'GIF89a');
  // The GIF so far (in a buffer that grows by at most twice), the pictures
  // it is encoded from and a little to spare.
  if (held) assert.ok(grown < 2 * gif.length + 2 * MB, `${grown} bytes held for a GIF of ${gif.length}`);
});
