// open() of a program in the page: a file of the folder holds its bytes in
// the program's file system only while it is open, so an open of one
// without them sleeps (Asyncify) until the page has read them from the
// browser's storage (Module.page.open, web/program_folder.js), and any
// open in the folder before the page has filled it with the store's names
// until it has; a failed read is the open's error. Every open asks, and one that needs nothing
// read goes on at once, without a sleep. Linked as --js-library, in place of
// the runtime's open and openat (the C library's open and fopen call them).
mergeInto(LibraryManager.library, {
  $openKept__deps: ['$FS', '$Asyncify'],
  $openKept: function (path, flags, mode) {
    var load = Module['page'] && Module['page'].open;
    if (!load) return FS.open(path, flags, mode).fd;
    return Asyncify.handleSleep(function (wakeUp) {
      load(path, flags, function (error) {
        if (error) return wakeUp(-(error.errno || {{{ cDefine('EIO') }}}));
        try {
          wakeUp(FS.open(path, flags, mode).fd);
        } catch (e) {
          if (!(e instanceof FS.ErrnoError)) throw e;
          wakeUp(-e.errno);
        }
      });
    });
  },
  __syscall_open__deps: ['$openKept', '$SYSCALLS'],
  __syscall_open: function (path, flags, varargs) {
    SYSCALLS.varargs = varargs;  // read again as a sleep's rewind calls this again
    try {
      var pathname = SYSCALLS.getStr(path);
      return openKept(pathname, flags, varargs ? SYSCALLS.get() : 0);
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
  __syscall_openat__deps: ['$openKept', '$SYSCALLS'],
  __syscall_openat: function (dirfd, path, flags, varargs) {
    SYSCALLS.varargs = varargs;
    try {
      var pathname = SYSCALLS.calculateAt(dirfd, SYSCALLS.getStr(path));
      return openKept(pathname, flags, varargs ? SYSCALLS.get() : 0);
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
