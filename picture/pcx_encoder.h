// The 320x200 picture as the bytes of a PCX file (pcx_file_layout.h).
#pragma once
#include <cstdint>
#include <vector>

#include "colour_reduction.h"

namespace pcxshape {

// Each row run-length encoded on its own, as PCX readers expect.
std::vector<std::uint8_t> PcxFileOf(const Reduced& picture);

}  // namespace pcxshape
