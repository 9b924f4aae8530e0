// Pictures taken into the page's folder: a PNG, a JPEG, a GIF and a BMP
// become NAME.pcx through the page's pcxshape, byte for byte the native
// pcxshape's (the same readers); a WebP becomes a converter's picture too;
// a damaged one is named in the status line and nothing is kept. Then the
// converter reads what came.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { nativeDir, nativeProgram } from './native.mjs';
import { webTest } from './web_test.mjs';

// A picture made by ImageMagick in a folder of its own; its bytes.
function picture(name, convertArguments) {
  const dir = nativeDir('pcxshape');
  const made = spawnSync('convert', [...convertArguments, name], { cwd: dir, timeout: 60_000 });
  assert.equal(made.status, 0, made.stderr.toString());
  return { dir, bytes: fs.readFileSync(path.join(dir, name)) };
}

function nativePcx(dir, name, out) {
  const run = spawnSync(nativeProgram('pcxshape'), [name, out], { cwd: dir, timeout: 60_000 });
  assert.equal(run.status, 0, run.stderr.toString());
  return { bytes: fs.readFileSync(path.join(dir, out)), line: run.stdout.toString().trim() };
}

// Drops the files on the page at once, as a person drags several.
const drop = (web, files) => web.js((files) => {
  const transfer = new DataTransfer();
  for (const [name, base64] of files)
    transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
  document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
}, files.map(([name, bytes]) => [name, Buffer.from(bytes).toString('base64')]));

webTest('dropped pictures are the native pcxshape\'s PCX; a WebP comes too; a damaged one is refused', async (web) => {
  // 16:9 with transparency and an alpha edge: bars, resizing and colours all count.
  const png = picture('wide.png', ['-size', '640x360', '-seed', '3', 'plasma:fractal', '-alpha', 'set', '-channel', 'A',
    '-fx', 'i<40 ? 0 : 1', '+channel']);
  const others = [
    picture('photo.jpg', ['-size', '400x300', '-seed', '5', 'plasma:red-blue']),
    picture('tall.gif', ['-size', '200x500', '-seed', '6', 'plasma:']),
    picture('flat.bmp', ['-size', '320x200', 'xc:#204060', '-fill', '#e0c040', '-draw', 'circle 160,100 160,20']),
  ];
  const names = ['wide.png', 'photo.jpg', 'tall.gif', 'flat.bmp'];
  const expected = [png, ...others].map((p, i) => nativePcx(p.dir, names[i], names[i].replace(/\.\w+$/, '.pcx')));
  const webp = picture('logo.webp', ['-size', '300x300', 'xc:white', '-fill', '#0b3d91', '-draw', 'circle 150,150 150,30']);
  const damaged = Buffer.from(png.bytes.subarray(0, 600));

  await web.open('converter');
  await drop(web, [...[png, ...others].map((p, i) => [names[i], p.bytes]), ['logo.webp', webp.bytes], ['cut.png', damaged]]);
  for (const name of ['wide.pcx', 'photo.pcx', 'tall.pcx', 'flat.pcx', 'logo.pcx']) await web.waitForListed(name);
  const status = await web.text('converter-status');
  for (const [i, name] of names.entries()) {
    assert.deepEqual(await web.download(name.replace(/\.\w+$/, '.pcx')), expected[i].bytes, name);
    assert.ok(status.includes(expected[i].line), `${status} has "${expected[i].line}"`);
  }
  assert.ok(status.includes('logo.webp: 300x300 WebP → 240x200 of 320x200'), status);
  assert.ok(status.includes('cut.png was not kept: pcxshape: cannot read cut.png: damaged PNG data'), status);
  const listed = await web.listed();
  assert.ok(!listed.includes('cut.pcx') && !listed.includes('wide.png'), `listed: ${listed}`);
  const pcx = await web.download('logo.pcx');
  assert.equal(pcx.length > 128 + 769 && pcx[0] === 10 && pcx[3] === 8 && pcx[65] === 1, true, 'logo.pcx');
  assert.equal(pcx[pcx.length - 769], 0x0c, 'logo.pcx ends in its palette');

  // The converter takes the page's PCX as the native converter takes the native one.
  const answers = ['wide.pcx', 'wide.c', 'L', '0', '0', '319', '199'];
  const dir = nativeDir('brentavo', { 'wide.pcx': expected[0].bytes });
  const native = spawnSync(nativeProgram('brentavo'), [], { cwd: dir, timeout: 60_000, input: answers.map((a) => `${a}\n`).join('') });
  assert.equal(native.status, 0);
  assert.equal(native.stderr.toString(), '', 'no warning');
  await web.waitFor("document.getElementById('console-screen').textContent.includes('(filename.ext) : ')");
  await web.click('#console-line');
  for (const answer of answers) await web.keys(answer === 'L' ? answer : `${answer}{Enter}`);
  await web.waitFor('window.dots.state.exitStatus === 0', { what: 'the converter to end' });
  await web.waitForListed('wide.c');
  assert.deepEqual(await web.download('wide.c'), fs.readFileSync(path.join(dir, 'wide.c')));
});
