// The ball drawn for every dot: a shaded red disc 25 pixels across in a
// 28x25 cell, as a Mode X planar bitmap.
#pragma once
#include <array>

#include "planar_bitmap.h"

namespace kuglario {

constexpr int BALL_WIDTH = 28, BALL_HEIGHT = 25;
constexpr int BALL_GROUPS = BALL_WIDTH / planar::PLANES;  // a plane's bytes per row
// Pixel (12, 12) of the cell is the ball's centre.
constexpr int BALL_CENTRE = 12;
// Width and height bytes, then four planes of 7 x 25 bytes.
constexpr std::size_t BITMAP_BYTES = planar::bitmap_bytes(BALL_GROUPS, BALL_HEIGHT);

extern const std::array<unsigned char, BITMAP_BYTES> bitmap;

}  // namespace kuglario
