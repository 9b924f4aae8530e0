/*
 * Recognises a picture by its first bytes and decodes it to RGBA, through libwebp for WebP and
 * stb_image for the rest. Both paths go in the same order: read the dimensions from the header,
 * have SizeAllowed judge them, and only then allocate and decode. The width and height of the
 * Picture are set last, after the decoder has succeeded, while its format is set as soon as it is
 * recognised and stays set when decoding fails.
 */
#include "picture_decoder.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#if defined(PCXSHAPE_HAVE_WEBP)
#include <webp/decode.h>
#endif

// Only the formats pcxshape takes, from memory (the file is read whole
// first), without the floating-point formats.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace pcxshape {

namespace {

constexpr int RGBA = 4;

// The length is compared first, so a file shorter than the text gives false and memcmp stays
// within the bytes.
bool StartsWith(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* text) {
  const std::size_t n = std::strlen(text);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, text, n) == 0;
}

// Bytes 4 to 7 hold the RIFF chunk's size, which differs from file to file, so they are skipped.
// RIFF alone is not enough, as WAV files begin with it too.
bool IsWebP(const std::vector<std::uint8_t>& bytes) {
  return StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WEBP");
}

// The format by its first bytes, as stb_image tells them apart.
const char* FormatOf(const std::vector<std::uint8_t>& bytes) {
  if (StartsWith(bytes, 0, "\x89PNG")) return "PNG";
  if (StartsWith(bytes, 0, "\xFF\xD8")) return "JPEG";
  if (StartsWith(bytes, 0, "GIF8")) return "GIF";
  if (StartsWith(bytes, 0, "BM")) return "BMP";
  if (IsWebP(bytes)) return "WebP";
  return nullptr;
}

// The test for zero has to come first, because the pixel limit below divides by height.
bool SizeAllowed(long width, long height, std::string& reason) {
  if (width <= 0 || height <= 0) {
    reason = "the picture has no pixels";
    return false;
  }
  // Exactly the limit still passes: 1000x1 is taken, 1001x1 is refused.
  if (width > MAX_ASPECT * height || height > MAX_ASPECT * width) {
    reason = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", one side more than " +
             std::to_string(MAX_ASPECT) + " times the other";
    return false;
  }
  // Dividing avoids a product that could overflow, and rounding down changes no answer for whole
  // numbers. At a height of 5000 the quotient is 10000, so 10000x5000 passes and 10001x5000 does
  // not.
  if (width > MAX_PIXELS / height) {
    reason = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", more than the " +
             std::to_string(MAX_PIXELS / 1000 / 1000) + " megapixels taken";
    return false;
  }
  return true;
}

#if defined(PCXSHAPE_HAVE_WEBP)
bool DecodeWebP(const std::vector<std::uint8_t>& bytes, Picture& picture, std::string& reason) {
  int width = 0, height = 0;
  if (!WebPGetInfo(bytes.data(), bytes.size(), &width, &height)) {
    reason = "damaged WebP data";
    return false;
  }
  if (!SizeAllowed(width, height, reason)) return false;
  picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * RGBA);
  // Bytes from one row to the next, without padding, as Picture's layout requires.
  const int stride = width * RGBA;
  if (WebPDecodeRGBAInto(bytes.data(), bytes.size(), picture.rgba.data(), picture.rgba.size(), stride) == nullptr) {
    reason = "damaged WebP data";
    return false;
  }
  picture.width = width;
  picture.height = height;
  return true;
}
#endif

}  // namespace

bool DecodePicture(const std::vector<std::uint8_t>& bytes, Picture& picture, std::string& reason) {
  const char* format = FormatOf(bytes);
  if (format == nullptr) {
    reason = "not a PNG, JPEG, GIF, BMP or WebP picture";
    return false;
  }
  picture.format = format;
  // WebP has to leave here in either build, since stb_image has no decoder for it.
  if (IsWebP(bytes)) {
#if defined(PCXSHAPE_HAVE_WEBP)
    return DecodeWebP(bytes, picture, reason);
#else
    reason = "WebP is not read by this build";
    return false;
#endif
  }
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    reason = "the file is larger than 2 GB";
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The size first, from the header alone, so that a picture too large is
  // refused before its memory is taken.
  if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
    reason = std::string("damaged ") + format + " data (" + stbi_failure_reason() + ")";
    return false;
  }
  if (!SizeAllowed(width, height, reason)) return false;
  // Asking for RGBA makes stb_image convert every picture to four channels, with opaque alpha
  // where the file has none. channels still receives the file's own count, so the copy below must
  // be sized by RGBA instead.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, size, &width, &height, &channels, RGBA), stbi_image_free);
  if (!pixels) {
    reason = std::string("damaged ") + format + " data (" + stbi_failure_reason() + ")";
    return false;
  }
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * RGBA);
  return true;
}

}  // namespace pcxshape
