// A view's monitor: the PC's picture at its own size (the program's pixels,
// as it hands them over) and how the page shows it in the box it has.
//
// Where the picture goes is the window's rule, asked of the program
// (platform/frame/fit_frame.h, web_fit_frame): a whole multiple where one
// fills the box well, every pixel the same size; otherwise the monitor's
// 4:3, drawn "sharp": scaled by a whole factor at or above the size wanted,
// nearest-neighbour, then smoothly to the box, so each pixel keeps nearly
// the same size and only its edges are blended. `wholeOnly` asks for whole
// multiples alone (the text screen then keeps its square pixels).

const OPAQUE_BLACK = 0xFF000000;  // red, green, blue 0 and alpha 255, as a little-endian word

export class Monitor {
  // `box`: the screen element holding canvas.picture and canvas.sharp.
  constructor(box) {
    this.box = box;
    this.picture = box.querySelector('canvas.picture');
    this.sharp = box.querySelector('canvas.sharp');
    // Desynchronized: a canvas reaches the screen without a trip through
    // the page's compositing on the main thread (half its work while
    // animating). Such a canvas is slow to read, so the sharp one is drawn
    // from a plain copy of the picture off the page.
    this.pictureContext = this.picture.getContext('2d', { alpha: false, desynchronized: true });
    this.sharpContext = this.sharp.getContext('2d', { alpha: false, desynchronized: true });
    this.source = document.createElement('canvas');
    this.source.width = this.picture.width;
    this.source.height = this.picture.height;
    this.sourceContext = this.source.getContext('2d', { alpha: false });
    this.image = null;  // the picture in the program's memory, as ImageData
    this.wholeOnly = false;
    // (areaW, areaH, width, height, wholeOnly) -> [x, y, w, h] in device
    // pixels: the program's fit rule, once a program runs (pc.js).
    this.fitRule = null;
    this.factor = null;  // the sharp canvas's whole factors {x, y}, while the picture is drawn sharp
    this.onFirstPicture = null;  // called once a picture has something on it
    this.paints = 0;
    this.paintedAt = null;  // the PC's time (ms) of the picture shown
    new ResizeObserver(() => this.fit()).observe(box);
  }

  // The program's rule of where the picture goes (pc.js), from now on.
  useFitRule(rule) {
    this.fitRule = rule;
    this.fit();
  }

  // The canvas holding the picture at the PC's own size now.
  get pixels() { return this.factor ? this.source : this.picture; }

  // The scale for the box's size now. A hidden box has none and keeps its last.
  fit() {
    // With their fractions: clientWidth and clientHeight round, and a box
    // half a pixel short of a multiple would get the larger one.
    const { width, height } = this.box.getBoundingClientRect();
    if (width === 0 || height === 0 || !this.fitRule) return;
    const ratio = window.devicePixelRatio || 1;  // device pixels are what stay sharp
    const w = this.picture.width, h = this.picture.height;
    const [, , fitW, fitH] = this.fitRule(Math.floor(width * ratio), Math.floor(height * ratio), w, h, this.wholeOnly);
    if (fitW % w === 0 && fitH % h === 0) {
      if (this.factor) this.pictureContext.drawImage(this.source, 0, 0);
      this.factor = null;
      this.place(this.picture, fitW / ratio, fitH / ratio);
      this.sharp.hidden = true;
      this.picture.hidden = false;
      return;
    }
    const factor = { x: Math.max(1, Math.ceil(fitW / w)), y: Math.max(1, Math.ceil(fitH / h)) };
    if (this.sharp.width !== w * factor.x || this.sharp.height !== h * factor.y) {
      this.sharp.width = w * factor.x;
      this.sharp.height = h * factor.y;
    }
    if (!this.factor) this.sourceContext.drawImage(this.picture, 0, 0);
    this.factor = factor;
    this.place(this.sharp, fitW / ratio, fitH / ratio);
    this.sharp.hidden = false;
    this.picture.hidden = true;
    this.drawSharp(0, h);
  }

  place(canvas, width, height) {
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
  }

  // Rows y0..y1-1 of the picture, nearest-neighbour onto the sharp canvas.
  drawSharp(y0, y1) {
    const { x, y } = this.factor;
    this.sharpContext.imageSmoothingEnabled = false;
    this.sharpContext.drawImage(this.source, 0, y0, this.source.width, y1 - y0,
      0, y0 * y, this.source.width * x, (y1 - y0) * y);
  }

  // Rows y0..y1-1 of the picture changed: `buffer` (the program's memory)
  // holds it from `at` on as RGBA. They go to the canvas straight from there.
  // It is the PC's picture of `pcMs` on its clock.
  show(buffer, at, width, height, y0, y1, pcMs) {
    const resized = this.picture.width !== width || this.picture.height !== height;
    if (resized) {
      for (const canvas of [this.picture, this.source]) {
        canvas.width = width;
        canvas.height = height;
      }
      y0 = 0;
      y1 = height;
    }
    const image = this.image;
    if (!image || image.data.buffer !== buffer || image.data.byteOffset !== at || image.width !== width ||
        image.height !== height)
      this.image = new ImageData(new Uint8ClampedArray(buffer, at, width * height * 4), width, height);
    // Into both while the scale may change with the size; then into the one in use.
    if (resized || !this.factor) this.pictureContext.putImageData(this.image, 0, 0, 0, y0, width, y1 - y0);
    if (resized || this.factor) this.sourceContext.putImageData(this.image, 0, 0, 0, y0, width, y1 - y0);
    if (resized) this.fit();
    else if (this.factor) this.drawSharp(y0, y1);
    if (this.onFirstPicture) {
      const rows = new Uint32Array(buffer, at + y0 * width * 4, (y1 - y0) * width);
      if (rows.some((pixel) => pixel !== OPAQUE_BLACK)) {
        this.onFirstPicture();
        this.onFirstPicture = null;
      }
    }
    this.paints++;
    this.paintedAt = pcMs;
  }

  // The monitor switched off for a new run: black, at the size it had.
  clear() {
    this.image = null;
    this.paints = 0;
    this.paintedAt = null;
    for (const [canvas, context] of [[this.picture, this.pictureContext], [this.source, this.sourceContext],
      [this.sharp, this.sharpContext]]) {
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvas.width, canvas.height);
    }
  }
}
