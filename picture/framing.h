// The picture placed on the 320x200 screen as a 4:3 monitor shows it: a
// screen pixel is 5 wide to 6 high, so a picture keeps its shape when it
// takes 320 columns for every 4 units of its width and 200 rows for 3 of
// its height.
#pragma once
#include <cstdint>
#include <vector>

#include "options.h"
#include "pcx_file_layout.h"
#include "picture_decoder.h"

namespace pcxshape {

// The screen's aspect: its 320x200 pixels fill a 4:3 picture.
constexpr int SCREEN_ASPECT_WIDTH = 4, SCREEN_ASPECT_HEIGHT = 3;

// Where the picture lies on the screen (the rest is bars) and which part of
// it is shown there, in fractions of its width and height.
struct Placement {
  int left = 0, top = 0, columns = pcx_file::WIDTH, rows = pcx_file::HEIGHT;
  double shown_left = 0, shown_top = 0, shown_right = 1, shown_bottom = 1;
};
Placement PlacementOf(int width, int height, Fit fit);

// The screen's pixels before colours are chosen: red, green and blue, and
// whether the pixel shows the picture or is colour 0 (a bar, or with
// --keep 0 a pixel the picture leaves transparent).
struct Frame {
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(3 * pcx_file::PIXELS);
  std::vector<bool> drawn = std::vector<bool>(pcx_file::PIXELS);
};

// A pixel less than half opaque is transparent (with --keep 0); the others
// are shown over black.
constexpr int OPAQUE_FROM = 128;

// The picture resized (in linear light, stb_image_resize) into its place;
// false when the resizer has no memory.
bool FramePicture(const Picture& picture, const Placement& place, bool transparent_to_0, Frame& frame);

}  // namespace pcxshape
