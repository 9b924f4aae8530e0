// dotshape: 3D models and point lists into dot objects, dot objects into
// point clouds. A plain command-line tool on the host.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "axes.h"
#include "dot_file.h"
#include "farthest_points.h"
#include "file_writer.h"
#include "fitting.h"
#include "import_summary.h"
#include "options.h"
#include "point_cloud.h"
#include "point_list.h"
#include "program_options.h"
#include "separate_import.h"

using namespace dotshape;

namespace {

int CannotRead(const std::string& name, const std::string& reason) {
  std::fprintf(stderr, "dotshape: cannot read %s: %s\n", name.c_str(), reason.c_str());
  return 1;
}

// Through the tool chain's one writer: an existing file is replaced only
// once the new one is complete, and stays as it was when writing fails.
bool Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  if (host::write_file(name.c_str(), bytes.data(), bytes.size())) return true;
  std::fprintf(stderr, "dotshape: cannot write %s: %s\n", name.c_str(), std::strerror(errno));
  return false;
}

// A directory opens as a file would and reads as nothing; the readers are
// not asked.
bool IsDirectory(const std::string& name) {
  std::error_code ignored;
  return std::filesystem::is_directory(name, ignored);
}

// The points to make the dots of, chosen from what the input holds: a
// model read by the library in its child process, the points of a point
// list, or the dots of a dot object (in the editor's axes, taken as the
// model's). False with the whole line to tell.
bool ReadInput(const Options& o, UpAxis& up, ModelPoints& model, std::string& problem) {
  const auto cannot_read = [&](const std::string& reason) {
    problem = "cannot read " + o.input + ": " + reason;
    return false;
  };
  if (IsDirectory(o.input)) return cannot_read(std::strerror(EISDIR));
  std::vector<Point> points;
  std::string reason;
  if (IsPointListName(o.input)) {
    if (!ReadPointList(o.input, points, reason)) return cannot_read(reason);
  } else if (IsDotObjectName(o.input)) {
    std::vector<Dot> dots;
    if (!ReadDotFile(o.input, dots, reason)) return cannot_read(reason);
    for (const Dot& d : dots) points.push_back(ToModelAxes(EditorPoint(d), up));
  } else {
    if (!ImportApart(o.input, o.exclude, o.dots, {o.max_memory, o.max_seconds}, model, problem)) return false;
    up = ModelUp(model, o.input, o.up, o.up_given);
    return true;
  }
  model.points = model.vertices = model.finite_vertices = static_cast<long>(points.size());
  model.chosen = FarthestPoints(points, o.dots);
  return true;
}

int Import(const Options& o) {
  ModelPoints model;
  UpAxis up = o.up;
  std::string problem;
  if (!ReadInput(o, up, model, problem)) {
    std::fprintf(stderr, "dotshape: %s\n", problem.c_str());
    return 1;
  }
  const std::vector<Dot> dots = FitDots(model.chosen, up, o.size);
  if (dots.empty()) {
    std::fprintf(stderr, "dotshape: %s\n", NoDotsReason(model, o.input).c_str());
    return 1;
  }
  if (AllAtOnePlace(model, dots.size(), o.dots))
    std::fprintf(stderr, "dotshape: warning: all points of %s lie at one place; the object is one dot\n",
                 o.input.c_str());
  if (!Write(o.output, dot_file::file_of(dots))) return 1;
  std::printf("%s: %s → %s, %s, up %s → %s\n", o.input.c_str(), WhatWasRead(model).c_str(),
              Counted(static_cast<long>(dots.size()), "dot", "dots").c_str(), Counted(o.size, "unit", "units").c_str(),
              up == UpAxis::Y ? "y" : "z", o.output.c_str());
  return 0;
}

int Export(const Options& o) {
  std::vector<Dot> dots;
  std::string reason;
  if (IsDirectory(o.input)) return CannotRead(o.input, std::strerror(EISDIR));
  if (!ReadDotFile(o.input, dots, reason)) return CannotRead(o.input, reason);
  std::vector<Point> points;
  for (const Dot& d : dots) points.push_back(ToModelAxes(EditorPoint(d), o.up));
  std::vector<std::uint8_t> bytes;
  if (!PointCloudBytes(points, o.output, bytes, reason)) {
    std::fprintf(stderr, "dotshape: cannot write %s: %s\n", o.output.c_str(), reason.c_str());
    return 1;
  }
  if (!Write(o.output, bytes)) return 1;
  std::printf("%s: %s → %s\n", o.input.c_str(), Counted(static_cast<long>(dots.size()), "dot", "dots").c_str(),
              o.output.c_str());
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  std::string problem;
  if (program_options::answered(argc, argv, "dotshape", HELP)) return 0;
  if (ParseOptions(argc, argv, options, problem) == Parsed::Bad) {
    std::fprintf(stderr, "dotshape: %s\n%s", problem.c_str(), USAGE);
    return 2;
  }
  // The model library's process, once it answered, frees its memory by
  // itself, while this one writes and ends.
  return options.mode == Mode::Import ? Import(options) : Export(options);
}
