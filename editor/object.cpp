#include "object.h"

#include <cstdint>

#include "editor.h"
#include "modex.h"

namespace talmorix {

namespace {

constexpr std::int16_t ANGLE_STEP = 2;  // one degree a frame
// The eye sits at view depth 1024 and the scale is 256, so a dot at depth 0
// shows one pixel for four units; the centre is that of the dot window.
constexpr Fixedpoint EYE_DEPTH = IntToFixed(1024);
constexpr Fixedpoint PROJECTION_SCALE = IntToFixed(256);
constexpr std::int16_t CENTRE_X = 160, CENTRE_Y = 136;
// Where a dot that cannot be projected this frame is put: outside the dot
// window, so it is neither drawn nor, later, erased.
constexpr std::int16_t NOT_ON_SCREEN = -1;

// Sums and differences wrap in 32 bits, as the 386 registers do.
Fixedpoint Add(Fixedpoint a, Fixedpoint b) {
  return static_cast<Fixedpoint>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
Fixedpoint Sub(Fixedpoint a, Fixedpoint b) {
  return static_cast<Fixedpoint>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

void StepAngle(std::int16_t& angle, std::int16_t rotation) {
  if (rotation != 1) return;
  angle = static_cast<std::int16_t>(angle + ANGLE_STEP);
  if (angle >= ANGLE_STEPS) angle = 0;
}

// 256 * v / d about the centre: the floor of the fixed-point value, added
// in 16 bits.
std::int16_t Project(Fixedpoint v, Fixedpoint d, std::int16_t centre) {
  return static_cast<std::int16_t>(FixedToInt(FixedMul(FixedDiv(v, d), PROJECTION_SCALE)) + centre);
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
  StepAngle(DotXAngle, XRotation);
  StepAngle(DotYAngle, YRotation);
  StepAngle(DotZAngle, ZRotation);

  const Fixedpoint sinxangle = sine[DotXAngle], cosxangle = cosine[DotXAngle];
  const Fixedpoint sinyangle = sine[DotYAngle], cosyangle = cosine[DotYAngle];
  const Fixedpoint sinzangle = sine[DotZAngle], coszangle = cosine[DotZAngle];

  for (int i = 0; i < NumOfDots; ++i) {
    DotTYPE& dot = DotObject[i];
    // About X; this also turns the object's y into view depth and its z
    // into view height.
    dot.wz = Sub(FixedMul(dot.oy, cosxangle), FixedMul(dot.oz, sinxangle));
    dot.wy = Add(FixedMul(dot.oy, sinxangle), FixedMul(dot.oz, cosxangle));
    dot.wx = dot.ox;
    // About Y.
    Fixedpoint nx = Sub(FixedMul(dot.wx, cosyangle), FixedMul(dot.wz, sinyangle));
    const Fixedpoint nz = Add(FixedMul(dot.wx, sinyangle), FixedMul(dot.wz, cosyangle));
    dot.wx = nx;
    dot.wz = nz;
    // About Z.
    nx = Sub(FixedMul(dot.wx, coszangle), FixedMul(dot.wy, sinzangle));
    const Fixedpoint ny = Add(FixedMul(dot.wx, sinzangle), FixedMul(dot.wy, coszangle));
    dot.wx = nx;
    dot.wy = ny;
    // Perspective. Only coordinates from a file can bring d to 0 or make a
    // quotient leave the 16.16 range; such a dot sits this frame out.
    const Fixedpoint d = Sub(dot.wz, EYE_DEPTH);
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
