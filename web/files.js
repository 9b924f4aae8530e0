// The folder that is the programs' current directory, kept in the browser's
// IndexedDB: one record per file, under its name. A running program works on
// a copy in its own file system (an in-memory one mounted at FOLDER, filled
// from the store before main); what it changes there goes back file by file
// (keepWrites), and every write into the store reports its refusal (a full
// disk, the quota: the transaction aborts) to whoever asked for it.
import { FOLDER, absolutePath, folderPath, nameInFolder } from './folder_path.js';

export { FOLDER };
const DATABASE = 'dots-folder';
const DATABASE_VERSION = 1;
const FILES = 'files';  // name -> {bytes, time (ms since 1970)}
const MARKS = 'marks';  // what was done once in this browser: 'examples'

// The one rule for a name in the folder, for uploads, renames and what a
// program saves: null when `name` may be one, else why not.
export function nameProblem(name) {
  if (typeof name !== 'string' || name === '' || name === '.' || name === '..')
    return 'a name in the folder is not empty, . or ..';
  if (name.includes('/') || name.includes('\0')) return 'a name in the folder has no / or NUL in it';
  return null;
}
export const validName = (name) => nameProblem(name) === null;

// DOS names are case-blind (ASCII letters, as the programs' opens fold them,
// platform/host/case_blind_name.h): of `names`, the one that is `name` but
// for case, when there is exactly one, else `name` as it is.
const folded = (name) => name.replace(/[A-Z]/g, (c) => c.toLowerCase());
export function caseBlindName(names, name) {
  if (names.includes(name)) return name;
  const same = names.filter((n) => folded(n) === folded(name));
  return same.length === 1 ? same[0] : name;
}

// A record of the store as a file, or null for one this page cannot use (no
// bytes; for a program, a name the rule refuses, which an older page kept):
// it is left out, and never stops the others from loading. The page's list
// shows such a name, so that it can be renamed or deleted.
function fileOf(name, value, named = validName) {
  if (typeof name !== 'string' || !named(name) || !value || !(value.bytes instanceof Uint8Array)) return null;
  return { name, bytes: value.bytes, time: Number(value.time) || 0 };
}

// Why the store refused: the transaction's own error (QuotaExceededError on
// a full disk), else whatever aborted it.
function refusal(tx, fallback) {
  return tx.error || fallback || new DOMException('The storage refused the write.', 'AbortError');
}

// One transaction over the folder's stores: `work(stores, settle)` makes its
// requests; the promise gives what `settle` was given once the transaction
// has committed, and rejects when it aborts or cannot begin.
function transact(db, names, mode, work) {
  return new Promise((resolve, reject) => {
    let tx;
    try {
      tx = db.transaction(names, mode);
    } catch (error) {
      reject(error);
      return;
    }
    let result;
    let failure = null;
    tx.oncomplete = () => resolve(result);
    tx.onabort = () => reject(refusal(tx, failure));
    // A failed request aborts the transaction (its abort event reports it).
    tx.onerror = (event) => { failure = failure || event.target.error; };
    const stores = Object.fromEntries(names.map((name) => [name, tx.objectStore(name)]));
    try {
      work(stores, (value) => { result = value; });
    } catch (error) {
      failure = failure || error;
      try {
        tx.abort();
      } catch {
        // It has ended already: its abort event reports it.
      }
    }
  });
}

function openDatabase() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE, DATABASE_VERSION);
    request.onupgradeneeded = () => {
      request.result.createObjectStore(FILES);
      request.result.createObjectStore(MARKS);
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
    request.onblocked = () => reject(new Error('the folder is held open by an older version of this page'));
  });
}

export class Store {
  constructor() {
    this.db = null;
  }

  // A connection that fails to open, or that the browser closes (the
  // user clearing the site's data), is opened anew for the next call.
  async transact(names, mode, work) {
    if (!this.db) {
      this.db = openDatabase().then((db) => {
        db.onclose = () => { this.db = null; };
        db.onversionchange = () => {
          db.close();
          this.db = null;
        };
        return db;
      }, (error) => {
        this.db = null;
        throw error;
      });
    }
    return transact(await this.db, names, mode, work);
  }

  // [{name, time, size}] of every file.
  list() {
    return this.transact([FILES], 'readonly', ({ files }, settle) => {
      const request = files.openCursor();
      const found = [];
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return settle(found);
        const file = fileOf(cursor.key, cursor.value, (name) => name !== '');
        if (file) found.push({ name: file.name, time: file.time, size: file.bytes.length });
        cursor.continue();
      };
    });
  }

  // Every file with its bytes, for a program's copy.
  all() {
    return this.transact([FILES], 'readonly', ({ files }, settle) => {
      const keys = files.getAllKeys(), values = files.getAll();
      values.onsuccess = () => settle(keys.result.map((name, i) => fileOf(name, values.result[i])).filter(Boolean));
    });
  }

  read(name) {
    return this.transact([FILES], 'readonly', ({ files }, settle) => {
      const request = files.get(name);
      request.onsuccess = () => settle(request.result ? request.result.bytes : null);
    });
  }

  // In one transaction: `puts` ([{name, bytes, time}]) stored, `removals` (names) removed.
  change(puts, removals = []) {
    return this.transact([FILES], 'readwrite', ({ files }) => {
      for (const { name, bytes, time } of puts) files.put({ bytes, time }, name);
      for (const name of removals) files.delete(name);
    });
  }

  // `from` takes the name `to`, unless `to` is taken, also in other case
  // (`from` may change its case): resolves to false then.
  rename(from, to) {
    return this.transact([FILES], 'readwrite', ({ files }, settle) => {
      const source = files.get(from), present = files.getAllKeys();
      present.onsuccess = () => {
        const taken = present.result.some((name) => name !== from && folded(name) === folded(to));
        if (taken || !source.result) return settle(false);
        files.put(source.result, to);
        files.delete(from);
        settle(true);
      };
    });
  }

  // Whether `mark` was done in this browser.
  marked(mark) {
    return this.transact([MARKS], 'readonly', ({ marks }, settle) => {
      const request = marks.getKey(mark);
      request.onsuccess = () => settle(request.result !== undefined);
    });
  }

  // The files `offered` ([{name, bytes, time}]) that are not in the folder
  // yet, the first time this browser is asked: later the user's own choice
  // (a file deleted, renamed, replaced) stands. Resolves to the names added.
  addOnce(mark, offered) {
    return this.transact([FILES, MARKS], 'readwrite', ({ files, marks }, settle) => {
      const done = marks.getKey(mark), present = files.getAllKeys();
      present.onsuccess = () => {
        if (done.result !== undefined) return settle([]);
        const taken = new Set(present.result);
        const added = offered.filter(({ name }) => !taken.has(name));
        for (const { name, bytes, time } of added) files.put({ bytes, time }, name);
        marks.put(Date.now(), mark);
        settle(added.map(({ name }) => name));
      };
    });
  }
}

// A program's copy of the folder: the store's files written into its file
// system at FOLDER before main starts. Resolves to their names.
export async function fillProgramFolder(FS, store) {
  FS.mkdir(FOLDER);
  FS.chdir(FOLDER);
  const files = await store.all();
  const names = [];
  for (const { name, bytes, time } of files) {
    try {
      FS.writeFile(folderPath(name), bytes);
      FS.utime(folderPath(name), time, time);
      names.push(name);
    } catch {
      // One file the copy cannot hold stops none of the others.
    }
  }
  return names;
}

// What a program changes in its copy goes back into the store. A file it
// closes after writing, and one it removes, are kept in the store
// soon after, one transaction at a time (any number of changes meanwhile go
// in the next one); a refusal is reported through `onKept` and the changes
// stay pending for the next write to carry. A rename into the folder is the
// writer's last step when it replaces a file: it reaches the store before
// the name changes in the program's copy, and a refusal fails the rename
// (for the program's rename, platform/web/folder_rename.js). `names`: what
// the store holds at the start (a removal of anything else, such as the
// writer's temporary file, is none of the store's business).
export function keepWrites(FS, store, onKept, names = []) {
  const stored = new Set(names);  // what the store holds, as far as this copy knows
  const written = new Set();  // names written and not yet kept
  const removed = new Set();  // names removed and not yet removed from the store
  let running = null;         // the transaction under way
  let timer = null;           // the next one, asked for
  let again = false;
  let quiet = 0;              // the page writes a copy of what is already kept

  const keep = () => {
    timer = null;
    if (running) {
      again = true;
      return;
    }
    const puts = [];
    for (const name of written) {
      try {
        const stat = FS.stat(folderPath(name));
        if (FS.isFile(stat.mode)) puts.push({ name, bytes: FS.readFile(folderPath(name)), time: stat.mtime.getTime() });
      } catch {
        // Gone meanwhile: its removal follows.
      }
    }
    const removals = [...removed];
    written.clear();
    removed.clear();
    if (!puts.length && !removals.length) return;  // a temporary file, renamed or removed meanwhile
    running = store.change(puts, removals).then(() => {
      for (const { name } of puts) stored.add(name);
      for (const name of removals) stored.delete(name);
      return null;
    }, (error) => {
      // Kept for the next try; a later write into them wins.
      for (const { name } of puts) if (!removed.has(name)) written.add(name);
      for (const name of removals) if (!written.has(name)) removed.add(name);
      return error;
    }).then((error) => {
      running = null;
      onKept?.(error);
      if (again) {
        again = false;
        schedule();
      }
    });
  };
  const schedule = () => { timer = timer || setTimeout(keep, 0); };

  const wrap = (method, after) => {
    const original = FS[method];
    FS[method] = function (...args) {
      const result = original.apply(this, args);
      if (!quiet) after(...args);
      return result;
    };
  };
  wrap('close', (stream) => {
    const name = nameInFolder(stream.path);
    if (name !== null && (stream.flags & 3) !== 0) {
      written.add(name);
      removed.delete(name);
      schedule();
    }
  });
  wrap('unlink', (path) => {
    const name = nameInFolder(absolutePath(FS, path));
    if (name === null) return;
    written.delete(name);
    if (!stored.has(name)) return;
    removed.add(name);
    schedule();
  });

  return {
    // The program's rename(from, to): `done(error)` once it is in the store
    // and in the program's copy, or refused (nothing changed then).
    rename(from, to, done) {
      const source = nameInFolder(absolutePath(FS, from)), target = nameInFolder(absolutePath(FS, to));
      let bytes = null, time = 0;
      try {
        // None of the store's business; out of the folder, refused (folder_bounds.js).
        if (target === null) throw null;
        const stat = FS.stat(from);
        if (!FS.isFile(stat.mode)) throw null;
        bytes = FS.readFile(from);
        time = stat.mtime.getTime();
      } catch {
        return done(renameNow(FS, from, to));
      }
      written.delete(source);
      const removals = source !== null && stored.has(source) ? [source] : [];
      store.change([{ name: target, bytes, time }], removals).then(() => {
        written.delete(target);
        removed.delete(target);
        stored.delete(source);
        stored.add(target);
        done(renameNow(FS, from, to));
        onKept?.(null);
      }, (error) => {
        if (source !== null) written.add(source);
        done(error);
      });
    },
    // Resolves once every change so far has been kept or refused.
    async settled() {
      while (running || timer) await (running || new Promise((resolve) => setTimeout(resolve, 0)));
    },
    // The copy made like the store again, for a program that was paused
    // while another one or the page changed it; once its own changes are kept.
    async refresh() {
      await this.settled();
      const files = await store.all();
      const names = new Set(files.map(({ name }) => name));
      this.copy((FS) => {
        for (const name of FS.readdir(FOLDER)) {
          if (name !== '.' && name !== '..' && !names.has(name) && FS.isFile(FS.stat(folderPath(name)).mode))
            FS.unlink(folderPath(name));
        }
        for (const { name, bytes, time } of files) {
          FS.writeFile(folderPath(name), bytes);
          FS.utime(folderPath(name), time, time);
        }
      }, [...names], [...stored].filter((name) => !names.has(name)));
    },
    // The page changes the copy as it changed the store: `kept` names now
    // in the store, `gone` names no longer there.
    copy(change, kept = [], gone = []) {
      for (const name of gone) stored.delete(name);
      for (const name of kept) stored.add(name);
      quiet++;
      try {
        change(FS);
      } finally {
        quiet--;
      }
    },
  };
}

// The file system's own rename: null, or its error (with an errno).
function renameNow(FS, from, to) {
  try {
    FS.rename(from, to);
    return null;
  } catch (error) {
    return error;
  }
}

// A program's file system holds the whole folder in the tab's memory: two
// tabs would each work on a copy of their own and not see the other's files.
// Hence one tab owns the folder at a time, holding a Web Lock for as long as
// it is open; a second one waits for it, then reads the folder anew.
// Resolves once this tab owns the folder; `onWait` is called first when
// another tab has it. Browsers give Web Locks only to secure pages (https,
// or this machine): elsewhere the tab takes the folder unguarded.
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

async function fetchExamples(names) {
  const time = Date.now();
  return Promise.all(names.map(async (name) => {
    const response = await fetch(`examples/${name}`);
    if (!response.ok) throw new Error(`examples/${name}: ${response.status}`);
    return { name, bytes: new Uint8Array(await response.arrayBuffer()), time };
  }));
}

// The folder as the page sees it: the store, and the running program's copy
// kept like it (`program`: {module, folder} while one runs).
export class Folder {
  constructor(store = new Store()) {
    this.store = store;
    this.program = null;
  }

  list() { return this.store.list(); }

  async read(name) {
    const bytes = await this.store.read(name);
    if (!bytes) throw new Error(`${name} is not in the folder`);
    return bytes;
  }

  // A name the rule refuses throws; a file whose name differs only in case is replaced.
  async write(typed, bytes) {
    const problem = nameProblem(typed);
    if (problem) throw new Error(problem);
    const name = caseBlindName((await this.store.list()).map((file) => file.name), typed);
    const time = Date.now();
    await this.store.change([{ name, bytes, time }]);
    this.program?.folder.copy((FS) => {
      FS.writeFile(folderPath(name), bytes);
      FS.utime(folderPath(name), time, time);
    }, [name]);
  }

  async remove(name) {
    await this.store.change([], [name]);
    this.program?.folder.copy((FS) => {
      try {
        FS.unlink(folderPath(name));
      } catch {
        // Not in the copy: the program removed it first.
      }
    }, [], [name]);
  }

  // false when `to` is taken.
  async rename(from, to) {
    if (!(await this.store.rename(from, to))) return false;
    this.program?.folder.copy((FS) => renameNow(FS, folderPath(from), folderPath(to)), [to], [from]);
    return true;
  }

  // The site's example objects, copied in on this browser's first visit.
  // `early`: what fetchExamples gave before this tab owned the folder, if anything.
  async addExamples(names, early = null) {
    if (await this.store.marked('examples')) return [];
    const fetched = await early;
    return this.store.addOnce('examples', fetched && fetched.length ? fetched : await fetchExamples(names));
  }

  // The examples' files ([{name, bytes, time}]) for a folder that has not
  // had them yet, [] for one that has: a look that changes nothing, so it
  // may come before the folder is owned, and the fetch with it.
  async examplesToAdd(names) {
    return (await this.store.marked('examples')) ? [] : fetchExamples(await names);
  }
}
