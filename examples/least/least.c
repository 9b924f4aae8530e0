/* The least program: a mode, a pixel, a key. */
#include <dosvga/dos.h>
#include <dosvga/modex.h>

int main(void) {
  x_set_mode(1, 320);
  x_put_pix(160, 120, VisiblePageOffs, 15);
  getch();
  x_text_mode();
  return 0;
}
