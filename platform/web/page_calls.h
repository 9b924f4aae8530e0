// Every call between the page and a program running on it, in both
// directions. The page's side of the calls the program makes is
// page_calls.js (an Emscripten JS library, linked with --js-library); it
// hands them on to web/pc.js's Module.page. The program's side, exported
// for the page, is web_backend.cpp; pc.js calls it.
#pragma once
#include <emscripten.h>

#include <cstdint>

extern "C" {

// --- the page's side ---------------------------------------------------------

// The page's clock, milliseconds.
double page_now_ms();
// The program sleeps `ms` (Asyncify: the page runs meanwhile), less when a
// key comes and `wake_on_key`.
void page_sleep(double ms, int wake_on_key);
// A key went into the buffer: a sleep for a key ends.
void page_wake();
// Rows y0..y1-1 of the picture at `rgba` (width x height, RGBA bytes)
// changed; it is the PC's picture of `pc_ms` (its clock, ms since it was
// switched on, which may lag the page's while the PC is idle).
void page_show(const std::uint32_t* rgba, int width, int height, int y0, int y1, double pc_ms);
// 1 while the page's record button records.
int page_recording();
// A frame for the page's GIF, as the recording's plan makes it
// (record/gif_frame_plan.h): `pixels` (width x height indices, row by row)
// at x, y of the recording's canvas, shown `delay_cs` hundredths.
// `palette` (`palette_bytes`, red, green, blue a colour): the frame's own
// colours, or null for the file's; `first`: the first frame, the whole
// canvas, whose colours become the file's.
void page_gif_frame(const std::uint8_t* pixels, int x, int y, int width, int height, int delay_cs,
                    const std::uint8_t* palette, int palette_bytes, int first);
// The speaker sounds at `hz`, 0 for silence.
void page_speaker(unsigned hz);
// The text screen's characters changed: its lines (UTF-8, `length` bytes),
// "" in the graphics mode.
void page_text(const char* text, int length);
// The program holds work it has not saved (1) or holds none now (0).
void page_unsaved(int unsaved);
// A snapshot to save as `name`: the picture's indices and colours, and the
// text screen's lines (UTF-8, `text` null in graphics mode). The page copies
// them; 1 when it took the snapshot.
int page_snapshot(const char* name, const std::uint8_t* indices, int width, int height, const std::uint8_t* palette,
                  int palette_bytes, const char* text, int text_length);

// --- the program's side --------------------------------------------------------

// Where the page writes a key event's code and key (UTF-8, zero-terminated),
// 128 bytes.
EMSCRIPTEN_KEEPALIVE char* web_key_text();
// A key went down on the page (KeyboardEvent.code and .key, and its
// modifiers; alt_graph: the layout's third level, AltGr or macOS's Option):
// 1 when it is one of the PC's keys (the page keeps it from the browser).
EMSCRIPTEN_KEEPALIVE int web_key_down(const char* code, const char* key, int shift, int ctrl, int alt, int meta,
                                      int alt_graph);
// Keys the page types for the user (its on-screen keys, its text field),
// written as a key script's keys, so that each is what a key script types:
// 1 when all were keys and went to the keyboard, 0 (and none typed) when one
// is not a key, -1 when the keyboard's buffer was full (the keys before
// went in, the rest did not): the page types them at the pace the program
// takes them.
EMSCRIPTEN_KEEPALIVE int web_type_keys(const char* script);
// The window's command the key is ("fullscreen", "screenshot", "record"),
// "" for none.
EMSCRIPTEN_KEEPALIVE const char* web_window_command(const char* code, int shift, int ctrl, int alt, int meta);
// The page's screenshot button or keys, its `number`th: 1 when the picture went to the page.
EMSCRIPTEN_KEEPALIVE int web_screenshot(int number);
// The page's recording ends now: its last picture goes out (page_gif_frame).
EMSCRIPTEN_KEEPALIVE void web_recording_end();
// The name of the page's `number`th recording, as the window numbers its own.
EMSCRIPTEN_KEEPALIVE const char* web_recording_name(int number);
// The program's work in its file's form (dos::set_work_file) into `bytes`
// (room for `size`), for the page's Share button: its length, 0 for none.
EMSCRIPTEN_KEEPALIVE int web_work_file(std::uint8_t* bytes, int size);

// Where the monitor shows a `src_w` x `src_h` picture in an area of
// `area_w` x `area_h` device pixels, as the window would
// (frame/fit_frame.h): x, y, width, height; `whole_only`: 1 for whole
// multiples only. Four ints that the next call overwrites.
EMSCRIPTEN_KEEPALIVE const int* web_fit_frame(int area_w, int area_h, int src_w, int src_h, int whole_only);

}  // extern "C"
