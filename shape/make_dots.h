// From what an input holds to the dots of the object: the candidates
// (points spread over the surface, or the points themselves), the ones
// farthest apart, fitted to the editor's axes and size.
#pragma once
#include <vector>

#include "dot_file.h"
#include "model_import.h"
#include "options.h"
#include "point.h"

namespace dotshape {

// With triangles, the dots spread over their surface (over their corners
// when they have no area); without, over `points`. Empty when there is
// nothing to spread over.
std::vector<Dot> MakeDots(const std::vector<Surface>& surfaces, const std::vector<Point>& points, int count,
                          UpAxis up, int size);

}  // namespace dotshape
