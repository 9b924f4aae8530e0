// The page's rules, a row each: paths stay in the folder, one rule for
// names, DOS names case-blind, the text screens readable as text, ... Each
// row runs on a page of its own, in both browsers.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { nativeExample, nativeRun } from './native.mjs';
import { PICTURE } from './pcx.mjs';
import { SITE_DIR, webTest } from './web_test.mjs';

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

  ['messages fit: a large upload summed up, names isolated and cut, a recording says where it went', async (web) => {
    await web.open('editor');
    await web.js((count) => {
      const transfer = new DataTransfer();
      for (let i = 0; i < count; i++) transfer.items.add(new File([new Uint8Array([1, 0, i & 255, 0, 0, 0, 0, 0])], `m${i}.dot`));
      transfer.items.add(new File([new Uint8Array(8)], 'notes.txt'));
      const input = document.getElementById('upload');
      input.files = transfer.files;
      input.dispatchEvent(new Event('change'));
    }, 1005);
    await web.waitFor("document.getElementById('editor-status').textContent.startsWith('1,005 files kept')",
      { timeout: 120_000, what: 'the upload summed up' });
    assert.equal(await web.text('editor-status'), '1,005 files kept; notes.txt: only .dot and .pcx files, pictures (PNG, JPEG, GIF, BMP, WebP) and 3D models are taken');
    assert.ok(await web.js(() => document.getElementById('editor-status').getBoundingClientRect().height) < 80);

    const tricky = 'photo\u202Eexe.dot', long = `${'long'.repeat(60)}.dot`;
    for (const name of [tricky, long]) await web.upload(name, DOT);
    const row = (name) => web.js((name) => {
      const a = [...document.querySelectorAll('#files a')].find((link) => link.dataset.file === name);
      return { text: a.textContent, isolated: a.firstElementChild?.tagName === 'BDI', title: a.title,
        cut: a.scrollWidth > a.clientWidth && getComputedStyle(a).textOverflow === 'ellipsis' };
    }, name);
    const shownTricky = await row(tricky);
    delete shownTricky.cut;  // as the list's width has it
    assert.deepEqual(shownTricky, { text: 'photo<U+202E>exe.dot', isolated: true, title: 'Download photo<U+202E>exe.dot' });
    const shownLong = await row(long);
    assert.ok(shownLong.cut && shownLong.isolated && shownLong.title === `Download ${long}`, JSON.stringify(shownLong));

    // A recording stopped says where it went; one that reaches its bound stops and says so.
    await web.click('#editor-record');
    await web.keys(' c6666');
    const [first] = await web.downloads(() => web.click('#editor-record'), 'talmorix-001.gif');
    assert.equal(first.subarray(0, 6).toString(), 'GIF89a');
    assert.equal(await web.text('editor-status'), 'saved talmorix-001.gif');
    await web.js(() => { window.dots.recorder.limitBytes = 4000; });
    const [bounded] = await web.downloads(async () => {
      await web.click('#editor-record');
      await web.keys('8888888888');
    }, 'talmorix-002.gif');
    assert.ok(bounded.length >= 4000);
    await web.waitFor("document.getElementById('editor-status').textContent === 'the recording reached its 0 MB bound: saved talmorix-002.gif'",
      { what: 'the bound said' });
    assert.equal(await web.js(() => window.dots.recorder.recording), false);
  }],

  ['a key held while the view changes types nothing into the new one', async (web) => {
    await web.open('editor');
    await web.keys(' ');
    await web.page.keyboard.down('8');
    await web.click('nav button[data-view="converter"]');
    await web.waitFor("window.dots.state.view === 'converter' && document.activeElement.id === 'console-line'");
    for (let i = 0; i < 5; i++) await web.page.keyboard.down('8');  // the browser's repeats
    await web.page.keyboard.up('8');
    await web.settled();
    assert.equal(await web.js(() => document.getElementById('console-line').value), '');
    await web.page.keyboard.press('7');
    assert.equal(await web.js(() => document.getElementById('console-line').value), '7', 'a new press types');
  }],

  ['a page opened as a file says to serve it', async (web) => {
    await web.page.goto(`file://${path.join(SITE_DIR, 'index.html')}`);
    const served = await web.waitFor("document.getElementById('not-served') ? getComputedStyle(document.getElementById('not-served')).opacity === '1' && 'message' : 'runs'",
      { what: 'the message or the page' });
    if (web.browser.name === 'chromium') assert.equal(served, 'message', 'Chromium loads no module from a file');
    if (served === 'message') assert.match(await web.text('not-served'), /make serve/);
    web.errors = [];  // the browser's own complaints about the modules it refused
  }],

  ['the viewer shows the chosen object at once, each name offered once, and the last shown first next time', async (web) => {
    await web.open('viewer');
    await web.waitFor("window.dots.state.running && document.getElementById('viewer-status').textContent.startsWith('Showing ')",
      { what: 'the viewer showing an object at once' });
    const labels = await web.js(() => [...document.getElementById('viewer-object').options].map((o) => o.textContent));
    assert.equal(new Set(labels.map((l) => l.replace(' (example)', ''))).size, labels.length, `offered: ${labels}`);
    const chosen = await web.js(() => document.getElementById('viewer-object').selectedOptions[0].textContent);
    assert.equal(await web.text('viewer-status'), `Showing ${chosen}: any key ends it`);
    await web.showObject('torus.dot');
    await web.waitFor("document.getElementById('viewer-status').textContent === 'Showing torus.dot: any key ends it'");
    await web.js(() => window.dots.folder.remove('cube.dot'));
    await web.open('viewer');
    await web.waitFor("window.dots.state.running && document.getElementById('viewer-status').textContent === 'Showing torus.dot: any key ends it'",
      { what: 'the object shown last, shown first' });
    await web.waitFor("[...document.getElementById('viewer-object').options].some((o) => o.value === 'examples/cube.dot' && o.textContent === 'cube.dot (example)')",
      { what: 'the deleted example offered from the site' });
  }],

  ["focus after a rename or a delete from the keyboard is on the renamed row or the next; the converter's console says only what is new", async (web) => {
    await web.open('converter');
    for (const name of ['f1.dot', 'f2.dot', 'f3.dot']) await web.upload(name, DOT);
    await web.js(() => document.querySelector('#files li[data-file="f1.dot"] button[data-action=rename]').focus());
    await web.keys('{Enter}');
    await web.js(() => { document.querySelector('#files input').value = 'f0.dot'; });
    await web.keys('{Enter}');
    await web.waitFor("document.activeElement.dataset.file === 'f0.dot'", { what: 'the focus on the renamed row' });
    await web.js(() => document.querySelector('#files li[data-file="f2.dot"] button[data-action=delete]').focus());
    await web.keys('{Enter}');
    await web.js(() => document.querySelector('#files li[data-file="f2.dot"] button[data-action=confirm]').focus());
    await web.keys('{Enter}');
    await web.waitFor("document.activeElement.dataset.file === 'f3.dot'", { what: 'the focus on the next row' });

    // A whole conversion: what the console says, against what it shows.
    await web.upload('pic.pcx', PICTURE);
    await web.js(() => {
      window.saidChanges = 0;
      new MutationObserver((records) => { window.saidChanges += records.length; })
        .observe(document.getElementById('console-said'), { childList: true, characterData: true, subtree: true });
    });
    await web.click('#console-line');
    await web.keys('pic.pcx{Enter}pic.c{Enter}X8 4{Enter}39{Enter}23{Enter}');
    await web.waitFor('window.dots.state.exitStatus === 0', { what: 'the converter to end' });
    const screen = await web.text('console-screen');
    const said = await web.js(() => [...document.getElementById('console-said').children].map((line) => line.textContent).join(''));
    assert.equal(said.replace(/\s+/g, ''), screen.replace(/\s+/g, ''), 'all that shows is said once');
    const lines = screen.split('\n').length;
    const changes = await web.js(() => window.saidChanges);
    assert.ok(changes <= 2 * lines, `${changes} changes said for ${lines} lines`);
  }],

  ["a program starts before its folder is filled, and what it opens meanwhile is the folder's", async (web) => {
    const torus = EXAMPLES['torus.dot'];
    const loaded = nativeRun('talmorix', ' {snap end}', { args: ['opened.dot'], files: { 'opened.dot': torus } }).snap('end');
    await web.open('editor');
    await web.upload('opened.dot', torus);
    await web.waitForListed('opened.dot');
    // No read of the store's files (the program's names among them) can begin meanwhile.
    const store = await web.holdStore();
    try {
      await web.open('editor');
      await web.waitFor('window.dots.state.firstPictureMs', { what: "the editor's banner while its folder waits" });
      assert.deepEqual(await existing(web, 'editor', ['/dos/opened.dot']), [], 'the folder is not filled yet');
      // Started on a file of the folder, as a launched file starts a view: past
      // the banner it opens the file, which waits for the folder's names.
      await web.js(() => { window.dots.views.editor.start({ args: ['opened.dot'] }); });
      await web.waitFor('window.dots.state.firstPictureMs', { what: "the banner of the editor's new run" });
      await web.keys(' ');
      await store.letGo();
      await web.waitForPicture(loaded, { what: 'the object the editor opened while its folder was filled' });
    } finally {
      await store.close();
    }
    await web.waitForListed('opened.dot');
  }],

  ['the folder is held once, in the store: files of several MB and all three views leave the memory as it was', async (web) => {
    const BIG_MB = 8, BIG_FILES = 4;
    const visitAll = async () => {
      for (const view of ['viewer', 'converter', 'editor']) {
        await web.click(`nav button[data-view="${view}"]`);
        await web.waitFor(`window.dots.state.view === '${view}' && window.dots.state.running`);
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
    await web.waitFor("window.dots.state.view === 'viewer' && window.dots.state.running", { what: 'the viewer showing its object' });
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
    await web.waitFor("window.dots.state.view === 'viewer' && window.dots.state.running", { what: 'the viewer showing its object' });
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
