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

  ['the typing line stays in step: a character the PC has not counts nowhere, a paste arrives whole, either Enter clears it', async (web) => {
    await web.viewport(390, 844);
    await web.open('editor');
    await web.click('#editor [data-key="{Enter}"]');
    const line = '#editor .type-line';
    // [what is typed into the line (a Backspace as ⌫), then Enter: the name saved]
    const rows = [
      ['x y €⌫⌫.dot', 'x y.dot'],
      ['bob’s⌫x.dot', 'bobx.dot'],
    ];
    for (const [typed, saved] of rows) {
      await web.click('#editor [data-key="S"]');
      await screenText(web, 'editor', 'Enter filename:');
      for (const part of typed.split(/(⌫)/)) {
        if (part === '⌫') await web.page.keyboard.press('Backspace');
        else if (part) await web.page.type(line, part);
      }
      await web.page.keyboard.press('Enter');
      await web.waitForListed(saved);
      assert.equal(await web.js((line) => document.querySelector(line).value, line), '', 'Enter empties the line');
      await screenText(web, 'editor', 'Press any key to return to editor');
      await web.click('#editor [data-key="{Enter}"]');
    }
    // A paste: 51 characters at once, more than the PC's 15-key buffer holds.
    const pasted = `${'p'.repeat(47)}.dot`;
    await web.click('#editor [data-key="S"]');
    await screenText(web, 'editor', 'Enter filename:');
    await web.js((line, text) => {
      const field = document.querySelector(line);
      field.focus();
      field.value = text;
      field.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste', data: text }));
    }, line, pasted);
    await screenText(web, 'editor', `Enter filename: ${pasted}`);
    // The on-screen Enter ends the line too.
    await web.click('#editor [data-key="{Enter}"]');
    await web.waitForListed(pasted);
    assert.equal(await web.js((line) => document.querySelector(line).value, line), '');
  }],

  ['the folder is held once, in the store: files of several MB and all three views leave the memory as it was', async (web) => {
    const BIG_MB = 8, BIG_FILES = 4;
    const visitAll = async () => {
      for (const view of ['viewer', 'converter', 'editor']) {
        await web.click(`nav button[data-view="${view}"]`);
        await web.waitFor(`window.dots.state.view === '${view}' && (window.dots.state.running || '${view}' === 'viewer')`);
      }
    };
    // What the programs' file systems hold of the folder's bytes, and what they say its files' sizes are.
    const held = () => web.js(() => Object.values(window.dots.views).filter((view) => view.run).map((view) => {
      const { FS } = view.run.module;
      const names = FS.readdir('/dos').filter((name) => name !== '.' && name !== '..');
      return {
        bytes: names.reduce((sum, name) => sum + (FS.lookupPath(`/dos/${name}`).node.usedBytes || 0), 0),
        sizes: Object.fromEntries(names.map((name) => [name, FS.stat(`/dos/${name}`).size])),
      };
    }));
    // Chromium tells the page's memory (its JS heap and the buffers behind it), after a collection.
    const memory = async () => {
      if (web.browser.name !== 'chromium') return null;
      await web.cdp('HeapProfiler.collectGarbage');
      const usage = await web.cdp('Runtime.getHeapUsage');
      return usage.usedSize + (usage.backingStorageSize || 0);
    };
    await web.open('editor');
    await web.click('nav button[data-view="viewer"]');
    await web.showObject('examples/cube.dot');
    await web.waitFor('window.dots.state.running');
    await visitAll();
    const before = await memory();
    await web.js(async (mb, count) => {
      const transfer = new DataTransfer();
      for (let i = 0; i < count; i++) {
        const bytes = new Uint8Array(mb << 20);
        for (let at = 0; at < bytes.length; at += 4096) bytes[at] = (at >> 12) + i;
        transfer.items.add(new File([bytes], `big${i}.pcx`));
      }
      const input = document.getElementById('upload');
      input.files = transfer.files;
      input.dispatchEvent(new Event('change'));
    }, BIG_MB, BIG_FILES);
    await web.waitForListed(`big${BIG_FILES - 1}.pcx`, 120_000);
    await web.click('nav button[data-view="viewer"]');
    await web.showObject('examples/torus.dot');
    await web.waitFor('window.dots.state.running');
    await visitAll();
    for (const { bytes, sizes } of await held()) {
      assert.ok(bytes < 1 << 20, `a program holds ${bytes} bytes of the folder`);
      assert.equal(sizes['big0.pcx'], BIG_MB << 20, 'a placeholder tells the stored size');
    }
    const after = await memory();
    if (before !== null) {
      const grown = (after - before) / (1 << 20);
      web.t.diagnostic(`the page's memory: ${(before / (1 << 20)).toFixed(1)} MB, then ${(after / (1 << 20)).toFixed(1)} MB`);
      assert.ok(grown < BIG_MB, `the page's memory grew ${grown.toFixed(1)} MB with ${BIG_FILES * BIG_MB} MB in the folder`);
    }
  }],
];

for (const [name, body] of ROWS) webTest(name, body);
