// The folder: a save in the editor stays after a reload, is listed by the
// load screen and loads; its download is the native save's bytes; uploads and
// drops land in the folder; a second tab waits while the first has it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { nativeDir, nativeProgram, nativeRun } from './native.mjs';
import { webTest } from './web_test.mjs';

const KEYS = ' c6666S';
const NAME = 'mine.dot';

webTest('a save stays, loads and downloads as the native one', async (web) => {
  const saved = nativeRun('talmorix', `${KEYS}${NAME}{Enter}`).file(NAME);
  await web.open('editor');
  await web.keys(`${KEYS}${NAME}{Enter}`);
  await web.waitForListed(NAME);
  await web.keys(' ');

  await web.open('editor');  // the page anew: the folder comes from the browser's storage
  await web.waitForListed(NAME);
  assert.deepEqual(await web.download(NAME), saved);
  const files = { [NAME]: saved };
  const listing = nativeRun('talmorix', ' L{snap end}', { files }).snap('end');
  const loaded = nativeRun('talmorix', ` L${NAME}{Enter} {snap end}`, { files }).snap('end');
  await web.keys(' L');
  await web.waitForPicture(listing, { what: 'the load screen listing the saved object' });
  await web.keys(`${NAME}{Enter} `);
  await web.waitForPicture(loaded, { what: 'the loaded object' });
});

webTest('uploads and drops are kept', async (web) => {
  await web.open('editor');
  await web.upload('up.dot', Buffer.from([1, 0, 10, 0, 20, 0, 30, 0]));
  const dropped = Buffer.from(Array.from({ length: 200 }, (_, i) => i));
  await web.drop('drop.PCX', dropped);
  await web.js(() => { document.getElementById('upload').files = new DataTransfer().files; });
  await web.open('editor');
  const listed = await web.listed();
  assert.ok(listed.includes('up.dot') && listed.includes('drop.PCX'), `listed: ${listed}`);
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
  assert.equal(await web.text('terminal'), (native.stdout.toString() + native.stderr.toString()).trim());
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
