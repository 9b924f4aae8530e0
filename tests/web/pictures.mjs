// Pictures as the tests compare them: { width, height, rgb } with the RGB
// bytes row by row; PNG files (the native snapshots, the page's screenshots)
// and animated GIFs (the recordings) read back through the npm decoders.
import fs from 'node:fs';
import { decodePng, GifReader } from './packages.mjs';

export const samePicture = (a, b) => a.width === b.width && a.height === b.height && a.rgb.equals(b.rgb);

export function rgbOfRgba(rgba) {
  const rgb = Buffer.alloc(rgba.length / 4 * 3);
  for (let i = 0, o = 0; i < rgba.length; i += 4, o += 3) {
    rgb[o] = rgba[i];
    rgb[o + 1] = rgba[i + 1];
    rgb[o + 2] = rgba[i + 2];
  }
  return rgb;
}

/** A palettized 8-bit PNG (as the emulated PC writes them): { width, height, indices, palette }. */
export function decodeIndexedPng(bytes, what = 'the PNG') {
  const png = decodePng(bytes);
  if (!png.palette || png.depth !== 8) throw new Error(`${what}: not a palettized 8-bit PNG`);
  return { width: png.width, height: png.height, indices: Buffer.from(png.data), palette: png.palette };
}

export const readIndexedPng = (path) => decodeIndexedPng(fs.readFileSync(path), path);

export const sameIndexedPng = (a, b) => a.width === b.width && a.height === b.height && a.indices.equals(b.indices) &&
  JSON.stringify(a.palette) === JSON.stringify(b.palette);

/** A snapshot's picture: its indices through its palette. */
export function rgbOfPng(path) {
  const { width, height, indices, palette } = readIndexedPng(path);
  const rgb = Buffer.alloc(width * height * 3);
  indices.forEach((index, i) => rgb.set(palette[index] ?? [0, 0, 0], i * 3));
  return { width, height, rgb };
}

/** An animated GIF's pictures as a player shows them, each frame drawn over
 * the ones before: { width, height, shown: [{ delay (1/100 s), rgb }] }. */
export function gifPictures(bytes) {
  if (bytes.subarray(0, 6).toString('latin1') !== 'GIF89a') throw new Error('not a GIF89a');
  const reader = new GifReader(new Uint8Array(bytes));
  const canvas = new Uint8Array(reader.width * reader.height * 4);
  const shown = [];
  for (let i = 0; i < reader.numFrames(); i++) {
    reader.decodeAndBlitFrameRGBA(i, canvas);
    shown.push({ delay: reader.frameInfo(i).delay, rgb: rgbOfRgba(canvas) });
  }
  return { width: reader.width, height: reader.height, shown };
}
