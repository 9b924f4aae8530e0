// dotshape's own readers of binary PLY and STL (binary_ply.h, binary_stl.h),
// in this process so the fuzzer sees their branches, then the sampling and
// the choice of dots from what they read. The first byte chooses the
// reader. Whatever the bytes: a read mesh's every corner is one the file
// holds (the sanitizers watch each read), its counts add up, and the dots
// are at most as many as asked, each a finite point.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "binary_ply.h"
#include "binary_stl.h"
#include "make_dots.h"

using namespace dotshape;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The bytes in a block of their own, so that a read beyond them is seen.
  const std::vector<std::uint8_t> file(data + 1, data + size);
  MappedMesh mesh;
  std::string reason;
  const auto reader = data[0] % 2 ? ReadBinaryStl : ReadBinaryPly;
  const StraightRead read = reader(std::span(file.data(), file.size()), mesh, reason);
  if (read == StraightRead::Damaged && reason.empty()) std::abort();
  if (read != StraightRead::Read) return 0;
  if (mesh.triangles <= 0 || mesh.finite_vertices > mesh.vertex_count) std::abort();
  constexpr int DOTS = 100;
  const std::vector<Point> chosen = ChoosePoints({{nullptr, aiMatrix4x4(), &mesh}}, {}, DOTS);
  if (chosen.size() > DOTS) std::abort();
  for (const Point& p : chosen)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
  return 0;
}
