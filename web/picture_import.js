// Pictures taken into the folder: a PNG, JPEG, GIF, BMP or WebP becomes
// NAME.pcx, the converter's kind, made by pcxshape compiled to WebAssembly
// (picture_worker.js), so that a PNG gives the bytes the native pcxshape
// gives with its defaults.

// The kinds taken, by their media types and name extensions (the installed
// app's manifest offers to open them too, app/make_manifest.mjs).
export const PICTURE_TYPES = {
  'image/png': ['.png'],
  'image/jpeg': ['.jpg', '.jpeg'],
  'image/gif': ['.gif'],
  'image/bmp': ['.bmp'],
  'image/webp': ['.webp'],
};
const PICTURE = new RegExp(`(${Object.values(PICTURE_TYPES).flat().map((e) => `\\${e}`).join('|')})$`, 'i');

// A picture's conversion is a second or two; one that goes on far longer is
// stuck, and its worker is ended.
const LONGEST_SECONDS = 60;

export const isPicture = (name) => PICTURE.test(name);

// The file chooser of `input` offers the pictures too.
export function offerPictures(input) {
  input.accept = [input.accept, ...Object.entries(PICTURE_TYPES).flat(2)].filter(Boolean).join(',');
}

// The folder's name for the picture's PCX: its name with .pcx for its own extension.
export const pcxName = (name) => name.replace(PICTURE, '.pcx');

// The PCX's bytes and pcxshape's line, or an error that is pcxshape's: its
// name "pcxshape", its message the line to tell.
function failure(message) {
  const error = new Error(message);
  error.name = 'pcxshape';
  return error;
}

export function pictureToPcx(name, bytes) {
  return new Promise((resolve, reject) => {
    const worker = new Worker('picture_worker.js');
    const timer = setTimeout(() => {
      worker.terminate();
      reject(failure(`${name} took more than ${LONGEST_SECONDS} s and was stopped`));
    }, LONGEST_SECONDS * 1000);
    const end = () => {
      clearTimeout(timer);
      worker.terminate();
    };
    worker.onmessage = ({ data: { status, lines, pcx } }) => {
      end();
      const said = lines.join(' ');
      if (status === 0 && pcx) resolve({ bytes: pcx, line: said });
      else reject(failure(said.replace(/^pcxshape: /, '') || `it failed on ${name}`));
    };
    worker.onerror = (event) => {
      end();
      event.preventDefault();
      reject(failure(`it could not run (${event.message || 'its worker failed'})`));
    };
    worker.postMessage({ name, pcxName: pcxName(name), bytes }, [bytes.buffer]);
  });
}
