// A tiny DOS-style program for the end-to-end tests: a usage line before
// the screen is used, a graphics screen, a key, a text screen, a key, a tone.
#include "dos.h"
#include "modex.h"

using dos::getch;
using dos::printf;

int main(int argc, char**) {
  if (argc > 1) {
    printf("Syntax: DEMO\n");
    return 1;
  }
  x_text_init();
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  x_rect_fill(10, 20, 30, 40, HiddenPageOffs, 4);
  x_printf(2, 2, HiddenPageOffs, 15, "Hello");
  x_page_flip(0, 0);
  getch();
  x_text_mode();
  printf("Text screen \xDA\xC4\xBF\n");
  printf("Key: ");
  int key = getch();
  printf("%d\n", key);
  dos::sound(7);  // the editor's warning tone
  dos::delay(1000);
  dos::nosound();
  return 0;
}
