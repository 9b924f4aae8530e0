// The browser's storage refusing writes, as on a full disk (every write
// transaction aborts): the editor's save is its write error and the old file
// stays; once the storage takes writes again, the same program saves; an
// upload it refuses is named in the status line and not listed.
import assert from 'node:assert/strict';
import { nativeRun } from './native.mjs';
import { webTest } from './web_test.mjs';

// Every put's transaction aborts, as Chromium's does with QuotaExceededError on a full disk.
function refuseWrites() {
  const put = IDBObjectStore.prototype.put;
  window.takeWrites = () => { IDBObjectStore.prototype.put = put; };
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    this.transaction.abort();
    return request;
  };
}

const stored = (web, name) => web.js(async (name) => Array.from(await window.dots.folder.read(name)), name);

// The editor's text screen, once it says `ending` (the save has ended).
async function textScreen(web, ending) {
  await web.waitFor(`${ending}.test(document.getElementById('editor-text').textContent)`, { what: `${ending} on the screen` });
  return web.text('editor-text');
}

webTest('a refused save is the write error, the old file stays, and later saves work', async (web) => {
  const first = ' c6666Smine.dot{Enter}', second = ' c8888Smine.dot{Enter}', again = ' Smine.dot{Enter}';
  const old = nativeRun('talmorix', first).file('mine.dot');
  const saved = nativeRun('talmorix', first + second + again).file('mine.dot');
  await web.open('editor');
  await web.keys(first);
  await web.waitForListed('mine.dot');
  await web.waitFor(`window.dots.folder.read('mine.dot').then((b) => b.length === ${old.length})`);

  await web.js(refuseWrites);
  await web.keys(second);
  const screen = await textScreen(web, /Press any key to return to editor/);
  assert.match(screen, /Enter filename: mine\.dot\s+Cannot write output file\./);
  assert.deepEqual(await stored(web, 'mine.dot'), [...old], 'the file saved before is as it was');
  assert.ok(!(await web.listed()).some((name) => name.startsWith('.')), 'no temporary file is listed');

  await web.js(() => window.takeWrites());
  await web.keys(again);  // the same program, the same save
  await textScreen(web, /Object saved\./);
  await web.waitFor(`window.dots.folder.read('mine.dot').then((b) => b.length === ${saved.length})`,
    { what: 'the save once the storage takes writes again' });
  await web.open('editor');
  assert.deepEqual(await web.download('mine.dot'), saved);
  assert.ok(!(await web.listed()).some((name) => name.startsWith('.')), 'no temporary file is kept');
});

webTest('a refused upload is named with the reason and not listed; a later one is kept', async (web) => {
  const bytes = Buffer.from([1, 0, 10, 0, 20, 0, 30, 0]);
  await web.open('editor');
  await web.js(refuseWrites);
  await web.js((base64) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], 'up.dot'));
    const input = document.getElementById('upload');
    input.files = transfer.files;
    input.dispatchEvent(new Event('change'));
  }, bytes.toString('base64'));
  // The upload's outcome, which nothing replaces on the status line.
  const status = await web.waitFor("(() => { const s = document.getElementById('editor-status').textContent; return s.startsWith('up.dot') && s; })()",
    { what: 'the refusal in the status line' });
  assert.match(status, /^up\.dot was not kept: \w+Error/);
  assert.ok(!(await web.listed()).includes('up.dot'));

  await web.js(() => window.takeWrites());
  await web.upload('up.dot', bytes);
  await web.open('editor');
  assert.deepEqual(await web.download('up.dot'), bytes);
});
