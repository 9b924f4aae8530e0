// The converter in the page's console: an uploaded PCX and the five answers
// typed there give the C file the native converter writes for them.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { nativeDir, nativeProgram } from './native.mjs';
import { PICTURE } from './pcx.mjs';
import { webTest } from './web_test.mjs';


// Source, target, the Mode X bitmap, the corners.
const ANSWERS = ['pic.pcx', 'pic.c', 'X', '8 4', '39', '23'];

function native(answers = ANSWERS) {
  const dir = nativeDir('brentavo', { 'pic.pcx': PICTURE });
  const run = spawnSync(nativeProgram('brentavo'), [], { cwd: dir, timeout: 60_000, input: answers.map((a) => `${a}\n`).join('') });
  assert.equal(run.status, 0, run.stderr.toString());
  return fs.readFileSync(path.join(dir, 'pic.c'));
}

webTest('the five answers give the native C file', async (web) => {
  const expected = native();
  await web.open('converter');
  await web.upload('pic.pcx', PICTURE);
  await web.waitFor("document.getElementById('console-screen').textContent.includes('(filename.ext) : ')");
  await web.click('#console-line');
  // The bitmap's kind is one key, taken at once as at a terminal.
  for (const answer of ANSWERS) await web.keys(answer === 'X' ? answer : `${answer}{Enter}`);
  await web.waitFor('window.dots.state.exitStatus === 0', { what: 'the converter to end' });
  await web.waitForListed('pic.c');
  assert.deepEqual(await web.download('pic.c'), expected);
  const text = await web.text('console-screen');
  assert.ok(text.includes('Enter bottom right Y coordinate of bitmap : '), text);
  assert.ok(text.includes('[X/L] : X\n'), 'the key echoed once, by the converter');
});

// The answers with `key` at the [X/L] question (a linear bitmap for any key but x).
const LINEAR = ['pic.pcx', 'pic.c', 'L', '8 4', '39', '23'];
const typed = (key) => `pic.pcx{Enter}pic.c{Enter}${key}8 4{Enter}39{Enter}23{Enter}`;

webTest('any key at the [X/L] question is one key, echoed as at a terminal', async (web) => {
  const expected = native(LINEAR);
  await web.open('converter');
  await web.upload('pic.pcx', PICTURE);
  // (key script or a character to type, what the converter echoes)
  for (const [key, echo] of [['{Up}', ''], ['{Tab}', ''], ['{F5}', ''], ['é', 'é'], ['l', 'l']]) {
    await web.open('converter');
    await web.waitFor("document.getElementById('console-screen').textContent.includes('(filename.ext) : ')");
    await web.click('#console-line');
    const [before, after] = typed(key).split(key);
    await web.keys(before);
    await web.waitFor("document.getElementById('console-screen').textContent.endsWith('[X/L] : ')");
    if (key.startsWith('{')) await web.keys(key);
    else await web.page.keyboard.type(key);
    await web.keys(after);
    await web.waitFor('window.dots.state.exitStatus !== null', { what: `the converter to end after ${key}` });
    assert.equal(await web.state('exitStatus'), 0, key);
    assert.equal(await web.js(() => document.activeElement.id), 'console-line', `${key}: the console keeps the focus`);
    const text = await web.text('console-screen');
    assert.ok(text.includes(`[X/L] : ${echo}\n\nEnter top left X coordinate of bitmap : 8 4\n`), `${key}: ${text}`);
    assert.deepEqual(await web.download('pic.c'), expected, `${key}: the later answers are the right ones`);
  }
});

webTest('Ctrl+D ends the input as at a terminal', async (web) => {
  // At a pipe's end the converter says why it stops; a terminal's Ctrl+D on an empty line is that end.
  const ended = spawnSync(nativeProgram('brentavo'), [], { input: 'pic.pcx\n', timeout: 60_000 });
  const message = ended.stdout.toString().split('(filename.ext) : ').at(-1);
  assert.equal(ended.status, 1);
  // (what is typed, with {Ctrl+D} for the chord; what the console shows at the end)
  for (const [script, shown] of [
    ['pic.pcx{Enter}{Ctrl+D}', `(filename.ext) : ${message}`],
    // After text Ctrl+D gives that text without a line end; a second one on the empty line ends the input.
    ['pic{Ctrl+D}{Ctrl+D}', `(filename.ext) : pic\nEnter the filename of the target source code file\n(filename.ext) : ${message}`],
  ]) {
    await web.open('converter');
    await web.waitFor("document.getElementById('console-screen').textContent.includes('(filename.ext) : ')");
    await web.click('#console-line');
    for (const part of script.split(/(\{Ctrl\+D\})/)) {
      if (part === '{Ctrl+D}') await web.chord('{Ctrl}d');
      else if (part) await web.keys(part);
    }
    await web.waitFor('window.dots.state.exitStatus !== null', { what: `the converter to end after ${script}` });
    assert.equal(await web.state('exitStatus'), 1, script);
    assert.ok((await web.text('console-screen')).endsWith(shown), `${script}: ${await web.text('console-screen')}`);
  }
});

webTest('on a phone the console wraps its lines at the page\'s width', async (web) => {
  await web.viewport(390, 844);
  await web.open('converter');
  await web.waitFor("document.getElementById('console-screen').textContent.includes('(filename.ext) : ')");
  await web.click('#console-line');
  await web.keys(`${'a-long-name-'.repeat(6)}.pcx{Enter}`);
  await web.waitFor("document.getElementById('console-screen').textContent.includes('.pcx')");
  const [scroll, client, page] = await web.js(() => {
    const screen = document.getElementById('console-screen');
    return [screen.scrollWidth, screen.clientWidth, document.documentElement.scrollWidth];
  });
  assert.ok(scroll <= client, `the console is ${scroll} px wide in ${client}`);
  assert.ok(page <= 390, `the page is ${page} px wide`);
});
