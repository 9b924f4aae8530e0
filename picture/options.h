// The command line: pcxshape [options] INPUT OUTPUT.pcx.
#pragma once
#include <string>

#include "pcx_file_layout.h"

namespace pcxshape {

// How the picture fills the 4:3 frame: whole with bars in colour 0 (its
// shape kept as the monitor shows it), cropped to fill it, or stretched.
enum class Fit { KEEP, COVER, STRETCH };
enum class Dither { NONE, FLOYD_STEINBERG };

constexpr int MIN_COLOURS = 2, MAX_COLOURS = pcx_file::COLOURS;
// Dithered by default: on every picture of the benchmark's set its squared
// error stays at most 0.62 of ImageMagick's (the nearest colour's: 0.47),
// well inside the goal of 0.8, and smooth gradients show no bands
// (BENCHMARKS.md).
constexpr Dither DEFAULT_DITHER = Dither::FLOYD_STEINBERG;

struct Options {
  Fit fit = Fit::KEEP;
  Dither dither = DEFAULT_DITHER;
  int colours = MAX_COLOURS;
  bool keep_black_0 = false;  // --keep 0: index 0 black, used only where nothing is drawn
  std::string input, output;
};

enum class Parsed { RUN, BAD };

// Fills `options`; on BAD, `problem` says what was wrong (without the usage line).
Parsed ParseOptions(int argc, char* argv[], Options& options, std::string& problem);

extern const char USAGE[];  // the line that follows a complaint about the command line
extern const char HELP[];   // --help (as the first argument, like every program of the tool chain)

}  // namespace pcxshape
