// Starting a program of the tool chain on the page: its Emscripten module
// with the page as the PC's monitor, keyboard, speaker and clock (the side
// platform/web's backend calls as Module.page), the folder as its current
// directory, and what it writes kept in the browser's storage.
import { fillProgramFolder, keepWrites } from './files.js';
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

const OPAQUE_BLACK = 0xFF000000;  // red, green, blue 0 and alpha 255, as a little-endian word

// The monitor: the canvas holds the PC's picture at its own size (320x240 or
// 720x400); CSS scales it, nearest-neighbour, to the largest whole multiple
// of the PC's frame (the program gives it, page.started) that fits, and the
// text screen to the same 4:3 frame.
export class Monitor {
  constructor(canvas, box) {
    this.canvas = canvas;
    this.box = box;
    // Desynchronized: the canvas reaches the screen without a trip through
    // the page's compositing on the main thread (half its work while animating).
    this.ctx = canvas.getContext('2d', { alpha: false, desynchronized: true });
    this.image = null;  // the picture in the program's memory, as ImageData
    this.onFirstPicture = null;  // called once a picture has something on it
    this.paints = 0;
    this.pcStart = 0;   // page time of the PC's clock's zero
    this.frame = null;  // the PC's frame, { width, height }: the graphics mode's size
    this.paintedAt = null;  // the PC's time (ms) of the picture on the canvas
    new ResizeObserver(() => this.fit()).observe(box);
    document.addEventListener('fullscreenchange', () => this.fit());
  }

  fit() {
    // The box's size with its fractions: clientWidth and clientHeight round,
    // and a box half a pixel short of a multiple would get the larger scale.
    if (!this.frame) return;
    const { width, height } = this.box.getBoundingClientRect();
    const scale = Math.max(1, Math.floor(Math.min(width / this.frame.width, height / this.frame.height)));
    this.canvas.style.width = `${this.frame.width * scale}px`;
    this.canvas.style.height = `${this.frame.height * scale}px`;
  }

  // Rows y0..y1-1 of the picture changed: `buffer` (the program's memory)
  // holds it from `at` on as RGBA. They go to the canvas straight from there.
  show(buffer, at, width, height, y0, y1) {
    const shownAt = performance.now() - this.pcStart;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      y0 = 0;
      y1 = height;
    }
    const image = this.image;
    if (!image || image.data.buffer !== buffer || image.data.byteOffset !== at || image.width !== width || image.height !== height)
      this.image = new ImageData(new Uint8ClampedArray(buffer, at, width * height * 4), width, height);
    this.ctx.putImageData(this.image, 0, 0, 0, y0, width, y1 - y0);
    if (this.onFirstPicture) {
      const rows = new Uint32Array(buffer, at + y0 * width * 4, (y1 - y0) * width);
      if (rows.some((pixel) => pixel !== OPAQUE_BLACK)) {
        this.onFirstPicture();
        this.onFirstPicture = null;
      }
    }
    this.paints++;
    this.paintedAt = shownAt;
  }
}

// Sleeps of the program: a timer, or a key when the program waits for one.
// Below a millisecond a message round trip (timers are clamped to 4 ms once nested).
class Sleeper {
  constructor() {
    this.wakeUp = null;
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => this.fire();
  }
  sleep(ms, wakeOnKey) {
    return new Promise((resolve) => {
      this.wakeOnKey = wakeOnKey;
      this.wakeUp = resolve;
      // Whole milliseconds up, so a timer never wakes the program just before its moment.
      if (ms >= 1) this.timer = setTimeout(() => this.fire(), Math.ceil(ms));
      else this.channel.port2.postMessage(0);
    });
  }
  fire() {
    const resolve = this.wakeUp;
    if (!resolve) return;
    this.wakeUp = null;
    clearTimeout(this.timer);
    resolve();
  }
  // A key came: a wait for a key ends now; other waits run their time.
  key() {
    if (this.wakeOnKey) this.fire();
  }
  // The PC is switched off: the program never resumes.
  stop() {
    this.wakeUp = null;
    clearTimeout(this.timer);
  }
}

const encoder = new TextEncoder();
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

// One run of a program. `options`: args, monitor, onGifFrame (a frame of the
// recording, as the program planned it: Recorder.frame),
// onSnapshot (a snapshot to save), print (a line of output),
// stdin (the console: take(), ready() and wait(resume, keystroke)), stdout (a byte), files
// (name -> bytes written into the file system before the start), folder (its
// store is the program's current directory), onSync (a change kept or refused), onExit.
export async function run(name, options) {
  const factory = await loadScript(name);
  const sleeper = new Sleeper();
  const speaker = options.speaker || new Speaker();
  const gifFrames = options.onGifFrame || (() => {});
  let module = null;
  let folder = null;  // keeps the program's changes to its folder (files.js)
  let running = true;
  const page = {
    now: () => performance.now(),
    // The PC was switched on at page time `ms`: its clock's zero; its
    // pictures are shown in a frame of width x height.
    started: (ms, width, height) => {
      if (!options.monitor) return;
      options.monitor.pcStart = ms;
      options.monitor.frame = { width, height };
      options.monitor.fit();
    },
    sleep: (ms, wakeOnKey) => sleeper.sleep(ms, wakeOnKey),
    wake: () => sleeper.key(),
    show: (buffer, at, w, h, y0, y1) => options.monitor && options.monitor.show(buffer, at, w, h, y0, y1),
    recording: () => (options.recording ? options.recording() : false),
    gifFrame: (frame) => gifFrames(frame),
    // The snapshot writer's picture (indices, palette: copies) and text screen (bytes, or null).
    snapshot: (name, indices, w, h, palette, text) => {
      if (!options.onSnapshot) return false;
      options.onSnapshot(name, indices, w, h, palette, text);
      return true;
    },
    speaker: (hz) => speaker.tone(hz),
    consoleInput: options.stdin,
    // rename() in the program (platform/web/folder_rename.js): done(error) once kept or refused.
    rename: (from, to, done) => folder.rename(from, to, done),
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
      fillProgramFolder(m.FS, options.folder.store).catch((error) => {
        options.printErr?.(`The folder could not be read: ${error}`);
        return [];
      }).then((names) => {
        // From now on, not for the folder's own filling: the program's changes are kept.
        folder = keepWrites(m.FS, options.folder.store, options.onSync, names);
        m.removeRunDependency('folder');
      });
    }],
    // The page starts main itself: with Asyncify, a main that has slept
    // returns into the page's promise, not into the runtime's start.
    noInitialRun: true,
  };
  // Byte by byte, so a prompt shows before its line ends; standard input is
  // read from page.consoleInput (platform/web/console_input.js).
  if (options.stdout) config.stdout = options.stdout;
  module = await factory(config);
  const finished = (status) => {
    if (!running) return;
    running = false;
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
  return {
    module,
    folder,
    get running() { return running; },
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
    // The page's recording ends: the program hands over its last picture.
    endRecording() {
      if (running && typeof module._web_recording_end === 'function') module._web_recording_end();
    },
    // The download name of the page's `number`th recording (PROGRAM-NNN.gif).
    recordingName(number) {
      return typeof module._web_recording_name === 'function'
        ? module.UTF8ToString(module._web_recording_name(number)) : `${name}.gif`;
    },
    // A snapshot of what the monitor shows, named PROGRAM-NNN by `number`
    // (onSnapshot gets it): false when there is no picture, the program has
    // ended, or it has no monitor.
    screenshot(number) {
      return running && typeof module._web_screenshot === 'function' && module._web_screenshot(number) !== 0;
    },
    // The power switch: the program stops where it is.
    stop() {
      running = false;
      sleeper.stop();
      speaker.tone(0);
    },
  };
}
