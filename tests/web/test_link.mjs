// Objects as links: index.html#dot= of an example shows the native viewer's
// pictures of it; Keep stores it once and never over another file; a damaged
// link says so; Share hands over the link of the object shown. embed.html#dot=
// in an iframe of another page shows the balls, loading no more than the
// viewer needs, and a click starts it again; &title=1 keeps the title.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { nativeExample, nativeRun } from './native.mjs';
import { serve } from './site.mjs';
import { assertNativePictures } from './viewer_frames.mjs';
import { SITE_DIR, webTest } from './web_test.mjs';

const TORUS = fs.readFileSync(nativeExample('torus.dot'));
const b64 = (bytes) => Buffer.from(bytes).toString('base64url');
const OTHER = Buffer.from([1, 0, 10, 0, 20, 0, 30, 0]);  // one dot

async function openLink(web, hash) {
  await web.page.goto('about:blank');
  await web.page.goto(`${web.site.url}#${hash}`);
  await web.waitFor("window.dots && window.dots.state.view === 'viewer'", { what: 'the viewer on the link' });
  await web.settled();  // the bar laid out with its status line, before a click aims at its buttons
}

const status = (web) => web.text('viewer-status');
// Keep's click, as the button's own: the bar moves as its status line changes its rows.
const keep = (web) => web.js(() => document.getElementById('viewer-keep').click());
async function waitForStatus(web, pattern) {
  try {
    return await web.waitFor(
      `(() => { const s = document.getElementById('viewer-status').textContent; return ${pattern}.test(s) && s; })()`,
      { what: `the status ${pattern}` });
  } catch (error) {
    throw new Error(`${error.message}; it says "${await status(web)}"`);
  }
}
const stored = async (web, name) =>
  Buffer.from(await web.js(async (name) => Array.from(await window.dots.folder.read(name)), name));

webTest("a link of an example shows the native viewer's pictures of it", async (web) => {
  await openLink(web, `dot=${b64(TORUS)}`);
  await web.waitFor("window.dots.state.program === 'kuglario' && window.dots.state.running");
  const samples = [];
  for (const moment of [700, 3300, 6000, 6600, 7200]) {
    await web.waitFor(`window.dots.state.paintedAt >= ${moment}`);
    samples.push(await web.canvas());
  }
  assertNativePictures(web, nativeExample('torus.dot'), samples);
});

webTest('Keep stores the object once, never over a file of its name', async (web) => {
  await web.open('editor');
  await web.upload('shared.dot', OTHER);
  // The first Keep takes a free name; the link opened again finds it there.
  for (const expected of [/^Kept in the folder as shared2\.dot$/, /^It is in the folder already, as shared2\.dot$/]) {
    await openLink(web, `dot=${b64(TORUS)}`);
    await keep(web);
    await waitForStatus(web, expected);
    assert.ok(await web.js(() => document.getElementById('viewer-keep').hidden), 'Keep is done');
  }
  assert.deepEqual(await stored(web, 'shared.dot'), OTHER, 'the file of the same name is as it was');
  assert.deepEqual(await stored(web, 'shared2.dot'), TORUS);
  // The example in the folder under the link's name is that object already.
  await openLink(web, `dot=${b64(TORUS)}&name=torus`);
  await keep(web);
  await waitForStatus(web, /^It is in the folder already, as torus\.dot$/);
  await web.waitForListed('shared2.dot');
  assert.deepEqual((await web.listed()).filter((name) => /^(share|torus)/.test(name)).sort(), ['shared.dot', 'shared2.dot', 'torus.dot']);
});

webTest('a damaged link says what is wrong with it', async (web) => {
  for (const [hash, where, expected] of [
    ['dot=not*base64', 'viewer-status', /The link's object is damaged/],
    [`dot=${'A'.repeat(8000)}`, 'viewer-status', /more than the 4096 bytes/],
    [`dot=${b64(TORUS.subarray(0, 5))}`, 'viewer-terminal', /ends after 0 of its \d+ dots/],
  ]) {
    await openLink(web, hash);
    await web.waitFor(`${expected}.test(document.getElementById(${JSON.stringify(where)}).textContent)`,
      { what: `${expected} for #${hash.slice(0, 30)}` });
    assert.ok(await web.js(() => document.getElementById('viewer-keep').hidden) === (where === 'viewer-status'));
  }
});

// Before the page's scripts: what the page puts on the clipboard, as window.copied.
function recordClipboard() {
  window.copied = [];
  if (!navigator.clipboard) return;  // about:blank, before the site
  const write = navigator.clipboard.writeText.bind(navigator.clipboard);
  navigator.clipboard.writeText = (text) => {
    window.copied.push(text);
    return write(text);
  };
}

webTest("Share puts the link of the viewer's and of the editor's object on the clipboard, which opens it", async (web) => {
  await web.page.evaluateOnNewDocument(recordClipboard);
  await web.open('viewer');
  await web.showObject('torus.dot');
  await web.waitFor("window.dots.state.program === 'kuglario'");
  await web.settled();
  await web.click('#viewer-share');
  await waitForStatus(web, /^The link to torus\.dot is on the clipboard \(\d+ characters\)$/);
  const [link] = await web.js(() => window.copied);
  assert.equal(link, `${web.site.url}#dot=${b64(TORUS)}&name=torus`);
  await openLink(web, link.slice(link.indexOf('#') + 1));
  await keep(web);
  await waitForStatus(web, /^It is in the folder already, as torus\.dot$/);

  // The editor's object as it is in the editor, saved or not: the native editor's file of it.
  const keys = ' c6666c88';
  const made = nativeRun('talmorix', `${keys}Smade.dot{Enter}`).file('made.dot');
  await web.open('editor');
  await web.keys(keys);
  await web.waitForPicture(nativeRun('talmorix', `${keys}{snap end}`).snap('end'), { what: 'the object built' });
  await web.settled();
  await web.click('#editor-share');
  await web.waitFor("/^The link to A dot object is on the clipboard/.test(document.getElementById('editor-status').textContent)",
    { what: "the editor's link" });
  const edited = (await web.js(() => window.copied)).at(-1);
  assert.equal(edited, `${web.site.url}#dot=${b64(made)}`);
});

webTest('embed.html in an iframe shows the balls, loads only the viewer and starts again on a click', async (web) => {
  const pages = {
    '/blog.html': `<!doctype html><link rel="icon" href="data:,"><p>An object:</p>
      <iframe src="/embed.html#dot=${b64(TORUS)}" width="640" height="480" style="border: 0"></iframe>`,
  };
  const site = await serve(SITE_DIR, { pages });
  web.site = site;
  try {
    await web.page.goto(`${site.url}blog.html`);
    const frame = await (await web.page.waitForSelector('iframe')).contentFrame();
    await frame.waitForFunction('window.dots && window.dots.state.paintedAt >= 6000', { timeout: 20_000, polling: 50 });
    const balls = await web.canvas('', frame);
    assertNativePictures(web, nativeExample('torus.dot'), [balls]);
    assert.deepEqual([balls.width, balls.height], [320, 240], 'the balls, not the title');
    // The viewer, its monitor and its run's modules; nothing of the page, its worker or the other programs.
    const loaded = [...new Set(web.requests.map((url) => new URL(url).pathname))];
    assert.ok(loaded.includes('/kuglario.wasm'));
    const besides = /talmorix|brentavo|^\/npm\/|^\/(index\.html|page\.js|style\.css|sw\.js|manifest\.webmanifest|app\/app\.js)$/;
    assert.deepEqual(loaded.filter((file) => besides.test(file)), [], 'files besides the viewer');
    const before = balls.paintedAt;
    await web.click('iframe');
    await frame.waitForFunction(`window.dots.state.paintedAt < ${before}`, { timeout: 20_000, polling: 50 });
    // The frame filled: the picture's 4:3 as large as 640x480 holds it.
    const size = await frame.evaluate(() => [...document.querySelectorAll('canvas')].filter((c) => !c.hidden)
      .map((c) => [parseFloat(c.style.width), parseFloat(c.style.height)]));
    assert.deepEqual(size, [[640, 480]]);

    // &title=1: the viewer's title first, as the native viewer shows it.
    await frame.evaluate(() => { location.hash += '&title=1'; });
    await frame.waitForFunction('window.dots.state.picture.width === 720 && window.dots.state.paintedAt >= 1800',
      { timeout: 20_000, polling: 50 });
    assertNativePictures(web, nativeExample('torus.dot'), [await web.canvas('', frame)]);
  } finally {
    await site.close();
  }
});
