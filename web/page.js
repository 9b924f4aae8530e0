// The page: three views (the editor, the viewer, the converter), the folder
// beside them, and the monitor's buttons. window.dots.state tells a test or a
// benchmark what the page is doing.
import { ConsoleScreen } from './console.js';
import { Folder, ownFolder } from './files.js';
import { FolderList, reason } from './folder_list.js';
import { Monitor, run } from './pc.js';
import { Recorder } from './recorder.js';
import { Speaker } from './speaker.js';

const $ = (id) => document.getElementById(id);
const TITLES = { editor: 'talmorix', viewer: 'kuglario', converter: 'brentavo' };

const monitor = new Monitor($('monitor'), $('monitor-box'));
const speaker = new Speaker();
const recorder = new Recorder();
const folder = new Folder();
const folderList = new FolderList($('files'), $('folder-sort'), folder, {
  status: (text) => status(text),
  download: (name, blob) => download(name, blob),
  changed: () => showFolder(),
});
const consoleScreen = new ConsoleScreen($('console-screen'), $('console-line'));
let current = null;  // the running program
let view = null;
let screenshots = 0;  // on this page, so that every download has a name of its own
let recordings = 0;
let starts = 0;  // programs asked for: only the last one asked runs

const state = {
  view: null,
  program: null,
  exitStatus: null,
  syncs: 0,             // times the folder was saved into the browser's storage
  firstPictureMs: null, // page time of the first painted picture with something on it
  // A program runs and takes the page's keys.
  get running() { return current !== null && current.running; },
  get paints() { return monitor.paints; },
  // The PC's clock (ms since it was switched on) when the picture on the canvas was shown.
  get paintedAt() { return monitor.paintedAt; },
  speaker,
};
window.dots = { state, folder };

function status(text) { $('status').textContent = text; }

function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

// --- the folder ---------------------------------------------------------------

// The example objects that came with the site, from its list of them.
const examples = fetch('examples/index.json').then((r) => r.json());

// Nothing touches the folder until this tab owns it (files.js). On this
// browser's first visit the examples are copied in, beside any files of
// the user's own; the browser is asked to keep the folder when space runs short.
const owned = ownFolder(() => { $('folder-busy').hidden = false; }).then(async () => {
  $('folder-busy').hidden = true;
  navigator.storage?.persist?.().catch(() => {});
  try {
    await folder.addExamples(await examples);
  } catch (error) {
    status(`The examples could not be put in the folder: ${reason(error)}`);
  }
});

async function showFolder() {
  await owned;
  let files;
  try {
    files = await folder.list();
  } catch (error) {
    status(`The folder could not be read: ${reason(error)}`);
    return;
  }
  folderList.show(files);
  const select = $('viewer-object');
  const chosen = select.value;
  const options = [
    ...files.filter(({ name }) => /\.dot$/i.test(name)).map(({ name }) => [name, `${name} (your folder)`]),
    ...(await examples).map((name) => [`examples/${name}`, `${name} (example)`]),
  ];
  select.replaceChildren(...options.map(([value, label]) => new Option(label, value)));
  if (options.some(([value]) => value === chosen)) select.value = chosen;
}

// Each file's outcome in the status line; one that was not taken, with its
// reason, stays there beside the others.
async function takeFiles(fileList) {
  await owned;
  const outcomes = [];
  for (const file of fileList) {
    if (!/\.(dot|pcx)$/i.test(file.name)) {
      outcomes.push(`${file.name}: only .dot and .pcx files are taken`);
      continue;
    }
    try {
      await folder.write(file.name, new Uint8Array(await file.arrayBuffer()));
      outcomes.push(`${file.name} is in the folder`);
    } catch (error) {
      outcomes.push(`${file.name} was not kept: ${reason(error)}`);
    }
  }
  if (outcomes.length) status(outcomes.join('; '));
  await showFolder();
}

$('upload').addEventListener('change', (event) => takeFiles(event.target.files));
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dropping');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dropping');
  takeFiles(event.dataTransfer.files);
});

// --- running the programs -------------------------------------------------------

function switchOff() {
  if (recorder.recording) stopRecording();
  if (current) current.stop();
  current = null;
  folder.program = null;
}

async function start(program, options) {
  switchOff();
  const ticket = ++starts;
  await owned;
  if (ticket !== starts) return null;  // another view was chosen meanwhile
  state.program = program;
  state.exitStatus = null;
  state.firstPictureMs = null;
  monitor.onFirstPicture = () => { state.firstPictureMs = performance.now(); };
  $('terminal').textContent = '';
  $('restart').hidden = true;
  const lines = [];
  const { onExit, monitor: onMonitor, ...rest } = options;
  const me = await run(program, {
    speaker,
    monitor: onMonitor ? monitor : null,
    recording: () => recorder.recording,
    onGifFrame: (frame) => recorder.frame(frame),
    onSnapshot: saveSnapshot,
    print: (line) => {
      lines.push(line);
      $('terminal').textContent = lines.join('\n');
    },
    ...rest,
    folder,
    onSync: (error) => {
      state.syncs++;
      if (error) status(`What the program wrote could not be kept: ${reason(error)}`);
      showFolder();
    },
    onExit: (status) => {
      if (current !== me) return;
      state.exitStatus = status;
      folder.program = null;
      state.syncs++;
      showFolder();
      if (onExit) onExit(status);
    },
  });
  if (ticket !== starts) {
    me.stop();
    return null;
  }
  current = me;
  folder.program = me;
  return me;
}

const views = {
  editor() {
    start('talmorix', { monitor: true, onExit: () => { $('restart').hidden = false; } });
  },
  viewer() {
    $('viewer-choice').hidden = false;
  },
  converter() {
    consoleScreen.reset();
    start('brentavo', {
      stdin: consoleScreen,
      stdout: (byte) => consoleScreen.write(byte),
      print: (line) => consoleScreen.append(`${line}\n`),
      onExit: () => { $('console-restart').hidden = false; },
    });
    $('console-line').focus();
  },
};

async function showView(name) {
  switchOff();
  view = name;
  state.view = name;
  for (const button of document.querySelectorAll('nav button'))
    button.setAttribute('aria-current', String(button.dataset.view === name));
  $('pc-view').hidden = name === 'converter';
  $('console-view').hidden = name !== 'converter';
  $('viewer-choice').hidden = true;
  $('console-restart').hidden = true;
  document.title = `${TITLES[name]} - Dot-object tool chain`;
  if (history.replaceState) history.replaceState(null, '', `#${name}`);
  views[name]();
  if (name !== 'converter') $('monitor').focus();
}

$('viewer-choice').addEventListener('submit', async (event) => {
  event.preventDefault();
  const choice = $('viewer-object').value;
  let files = {}, arg = choice;
  if (choice.startsWith('examples/')) {
    // Examples come with the site; they go beside the folder, not into it.
    const response = await fetch(choice);
    files = { [`/${choice}`]: new Uint8Array(await response.arrayBuffer()) };
    arg = `/${choice}`;
  }
  await start('kuglario', { monitor: true, args: [arg], files, onExit: () => { $('restart').hidden = false; } });
  $('monitor').focus();
});

for (const button of document.querySelectorAll('nav button'))
  button.addEventListener('click', () => showView(button.dataset.view));
$('restart').addEventListener('click', () => showView(view));
$('console-restart').addEventListener('click', () => showView('converter'));

// --- the monitor's buttons and keys -------------------------------------------------

// A browser may refuse (Firefox after a download, a phone's for anything
// but a video): the status line says so.
async function toggleFullscreen() {
  try {
    if (document.fullscreenElement) await document.exitFullscreen();
    else if ($('monitor-box').requestFullscreen) await $('monitor-box').requestFullscreen();
    else status('This browser shows nothing but videos fullscreen');
  } catch (error) {
    status(`Fullscreen was refused: ${reason(error)}`);
  }
}

// The program's snapshot of what the monitor shows, as PrintScreen in the
// window: NAME.png, and NAME.txt in text mode.
function screenshot() {
  if (current && current.screenshot(screenshots + 1)) screenshots++;
  else status('no picture to save');
}

// The encoder is loaded with the first screenshot, not with the page.
async function saveSnapshot(name, indices, width, height, palette, text) {
  const { palettizedPng } = await import('./screenshot.js');
  download(`${name}.png`, palettizedPng(indices, width, height, palette));
  if (text) download(`${name}.txt`, new Blob([text], { type: 'text/plain;charset=utf-8' }));
  status(`saved ${name}.png${text ? ` and ${name}.txt` : ''}`);
}

// The download is numbered as the window numbers its recordings.
function stopRecording() {
  if (current) current.endRecording();
  const gif = recorder.stop();
  $('record').textContent = 'Record';
  if (gif) download(current ? current.recordingName(++recordings) : `${state.program}.gif`, gif);
}

$('fullscreen').addEventListener('click', toggleFullscreen);
$('screenshot').addEventListener('click', screenshot);
$('record').addEventListener('click', toggleRecording);

function toggleRecording() {
  if (recorder.recording) return stopRecording();
  recorder.start();
  $('record').textContent = 'Stop recording';
}

// The page's own keys, as the window has them (the program's key table
// says which): the commands by the names it gives them.
const WINDOW_COMMANDS = { fullscreen: toggleFullscreen, screenshot, record: toggleRecording };
document.addEventListener('keydown', (event) => {
  speaker.unlock();
  const command = current && current.windowCommand(event);
  if (command) {
    event.preventDefault();
    if (!event.repeat) WINDOW_COMMANDS[command]();
    return;
  }
  // Keys typed into the page's own fields are theirs.
  if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) return;
  if (current && current.running && view !== 'converter' && current.keyDown(event)) event.preventDefault();
}, true);
document.addEventListener('pointerdown', () => speaker.unlock());

showFolder();
showView(location.hash.slice(1) in views ? location.hash.slice(1) : 'editor');
