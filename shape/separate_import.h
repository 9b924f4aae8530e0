// A model read by the library in a child process (child_process.h) with the
// user's limits: the child reads the scene, spreads the candidate points and
// chooses the dots' points; the parent gets those points and the counts
// back, and fits and writes the dots itself.
#pragma once
#include <string>
#include <vector>

#include "child_process.h"
#include "model_points.h"

namespace dotshape {

// False with the whole line to tell the user (without "dotshape: " and the
// line's end) when the library cannot read the file, fails on it or goes
// beyond a limit.
bool ImportApart(const std::string& path, const std::vector<std::string>& exclude, int count, const ChildLimits& limits,
                 ModelPoints& model, std::string& problem);

}  // namespace dotshape
