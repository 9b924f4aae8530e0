// dotshape on a mesh of one million triangles (a binary PLY the benchmark
// writes, as a scanner would): the program end to end as a user runs it,
// with the read's share of it (straight from the file, binary_ply.h) and
// the library's load of the same file beside it; the sampling alone
// (everything after the read); and the program's peak memory against the
// library's own load of the mesh. Goals: 1 s end to end, 50 ms sampling,
// memory at most twice the load's. The cost of reading the model in a
// child process against reading it in this one, on one triangle and on the
// million: at most 2 ms and 5% more. And ten million triangles, as PLY and
// as STL, end to end against `cat` of the same file: at most 30 times.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "make_dots.h"
#include "model_import.h"
#include "support/timed_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A sphere of `rings` rings of `segments` segments, the rings bunched
// towards the poles as a latitude grid has them: 2 x rings x segments
// triangles, as a scanner's binary PLY (shared vertices) and a printer's
// binary STL (three corners a triangle).
struct Sphere {
  std::vector<float> vertices;          // x, y, z each
  std::vector<std::int32_t> triangles;  // three vertices each
};

Sphere LatitudeSphere(int rings, int segments) {
  Sphere sphere;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const double t = std::numbers::pi * r / rings, a = 2 * std::numbers::pi * s / segments;
      sphere.vertices.insert(sphere.vertices.end(),
                             {static_cast<float>(std::sin(t) * std::cos(a)), static_cast<float>(std::cos(t)),
                              static_cast<float>(std::sin(t) * std::sin(a))});
    }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const int a = r * segments + s, b = r * segments + (s + 1) % segments;
      sphere.triangles.insert(sphere.triangles.end(), {a, a + segments, b, b, a + segments, b + segments});
    }
  return sphere;
}

// Both little-endian, as the host is.
void WritePly(const Sphere& sphere, const fs::path& path) {
  std::string faces;
  faces.reserve(sphere.triangles.size() / 3 * 13);
  for (std::size_t t = 0; t < sphere.triangles.size(); t += 3) {
    faces += '\3';
    faces.append(reinterpret_cast<const char*>(&sphere.triangles[t]), 3 * sizeof(std::int32_t));
  }
  std::ofstream out(path, std::ios::binary);
  out << "ply\nformat binary_little_endian 1.0\nelement vertex " << sphere.vertices.size() / 3
      << "\nproperty float x\nproperty float y\nproperty float z\nelement face " << sphere.triangles.size() / 3
      << "\nproperty list uchar int vertex_indices\nend_header\n";
  out.write(reinterpret_cast<const char*>(sphere.vertices.data()),
            static_cast<std::streamsize>(sphere.vertices.size() * sizeof(float)));
  out << faces;
}

void WriteStl(const Sphere& sphere, const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  std::string header(80, '\0');
  header.replace(0, 6, "binary");
  const auto count = static_cast<std::uint32_t>(sphere.triangles.size() / 3);
  out.write(header.data(), 80).write(reinterpret_cast<const char*>(&count), 4);
  std::vector<char> record(50, 0);
  for (std::size_t t = 0; t < sphere.triangles.size(); t += 3) {
    for (int c = 0; c < 3; ++c)
      std::memcpy(record.data() + 12 + 12 * c, &sphere.vertices[3 * static_cast<std::size_t>(sphere.triangles[t + c])],
                  12);
    out.write(record.data(), 50);
  }
}

void WriteMillionTriangles(const fs::path& path) { WritePly(LatitudeSphere(500, 1000), path); }

// One triangle: the program's memory with nothing to speak of loaded.
void WriteOneTriangle(const fs::path& path) {
  std::ofstream(path)
      << "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
}

struct Files {
  fs::path dir, mesh, triangle, out;
  Files() {
    std::string pattern = (fs::temp_directory_path() / "bench_shape_XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    mesh = dir / "million.ply";
    triangle = dir / "one.ply";
    out = dir / "out.dot";
    WriteMillionTriangles(mesh);
    WriteOneTriangle(triangle);
  }
  ~Files() { fs::remove_all(dir); }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

// Ten million triangles, as a scanner's PLY (190 MB) and a printer's STL
// (500 MB): written only when their benchmark runs.
struct LargeFiles {
  fs::path ply, stl;
  LargeFiles() : ply(TheFiles().dir / "large.ply"), stl(TheFiles().dir / "large.stl") {
    const Sphere sphere = LatitudeSphere(2500, 2000);
    WritePly(sphere, ply);
    WriteStl(sphere, stl);
  }
};

const LargeFiles& TheLargeFiles() {
  static const LargeFiles files;
  return files;
}

// Medians: the machine's other work comes and goes during a run.
double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

bench_support::TimedRun RunDotshape(const fs::path& input, const fs::path& output) {
  return bench_support::timed_run({DOTSHAPE_PATH, input, output});
}

// A program's peak resident memory, in kB, as GNU time reports it. (A
// child of this process would start from this process's own peak: Linux
// keeps the larger of the two across exec. time starts it from its own.)
long PeakKb(std::vector<std::string> args) {
  const fs::path report = TheFiles().dir / "peak.txt";
  args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", report.string()});
  if (bench_support::timed_run(args).status != 0) return -1;
  std::ifstream in(report);
  long kb = -1;
  in >> kb;
  return kb;
}

double LoadSeconds(const fs::path& mesh, dotshape::ModelReader reader) {
  const auto start = Clock::now();
  dotshape::ImportedModel model;
  std::string reason;
  dotshape::ImportModel(mesh.string(), {}, model, reason, reader);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_DotshapeEndToEnd(benchmark::State& state) {
  const Files& files = TheFiles();
  double total = 0;
  for (auto _ : state) {
    const bench_support::TimedRun run = RunDotshape(files.mesh, files.out);
    if (run.status != 0) state.SkipWithError("dotshape failed");
    state.SetIterationTime(run.seconds);
    total += run.seconds;
  }
  double load = 0, library_load = 0;
  constexpr int loads = 3;
  for (int i = 0; i < loads; ++i) {
    load += LoadSeconds(files.mesh, dotshape::ModelReader::Straight) / loads;
    library_load += LoadSeconds(files.mesh, dotshape::ModelReader::Library) / loads;
  }
  state.counters["load_ms"] = load * 1e3;
  state.counters["load_share"] = load / (total / static_cast<double>(state.iterations()));
  state.counters["library_load_ms"] = library_load * 1e3;
  state.counters["library_over_straight"] = library_load / load;
}
BENCHMARK(BM_DotshapeEndToEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Everything after the read: the surface sampled, the dots chosen and fitted.
void BM_Sampling(benchmark::State& state) {
  dotshape::ImportedModel model;
  std::string reason;
  if (!dotshape::ImportModel(TheFiles().mesh.string(), {}, model, reason)) state.SkipWithError(reason.c_str());
  for (auto _ : state)
    benchmark::DoNotOptimize(dotshape::MakeDots(model.surfaces, model.points, 100, dotshape::UpAxis::Y, 400));
}
BENCHMARK(BM_Sampling)->Unit(benchmark::kMillisecond);

// dotshape's peak memory beyond what it takes for one triangle, against
// the same for the library's load alone. dotshape's is its own and its
// child's, which it does not wait for: the child's is the import probe's
// ("whole" waits for it, so the probe's peak includes it).
void BM_PeakMemory(benchmark::State& state) {
  const Files& files = TheFiles();
  long load_kb = 0, program_kb = 0, peak_kb = 0;
  for (auto _ : state) {
    load_kb = PeakKb({LOAD_PROBE_PATH, files.mesh}) - PeakKb({LOAD_PROBE_PATH, files.triangle});
    const long parent_kb = PeakKb({DOTSHAPE_PATH, files.mesh, files.out});
    const long child_kb = PeakKb({IMPORT_PROBE_PATH, "whole", files.mesh});
    peak_kb = parent_kb + child_kb;
    program_kb = parent_kb - PeakKb({DOTSHAPE_PATH, files.triangle, files.out}) + child_kb -
                 PeakKb({IMPORT_PROBE_PATH, "whole", files.triangle});
  }
  state.counters["library_load_MB"] = load_kb / 1024.0;
  state.counters["dotshape_MB"] = program_kb / 1024.0;
  state.counters["dotshape_peak_MB"] = peak_kb / 1024.0;
  state.counters["memory_ratio"] = static_cast<double>(program_kb) / static_cast<double>(load_kb);
}
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The model read and its dots' points chosen in a fresh process (a run of
// the import probe), in a child process as dotshape does it and in the
// process itself, in turns: the separate import's extra time, and its ratio
// to the import in-process.
void BM_SeparateImport(benchmark::State& state, const fs::path& (*model)()) {
  std::vector<double> here, apart, extra, ratio;
  bool here_first = true;
  for (auto _ : state) {
    // Each pair back to back, in turns first: the machine's other work and
    // a warm cache then touch both alike.
    const auto run = [&](const char* where) { return bench_support::timed_run({IMPORT_PROBE_PATH, where, model()}); };
    bench_support::TimedRun in_process{}, separate{};
    if (here_first) {
      in_process = run("here");
      separate = run("apart");
    } else {
      separate = run("apart");
      in_process = run("here");
    }
    here_first = !here_first;
    if (in_process.status != 0 || separate.status != 0) state.SkipWithError("the import failed");
    here.push_back(in_process.seconds);
    apart.push_back(separate.seconds);
    extra.push_back(separate.seconds - in_process.seconds);
    ratio.push_back(separate.seconds / in_process.seconds);
  }
  // The extra time and the ratio are those of each pair.
  state.counters["in_process_ms"] = Median(here) * 1e3;
  state.counters["separate_ms"] = Median(apart) * 1e3;
  state.counters["extra_ms"] = Median(extra) * 1e3;
  state.counters["ratio"] = Median(ratio);
}
// dotshape end to end on ten million triangles against `cat` of the same
// file to /dev/null, in turns (a warm cache for both): at most 30 times.
void BM_LargeScanVersusCat(benchmark::State& state, const fs::path& (*model)()) {
  std::vector<double> dotshape, cat, ratio;
  bool cat_first = true;
  for (auto _ : state) {
    bench_support::TimedRun shaped{}, copied{};
    const auto shape = [&] { shaped = RunDotshape(model(), TheFiles().out); };
    const auto copy = [&] { copied = bench_support::timed_run({"cat", model()}); };
    if (cat_first)
      copy(), shape();
    else
      shape(), copy();
    cat_first = !cat_first;
    if (shaped.status != 0 || copied.status != 0) state.SkipWithError("dotshape or cat failed");
    dotshape.push_back(shaped.seconds);
    cat.push_back(copied.seconds);
    ratio.push_back(shaped.seconds / copied.seconds);
  }
  state.counters["dotshape_s"] = Median(dotshape);
  state.counters["cat_s"] = Median(cat);
  state.counters["ratio"] = Median(ratio);
}
const fs::path& LargePly() { return TheLargeFiles().ply; }
const fs::path& LargeStl() { return TheLargeFiles().stl; }
BENCHMARK_CAPTURE(BM_LargeScanVersusCat, ply, LargePly)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_CAPTURE(BM_LargeScanVersusCat, stl, LargeStl)->Unit(benchmark::kMillisecond)->Iterations(7);

const fs::path& OneTriangle() { return TheFiles().triangle; }
const fs::path& MillionTriangles() { return TheFiles().mesh; }
BENCHMARK_CAPTURE(BM_SeparateImport, one_triangle, OneTriangle)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_SeparateImport, million_triangles, MillionTriangles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace
