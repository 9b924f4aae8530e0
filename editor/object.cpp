#include "object.h"

#include <cstdint>

#include "editor.h"
#include "modex.h"
#include "rotation.h"

namespace talmorix {

namespace {

// One degree a frame. The angles stay even, so a full turn comes back to 0
// exactly, as the editor's own rule has it.
constexpr int ANGLE_STEP = 2;
// The centre of the dot window.
constexpr int CENTRE_X = 160, CENTRE_Y = 136;
// Where a dot that cannot be projected this frame is put: outside the dot
// window, so it is neither drawn nor, later, erased.
constexpr std::int16_t NOT_ON_SCREEN = -1;

void StepSwitchedAngle(std::int16_t& angle, std::int16_t rotation) {
  if (rotation == 1) StepAngle(angle, ANGLE_STEP);
}

// Through a divisor beyond +-1.0 every quotient is smaller than its
// dividend and so fits; only a divisor near 0 needs the full test.
bool QuotientsFit(Fixedpoint wx, Fixedpoint wy, Fixedpoint d) {
  if (d > FIXED_ONE || d < -FIXED_ONE) return true;
  return FixedDivFits(wx, d) && FixedDivFits(wy, d);
}

bool InDotWindow(std::int16_t x, std::int16_t y) {
  return x >= DotWindowLeft && x <= DotWindowRight && y >= DotWindowTop && y <= DotWindowBottom;
}

}  // namespace

void RotateObject() {
  StepSwitchedAngle(DotXAngle, XRotation);
  StepSwitchedAngle(DotYAngle, YRotation);
  StepSwitchedAngle(DotZAngle, ZRotation);
  const RotationAngles angles = LookUpAngles(DotXAngle, DotYAngle, DotZAngle);

  for (int i = 0; i < NumOfDots; ++i) {
    DotTYPE& dot = DotObject[i];
    RotatePoint(dot.ox, dot.oy, dot.oz, angles, dot.wx, dot.wy, dot.wz);
    // Perspective. Only coordinates from a file can bring d to 0 or make a
    // quotient leave the 16.16 range; such a dot sits this frame out.
    const Fixedpoint d = EyeDistance(dot.wz);
    dot.sz = FixedToInt(d);
    if (QuotientsFit(dot.wx, dot.wy, d)) {
      dot.sx = Project(dot.wx, d, CENTRE_X);
      dot.sy = Project(dot.wy, d, CENTRE_Y);
    } else {
      dot.sx = dot.sy = NOT_ON_SCREEN;
    }
  }
}

void DrawObject() {
  // Every slot, used or not: a removed dot's pixels go from both pages.
  for (const DotTYPE& dot : DotObject) {
    if (InDotWindow(dot.ex2, dot.ey2)) x_put_pix(dot.ex2, dot.ey2, HiddenPageOffs, BACKGROUND_COLOR);
  }
  for (int i = 0; i < NumOfDots; ++i) {
    const DotTYPE& dot = DotObject[i];
    if (InDotWindow(dot.sx, dot.sy) && dot.sz <= -1) x_put_pix(dot.sx, dot.sy, HiddenPageOffs, dot.color);
  }
  for (DotTYPE& dot : DotObject) {
    dot.ex2 = dot.ex1;
    dot.ey2 = dot.ey1;
    dot.ez2 = dot.ez1;
    dot.ex1 = dot.sx;
    dot.ey1 = dot.sy;
    dot.ez1 = dot.sz;
  }
}

}  // namespace talmorix
