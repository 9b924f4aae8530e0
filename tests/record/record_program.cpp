// A tiny DOS program whose pictures a recording must hold: a pattern of
// every colour on the second page, flipped into view, held 0.5 s; the same
// page recoloured, 0.25 s; a text screen, 0.3 s; then the end.
// With the argument "back", the recoloured page gets its first colours back
// for 0.25 s before the text screen, as a fade ends where it began.
#include <cstring>

#include "dos.h"
#include "modex.h"

using dos::delay;

int main(int argc, char* argv[]) {
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) x_put_pix(x, y, HiddenPageOffs, (x + 3 * y) % 256);
  x_page_flip(0, 0);
  delay(500);
  unsigned char grey[16 * 3];
  for (int i = 0; i < 16 * 3; ++i) grey[i] = static_cast<unsigned char>(i / 3 * 4);
  // The first colours, read back through the DAC's read index and data ports.
  unsigned char first[16 * 3];
  dos::outportb(0x3C7, 0);
  for (unsigned char& v : first) v = dos::inportb(0x3C9);
  x_put_pal_raw(grey, 16, 0);
  delay(250);
  if (argc > 1 && std::strcmp(argv[1], "back") == 0) {
    x_put_pal_raw(first, 16, 0);
    delay(250);
  }
  x_text_mode();
  dos::_setcursortype(dos::_NOCURSOR);  // a blinking cursor would add pictures
  dos::printf("Recorded.\n");
  delay(300);
  return 0;
}
