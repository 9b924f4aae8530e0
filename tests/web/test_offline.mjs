// The service worker, with the site under a sub-path of a plain static
// server: once it is installed, the network off (the browser offline and the
// server gone), a reload shows the editor's first picture and the viewer
// runs an example. A new build replaces the old one whole: a page open
// keeps its build, the next load gets the new one, and the old cache goes
// once no page uses it; a build whose files do not match their list
// (a deploy half done) is not taken, and on a first visit the page says so.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { makeWorker } from '../../web/app/make_worker.mjs';
import { nativeExample, nativeRun } from './native.mjs';
import { serve } from './site.mjs';
import { assertNativePictures } from './viewer_frames.mjs';
import { SITE_DIR, webTest } from './web_test.mjs';

const SUB_PATH = '/some/where/';
const WORKER_SOURCE = new URL('../../web/app/worker.js', import.meta.url).pathname;
const KEPT = 'The site is kept in this browser';
const NEW_VERSION = 'A new version of the site is ready';

// The fixture's page on a server of this test's own, under SUB_PATH; closed after `body`.
async function onOwnServer(web, root, body) {
  const site = await serve(root, { prefix: SUB_PATH });
  web.site = site;
  try {
    await body(site);
  } finally {
    await web.page?.setOfflineMode(false).catch(() => {});
    await site.close();
  }
}

async function installed(web) {
  await web.waitFor('navigator.serviceWorker.controller !== null', { what: 'the service worker' });
  await web.waitFor(`document.getElementById('site-news').textContent.startsWith(${JSON.stringify(KEPT)})`,
    { what: 'the news that the site is kept' });
}

webTest('offline under a sub-path, a reload shows the editor and the viewer runs an example', async (web) => {
  await onOwnServer(web, SITE_DIR, async (site) => {
    await web.open('editor');
    await installed(web);
    assert.equal(await web.js(() => navigator.serviceWorker.controller.scriptURL), `${site.url}sw.js`);
    await web.page.setOfflineMode(true);
    await site.close();
    await web.page.reload();
    await web.waitFor('window.dots && window.dots.state.running', { what: 'the editor offline' });
    await web.waitForPicture(nativeRun('talmorix', '{snap end}').snap('end'), { what: "the editor's banner" });
    await web.open('viewer');
    await web.showObject('torus.dot');
    await web.waitFor('window.dots.state.paintedAt >= 6000', { what: 'the balls turning offline' });
    assertNativePictures(web, nativeExample('torus.dot'), [await web.canvas()]);
  });
});

// A copy of the site to change as a new build would.
function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dots-site-'));
  fs.cpSync(SITE_DIR, dir, { recursive: true });
  return dir;
}

// Build `mark`: its mark in the page's module and in index.html, and its worker.
function rebuild(dir, mark) {
  fs.appendFileSync(path.join(dir, 'pc.js'), `\n// ${mark}\n`);
  fs.writeFileSync(path.join(dir, 'index.html'), fs.readFileSync(path.join(dir, 'index.html'), 'utf8').replace('<body>', `<body data-build="${mark}">`));
  return makeWorker(dir, WORKER_SOURCE, mark).version;
}

// What the current tab's document and its later loads are of: the marks in index.html and pc.js.
const builds = (web) => web.js(async () => [document.body.dataset.build ?? 'first',
  /\/\/ (\w+)\n$/.exec(await (await fetch('pc.js')).text())?.[1] ?? 'first']);
const siteCaches = (web) => web.js(async () => (await caches.keys()).filter((name) => name.startsWith('dots-site-')).sort());
// Asks for an update and gives where the new worker ends: 'activated' or 'redundant'.
// Told by its own events, listened to before the update starts: the
// registration's attributes may lag behind update()'s promise. One that the
// browser began itself (it checks after each navigation) is the one followed.
async function updated(web) {
  await web.js(() => navigator.serviceWorker.getRegistration().then((r) => {
    window.newWorkerEnd = null;
    const follow = (worker) => {
      const ended = () => {
        if (worker.state === 'activated' || worker.state === 'redundant') window.newWorkerEnd = worker.state;
      };
      worker.addEventListener('statechange', ended);
      ended();
    };
    if (r.installing) follow(r.installing);
    else r.addEventListener('updatefound', () => follow(r.installing), { once: true });
    return r.update().then(() => {}, () => {});
  }));
  return web.waitFor('window.newWorkerEnd', { what: 'the new worker to be taken or given up', timeout: 60_000 });
}

webTest('a new build replaces the old whole; a half-deployed one is not taken', async (web) => {
  const dir = siteCopy();
  try {
    const first = makeWorker(dir, WORKER_SOURCE, 'first').version;
    await onOwnServer(web, dir, async () => {
      await web.open('editor');
      await installed(web);
      const old = web.page;
      const second = rebuild(dir, 'second');
      assert.equal(await updated(web), 'activated');
      await web.waitFor(`document.getElementById('site-news').textContent.startsWith(${JSON.stringify(NEW_VERSION)})`,
        { what: 'the news of the new version', timeout: 60_000 });
      assert.deepEqual(await builds(web), ['first', 'first'], 'the open page keeps its build');
      await web.waitFor(`caches.has(${JSON.stringify(`dots-site-${second}`)})`, { what: "the new build's cache" });
      assert.deepEqual(await siteCaches(web), [`dots-site-${first}`, `dots-site-${second}`]);

      // The old tab holds the folder: this one loads, and waits for it.
      const fresh = await web.newTab();
      await web.page.goto(web.site.url);
      await web.waitFor('window.dots', { what: 'the page' });
      assert.deepEqual(await builds(web), ['second', 'second'], 'the next load is the new build');
      await web.switchTo(old);
      assert.deepEqual(await builds(web), ['first', 'first'], 'the old page still has its own');
      await web.closeTab(old);
      await web.switchTo(fresh);
      await web.waitFor('window.dots.state.running', { what: 'the editor, once this tab has the folder' });
      await web.open('editor');  // a navigation: the cache no page uses goes
      await web.waitFor(`caches.keys().then((k) => !k.includes(${JSON.stringify(`dots-site-${first}`)}))`,
        { what: "the old build's cache to go" });
      assert.deepEqual(await siteCaches(web), [`dots-site-${second}`]);

      // A third build's list, then one of its files changed after it: the worker is not taken.
      const third = rebuild(dir, 'third');
      fs.appendFileSync(path.join(dir, 'app', 'link.js'), '\n// changed after the list\n');
      assert.equal(await updated(web), 'redundant', 'a half-deployed build is not installed');
      // Checked before the next navigation, whose own update check tries the build again for a while.
      assert.ok(!(await web.js(() => caches.keys())).some((name) => name.includes(third)), 'nothing of it is kept');
      await web.open('editor');
      assert.deepEqual(await builds(web), ['second', 'second'], 'a half-deployed build is not taken');
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

webTest('a first visit whose files do not match their list says the site is not kept', async (web) => {
  const dir = siteCopy();
  try {
    makeWorker(dir, WORKER_SOURCE, 'listed');
    fs.appendFileSync(path.join(dir, 'app', 'link.js'), '\n// changed after the list\n');
    await onOwnServer(web, dir, async () => {
      await web.open('editor');
      await web.waitFor("document.getElementById('site-news').textContent.startsWith('The site could not be kept')",
        { what: 'the news that the site is not kept', timeout: 60_000 });
      assert.equal(await web.js(() => navigator.serviceWorker.controller), null);
      assert.deepEqual(await siteCaches(web), []);
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
