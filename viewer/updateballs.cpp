// UpdateBalls: the frame's arithmetic, then the erase and the sprites on the
// hidden page. Both are clipped to the page, so a ball at an edge shows the
// part of it that is on the screen.
#include "ballframe.h"
#include "balls.h"
#include "modex.h"
#include "sprite.h"

namespace kuglario {

namespace {
constexpr int ERASE_COLOUR = 0;  // the background: no ball covers it
}  // namespace

void UpdateBalls() {
  ProjectBalls();
  SortBalls();
  const EraseRect old = OldBallsRect();
  x_rect_fill_clipped(old.start_x, old.start_y, old.end_x, old.end_y, HiddenPageOffs, ERASE_COLOUR);
  for (int k = 0; k < NumOfBalls; ++k) {
    const BallTYPE& b = Ball[SBall[k]];
    x_put_masked_pbm_clipped(b.sx - BALL_CENTRE, b.sy - BALL_CENTRE, HiddenPageOffs, bitmap.data());
  }
  AgeEraseBoxes();
}

}  // namespace kuglario
