// The chosen points made into dots: in the editor's axes, centred and
// scaled to the wanted size, in whole units.
#pragma once
#include <vector>

#include "dot_file.h"
#include "options.h"
#include "point.h"

namespace dotshape {

// The points (model coordinates) turned into the editor's axes, centred on
// the smallest sphere around them and scaled uniformly so that the farthest
// lies `size` units from the centre, rounded to whole numbers (none beyond
// `size`). Points that round to the same dot are kept once (the first). A
// single point, or points that all coincide, give one dot at the origin.
std::vector<Dot> FitDots(const std::vector<Point>& points, UpAxis up, int size);

}  // namespace dotshape
