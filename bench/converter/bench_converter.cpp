// The converter's speed: decoding a 320x200 picture in-process, and the
// whole picture as planar source end to end, against xxd -i on its bytes
// and against a cp of the source it wrote (the least any program that
// writes that file could take).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "file_contents.h"
#include "pcx.h"
#include "support/pcx_fixture.h"
#include "support/timed_run.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;

void LoadPicture(benchmark::State& state, const Bytes& picture) {
  test_support::TempDir dir;
  const std::string path = dir / "picture.pcx";
  const Bytes file = fixture::pcx_file(picture, fixture::test_palette());
  test_support::write_bytes(path, file);
  Pcx loader;
  pcx_struct pcx{};
  for (auto _ : state) {
    if (loader.load(path.c_str(), &pcx) != 0) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(pcx.image);
    delete[] pcx.image;
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}

// Photograph-like: shades with a little noise, runs of mostly 2 to 4.
void BM_LoadDitheredPicture(benchmark::State& state) { LoadPicture(state, fixture::dithered_picture()); }
BENCHMARK(BM_LoadDitheredPicture)->Unit(benchmark::kMicrosecond);

// Long runs on one half, noise on the other.
void BM_LoadMixedPicture(benchmark::State& state) { LoadPicture(state, fixture::test_picture()); }
BENCHMARK(BM_LoadMixedPicture)->Unit(benchmark::kMicrosecond);

// Every pixel a different value from 0xC0 up: two file bytes per pixel.
void BM_LoadWorstCasePicture(benchmark::State& state) {
  Bytes img(fixture::PIXELS);
  for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<unsigned char>(0xC0 + i % 64);
  for (std::size_t i = 1; i < img.size(); i += 2) img[i] = static_cast<unsigned char>(0xFF - i % 63);
  LoadPicture(state, img);
}
BENCHMARK(BM_LoadWorstCasePicture)->Unit(benchmark::kMicrosecond);

// The wall time in seconds, or -1 when the program did not succeed.
double timed_run(const std::vector<std::string>& argv, const std::string& input, const std::string& cwd) {
  const bench_support::TimedRun run = bench_support::timed_run(argv, input, cwd);
  return run.status == 0 ? run.seconds : -1;
}

// Both programs in turn in every iteration, so that both meet the same
// machine; the ratio is the figure that counts.
void BM_PlanarSourceVersusXxd(benchmark::State& state) {
  test_support::TempDir dir;
  const Bytes picture = fixture::test_picture();
  test_support::write_bytes(dir / "s.pcx", fixture::pcx_file(picture, fixture::test_palette()));
  test_support::write_bytes(dir / "raw.bin", picture);
  const std::string answers = "s.pcx\no.c\nX\n0\n0\n319\n199\n";
  test_support::write_bytes(dir / "answers", Bytes(answers.begin(), answers.end()));
  const std::vector<std::string> converter{BRENTAVO};
  const std::vector<std::string> xxd{"xxd", "-i", "raw.bin", "raw.h"};
  const std::vector<std::string> copy{"cp", "o.c", "copy.c"};
  const std::vector<std::string> bare{"true"};

  double converter_total = 0, xxd_total = 0, copy_total = 0, bare_total = 0;
  const bool replace = state.range(0) != 0;
  for (auto _ : state) {
    // Arg 0: both write a new file. Arg 1: both replace the file of the
    // iteration before, which on ext4 adds the flush that the file system
    // makes on a rename over a file (and on a file truncated and rewritten).
    if (!replace) {
      ::unlink((dir / "o.c").c_str());
      ::unlink((dir / "raw.h").c_str());
      ::unlink((dir / "copy.c").c_str());
    }
    const double c = timed_run(converter, dir / "answers", dir.path());
    const double x = timed_run(xxd, "/dev/null", dir.path());
    const double k = timed_run(copy, "/dev/null", dir.path());
    bare_total += timed_run(bare, "/dev/null", dir.path());
    if (c < 0 || x < 0 || k < 0) {
      state.SkipWithError(c < 0 ? "brentavo failed" : x < 0 ? "xxd failed (is it installed?)" : "cp failed");
      break;
    }
    converter_total += c;
    xxd_total += x;
    copy_total += k;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["brentavo_ms"] = 1e3 * converter_total / n;
  state.counters["xxd_ms"] = 1e3 * xxd_total / n;
  state.counters["bare_start_ms"] = 1e3 * bare_total / n;  // a process that does nothing
  state.counters["cp_ms"] = 1e3 * copy_total / n;
  state.counters["ratio"] = xxd_total > 0 ? converter_total / xxd_total : 0;
  state.counters["cp_ratio"] = copy_total > 0 ? converter_total / copy_total : 0;
}
BENCHMARK(BM_PlanarSourceVersusXxd)
    ->ArgName("replace")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
