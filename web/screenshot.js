// The screenshot button and keys: the PNG the native snapshot writer makes,
// 8-bit palettized, the picture's own colour indices with the colour
// registers as its palette, through the fast-png encoder (npm). The
// program's snapshot writer hands over both (platform/web/page_snapshot.cpp).
import { encode } from 'fast-png';

import { colourTable } from './recorder.js';

// `palette`: 256 colours, 3 bytes each (red, green, blue).
export function palettizedPng(indices, width, height, palette) {
  const png = encode({ width, height, data: indices, channels: 1, depth: 8, palette: colourTable(palette) });
  return new Blob([png], { type: 'image/png' });
}
