// The converter in the page's console: an uploaded PCX and the five answers
// typed there give the C file the native converter writes for them.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { nativeDir, nativeProgram } from './native.mjs';
import { webTest } from './web_test.mjs';

const WIDTH = 320, HEIGHT = 200;

/** A 320x200 256-colour PCX, run-length encoded as the format has it. */
function pcx(pixel, palette) {
  const header = Buffer.alloc(128);
  [10, 5, 1, 8].forEach((b, i) => header.writeUInt8(b, i));
  [0, 0, WIDTH - 1, HEIGHT - 1, 72, 72].forEach((v, i) => header.writeUInt16LE(v, 4 + 2 * i));
  header.writeUInt8(1, 65);  // planes
  header.writeUInt16LE(WIDTH, 66);  // bytes a line
  header.writeUInt16LE(1, 68);  // a palette of colours
  const data = [];
  for (let y = 0; y < HEIGHT; y++) {
    const row = Array.from({ length: WIDTH }, (_, x) => pixel(x, y));
    for (let x = 0; x < WIDTH;) {
      let run = 1;
      while (x + run < WIDTH && run < 63 && row[x + run] === row[x]) run++;
      if (run > 1 || row[x] >= 0xc0) data.push(0xc0 | run, row[x]);
      else data.push(row[x]);
      x += run;
    }
  }
  return Buffer.concat([header, Buffer.from(data), Buffer.from([0x0c]), Buffer.from(palette)]);
}

const PICTURE = pcx((x, y) => (x * 7 + y * 3 + ((x * y) >> 5)) & 255, Array.from({ length: 768 }, (_, i) => (i * 5) & 255));
// Source, target, the Mode X bitmap, the corners.
const ANSWERS = ['pic.pcx', 'pic.c', 'X', '8 4', '39', '23'];

function native() {
  const dir = nativeDir('brentavo', { 'pic.pcx': PICTURE });
  const run = spawnSync(nativeProgram('brentavo'), [], { cwd: dir, timeout: 60_000, input: ANSWERS.map((a) => `${a}\n`).join('') });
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
