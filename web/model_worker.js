// The model reader's worker: one model, then the page ends it. The page
// ends it sooner when the library takes longer than the time limit
// (web/model_import.js); its memory is the reader's, which has a maximum.
/* global modelShape */
importScripts('model_shape.js');

const FOLDER = '/model';

onmessage = async ({ data: { name, files, dots, up } }) => {
  let reader;
  try {
    reader = await modelShape({ print: () => {}, printErr: () => {} });
    // The model and the files given with it, in a folder of their own: the
    // library reads references (an OBJ's materials, a glTF's buffers) there.
    reader.FS.mkdir(FOLDER);
    for (const file of files) reader.FS.writeFile(`${FOLDER}/${file.name}`, file.bytes);
    const failed = reader.ccall('model_to_dots', 'number', ['string', 'string', 'number', 'number'],
      [`${FOLDER}/${name}`, '/model.dot', dots, up]);
    const line = reader.ccall('model_line', 'string', [], []);
    if (failed) postMessage({ problem: line });
    else postMessage({ line, bytes: reader.FS.readFile('/model.dot') });
  } catch (error) {
    // The library crashed (a wasm trap, its recursion beyond the stack), as
    // the tool's child dies of a signal.
    const what = error && error.message ? error.message : String(error);
    postMessage({ problem: `the model library failed on ${name} (${what}); the file is damaged or not supported` });
  }
};
