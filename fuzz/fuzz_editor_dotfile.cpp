// The editor's loader on any file, then frames of the object it leaves in
// memory turned and projected on the emulated PC. A refused file must leave
// the object exactly as it was; no coordinates may make a frame misbehave.
// Bytes beyond the object (the loader ignores them) choose the start angles.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dotfile.h"
#include "editor.h"
#include "fixedl.h"
#include "fuzz_input.h"
#include "machine.h"
#include "memory_file.h"
#include "modex.h"
#include "object.h"

using namespace talmorix;

namespace {

constexpr int FRAMES = 3;

void StartMachine() {
  StartHeadlessMachine();
  CreateLookupTables();
  EnterEditorGraphics();
}

}  // namespace

// The machine is started once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartMachine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  file.Fill(data, size);

  std::memset(DotObject, 0, sizeof DotObject);
  EraseAllDots();
  DotTYPE before[MAX_DOTS];
  std::memcpy(before, DotObject, sizeof before);

  const int count = size >= WORD_BYTES ? get_word(data) : 0;
  const bool valid = size >= WORD_BYTES && count >= 1 && count <= MAX_DOTS &&
                     size >= dot_file::file_bytes(static_cast<std::size_t>(count));
  const LoadResult result = ReadDotObjectFile(file.path());
  if ((result == LoadResult::Loaded) != valid) std::abort();
  if (!valid) {
    if (std::memcmp(before, DotObject, sizeof before) != 0 || NumOfDots != 1) std::abort();
    return 0;
  }
  if (NumOfDots != count || CurrentDot != 0) std::abort();
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* at = data + WORD_BYTES + static_cast<std::size_t>(i) * DOT_BYTES;
    const dot_file::Dot dot = dot_file::get_dot(at);
    if (DotObject[i].ox != IntToFixed(dot.x) || DotObject[i].oy != IntToFixed(dot.y) ||
        DotObject[i].oz != IntToFixed(dot.z))
      std::abort();
  }

  const std::size_t end = dot_file::file_bytes(static_cast<std::size_t>(count));
  StartAngles(data, size, end, DotXAngle, DotYAngle, DotZAngle);
  XRotation = YRotation = ZRotation = 1;
  for (int frame = 0; frame < FRAMES; ++frame) {
    RotateObject();
    DrawObject();
    // A dot is drawn only inside the dot window, or not at all.
    for (int i = 0; i < NumOfDots; ++i) {
      const DotTYPE& d = DotObject[i];
      const bool inside =
          d.sx >= DotWindowLeft && d.sx <= DotWindowRight && d.sy >= DotWindowTop && d.sy <= DotWindowBottom;
      if (inside && d.sz <= -1 && pc::page_pixel(HiddenPageOffs, d.sx, d.sy) == 0) {
        // Another dot in the same spot may have been drawn in another colour,
        // but something must be there.
        std::abort();
      }
    }
  }
  return 0;
}
