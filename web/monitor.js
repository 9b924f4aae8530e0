// A view's monitor: the PC's picture at its own size (the program's pixels,
// as it hands them over) and how the page shows it in the box it has.
//
// A whole multiple of the picture keeps every pixel the same size, so it is
// the default wherever it fills the box well. Between whole multiples the
// picture is drawn "sharp": scaled by a whole factor at or above the size
// wanted, nearest-neighbour, then smoothly to the box, so each pixel keeps
// nearly the same size and only its edges are blended. The text screen's
// 720x400 fills the monitor's 4:3 the same way. `wholeOnly` asks for whole
// multiples alone (the text screen then keeps its square pixels).

// A PC monitor's picture is 4:3, whatever the mode's count of pixels.
const MONITOR_ASPECT = 4 / 3;
// A whole multiple is chosen while it fills at least this much of the
// width the box allows; below that, the picture would look lost in it.
const WHOLE_FILLS = 0.9;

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
    this.factor = null;  // the sharp canvas's whole factors {x, y}, while the picture is drawn sharp
    this.onFirstPicture = null;  // called once a picture has something on it
    this.paints = 0;
    this.paintedAt = null;  // the PC's time (ms) of the picture shown
    new ResizeObserver(() => this.fit()).observe(box);
  }

  // The canvas holding the picture at the PC's own size now.
  get pixels() { return this.factor ? this.source : this.picture; }

  // The scale for the box's size now. A hidden box has none and keeps its last.
  fit() {
    // With their fractions: clientWidth and clientHeight round, and a box
    // half a pixel short of a multiple would get the larger one.
    const { width, height } = this.box.getBoundingClientRect();
    if (width === 0 || height === 0) return;
    const ratio = window.devicePixelRatio || 1;  // device pixels are what stay sharp
    const w = this.picture.width, h = this.picture.height;
    const boxW = width * ratio, boxH = height * ratio;
    const frameW = Math.min(boxW, boxH * MONITOR_ASPECT), frameH = frameW / MONITOR_ASPECT;
    const squarePixels = Math.abs(w * 3 - h * 4) === 0;
    const whole = squarePixels ? Math.floor(frameW / w) : Math.floor(Math.min(boxW / w, boxH / h));
    const useWhole = whole >= 1 && (this.wholeOnly ? true : squarePixels && whole * w >= WHOLE_FILLS * frameW);
    if (useWhole) {
      if (this.factor) this.pictureContext.drawImage(this.source, 0, 0);
      this.factor = null;
      this.place(this.picture, (w * whole) / ratio, (h * whole) / ratio);
      this.sharp.hidden = true;
      this.picture.hidden = false;
      return;
    }
    const factor = { x: Math.max(1, Math.ceil(frameW / w)), y: Math.max(1, Math.ceil(frameH / h)) };
    if (this.sharp.width !== w * factor.x || this.sharp.height !== h * factor.y) {
      this.sharp.width = w * factor.x;
      this.sharp.height = h * factor.y;
    }
    if (!this.factor) this.sourceContext.drawImage(this.picture, 0, 0);
    this.factor = factor;
    this.place(this.sharp, frameW / ratio, frameH / ratio);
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
    if (!image || image.data.buffer !== buffer || image.data.byteOffset !== at || image.width !== width || image.height !== height)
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
