// The editor in the page shows what the native editor shows headless for
// the same keys: the banner, the start screen, a built and turned object,
// the help screen; the speaker's tone at 100 dots; its end leaves its line
// on the page's terminal; the monitor's screenshot and record buttons; a
// screenshot is the native snapshot of the same picture.
import assert from 'node:assert/strict';
import { nativeRun } from './native.mjs';
import { decodeIndexedPng, gifPictures, readIndexedPng, sameIndexedPng, samePicture } from './pictures.mjs';
import { webTest } from './web_test.mjs';

// Build three dots and move them apart: create, move, create, move.
const BUILD = 'c6666c8888c++++';

const native = (keys) => nativeRun('talmorix', `${keys}{snap end}`).snap('end');

webTest('screens equal the native ones', async (web) => {
  await web.open('editor');
  await web.waitForPicture(native(''), { what: 'the banner' });
  await web.keys(' ');
  await web.waitForPicture(native(' '), { what: 'the start screen' });
  await web.keys(BUILD);
  await web.waitForPicture(native(` ${BUILD}`), { what: 'the built object' });
  // Rotation about x for exactly one frame: one key is handled per frame,
  // so both go into the keyboard in one task of the page, as a key script
  // queues them (typed one by one, a busy browser may let frames pass between).
  await web.js(() => {
    const screen = document.getElementById('editor-screen');
    for (const [key, shiftKey] of [['x', false], ['X', true]])
      screen.dispatchEvent(new KeyboardEvent('keydown', { code: 'KeyX', key, shiftKey, bubbles: true, cancelable: true }));
  });
  await web.waitForPicture(native(` ${BUILD}xX`), { what: 'the turned object' });
  await web.keys('?');
  await web.waitForPicture(native(` ${BUILD}xX?`), { what: 'the help screen' });
});

// Before the page's scripts: the tones its audio context plays, as window.tones ({hz, start, end}).
function recordTones() {
  window.tones = [];
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const node = create.call(this), tone = {};
    const start = node.start, stop = node.stop;
    node.start = function (...args) {
      Object.assign(tone, { hz: node.frequency.value, start: performance.now() });
      window.tones.push(tone);
      return start.apply(this, args);
    };
    node.stop = function (...args) {
      tone.end = performance.now();
      return stop.apply(this, args);
    };
    return node;
  };
}

webTest('the speaker sounds a second at a hundred dots', async (web) => {
  await web.page.evaluateOnNewDocument(recordTones);
  await web.open('editor');
  await web.keys(' ');
  await web.waitFor('window.dots.state.paintedAt > 0', { what: 'the start screen' });
  for (let i = 0; i < 11; i++) {  // 99 dots more, a few at a time: the PC keeps 15 keys
    const paints = await web.state('paints');
    await web.keys('c'.repeat(9));
    // Each dot changes the count on the screen: a picture a key.
    await web.waitFor(`window.dots.state.paints >= ${paints + 9}`, { what: 'the dots to be made' });
  }
  assert.equal(await web.js(() => window.tones.length), 0);
  await web.keys('c');
  await web.waitFor('window.tones.length > 0 && window.tones[0].end', { timeout: 5000, what: 'a tone to start and stop' });
  const tone = await web.js(() => window.tones[0]);
  assert.ok(Math.abs(tone.end - tone.start - 1000) <= 150, `a tone of ${tone.end - tone.start} ms`);
  await web.keys('q');
  await web.waitFor('window.dots.state.exitStatus === 0', { what: 'the editor to end' });
  assert.equal(await web.text('editor-terminal'), 'TALMORIX  successfully terminated');
});

// (what the browser has, set up before the page's scripts)
const AUDIO_WANTING = [
  ['no Web Audio', () => { delete window.AudioContext; delete window.webkitAudioContext; }],
  ['only the prefixed audio context of older Safari', () => {
    const Standard = window.AudioContext;
    window.contextsMade = 0;
    window.webkitAudioContext = class extends Standard {
      constructor(...args) {
        super(...args);
        window.contextsMade++;
      }
    };
    delete window.AudioContext;
  }],
];

webTest('without Web Audio the keys reach the program; a refused fullscreen is a status', async (web) => {
  const built = nativeRun('talmorix', ` ${BUILD}{snap end}`).snap('end');
  for (const [what, setUp] of AUDIO_WANTING) {
    await web.page.evaluateOnNewDocument(setUp);
    await web.page.evaluateOnNewDocument(() => {
      Element.prototype.requestFullscreen = () => Promise.reject(new DOMException('Fullscreen is not allowed.', 'NotAllowedError'));
    });
    await web.open('editor');
    await web.keys(` ${BUILD}`);
    await web.waitForPicture(built, { what: `the built object with ${what}` });
    if (what.includes('prefixed')) assert.equal(await web.js(() => window.contextsMade), 1, 'the prefixed context is made');
    await web.click('#editor-fullscreen');
    await web.waitFor("document.getElementById('editor-status').textContent.startsWith('Fullscreen was refused: NotAllowedError')",
      { what: 'the refusal in the status line' });
    await web.closeTab();  // the next row's set-up on a page of its own
    await web.newTab();
  }
});

webTest('a screenshot and a recording of what is shown', async (web) => {
  await web.open('editor');
  await web.waitFor('window.dots.state.paintedAt > 0', { what: 'the banner' });
  await web.click('#editor-record');  // from the banner, in text mode, on into the graphics
  await web.keys(' xyz');
  // A second of the object turning on the PC's clock.
  const turning = await web.state('paintedAt');
  await web.waitFor(`window.dots.state.paintedAt >= ${turning + 1000}`, { what: 'the object to turn a while' });
  let atStop;
  // The canvas read in the task that stops the recording: the picture the GIF ends with.
  const [gif] = await web.downloads(async () => {
    atStop = await web.canvas("document.getElementById('editor-record').click()");
  }, 'talmorix-001.gif');
  const { width, height, shown } = gifPictures(gif);
  assert.deepEqual([width, height], [640, 480], 'laid out as DOSVGA_RECORD does');
  assert.ok(shown.length > 10, 'a frame a refresh while the object turns');
  assert.ok(shown.every((frame, i) => i === 0 || !frame.rgb.equals(shown[i - 1].rgb)), 'a picture shown again is one frame');
  assert.ok(shown.every((frame) => frame.delay >= 2), 'no frame shorter than browsers play');
  assert.deepEqual([atStop.width, atStop.height], [320, 240]);
  const last = { width: 640, height: 480, rgb: shown.at(-1).rgb };
  const expected = { width: 640, height: 480, rgb: doubled(atStop) };
  if (!samePicture(last, expected)) {
    assert.fail(`the GIF does not end with the picture on the canvas, doubled (in ${web.writeMismatch('GIF end', last, expected)})`);
  }
  const png = await web.download('talmorix-001.png', { click: '#editor-screenshot' });
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [320, 240]);
});

function doubled({ width, height, rgb }) {
  const out = Buffer.alloc(width * height * 12);
  for (let y = 0; y < height * 2; y++) {
    for (let x = 0; x < width * 2; x++) {
      const from = ((y >> 1) * width + (x >> 1)) * 3;
      rgb.copy(out, (y * width * 2 + x) * 3, from, from + 3);
    }
  }
  return out;
}

// Native snapshots half a cursor blink apart (8 refreshes at 70 Hz) over two
// character blinks: every look the text screen has while nothing is typed.
const BLINK_SNAPS = 9;
const BLINKING = Array.from({ length: BLINK_SNAPS }, (_, i) => `{snap p${i}}{wait 57ms}`).join('');

webTest('a screenshot is the native snapshot', async (web) => {
  // Same size, indices and palette as the native snapshot of the same blink
  // phase; in text mode its text beside it.
  await web.open('editor');
  const take = { button: () => web.click('#editor-screenshot'), 'Ctrl+F5': () => web.chord('{Ctrl}{F5}') };
  let typed = '';
  const cases = [
    { keys: '', how: 'button', size: [720, 400], withText: true },            // the banner, in text mode
    { keys: ` ${BUILD}`, how: 'Ctrl+F5', size: [320, 240], withText: false },  // a built object, in the graphics mode
  ];
  for (const [i, { keys, how, size, withText }] of cases.entries()) {
    typed += keys;
    const run = nativeRun('talmorix', typed + BLINKING);
    await web.keys(keys);
    await web.waitForPicture(run.snap('p0'), { what: `the picture after '${typed}'` });
    const name = `talmorix-${String(i + 1).padStart(3, '0')}`;
    const files = await web.downloads(take[how], `${name}.png`, ...(withText ? [`${name}.txt`] : []));
    const actual = decodeIndexedPng(files[0], `${name}.png`);
    const phases = Array.from({ length: BLINK_SNAPS }, (_, p) => readIndexedPng(run.snapPath(`p${p}.png`)));
    assert.deepEqual([actual.width, actual.height], size, `${name}.png by ${how}`);
    assert.equal(actual.palette.length, 256, 'every colour register in the palette');
    if (!phases.some((phase) => sameIndexedPng(actual, phase))) {
      const dir = web.writeFiles({ [`${name}-ACTUAL.png`]: files[0] });
      assert.fail(`${name}.png (by ${how}) is no native snapshot (in ${dir}; the native ones in ${run.snapPath('')})`);
    }
    if (withText) assert.equal(files[1].toString(), run.file('snaps/p0.txt').toString());
  }
});
