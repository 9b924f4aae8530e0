// The page's rules, a row each: paths stay in the folder, one rule for
// names, DOS names case-blind, the text screens readable as text, ... Each
// row runs on a page of its own, in both browsers.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { nativeExample, nativeRun } from './native.mjs';
import { PICTURE } from './pcx.mjs';
import { webTest } from './web_test.mjs';

const DOT = Buffer.from([1, 0, 10, 0, 20, 0, 30, 0]);
const EXAMPLES = Object.fromEntries(fs.readdirSync(path.dirname(nativeExample('torus.dot')))
  .filter((name) => name.endsWith('.dot')).map((name) => [name, fs.readFileSync(nativeExample(name))]));

// The shown text screen, once it holds `text`.
const screenText = (web, view, text) => web.waitFor(
  `document.getElementById('${view}-text').textContent.includes(${JSON.stringify(text)})`,
  { what: `"${text}" on the ${view}'s screen` });
const stored = (web) => web.js(async () => (await window.dots.folder.list()).map((file) => file.name));
// Whether `paths` exist in the shown view's program's own file system.
const existing = (web, view, paths) => web.js((view, paths) => {
  const { FS } = window.dots.views[view].run.module;
  return paths.filter((p) => FS.analyzePath(p).exists);
}, view, paths);
// A File made by script, with any name, given to the upload field.
const uploadNamed = (web, name, bytes) => web.js((name, base64) => {
  const transfer = new DataTransfer();
  transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
  const input = document.getElementById('upload');
  input.files = transfer.files;
  input.dispatchEvent(new Event('change'));
}, name, Buffer.from(bytes).toString('base64'));

const ROWS = [
  ['a save outside the folder is refused as DOS refuses it, and nothing is written there', async (web) => {
    await web.open('editor');
    await web.keys(' c6666');
    const before = await stored(web);
    for (const name of ['../lost.dot', '/lost2.dot', '/dos/../tmp/lost3.dot', '/dev/lost4.dot']) {
      await web.keys('S');
      await screenText(web, 'editor', 'Enter filename:');
      await web.keys(`${name}{Enter}`);
      await screenText(web, 'editor', 'Cannot open output file.');
      await screenText(web, 'editor', 'Press any key to return to editor');
      await web.keys(' ');
      await web.waitFor("document.getElementById('editor-text').textContent === ''", { what: 'the editor again' });
      assert.equal(await web.state('unsaved'), true, `${name}: the object is still unsaved`);
    }
    assert.deepEqual(await existing(web, 'editor', ['/lost.dot', '/lost2.dot', '/tmp/lost3.dot', '/dev/lost4.dot']), []);
    assert.deepEqual(await stored(web), before);
    // Nor is anything outside read: the load screen says so.
    await web.keys('L../dos/../tmp{Enter}');
    await screenText(web, 'editor', 'Cannot open input file.');
  }],

  ["the converter's target outside the folder is refused with its message", async (web) => {
    await web.open('converter');
    await web.upload('pic.pcx', PICTURE);
    await web.waitFor("document.getElementById('console-screen').textContent.includes('(filename.ext) : ')");
    await web.click('#console-line');
    await web.keys('pic.pcx{Enter}../../up.c{Enter}X8 4{Enter}39{Enter}23{Enter}');
    await web.waitFor('window.dots.state.exitStatus !== null', { what: 'the converter to end' });
    assert.equal(await web.state('exitStatus'), 1);
    assert.match(await web.text('console-screen'), /Sorry but I couldn't open the target file\./);
    assert.deepEqual(await existing(web, 'converter', ['/up.c', '/dos/up.c']), []);
  }],

  ['a name the rule refuses is not kept, and a stored one stops no other file from loading', async (web) => {
    await web.open('editor');
    for (const name of ['a/b.dot', '..']) {
      await uploadNamed(web, name, DOT);
      await web.waitFor(`document.getElementById('editor-status').textContent.startsWith(${JSON.stringify(`${name} was not kept: a name in the folder`)})`,
        { what: `the refusal of ${name}` });
    }
    assert.ok(!(await stored(web)).includes('a/b.dot'));
    // Kept by an older page: names sorting before and after the good ones.
    await web.js(async (bytes) => {
      const time = Date.now();
      await window.dots.folder.store.change(['../examples/torus.dot', 'a/b.dot', '..', 'zz/top.dot', 'zz.dot']
        .map((name) => ({ name, bytes: new Uint8Array(bytes), time })));
    }, [...DOT]);
    await web.open('editor');
    await web.waitForListed('zz.dot');
    const copy = await web.js(() => window.dots.views.editor.run.module.FS.readdir('/dos'));
    assert.ok(copy.includes('zz.dot') && copy.includes('torus.dot') && !copy.includes('b.dot'), `the editor's folder: ${copy}`);
    assert.deepEqual(await existing(web, 'editor', ['/examples/torus.dot', '/dos/a', '/dos/zz']), []);
    await web.click('nav button[data-view="viewer"]');
    await web.waitFor("[...document.getElementById('viewer-object').options].some((o) => o.value === 'zz.dot')");
    const offered = await web.js(() => [...document.getElementById('viewer-object').options].map((o) => o.value));
    assert.ok(!offered.some((value) => value.includes('/') && !value.startsWith('examples/')), `offered: ${offered}`);
    // Listed, so that it can be renamed to a name the rule takes, and not to one it refuses.
    const rename = async (from, to) => {
      await web.click(`#files li[data-file="${from}"] button[data-action=rename]`);
      await web.js((to) => { document.querySelector('#files input').value = to; }, to);
      await web.keys('{Enter}');
    };
    await rename('a/b.dot', 'c/d.dot');
    await web.waitFor("document.getElementById('viewer-status').textContent.startsWith('c/d.dot was not taken: a name in the folder has no /')");
    await web.keys('{Esc}');
    await rename('a/b.dot', 'b.dot');
    await web.waitForListed('b.dot');
  }],

  ['DOS names are case-blind: another case opens the file, a save replaces it, a new name is kept as typed', async (web) => {
    const loaded = nativeRun('talmorix', ' Ltorus.dot{Enter} {snap end}', { files: EXAMPLES }).snap('end');
    await web.open('editor');
    await web.waitForListed('torus.dot');
    await web.keys(' LTORUS.DOT{Enter} ');
    await web.waitForPicture(loaded, { what: 'the torus loaded as TORUS.DOT' });
    const torus = await web.download('torus.dot');
    await web.click('#editor-screen');
    await web.keys('SCUBE.DOT{Enter}');
    await screenText(web, 'editor', 'Object saved.');
    await web.keys(' SNew.Dot{Enter}');
    await web.waitForListed('New.Dot');
    const names = await stored(web);
    assert.ok(names.includes('cube.dot') && !names.includes('CUBE.DOT'), `stored: ${names}`);
    assert.deepEqual(await web.download('cube.dot'), torus, 'cube.dot holds what was saved as CUBE.DOT');
    // The page's own uploads and renames follow the same rule.
    await uploadNamed(web, 'TORUS.DOT', DOT);
    await web.waitFor("document.getElementById('editor-status').textContent === 'TORUS.DOT is in the folder'");
    assert.ok(!(await stored(web)).includes('TORUS.DOT'));
    assert.deepEqual(await web.download('torus.dot'), DOT);
  }],

  ["the text screens' characters are in the page as text", async (web) => {
    const native = nativeRun('talmorix', ' ?{snap help}');
    await web.open('editor');
    await web.keys(' ?');
    const expected = fs.readFileSync(native.snapPath('help.txt'), 'utf8');
    await web.waitFor(`document.getElementById('editor-text').textContent === ${JSON.stringify(expected)}`,
      { what: "the help screen's text" });
    // Hidden until asked for; what changed is said.
    assert.equal(await web.js(() => document.getElementById('editor-text').hidden), true);
    await web.click('#editor-show-text');
    assert.equal(await web.js(() => document.getElementById('editor-text').hidden), false);
    assert.ok((await web.text('editor-said')).length > 0);
    await web.keys(' ');
    await web.waitFor("document.getElementById('editor-text').textContent === ''", { what: 'the graphics screen again' });
  }],
];

for (const [name, body] of ROWS) webTest(name, body);
