// The plain text point list: three numbers a line, separated by blanks or
// commas; '#' starts a comment that runs to the end of the line.
#pragma once
#include <istream>
#include <string>
#include <vector>

#include "point.h"

namespace dotshape {

// Appends the points of the file to `points`. False with `reason` when the
// file cannot be read or a line is not three numbers (further columns, such
// as colours, are ignored).
bool ReadPointList(const std::string& path, std::vector<Point>& points, std::string& reason);
// The same for text from a stream (a read error is the caller's to tell).
bool ParsePointList(std::istream& in, std::vector<Point>& points, std::string& reason);

}  // namespace dotshape
