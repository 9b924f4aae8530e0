// Reading a dot object file into the ball array.
#pragma once

namespace kuglario {

// Results of LoadObject.
enum {
  LOAD_REFUSED = -1,  // opened, but not a dot object the viewer can show (message printed)
  LOAD_CANNOT_OPEN = 0,
  LOAD_DONE = 1,
};

// Points this far from the origin or farther would reach the eye (at depth
// 1024) and cannot be projected.
constexpr long EYE_DISTANCE = 1024;

// Fills NumOfBalls and the object coordinates of Ball from the file: a
// little-endian 16-bit count, then x, y, z per dot. Nothing is changed unless
// the whole file is acceptable.
int LoadObject(const char* filename);

}  // namespace kuglario
