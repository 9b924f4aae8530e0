// The Mode X kit's own state beyond the globals of modex.h.
#pragma once

namespace pc {

// Double buffering off, both page offsets 0.
void modex_reset();

}  // namespace pc
