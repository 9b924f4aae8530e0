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
#include "make_dots.h"
#include "model_import.h"
#include "file_writer.h"
#include "options.h"
#include "point_cloud.h"
#include "point_list.h"
#include "program_options.h"

using namespace dotshape;

namespace {

// 1176 as "1,176".
std::string WithThousands(long n) {
  std::string digits = std::to_string(n), text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string Counted(long n, const char* one, const char* many) { return WithThousands(n) + " " + (n == 1 ? one : many); }

int CannotRead(const std::string& name, std::string reason) {
  reason.erase(reason.find_last_not_of(" \t\r\n") + 1);  // the library's reasons may end in a blank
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

// What the input holds to spread the dots over: a model through the
// library, the points of a point list, or the dots of a dot object (in the
// editor's axes, taken as the model's).
bool ReadInput(const Options& o, ImportedModel& model, std::string& reason) {
  if (IsDirectory(o.input)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  if (IsPointListName(o.input)) return ReadPointList(o.input, model.points, reason);
  if (!IsDotObjectName(o.input)) return ImportModel(o.input, model, reason);
  std::vector<Dot> dots;
  if (!ReadDotFile(o.input, dots, reason)) return false;
  for (const Dot& d : dots) model.points.push_back(ToModelAxes(EditorPoint(d), o.up));
  return true;
}

int Import(const Options& o) {
  ImportedModel model;
  std::string reason;
  if (!ReadInput(o, model, reason)) return CannotRead(o.input, reason);
  const std::string what = model.triangles > 0
                               ? Counted(model.triangles, "triangle", "triangles")
                               : Counted(static_cast<long>(model.points.size()), "point", "points");

  const std::vector<Dot> dots = MakeDots(model.surfaces, model.points, o.dots, o.up, o.size);
  if (dots.empty()) {
    std::fprintf(stderr, "dotshape: %s has no vertices\n", o.input.c_str());
    return 1;
  }
  if (!Write(o.output, dot_file::file_of(dots))) return 1;
  std::printf("%s: %s → %s, %s, up %s → %s\n", o.input.c_str(), what.c_str(),
              Counted(static_cast<long>(dots.size()), "dot", "dots").c_str(), Counted(o.size, "unit", "units").c_str(),
              o.up == UpAxis::Y ? "y" : "z",
              o.output.c_str());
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
  return options.mode == Mode::Import ? Import(options) : Export(options);
}
