// The folder that is the programs' current directory, kept in the browser's
// IndexedDB: one record per file, under its name, its bytes a Blob, which
// the browser keeps out of the page's memory until they are read. The
// programs' file systems show the folder's names and read a file's bytes
// from here when they open it (program_folder.js); every write into the
// store reports its refusal (a full disk, the quota: the transaction
// aborts) to whoever asked for it.
import { FOLDER } from './folder_path.js';

export { FOLDER };
const DATABASE = 'dots-folder';
const DATABASE_VERSION = 1;
// name -> {blob, time (ms since 1970)}; an earlier page kept {bytes} (a Uint8Array) instead of the blob.
const FILES = 'files';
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

// A record of the store as a file {name, size, time}, or null for one this
// page cannot use (no bytes; for a program, a name the rule refuses, which
// an older page kept): it is left out, and never stops the others from
// loading. The page's list shows such a name, so that it can be renamed or deleted.
function fileOf(name, value, named = validName) {
  if (typeof name !== 'string' || !named(name) || !value) return null;
  const size = value.blob instanceof Blob ? value.blob.size
    : value.bytes instanceof Uint8Array ? value.bytes.length : null;
  return size === null ? null : { name, size, time: Number(value.time) || 0 };
}

const recordOf = (bytes, time) => ({ blob: new Blob([bytes]), time });
async function bytesOf(value) {
  if (!value) return null;
  return value.blob instanceof Blob ? new Uint8Array(await value.blob.arrayBuffer()) : value.bytes || null;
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

  // [{name, time, size}] of every file; `programs`: only those a program may
  // have (names the rule takes).
  list(programs = false) {
    // Two requests in one transaction, not one a file: a cursor's every step
    // is a trip to the browser's storage (the page's start waits for this).
    return this.transact([FILES], 'readonly', ({ files }, settle) => {
      const keys = files.getAllKeys(), values = files.getAll();
      values.onsuccess = () => {
        const named = programs ? validName : (name) => name !== '';
        settle(keys.result.map((key, i) => fileOf(key, values.result[i], named)).filter(Boolean));
      };
    });
  }

  // The names of every file, without reading a record.
  names() {
    return this.transact([FILES], 'readonly', ({ files }, settle) => {
      const request = files.getAllKeys();
      request.onsuccess = () => settle(request.result);
    });
  }

  // The file's bytes, or null when there is none of that name.
  async read(name) {
    return bytesOf(await this.transact([FILES], 'readonly', ({ files }, settle) => {
      const request = files.get(name);
      request.onsuccess = () => settle(request.result);
    }));
  }

  // In one transaction: `puts` ([{name, bytes, time}]) stored, `removals` (names) removed.
  change(puts, removals = []) {
    return this.transact([FILES], 'readwrite', ({ files }) => {
      for (const { name, bytes, time } of puts) files.put(recordOf(bytes, time), name);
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
        for (const { name, bytes, time } of added) files.put(recordOf(bytes, time), name);
        marks.put(Date.now(), mark);
        settle(added.map(({ name }) => name));
      };
    });
  }
}

// A program's file system holds the folder's names as the store had them
// when this tab last looked: two tabs would each work on names of their own
// and not see the other's files.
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

// The folder as the page sees it: the store, and the running program's
// names kept like it (`program`: a run of pc.js, whose `folder` is its
// ProgramFolder, while one runs).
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
    const name = caseBlindName(await this.store.names(), typed);
    const time = Date.now();
    await this.store.change([{ name, bytes, time }]);
    this.program?.folder.pageAdded(name, bytes.length, time);
  }

  async remove(name) {
    await this.store.change([], [name]);
    this.program?.folder.pageRemoved(name);
  }

  // false when `to` is taken.
  async rename(from, to) {
    if (!(await this.store.rename(from, to))) return false;
    this.program?.folder.pageRenamed(from, to);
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
