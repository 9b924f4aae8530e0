// A PCX picture for the converter's tests, made here rather than kept as a file.
import { Buffer } from 'node:buffer';

const WIDTH = 320, HEIGHT = 200;

/** A 320x200 256-colour PCX, run-length encoded as the format has it. */
export function pcx(pixel, palette) {
  const header = Buffer.alloc(128);
  [10, 5, 1, 8].forEach((b, i) => header.writeUInt8(b, i));
  [0, 0, WIDTH - 1, HEIGHT - 1, 72, 72].forEach((v, i) => header.writeUInt16LE(v, 4 + 2 * i));
  header.writeUInt8(1, 65);  // planes
  header.writeUInt16LE(WIDTH, 66);  // bytes a line
  header.writeUInt16LE(1, 68);  // a palette of colours
  const data = [];
  for (let y = 0; y < HEIGHT; y++) {
    const row = Array.from({ length: WIDTH }, (_, x) => pixel(x, y));
    for (let x = 0; x < WIDTH;) {
      let run = 1;
      while (x + run < WIDTH && run < 63 && row[x + run] === row[x]) run++;
      if (run > 1 || row[x] >= 0xc0) data.push(0xc0 | run, row[x]);
      else data.push(row[x]);
      x += run;
    }
  }
  return Buffer.concat([header, Buffer.from(data), Buffer.from([0x0c]), Buffer.from(palette)]);
}

// 320x200, every colour, none repeating in a simple way.
export const PICTURE = pcx((x, y) => (x * 7 + y * 3 + ((x * y) >> 5)) & 255,
  Array.from({ length: 768 }, (_, i) => (i * 5) & 255));
