// The viewer's object and the angles it is turned by: the state that the
// loader fills once and every frame reads.
#pragma once
#include <cstdint>

#include "fixedl.h"

namespace kuglario {

// One ball of the object. The loader sets the object coordinates; each frame
// writes the rest.
struct BallTYPE {
  Fixedpoint ox, oy, oz;  // as loaded, whole numbers
  Fixedpoint wx, wy, wz;  // after this frame's rotation
  std::int16_t sx, sy;    // screen position of the centre
  std::int16_t sz;        // depth key: larger is nearer
};

// The size of the ball array and of the sort list: a dot object holds at most
// 100 dots, as the editor writes them.
constexpr int MAX_BALLS = 100;

extern BallTYPE Ball[MAX_BALLS];
extern std::int16_t NumOfBalls;

// Rotation angles, half degrees 0..719, advanced once per frame.
extern std::int16_t XAngle, YAngle, ZAngle;

}  // namespace kuglario
