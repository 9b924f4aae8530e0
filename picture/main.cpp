// pcxshape: any picture into the PCX that brentavo converts. A plain
// command-line tool on the host.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "colour_reduction.h"
#include "file_writer.h"
#include "framing.h"
#include "options.h"
#include "pcx_encoder.h"
#include "picture_decoder.h"
#include "program_options.h"

using namespace pcxshape;

namespace {

// A picture file larger than this is no picture of MAX_PIXELS.
constexpr std::uintmax_t MAX_FILE_BYTES = 512ULL << 20;

// Fills `bytes` with the whole file or sets `reason`. An empty file succeeds with no bytes,
// leaving the decoder to judge it.
bool ReadWhole(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& reason) {
  std::error_code error;
  // On Linux a stream can open a directory, so it is ruled out first. The error_code form does not
  // throw for a missing name, which the open below then reports.
  if (std::filesystem::is_directory(name, error)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    reason = std::strerror(errno);
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // The limit is tested before the buffer is sized, so an oversized file costs no allocation. A
  // failed tellg gives -1, hence the test for a negative size.
  if (size < 0 || static_cast<std::uintmax_t>(size) > MAX_FILE_BYTES) {
    reason = size < 0 ? "its size cannot be told" : "it is larger than 512 MB";
    return false;
  }
  in.seekg(0);
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // A file that shrank after it was measured delivers fewer bytes than `size`, and is refused
  // rather than passed on with a tail of zeros.
  if (in.gcount() != size) {
    reason = in.bad() ? std::strerror(errno) : "it ended while being read";
    return false;
  }
  return true;
}

// Returns the exit status, so Convert can complain and leave in one statement.
int CannotRead(const std::string& name, const std::string& reason) {
  std::fprintf(stderr, "pcxshape: cannot read %s: %s\n", name.c_str(), reason.c_str());
  return 1;
}

const char* FitName(Fit fit) {
  switch (fit) {
    case Fit::KEEP: return "kept in shape";
    case Fit::COVER: return "cropped to fill";
    case Fit::STRETCH: return "stretched to fill";
  }
  return "";
}

int Convert(const Options& o) {
  std::vector<std::uint8_t> file;
  std::string reason;
  if (!ReadWhole(o.input, file, reason)) return CannotRead(o.input, reason);
  Picture picture;
  if (!DecodePicture(file, picture, reason)) return CannotRead(o.input, reason);
  file = {};
  // Copied out because the closing report needs them after `picture` has been emptied.
  const int width = picture.width, height = picture.height;
  const char* const format = picture.format;
  const Placement place = PlacementOf(picture.width, picture.height, o.fit);
  Frame frame;
  if (!FramePicture(picture, place, o.keep_black_0, frame)) return CannotRead(o.input, "no memory to resize it");
  // The frame holds its own pixels, so nothing below needs the picture.
  picture = {};
  const Reduced reduced = ReduceColours(frame, o.colours, o.keep_black_0, o.dither);
  const std::vector<std::uint8_t> pcx = PcxFileOf(reduced);
  // Through the tool chain's one writer: an existing file is replaced only
  // once the new one is complete, and stays as it was when writing fails.
  if (!host::write_file(o.output.c_str(), pcx.data(), pcx.size())) {
    // errno is read straight after the write; a library call placed in between could change the
    // reason shown.
    std::fprintf(stderr, "pcxshape: cannot write %s: %s\n", o.output.c_str(), std::strerror(errno));
    return 1;
  }
  // The colour count is the palette's size, so it includes the black entry at index 0 when one is
  // reserved.
  std::printf("%s: %dx%d %s → %dx%d of 320x200, %s, %d colours%s → %s\n", o.input.c_str(), width, height, format,
              place.columns, place.rows, FitName(o.fit), reduced.colours,
              o.dither == Dither::FLOYD_STEINBERG ? ", dithered" : "", o.output.c_str());
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (program_options::answered(argc, argv, "pcxshape", HELP)) return 0;
  Options options;
  std::string problem;
  // A bad command line ends with 2 and the usage text, while a failure on the files themselves
  // ends with 1.
  if (ParseOptions(argc, argv, options, problem) == Parsed::BAD) {
    std::fprintf(stderr, "pcxshape: %s\n%s", problem.c_str(), USAGE);
    return 2;
  }
  return Convert(options);
}
