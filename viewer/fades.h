// Direct access to the VGA colour registers and the retrace status, and the
// fades of the text screens built on it.
#pragma once

#include "graphpal.h"

namespace kuglario {

// The colour registers as found at start, the target of both fade-ins.
extern unsigned char old_palette[PALETTE_BYTES];
// Never written: loading it makes every colour black.
extern unsigned char current_palette[PALETTE_BYTES];

// Returns at the start of the next vertical retrace.
void WaitVerticalRetrace();
void GetPalette(unsigned char* palettebuffer);
// All 256 entries at once, without waiting.
void SetPalette(const unsigned char* palettebuffer);
// 64 steps from black to the palette, each after `speed` retraces.
void FadeInPalette(const unsigned char* palettebuffer, int speed);
// 64 steps from the colour registers' present values to black.
void FadeOutPalette(int speed);

}  // namespace kuglario
