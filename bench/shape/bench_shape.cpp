// dotshape on a mesh of one million triangles (a binary PLY the benchmark
// writes, as a scanner would): the program end to end as a user runs it,
// with the library's load's share of it; the sampling alone (everything
// after the load); and the program's peak memory against the library's
// own load of the mesh. Goals: 1 s end to end, 50 ms sampling, memory at
// most twice the load's. And the cost of reading the model in a child
// process against reading it in this one, on one triangle and on the
// million: at most 2 ms and 5% more.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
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

// A sphere of 500 rings of 1000 segments: 1,000,000 triangles, 501,000
// vertices, the rings bunched towards the poles as a latitude grid has them.
void WriteMillionTriangles(const fs::path& path) {
  constexpr int rings = 500, segments = 1000;
  std::vector<float> vertices;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const double t = std::numbers::pi * r / rings, a = 2 * std::numbers::pi * s / segments;
      vertices.insert(vertices.end(), {static_cast<float>(std::sin(t) * std::cos(a)), static_cast<float>(std::cos(t)),
                                       static_cast<float>(std::sin(t) * std::sin(a))});
    }
  std::string faces;
  const auto face = [&faces](std::int32_t a, std::int32_t b, std::int32_t c) {
    faces += '\3';
    for (std::int32_t i : {a, b, c}) faces.append(reinterpret_cast<const char*>(&i), 4);  // little-endian host
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const int a = r * segments + s, b = r * segments + (s + 1) % segments;
      face(a, a + segments, b);
      face(b, a + segments, b + segments);
    }
  std::ofstream out(path, std::ios::binary);
  out << "ply\nformat binary_little_endian 1.0\nelement vertex " << vertices.size() / 3
      << "\nproperty float x\nproperty float y\nproperty float z\nelement face " << 2 * rings * segments
      << "\nproperty list uchar int vertex_indices\nend_header\n";
  out.write(reinterpret_cast<const char*>(vertices.data()),
            static_cast<std::streamsize>(vertices.size() * sizeof(float)));
  out << faces;
}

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

double LoadSeconds(const fs::path& mesh) {
  const auto start = Clock::now();
  dotshape::ImportedModel model;
  std::string reason;
  dotshape::ImportModel(mesh.string(), {}, model, reason);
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
  double load = 0;
  constexpr int loads = 3;
  for (int i = 0; i < loads; ++i) load += LoadSeconds(files.mesh) / loads;
  state.counters["load_ms"] = load * 1e3;
  state.counters["load_share"] = load / (total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DotshapeEndToEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Everything after the load: the surface sampled, the dots chosen and fitted.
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
  // Medians: the machine's other work comes and goes during a run; the
  // extra time and the ratio are those of each pair.
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["in_process_ms"] = median(here) * 1e3;
  state.counters["separate_ms"] = median(apart) * 1e3;
  state.counters["extra_ms"] = median(extra) * 1e3;
  state.counters["ratio"] = median(ratio);
}
const fs::path& OneTriangle() { return TheFiles().triangle; }
const fs::path& MillionTriangles() { return TheFiles().mesh; }
BENCHMARK_CAPTURE(BM_SeparateImport, one_triangle, OneTriangle)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_SeparateImport, million_triangles, MillionTriangles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace
