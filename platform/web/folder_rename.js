// rename() of a program in the page: where a file takes a name in the
// folder (the file writer's last step), the page keeps it in the browser's
// storage first (Module.page.rename, web/files.js) and the program sleeps
// (Asyncify) until the storage has taken it or refused it (and, before the
// page has filled the folder with the store's names, until it has); a refusal is the
// program's write error (ENOSPC when the storage is full, else EIO) and
// leaves the names as they were. Emscripten's own fsync cannot serve: it
// reports a failed save as success. Linked as --js-library, in place of the
// runtime's rename (the C library calls rename or renameat).
mergeInto(LibraryManager.library, {
  $renameKept__deps: ['$FS', '$Asyncify'],
  $renameKept: function (from, to) {
    var keep = Module['page'] && Module['page'].rename;
    if (!keep) {
      FS.rename(from, to);
      return 0;
    }
    return Asyncify.handleSleep(function (wakeUp) {
      keep(from, to, function (error) {
        if (!error) return wakeUp(0);
        if (error instanceof FS.ErrnoError) return wakeUp(-error.errno);
        wakeUp(error.name === 'QuotaExceededError' ? -{{{ cDefine('ENOSPC') }}} : -{{{ cDefine('EIO') }}});
      });
    });
  },
  __syscall_rename__deps: ['$renameKept', '$SYSCALLS'],
  __syscall_rename: function (oldpath, newpath) {
    try {
      return renameKept(SYSCALLS.getStr(oldpath), SYSCALLS.getStr(newpath));
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
  __syscall_renameat__deps: ['$renameKept', '$SYSCALLS'],
  __syscall_renameat: function (olddirfd, oldpath, newdirfd, newpath) {
    try {
      return renameKept(SYSCALLS.calculateAt(olddirfd, SYSCALLS.getStr(oldpath)),
                        SYSCALLS.calculateAt(newdirfd, SYSCALLS.getStr(newpath)));
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
