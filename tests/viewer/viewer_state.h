// Puts the viewer's globals back to their values at program start, so each
// test starts as a fresh run would.
#pragma once
#include "ballframe.h"
#include "balls.h"

inline void ResetViewerState() {
  using namespace kuglario;
  NumOfBalls = 0;
  for (BallTYPE& b : Ball) b = BallTYPE{};
  XAngle = YAngle = ZAngle = 0;
  EraseLeft = EraseTop = EraseRight = EraseBottom = 0;
  EraseLeft1 = EraseTop1 = EraseRight1 = EraseBottom1 = 0;
  EraseLeft2 = EraseTop2 = EraseRight2 = EraseBottom2 = 0;
  InitSortList();
}
