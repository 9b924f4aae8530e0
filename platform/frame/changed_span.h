// Where a row of DAC indices changed: the one comparison that both the
// window (which rows to convert) and the GIF recorder (which rectangle to
// store) make.
#pragma once
#include <cstdint>

namespace pc {

// Columns [x0, x1) of rows `now` and `before` (`width` indices each) hold
// every difference between them; false, and nothing set, when they are equal.
bool changed_span(const std::uint8_t* now, const std::uint8_t* before, int width, int& x0, int& x1);

}  // namespace pc
