#include "options.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace pcxshape {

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

bool HasPcxExtension(const std::string& name) {
  constexpr const char* EXTENSION = ".pcx";
  const std::size_t n = std::strlen(EXTENSION);
  if (name.size() <= n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != EXTENSION[i]) return false;
  return true;
}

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
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      if (file_count == 2) return bad("one INPUT and one OUTPUT, no more");
      files[file_count++] = arg;
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    // --name VALUE or --name=VALUE
    std::string name = arg, value;
    if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    } else if (name == "--fit" || name == "--dither" || name == "--colors" || name == "--keep") {
      if (i + 1 == argc) return bad(name + " needs a value");
      value = argv[++i];
    }
    if (name == "--fit") {
      if (value == "keep") {
        options.fit = Fit::KEEP;
      } else if (value == "cover") {
        options.fit = Fit::COVER;
      } else if (value == "stretch") {
        options.fit = Fit::STRETCH;
      } else {
        return bad("--fit takes keep, cover or stretch, not '" + value + "'");
      }
    } else if (name == "--dither") {
      if (value == "none") {
        options.dither = Dither::NONE;
      } else if (value == "fs") {
        options.dither = Dither::FLOYD_STEINBERG;
      } else {
        return bad("--dither takes none or fs, not '" + value + "'");
      }
    } else if (name == "--colors") {
      const char* end = value.data() + value.size();
      const auto [at, error] = std::from_chars(value.data(), end, options.colours);
      if (value.empty() || error != std::errc() || at != end || options.colours < MIN_COLOURS ||
          options.colours > MAX_COLOURS)
        return bad("--colors takes a whole number from " + std::to_string(MIN_COLOURS) + " to " +
                   std::to_string(MAX_COLOURS) + ", not '" + value + "'");
    } else if (name == "--keep") {
      if (value != "0") return bad("--keep takes 0 (the colour left to transparency), not '" + value + "'");
      options.keep_black_0 = true;
    } else {
      return bad("unknown option " + name);
    }
  }
  if (file_count != 2) return bad("an INPUT and an OUTPUT file are needed");
  options.input = files[0];
  options.output = files[1];
  if (!HasPcxExtension(options.output)) return bad("OUTPUT must end in .pcx");
  return Parsed::RUN;
}

}  // namespace pcxshape
