/*
 * Runs the editing commands directly, without keys, and checks the dot table, the selection and
 * the speaker record after each scenario. The commands share global state: DotObject, NumOfDots,
 * CurrentDot, and the angles and switches. The fixture therefore starts each test with one dot at
 * the origin, and the table-driven tests build their object again for each row. Colour is checked
 * together with the selection, since the two have to change together.
 */
#include <cstring>
#include <vector>

#include "commands.h"
#include "editor_fixture.h"

namespace talmorix {
namespace {

using CommandsTest = EditorTest;

// A move adds or subtracts 10, then applies only the limit on the side it heads for. A dot loaded
// at 405 can thus step down to 395, while moving up brings it to 400. Moving down from -405 would
// give -415, so the lower limit lifts it to -400.
TEST_F(CommandsTest, MovesStepTenAndBoundOnlyTheSideMovedTo) {
  struct Case {
    const char* name;
    void (*move)();
    Fixedpoint DotTYPE::*axis;
    Fixedpoint before, after;
  } cases[] = {
      {"up from 0", MoveDotUp, &DotTYPE::oz, 0, U(10)},
      {"up 395", MoveDotUp, &DotTYPE::oz, U(395), U(400)},
      {"up at 400", MoveDotUp, &DotTYPE::oz, U(400), U(400)},
      {"up from file 405", MoveDotUp, &DotTYPE::oz, U(405), U(400)},
      {"down from file 405", MoveDotDown, &DotTYPE::oz, U(405), U(395)},
      {"down -395", MoveDotDown, &DotTYPE::oz, U(-395), U(-400)},
      {"down from file -405", MoveDotDown, &DotTYPE::oz, U(-405), U(-400)},
      {"up from file -405", MoveDotUp, &DotTYPE::oz, U(-405), U(-395)},
      {"left", MoveDotLeft, &DotTYPE::ox, 0, U(10)},
      {"left 400", MoveDotLeft, &DotTYPE::ox, U(400), U(400)},
      {"right", MoveDotRight, &DotTYPE::ox, 0, U(-10)},
      {"right -400", MoveDotRight, &DotTYPE::ox, U(-400), U(-400)},
      {"toward", MoveDotToward, &DotTYPE::oy, U(390), U(400)},
      {"away", MoveDotAway, &DotTYPE::oy, U(-390), U(-400)},
      {"fraction kept", MoveDotUp, &DotTYPE::oz, U(3) + 0x8000, U(13) + 0x8000},
      // From a file, at the 16-bit limits: bounded, not wrapped round.
      {"up from 32767", MoveDotUp, &DotTYPE::oz, U(32767), U(400)},
      {"down from -32768", MoveDotDown, &DotTYPE::oz, U(-32768), U(-400)},
  };
  for (const Case& c : cases) {
    // The second dot is selected, so a command that always changed slot 0 would fail both checks.
    MakeObject({{0, 0, 0}, {0, 0, 0}}, 1);
    DotObject[1].*c.axis = c.before;
    c.move();
    EXPECT_EQ(DotObject[1].*c.axis, c.after) << c.name;
    EXPECT_EQ(CoordsOf(0), (Coords{0, 0, 0})) << c.name << ": only the current dot moves";
  }
}

TEST_F(CommandsTest, SelectionWrapsBothWays) {
  struct Case {
    void (*select)();
    int dots, from, to;
  } cases[] = {
      {SelectNextDot, 3, 0, 1},     {SelectNextDot, 3, 2, 0}, {SelectPreviousDot, 3, 2, 1},
      {SelectPreviousDot, 3, 0, 2}, {SelectNextDot, 1, 0, 0}, {SelectPreviousDot, 1, 0, 0},
  };
  // With a single dot, next and previous both come back to slot 0, which must keep colour 2.
  for (const Case& c : cases) {
    MakeDots(c.dots, c.from);
    c.select();
    EXPECT_EQ(CurrentDot, c.to);
    ExpectColoursFollowSelection();
  }
}

TEST_F(CommandsTest, CreatedDotCopiesTheCurrentOneExactlyAndIsSelected) {
  MakeObject({{10, 20, 30}, {-40, 50, -60}}, 0);
  DotObject[0].ox += 0x1234;  // a fraction, copied as it is
  DotObject[2].ox = U(999);   // stale contents of the slot taken
  CreateNewDot();
  EXPECT_EQ(NumOfDots, 3);
  EXPECT_EQ(CurrentDot, 2);
  // Compared as raw fixed point, because a comparison in whole units could miss a lost fraction.
  EXPECT_EQ(DotObject[2].ox, U(10) + 0x1234);
  EXPECT_EQ(CoordsOf(2), (Coords{10, 20, 30}));
  ExpectColoursFollowSelection();
}

TEST_F(CommandsTest, CreatingTheHundredthDotWorksAndTheNextOnlyBeepsForASecond) {
  // The fixture supplies the first dot, so 98 calls give 99.
  for (int i = 1; i < 99; ++i) CreateNewDot();
  ASSERT_EQ(NumOfDots, 99);
  CreateNewDot();
  EXPECT_EQ(NumOfDots, 100);
  EXPECT_EQ(CurrentDot, 99);
  EXPECT_TRUE(pc::speaker_log().empty());

  // Sets slot 99 apart from the others, which are all still at the origin, so the byte comparison
  // below would show a slot overwritten by its neighbour.
  MoveDotUp();
  DotTYPE before[MAX_DOTS];
  std::memcpy(before, DotObject, sizeof before);
  CreateNewDot();
  EXPECT_EQ(NumOfDots, 100);
  EXPECT_EQ(CurrentDot, 99);
  EXPECT_EQ(std::memcmp(before, DotObject, sizeof before), 0);
  ASSERT_EQ(pc::speaker_log().size(), 1u);
  EXPECT_EQ(pc::speaker_log()[0].hz, 7u);
  EXPECT_EQ(pc::speaker_log()[0].length_ns, 1'000'000'000);
}

// Later dots move down one slot and the selection goes to the slot before the erased one. Erasing
// slot 0 has no slot before it, so the selection wraps to the last remaining dot: of a, b, c, the
// dots b and c stay and slot 1 is selected.
TEST_F(CommandsTest, ErasingClosesTheGapAndSelectsTheDotBefore) {
  const Coords a{1, 1, 1}, b{2, 2, 2}, c{3, 3, 3};
  struct Case {
    int erase;
    std::vector<Coords> left;
    int current;
  } cases[] = {
      {1, {a, c}, 0},
      {2, {a, b}, 1},
      {0, {b, c}, 1},
  };
  for (const Case& k : cases) {
    MakeObject({a, b, c}, k.erase);
    EraseCurrentDot();
    ASSERT_EQ(NumOfDots, static_cast<int>(k.left.size())) << "erasing " << k.erase;
    for (int i = 0; i < NumOfDots; ++i) EXPECT_EQ(CoordsOf(i), k.left[i]) << "erasing " << k.erase;
    EXPECT_EQ(CurrentDot, k.current) << "erasing " << k.erase;
    ExpectColoursFollowSelection();
  }
}

TEST_F(CommandsTest, ErasingTheOnlyDotSendsItHomeAndStopsTheRotation) {
  MakeObject({{30, -20, 10}});
  // All six values start nonzero, so the sum below shows whether they were cleared.
  XRotation = YRotation = ZRotation = 1;
  DotXAngle = 100, DotYAngle = 200, DotZAngle = 300;
  EraseCurrentDot();
  EXPECT_EQ(NumOfDots, 1);
  EXPECT_EQ(CurrentDot, 0);
  EXPECT_EQ(CoordsOf(0), (Coords{0, 0, 0}));
  EXPECT_EQ(DotObject[0].color, 2);
  EXPECT_EQ(XRotation + YRotation + ZRotation + DotXAngle + DotYAngle + DotZAngle, 0);
}

TEST_F(CommandsTest, EraseAllLeavesOneDotAtTheOriginUnrotated) {
  // Each new dot copies the one just moved, so the dots spread out: slot 1 at 10, slot 2 at 20, up
  // to the limit of 400 from slot 40 on.
  for (int i = 1; i < 50; ++i) {
    CreateNewDot();
    MoveDotLeft();
  }
  XRotation = ZRotation = 1;
  DotYAngle = 40;
  EraseAllDots();
  EXPECT_EQ(NumOfDots, 1);
  EXPECT_EQ(CurrentDot, 0);
  EXPECT_EQ(CoordsOf(0), (Coords{0, 0, 0}));
  EXPECT_EQ(DotObject[0].color, 2);
  EXPECT_EQ(XRotation + YRotation + ZRotation + DotXAngle + DotYAngle + DotZAngle, 0);
}

}  // namespace
}  // namespace talmorix
