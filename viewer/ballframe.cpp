// The arithmetic of a frame: the editor's rotation and perspective
// (rotation.h) with the viewer's centre and steps, the depth sort and the
// boxes that say what to erase.
#include "ballframe.h"

#include "balls.h"
#include "fixedl.h"
#include "rotation.h"
#include "sprite.h"

namespace kuglario {

std::int16_t XAngle = 0, YAngle = 0, ZAngle = 0;

std::int16_t SBall[MAX_BALLS];
std::int16_t EraseLeft = 0, EraseTop = 0, EraseRight = 0, EraseBottom = 0;
std::int16_t EraseLeft1 = 0, EraseTop1 = 0, EraseRight1 = 0, EraseBottom1 = 0;
std::int16_t EraseLeft2 = 0, EraseTop2 = 0, EraseRight2 = 0, EraseBottom2 = 0;

namespace {

// The angle steps per frame in half degrees: full turns in 120, 180 and 240 frames.
constexpr int X_ANGLE_STEP = 6, Y_ANGLE_STEP = 4, Z_ANGLE_STEP = 3;

// The eye looks at the screen position (160, 120).
constexpr int CENTRE_X = 160, CENTRE_Y = 120;

// A ball's cell starts 12 pixels up and left of its centre; the erase box
// reaches the cell's width beyond that (16 pixels, end exclusive) both ways.
constexpr int CELL_BEFORE_CENTRE = BALL_CENTRE, CELL_AFTER_CENTRE = BALL_WIDTH - BALL_CENTRE;

// The empty box starts at the far corner of the page, so the first ball sets it.
constexpr std::int16_t PAGE_WIDTH = 320, PAGE_HEIGHT = 240;

}  // namespace

void InitSortList() {
  for (int i = 0; i < MAX_BALLS; ++i) SBall[i] = static_cast<std::int16_t>(i);
}

int CompareBalls(const void* a, const void* b) {
  const std::int16_t za = Ball[*static_cast<const std::int16_t*>(a)].sz;
  const std::int16_t zb = Ball[*static_cast<const std::int16_t*>(b)].sz;
  if (za < zb) return -1;
  if (za > zb) return 1;
  return 0;
}

void StepAngles() {
  StepAngle(XAngle, X_ANGLE_STEP);
  StepAngle(YAngle, Y_ANGLE_STEP);
  StepAngle(ZAngle, Z_ANGLE_STEP);
}

void ProjectBalls() {
  EraseLeft = PAGE_WIDTH;
  EraseTop = PAGE_HEIGHT;
  EraseRight = 0;
  EraseBottom = 0;

  const RotationAngles angles = LookUpAngles(XAngle, YAngle, ZAngle);
  for (int i = 0; i < NumOfBalls; ++i) {
    BallTYPE& b = Ball[i];
    RotatePoint(b.ox, b.oy, b.oz, angles, b.wx, b.wy, b.wz);
    const Fixedpoint d = EyeDistance(b.wz);
    b.sx = Project(b.wx, d, CENTRE_X);
    b.sy = Project(b.wy, d, CENTRE_Y);
    b.sz = FixedToInt(d);

    if (b.sx < EraseLeft) EraseLeft = b.sx;
    if (b.sy < EraseTop) EraseTop = b.sy;
    if (b.sx > EraseRight) EraseRight = b.sx;
    if (b.sy > EraseBottom) EraseBottom = b.sy;
  }
}

// Insertion sort: the list comes nearly in order from the frame before, and
// balls of equal depth keep that order, so that every C library draws them
// alike (qsort leaves equal entries in an order of its own).
void SortBalls() {
  for (int i = 1; i < NumOfBalls; ++i) {
    const std::int16_t ball = SBall[i];
    int j = i;
    for (; j > 0 && CompareBalls(&SBall[j - 1], &ball) > 0; --j) SBall[j] = SBall[j - 1];
    SBall[j] = ball;
  }
}

EraseRect OldBallsRect() {
  return {EraseLeft2 - CELL_BEFORE_CENTRE, EraseTop2 - CELL_BEFORE_CENTRE, EraseRight2 + CELL_AFTER_CENTRE,
          EraseBottom2 + CELL_AFTER_CENTRE};
}

void AgeEraseBoxes() {
  EraseLeft2 = EraseLeft1;
  EraseTop2 = EraseTop1;
  EraseRight2 = EraseRight1;
  EraseBottom2 = EraseBottom1;
  EraseLeft1 = EraseLeft;
  EraseTop1 = EraseTop;
  EraseRight1 = EraseRight;
  EraseBottom1 = EraseBottom;
}

}  // namespace kuglario
