// What every browser test shares: the site on a local server and one
// browser for the test file (WEB_BROWSER), each test on a page of its own,
// and after each the checks that no request left the local server and that
// the console has no errors. A test is
//
//   webTest('what it shows', async (web) => {
//     await web.open('editor');
//     await web.waitForPicture(nativeRun('talmorix', ' {snap end}').snap('end'));
//   });
//
// with `web` the page's fixture below: open a view, type keys, click,
// upload, download, read the canvas and wait for a native picture on it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import { BROWSER, VIEWPORT, launch } from './browsers.mjs';
import { encodePng } from './packages.mjs';
import { rgbOfRgba, samePicture } from './pictures.mjs';
import { serve } from './site.mjs';

export { BROWSER };
export const SITE_DIR = process.env.WEB_SITE_DIR ?? '';
const OUTPUT_DIR = path.join(process.env.WEB_TEST_OUTPUT ?? '/tmp', 'web-test-mismatch', BROWSER);
// Generous: eight engineers' builds and browsers share the machine.
const TEST_TIMEOUT_MS = 240_000;
const WAIT_MS = 20_000;

// The keys with a name in the key scripts ({Enter}), as puppeteer names them.
const KEYS = {
  Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
  Ctrl: 'Control', Shift: 'Shift', Alt: 'Alt', Meta: 'Meta',
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, `F${i + 1}`])),
};

/** The key names of a key script: characters, and {Name} for the keys in KEYS. */
export function keyNames(text) {
  const names = [];
  for (let i = 0; i < text.length;) {
    if (text[i] === '{') {
      const end = text.indexOf('}', i);
      const name = KEYS[text.slice(i + 1, end)];
      if (!name) throw new Error(`no key ${text.slice(i, end + 1)}`);
      names.push(name);
      i = end + 1;
    } else {
      names.push(text[i++]);
    }
  }
  return names;
}

let shared = null;  // { site, browser } for this test file, started by its first test
async function started() {
  if (!shared) {
    if (!fs.existsSync(path.join(SITE_DIR, 'index.html'))) throw new Error(`no site in '${SITE_DIR}': build it with make web`);
    shared = { site: await serve(SITE_DIR), browser: await launch() };
  }
  return shared;
}
after(async () => {
  if (!shared) return;
  await shared.browser.close();
  await shared.site.close();
});

/** A test on a page of its own; `options` as node:test's (skip, timeout). */
export function webTest(name, body, options = {}) {
  test(name, { timeout: TEST_TIMEOUT_MS, ...options }, async (t) => {
    const { site, browser } = await started();
    const web = new WebPage(browser, site, t);
    try {
      await web.newTab();
      await body(web, t);
      web.checkClean();
    } finally {
      await web.closeTabs();
    }
  });
}

export class WebPage {
  constructor(browser, site, t) {
    this.browser = browser;  // browsers.mjs's: { browser, downloads, name }
    this.site = site;
    this.localServers = [];  // a test's own servers beside the site's
    this.t = t;
    this.tabs = [];
    this.page = null;  // the current tab
    this.requests = [];
    this.errors = [];
  }

  // --- tabs of the one browser: same origin, same storage -------------------
  async newTab() {
    const page = await this.browser.browser.newPage();
    page.on('request', (request) => this.requests.push(request.url()));
    page.on('console', (message) => { if (message.type() === 'error') this.errors.push(message.text()); });
    page.on('pageerror', (error) => this.errors.push(`uncaught: ${error.message ?? error}`));
    // A page left with unsaved work asks first; the tests' own leaving says yes.
    page.on('dialog', (dialog) => { if (dialog.type() === 'beforeunload') dialog.accept(); });
    page.on('response', (response) => {
      if (response.status() >= 400) this.errors.push(`${response.status()} for ${response.url()}`);
    });
    this.tabs.push(page);
    this.page = page;
    return page;
  }

  async switchTo(page) {
    this.page = page;
    await page.bringToFront();
  }

  async closeTab(page = this.page) {
    this.tabs = this.tabs.filter((p) => p !== page);
    await page.close({ runBeforeUnload: false });
    if (this.page === page) this.page = null;
  }

  /**
   * Another tab of the site's (one that loads nothing) holds the folder's
   * store in a transaction that writes, so that no read of its files (a
   * program's names among them) can begin meanwhile; this tab is in front
   * again. `letGo()` ends the hold; `close()` ends the tab (a failed test
   * lets go too, after a minute at most).
   */
  async holdStore() {
    const holder = await this.browser.browser.newPage();
    await holder.goto(`${this.site.url}style.css`);
    await holder.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('dots-folder');
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const files = request.result.transaction('files', 'readwrite').objectStore('files');
        const until = Date.now() + 60_000;
        const hold = () => { if (!window.letGo && Date.now() < until) files.count().onsuccess = hold; };
        files.count().onsuccess = () => {
          resolve();
          hold();
        };
      };
    }));
    await this.switchTo(this.page);
    return {
      letGo: () => holder.evaluate(() => { window.letGo = true; }),
      close: () => holder.close(),
    };
  }

  async closeTabs() {
    for (const page of this.tabs) await page.close().catch(() => {});
    this.tabs = [];
  }

  // --- the page -------------------------------------------------------------
  /** The page anew at `view`, once it runs (the viewer: once it asks for an object). */
  async open(view = 'editor', page = this.page) {
    await page.goto('about:blank');  // a new page even when only the view differs
    await page.goto(`${this.site.url}#${view}`);
    const ready = view === 'viewer' ? 'window.dots.state.view' : 'window.dots.state.running';
    await this.waitFor(`window.dots && ${ready}`, { what: `the ${view} view`, page });
  }

  /** `script` (a function or an expression) evaluated in the page, with `args`. */
  js(script, ...args) {
    return this.page.evaluate(script, ...args);
  }

  state(key) {
    return this.js(`window.dots.state.${key}`);
  }

  text(id) {
    return this.js((id) => document.getElementById(id).textContent, id);
  }

  async waitFor(expression, { timeout = WAIT_MS, what = expression, page = this.page } = {}) {
    try {
      const handle = await page.waitForFunction(expression, { timeout, polling: 50 });
      return await handle.jsonValue();
    } catch (error) {
      if (error.name === 'TimeoutError') throw new Error(`timed out waiting for ${what}`);
      throw error;
    }
  }

  /** Resolves once two frames have begun: layout then reflects the latest change. */
  settled() {
    return this.js(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  }

  async viewport(width, height) {
    await this.page.setViewport({ width, height });
    await this.waitFor(`innerWidth === ${width} && innerHeight === ${height}`, { what: `a ${width}x${height} viewport` });
  }

  // --- input ----------------------------------------------------------------
  /** Types a key script: characters, and {Name} for a key with a name. */
  async keys(text) {
    for (const key of keyNames(text)) await this.page.keyboard.press(key);
  }

  /** Holds the keys of `script` (`{Ctrl}{F5}`) down together, in order, then lets them go. */
  async chord(script) {
    const names = keyNames(script);
    for (const key of names) await this.page.keyboard.down(key);
    for (const key of names.reverse()) await this.page.keyboard.up(key);
  }

  click(selector) {
    return this.page.click(selector);
  }

  /** Gives the page's upload field a file, as choosing it does. */
  async upload(name, data) {
    await this.js((name, base64) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
      const input = document.getElementById('upload');
      input.files = transfer.files;
      input.dispatchEvent(new Event('change'));
    }, name, Buffer.from(data).toString('base64'));
    await this.waitForListed(name);
  }

  /** Drops a file on the page. */
  async drop(name, data) {
    await this.js((name, base64) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    }, name, Buffer.from(data).toString('base64'));
    await this.waitForListed(name);
  }

  /** The viewer's object choice: `value` (examples/torus.dot, or a folder file's name) once it is offered, shown. */
  async showObject(value) {
    const select = "document.getElementById('viewer-object')";
    await this.waitFor(`[...${select}.options].some((o) => o.value === ${JSON.stringify(value)})`,
      { what: `${value} among the viewer's objects` });
    await this.js((value) => { document.getElementById('viewer-object').value = value; }, value);
    await this.click('#viewer-choice button');
  }

  // --- the folder and downloads ---------------------------------------------
  listed() {
    return this.js(() => [...document.querySelectorAll('#files a')].map((a) => a.dataset.file));
  }

  waitForListed(name, timeout = WAIT_MS) {
    return this.waitFor(`[...document.querySelectorAll('#files a')].some((a) => a.dataset.file === ${JSON.stringify(name)})`,
      { timeout, what: `${name} in the folder's list` });
  }

  /** Clicks the folder's link for `name` (or the element `click`); the bytes the browser saved. */
  async download(name, { click } = {}) {
    const [bytes] = await this.downloads(() => this.click(click ?? `#files a[data-file=${JSON.stringify(name)}]`), name);
    return bytes;
  }

  /** Does `action`; the bytes of each of the files `names` the browser saved for it. */
  async downloads(action, ...names) {
    for (const name of names) fs.rmSync(path.join(this.browser.downloads, name), { force: true });
    await action();
    const files = [];
    for (const name of names) files.push(await this.downloaded(name));
    return files;
  }

  async downloaded(name, timeout = WAIT_MS) {
    const file = path.join(this.browser.downloads, name);
    // Complete once it has its name and no partial file beside it (Chromium
    // names it at the end; Firefox makes it empty at the start, fills NAME.part).
    const complete = () => fs.existsSync(file) && fs.statSync(file).size > 0 &&
      !fs.readdirSync(this.browser.downloads).some((f) => f.startsWith(name) && /\.(part|crdownload)$/.test(f));
    const deadline = Date.now() + timeout;
    while (!complete()) {
      if (Date.now() > deadline) assert.fail(`${name} was not downloaded`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return fs.readFileSync(file);
  }

  // --- the canvas -----------------------------------------------------------
  /** The shown view's picture at the PC's own size, with the PC's time (ms)
   * at which it was shown; `first`, a statement run just before in the same
   * task; `frame`, the page or one of its frames (embed.html's). */
  async canvas(first = '', frame = this.page) {
    const [width, height, base64, paintedAt] = await frame.evaluate(`(() => { ${first};
      const c = window.dots.state.picture;
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let s = ''; for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
      return [c.width, c.height, btoa(s), window.dots.state.paintedAt]; })()`);
    return { width, height, rgb: rgbOfRgba(Buffer.from(base64, 'base64')), paintedAt };
  }

  /** Waits until the canvas shows `expected`; on a mismatch writes both as PNG files. */
  async waitForPicture(expected, { timeout = 10_000, what = 'the picture' } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const actual = await this.canvas();
      if (samePicture(actual, expected)) return;
      if (Date.now() > deadline) {
        assert.fail(`the canvas does not show ${what} (written to ${this.writeMismatch(what, actual, expected)})`);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  /** NAME-ACTUAL.png and NAME-EXPECTED.png in the build's output; their directory. */
  writeMismatch(what, actual, expected) {
    fs.mkdirSync(OUTPUT_DIR, { recursive: true });
    const stem = what.replace(/[^A-Za-z0-9]/g, '-');
    for (const [suffix, { width, height, rgb }] of [['ACTUAL', actual], ['EXPECTED', expected]]) {
      fs.writeFileSync(path.join(OUTPUT_DIR, `${stem}-${suffix}.png`), encodePng({ width, height, data: rgb, channels: 3 }));
    }
    return OUTPUT_DIR;
  }

  writeFiles(files) {
    fs.mkdirSync(OUTPUT_DIR, { recursive: true });
    for (const [name, data] of Object.entries(files)) fs.writeFileSync(path.join(OUTPUT_DIR, name), data);
    return OUTPUT_DIR;
  }

  // --- Chromium's own protocol, for what no other browser tells a client ------
  async cdp(method, params = {}) {
    this.cdpSession ??= await this.page.createCDPSession();
    return this.cdpSession.send(method, params);
  }

  // --- after each test --------------------------------------------------------
  checkClean() {
    for (const url of this.requests) {
      // The page's own data and blobs, and the browser's built-in pages.
      if (!/^(https?|wss?|ftp):/.test(url)) continue;
      const local = [this.site.url, ...this.localServers].some((server) => url.startsWith(server));
      assert.ok(local, `a request left the local server: ${url}`);
    }
    assert.deepEqual(this.errors, [], "errors in the browser's console");
  }
}

export { VIEWPORT };
