// The record button: every picture the monitor shows, with its colour
// registers, as an animated GIF through the gifenc encoder (npm). The
// backend lays the pictures out as DOSVGA_RECORD does (640x480, the text
// screen at 4:3), so a recording goes on across a mode change. As the native
// recorder (platform/record/gif_recorder.cpp), it encodes each picture once
// the next one comes (a GIF frame's delay precedes its pixels), with the
// picture's own indices and colours: memory holds the GIF so far and two
// pictures. The backend hands over a picture only when it changed; one that
// returns to the picture written last (the one between gave way within
// MIN_DELAY_CS) is a one-pixel frame that carries its delay.
import { GIFEncoder } from 'gifenc';

// Browsers play a delay under 2/100 s as 1/10 s, so no frame is shorter:
// a picture replaced sooner gives way to its successor.
const MIN_DELAY_CS = 2;
// gifenc writes a frame's graphic control extension (8 bytes), then its image
// descriptor: the separator, then the frame's left and top (16 bits each),
// which it always sets to the corner.
const DESCRIPTOR_AT = 8, IMAGE_SEPARATOR = 0x2c;

const centiseconds = (ms) => Math.round(ms / 10);

function equal(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// The colour table as both encoders take it (gifenc here, fast-png for
// screenshots): [red, green, blue] a colour.
export function colourTable(rgb) {
  const table = [];
  for (let i = 0; i < rgb.length; i += 3) table.push([rgb[i], rgb[i + 1], rgb[i + 2]]);
  return table;
}

export class Recorder {
  constructor() {
    this.gif = null;
  }

  get recording() { return this.gif !== null; }

  start() {
    this.gif = GIFEncoder();
    this.width = 0;
    this.height = 0;
    this.pending = null;  // the picture shown now, not yet written (pendingRgb: its colours)
    this.pendingRgb = null;
    this.pendingStartCs = 0;
    this.written = null;  // the picture the GIF shows after its last frame
    this.writtenRgb = null;
    this.globalRgb = null;  // the first frame's colours: the GIF's own table
    this.globalTable = null;
  }

  // The monitor shows a new picture from now on. `indices`: width x height
  // bytes; `palette`: the colours of the indices, 3 bytes each (red, green,
  // blue). Both are the program's memory: they are copied.
  frame(indices, palette, width, height) {
    if (!this.gif) return;
    const nowCs = centiseconds(performance.now());
    if (!this.pending) {
      this.width = width;
      this.height = height;
      this.pending = new Uint8Array(width * height);
      this.written = new Uint8Array(width * height);
      this.pendingRgb = new Uint8Array(palette.length);
      this.writtenRgb = new Uint8Array(palette.length);
      this.rectangle = new Uint8Array(width * height);  // a frame's changed rectangle, row after row
      this.pendingStartCs = nowCs;
    } else if (nowCs - this.pendingStartCs >= MIN_DELAY_CS) {
      this.writePending(nowCs - this.pendingStartCs);
      this.pendingStartCs = nowCs;
    }
    this.pending.set(indices);
    this.pendingRgb.set(palette);
  }

  writePending(delayCs) {
    const gif = this.gif, w = this.width, h = this.height;
    const first = this.globalRgb === null;
    if (first) {
      this.globalRgb = this.pendingRgb.slice();
      this.globalTable = colourTable(this.globalRgb);
    }
    // The rectangle that differs from the picture before; the whole canvas
    // when the colours changed, since a GIF frame cannot recolour the rest.
    let x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (!first && equal(this.pendingRgb, this.writtenRgb)) {
      x0 = w, y0 = h, x1 = 0, y1 = 0;
      for (let y = 0; y < h; y++) {
        const row = y * w;
        let l = 0;
        while (l < w && this.pending[row + l] === this.written[row + l]) l++;
        if (l === w) continue;
        let r = w;
        while (this.pending[row + r - 1] === this.written[row + r - 1]) r--;
        x0 = Math.min(x0, l), x1 = Math.max(x1, r), y1 = y + 1;
        if (y0 === h) y0 = y;
      }
      if (x0 >= x1) x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // the same picture again: one pixel carries the delay
    }
    const rw = x1 - x0, rh = y1 - y0;
    let pixels = this.pending;
    if (rw !== w || rh !== h) {
      pixels = this.rectangle.subarray(0, rw * rh);
      for (let y = 0; y < rh; y++) pixels.set(this.pending.subarray((y0 + y) * w + x0, (y0 + y) * w + x1), y * rw);
    }
    const at = gif.bytesView().length;
    const palette = first ? this.globalTable : equal(this.pendingRgb, this.globalRgb) ? undefined : colourTable(this.pendingRgb);
    gif.writeFrame(pixels, rw, rh, { palette, delay: Math.min(delayCs, 0xffff) * 10, repeat: 0 });
    if (!first) {
      const bytes = gif.bytesView();
      const d = at + DESCRIPTOR_AT;
      if (bytes[d] !== IMAGE_SEPARATOR) throw new Error('gifenc laid out a frame unlike the recorder expects');
      bytes[d + 1] = x0 & 0xff, bytes[d + 2] = x0 >> 8, bytes[d + 3] = y0 & 0xff, bytes[d + 4] = y0 >> 8;
    }
    [this.written, this.pending] = [this.pending, this.written];
    this.writtenRgb.set(this.pendingRgb);
  }

  // The GIF of what was shown since start(), as a Blob (null when nothing was).
  stop() {
    const gif = this.gif;
    let blob = null;
    if (this.pending) {
      this.writePending(Math.max(MIN_DELAY_CS, centiseconds(performance.now()) - this.pendingStartCs));
      gif.finish();
      blob = new Blob([gif.bytesView()], { type: 'image/gif' });
    }
    this.gif = this.pending = this.written = this.rectangle = null;
    return blob;
  }
}
