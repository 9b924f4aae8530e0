// Lloyd's k-means on the picture's exact colours: each colour goes to its
// nearest palette entry, each entry moves to the mean of its colours, until
// nothing moves. It lowers the squared error of Wu's boxes, whose cuts
// follow a 5-bit grid.
#pragma once
#include <vector>

#include "wu_boxes.h"

namespace pcxshape {

// The nearest of palette[first..] to `c` by squared distance, the lowest
// index among equals.
int Nearest(const std::vector<Rgb>& palette, int first, int r, int g, int b);

// Refines palette[fixed..] (the first `fixed` entries stay as they are, and
// colours go to them only when `fixed_taken`). An entry left with no colour
// moves to the colour that is farthest from its own entry.
void RefineByKMeans(const std::vector<ColourCount>& colours, std::vector<Rgb>& palette, int fixed, bool fixed_taken);

}  // namespace pcxshape
