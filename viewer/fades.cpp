// The fades step every colour component by one unit per step, so a fade
// takes 64 steps whatever the colours (6-bit components reach 63 at most).
#include "fades.h"

#include "dos.h"

namespace kuglario {

using dos::inportb;
using dos::outportb;

unsigned char old_palette[PALETTE_BYTES];
unsigned char current_palette[PALETTE_BYTES];

namespace {

// VGA input status register 1 (colour modes); bit 3 is set during the
// vertical retrace.
constexpr unsigned INPUT_STATUS_1 = 0x3DA;
constexpr unsigned char VERTICAL_RETRACE = 0x08;
// The DAC: an index written to the read or the write port, then red, green
// and blue through the data port.
constexpr unsigned DAC_READ_INDEX = 0x3C7;
constexpr unsigned DAC_WRITE_INDEX = 0x3C8;
constexpr unsigned DAC_DATA = 0x3C9;

// One step per unit of the 6-bit DAC range, and one more.
constexpr int FADE_STEPS = 64;

void WaitRetraces(int speed) {
  for (int i = 0; i < speed; ++i) WaitVerticalRetrace();
}

}  // namespace

void WaitVerticalRetrace() {
  while (inportb(INPUT_STATUS_1) & VERTICAL_RETRACE) {}
  while (!(inportb(INPUT_STATUS_1) & VERTICAL_RETRACE)) {}
}

void GetPalette(unsigned char* palettebuffer) {
  for (int i = 0; i < PALETTE_ENTRIES; ++i) {
    outportb(DAC_READ_INDEX, static_cast<unsigned char>(i));
    palettebuffer[3 * i] = inportb(DAC_DATA);
    palettebuffer[3 * i + 1] = inportb(DAC_DATA);
    palettebuffer[3 * i + 2] = inportb(DAC_DATA);
  }
}

void SetPalette(const unsigned char* palettebuffer) {
  for (int i = 0; i < PALETTE_ENTRIES; ++i) {
    outportb(DAC_WRITE_INDEX, static_cast<unsigned char>(i));
    outportb(DAC_DATA, palettebuffer[3 * i]);
    outportb(DAC_DATA, palettebuffer[3 * i + 1]);
    outportb(DAC_DATA, palettebuffer[3 * i + 2]);
  }
}

void FadeInPalette(const unsigned char* palettebuffer, int speed) {
  unsigned char temppalette[PALETTE_BYTES] = {};
  for (int step = 0; step < FADE_STEPS; ++step) {
    for (int i = 0; i < PALETTE_BYTES; ++i)
      if (temppalette[i] < palettebuffer[i]) ++temppalette[i];
    WaitRetraces(speed);
    SetPalette(temppalette);
  }
}

void FadeOutPalette(int speed) {
  unsigned char temppalette[PALETTE_BYTES];
  GetPalette(temppalette);
  for (int step = 0; step < FADE_STEPS; ++step) {
    for (int i = 0; i < PALETTE_BYTES; ++i)
      if (temppalette[i] > 0) --temppalette[i];
    WaitRetraces(speed);
    SetPalette(temppalette);
  }
}

}  // namespace kuglario
