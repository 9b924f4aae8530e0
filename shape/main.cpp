// dotshape: 3D models and point lists into dot objects, dot objects into
// point clouds. A plain command-line tool on the host.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "axes.h"
#include "child_rules.h"
#include "dot_file.h"
#include "farthest_points.h"
#include "file_writer.h"
#include "fitting.h"
#include "import_summary.h"
#include "options.h"
#include "point_cloud.h"
#include "point_list.h"
#include "printable_name.h"
#include "program_options.h"
#include "separate_import.h"

using namespace dotshape;

namespace {

// A name as the terminal may show it: one line, nothing it would act on.
std::string Shown(const std::string& name) { return host::printable_name(name); }

int CannotRead(const std::string& name, const std::string& reason) {
  std::fprintf(stderr, "dotshape: cannot read %s: %s\n", Shown(name).c_str(), reason.c_str());
  return 1;
}

// What a name is, followed through links: a FIFO or a device is neither
// read (it would block, or never end) nor written.
enum class Kind { Missing, RegularFile, Directory, Other };
Kind KindOf(const std::string& name) {
  std::error_code ignored;
  const auto status = std::filesystem::status(name, ignored);
  if (!std::filesystem::exists(status)) return Kind::Missing;
  if (std::filesystem::is_regular_file(status)) return Kind::RegularFile;
  return std::filesystem::is_directory(status) ? Kind::Directory : Kind::Other;
}
const char NOT_A_FILE[] = "not a regular file";

// Why `name` cannot be read, before it is opened; empty when it may be.
std::string Unreadable(const std::string& name) {
  switch (KindOf(name)) {
    case Kind::Directory: return std::strerror(EISDIR);
    case Kind::Other: return NOT_A_FILE;
    default: return {};
  }
}

// Through the tool chain's one writer: an existing file is replaced only
// once the new one is complete, and stays as it was when writing fails.
bool Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const bool other = KindOf(name) == Kind::Other;
  if (!other && host::write_file(name.c_str(), bytes.data(), bytes.size())) return true;
  std::fprintf(stderr, "dotshape: cannot write %s: %s\n", Shown(name).c_str(),
               other ? NOT_A_FILE : std::strerror(errno));
  return false;
}

// The points to make the dots of, chosen from what the input holds: a
// model or a point list read in the library's child process, or the dots
// of a dot object (at most 602 bytes, in the editor's axes, taken as the
// model's). False with the whole line to tell.
bool ReadInput(const Options& o, UpAxis& up, ModelPoints& model, std::string& problem) {
  const auto cannot_read = [&](const std::string& reason) {
    problem = "cannot read " + Shown(o.input) + ": " + reason;
    return false;
  };
  if (const std::string why = Unreadable(o.input); !why.empty()) return cannot_read(why);
  if (!IsDotObjectName(o.input)) {
    if (!ImportApart(o.input, o.exclude, o.dots, {o.max_memory, o.max_seconds}, model, problem)) return false;
    up = ModelUp(model, o.input, o.up, o.up_given);
    return true;
  }
  std::vector<Dot> dots;
  std::string reason;
  if (!ReadDotFile(o.input, dots, reason)) return cannot_read(reason);
  std::vector<Point> points;
  for (const Dot& d : dots) points.push_back(ToModelAxes(EditorPoint(d), up));
  model.points = model.vertices = model.finite_vertices = static_cast<long>(points.size());
  model.chosen = FarthestPoints(points, o.dots);
  return true;
}

int Import(const Options& o) {
  if (o.verbose) std::fprintf(stderr, "dotshape: %s\n", WhatTheChildMayDo().c_str());
  ModelPoints model;
  UpAxis up = o.up;
  std::string problem;
  if (!ReadInput(o, up, model, problem)) {
    std::fprintf(stderr, "dotshape: %s\n", problem.c_str());
    return 1;
  }
  const std::vector<Dot> dots = FitDots(model.chosen, up, o.size);
  if (dots.empty()) {
    std::fprintf(stderr, "dotshape: %s\n", NoDotsReason(model, Shown(o.input)).c_str());
    return 1;
  }
  if (AllAtOnePlace(model, dots.size(), o.dots))
    std::fprintf(stderr, "dotshape: warning: all points of %s lie at one place; the object is one dot\n",
                 Shown(o.input).c_str());
  if (!Write(o.output, dot_file::file_of(dots))) return 1;
  std::printf("%s: %s → %s, %s, up %s → %s\n", Shown(o.input).c_str(), WhatWasRead(model).c_str(),
              Counted(static_cast<long>(dots.size()), "dot", "dots").c_str(), Counted(o.size, "unit", "units").c_str(),
              up == UpAxis::Y ? "y" : "z", Shown(o.output).c_str());
  return 0;
}

int Export(const Options& o) {
  std::vector<Dot> dots;
  std::string reason;
  if (const std::string why = Unreadable(o.input); !why.empty()) return CannotRead(o.input, why);
  if (!ReadDotFile(o.input, dots, reason)) return CannotRead(o.input, reason);
  std::vector<Point> points;
  for (const Dot& d : dots) points.push_back(ToModelAxes(EditorPoint(d), o.up));
  std::vector<std::uint8_t> bytes;
  if (!PointCloudBytes(points, o.output, bytes, reason)) {
    std::fprintf(stderr, "dotshape: cannot write %s: %s\n", Shown(o.output).c_str(), reason.c_str());
    return 1;
  }
  if (!Write(o.output, bytes)) return 1;
  std::printf("%s: %s → %s\n", Shown(o.input).c_str(), Counted(static_cast<long>(dots.size()), "dot", "dots").c_str(),
              Shown(o.output).c_str());
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  std::string problem;
  if (program_options::answered(argc, argv, "dotshape", HELP)) return 0;
  if (ParseOptions(argc, argv, options, problem) == Parsed::Bad) {
    std::fprintf(stderr, "dotshape: %s\n%s", Shown(problem).c_str(), USAGE);
    return 2;
  }
  // The model library's process, once it answered, frees its memory by
  // itself, while this one writes and ends.
  return options.mode == Mode::Import ? Import(options) : Export(options);
}
