/* What the installed library's test programs draw, in C and C++ alike:
   check_drawn.py knows these pixels. The bitmap and the palette are the
   converter's kind of char arrays, values over 127 included. */
#pragma once
#include <dosvga/modex.h>

/* Width 1 (four pixels), height 2, then the planes' rows. */
static const char test_bitmap[] = {1, 2, (char)200, 0, 17, 0, (char)255, 0, 3, 4};

static void draw_test_picture(void) {
  static char palette[3 * 256];
  palette[3 * 200] = 63; /* colour 200 red */
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  x_put_pal_raw(palette + 3 * 200, 1, 200);
  x_rect_fill(10, 10, 20, 20, HiddenPageOffs, 4);
  x_put_pix(100, 50, HiddenPageOffs, 15);
  x_put_masked_pbm(40, 40, HiddenPageOffs, test_bitmap);
  x_page_flip(0, 0);
}
