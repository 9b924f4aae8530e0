// KUGLARIO's main: check the argument, load, build the tables and the sort
// list, fade the title in and out, animate until a key is pressed, then fade
// in the closing line. The screen is black at every change of phase.
#include "kuglario.h"

#include "ballframe.h"
#include "balls.h"
#include "dos.h"
#include "fades.h"
#include "fixedl.h"
#include "graphpal.h"
#include "loader.h"
#include "modex.h"

// Code page 437's single-line box characters, in the order top-left,
// horizontal, top-right, vertical, bottom-left, bottom-right.
#define BOX_TL "\xDA"
#define BOX_H "\xC4"
#define BOX_TR "\xBF"
#define BOX_V "\xB3"
#define BOX_BL "\xC0"
#define BOX_BR "\xD9"
#define BOX_H10 BOX_H BOX_H BOX_H BOX_H BOX_H BOX_H BOX_H BOX_H BOX_H BOX_H
#define BOX_H30 BOX_H10 BOX_H10 BOX_H10

namespace kuglario {

using dos::_setcursortype;
using dos::clrscr;
using dos::delay;
using dos::getch;
using dos::kbhit;
using dos::printf;

namespace {

constexpr const char* USAGE = BOX_TL BOX_H10 BOX_TR "\n" BOX_V " KUGLARIO " BOX_V "\n" BOX_BL BOX_H10 BOX_BR
                                                    "\n"
                                                    "Syntax: KUGLARIO filename.DOT\n\n";

// The title box: 8 lines down, 26 columns in, 32 wide; the texts between the
// bars are 30 wide.
constexpr const char* TITLE =
    "\n\n\n\n\n\n\n\n"
    "                          " BOX_TL BOX_H30 BOX_TR
    "\n"
    "                          " BOX_V "           KUGLARIO           " BOX_V
    "\n"
    "                          " BOX_V " Dot-object tool chain, 2026  " BOX_V
    "\n"
    "                          " BOX_V " Code written by the project  " BOX_V
    "\n"
    "                          " BOX_V "  Balls drawn by the project  " BOX_V
    "\n"
    "                          " BOX_BL BOX_H30 BOX_BR
    "\n"
    "\n\n";

constexpr const char* CLOSING = "We hope this has been a 'moving' experience.";

// The Mode X kit's mode 1: 320x240 in 256 colours, two pages of 240 lines.
constexpr int GRAPHICS_MODE = 1, LOGICAL_WIDTH = 320, PAGE_LINES = 240;
// Fade speeds in retraces per step; pauses in milliseconds.
constexpr int TITLE_FADE_SPEED = 2, CLOSING_FADE_SPEED = 1;
constexpr unsigned PAUSE_MS = 1000;

}  // namespace

int main(int argc, char* argv[]) {
  if (argc <= 1) {
    printf("%s", USAGE);
    return 1;
  }
  const int loaded = LoadObject(argv[1]);
  if (loaded == LOAD_CANNOT_OPEN) {
    printf("Error: could not find that file.\n");
    return 1;
  }
  if (loaded != LOAD_DONE) return 1;

  InitSinCosTables();
  InitSortList();

  GetPalette(old_palette);
  SetPalette(current_palette);
  _setcursortype(dos::_NOCURSOR);
  clrscr();
  printf("%s", TITLE);
  FadeInPalette(old_palette, TITLE_FADE_SPEED);
  delay(PAUSE_MS);
  FadeOutPalette(TITLE_FADE_SPEED);

  x_set_mode(GRAPHICS_MODE, LOGICAL_WIDTH);
  x_set_doublebuffer(PAGE_LINES);
  x_put_pal_raw(palette.data(), PALETTE_ENTRIES, 0);
  delay(PAUSE_MS);
  do {
    StepAngles();
    UpdateBalls();
    x_page_flip(0, 0);
  } while (!kbhit());
  getch();

  x_text_mode();
  SetPalette(current_palette);
  printf("%s", CLOSING);
  delay(PAUSE_MS);
  FadeInPalette(old_palette, CLOSING_FADE_SPEED);
  _setcursortype(dos::_NORMALCURSOR);
  return 0;
}

}  // namespace kuglario
