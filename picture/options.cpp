/*
 * Reads the command line once from left to right, writing each recognised value straight into the
 * caller's Options and collecting up to two file names. The first thing wrong ends the reading, so
 * on BAD the options may already hold values from earlier arguments. The number of files and the
 * ending of OUTPUT are judged after the last argument, and input and output are assigned only once
 * that number is right.
 */
#include "options.h"

#include <cstring>
#include <utility>

#include "command_line.h"

namespace pcxshape {

// A macro, not a constant, because HELP joins it to its own text as adjacent string literals.
#define PCXSHAPE_USAGE \
  "Usage: pcxshape [--fit keep|cover|stretch] [--dither none|fs] [--colors N] [--keep 0] INPUT OUTPUT.pcx\n"

const char USAGE[] = PCXSHAPE_USAGE;

const char HELP[] = PCXSHAPE_USAGE
    "       pcxshape --help | --version\n"
    "\n"
    "Turns a picture (PNG, JPEG, GIF, BMP or WebP) into the PCX that brentavo\n"
    "converts: 320x200 in 256 colours, shaped as a 4:3 monitor shows it.\n"
    "\n"
    "  --fit keep     the whole picture in its shape, bars in colour 0 (default)\n"
    "  --fit cover    cropped to fill the screen\n"
    "  --fit stretch  stretched to fill the screen\n"
    "  --dither fs    Floyd-Steinberg error diffusion, no bands (default)\n"
    "  --dither none  each pixel its nearest colour (less noise)\n"
    "  --colors N     at most N colours, 2 to 256 (default 256)\n"
    "  --keep 0       colour 0 black and left to transparency: no pixel of the\n"
    "                 picture takes it, bars and transparent pixels do\n"
    "\n"
    "Manual: man pcxshape\n";

namespace {

using program_options::one_of;

// The words accepted here are spelled out again in the usage line, the help and the complaints
// below, so a new one has to be added there too.
constexpr std::pair<const char*, Fit> FITS[] = {{"keep", Fit::KEEP}, {"cover", Fit::COVER}, {"stretch", Fit::STRETCH}};
constexpr std::pair<const char*, Dither> DITHERS[] = {{"none", Dither::NONE}, {"fs", Dither::FLOYD_STEINBERG}};

}  // namespace

Parsed ParseOptions(int argc, char* argv[], Options& options, std::string& problem) {
  std::string files[2];
  int file_count = 0;
  bool options_end = false;
  const auto bad = [&](const std::string& what) {
    problem = what;
    return Parsed::BAD;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" and an empty argument count as file names. After "--" so does everything else:
    // "-- -a.png b.pcx" gives the files "-a.png" and "b.pcx".
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      // Checked before storing, which keeps the index within the two elements of files.
      if (file_count == 2) return bad("one INPUT and one OUTPUT, no more");
      files[file_count++] = arg;
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    std::string name, value;
    if (!program_options::option_and_value(argc, argv, i, {"--fit", "--dither", "--colors", "--keep"}, name, value))
      return bad(name + " needs a value");
    if (name == "--fit") {
      if (!one_of(value, FITS, options.fit)) return bad("--fit takes keep, cover or stretch, not '" + value + "'");
    } else if (name == "--dither") {
      if (!one_of(value, DITHERS, options.dither)) return bad("--dither takes none or fs, not '" + value + "'");
    } else if (name == "--colors") {
      if (!program_options::whole_number_in(value, MIN_COLOURS, MAX_COLOURS, options.colours))
        return bad("--colors takes " + program_options::whole_number_range(MIN_COLOURS, MAX_COLOURS) + ", not '" +
                   value + "'");
    } else if (name == "--keep") {
      // Compared as text, so "00" is refused as well.
      if (value != "0") return bad("--keep takes 0 (the colour left to transparency), not '" + value + "'");
      options.keep_black_0 = true;
    } else {
      return bad("unknown option " + name);
    }
  }
  if (file_count != 2) return bad("an INPUT and an OUTPUT file are needed");
  options.input = files[0];
  options.output = files[1];
  // A name before it, too: ".pcx" alone is no picture's name.
  constexpr const char* EXTENSION = ".pcx";
  if (options.output.size() <= std::strlen(EXTENSION) || !program_options::has_extension(options.output, EXTENSION))
    return bad("OUTPUT must end in .pcx");
  return Parsed::RUN;
}

}  // namespace pcxshape
