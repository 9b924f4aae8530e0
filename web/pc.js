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

// One run of a program. `options`: args, monitor (a Monitor, for the
// programs on the emulated PC), speaker, recording() and onGifFrame (a frame
// of the recording, as the program planned it: Recorder.frame), onText (the
// text screen's characters, as they change), onSnapshot (a
// snapshot to save), print and printErr (a line of output), stdin (the console: take(), ready() and wait(resume, keystroke)),
// stdout (a byte), files (name -> bytes written into the file system before
// the start), folder (its store is the program's current directory: its
// names, a file's bytes read as the program opens it), onSync
// (a change kept or refused), onExit, hurry (a function: while it returns
// true, every sleep ends at once, the PC's clock jumping over it, as for a
// part of the program nobody is to watch). A run starts paused when
// `paused`; resume() lets it go on.
export async function run(name, options) {
  const factory = await loadScript(name);
  // The PC's clock is the page's, less the time the run was paused: a
  // hidden program finds, when shown, the moment it left.
  let pausedAt = options.paused ? performance.now() : null;
  let pausedFor = 0;
  const now = () => (pausedAt ?? performance.now()) - pausedFor;
  const hurry = options.hurry || (() => false);
  const sleeper = new Sleeper(now, (ms) => {
    if (!hurry()) return false;
    pausedFor -= ms;
    return true;
  });
  if (pausedAt !== null) sleeper.pause();
  const speaker = options.speaker || new Speaker();
  let tone = 0;  // what the program's speaker sounds, heard while the run is not paused
  const gifFrames = options.onGifFrame || (() => {});
  const monitor = options.monitor || null;
  let module = null;
  let folder = null;  // the program's folder (program_folder.js)
  let running = true;
  let unsaved = false;
  const page = {
    now,
    sleep: (ms, wakeOnKey) => sleeper.sleep(ms, wakeOnKey),
    wake: () => sleeper.key(),
    // A run switched off shows nothing more (a new run has the monitor).
    show: (buffer, at, w, h, y0, y1, pcMs) => running && monitor && monitor.show(buffer, at, w, h, y0, y1, pcMs),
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
      tone = hz;
      if (pausedAt === null) speaker.tone(hz);
    },
    // The program holds work that closing it would lose, or no longer does.
    unsaved: (flag) => { unsaved = flag; },
    consoleInput: options.stdin,
    // rename() in the program (platform/web/folder_rename.js): done(error) once kept or refused.
    // A run switched off while it waited for one of them never goes on.
    rename: (from, to, done) => folder.rename(from, to, (error) => { if (running) done(error); }),
    // open() in the program (platform/web/folder_open.js): done(error) once a file of the folder has its bytes.
    open: (path, flags, done) => (folder ? folder.open(path, flags, (error) => { if (running) done(error); }) : done(null)),
  };
  const config = {
    thisProgram: name,
    page,
    print: options.print || (() => {}),
    printErr: options.printErr || options.print || (() => {}),
    preRun: [(m) => {
      // The PC's monitor is the page (the converter runs at a console, without one).
      if (m.ENV) m.ENV.DOSVGA_DISPLAY = 'window';
      for (const [path, bytes] of Object.entries(options.files || {})) {
        m.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
        m.FS.writeFile(path, bytes);
      }
      m.addRunDependency('folder');
      folder = new ProgramFolder(m.FS, options.folder.store, options.onSync);
      folder.fill().catch((error) => {
        options.printErr?.(`The folder could not be read: ${error}`);
      }).then(() => m.removeRunDependency('folder'));
    }],
    // The page starts main itself: with Asyncify, a main that has slept
    // returns into the page's promise, not into the runtime's start.
    noInitialRun: true,
  };
  // Byte by byte, so a prompt shows before its line ends; standard input is
  // read from page.consoleInput (platform/web/console_input.js).
  if (options.stdout) config.stdout = options.stdout;
  module = await factory(config);
  confineToFolder(module.FS, Object.keys(options.files || {}));
  const finished = (status) => {
    if (!running) return;
    running = false;
    unsaved = false;
    speaker.tone(0);
    folder.settled().then(() => options.onExit?.(status));
  };
  const exited = (error) => {
    if (error && error.name === 'ExitStatus') return finished(error.status);
    if (error === 'unwind') return;  // the runtime going on without main
    running = false;
    options.printErr?.(`${name} stopped: ${error}`);
    throw error;
  };
  try {
    module.ccall('main', 'number', ['number', 'number'], argv(module, [name, ...(options.args || [])]), { async: true })
      .then((status) => {
        // The end of main is the program's exit: its atexit handlers run.
        try { module._exit(status); } catch (error) { exited(error); }
      }, exited);
  } catch (error) {
    exited(error);  // exit() before the first wait
  }
  // The program's memory holds `text` (UTF-8, zero-terminated) for `call`.
  const withText = (text, call) => {
    const bytes = encoder.encode(`${text}\0`);
    const at = module._malloc(bytes.length);
    module.HEAPU8.set(bytes, at);
    try { return call(at); } finally { module._free(at); }
  };
  return {
    module,
    folder,
    get running() { return running; },
    get paused() { return pausedAt !== null; },
    // The program holds work that was not saved (the editor's object).
    get unsaved() { return running && unsaved; },
    // A key pressed on the page: true when it is the PC's (the browser's default is then prevented).
    keyDown(event) {
      if (!running) return false;
      const at = module._web_key_text();
      const code = encoder.encode(event.code + '\0'), key = encoder.encode(event.key + '\0');
      if (code.length + key.length > 128) return false;
      module.HEAPU8.set(code, at);
      module.HEAPU8.set(key, at + code.length);
      const altGraph = event.getModifierState('AltGraph') || (OPTION_TYPES && event.altKey);
      return module._web_key_down(at, at + code.length, event.shiftKey, event.ctrlKey, event.altKey, event.metaKey,
                                  altGraph) !== 0;
    },
    // The window's command a key press is, as the program's key table has it
    // ('fullscreen', 'screenshot', 'record'), or null.
    windowCommand(event) {
      if (typeof module._web_window_command !== 'function') return null;
      const at = module._web_key_text();
      const code = encoder.encode(event.code + '\0');
      if (code.length > 128) return null;
      module.HEAPU8.set(code, at);
      const name = module.UTF8ToString(module._web_window_command(at, event.shiftKey, event.ctrlKey, event.altKey,
                                                                  event.metaKey));
      return name || null;
    },
    // The program's work in its file's form (the editor's object), or null.
    workFile() {
      if (!running || typeof module._web_work_file !== 'function') return null;
      const at = module._malloc(WORK_FILE_ROOM);
      try {
        const length = module._web_work_file(at, WORK_FILE_ROOM);
        return length > 0 ? module.HEAPU8.slice(at, at + length) : null;
      } finally {
        module._free(at);
      }
    },
    // The page's recording ends: the program hands over its last picture.
    endRecording() {
      if (running && typeof module._web_recording_end === 'function') module._web_recording_end();
    },
    // The download name of the page's `number`th recording (PROGRAM-NNN.gif).
    recordingName(number) {
      return typeof module._web_recording_name === 'function'
        ? module.UTF8ToString(module._web_recording_name(number)) : `${name}.gif`;
    },
    // Keys typed for the user, written as a key script's keys ("c", "{Enter}",
    // "{{" for a brace): 1 when typed; 0 when one is not a key (or the
    // program has ended), and then none is typed; -1 when the PC's key
    // buffer is full, and those from the first that did not fit are not typed.
    type(keys) {
      return running ? withText(keys, (at) => module._web_type_keys(at)) : 0;
    },
    // A snapshot of what the monitor shows, named PROGRAM-NNN by `number`
    // (onSnapshot gets it): false when there is no picture, the program has
    // ended, or it has no monitor.
    screenshot(number) {
      return running && typeof module._web_screenshot === 'function' && module._web_screenshot(number) !== 0;
    },
    // Hidden: the program stops where it is, its clock with it, and is silent.
    pause() {
      if (pausedAt !== null) return;
      pausedAt = performance.now();
      sleeper.pause();
      speaker.tone(0);
    },
    resume() {
      if (pausedAt === null) return;
      pausedFor += performance.now() - pausedAt;
      pausedAt = null;
      if (running) speaker.tone(tone);
      sleeper.resume();
    },
    // Its changes to the folder kept (a hidden run keeps none meanwhile),
    // and its names made like the store's again (another run or the page
    // may have changed it). For a paused run only: a running one
    // could be between the writes of one file.
    saveFolder() { return folder.settled(); },
    readFolder() {
      return running ? folder.refresh().catch((error) => options.printErr?.(`The folder could not be read: ${error}`)) : null;
    },
    // The power switch: the program stops where it is.
    stop() {
      running = false;
      sleeper.stop();
      speaker.tone(0);
    },
  };
}
