// A program's folder: the store's files (files.js) as names in the
// program's own file system (an in-memory one, at FOLDER), whose bytes are
// read from the store when the program opens a file and let go when it has
// closed it. So the page holds the folder once, in the browser's storage,
// not once a view; a program's memory holds the files it has open.
//
// The program starts before its folder is filled (the page may still be
// copying the examples in): until then, its first open or rename of
// anything in the folder (and so every search of it, and every name it
// looks for, host/case_blind_name.h) sleeps until the names are there.
//
// A file not open is a placeholder: an empty file of the stored time, which
// says the stored size. The program's open of it sleeps (Asyncify,
// platform/web/folder_open.js) until the bytes are in. What the program
// changes goes back into the store: a file it closes after writing, and
// one it removes, soon after, one transaction at a time (any number of
// changes meanwhile go in the next one); a refusal is reported through
// `onKept` and the changes stay pending for the next write to carry. A
// rename into the folder is the writer's last step when it replaces a file:
// it reaches the store before the name changes in the program's file
// system, and a refusal fails the rename (platform/web/folder_rename.js).
import { FOLDER, absolutePath, folderPath, nameInFolder } from './folder_path.js';

const inTheFolder = (path) => path === FOLDER || path.startsWith(`${FOLDER}/`);

// Emscripten's open flags are musl's; its error numbers WASI's (bits/errno.h).
const O_ACCMODE = 0o3, O_TRUNC = 0o1000;
const ENOENT = 44, EIO = 29;

// The file system's own rename: null, or its error (with an errno).
function renameNow(FS, from, to) {
  try {
    FS.rename(from, to);
    return null;
  } catch (error) {
    return error;
  }
}

export class ProgramFolder {
  // `FS`: the program's file system, before main; `store`: the folder's.
  constructor(FS, store, onKept) {
    this.FS = FS;
    this.store = store;
    this.onKept = onKept;
    this.stored = new Set();   // what the store holds, as far as this program knows
    this.written = new Set();  // names written and not yet kept
    this.removed = new Set();  // names removed and not yet removed from the store
    this.running = null;       // the transaction under way
    this.timer = null;         // the next one, asked for
    this.again = false;
    this.quiet = 0;            // the page changes the file system as the store already has it
    this.placeholderOps = null;
    this.filled = false;       // the store's names are here (fill)
    this.whenFilled = null;
    this.refreshAsked = false; // a refresh asked for before then, done as the fill ends
    FS.mkdir(FOLDER);
    FS.chdir(FOLDER);
    this.watch();
  }

  // Every file of the store, as a placeholder, once `ready` (the page's
  // own filling of the store) resolves. One the file system cannot take
  // stops none of the others. Resolves, or rejects with the store's
  // error, as the program's looks at the folder go on (with the names
  // placed so far).
  fill(ready) {
    this.whenFilled = (async () => {
      await ready;
      for (const { name, size, time } of await this.store.list(true)) {
        try {
          this.place(name, size, time);
        } catch {
          // Left out.
        }
      }
      while (this.refreshAsked) {
        this.refreshAsked = false;
        await this.refreshNow();
      }
    })().finally(() => { this.filled = true; });
    return this.whenFilled;
  }

  // `go` now, or once the folder is filled when `paths` reach into it before.
  afterFill(paths, go) {
    if (this.filled || !paths.some((path) => inTheFolder(absolutePath(this.FS, path)))) return go();
    this.whenFilled.catch(() => {}).then(go);
  }

  // --- placeholders -------------------------------------------------------------

  node(name) {
    try {
      return this.FS.lookupPath(folderPath(name)).node;
    } catch {
      return null;
    }
  }

  openStreams(node) { return this.FS.streams.some((stream) => stream && stream.node === node); }

  // `name` in the file system without its bytes: empty, of the stored time,
  // its size the stored one (the file system's own node operations for the
  // rest, only its attributes' size told otherwise).
  place(name, size, time) {
    const { FS } = this;
    const path = folderPath(name);
    this.quietly(() => {
      FS.writeFile(path, new Uint8Array(0));
      FS.utime(path, time, time);
    });
    const node = this.node(name);
    if (!this.placeholderOps) {
      const ops = node.node_ops;
      this.placeholderOps = Object.assign(Object.create(ops), {
        getattr(n) {
          const attributes = ops.getattr(n);
          if (n.storedSize !== undefined) attributes.size = n.storedSize;
          return attributes;
        },
      });
    }
    node.node_ops = this.placeholderOps;
    node.storedSize = size;
    this.stored.add(name);
  }

  // A file the store holds as it is here, and nobody has open: its bytes go.
  letGo(name) {
    const node = this.node(name);
    if (!node || node.storedSize !== undefined || !this.FS.isFile(node.mode) || this.openStreams(node)) return;
    if (!this.stored.has(name) || this.written.has(name)) return;
    this.place(name, node.usedBytes, node.timestamp);
  }

  // The program opens `path`: `done(error)` once a file of the folder
  // among it has its bytes (at once for anything else, and for a file that
  // is to be emptied).
  open(path, flags, done) { this.afterFill([path], () => this.openFilled(path, flags, done)); }

  openFilled(path, flags, done) {
    const name = nameInFolder(absolutePath(this.FS, path));
    const node = name === null ? null : this.node(name);
    if (!node || node.storedSize === undefined) return done(null);
    if ((flags & O_TRUNC) !== 0 && (flags & O_ACCMODE) !== 0) {
      node.storedSize = undefined;
      return done(null);
    }
    this.store.read(name).then((bytes) => {
      if (this.node(name) !== node || node.storedSize === undefined) return done(null);  // changed meanwhile
      if (!bytes) {
        this.quietly(() => this.FS.unlink(folderPath(name)));
        return done({ errno: ENOENT });
      }
      const time = node.timestamp;
      node.storedSize = undefined;
      this.quietly(() => {
        this.FS.writeFile(folderPath(name), bytes);
        this.FS.utime(folderPath(name), time, time);
      });
      return done(null);
    }, () => done({ errno: EIO }));
  }

  // --- the program's changes into the store ---------------------------------------

  // A stream changed its file when it was opened to empty it, or wrote,
  // truncated or reserved room (an open for writing alone changes nothing:
  // the writer opens the old file so, to learn whether it may write it).
  watch() {
    const { FS } = this;
    const wrap = (method, after) => {
      const original = FS[method];
      FS[method] = (...args) => {
        const result = original.apply(FS, args);
        if (!this.quiet) after(result, ...args);
        return result;
      };
    };
    const changed = (stream) => { if (stream) stream.changedFile = true; };
    wrap('open', (stream, path, flags) => { if (typeof flags === 'number' && (flags & O_TRUNC) !== 0) changed(stream); });
    wrap('write', (written, stream) => changed(stream));
    wrap('allocate', (result, stream) => changed(stream));
    wrap('ftruncate', (result, fd) => changed(FS.getStream(fd)));
    wrap('close', (result, stream) => {
      const name = nameInFolder(stream.path);
      // Not a file of the folder, or no longer the one of its name (the
      // writer's test of the old file, open while its new one took the name).
      if (name === null || this.node(name) !== stream.node) return;
      if (stream.changedFile) {
        this.written.add(name);
        this.removed.delete(name);
        this.schedule();
      } else {
        this.letGo(name);
      }
    });
    wrap('unlink', (result, path) => {
      const name = nameInFolder(absolutePath(FS, path));
      if (name === null) return;
      this.written.delete(name);
      if (!this.stored.has(name)) return;
      this.removed.add(name);
      this.schedule();
    });
  }

  schedule() { this.timer = this.timer || setTimeout(() => this.keep(), 0); }

  keep() {
    const { FS } = this;
    this.timer = null;
    if (this.running) {
      this.again = true;
      return;
    }
    const puts = [];
    for (const name of this.written) {
      try {
        const stat = FS.stat(folderPath(name));
        // A placeholder's bytes are the store's already.
        if (FS.isFile(stat.mode) && this.node(name).storedSize === undefined)
          puts.push({ name, bytes: FS.readFile(folderPath(name)), time: stat.mtime.getTime() });
      } catch {
        // Gone meanwhile: its removal follows.
      }
    }
    const removals = [...this.removed];
    this.written.clear();
    this.removed.clear();
    if (!puts.length && !removals.length) return;  // a temporary file, renamed or removed meanwhile
    this.running = this.store.change(puts, removals).then(() => {
      for (const { name } of puts) this.stored.add(name);
      for (const name of removals) this.stored.delete(name);
      for (const { name } of puts) this.letGo(name);
      return null;
    }, (error) => {
      // Kept for the next try; a later write into them wins.
      for (const { name } of puts) if (!this.removed.has(name)) this.written.add(name);
      for (const name of removals) if (!this.written.has(name)) this.removed.add(name);
      return error;
    }).then((error) => {
      this.running = null;
      this.onKept?.(error);
      if (this.again) {
        this.again = false;
        this.schedule();
      }
    });
  }

  // The program's rename(from, to): `done(error)` once it is in the store
  // and in the program's file system, or refused (nothing changed then).
  rename(from, to, done) { this.afterFill([from, to], () => this.renameFilled(from, to, done)); }

  renameFilled(from, to, done) {
    const { FS } = this;
    const source = nameInFolder(absolutePath(FS, from)), target = nameInFolder(absolutePath(FS, to));
    let bytes = null, time = 0;
    try {
      // None of the store's business; out of the folder, refused (folder_bounds.js).
      if (target === null) throw null;
      const stat = FS.stat(from);
      if (!FS.isFile(stat.mode) || FS.lookupPath(from).node.storedSize !== undefined) throw null;
      bytes = FS.readFile(from);
      time = stat.mtime.getTime();
    } catch {
      return done(renameNow(FS, from, to));
    }
    this.written.delete(source);
    const removals = source !== null && this.stored.has(source) ? [source] : [];
    this.store.change([{ name: target, bytes, time }], removals).then(() => {
      this.written.delete(target);
      this.removed.delete(target);
      this.stored.delete(source);
      this.stored.add(target);
      const error = renameNow(FS, from, to);
      if (!error) this.letGo(target);
      done(error);
      this.onKept?.(null);
    }, (error) => {
      if (source !== null) this.written.add(source);
      done(error);
    });
  }

  // Resolves once every change so far has been kept or refused.
  async settled() {
    while (this.running || this.timer) await (this.running || new Promise((resolve) => setTimeout(resolve, 0)));
  }

  // --- the page's changes -----------------------------------------------------------

  quietly(change) {
    this.quiet++;
    try {
      change();
    } finally {
      this.quiet--;
    }
  }

  // The names made like the store's again, for a program that was paused
  // while another one or the page changed it; once its own changes are kept.
  // Before the folder is filled, the fill does it as it ends (the fill may
  // itself wait for whoever asks).
  async refresh() {
    if (!this.filled) {
      this.refreshAsked = true;
      return;
    }
    await this.refreshNow();
  }

  async refreshNow() {
    await this.settled();
    const { FS } = this;
    const files = await this.store.list(true);
    const names = new Set(files.map(({ name }) => name));
    for (const name of FS.readdir(FOLDER)) {
      if (name === '.' || name === '..' || names.has(name)) continue;
      const node = this.node(name);
      if (node && FS.isFile(node.mode) && this.stored.has(name)) this.pageRemoved(name);
    }
    for (const { name, size, time } of files) {
      const node = this.node(name);
      const same = node && node.storedSize === size && node.timestamp === time;
      if (!same && !(node && this.openStreams(node))) this.pageAdded(name, size, time);
    }
  }

  // The store took `name` (`size` bytes of `time`) from the page.
  pageAdded(name, size, time) {
    this.written.delete(name);
    this.removed.delete(name);
    this.place(name, size, time);
  }

  pageRemoved(name) {
    this.stored.delete(name);
    this.quietly(() => {
      try {
        this.FS.unlink(folderPath(name));
      } catch {
        // Not there: the program removed it first.
      }
    });
  }

  pageRenamed(from, to) {
    this.stored.delete(from);
    this.stored.add(to);
    this.quietly(() => renameNow(this.FS, folderPath(from), folderPath(to)));
  }
}
