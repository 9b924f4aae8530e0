// dotshape's import of a model, as the program does it: the library reads
// the fuzzer's bytes in the child process with its limits, the parent gets
// the chosen points or one line saying why not. Whatever the bytes (the
// first chooses the file's extension, and so the library's reader), the
// outcome is points within what was asked or a one-line message: a crash,
// hang or runaway allocation of the library is contained there, and nothing
// is left beside the model. (The child's coverage does not reach the
// fuzzer: it mutates the seeds as they are.)
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "separate_import.h"

namespace {

namespace fs = std::filesystem;

// The readers tried, by the first byte.
constexpr const char* EXTENSIONS[] = {".obj", ".ply", ".off", ".stl", ".ac", ".raw", ".3ds", ".smd", ".gltf", ".x"};
constexpr int DOTS = 100;
// Small enough that runaway inputs end soon.
constexpr dotshape::ChildLimits LIMITS{256, 1};

const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz_shape_import_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const fs::path model = Folder() / (std::string("model") + EXTENSIONS[data[0] % std::size(EXTENSIONS)]);
  std::ofstream(model, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

  dotshape::ModelPoints points;
  std::string problem;
  if (dotshape::ImportApart(model.string(), {}, DOTS, LIMITS, points, problem)) {
    if (points.chosen.size() > static_cast<std::size_t>(DOTS)) std::abort();
    for (const dotshape::Point& p : points.chosen)
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
  } else if (problem.empty() || problem.find('\n') != std::string::npos) {
    std::abort();
  }
  int files = 0;
  for (const auto& entry : fs::directory_iterator(Folder())) files += entry.exists();
  if (files != 1) std::abort();  // the model alone: the child made nothing
  fs::remove(model);
  return 0;
}
