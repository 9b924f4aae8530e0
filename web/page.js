// The page: three views (the editor, the viewer, the converter), each with
// its own program, kept while another view is shown (paused, its clock
// stopped), and the folder beside them. window.dots.state tells a test or a
// benchmark what the shown view is doing.
import { startApp } from './app/app.js';
import { ConsoleScreen } from './console.js';
import { takeEarlierFolder } from './earlier_folder.js';
import { Folder, nameProblem, ownFolder } from './files.js';
import { FolderList, reason, shownName, uploadSummary } from './folder_list.js';
import { offerModels, modelLimits, takeModels } from './model_import.js';
import { Monitor } from './monitor.js';
import { isPicture, offerPictures, pcxName, pictureToPcx } from './picture_import.js';
import { prepare, run } from './pc.js';
import { Recorder } from './recorder.js';
import { ScreenText } from './screen_text.js';
import { TypedKeys } from './typed_keys.js';
import { Speaker } from './speaker.js';
import { download, onScreenKeys, pcKeyDown, saveSnapshot as snapshotSaved, showStatus, toggleFullscreen as fullscreenToggled, toolButton, typingLine } from './view_controls.js';
import { EXAMPLE_PREFIX, ViewerChoice } from './viewer_choice.js';

// Each view's program.
const PROGRAMS = { editor: 'talmorix', viewer: 'kuglario', converter: 'brentavo' };
// The program of the view the page opens on (below: the one its address
// names, else the editor; a link's object is the viewer's) fetched and
// compiled from the start, while the rest of the page is made.
const opening = location.hash === '' ? 'editor' : location.hash.slice(1);
if (Object.hasOwn(PROGRAMS, opening)) prepare(PROGRAMS[opening]);

/** @type {(id: string) => any} The page's element of that id, whichever kind it is. */
const $ = (id) => document.getElementById(id);

const speaker = new Speaker();
const recorder = new Recorder();
const folder = new Folder();
const viewerChoice = new ViewerChoice($('viewer-object'));
const folderList = new FolderList($('files'), $('folder-sort'), folder, {
  status: (text) => status(text),
  download: (name, blob) => download(name, blob),
  changed: () => showFolder(),
});
let shown = null;  // the view on the page
let screenshots = 0;  // on this page, so that every download has a name of its own
let recordings = 0;
// The folder's turns: one run keeps what it wrote, then another reads it
// anew, before that one goes on (every run holds its own copy, see pc.js).
let folderTurn = Promise.resolve();

// The example objects that came with the site, from its list of them.
const examples = fetch('examples/index.json').then((r) => r.json());
// Meanwhile, before the folder is owned: its database opened, and the
// examples fetched if this browser's folder has not had them.
const earlyExamples = folder.examplesToAdd(examples).catch(() => null);

// Nothing touches the folder until this tab owns it (files.js): no program
// starts before. Then, on this browser's first visit, the examples are
// copied in, beside any files of the user's own (`owned`: both done), while
// the program starts; its first look at the folder waits for them
// (program_folder.js). The browser is asked to keep the folder when space runs short.
const ownership = ownFolder(() => { $('folder-busy').hidden = false; });
const owned = ownership.then(async () => {
  $('folder-busy').hidden = true;
  navigator.storage?.persist?.().catch(() => {});
  try {
    // What an earlier version of the page kept comes first, then the examples beside it.
    await takeEarlierFolder(folder.store);
    await folder.addExamples(await examples, earlyExamples);
  } catch (error) {
    status(`The folder could not be filled: ${reason(error)}`);
  }
});

// A view and its program: at most one run at a time, paused while the view is hidden.
class View {
  constructor(name, program, section) {
    this.name = name;
    this.program = program;
    this.section = section;
    this.run = null;
    this.exitStatus = null;
    this.firstPictureMs = null;  // page time of the first painted picture with something on it
    this.starts = 0;  // runs asked for: only the last one asked runs
    this.lastOptions = null;  // what the run was started with, for Start again
    this.statusLine = null;  // each kind of view's own (below)
    this.restartButton = null;
  }

  // What each kind of view does its own way (PcView, ConsoleView).
  runOptions() { return {}; }
  beforeRun() {}
  begin() {}
  shownAgain(byKeyboard) {}
  focus() {}

  get title() { return this.program; }
  status(text) { showStatus(this.statusLine, text); }

  // A new run of the program (the old one switched off), with `options`
  // besides the page's own.
  async start(options = {}) {
    this.stop();
    this.lastOptions = options;
    const ticket = ++this.starts;
    this.exitStatus = null;
    this.firstPictureMs = null;
    this.restartButton.hidden = true;
    this.beforeRun();
    const me = await run(this.program, {
      speaker,
      paused: shown !== this,
      ...this.runOptions(),
      ...options,
      folder,
      // The folder filled, and what the last view wrote in it; the site's
      // programs look at it only in ways that wait for its names.
      folderReady: owned.then(() => folderTurn),
      startBeforeFill: true,
      // Made ready meanwhile, the program starts once this tab owns the
      // folder (another tab's may hold it a while), paused if its view is
      // hidden by then, unless it was started again meanwhile.
      beforeMain: async (pending) => {
        await ownership;
        if (shown === this) pending.resume();
        else pending.pause();
        return ticket === this.starts;
      },
      onSync: (error) => {
        state.syncs++;
        if (error) this.status(`What the program wrote could not be kept: ${reason(error)}`);
        if (shown === this) showFolder();
      },
      onExit: (status) => {
        if (this.run !== me) return;
        this.exitStatus = status;
        if (folder.program === me) folder.program = null;
        state.syncs++;
        this.restartButton.hidden = false;
        if (shown === this) showFolder();
      },
    });
    if (ticket !== this.starts) {
      me.stop();
      return;
    }
    this.run = me;
    if (shown === this && me.running) folder.program = me;
  }

  stop() {
    if (!this.run) return;
    this.run.stop();
    if (folder.program === this.run) folder.program = null;
    this.run = null;
  }

  startAgain() {
    this.start(this.lastOptions || {});
    this.focus();
  }

  // The view on the page: its program goes on once it has read the folder.
  // Chosen from the keyboard, the focus stays on the choice.
  // `begin`: its program starts, if it has not yet, as the view's own (the
  // viewer on its chosen object); false when the caller starts it.
  reveal(previous, byKeyboard, begin = true) {
    this.section.hidden = false;
    this.shownAgain(byKeyboard);
    if (!this.lastOptions && begin) this.begin();
    const turn = folderTurn.then(async () => {
      await previous?.run?.saveFolder();
      const me = this.run;
      if (shown !== this || !me || !me.running) return;
      await me.readFolder();
      if (shown !== this || this.run !== me) return;
      folder.program = me;
      me.resume();
    });
    folderTurn = turn.catch(() => {});
    return turn;
  }

  conceal() {
    this.section.hidden = true;
    this.run?.pause();
    if (folder.program === this.run) folder.program = null;
  }
}

// The editor and the viewer: the PC's screen, its bar and its keys.
class PcView extends View {
  constructor(name, program, section) {
    super(name, program, section);
    const parts = $('pc-parts').content.cloneNode(true);
    for (const part of parts.querySelectorAll('[data-part]')) part.id = `${name}-${part.dataset.part}`;
    // A view's own controls (the viewer's choice of object) lead its bar.
    const own = section.querySelector('.choice');
    if (own) parts.querySelector('.bar').prepend(own);
    section.prepend(parts);
    const part = (id) => $(`${name}-${id}`);
    this.screen = part('screen');
    this.screen.setAttribute('aria-label', `${program}'s screen: the PC's keyboard while it has focus, Tab leaves it`);
    this.statusLine = part('status');
    this.restartButton = part('restart');
    this.terminal = part('terminal');
    this.screenText = new ScreenText(part('text'), part('said'), part('show-text'));
    // Until a run has started, typed keys wait for it.
    this.typed = new TypedKeys((keys) => (this.run ? this.run.type(keys) : -1));
    this.clearTypingLine = () => {};
    this.monitor = new Monitor(this.screen);
    this.restartButton.addEventListener('click', () => this.startAgain());
    this.recordButton = part('record');
    const tool = (button, action) => toolButton(button, action, () => this.focus());
    tool(part('fullscreen'), toggleFullscreen);
    tool(part('screenshot'), screenshot);
    tool(this.recordButton, toggleRecording);
    tool(part('show-text'), () => this.screenText.showWhole(this.screenText.whole.hidden));
    tool(part('show-keys'), () => {
      keysChosen = true;
      showKeys(!document.body.classList.contains('keys-shown'));
    });
    this.screen.addEventListener('keydown', (event) => this.keyDown(event));
    // A click on the black around the picture gives the screen focus as well.
    this.screen.addEventListener('pointerdown', () => this.screen.focus());
    onScreenKeys(section, (keys) => this.type(keys), () => this.clearTypingLine());
    const line = section.querySelector('.type-line');
    if (line) this.clearTypingLine = typingLine(line, this.typed, (keys) => this.type(keys), () => speaker.unlock());
  }

  runOptions() {
    const lines = [];
    return {
      monitor: this.monitor,
      recording: () => recorder.recording && shown === this,
      onGifFrame: recorded,
      onSnapshot: saveSnapshot,
      onText: (text) => this.screenText.show(text),
      print: (line) => {
        lines.push(line);
        this.terminal.textContent = lines.join('\n');
      },
    };
  }

  beforeRun() {
    this.typed.clear();
    this.terminal.textContent = '';
    this.screenText.clear();
    this.monitor.clear();
    this.monitor.onFirstPicture = () => { this.firstPictureMs = performance.now(); };
  }

  begin() {
    if (this.name === 'editor') this.start();
    else showChosenObject();
  }

  shownAgain(byKeyboard) {
    this.monitor.fit();
    if (!byKeyboard) this.focus();
  }

  focus() { this.screen.focus(); }

  // Keys typed for the user (a key script's keys) go to the program, as the
  // keyboard's do, at the pace it takes them. A paused program takes them
  // as it goes on (its view waits for the folder).
  type(keys) {
    speaker.unlock();
    this.typed.keys(keys);
  }

  keyDown(event) { pcKeyDown(event, this.run, WINDOW_COMMANDS); }
}

// The converter at its console.
class ConsoleView extends View {
  constructor(section) {
    super('converter', PROGRAMS.converter, section);
    this.console = new ConsoleScreen($('console-screen'), $('console-line'), $('console-said'));
    this.statusLine = $('converter-status');
    this.restartButton = $('console-restart');
    this.restartButton.addEventListener('click', () => this.startAgain());
  }

  runOptions() {
    return {
      stdin: this.console,
      stdout: (byte) => this.console.write(byte),
      print: (line) => this.console.append(`${line}\n`),
    };
  }

  beforeRun() { this.console.reset(); }
  begin() { this.start(); }
  shownAgain(byKeyboard) { if (!byKeyboard) this.focus(); }
  focus() { $('console-line').focus(); }
}

const views = {
  editor: new PcView('editor', PROGRAMS.editor, $('editor')),
  viewer: new PcView('viewer', PROGRAMS.viewer, $('viewer')),
  converter: new ConsoleView($('converter')),
};

const state = {
  get view() { return shown ? shown.name : null; },
  // The shown view's program, once it has been started.
  get program() { return shown && shown.lastOptions ? shown.program : null; },
  get exitStatus() { return shown ? shown.exitStatus : null; },
  syncs: 0,             // times the folder was saved into the browser's storage
  get firstPictureMs() { return shown ? shown.firstPictureMs : null; },
  // The shown view's program runs and takes its keys.
  get running() { return Boolean(shown && shown.run && shown.run.running && !shown.run.paused); },
  get paints() { return shown && shown.monitor ? shown.monitor.paints : 0; },
  // The PC's clock (ms since it was switched on) when the picture on the canvas was shown.
  get paintedAt() { return shown && shown.monitor ? shown.monitor.paintedAt : null; },
  // The canvas with the shown view's picture at the PC's own size.
  get picture() { return shown && shown.monitor ? shown.monitor.pixels : null; },
  // The editor holds an object that was not saved.
  get unsaved() { return Boolean(views.editor.run && views.editor.run.unsaved); },
  speaker,
};
window.dots = { state, folder, views, recorder, modelLimits };

function status(text) { if (shown) shown.status(text); }

// --- the folder ---------------------------------------------------------------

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
  viewerChoice.offer(files, await examples);
}

// The largest file the folder takes. A program holds a file it opens whole
// in its memory while it has it open, so a file dropped by mistake (a film,
// a disk image) would be read whole; the programs read an object of 602
// bytes and of a PCX its first 128 KB and its last 769 bytes.
const LARGEST_FILE_MB = 64;

// Each file's outcome in the status line, summed up when there are many
// (uploadSummary); one that was not taken, with its reason, stays there.
// Resolves to the names taken.
async function takeFiles(fileList) {
  await owned;
  const files = [...fileList];
  const taken = [];
  const kept = (line) => ({ line, kept: true }), refused = (line) => ({ line, kept: false });
  let models = [], outcomes = [];  // outcomes: {line, kept}
  try {
    ({ models, outcomes } = await takeModels(files, async (name, bytes) => {
      await folder.write(name, bytes);
      taken.push(name);
    }, status));
  } catch (error) {
    outcomes.push(refused(`No model could be read: ${reason(error)}`));
  }
  for (const file of files) {
    if (models.includes(file)) continue;
    const problem = nameProblem(file.name);
    if (problem) {
      outcomes.push(refused(`${shownName(file.name)} was not kept: ${problem}`));
      continue;
    }
    if (!/\.(dot|pcx)$/i.test(file.name) && !isPicture(file.name)) {
      outcomes.push(refused(`${shownName(file.name)}: only .dot and .pcx files, pictures (PNG, JPEG, GIF, BMP, WebP) and 3D models are taken`));
      continue;
    }
    if (file.size > LARGEST_FILE_MB * 1024 * 1024) {
      const mb = (file.size / 1024 / 1024).toFixed(1);
      outcomes.push(refused(`${shownName(file.name)} was not kept: it is ${mb} MB, more than the ${LARGEST_FILE_MB} MB the folder takes`));
      continue;
    }
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (isPicture(file.name)) {
        const made = await pictureToPcx(file.name, bytes);
        await folder.write(pcxName(file.name), made.bytes);
        outcomes.push(kept(made.line));
        taken.push(pcxName(file.name));
      } else {
        await folder.write(file.name, bytes);
        outcomes.push(kept(`${shownName(file.name)} is in the folder`));
        taken.push(file.name);
      }
    } catch (error) {
      outcomes.push(refused(`${shownName(file.name)} was not kept: ${reason(error)}`));
    }
  }
  if (outcomes.length) status(uploadSummary(outcomes));
  await showFolder();
  return taken;
}

$('upload').addEventListener('change', () => takeFiles($('upload').files));
offerPictures($('upload'));
offerModels($('upload')).catch(() => {});  // without the reader's facts, models are refused as other files are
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

// --- the views -------------------------------------------------------------------

function showView(name, byKeyboard = false, begin = true) {
  const next = views[name];
  if (next === shown) return;
  const previous = shown;
  letHeldKeysGo();
  if (recorder.recording) stopRecording();
  shown = next;
  for (const button of /** @type {NodeListOf<HTMLButtonElement>} */ (document.querySelectorAll('nav button')))
    button.setAttribute('aria-current', String(button.dataset.view === name));
  document.title = `${next.title} - Dot-object tool chain`;
  if (history.replaceState) history.replaceState(null, '', `#${name}`);
  previous?.conceal();
  next.reveal(previous, byKeyboard, begin).then(() => { if (shown === next) showFolder(); });
}

// The viewer shows the object chosen, with Show and as it opens.
async function showChosenObject() {
  const choice = await viewerChoice.chosen();
  if (!choice) return views.viewer.status('No object to show: save one in the editor, or drop a .dot file here');
  let files = {}, arg = choice.value;
  if (choice.value.startsWith(EXAMPLE_PREFIX)) {
    // Examples come with the site; they go beside the folder, not into it.
    const response = await fetch(choice.value);
    files = { [`/${choice.value}`]: new Uint8Array(await response.arrayBuffer()) };
    arg = `/${choice.value}`;
  }
  viewerChoice.shown(choice.value);
  views.viewer.status(`Showing ${choice.label}: any key ends it`);
  await views.viewer.start({ args: [arg], files });
}

$('viewer-choice').addEventListener('submit', (event) => {
  event.preventDefault();
  views.viewer.focus();
  showChosenObject();
});

for (const button of /** @type {NodeListOf<HTMLButtonElement>} */ (document.querySelectorAll('nav button')))
  button.addEventListener('click', (event) => showView(button.dataset.view, event.detail === 0));

// Leaving or reloading the page would end the editor with its object.
window.addEventListener('beforeunload', (event) => {
  if (!state.unsaved) return;
  event.preventDefault();
  event.returnValue = '';  // older browsers ask only when this is set
});

// --- the monitor's buttons and keys -------------------------------------------------

// Declared, not assigned: the views' buttons take it as they are made.
function toggleFullscreen() { return fullscreenToggled(shown.screen, status); }
document.addEventListener('fullscreenchange', () => shown?.monitor?.fit());

// The program's snapshot of what the monitor shows, as PrintScreen in the
// window: NAME.png, and NAME.txt in text mode.
function screenshot() {
  if (shown.run && shown.run.screenshot(screenshots + 1)) screenshots++;
  else status('no picture to save');
}

function saveSnapshot(...picture) { return snapshotSaved(status, ...picture); }

// The program hands over its last picture; the download is numbered as the
// window numbers its recordings.
// The status line says where it went (and `why` it stopped, when the page stopped it).
function stopRecording(why = '') {
  const view = shown;
  const me = view && view.run;
  if (me) me.endRecording();
  const gif = recorder.stop();
  for (const v of [views.editor, views.viewer]) v.recordButton.textContent = 'Record';
  if (!gif) return view?.status(why || 'nothing was recorded');
  const name = me ? me.recordingName(++recordings) : `${state.program || 'recording'}.gif`;
  download(name, gif);
  view?.status(`${why}saved ${name}`);
}

// A recording stops at the recorder's bound, saying so.
function recorded(frame) {
  recorder.frame(frame);
  // Not from within the program's call: it ends its recording itself, once it has gone on.
  if (recorder.full) setTimeout(() => { if (recorder.recording) stopRecording(`${recorder.fullReason}: `); }, 0);
}

const WINDOW_COMMANDS = { fullscreen: toggleFullscreen, screenshot, record: toggleRecording };

function toggleRecording() {
  if (recorder.recording) return stopRecording();
  recorder.start();
  if (shown.recordButton) shown.recordButton.textContent = 'Stop recording';
}

// The picture at whole multiples only, as chosen last time.
const WHOLE_ONLY = 'dots-whole-only';
function wholeOnly(on) {
  for (const view of [views.editor, views.viewer]) {
    view.monitor.wholeOnly = on;
    view.monitor.fit();
  }
  try { localStorage.setItem(WHOLE_ONLY, on ? '1' : ''); } catch { /* kept for this page only */ }
}
$('whole-only').checked = (() => { try { return localStorage.getItem(WHOLE_ONLY) === '1'; } catch { return false; } })();
$('whole-only').addEventListener('change', () => wholeOnly($('whole-only').checked));
wholeOnly($('whole-only').checked);

// The on-screen keys, shown at first where fingers are the keyboard.
function showKeys(on) {
  document.body.classList.toggle('keys-shown', on);
  for (const button of document.querySelectorAll('[data-part="show-keys"]')) button.setAttribute('aria-pressed', String(on));
  shown?.monitor?.fit();
}
// They follow the screen's kind until the Keys button chooses.
const TOUCH = matchMedia('(pointer: coarse), (max-width: 700px)');
let keysChosen = false;
TOUCH.addEventListener('change', () => { if (!keysChosen) showKeys(TOUCH.matches); });
showKeys(TOUCH.matches);

document.addEventListener('keydown', () => speaker.unlock(), true);

// A key held while the view changes is let go for the new view: its
// repeats, which the browser sends to whatever has the focus now, type
// nothing there (holding 8 and clicking Converter typed 8888 into it).
const held = new Set(), heldBeforeTheView = new Set();
document.addEventListener('keydown', (event) => {
  if (event.repeat && heldBeforeTheView.has(event.code)) {
    event.preventDefault();
    event.stopImmediatePropagation();
    return;
  }
  held.add(event.code);
}, true);
document.addEventListener('keyup', (event) => {
  held.delete(event.code);
  heldBeforeTheView.delete(event.code);
}, true);
addEventListener('blur', () => held.clear());
const letHeldKeysGo = () => { for (const code of held) heldBeforeTheView.add(code); };
document.addEventListener('pointerdown', () => speaker.unlock());

// The page's modules run: it is served, not opened as a file (index.html).
$('not-served').remove();

showFolder();
// The shown view's screen (or console) has the focus as the page opens.
// Chromium takes it back to the page itself just before the load event.
addEventListener('load', () => { if (document.activeElement === document.body) shown?.focus(); });
// Installed, offline, links: app/app.js. A link's object opens the viewer instead.
// The app starts the view it shows itself (or says why it cannot).
const opened = startApp({
  views, folder, showView: (name) => showView(name, false, false), takeFiles, status,
  takeObject: async (name, bytes) => {
    await owned;
    await folder.write(name, bytes);
    await showFolder();
  },
  news: (text) => { $('site-news').textContent = text; },
});
if (!opened) showView(location.hash.slice(1) in views ? location.hash.slice(1) : 'editor');
