// The rotation about x, y and z, the perspective and the angle step that
// the editor and the viewer share, each with its own screen centre and
// angle steps: one copy of the arithmetic. Sums and differences wrap in 32
// bits, as the 386 registers do, so a dot of any coordinates turns without
// an overflow.
#pragma once
#include <cstdint>

#include "fixedl.h"

constexpr Fixedpoint FixedAdd(Fixedpoint a, Fixedpoint b) {
  return static_cast<Fixedpoint>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr Fixedpoint FixedSub(Fixedpoint a, Fixedpoint b) {
  return static_cast<Fixedpoint>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The eye sits at view depth 1024 and looks towards smaller depths, the
// projection plane 256 pixels before it: at depth 0 one pixel shows four units.
constexpr Fixedpoint EYE_DEPTH = IntToFixed(1024);
constexpr Fixedpoint PROJECTION_SCALE = IntToFixed(256);

// One frame's sines and cosines, looked up once for all points.
struct RotationAngles {
  Fixedpoint sinxangle, cosxangle, sinyangle, cosyangle, sinzangle, coszangle;
};

inline RotationAngles LookUpAngles(std::int16_t x_angle, std::int16_t y_angle, std::int16_t z_angle) {
  return {sine[x_angle], cosine[x_angle], sine[y_angle], cosine[y_angle], sine[z_angle], cosine[z_angle]};
}

// The view coordinates of the object point (ox, oy, oz): turned about X,
// which also makes the object's y the view depth wz and its z the view
// height wy, then about Y, then about Z.
inline void RotatePoint(Fixedpoint ox, Fixedpoint oy, Fixedpoint oz, const RotationAngles& a, Fixedpoint& wx,
                        Fixedpoint& wy, Fixedpoint& wz) {
  wz = FixedSub(FixedMul(oy, a.cosxangle), FixedMul(oz, a.sinxangle));
  wy = FixedAdd(FixedMul(oy, a.sinxangle), FixedMul(oz, a.cosxangle));
  wx = ox;
  Fixedpoint nx = FixedSub(FixedMul(wx, a.cosyangle), FixedMul(wz, a.sinyangle));
  const Fixedpoint nz = FixedAdd(FixedMul(wx, a.sinyangle), FixedMul(wz, a.cosyangle));
  wx = nx;
  wz = nz;
  nx = FixedSub(FixedMul(wx, a.coszangle), FixedMul(wy, a.sinzangle));
  const Fixedpoint ny = FixedAdd(FixedMul(wx, a.sinzangle), FixedMul(wy, a.coszangle));
  wx = nx;
  wy = ny;
}

// d, the depth from the eye: negative in front of it. Its upper 16 bits are
// the point's sz.
constexpr Fixedpoint EyeDistance(Fixedpoint wz) { return FixedSub(wz, EYE_DEPTH); }

// The screen position of view coordinate `w` at eye distance `d`: 256 w / d
// about `centre`, the floor of the fixed-point value added in 16 bits.
inline std::int16_t Project(Fixedpoint w, Fixedpoint d, int centre) {
  return static_cast<std::int16_t>(FixedToInt(FixedMul(FixedDiv(w, d), PROJECTION_SCALE)) + centre);
}

// An angle moved on by `step` half degrees, back by a full turn when it
// reaches one.
inline void StepAngle(std::int16_t& angle, int step) {
  angle = static_cast<std::int16_t>(angle + step);
  if (angle >= ANGLE_STEPS) angle = static_cast<std::int16_t>(angle - ANGLE_STEPS);
}
