// The page as an installable app: its manifest's fields and every icon it
// names load (Chromium also finds it installable), and a file the system
// opens with the installed app (Chromium's file handlers) lands in the
// folder and in its view: a .dot in the viewer, a .pcx at the converter, a
// picture as its PCX at the converter, a model as its dot object in the viewer.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { nativeDir, nativeExample } from './native.mjs';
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
  // The tool chain's own kinds, the pictures and the models the page converts (the reader's own list).
  const { extensions } = JSON.parse(fs.readFileSync(path.join(process.env.WEB_SITE_DIR, 'model_facts.json')));
  assert.deepEqual(manifest.file_handlers.map((h) => h.accept), [{
    'application/x-dot-object': ['.dot'],
    'image/x-pcx': ['.pcx'],
    'image/png': ['.png'],
    'image/jpeg': ['.jpg', '.jpeg'],
    'image/gif': ['.gif'],
    'image/bmp': ['.bmp'],
    'image/webp': ['.webp'],
    'application/x-3d-model': extensions.map((extension) => `.${extension}`),
  }]);
  assert.ok(extensions.includes('obj') && extensions.includes('stl'), extensions.join(' '));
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
  const dir = nativeDir('launch');
  assert.equal(spawnSync('convert', ['-size', '8x6', 'xc:red', 'opened.png'], { cwd: dir }).status, 0, 'a PNG made');
  const png = fs.readFileSync(path.join(dir, 'opened.png'));
  const viewer = "window.dots.state.program === 'kuglario'";
  const converterLine = (name) => `document.getElementById('console-line').value === '${name}'`;
  // [opened, its bytes, what the folder keeps, its view, what shows it there]
  for (const [name, bytes, kept, view, shows] of [
    ['opened.dot', fs.readFileSync(nativeExample('torus.dot')), 'opened.dot', 'viewer', viewer],
    ['opened.pcx', Buffer.from('not much of a picture'), 'opened.pcx', 'converter', converterLine('opened.pcx')],
    ['opened.png', png, 'opened.pcx', 'converter', converterLine('opened.pcx')],
    ['opened.stl', fs.readFileSync('/usr/share/assimp/models/STL/sphereWithHole.stl'), 'opened.dot', 'viewer', viewer],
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
    if (kept !== name && kept.endsWith('.dot')) {
      // A model is made with the dots the dialog asks for.
      await web.waitFor("document.getElementById('model-options').open", { what: 'the dialog of the dots' });
      await web.js(() => document.querySelector('#model-options button[value=make]').click());
    }
    await web.waitFor(`window.dots.state.view === '${view}' && ${shows}`, { what: `${name} in the ${view}`, timeout: 90_000 });
    await web.waitForListed(kept);
    const inFolder = Buffer.from(await web.js(async (name) => Array.from(await window.dots.folder.read(name)), kept));
    if (kept === name) assert.deepEqual(inFolder, bytes);
    else if (kept.endsWith('.pcx')) assert.equal(inFolder[0], 0x0a, `${kept} is a PCX`);
    else assert.ok(inFolder.readUInt16LE(0) > 0 && inFolder.length === 2 + 6 * inFolder.readUInt16LE(0), `${kept} is a dot object`);
  }
});
