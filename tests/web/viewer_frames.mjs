// The page's viewer against the native one: a picture the page showed at a
// moment of the PC's clock must be one of the native viewer's pictures of
// the same object a little before that moment (the page's PC can only fall
// behind: a refresh the browser misses, a busy main thread or machine or
// the test reading the canvas, is a frame of the animation drawn later).
import assert from 'node:assert/strict';
import { nativeRun } from './native.mjs';
import { samePicture } from './pictures.mjs';

// The native frames compared reach back that far.
const BEFORE_MS = 1200, FRAMES = 100;  // 1.4 s at 70 Hz, 1.7 s at 60 Hz

export function pixelsDiffering(a, b) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let n = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) n++;
  }
  return n;
}

/** The native viewer's pictures of `object` (a path) from a little before `momentMs` on. */
export function nativeFrames(object, momentMs) {
  const names = Array.from({ length: FRAMES }, (_, i) => `f${String(i).padStart(2, '0')}`);
  const keys = `{wait ${Math.max(0, momentMs - BEFORE_MS)}ms}${names.map((n) => `{snap ${n}}`).join('')} `;
  const run = nativeRun('kuglario', keys, { args: [object] });
  return names.map((n) => run.snap(n));
}

/** Fails unless each of `samples` (web.canvas()'s) is a native picture of `object` near its moment. */
export function assertNativePictures(web, object, samples) {
  for (const picture of samples) {
    const shown = Math.round(picture.paintedAt);
    const frames = nativeFrames(object, shown);
    if (frames.some((frame) => samePicture(picture, frame))) continue;
    // The page draws only while the program waits for the retrace: no frame is torn.
    const [differing, nearest] = frames.map((frame) => [pixelsDiffering(picture, frame), frame])
      .sort((a, b) => a[0] - b[0])[0];
    assert.fail(`the viewer's picture shown at ${shown} ms is none of the native ones near it ` +
      `(${differing} pixels differ from the nearest; in ${web.writeMismatch(`viewer at ${shown} ms`, picture, nearest)})`);
  }
}
