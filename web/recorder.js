// The record button: every picture the monitor shows, with its colour
// registers, as an animated GIF through the gifenc encoder (npm). The
// backend lays the pictures out as DOSVGA_RECORD does (640x480, the text
// screen at 4:3), so a recording goes on across a mode change.
import { GIFEncoder } from './gifenc.esm.js';

const MIN_DELAY_MS = 20;  // GIF players show a frame for at least 2/100 s

export class Recorder {
  constructor() {
    this.frames = null;
  }

  get recording() { return this.frames !== null; }

  start() { this.frames = []; }

  // `colours`: the 256 colours of the indices, 4 bytes each (red, green, blue, alpha).
  frame(indices, colours, width, height) {
    if (!this.frames) return;
    const palette = [];
    for (let i = 0; i < 256; i++) palette.push([colours[i * 4], colours[i * 4 + 1], colours[i * 4 + 2]]);
    this.frames.push({ indices: indices.slice(), palette, width, height, time: performance.now() });
  }

  // The GIF of what was shown since start(), as a Blob (null when nothing was).
  stop() {
    const frames = this.frames;
    this.frames = null;
    if (!frames || !frames.length) return null;
    const gif = GIFEncoder();
    const end = performance.now();
    let owed = 0;  // time of frames too short to show, added to the next one
    frames.forEach((f, i) => {
      const shown = (i + 1 < frames.length ? frames[i + 1].time : end) - f.time + owed;
      if (shown < MIN_DELAY_MS && i + 1 < frames.length) {
        owed = shown;
        return;
      }
      owed = 0;
      gif.writeFrame(f.indices, f.width, f.height, { palette: f.palette, delay: Math.round(shown), repeat: 0 });
    });
    gif.finish();
    return new Blob([gif.bytes()], { type: 'image/gif' });
  }
}
