// The files an earlier version of the page kept (in the file system's own
// database) are in the folder after the update, the user's own torus.dot
// beside the other examples, and the old database is gone.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { nativeExample } from './native.mjs';
import { webTest } from './web_test.mjs';

const OLD = Buffer.from([1, 0, 10, 0, 20, 0, 30, 0]);
const MY_TORUS = Buffer.from([1, 0, 5, 0, 5, 0, 5, 0]);

webTest("the earlier page's files are kept, before the examples", async (web) => {
  await web.page.goto(`${web.site.url}icon.png`);  // the site's origin, without the page
  await web.js((files) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/dos', 21);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction('FILE_DATA', 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      store.put({ timestamp: new Date(2020, 0, 1), mode: 0o40777 }, '/dos');
      for (const [name, bytes] of Object.entries(files))
        store.put({ timestamp: new Date(2020, 0, 1), mode: 0o100666, contents: new Uint8Array(bytes) }, `/dos/${name}`);
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
    request.onerror = () => reject(request.error);
  }), { 'old.dot': [...OLD], 'torus.dot': [...MY_TORUS] });

  await web.open('editor');
  // Chromium's own request for the picture's favicon, which the site does not have.
  web.errors = web.errors.filter((e) => !/favicon\.ico|status of 404/.test(e));
  await web.waitForListed('cube.dot');
  assert.deepEqual(await web.download('old.dot'), OLD);
  assert.deepEqual(await web.download('torus.dot'), MY_TORUS, 'the example does not replace the user\'s file');
  assert.deepEqual(await web.download('cube.dot'), fs.readFileSync(nativeExample('cube.dot')));
  await web.waitFor("indexedDB.databases().then((all) => !all.some((d) => d.name === '/dos'))",
    { what: 'the old database to go' });
});
