// The folder that is the programs' current directory: Emscripten's IDBFS
// keeps it in IndexedDB, in the database named after its mount point, one
// record per file (its bytes, mode and time). While a program runs, the page
// reads and writes the folder through the program's file system, which then
// saves itself into the database; with none running, the page uses the
// database directly in the same form.
export const FOLDER = '/dos';
const STORE = 'FILE_DATA';  // IDBFS's object store
const DB_VERSION = 21;      // IDBFS's database version
const FILE_MODE = 0o100666; // a regular file, as the programs create them

function openDatabase() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(FOLDER, DB_VERSION);
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains(STORE)
        ? request.transaction.objectStore(STORE) : db.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function done(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

const pathOf = (name) => `${FOLDER}/${name}`;

// A program's file system holds the whole folder in the tab's memory and
// saves it whole: IDBFS's save removes the stored files that this copy lacks,
// so two tabs saving in turn would delete each other's files. Hence one tab
// owns the folder at a time, holding a Web Lock for as long as it is open; a
// second one waits for it, then reads the folder anew. (Merging before each
// save would need IDBFS's internals and still race between the read and the
// write.) Resolves once this tab owns the folder; `onWait` is called first
// when another tab has it. Browsers give Web Locks only to secure pages
// (https, or this machine): elsewhere the tab takes the folder unguarded.
const LOCK = 'dots-folder';
export function ownFolder(onWait) {
  if (!navigator.locks) return Promise.resolve();
  return new Promise((resolve) => {
    const hold = () => {
      resolve();
      return new Promise(() => {});  // released by the browser when the tab closes
    };
    navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
      if (lock) return hold();
      onWait();
      navigator.locks.request(LOCK, hold);
      return null;
    });
  });
}

// Saving the folder of a program's file system into the browser's storage,
// one save at a time: a save asked for while one runs follows it (once for
// any number asked meanwhile). After a program closes a file it wrote,
// renames or removes one, a save is asked for. Returns the function that
// asks for one (its callback runs once a save that began after the call ends).
export function syncAfterWrites(FS, onSync) {
  let running = false;
  let waiting = [];  // callbacks of the save to come
  const save = () => {
    running = true;
    const callbacks = waiting;
    waiting = [];
    FS.syncfs(false, (error) => {
      running = false;
      onSync?.(error);
      for (const callback of callbacks) callback(error);
      if (waiting.length) save();
    });
  };
  const sync = (callback = () => {}) => {
    const first = waiting.length === 0;
    waiting.push(callback);
    if (!running && first) setTimeout(() => { if (!running && waiting.length) save(); }, 0);
  };
  const wrap = (name, wrote) => {
    const original = FS[name];
    FS[name] = function (...args) {
      const result = original.apply(this, args);
      if (wrote(...args)) sync();
      return result;
    };
  };
  const inFolder = (path) => typeof path === 'string' && (path.startsWith(`${FOLDER}/`) || !path.startsWith('/'));
  wrap('close', (stream) => (stream.flags & 3) !== 0 && stream.path && stream.path.startsWith(`${FOLDER}/`));
  wrap('rename', (from, to) => inFolder(from) || inFolder(to));
  wrap('unlink', inFolder);
  return sync;
}

export class Folder {
  constructor() {
    this.program = null;  // the running program: {module, sync}, when one runs
  }

  // [{name, time}] of the files, newest first.
  async list() {
    if (this.program) {
      const FS = this.program.module.FS;
      return FS.readdir(FOLDER).filter((name) => name !== '.' && name !== '..')
        .map((name) => ({ name, stat: FS.stat(pathOf(name)) }))
        .filter(({ stat }) => FS.isFile(stat.mode))
        .map(({ name, stat }) => ({ name, time: stat.mtime.getTime() }))
        .sort((a, b) => b.time - a.time);
    }
    const db = await openDatabase();
    const store = db.transaction(STORE, 'readonly').objectStore(STORE);
    const [keys, values] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
    db.close();
    return keys.map((key, i) => ({ key, value: values[i] }))
      .filter(({ key, value }) => key.startsWith(`${FOLDER}/`) && !key.slice(FOLDER.length + 1).includes('/') && value.contents)
      .map(({ key, value }) => ({ name: key.slice(FOLDER.length + 1), time: value.timestamp.getTime() }))
      .sort((a, b) => b.time - a.time);
  }

  async read(name) {
    if (this.program) return this.program.module.FS.readFile(pathOf(name));
    const db = await openDatabase();
    const value = await done(db.transaction(STORE, 'readonly').objectStore(STORE).get(pathOf(name)));
    db.close();
    if (!value || !value.contents) throw new Error(`${name} is not in the folder`);
    return new Uint8Array(value.contents);
  }

  async write(name, bytes) {
    if (this.program) {
      this.program.module.FS.writeFile(pathOf(name), bytes);
      await new Promise((resolve, reject) => this.program.sync((e) => (e ? reject(e) : resolve())));
      return;
    }
    const db = await openDatabase();
    const tx = db.transaction(STORE, 'readwrite');
    tx.objectStore(STORE).put({ timestamp: new Date(), mode: FILE_MODE, contents: bytes }, pathOf(name));
    await new Promise((resolve, reject) => {
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    });
    db.close();
  }
}
