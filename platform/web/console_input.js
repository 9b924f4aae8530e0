// Standard input of a console program in the page: the bytes of the lines
// typed in the page's console (Module.page.consoleInput). A read with no
// line waiting sleeps (Asyncify) until the page has one, so the page runs
// on meanwhile. Linked as --pre-js into the converter.
if (Module['page'] && Module['page'].consoleInput) {
  Module['stdin'] = (function () {
    var input = Module['page'].consoleInput;
    var resuming = false;  // the read is being resumed after its sleep
    var given = 0;         // bytes given in the read under way
    return function () {
      if (resuming) {
        resuming = false;
        Asyncify.handleSleep(function () {});  // ends the resumption
      }
      var b = input.take();  // a byte, null for none yet, -1 at the end
      if (b !== null && b >= 0) {
        given++;
        return b;
      }
      if (given > 0 || b === -1) {
        given = 0;
        return null;  // this read ends here (at the end: no bytes, the end of input)
      }
      resuming = true;
      Asyncify.handleSleep(function (wakeUp) { input.wait(wakeUp); });
      return undefined;
    };
  })();
}
