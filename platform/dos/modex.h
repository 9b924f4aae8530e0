// The Mode X graphics kit: 320x240 in 256 colours, unchained planar memory,
// two pages, the 8x8 BIOS font. Every operation stays inside video memory
// whatever it is given: coordinates count as the DOS kit's 16-bit ints
// (their low 16 bits, signed), and pixel (x, y) of a page is byte
// page + y * 80 + x / 4 of plane x mod 4, that address wrapping within the
// 64 KiB plane as on the card. For C and C++ alike: the calls and the two
// offsets have C linkage and their DOS names in both.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Offset (into each 64 KiB plane) of the page that is not on the screen:
// the target of all drawing in a frame.
extern unsigned HiddenPageOffs;
// Offset of the page on the screen.
extern unsigned VisiblePageOffs;

// Mode 1: 320x240, logical line width 320 pixels (80 bytes a line in each
// plane). Clears video memory, turns double buffering off, loads the VGA
// BIOS's default 256-colour palette. Returns the logical width, or -1 for a
// mode or width this PC does not offer.
int x_set_mode(int mode, int logical_screen_width);
// Two pages of `page_height` lines: page 0 at offset 0 shown, page 1 behind
// it hidden. Refused (returns 0, changes nothing) when already on; 1 when done.
int x_set_doublebuffer(int page_height);
// Exchange the pages, point the display start at (x, y) of the newly shown
// page, then wait for the beginning of the next vertical retrace.
void x_page_flip(int x, int y);

// Back to the 80x25 colour text mode: video memory cleared, cursor top left.
void x_text_mode(void);
// Select the 8x8 BIOS font for x_printf.
void x_text_init(void);

void x_put_pix(int x, int y, unsigned page_offset, int color);
// Both end points drawn.
void x_line(int x0, int y0, int x1, int y1, int color, unsigned page_offset);
// Columns start_x..end_x-1, rows start_y..end_y-1; nothing when an end is not
// beyond its start (signed comparison).
void x_rect_fill(int start_x, int start_y, int end_x, int end_y, unsigned page_offset, int color);
// Formats into a 100-character buffer, then draws the characters from (x, y)
// in the 8x8 font, 8 pixels apart, writing only their set pixels.
void x_printf(int x, int y, unsigned page_offset, int color, const char* format, ...)
    __attribute__((__format__(__printf__, 5, 6)));
// Load `num_colors` DAC entries (6-bit R, G, B each) from `start_index` on,
// in step with the vertical retrace. The bytes are taken as unsigned, so the
// converter's char array is given as it is, as to the DOS kit.
void x_put_pal_raw(const void* palette, int num_colors, int start_index);
// Draw a planar bitmap (byte 0: width in 4-pixel groups, byte 1: height,
// then planes 0..3 row by row) with its top-left pixel at (x, y); 0 is
// transparent. No clipping: what falls outside the page lands wherever the
// address points in video memory, as on the real card, but never outside it.
// Its bytes are taken as unsigned: the converter's char array is given as it is.
void x_put_masked_pbm(int x, int y, unsigned page_offset, const void* bitmap);

// The same two operations clipped to the 320x240 page: only the part of the
// rectangle or bitmap that lies on the page is drawn.
void x_rect_fill_clipped(int start_x, int start_y, int end_x, int end_y, unsigned page_offset, int color);
void x_put_masked_pbm_clipped(int x, int y, unsigned page_offset, const void* bitmap);

#ifdef __cplusplus
}  // extern "C"
#endif
