// The record button: the monitor's pictures as an animated GIF through the
// gifenc encoder (npm). Which frames, their rectangles, delays and colour
// tables are the program's to say (platform/record/gif_frame_plan.h, on the
// PC's clock, as DOSVGA_RECORD has them); the recorder encodes each frame as
// it is given.
import { GIFEncoder } from 'gifenc';

// gifenc writes a frame's graphic control extension (8 bytes), then its image
// descriptor: the separator, then the frame's left and top (16 bits each),
// which it always sets to the corner.
const DESCRIPTOR_AT = 8, IMAGE_SEPARATOR = 0x2c;

// The colour table as both encoders take it (gifenc here, fast-png for
// screenshots): [red, green, blue] a colour.
export function colourTable(rgb) {
  const table = [];
  for (let i = 0; i < rgb.length; i += 3) table.push([rgb[i], rgb[i + 1], rgb[i + 2]]);
  return table;
}

// The largest GIF a recording makes: it is kept in the page's memory until
// it is saved, and the viewer's balls add about 1.9 MB a minute, so this is
// some quarter of an hour of them. Reached, the recording stops and is saved.
const LARGEST_GIF_MB = 32;

export class Recorder {
  constructor() {
    this.gif = null;
    this.frames = 0;
    this.limitBytes = LARGEST_GIF_MB << 20;
  }

  get recording() { return this.gif !== null; }

  // The recording has reached its bound: it takes no more frames.
  get full() { return this.gif !== null && this.gif.bytesView().length >= this.limitBytes; }
  get fullReason() { return `the recording reached its ${+(this.limitBytes / (1 << 20)).toFixed(2)} MB bound`; }

  start() {
    this.gif = GIFEncoder();
    this.frames = 0;
  }

  // A frame of the GIF: `pixels` (width x height indices, a view of the
  // program's memory) at x, y, shown delayCs hundredths; `palette` its own
  // colours (3 bytes each) or null for the file's; the first frame is the
  // whole canvas and its colours are the file's.
  frame({ pixels, x, y, width, height, delayCs, palette, first }) {
    const gif = this.gif;
    if (!gif || this.full) return;
    const at = gif.bytesView().length;
    gif.writeFrame(pixels, width, height, { palette: palette && colourTable(palette), delay: delayCs * 10, repeat: 0 });
    this.frames++;
    if (first || (x === 0 && y === 0)) return;
    const bytes = gif.bytesView();
    const d = at + DESCRIPTOR_AT;
    if (bytes[d] !== IMAGE_SEPARATOR) throw new Error('gifenc laid out a frame unlike the recorder expects');
    bytes[d + 1] = x & 0xff, bytes[d + 2] = x >> 8, bytes[d + 3] = y & 0xff, bytes[d + 4] = y >> 8;
  }

  // The GIF of the frames given since start(), as a Blob (null when there were none).
  stop() {
    const gif = this.gif;
    this.gif = null;
    if (!gif || this.frames === 0) return null;
    gif.finish();
    return new Blob([gif.bytesView()], { type: 'image/gif' });
  }
}
