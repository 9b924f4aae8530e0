#include <functional>

#include "editor_fixture.h"

namespace talmorix {
namespace {

using KeysTest = EditorTest;

struct State {
  int dots, current;
  Coords dot;  // the current dot
  int angles[3], switches[3];
  bool operator==(const State&) const = default;
};

State Now() {
  return {NumOfDots,
          CurrentDot,
          CoordsOf(CurrentDot),
          {DotXAngle, DotYAngle, DotZAngle},
          {XRotation, YRotation, ZRotation}};
}

std::ostream& operator<<(std::ostream& os, const State& s) {
  return os << s.dots << " dots, current " << s.current << " at " << s.dot.x << "," << s.dot.y << "," << s.dot.z
            << ", angles " << s.angles[0] << "," << s.angles[1] << "," << s.angles[2] << ", switches " << s.switches[0]
            << s.switches[1] << s.switches[2];
}

// Each key code of the script takes one frame; these run from the start
// object (one dot at the origin), after one frame per code.
TEST_F(KeysTest, EachKeyCodeRunsItsCommandInItsOwnFrame) {
  struct Case {
    const char* keys;
    State after;
  } cases[] = {
      {"8", {1, 0, {0, 0, 10}, {0, 0, 0}, {0, 0, 0}}},
      {"2", {1, 0, {0, 0, -10}, {0, 0, 0}, {0, 0, 0}}},
      {"4", {1, 0, {10, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"6", {1, 0, {-10, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"+", {1, 0, {0, 10, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"-", {1, 0, {0, -10, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"c4C", {3, 2, {10, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"ccn", {3, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"ccN", {3, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"ccp", {3, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"ccP", {3, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"cce", {2, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"c8xE", {1, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      // A switch turns its angle in the frame that reads it; "x" twice stays on.
      {"x", {1, 0, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}}},
      {"xx", {1, 0, {0, 0, 0}, {4, 0, 0}, {1, 0, 0}}},
      {"xX", {1, 0, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}}},
      {"yYz", {1, 0, {0, 0, 0}, {0, 2, 2}, {0, 0, 1}}},
      {"zZ", {1, 0, {0, 0, 0}, {0, 0, 2}, {0, 0, 0}}},
      {"a", {1, 0, {0, 0, 0}, {2, 2, 2}, {1, 1, 1}}},
      {"aA", {1, 0, {0, 0, 0}, {2, 2, 2}, {0, 0, 0}}},
      {"aar", {1, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      // Case matters, and unknown codes do nothing.
      {"sRlwk 8", {1, 0, {0, 0, 10}, {0, 0, 0}, {0, 0, 0}}},
      // Two-code keys: the 0 does nothing, the scan code acts as the
      // character of that value: Down is "P", F9 "C", F7 "A"; Up and Left nothing.
      {"cc{Down}", {3, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"{F9}", {2, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"a{F7}", {1, 0, {0, 0, 0}, {4, 4, 4}, {0, 0, 0}}},
      {"{Up}{Left}{Right}{Home}{End}{PgUp}{Ins}{F1}", {1, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    Restart(c.keys);
    // Frames until the script is used up, then one more for the last code.
    int frames = 0;
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '{') {
        frames += 2;
        while (*k != '}') ++k;
      } else {
        ++frames;
      }
    }
    for (int i = 0; i < frames; ++i) ASSERT_EQ(RunEditor(), 0) << c.keys;
    EXPECT_EQ(Now(), c.after) << c.keys;
    ExpectColoursFollowSelection();
  }
}

TEST_F(KeysTest, QuitKeysEndTheFrameTheyAreReadIn) {
  for (const char* keys : {"q", "Q", "{PgDn}"}) {
    Restart(keys);
    int frames = 1;
    while (RunEditor() == 0) ASSERT_LT(++frames, 3) << keys;
    EXPECT_EQ(frames, keys[0] == '{' ? 2 : 1) << keys;
  }
}

}  // namespace
}  // namespace talmorix
