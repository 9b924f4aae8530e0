// The folder: a save in the editor stays after a reload, is listed by the
// load screen and loads; its download is the native save's bytes; uploads and
// drops land in the folder; a second tab waits while the first has it; the
// examples are in it from the first visit; files are renamed, deleted and sorted.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { nativeDir, nativeExample, nativeProgram, nativeRun } from './native.mjs';
import { webTest } from './web_test.mjs';

const KEYS = ' c6666S';
const NAME = 'mine.dot';
// The example objects the build made, which the page puts in the folder on the first visit.
const EXAMPLES = Object.fromEntries(fs.readdirSync(path.dirname(nativeExample('torus.dot')))
  .filter((name) => name.endsWith('.dot')).map((name) => [name, fs.readFileSync(nativeExample(name))]));

webTest('a save stays, loads and downloads as the native one', async (web) => {
  const saved = nativeRun('talmorix', `${KEYS}${NAME}{Enter}`).file(NAME);
  await web.open('editor');
  await web.keys(`${KEYS}${NAME}{Enter}`);
  await web.waitForListed(NAME);
  await web.keys(' ');

  await web.open('editor');  // the page anew: the folder comes from the browser's storage
  await web.waitForListed(NAME);
  assert.deepEqual(await web.download(NAME), saved);
  const files = { [NAME]: saved, ...EXAMPLES };
  const listing = nativeRun('talmorix', ' L{snap end}', { files }).snap('end');
  const loaded = nativeRun('talmorix', ` L${NAME}{Enter} {snap end}`, { files }).snap('end');
  await web.click('#editor-screen');  // the keyboard back to the PC from the folder's link
  await web.keys(' L');
  await web.waitForPicture(listing, { what: 'the load screen listing the saved object' });
  await web.keys(`${NAME}{Enter} `);
  await web.waitForPicture(loaded, { what: 'the loaded object' });
});

webTest('uploads and drops are kept', async (web) => {
  await web.open('editor');
  await web.upload('up.dot', Buffer.from([1, 0, 10, 0, 20, 0, 30, 0]));
  await web.js(() => document.querySelector('#files a[data-file="up.dot"]').focus());
  const dropped = Buffer.from(Array.from({ length: 200 }, (_, i) => i));
  await web.drop('drop.PCX', dropped);
  // A new file leaves the other rows where they are: the keyboard's place in the list stays.
  assert.equal(await web.js(() => document.activeElement.dataset.file), 'up.dot');
  // A file far larger than any the programs read is refused before it is read.
  await web.js(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(64 * 1024 * 1024 + 1)], 'huge.pcx'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  });
  await web.waitFor("document.getElementById('editor-status').textContent.includes('huge.pcx was not kept: it is 64.0 MB, more than the 64 MB the folder takes')",
    { what: 'the refusal of a huge file' });
  await web.js(() => { document.getElementById('upload').files = new DataTransfer().files; });
  await web.open('editor');
  const listed = await web.listed();
  assert.ok(listed.includes('up.dot') && listed.includes('drop.PCX') && !listed.includes('huge.pcx'), `listed: ${listed}`);
  assert.deepEqual(await web.download('drop.PCX'), dropped);
});

webTest('the viewer gets a folder object by its name', async (web) => {
  const bad = Buffer.from([0xc8, 0x00]);  // a count of 200
  const native = spawnSync(nativeProgram('kuglario'), ['bad.dot'], { cwd: nativeDir('kuglario', { 'bad.dot': bad }), timeout: 60_000 });
  await web.open('viewer');
  await web.upload('bad.dot', bad);
  await web.showObject('bad.dot');
  await web.waitFor('window.dots.state.exitStatus === 1', { what: 'the viewer to refuse the object' });
  assert.equal(native.status, 1);
  assert.equal(await web.text('viewer-terminal'), (native.stdout.toString() + native.stderr.toString()).trim());
});

webTest('a second tab waits for the folder and no save is lost', async (web) => {
  // Both tabs open before either saves, as when a tab that saved the folder
  // whole removed what the other had saved since.
  const waiting = web.page;
  await waiting.goto('about:blank');
  const first = await web.newTab();
  await web.open('editor');
  await web.switchTo(waiting);
  await waiting.goto(`${web.site.url}#editor`);
  await web.waitFor("window.dots && !document.getElementById('folder-busy').hidden",
    { what: 'the second tab to say that the folder is in use' });
  assert.equal(await web.state('running'), false);
  await web.switchTo(first);
  await web.keys(`${KEYS}a.dot{Enter}`);
  await web.waitForListed('a.dot');
  await web.closeTab(first);
  await web.switchTo(waiting);
  await web.waitFor('window.dots.state.running', { what: 'the second tab to go on once the first closed' });
  await web.waitForListed('a.dot');
  await web.keys(`${KEYS}b.dot{Enter}`);
  await web.waitForListed('b.dot');
  await web.open('editor');
  await web.waitForListed('b.dot');
  assert.ok((await web.listed()).includes('a.dot'));
});

webTest('the examples are in the folder from the first visit, and the editor loads them', async (web) => {
  await web.page.evaluateOnNewDocument(() => {
    window.persistAsked = 0;
    if (!navigator.storage) return;  // about:blank
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { window.persistAsked++; return persist(); };
  });
  await web.open('editor');
  await web.waitForListed('torus.dot');
  assert.deepEqual((await web.listed()).filter((name) => name in EXAMPLES).sort(), Object.keys(EXAMPLES).sort());
  assert.deepEqual(await web.download('torus.dot'), EXAMPLES['torus.dot']);
  assert.ok(await web.js(() => window.persistAsked) > 0, 'the browser is asked to keep the folder');
  const loaded = nativeRun('talmorix', ' Ltorus.dot{Enter} {snap end}', { files: EXAMPLES }).snap('end');
  await web.click('#editor-screen');  // the keyboard back to the PC from the folder's link
  await web.keys(' Ltorus.dot{Enter} ');
  await web.waitForPicture(loaded, { what: 'the torus loaded in the editor' });
  // What is added once stays the user's: nothing over a file of that name, nothing a second time.
  const added = await web.js(async () => {
    const store = window.dots.folder.store;
    const offered = [{ name: 'torus.dot', bytes: new Uint8Array([1, 0, 1, 0, 1, 0, 1, 0]), time: 0 },
      { name: 'new.dot', bytes: new Uint8Array([1, 0, 2, 0, 2, 0, 2, 0]), time: 0 }];
    return [await store.addOnce('a test', offered), await store.addOnce('a test', offered)];
  });
  assert.deepEqual(added, [['new.dot'], []]);
  assert.deepEqual(await web.download('torus.dot'), EXAMPLES['torus.dot']);
});

const listedOf = async (web, names) => (await web.listed()).filter((name) => names.includes(name));
const DOT = Buffer.from([1, 0, 10, 0, 20, 0, 30, 0]);

webTest('files are renamed, deleted and sorted, and the running editor sees it', async (web) => {
  await web.open('editor');
  await web.waitForListed('torus.dot');
  const mine = ['a9.dot', 'b.dot', 'a10.dot'];
  for (const name of mine) {
    await web.upload(name, DOT);
    await new Promise((resolve) => setTimeout(resolve, 20));  // each a time of its own
  }
  const sortBy = (value) => web.js((value) => {
    const sort = document.getElementById('folder-sort');
    sort.value = value;
    sort.dispatchEvent(new Event('change'));
  }, value);
  await sortBy('name');
  assert.deepEqual(await listedOf(web, mine), ['a9.dot', 'a10.dot', 'b.dot']);
  await sortBy('date');
  assert.deepEqual(await listedOf(web, mine), ['a10.dot', 'b.dot', 'a9.dot'], 'newest first');
  await web.open('editor');
  await web.waitForListed('a10.dot');
  assert.deepEqual(await listedOf(web, mine), ['a10.dot', 'b.dot', 'a9.dot'], 'the order chosen is kept');

  const rename = async (from, to) => {
    await web.click(`#files li[data-file="${from}"] button[data-action=rename]`);
    await web.js((to) => { document.querySelector('#files input').value = to; }, to);
    await web.keys('{Enter}');
  };
  await rename('b.dot', 'c.dot');
  await web.waitForListed('c.dot');
  assert.ok(!(await web.listed()).includes('b.dot'));
  assert.deepEqual(await web.download('c.dot'), DOT);
  await rename('c.dot', 'a9.dot');  // taken: refused, both stay
  await web.waitFor("document.getElementById('editor-status').textContent === 'a9.dot is already in the folder'");
  await web.keys('{Esc}');
  await web.waitForListed('c.dot');

  await web.click('#files li[data-file="torus.dot"] button[data-action=delete]');
  await web.click('#files li[data-file="torus.dot"] button[data-action=confirm]');
  await web.waitFor("![...document.querySelectorAll('#files a')].some((a) => a.dataset.file === 'torus.dot')",
    { what: 'torus.dot to go' });

  // The editor's own copy of the folder has the same names (earlier tests' files too).
  const names = await web.listed();
  assert.ok(names.includes('c.dot') && !names.includes('b.dot') && !names.includes('torus.dot'), `listed: ${names}`);
  const listing = nativeRun('talmorix', ' L{snap end}', { files: Object.fromEntries(names.map((name) => [name, DOT])) }).snap('end');
  await web.click('#editor-screen');  // the keyboard back to the PC from the folder's buttons
  await web.keys(' L');
  await web.waitForPicture(listing, { what: "the editor's load screen after the rename and the deletion" });
  await web.open('editor');
  assert.ok(!(await web.listed()).includes('torus.dot'), 'a deleted example stays deleted');
});
