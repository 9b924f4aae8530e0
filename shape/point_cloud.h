// A dot object written out as a point cloud that other programs read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "point.h"

namespace dotshape {

// The file's bytes for the points, by the extension of `name`: .obj
// through the library's exporter (without materials, each point a `p`
// line), .ply as an ASCII PLY of vertices alone (no faces), .xyz as lines
// of "X Y Z". False with the library's reason.
bool PointCloudBytes(const std::vector<Point>& points, const std::string& name, std::vector<std::uint8_t>& bytes,
                     std::string& reason);

}  // namespace dotshape
