#include "separate_import.h"

#include <cstring>

#include "farthest_points.h"
#include "library_reason.h"
#include "options.h"
#include "point_list.h"
#include "printable_name.h"

namespace dotshape {

namespace {

// What the child sends: a byte that says which, then the counts and the
// points, or the library's reason. Both ends are the same program.
enum : std::uint8_t { READ = 1, NOT_READ = 2 };
struct Counts {
  long triangles, lines, points, vertices, finite_vertices;
  bool z_up;
  std::uint32_t chosen;
};
// The library's reasons may quote what they read; this much is told.
constexpr std::size_t LONGEST_REASON = 1000;

std::vector<std::uint8_t> Encoded(bool read, const ModelPoints& model, const std::string& reason) {
  std::vector<std::uint8_t> bytes;
  if (!read) {
    const std::string told = reason.substr(0, LONGEST_REASON);
    bytes.reserve(1 + told.size());
    bytes.push_back(NOT_READ);
    for (char c : told) bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
  }
  const Counts counts{model.triangles,
                      model.lines,
                      model.points,
                      model.vertices,
                      model.finite_vertices,
                      model.z_up,
                      static_cast<std::uint32_t>(model.chosen.size())};
  bytes.resize(1 + sizeof counts + model.chosen.size() * sizeof(Point));
  bytes[0] = READ;
  std::memcpy(bytes.data() + 1, &counts, sizeof counts);
  if (!model.chosen.empty())
    std::memcpy(bytes.data() + 1 + sizeof counts, model.chosen.data(), model.chosen.size() * sizeof(Point));
  return bytes;
}

// False when the bytes are not what a child sends (it died in the middle).
bool Decoded(const std::vector<std::uint8_t>& bytes, ModelPoints& model, std::string& reason, bool& read) {
  if (bytes.empty()) return false;
  read = bytes[0] == READ;
  if (bytes[0] == NOT_READ) {
    reason.assign(bytes.begin() + 1, bytes.end());
    return true;
  }
  Counts counts;
  if (!read || bytes.size() < 1 + sizeof counts) return false;
  std::memcpy(&counts, bytes.data() + 1, sizeof counts);
  if (bytes.size() != 1 + sizeof counts + counts.chosen * sizeof(Point)) return false;
  model.triangles = counts.triangles;
  model.lines = counts.lines;
  model.points = counts.points;
  model.vertices = counts.vertices;
  model.finite_vertices = counts.finite_vertices;
  model.z_up = counts.z_up;
  model.chosen.resize(counts.chosen);
  if (counts.chosen > 0)
    std::memcpy(model.chosen.data(), bytes.data() + 1 + sizeof counts, counts.chosen * sizeof(Point));
  return true;
}

// A point list is read in the child too: a list of millions of lines is
// held to the same limits.
bool ReadPointsInto(const std::string& path, int count, ModelPoints& model, std::string& reason) {
  std::vector<Point> points;
  if (!ReadPointList(path, points, reason)) return false;
  model.points = model.vertices = model.finite_vertices = static_cast<long>(points.size());
  model.chosen = FarthestPoints(points, count);
  return true;
}

}  // namespace

bool ImportApart(const std::string& path, const std::vector<std::string>& exclude, int count, const ChildLimits& limits,
                 ModelPoints& model, std::string& problem) {
  const ChildOutcome outcome = RunApart(limits, path, [&] {
    // The library's scene is never freed: the child ends at once (the
    // library's destructors have crashed on damaged scenes).
    auto* imported = new ImportedModel;
    ModelPoints here;
    std::string reason;
    const bool read = IsPointListName(path) ? ReadPointsInto(path, count, here, reason)
                                            : ImportInto(path, exclude, count, *imported, here, reason);
    return Encoded(read, here, reason);
  });
  const std::string name = host::printable_name(path);
  const std::string failed = "the model library failed on " + name + " (";
  const std::string damaged = "); the file is damaged or not supported";
  const std::string signal = " (signal " + std::to_string(outcome.code) + ")";
  std::string reason;
  bool read = false;
  switch (outcome.kind) {
    case ChildOutcome::OutOfMemory:
      problem = "reading " + name + " needs more than " + std::to_string(limits.memory_mib) + " MiB (--max-memory)";
      return false;
    case ChildOutcome::OutOfTime:
      problem = "reading " + name + " took longer than " + std::to_string(limits.seconds) + " s (--max-seconds)";
      return false;
    case ChildOutcome::Signalled: problem = failed + "signal " + std::to_string(outcome.code) + damaged; return false;
    case ChildOutcome::Stopped: problem = "reading " + name + " was stopped from outside" + signal; return false;
    case ChildOutcome::Exited:
      problem = outcome.code < 0 ? "cannot start a process to read " + name + ": " + std::strerror(errno)
                                 : failed + "exit status " + std::to_string(outcome.code) + damaged;
      return false;
    case ChildOutcome::Done: break;
  }
  if (!Decoded(outcome.bytes, model, reason, read)) {
    problem = failed + "no answer" + damaged;
    return false;
  }
  if (!read) {
    problem = "cannot read " + name + ": " + ToldReason(reason);
    return false;
  }
  return true;
}

}  // namespace dotshape
