// The editor's axes, and how a model's axes become them. The editor shows
// X to the right, Y upwards and Z towards the viewer; its file stores
// x = −X, y = Z, z = Y.
#pragma once
#include "dot_file.h"
#include "options.h"
#include "point.h"

namespace dotshape {

// A model's X stays the editor's X and its up axis becomes Y: with Y up
// nothing changes; with Z up, Y points away from the viewer (right-handed).
// (0.0 - v rather than -v, so that no point is written as -0.)
inline Point ToEditorAxes(const Point& p, UpAxis up) { return up == UpAxis::Y ? p : Point{p.x, p.z, 0.0 - p.y}; }
inline Point ToModelAxes(const Point& p, UpAxis up) { return up == UpAxis::Y ? p : Point{p.x, 0.0 - p.z, p.y}; }

inline Dot FileDot(long X, long Y, long Z) {
  return {static_cast<std::int16_t>(-X), static_cast<std::int16_t>(Z), static_cast<std::int16_t>(Y)};
}
inline Point EditorPoint(const Dot& d) { return {0.0 - d.x, static_cast<double>(d.z), static_cast<double>(d.y)}; }

}  // namespace dotshape
