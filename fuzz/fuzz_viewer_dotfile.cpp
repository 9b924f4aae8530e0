// The viewer's loader on any file, then frames of the balls it loaded turned,
// sorted and drawn on the emulated PC. A refused file must change nothing;
// an accepted one must draw without touching memory it does not own.
// Bytes beyond the object (the loader ignores them) choose the start angles.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ballframe.h"
#include "balls.h"
#include "fixedl.h"
#include "fuzz_input.h"
#include "graphpal.h"
#include "loader.h"
#include "machine.h"
#include "memory_file.h"
#include "modex.h"

using namespace kuglario;

namespace {

constexpr int FRAMES = 3;

void StartMachine() {
  StartHeadlessMachine();
  InitSinCosTables();
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  x_put_pal_raw(palette.data(), PALETTE_ENTRIES, 0);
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

  // A recognisable object in memory, which a refused file must leave alone.
  NumOfBalls = 1;
  std::memset(Ball, 0x5A, sizeof Ball);
  BallTYPE before[MAX_BALLS];
  std::memcpy(before, Ball, sizeof before);

  const int result = LoadObject(file.path());
  const int count = size >= WORD_BYTES ? get_word(data) : 0;
  if (result != LOAD_DONE) {
    if (result != LOAD_REFUSED || NumOfBalls != 1 || std::memcmp(before, Ball, sizeof before) != 0) std::abort();
    return 0;
  }
  if (size == 0) {
    if (NumOfBalls != 0) std::abort();
  } else if (size < WORD_BYTES || count < 0 || count > MAX_BALLS ||
             size < dot_file::file_bytes(static_cast<std::size_t>(count)) || NumOfBalls != count) {
    std::abort();  // accepted what it must refuse
  }

  InitSortList();
  const std::size_t end = size == 0 ? 0 : dot_file::file_bytes(static_cast<std::size_t>(NumOfBalls));
  StartAngles(data, size, end, XAngle, YAngle, ZAngle);
  for (int frame = 0; frame < FRAMES; ++frame) {
    StepAngles();
    UpdateBalls();
    x_page_flip(0, 0);
  }
  return 0;
}
