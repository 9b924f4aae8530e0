// The palette of the graphics screen: 256 entries of 6-bit red, green, blue.
#pragma once
#include <array>

namespace kuglario {

constexpr int PALETTE_ENTRIES = 256;
constexpr int PALETTE_BYTES = 3 * PALETTE_ENTRIES;

extern const std::array<unsigned char, PALETTE_BYTES> palette;

}  // namespace kuglario
