// From what an input holds to the dots of the object: the candidates
// (points spread over the surface and its lines, or the points
// themselves), the ones farthest apart, fitted to the editor's axes and size.
#pragma once
#include <vector>

#include "dot_file.h"
#include "model_import.h"
#include "options.h"
#include "point.h"

namespace dotshape {

// With triangles or lines, `count` points spread over them (over their
// corners when they have no size); without, among `points`. Empty when
// there is nothing to spread over.
std::vector<Point> ChoosePoints(const std::vector<Surface>& surfaces, const std::vector<Point>& points, int count);

// Those points fitted into dots.
std::vector<Dot> MakeDots(const std::vector<Surface>& surfaces, const std::vector<Point>& points, int count, UpAxis up,
                          int size);

}  // namespace dotshape
