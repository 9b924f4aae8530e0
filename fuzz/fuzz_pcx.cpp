// The PCX loader on any file: it must never read or write out of bounds, and
// what it decodes must be what a plain one-byte-at-a-time decoder gives
// (the group decoders are the fast path that this checks).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "memory_file.h"
#include "pcx.h"

namespace {

// The run-length rule, one file byte at a time; false when the data ends
// before the image is complete.
bool ReferenceDecode(const std::uint8_t* data, std::size_t size, std::uint8_t* image) {
  std::size_t in = sizeof(pcx_header);
  long out = 0;
  while (out < IMAGE_SIZE) {
    if (in >= size) return false;
    const std::uint8_t code = data[in++];
    if ((code & RUN_FLAGS) != RUN_FLAGS) {
      image[out++] = code;
      continue;
    }
    if (in >= size) return false;
    long copies = code & RUN_LENGTH;
    if (copies > IMAGE_SIZE - out) copies = IMAGE_SIZE - out;
    std::memset(image + out, data[in++], static_cast<std::size_t>(copies));
    out += copies;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  file.Fill(data, size);

  static std::uint8_t expected[IMAGE_SIZE];
  // A header cut short leaves the decoder at the end of the file.
  const bool complete = size >= sizeof(pcx_header) && ReferenceDecode(data, size, expected);

  Pcx loader;
  pcx_struct pcx{};
  const int result = loader.load(file.path(), &pcx);
  if ((result == 0) != complete) std::abort();
  if (result == 0) {
    if (std::memcmp(pcx.image, expected, IMAGE_SIZE) != 0) std::abort();
    // The palette: the last 768 bytes, in the colour registers' six bits.
    for (int i = 0; i < PALETTE_SIZE; ++i)
      if (pcx.palette[i] != data[size - PALETTE_SIZE + static_cast<std::size_t>(i)] >> 2) std::abort();
  }
  delete[] pcx.image;  // the caller owns the image, also after a failed load
  return 0;
}
