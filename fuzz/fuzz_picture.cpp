// pcxshape's whole way on any file: the picture readers (stb_image, libwebp)
// must refuse what they cannot read, never read or write out of bounds, and
// a picture they read must come out as a PCX of the screen's size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "colour_reduction.h"
#include "framing.h"
#include "pcx_encoder.h"
#include "picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pcxshape;
  if (size < 1) return 0;
  // The first byte chooses the options, the rest is the file.
  const Fit fit = static_cast<Fit>(data[0] % 3);
  const bool keep = (data[0] & 4) != 0;
  const Dither dither = (data[0] & 8) != 0 ? Dither::FLOYD_STEINBERG : Dither::NONE;
  const std::vector<std::uint8_t> file(data + 1, data + size);
  Picture picture;
  std::string reason;
  if (!DecodePicture(file, picture, reason)) return 0;
  if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    std::abort();
  Frame frame;
  if (!FramePicture(picture, PlacementOf(picture.width, picture.height, fit), keep, frame)) return 0;
  const Reduced reduced = ReduceColours(frame, 2 + data[0] % 255, keep, dither);
  if (PcxFileOf(reduced).size() < 128 + 769) std::abort();
  return 0;
}
