// The page as an installable app: its manifest's fields and every icon it
// names load (Chromium also finds it installable), and a file the system
// opens with the installed app (Chromium's file handlers) lands in the
// folder and in its view: a .dot in the viewer, a .pcx at the converter.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { nativeExample } from './native.mjs';
import { BROWSER, webTest } from './web_test.mjs';

webTest("the manifest's fields and icons load", async (web) => {
  await web.open('editor');
  const { url, manifest, icons } = await web.js(async () => {
    const url = document.querySelector('link[rel="manifest"]').href;
    const manifest = await (await fetch(url)).json();
    const icons = await Promise.all(manifest.icons.map(({ src }) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
      image.onerror = () => resolve(`${src} did not load`);
      image.src = new URL(src, url).href;
    })));
    return { url, manifest, icons };
  });
  assert.equal(new URL(manifest.start_url, url).href, web.site.url);
  assert.equal(manifest.display, 'standalone');
  for (const field of ['name', 'short_name', 'theme_color', 'background_color']) assert.ok(manifest[field], field);
  assert.deepEqual(icons, manifest.icons.map(({ sizes }) => sizes), 'each icon loads at its size');
  for (const size of ['192x192', '512x512']) assert.ok(icons.includes(size), `a ${size} icon`);
  assert.deepEqual(manifest.file_handlers.map((h) => h.accept),
    [{ 'application/x-dot-object': ['.dot'], 'image/x-pcx': ['.pcx'] }]);
  if (BROWSER === 'chromium') {
    assert.deepEqual((await web.cdp('Page.getAppManifest')).errors, []);
    assert.deepEqual((await web.cdp('Page.getInstallabilityErrors')).installabilityErrors, []);
  }
});

// Before the page's scripts: the consumer the page gives launchQueue, as window.launchConsumer.
function catchLaunchConsumer() {
  if (!window.LaunchQueue) return;
  const set = LaunchQueue.prototype.setConsumer;
  LaunchQueue.prototype.setConsumer = function (consumer) {
    window.launchConsumer = consumer;
    return set.call(this, consumer);
  };
}

// The system's launch, as far as a page can make one: the consumer given
// files of the browser's own (FileSystemFileHandles, here of the origin's
// private file system) in launch parameters. Headless Chromium installs no
// app for a client to open files with (its PWA protocol domain is absent).
webTest('a file opened with the installed app goes into the folder and its view', async (web, t) => {
  if (BROWSER !== 'chromium') {
    t.diagnostic(`${BROWSER} installs no pages and has no launchQueue: files come by upload or drop`);
    return;
  }
  await web.page.evaluateOnNewDocument(catchLaunchConsumer);
  for (const [name, bytes, view, shows] of [
    ['opened.dot', fs.readFileSync(nativeExample('torus.dot')), 'viewer', "window.dots.state.program === 'kuglario'"],
    ['opened.pcx', Buffer.from('not much of a picture'), 'converter',
      "document.getElementById('console-line').value === 'opened.pcx'"],
  ]) {
    await web.open('editor');
    await web.waitFor('typeof window.launchConsumer === "function"', { what: "the page's launch consumer" });
    await web.js(async (name, base64) => {
      const dir = await navigator.storage.getDirectory();
      const handle = await dir.getFileHandle(name, { create: true });
      const writable = await handle.createWritable();
      await writable.write(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
      await writable.close();
      window.launchConsumer({ files: [handle], targetURL: location.href });
    }, name, bytes.toString('base64'));
    await web.waitFor(`window.dots.state.view === '${view}' && ${shows}`, { what: `${name} in the ${view}` });
    await web.waitForListed(name);
    const kept = await web.js(async (name) => Array.from(await window.dots.folder.read(name)), name);
    assert.deepEqual(Buffer.from(kept), bytes);
  }
});
