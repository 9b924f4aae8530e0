// Models given to the page become dot objects in the folder (NAME.dot), made
// by dotshape's own reading, sampling and fitting compiled for the web
// (shape/web/), in a worker per model (model_worker.js). The worker stands
// in for the tool's child process: it is ended at the tool's time limit,
// and its memory has a maximum; either way the status line says so.

// What the reader says of itself (model_facts.json, written at build time):
// the time limit, the memory maximum, the bounds of the dots, the model
// formats' name extensions. Fetched when a file first comes.
let facts = null;
export function modelFacts() {
  facts ??= fetch('model_facts.json').then((response) => {
    if (!response.ok) throw new Error(`model_facts.json: ${response.status}`);
    return response.json();
  });
  return facts;
}

// The tests' shorter time limit, in seconds; null for the tool's.
export const modelLimits = { seconds: null };

export function isModelName(name, { extensions }) {
  const dot = name.lastIndexOf('.');
  return dot > 0 && extensions.includes(name.slice(dot + 1).toLowerCase());
}

// The options the tool's users most need, asked once for the models of one
// drop: {dots, up} (up: 0 as the file says, 1 Y, 2 Z), or null when the
// dialog was cancelled.
export function askModelOptions(names, { dots }) {
  const dialog = /** @type {HTMLDialogElement} */ (document.getElementById('model-options'));
  const count = /** @type {HTMLInputElement} */ (dialog.querySelector('[name=dots]'));
  count.min = dots.least;
  count.max = dots.most;
  if (!count.value) count.value = dots.usual;
  dialog.querySelector('[data-part=names]').textContent = names.join(', ');
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => {
      if (dialog.returnValue !== 'make') return resolve(null);
      const asked = Math.round(Number(count.value));
      resolve({
        dots: Number.isFinite(asked) ? Math.min(dots.most, Math.max(dots.least, asked)) : dots.usual,
        up: Number(/** @type {HTMLSelectElement} */ (dialog.querySelector('[name=up]')).value),
      });
    }, { once: true });
    dialog.returnValue = '';
    dialog.showModal();
  });
}

// The model `file` into the bytes of its dot object and the status line
// ("spider.obj: 4,972 triangles → 100 dots"); `given` are all the files that
// came with it, which its references may name. Rejects with the line that
// says why not.
export async function modelToDots(file, given, options) {
  const { seconds, memoryMiB } = await modelFacts();
  const limit = modelLimits.seconds ?? seconds;
  const files = await Promise.all(given.map(async (f) =>
    ({ name: f.name, bytes: new Uint8Array(await f.arrayBuffer()) })));
  const worker = new Worker('model_worker.js');
  try {
    return await new Promise((resolve, reject) => {
      setTimeout(() => reject(new Error(`reading ${file.name} took longer than ${limit} s`)), limit * 1000);
      worker.onmessage = ({ data }) => (data.problem ? reject(new Error(data.problem)) : resolve(data));
      // An error the worker did not catch: the browser refused it the memory
      // the reader asks for at its start, or its files failed to load.
      worker.onerror = (event) => {
        event.preventDefault();
        reject(new Error(`the model reader failed on ${file.name} (${event.message || 'it could not start'}; `
          + `it may use up to ${memoryMiB} MiB)`));
      };
      worker.postMessage({ name: file.name, files, ...options });
    });
  } finally {
    worker.terminate();
  }
}

// The dot object's name: the model's, its extension changed.
export function dotNameOf(name) {
  const dot = name.lastIndexOf('.');
  return `${dot > 0 ? name.slice(0, dot) : name}.dot`;
}

// The models among `files` (all that came in one drop or choice) made into
// dot objects and written with `write(name, bytes)`, `say(line)` telling
// which is being read: which files were models, and each one's line for
// the status, with whether it was kept ({line, kept}).
export async function takeModels(files, write, say) {
  const known = await modelFacts();
  const models = files.filter((file) => isModelName(file.name, known));
  if (!models.length) return { models, outcomes: [] };
  const options = await askModelOptions(models.map((file) => file.name), known);
  if (!options) return { models, outcomes: models.map((file) => ({ line: `${file.name}: no dots made`, kept: false })) };
  const outcomes = [];
  for (const model of models) {
    say(`${model.name}: reading it…`);
    try {
      const { line, bytes } = await modelToDots(model, files, options);
      await write(dotNameOf(model.name), bytes);
      outcomes.push({ line, kept: true });
    } catch (error) {
      outcomes.push({ line: error.message, kept: false });
    }
  }
  return { models, outcomes };
}

// The file chooser offers the models too.
export async function offerModels(input) {
  const { extensions } = await modelFacts();
  input.accept = [input.accept, ...extensions.map((extension) => `.${extension}`)].filter(Boolean).join(',');
}
