#include "commands.h"

#include <cstdint>

#include "dos.h"
#include "editor.h"

namespace talmorix {

using dos::delay;
using dos::nosound;
using dos::sound;

namespace {

constexpr int MOVE_STEP = 10;  // whole units a key press
constexpr int COORD_LIMIT = 400;
// The warning at 100 dots: a low tone from the PC speaker for a second.
constexpr unsigned LIMIT_WARNING_HZ = 7;
constexpr unsigned LIMIT_WARNING_MS = 1000;

// The step is added to the full 16.16 value, leaving the fraction alone;
// only the side moved to is bounded. The bound is tested on the true sum,
// so a coordinate from a file near the 16-bit limit cannot wrap round.
void StepUp(Fixedpoint& coordinate) {
  const std::int64_t moved = std::int64_t{coordinate} + IntToFixed(MOVE_STEP);
  coordinate = (moved >> 16) > COORD_LIMIT ? IntToFixed(COORD_LIMIT) : static_cast<Fixedpoint>(moved);
}

void StepDown(Fixedpoint& coordinate) {
  const std::int64_t moved = std::int64_t{coordinate} - IntToFixed(MOVE_STEP);
  coordinate = (moved >> 16) < -COORD_LIMIT ? IntToFixed(-COORD_LIMIT) : static_cast<Fixedpoint>(moved);
}

DotTYPE& Current() { return DotObject[CurrentDot]; }

void GiveLimitWarning() {
  sound(LIMIT_WARNING_HZ);
  delay(LIMIT_WARNING_MS);
  nosound();
}

// Slots CurrentDot.. take the dots after them; the screen history stays
// with its slot so the removed dot's pixels are still erased.
void CloseGap() {
  for (int i = CurrentDot; i <= NumOfDots - 2; ++i) {
    DotTYPE& to = DotObject[i];
    const DotTYPE& from = DotObject[i + 1];
    to.ox = from.ox;
    to.oy = from.oy;
    to.oz = from.oz;
    to.color = from.color;
  }
}

}  // namespace

void MoveDotUp() { StepUp(Current().oz); }
void MoveDotDown() { StepDown(Current().oz); }
void MoveDotLeft() { StepUp(Current().ox); }
void MoveDotRight() { StepDown(Current().ox); }
void MoveDotToward() { StepUp(Current().oy); }
void MoveDotAway() { StepDown(Current().oy); }

void SelectNextDot() {
  Current().color = DOT_COLOR;
  if (++CurrentDot >= NumOfDots) CurrentDot = 0;
  Current().color = CURRENT_DOT_COLOR;
}

void SelectPreviousDot() {
  Current().color = DOT_COLOR;
  if (--CurrentDot < 0) CurrentDot = static_cast<std::int16_t>(NumOfDots - 1);
  Current().color = CURRENT_DOT_COLOR;
}

void CreateNewDot() {
  if (NumOfDots >= MAX_DOTS) {
    GiveLimitWarning();
    return;
  }
  const DotTYPE& previous = Current();
  DotObject[CurrentDot].color = DOT_COLOR;
  CurrentDot = NumOfDots++;
  DotTYPE& created = Current();
  created.ox = previous.ox;
  created.oy = previous.oy;
  created.oz = previous.oz;
  created.color = CURRENT_DOT_COLOR;
}

void EraseCurrentDot() {
  if (CurrentDot == NumOfDots - 1 && NumOfDots > 1) {
    Current().color = DOT_COLOR;
    --CurrentDot;
    Current().color = CURRENT_DOT_COLOR;
    --NumOfDots;
  } else if (NumOfDots > 1 && CurrentDot > 0) {
    CloseGap();
    --NumOfDots;
    --CurrentDot;
    Current().color = CURRENT_DOT_COLOR;
  } else if (CurrentDot == 0 && NumOfDots > 1) {
    CloseGap();
    --NumOfDots;
    CurrentDot = static_cast<std::int16_t>(NumOfDots - 1);
    Current().color = CURRENT_DOT_COLOR;
  } else if (CurrentDot == 0 && NumOfDots == 1) {
    DotTYPE& only = Current();
    only.ox = only.oy = only.oz = 0;
    XRotation = YRotation = ZRotation = 0;
    DotXAngle = DotYAngle = DotZAngle = 0;
  }
}

}  // namespace talmorix
