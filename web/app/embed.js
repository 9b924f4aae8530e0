// The viewer alone in a page of its own, for an <iframe> elsewhere:
// embed.html#dot=B64 shows that object's turning balls filling the frame, at
// the page's sharp scaling; &title=1 keeps the viewer's title and closing
// line, which are otherwise hurried over unseen. A click or a key starts it
// again. It loads the viewer and its monitor, nothing of the page's folder,
// other programs or packages.
import { Monitor } from '../monitor.js';
import { run } from '../pc.js';
import { objectOfHash } from './link.js';

const screen = document.querySelector('.screen');
const message = document.querySelector('.message');
const monitor = new Monitor(screen);
let withTitle = false;  // &title=1 in the address
// The embedded viewer keeps no folder: its object is given beside it.
const NO_FOLDER = { store: { list: async () => [], read: async () => null, change: async () => {} } };
const OPAQUE_BLACK = 0xFF000000;  // as the monitor has it
const TEXT_SCREEN_WIDTH = 720;  // the text mode's 80 columns of 9 pixels, where graphics have 320
const PATH = '/object.dot';

let current = null;  // the run on the frame
let hurrying = false;  // the title's part, passed over

// The balls' pictures: those of the text screen, and the black before the
// first balls, are passed over while hurrying.
const shown = {
  show(buffer, at, width, height, y0, y1, pcMs) {
    if (hurrying) {
      const rows = new Uint32Array(buffer, at, width * height);
      if (width === TEXT_SCREEN_WIDTH || !rows.some((pixel) => pixel !== OPAQUE_BLACK)) return;
      hurrying = false;
      y0 = 0;
      y1 = height;
    }
    monitor.show(buffer, at, width, height, y0, y1, pcMs);
  },
  useFitRule: (rule) => monitor.useFitRule(rule),
};

async function start() {
  const linked = objectOfHash(location.hash);
  if (!linked || linked.error) {
    message.textContent = linked ? linked.error : 'No object: give it as embed.html#dot=B64 (see the README)';
    return;
  }
  current?.stop();
  withTitle = !['', '0', null].includes(new URLSearchParams(location.hash.slice(1)).get('title'));
  hurrying = !withTitle;
  monitor.clear();
  message.textContent = '';
  const lines = [];
  const me = await run('kuglario', {
    args: [PATH], files: { [PATH]: linked.bytes }, folder: NO_FOLDER, monitor: shown,
    hurry: () => hurrying,
    print: (line) => lines.push(line),
    // A damaged object: what the viewer said, which its hurried text screen did not show.
    onExit: (status) => { if (current === me && status !== 0) message.textContent = lines.join(' '); },
  });
  current = me;
}

// With the title kept, a key ends the balls as in the viewer (the closing
// line follows), and one after the end starts again; a click always does.
function again(event) {
  if (event.type === 'keydown' && withTitle && current?.running) {
    if (current.keyDown(event)) event.preventDefault();
    return;
  }
  start();
}
screen.addEventListener('click', again);
screen.addEventListener('keydown', again);
window.addEventListener('hashchange', start);
window.dots = { state: { get picture() { return monitor.pixels; }, get paintedAt() { return monitor.paintedAt; },
  get running() { return Boolean(current?.running); } } };
start();
