/* A sprite over a background with page flips: the ball of sprite_bitmap.c,
   which brentavo converted from sprite.pcx (the build makes the picture;
   the conversion is committed beside this file), bounces across stripes,
   each frame drawn on the hidden page and flipped in, until a key. */
#include <dosvga/dos.h>
#include <dosvga/modex.h>

/* brentavo's output, compiled as its own C file; the palette's colours 32
   and 33 are the picture's two blues. */
extern char name_of_bitmap[];
extern char name_of_palette[3 * 256];

static void draw_background(unsigned page) {
  int y;
  for (y = 0; y < 240; y += 16) x_rect_fill(0, y, 320, y + 16, page, (y / 16) % 2 ? 32 : 33);
  x_line(0, 239, 319, 239, 15, page);
}

int main(void) {
  int x = 10, y = 20, dx = 3, dy = 2;
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  x_put_pal_raw(name_of_palette, 256, 0);
  while (!kbhit()) {
    draw_background(HiddenPageOffs);
    x_put_masked_pbm(x, y, HiddenPageOffs, name_of_bitmap);
    x_page_flip(0, 0);
    x += dx;
    y += dy;
    if (x < 0 || x > 320 - 32) dx = -dx, x += 2 * dx;
    if (y < 0 || y > 240 - 24) dy = -dy, y += 2 * dy;
  }
  getch();
  x_text_mode();
  return 0;
}
