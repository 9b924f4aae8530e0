// Starting a program of the tool chain on the page: its Emscripten module
// with the page as the PC's monitor, keyboard, speaker and clock (the side
// platform/web's backend calls as Module.page), the folder as its current
// directory, and what it writes kept in the browser's storage.
import { confineToFolder } from './folder_bounds.js';
import { ProgramFolder } from './program_folder.js';
import { Speaker } from './speaker.js';

const loaded = new Map();  // program name -> its factory function, once its script is in

function loadScript(name) {
  if (!loaded.has(name)) {
    loaded.set(name, new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = `${name}.js`;
      script.onload = () => resolve(window[name]);
      script.onerror = () => reject(new Error(`${name}.js could not be loaded`));
      document.head.appendChild(script);
    }));
  }
  return loaded.get(name);
}

const compiled = new Map();  // program name -> its compiled wasm, once asked for

// The program's wasm fetched and compiled as it streams in (a server that
// does not say application/wasm gets it fetched again whole).
async function compileWasm(name) {
  const url = `${name}.wasm`;
  try {
    return await WebAssembly.compileStreaming(fetch(url, { credentials: 'same-origin' }));
  } catch {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`${url} could not be loaded: ${response.status} ${response.statusText}`);
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

// Starts fetching the program's script and wasm, and compiling the wasm,
// so that a run of it waits for nothing else: called as soon as the page
// knows it will run the program. Each is fetched once for all its runs.
export function prepare(name) {
  loadScript(name).catch(() => {});  // run() reports it
  if (!compiled.has(name)) {
    const wasm = compileWasm(name);
    compiled.set(name, wasm);
    wasm.catch(() => compiled.delete(name));  // a later run tries again
  }
  return compiled.get(name);
}

// Sleeps of the program: a timer, or a key when the program waits for one.
// Below a millisecond a message round trip (timers are clamped to 4 ms once nested).
// While the program is paused (its view hidden) no sleep ends: it ends, as
// far as is left of it, once the program goes on.
class Sleeper {
  constructor(now, hurry) {
    this.now = now;  // the PC's clock (ms), which stands still while paused
    this.hurry = hurry;  // (ms) -> true when the clock jumps over the sleep instead
    this.wakeUp = null;
    this.paused = false;
    this.keyWhilePaused = false;
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => this.fire();
  }
  sleep(ms, wakeOnKey) {
    if (this.stopped) return new Promise(() => {});  // switched off: it never wakes
    return new Promise((resolve) => {
      this.wakeOnKey = wakeOnKey;
      this.wakeUp = resolve;
      this.deadline = this.now() + ms;
      this.arm();
    });
  }
  arm() {
    if (this.paused || !this.wakeUp) return;
    const ms = this.deadline - this.now();
    if (ms > 0 && this.hurry(ms)) {
      this.channel.port2.postMessage(0);
      return;
    }
    // Whole milliseconds up, so a timer never wakes the program just before its moment.
    if (ms >= 1) this.timer = setTimeout(() => this.fire(), Math.ceil(ms));
    else this.channel.port2.postMessage(0);
  }
  fire() {
    const resolve = this.wakeUp;
    if (!resolve || this.paused) return;
    this.wakeUp = null;
    clearTimeout(this.timer);
    resolve();
  }
  // A key came: a wait for a key ends now (or as the program goes on, for
  // a key typed while its view is shown and it waits for its folder);
  // other waits run their time.
  key() {
    if (this.paused) this.keyWhilePaused = true;
    else if (this.wakeOnKey) this.fire();
  }
  pause() {
    this.paused = true;
    clearTimeout(this.timer);
  }
  resume() {
    this.paused = false;
    const key = this.keyWhilePaused;
    this.keyWhilePaused = false;
    if (key && this.wakeOnKey) this.fire();
    else this.arm();
  }
  // The PC is switched off: the program never resumes.
  stop() {
    this.stopped = true;
    this.wakeUp = null;
    clearTimeout(this.timer);
  }
}

const encoder = new TextEncoder();
// Room for a program's work in file form: an object of 100 dots is 602 bytes.
const WORK_FILE_ROOM = 4096;
// On macOS, Option types the layout's other characters, as AltGr does elsewhere.
const OPTION_TYPES = /Mac|iPhone|iPad/.test(navigator.platform);

// main's argc and argv, the strings in the program's memory.
function argv(module, args) {
  const strings = args.map((a) => encoder.encode(a + '\0'));
  const pointers = module._malloc(4 * (args.length + 1));
  strings.forEach((bytes, i) => {
    const at = module._malloc(bytes.length);
    module.HEAPU8.set(bytes, at);
    module.HEAP32[(pointers >> 2) + i] = at;
  });
  module.HEAP32[(pointers >> 2) + args.length] = 0;
  return [args.length, pointers];
}

/**
 * The page as the program's PC sees it: Module.page, which
 * platform/web/page_calls.js hands each call of page_calls.h to (and the
 * runtime's pieces in platform/web: the folder's rename and open, the
 * converter's standard input).
 * @typedef {object} PageCalls
 * @property {() => number} now the PC's clock, ms
 * @property {(ms: number, wakeOnKey: boolean) => Promise<void>} sleep
 * @property {() => void} wake a key went into the buffer
 * @property {(buffer: ArrayBuffer, at: number, width: number, height: number, y0: number, y1: number,
 *   pcMs: number) => void} show rows y0..y1-1 of the RGBA picture at `at` changed
 * @property {() => boolean} recording the page's record button records
 * @property {(frame: object) => void} gifFrame a frame of the page's GIF, as the recording's plan made it
 * @property {(text: string) => void} text the text screen's characters, when they change
 * @property {(name: string, indices: Uint8Array, width: number, height: number, palette: Uint8Array,
 *   text: Uint8Array | null) => boolean} snapshot a snapshot to save; true when the page took it
 * @property {(hz: number) => void} speaker the tone, 0 for silence
 * @property {(unsaved: boolean) => void} unsaved the program holds work a close would lose, or no longer does
 * @property {object} [consoleInput] the converter's console (platform/web/console_input.js)
 * @property {(from: string, to: string, done: (error: Error | null) => void) => void} rename
 * @property {(path: string, flags: number, done: (error: Error | null) => void) => void} open
 */

// One run of a program, started by run() below. `options`: args, monitor
// (a Monitor, for the programs on the emulated PC: show(), and
// useFitRule() for the program's rule of where the picture goes), speaker,
// recording() and onGifFrame (a frame of the recording, as the program
// planned it: Recorder.frame), onText (the text screen's characters, as
// they change), onSnapshot (a snapshot to save), print and printErr (a
// line of output), stdin (the console: take(), ready() and wait(resume,
// keystroke)), stdout (a byte), files (name -> bytes written into the file
// system before the start), folder (its store is the program's current
// directory: its names, a file's bytes read as the program opens it),
// folderReady (a promise: the store is filled for the program, which
// reads its names then), startBeforeFill (main starts before the names are
// in: for a program that looks at the folder only by opens, renames and
// searches, which wait for them; a program may also look by stat, access
// or remove, which do not, so by default main waits),
// onSync (a change kept or refused), onExit, hurry (a function: while it
// returns true, every sleep ends at once, the PC's clock jumping over it,
// as for a part of the program nobody is to watch). A run starts paused
// when `paused`; resume() lets it go on.
class ProgramRun {
  constructor(name, options) {
    this.name = name;
    this.options = options;
    // The PC's clock is the page's, less the time the run was paused: a
    // hidden program finds, when shown, the moment it left.
    this.pausedAt = options.paused ? performance.now() : null;
    this.pausedFor = 0;
    const hurry = options.hurry || (() => false);
    this.sleeper = new Sleeper(() => this.now(), (ms) => {
      if (!hurry()) return false;
      this.pausedFor -= ms;
      return true;
    });
    if (this.pausedAt !== null) this.sleeper.pause();
    this.speaker = options.speaker || new Speaker();
    this.tone = 0;  // what the program's speaker sounds, heard while the run is not paused
    this.monitor = options.monitor || null;
    this.module = null;
    this.folder = null;  // the program's folder (program_folder.js)
    this.isRunning = true;
    this.holdsUnsaved = false;
  }

  now() { return (this.pausedAt ?? performance.now()) - this.pausedFor; }

  /**
   * What the program calls on the page (platform/web/page_calls.js hands
   * each call of page_calls.h to it as Module.page).
   * @returns {PageCalls}
   */
  pageCalls() {
    const { options, sleeper } = this;
    const gifFrames = options.onGifFrame || (() => {});
    return {
      now: () => this.now(),
      sleep: (ms, wakeOnKey) => sleeper.sleep(ms, wakeOnKey),
      wake: () => sleeper.key(),
      // A run switched off shows nothing more (a new run has the monitor).
      show: (buffer, at, w, h, y0, y1, pcMs) => this.isRunning && this.monitor &&
        this.monitor.show(buffer, at, w, h, y0, y1, pcMs),
      recording: () => (options.recording ? options.recording() : false),
      gifFrame: (frame) => gifFrames(frame),
      // The text screen's characters ("" in the graphics mode), when they change.
      text: (text) => options.onText?.(text),
      // The snapshot writer's picture (indices, palette: copies) and text screen (bytes, or null).
      snapshot: (name, indices, w, h, palette, text) => {
        if (!options.onSnapshot) return false;
        options.onSnapshot(name, indices, w, h, palette, text);
        return true;
      },
      speaker: (hz) => {
        this.tone = hz;
        if (this.pausedAt === null) this.speaker.tone(hz);
      },
      // The program holds work that closing it would lose, or no longer does.
      unsaved: (flag) => { this.holdsUnsaved = flag; },
      consoleInput: options.stdin,
      // rename() in the program (platform/web/folder_rename.js): done(error) once kept or refused.
      // A run switched off while it waited for a rename or an open never goes on.
      rename: (from, to, done) => this.folder.rename(from, to, (error) => { if (this.isRunning) done(error); }),
      // open() in the program (platform/web/folder_open.js): done(error) once a file of the folder has its bytes.
      open: (path, flags, done) => (this.folder
        ? this.folder.open(path, flags, (error) => { if (this.isRunning) done(error); }) : done(null)),
    };
  }

  // Before main: the environment, the files given, and the folder, whose
  // names come while main runs (its looks at the folder wait for them).
  beforeMain(m) {
    const { options } = this;
    // The PC's monitor is the page (the converter runs at a console, without one).
    if (m.ENV) m.ENV.DOSVGA_DISPLAY = 'window';
    for (const [path, bytes] of Object.entries(options.files || {})) {
      m.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
      m.FS.writeFile(path, bytes);
    }
    this.folder = new ProgramFolder(m.FS, options.folder.store, options.onSync);
    this.folder.fill(options.folderReady).catch((error) => {
      options.printErr?.(`The folder could not be read: ${error}`);
    });
  }

  // The Emscripten module's settings for this run, its wasm compiled beforehand (prepare).
  moduleConfig(wasm) {
    const { name, options } = this;
    const printErr = options.printErr || options.print || (() => {});
    const config = {
      thisProgram: name,
      page: this.pageCalls(),
      print: options.print || (() => {}),
      printErr,
      preRun: [(m) => this.beforeMain(m)],
      // The wasm compiled beforehand, made an instance for this run.
      instantiateWasm: (imports, receive) => {
        wasm.then((compiledWasm) => WebAssembly.instantiate(compiledWasm, imports)
          .then((instance) => receive(instance, compiledWasm)))
          .catch((error) => printErr(`${name}.wasm could not be started: ${error}`));
        return {};  // the exports come to `receive`
      },
      // The page starts main itself: with Asyncify, a main that has slept
      // returns into the page's promise, not into the runtime's start.
      noInitialRun: true,
    };
    // Byte by byte, so a prompt shows before its line ends; standard input is
    // read from page.consoleInput (platform/web/console_input.js).
    if (options.stdout) config.stdout = options.stdout;
    return config;
  }

  // The program's script and wasm, and its module made for this run.
  async load() {
    const wasm = prepare(this.name);
    const factory = await loadScript(this.name);
    await wasm;
    const module = await factory(this.moduleConfig(wasm));
    this.module = module;
    confineToFolder(module.FS, Object.keys(this.options.files || {}));
    if (this.monitor?.useFitRule && typeof module._web_fit_frame === 'function') {
      // The window's rule for where the picture goes (platform/frame/fit_frame.h).
      this.monitor.useFitRule((areaW, areaH, w, h, wholeOnly) => {
        const at = module._web_fit_frame(areaW, areaH, w, h, wholeOnly ? 1 : 0) >> 2;
        return Array.from(module.HEAP32.subarray(at, at + 4));
      });
    }
  }

  // main, from the page, in the same task as run() hands the run over: a
  // program that ends at once still finds its caller holding the run.
  startMain() {
    const module = this.module;
    try {
      module.ccall('main', 'number', ['number', 'number'], argv(module, [this.name, ...(this.options.args || [])]),
        { async: true })
        .then((status) => {
          // The end of main is the program's exit: its atexit handlers run.
          try { module._exit(status); } catch (error) { this.exited(error); }
        }, (error) => this.exited(error));
    } catch (error) {
      this.exited(error);  // exit() before the first wait
    }
  }

  finished(status) {
    if (!this.isRunning) return;
    this.isRunning = false;
    this.holdsUnsaved = false;
    this.speaker.tone(0);
    this.folder.settled().then(() => this.options.onExit?.(status));
  }

  exited(error) {
    if (error && error.name === 'ExitStatus') return this.finished(error.status);
    if (error === 'unwind') return;  // the runtime going on without main
    this.isRunning = false;
    this.options.printErr?.(`${this.name} stopped: ${error}`);
    throw error;
  }

  // The program's memory holds `text` (UTF-8, zero-terminated) for `call`.
  withText(text, call) {
    const bytes = encoder.encode(`${text}\0`);
    const at = this.module._malloc(bytes.length);
    this.module.HEAPU8.set(bytes, at);
    try { return call(at); } finally { this.module._free(at); }
  }

  get running() { return this.isRunning; }
  get paused() { return this.pausedAt !== null; }
  // The program holds work that was not saved (the editor's object).
  get unsaved() { return this.isRunning && this.holdsUnsaved; }

  // A key pressed on the page: true when it is the PC's (the browser's default is then prevented).
  keyDown(event) {
    if (!this.isRunning) return false;
    const at = this.module._web_key_text();
    const code = encoder.encode(event.code + '\0'), key = encoder.encode(event.key + '\0');
    if (code.length + key.length > 128) return false;
    this.module.HEAPU8.set(code, at);
    this.module.HEAPU8.set(key, at + code.length);
    const altGraph = event.getModifierState('AltGraph') || (OPTION_TYPES && event.altKey);
    return this.module._web_key_down(at, at + code.length, event.shiftKey, event.ctrlKey, event.altKey,
      event.metaKey, altGraph) !== 0;
  }

  // The window's command a key press is, as the program's key table has it
  // ('fullscreen', 'screenshot', 'record'), or null.
  windowCommand(event) {
    if (typeof this.module._web_window_command !== 'function') return null;
    const at = this.module._web_key_text();
    const code = encoder.encode(event.code + '\0');
    if (code.length > 128) return null;
    this.module.HEAPU8.set(code, at);
    const name = this.module.UTF8ToString(this.module._web_window_command(at, event.shiftKey, event.ctrlKey,
      event.altKey, event.metaKey));
    return name || null;
  }

  // The program's work in its file's form (the editor's object), or null.
  workFile() {
    if (!this.isRunning || typeof this.module._web_work_file !== 'function') return null;
    const at = this.module._malloc(WORK_FILE_ROOM);
    try {
      const length = this.module._web_work_file(at, WORK_FILE_ROOM);
      return length > 0 ? this.module.HEAPU8.slice(at, at + length) : null;
    } finally {
      this.module._free(at);
    }
  }

  // The page's recording ends: the program hands over its last picture.
  endRecording() {
    if (this.isRunning && typeof this.module._web_recording_end === 'function') this.module._web_recording_end();
  }

  // The download name of the page's `number`th recording (PROGRAM-NNN.gif).
  recordingName(number) {
    return typeof this.module._web_recording_name === 'function'
      ? this.module.UTF8ToString(this.module._web_recording_name(number)) : `${this.name}.gif`;
  }

  // Keys typed for the user, written as a key script's keys ("c", "{Enter}",
  // "{{" for a brace): 1 when typed; 0 when one is not a key (or the
  // program has ended), and then none is typed; -1 when the PC's key
  // buffer is full, and those from the first that did not fit are not typed.
  type(keys) {
    return this.isRunning ? this.withText(keys, (at) => this.module._web_type_keys(at)) : 0;
  }

  // A snapshot of what the monitor shows, named PROGRAM-NNN by `number`
  // (onSnapshot gets it): false when there is no picture, the program has
  // ended, or it has no monitor.
  screenshot(number) {
    return this.isRunning && typeof this.module._web_screenshot === 'function' &&
      this.module._web_screenshot(number) !== 0;
  }

  // Hidden: the program stops where it is, its clock with it, and is silent.
  pause() {
    if (this.pausedAt !== null) return;
    this.pausedAt = performance.now();
    this.sleeper.pause();
    this.speaker.tone(0);
  }

  resume() {
    if (this.pausedAt === null) return;
    this.pausedFor += performance.now() - this.pausedAt;
    this.pausedAt = null;
    if (this.isRunning) this.speaker.tone(this.tone);
    this.sleeper.resume();
  }

  // Its changes to the folder kept (a hidden run keeps none meanwhile),
  // and its names made like the store's again (another run or the page
  // may have changed it). For a paused run only: a running one
  // could be between the writes of one file.
  saveFolder() { return this.folder.settled(); }

  readFolder() {
    if (!this.isRunning) return null;
    return this.folder.refresh().catch((error) => this.options.printErr?.(`The folder could not be read: ${error}`));
  }

  // The power switch: the program stops where it is.
  stop() {
    this.isRunning = false;
    this.sleeper.stop();
    this.speaker.tone(0);
  }
}

// Starts a run of the program `name` (ProgramRun, above, says what `options` holds).
// `options.beforeMain(run)`: main waits for it, the program made ready
// meanwhile; false calls the run off (it is switched off, main never runs).
export async function run(name, options) {
  const program = new ProgramRun(name, options);
  await program.load();
  if (!options.startBeforeFill) await program.folder.whenFilled.catch(() => {});
  if (options.beforeMain && !(await options.beforeMain(program))) {
    program.stop();
    return program;
  }
  program.startMain();
  return program;
}
