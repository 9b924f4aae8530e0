// The emulated PC as a whole: started on first use of the screen (or of the
// keyboard, the clock, the speaker, the ports) with the backend
// DOSVGA_DISPLAY chooses, ended with the program: when it returns from main
// or calls exit, the DOSVGA_RECORD recording is finished, the backend hears
// of it, DOSVGA_SNAPSHOT receives exit.png (and exit.txt in text mode), and a
// text screen's lines go to stdout.
// Tests drive it in-process through the calls below.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"

namespace pc {

// A fresh machine on the headless backend, as after power-on: text mode,
// the text mode's DAC, empty video memory and keyboard, clock at 0.
void reset_for_test(const HeadlessOptions& options = {});

std::int64_t clock_ns();

struct Tone {
  unsigned hz;
  std::int64_t start_ns;
  std::int64_t length_ns;  // -1 while still sounding
};
// Every tone the speaker has played since the machine started.
const std::vector<Tone>& speaker_log();

// Inspection for tests.
bool in_text_mode();
std::uint8_t page_pixel(unsigned page_offset, int x, int y);  // a 320-wide mode X page
std::uint8_t shown_pixel(int x, int y);                       // through the display start
const std::uint8_t* dac_registers();                          // DAC_BYTES six-bit values (screen.h)
std::string text_row(int row);                                // UTF-8, trailing blanks removed
std::uint8_t text_attr(int row, int col);
int cursor_row();
int cursor_col();
int cursor_type();    // as given to _setcursortype
bool unsaved_work();  // as the program last told it (dos::set_unsaved_work)
// The program's work in its file's form (dos::set_work_file) into `bytes`:
// its length, 0 for none.
std::size_t work_file(std::uint8_t* bytes, std::size_t size);

// Puts keys into the keyboard buffer, written as in a key script
// (headless/key_script.h): "a{Up}{{" is a, Up, {. A script that is wrong,
// or waits or snaps, throws std::invalid_argument.
void type_text(std::string_view keys);

}  // namespace pc
