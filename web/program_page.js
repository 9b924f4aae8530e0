// The page of one program of a user's own (dosvga_add_page): its screen
// with the PC's keyboard, the bar's tools, the on-screen keys and typing
// line, and the folder as its current directory, from the site's own
// modules. window.dots.state tells a test what the program is doing, as on
// the site's page.
import { Folder, nameProblem, ownFolder } from './files.js';
import { FolderList, reason } from './folder_list.js';
import { Monitor } from './monitor.js';
import { run } from './pc.js';
import { Recorder } from './recorder.js';
import { Speaker } from './speaker.js';
import { TypedKeys } from './typed_keys.js';
import { download, onScreenKeys, pcKeyDown, saveSnapshot as snapshotSaved, showStatus, toggleFullscreen as fullscreenToggled, toolButton, typingLine } from './view_controls.js';

/** @type {(id: string) => any} The page's element of that id, whichever kind it is. */
const $ = (id) => document.getElementById(id);
const program = document.body.dataset.program;

const speaker = new Speaker();
const recorder = new Recorder();
const folder = new Folder();
const monitor = new Monitor($('screen'));
let current = null;  // the program's run
let exitStatus = null;
let firstPictureMs = null;
let screenshots = 0, recordings = 0;

const status = (text) => showStatus($('status'), text);

const folderList = new FolderList($('files'), $('folder-sort'), folder, { status, download, changed: () => showFolder() });
const owned = ownFolder(() => { $('folder-busy').hidden = false; }).then(() => {
  $('folder-busy').hidden = true;
  navigator.storage?.persist?.().catch(() => {});
});

async function showFolder() {
  await owned;
  try {
    folderList.show(await folder.list());
  } catch (error) {
    status(`The folder could not be read: ${reason(error)}`);
  }
}

// Files of the user's, by the upload link or dropped on the page, into the folder.
async function takeFiles(files) {
  await owned;
  const outcomes = [];
  for (const file of files) {
    const problem = nameProblem(file.name);
    if (problem) {
      outcomes.push(`${file.name} was not kept: ${problem}`);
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
$('upload').addEventListener('change', () => takeFiles($('upload').files));
document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', (event) => {
  event.preventDefault();
  takeFiles(event.dataTransfer.files);
});

async function start() {
  current?.stop();
  current = null;
  typed.clear();
  await owned;
  exitStatus = null;
  firstPictureMs = null;
  $('restart').hidden = true;
  $('terminal').textContent = '';
  monitor.clear();
  monitor.onFirstPicture = () => { firstPictureMs = performance.now(); };
  const lines = [];
  const me = await run(program, {
    speaker,
    monitor,
    folder,
    recording: () => recorder.recording,
    onGifFrame: (frame) => recorder.frame(frame),
    onSnapshot: saveSnapshot,
    print: (line) => {
      lines.push(line);
      $('terminal').textContent = lines.join('\n');
    },
    onSync: (error) => {
      if (error) status(`What the program wrote could not be kept: ${reason(error)}`);
      showFolder();
    },
    onExit: (statusCode) => {
      if (current !== me) return;
      exitStatus = statusCode;
      if (folder.program === me) folder.program = null;
      $('restart').hidden = false;
      showFolder();
    },
  });
  current = me;
  if (me.running) folder.program = me;
}

// --- the bar's tools and the window's keys, as the site's views have them ---

function toggleFullscreen() { return fullscreenToggled($('screen'), status); }
document.addEventListener('fullscreenchange', () => monitor.fit());

function screenshot() {
  if (current && current.screenshot(screenshots + 1)) screenshots++;
  else status('no picture to save');
}

function saveSnapshot(...picture) { return snapshotSaved(status, ...picture); }

function toggleRecording() {
  if (!recorder.recording) {
    recorder.start();
    $('record').textContent = 'Stop recording';
    return;
  }
  current?.endRecording();
  const gif = recorder.stop();
  $('record').textContent = 'Record';
  if (gif) download(current ? current.recordingName(++recordings) : `${program}.gif`, gif);
}

const WINDOW_COMMANDS = { fullscreen: toggleFullscreen, screenshot, record: toggleRecording };

const tool = (id, action) => toolButton($(id), action, () => $('screen').focus());
tool('fullscreen', toggleFullscreen);
tool('screenshot', screenshot);
tool('record', toggleRecording);
tool('restart', start);
tool('show-keys', () => showKeys(!document.body.classList.contains('keys-shown')));

$('screen').addEventListener('keydown', (event) => pcKeyDown(event, current, WINDOW_COMMANDS));
$('screen').addEventListener('pointerdown', () => $('screen').focus());

// --- the on-screen keys and the typing line (key-script keys), at the pace the program takes them ---

// Until a run has started, typed keys wait for it.
const typed = new TypedKeys((keys) => (current ? current.type(keys) : -1));
function type(keys) {
  speaker.unlock();
  typed.keys(keys);
}
const clearLine = typingLine($('type-line'), typed, type, () => speaker.unlock());
onScreenKeys(document, type, clearLine);

function showKeys(on) {
  document.body.classList.toggle('keys-shown', on);
  $('show-keys').setAttribute('aria-pressed', String(on));
  monitor.fit();
}
showKeys(matchMedia('(pointer: coarse), (max-width: 700px)').matches);

document.addEventListener('keydown', () => speaker.unlock(), true);
document.addEventListener('pointerdown', () => speaker.unlock());

window.dots = {
  state: {
    program,
    get running() { return Boolean(current && current.running && !current.paused); },
    get exitStatus() { return exitStatus; },
    get firstPictureMs() { return firstPictureMs; },
    get paints() { return monitor.paints; },
    get paintedAt() { return monitor.paintedAt; },
    get picture() { return monitor.pixels; },
    speaker,
  },
  folder,
};

document.title = program;
showFolder();
addEventListener('load', () => { if (document.activeElement === document.body) $('screen').focus(); });
start();
