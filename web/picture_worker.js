// pcxshape as WebAssembly, in a worker of its own that the page ends when it
// takes too long: one picture's bytes in, the PCX's bytes and pcxshape's
// line out. Started only when a picture comes, so the programs' pages never
// load it.
/* global pcxshape */
importScripts('pcxshape.js');

// What the browser decodes for pcxshape: WebP, which the page has no reader
// of its own for, becomes a PNG of its pixels as they are, with no colour
// management.
async function asPng(bytes) {
  const bitmap = await createImageBitmap(new Blob([bytes]), { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  canvas.getContext('2d').drawImage(bitmap, 0, 0);
  bitmap.close();
  return new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
}

const isWebP = (b) => b.length >= 12 && String.fromCharCode(...b.subarray(0, 4)) === 'RIFF' &&
  String.fromCharCode(...b.subarray(8, 12)) === 'WEBP';

// In the worker's file system the picture and its PCX have the folder's
// names, so that pcxshape's line names them as the folder does.
self.onmessage = async ({ data: { name, pcxName, bytes } }) => {
  const lines = [];
  try {
    const webp = isWebP(bytes);
    if (webp) {
      try {
        bytes = await asPng(bytes);
      } catch {
        self.postMessage({ status: 1, lines: [`pcxshape: cannot read ${name}: damaged WebP data`] });
        return;
      }
    }
    const module = await pcxshape({
      noInitialRun: true,
      print: (line) => lines.push(webp ? line.replace(' PNG → ', ' WebP → ') : line),
      printErr: (line) => lines.push(line),
    });
    module.FS.mkdir('/picture');
    module.FS.chdir('/picture');
    module.FS.writeFile(name, bytes);
    const status = module.callMain([name, pcxName]);
    const pcx = status === 0 ? module.FS.readFile(pcxName) : null;
    self.postMessage({ status, lines, pcx }, pcx ? [pcx.buffer] : []);
  } catch (error) {
    self.postMessage({ status: 1, lines: [...lines, `pcxshape stopped: ${error?.message ?? error}`] });
  }
};
