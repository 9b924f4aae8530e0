// Points spread over a model's surface by area, and along its lines.
#pragma once
#include <vector>

#include "model_import.h"
#include "point.h"

namespace dotshape {

// How many points the surface is sampled with before the dots are chosen
// among them: dense enough that the chosen dots lie nearly as evenly as
// they could, few enough that choosing them stays quick.
constexpr int SURFACE_SAMPLES = 20000;

// `count` points on the triangles and lines, each triangle getting its share
// by area in the model's coordinates, whatever the density of the mesh, and
// each line by its length (as densely as the surface is sampled). The shares
// are stratified (the k-th point falls in the k-th equal slice of the
// total), so no part is left out by chance. The same surfaces give the same
// points. Empty when nothing has an area or a length.
std::vector<Point> SampleSurface(const std::vector<Surface>& surfaces, int count);

// The corners of the triangles and the ends of the lines, in the model's
// coordinates: what is left to spread over when they have no size at all.
std::vector<Point> ElementCorners(const std::vector<Surface>& surfaces);

}  // namespace dotshape
