/* A mode, the palette, lines, a box and text, until q; then the console. */
#include <dosvga/dos.h>
#include <dosvga/modex.h>

static unsigned char blue[3] = {0, 0, 63};

int main(void) {
  x_set_mode(1, 320);
  x_text_init();
  x_put_pal_raw(blue, 1, 1);
  x_rect_fill(40, 40, 280, 200, VisiblePageOffs, 1);
  x_line(0, 0, 319, 239, 15, VisiblePageOffs);
  x_printf(48, 48, VisiblePageOffs, 14, "own %d", 1);
  while (getch() != 'q') { delay(10); }
  x_text_mode();
  printf("ended\n");
  return 0;
}
