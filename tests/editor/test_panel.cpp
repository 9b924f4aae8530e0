/*
 * Checks the four text lines of the panel character by character, since column positions count as
 * much as values. Each test changes the global editor state through commands or directly, and Line
 * formats the panel anew from that state.
 */
#include <string>

#include "commands.h"
#include "editor_fixture.h"
#include "panel.h"

namespace talmorix {
namespace {

using PanelTest = EditorTest;

// Formats all four lines and returns a copy of line n, from 0 to 3, so the result outlives the
// local buffer.
std::string Line(int n) {
  PanelText text;
  FormatPanelText(text);
  return text[n];
}

TEST_F(PanelTest, StartState) {
  EXPECT_EQ(Line(0), "Angle  RotTog  Coord   Press ? for Help");
  EXPECT_EQ(Line(1), "X=  0  X=0     X=   0  Current Dot=  0");
  EXPECT_EQ(Line(2), "Y=  0  Y=0     Y=   0  Total Dots =  1");
  EXPECT_EQ(Line(3), "Z=  0  Z=0     Z=   0");
}

TEST_F(PanelTest, CoordinatesShowAsMinusXZAndY) {
  MoveDotLeft();    // ox 10: X -10
  MoveDotUp();      // oz 10: Y 10
  MoveDotToward();  // oy 10: Z 10
  MoveDotToward();
  EXPECT_EQ(Line(1), "X=  0  X=0     X= -10  Current Dot=  0");
  EXPECT_EQ(Line(2), "Y=  0  Y=0     Y=  10  Total Dots =  1");
  EXPECT_EQ(Line(3), "Z=  0  Z=0     Z=  20");
}

TEST_F(PanelTest, AnglesSwitchesAndCounts) {
  for (int i = 1; i < 100; ++i) CreateNewDot();
  // Angles print as stored, up to 718, without conversion to degrees.
  DotXAngle = 360;
  DotYAngle = 718;
  XRotation = 1;
  ZRotation = 1;
  EXPECT_EQ(Line(1), "X=360  X=1     X=   0  Current Dot= 99");
  EXPECT_EQ(Line(2), "Y=718  Y=0     Y=   0  Total Dots =100");
  EXPECT_EQ(Line(3), "Z=  0  Z=1     Z=   0");
}

TEST_F(PanelTest, WideValuesFromAFileWidenTheLine) {
  // Field widths are minimums: -32768 overflows its four places and pushes the rest of the line
  // right by two, while -400 fits exactly.
  MakeObject({{-32768, 12345, -400}});
  // The negation is that of the 16-bit number: -(-32768) stays -32768.
  EXPECT_EQ(Line(1), "X=  0  X=0     X=-32768  Current Dot=  0");
  EXPECT_EQ(Line(2), "Y=  0  Y=0     Y=-400  Total Dots =  1");
  EXPECT_EQ(Line(3), "Z=  0  Z=0     Z=12345");
}

}  // namespace
}  // namespace talmorix
