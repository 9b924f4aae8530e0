// Standard input of a console program in the page: a terminal whose keys
// come from the page's console (Module.page.consoleInput). A read of one
// byte is the program taking a single keystroke (the terminal in raw mode):
// the console hands over the next key at once, the whole sequence of a key
// without a character. A longer read is line input: the console hands over
// a line once Enter ends it, or what Ctrl+D ends (nothing: the end of the
// input). A read with nothing to hand over sleeps (Asyncify) until there
// is, so the page runs on meanwhile.
// Linked as --pre-js into the converter.
if (Module['page'] && Module['page'].consoleInput) {
  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    // After the file system's start, which opens the standard streams.
    addOnInit(function () {
      var input = Module['page'].consoleInput;
      var POLLIN = 1;
      var CONSOLE_DEVICE = FS.makedev(63, 0);  // below the majors Emscripten gives out
      var resuming = false;  // a read is being resumed after its sleep
      FS.registerDevice(CONSOLE_DEVICE, {
        open: function (stream) {
          stream.tty = {};  // a terminal: isatty, tcgetattr and tcsetattr succeed
          stream.seekable = false;
        },
        close: function () {},
        poll: function () { return input.ready() ? POLLIN : 0; },
        read: function (stream, buffer, offset, length) {
          if (length === 0) return 0;
          if (resuming) {
            resuming = false;
            Asyncify.handleSleep(function () {});  // ends the resumption
          }
          var keystroke = length === 1;
          var n = 0;
          for (var b; n < length && (b = input.take()) !== null; ) {
            buffer[offset + n++] = b;
            if (keystroke) break;
          }
          // Nothing before Ctrl+D on an empty line: the end of the input, for this read.
          if (n > 0 || input.takeEnd()) return n;
          resuming = true;
          Asyncify.handleSleep(function (wakeUp) { input.wait(wakeUp, keystroke); });
          return 0;  // not seen: the program is set aside until wakeUp
        },
      });
      FS.mkdev('/dev/page-console', CONSOLE_DEVICE);
      FS.close(FS.getStream(0));
      FS.open('/dev/page-console', 0);  // descriptor 0 again, the lowest free
    });
  });
}
