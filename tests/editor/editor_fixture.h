// A fresh emulated PC and the editor in its start state, in graphics mode.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "editor.h"
#include "fixedl.h"
#include "machine.h"

namespace talmorix {

// Whole units as the editor stores them.
constexpr Fixedpoint U(int n) { return IntToFixed(n); }

struct Coords {
  int x, y, z;
  bool operator==(const Coords&) const = default;
};

inline Coords CoordsOf(int slot) {
  const DotTYPE& d = DotObject[slot];
  return {FixedToInt(d.ox), FixedToInt(d.oy), FixedToInt(d.oz)};
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(""); }

  // The machine anew, with `keys` waiting as a key script.
  void Restart(const std::string& keys) {
    pc::HeadlessOptions options;
    options.keys = keys;
    options.on_idle_limit = [] { throw std::runtime_error("the editor waited for a key the test did not give"); };
    pc::reset_for_test(options);
    CreateLookupTables();
    std::memset(DotObject, 0, sizeof DotObject);
    EnterEditorGraphics();
    EraseAllDots();
  }

  // An object of dots with these coordinates, `current` selected.
  static void MakeObject(std::initializer_list<Coords> dots, int current = 0) {
    NumOfDots = 0;
    for (const Coords& c : dots) {
      DotTYPE& d = DotObject[NumOfDots++];
      d.ox = U(c.x);
      d.oy = U(c.y);
      d.oz = U(c.z);
      d.color = 15;
    }
    CurrentDot = static_cast<std::int16_t>(current);
    DotObject[current].color = 2;
  }

  static void MakeDots(int count, int current) {
    NumOfDots = static_cast<std::int16_t>(count);
    for (int i = 0; i < count; ++i) DotObject[i].color = 15;
    CurrentDot = static_cast<std::int16_t>(current);
    DotObject[current].color = 2;
  }

  // The selected dot alone carries colour 2, every other dot in use 15.
  static void ExpectColoursFollowSelection() {
    for (int i = 0; i < NumOfDots; ++i) EXPECT_EQ(DotObject[i].color, i == CurrentDot ? 2 : 15) << "slot " << i;
  }
};

}  // namespace talmorix
