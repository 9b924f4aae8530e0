// A program in the page reaches its folder and nothing else of its file
// system. The rest is the runtime's own (/tmp, /home/web_user) or the
// page's (the viewer's example), held by no store: a file saved there
// would be gone with the page after the program had said it was saved. So
// a path outside the folder opens only what the page put there and the
// devices, and every way to make, replace or remove a name there is
// refused; the program then says what a DOS disk's refusal makes it say
// ("Cannot open output file.").
import { FOLDER, absolutePath } from './folder_path.js';

// Emscripten's error numbers are WASI's (its bits/errno.h), its open flags musl's.
const EACCES = 2, ENOENT = 44;
const O_ACCMODE = 0o3, O_CREAT = 0o100, O_TRUNC = 0o1000;

const inFolder = (path) => path.startsWith(`${FOLDER}/`);

// From now on the program's file system `FS` is bounded so; `placed`: the
// paths the page wrote for it (read only). The standard streams and the
// console are open already.
export function confineToFolder(FS, placed = []) {
  const readable = new Set(placed);
  const refuse = (errno) => { throw new FS.ErrnoError(errno); };
  const changeable = (path) => typeof path !== 'string' || inFolder(absolutePath(FS, path)) || refuse(EACCES);
  const wrap = (method, check) => {
    const original = FS[method];
    FS[method] = function (...args) {
      check(...args);
      return original.apply(this, args);
    };
  };
  wrap('open', (path, flags) => {
    if (typeof path !== 'string') return;
    const at = absolutePath(FS, path);
    if (at === FOLDER || inFolder(at) || at.startsWith('/dev/')) return;
    const bits = typeof flags === 'string' ? FS.modeStringToFlags(flags) : flags;
    if ((bits & (O_ACCMODE | O_CREAT | O_TRUNC)) !== 0) refuse(EACCES);
    if (!readable.has(at)) refuse(ENOENT);
  });
  for (const method of ['mknod', 'unlink', 'rmdir', 'truncate']) wrap(method, changeable);
  wrap('rename', (from, to) => changeable(from) && changeable(to));
  // A link in the folder could lead out of it.
  wrap('symlink', () => refuse(EACCES));
}
