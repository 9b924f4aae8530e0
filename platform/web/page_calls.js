// The page's side of the calls a program makes (page_calls.h lists them):
// each hands on to web/pc.js's Module.page, whose objects it gives copies or
// views of the program's memory.
mergeInto(LibraryManager.library, {
  page_now_ms: function () { return Module['page'].now(); },

  page_sleep__deps: ['$Asyncify'],
  page_sleep: function (ms, wake_on_key) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].sleep(ms, wake_on_key !== 0).then(function () { wakeUp(); });
    });
  },

  page_wake: function () { Module['page'].wake(); },

  page_show: function (rgba, width, height, y0, y1, pc_ms) {
    Module['page'].show(HEAPU8.buffer, rgba, width, height, y0, y1, pc_ms);
  },

  page_recording: function () { return Module['page'].recording() ? 1 : 0; },

  // The views are of the program's memory: the page encodes them at once.
  page_gif_frame: function (pixels, x, y, width, height, delay_cs, palette, palette_bytes, first) {
    Module['page'].gifFrame({
      pixels: HEAPU8.subarray(pixels, pixels + width * height),
      x: x, y: y, width: width, height: height, delayCs: delay_cs,
      palette: palette ? HEAPU8.subarray(palette, palette + palette_bytes) : null,
      first: first !== 0,
    });
  },

  page_speaker: function (hz) { Module['page'].speaker(hz); },

  page_text: function (text, length) { Module['page'].text(UTF8ToString(text, length)); },

  page_unsaved: function (unsaved) { Module['page'].unsaved(unsaved !== 0); },

  page_snapshot: function (name, indices, width, height, palette, palette_bytes, text, text_length) {
    return Module['page'].snapshot(UTF8ToString(name), HEAPU8.slice(indices, indices + width * height), width,
                                   height, HEAPU8.slice(palette, palette + palette_bytes),
                                   text ? HEAPU8.slice(text, text + text_length) : null) ? 1 : 0;
  },
});
