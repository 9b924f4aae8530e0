// One frame of the animation: rotate and project every ball, sort them far to
// near, erase what the hidden page got two frames ago, draw the balls.
#pragma once
#include <cstdint>

#include "balls.h"

namespace kuglario {

// The drawing order, ball indices; sorted in place each frame, so each frame
// starts from the order of the one before.
extern std::int16_t SBall[MAX_BALLS];

// Boxes around the ball centres (inclusive): this frame's, the previous
// frame's (on the shown page) and the one before (on the hidden page).
extern std::int16_t EraseLeft, EraseTop, EraseRight, EraseBottom;
extern std::int16_t EraseLeft1, EraseTop1, EraseRight1, EraseBottom1;
extern std::int16_t EraseLeft2, EraseTop2, EraseRight2, EraseBottom2;

void InitSortList();
// Comparison of two SBall entries by the sz of their balls, as qsort takes it.
int CompareBalls(const void* a, const void* b);

// The angle step of one frame: 3, 2 and 1.5 degrees.
void StepAngles();

// The parts of UpdateBalls, in the order it runs them.
void ProjectBalls();  // box reset, rotation, projection, this frame's box
void SortBalls();     // SBall ascending by depth: far first, equal depths as they were
struct EraseRect {
  int start_x, start_y, end_x, end_y;  // end exclusive, as x_rect_fill takes it
};
EraseRect OldBallsRect();  // the cells of the balls drawn two frames ago
void AgeEraseBoxes();

// The whole frame, drawn into the hidden page.
void UpdateBalls();

}  // namespace kuglario
