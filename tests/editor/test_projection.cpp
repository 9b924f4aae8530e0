#include "commands.h"
#include "editor_fixture.h"
#include "modex.h"
#include "object.h"

namespace talmorix {
namespace {

using ProjectionTest = EditorTest;

TEST_F(ProjectionTest, WorkedCases) {
  struct Case {
    Coords dot;
    int x_angle, y_angle, z_angle;
    int sx, sy, sz;
  } cases[] = {
      {{0, 0, 0}, 0, 0, 0, 160, 136, -1024},
      {{0, 0, 0}, 90, 300, 600, 160, 136, -1024},  // the origin at any angles
      {{100, 0, 0}, 0, 0, 0, 135, 136, -1024},     // +ox is to the left
      {{10, 0, 0}, 0, 0, 0, 157, 136, -1024},      // floor of -2.5
      {{-10, 0, 0}, 0, 0, 0, 162, 136, -1024},     // floor of 2.5
      {{0, 0, 100}, 0, 0, 0, 160, 111, -1024},     // +oz is up
      {{100, 100, 0}, 0, 0, 0, 132, 136, -924},    // +oy is nearer: further from the centre
      {{0, 100, 0}, 180, 0, 0, 160, 111, -1024},   // 90 degrees about x: oy turns up
      {{0, 0, 100}, 180, 0, 0, 160, 136, -1124},   // and oz turns away: wz = oy cos - oz sin
  };
  for (const Case& c : cases) {
    MakeObject({c.dot});
    DotXAngle = static_cast<std::int16_t>(c.x_angle);
    DotYAngle = static_cast<std::int16_t>(c.y_angle);
    DotZAngle = static_cast<std::int16_t>(c.z_angle);
    RotateObject();
    EXPECT_EQ(DotObject[0].sx, c.sx) << c.dot.x << "," << c.dot.y << "," << c.dot.z;
    EXPECT_EQ(DotObject[0].sy, c.sy) << c.dot.x << "," << c.dot.y << "," << c.dot.z;
    EXPECT_EQ(DotObject[0].sz, c.sz) << c.dot.x << "," << c.dot.y << "," << c.dot.z;
  }
}

TEST_F(ProjectionTest, ADotJustInFrontOfTheEyeIsDrawn) {
  // Depth 1023 from a file: d is -1/65536 short of the eye's, sz = -1.
  MakeObject({{0, 1023, 0}});
  RotateObject();
  EXPECT_EQ(DotObject[0].sz, -1);
  DrawObject();
  EXPECT_EQ(pc::page_pixel(HiddenPageOffs, 160, 136), 2);
}

TEST_F(ProjectionTest, SwitchedOnAnglesStepTwoAndWrapTo0) {
  DotXAngle = 718;
  DotYAngle = 718;
  DotZAngle = 100;
  XRotation = 1;
  YRotation = 2;  // anything but 1 is off
  ZRotation = 1;
  RotateObject();
  EXPECT_EQ(DotXAngle, 0);
  EXPECT_EQ(DotYAngle, 718);
  EXPECT_EQ(DotZAngle, 102);
}

// Draws the start object's frame on the hidden page, then flips.
void Frame() {
  RotateObject();
  DrawObject();
  x_page_flip(0, 0);
}

std::uint8_t OnPage(unsigned page, int x, int y) { return pc::page_pixel(page, x, y); }

TEST_F(ProjectionTest, ARemovedDotVanishesFromBothPagesWithinTwoFrames) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {-100, 0, 100}}, 1);
  Frame();
  Frame();
  const unsigned pages[] = {0, 19200};
  for (unsigned page : pages) {
    EXPECT_EQ(OnPage(page, 160, 136), 15);
    EXPECT_EQ(OnPage(page, 135, 136), 2);
    EXPECT_EQ(OnPage(page, 185, 111), 15);
  }
  EraseCurrentDot();  // dot 1 goes; dot 2 moves into its slot
  Frame();
  Frame();
  for (unsigned page : pages) {
    EXPECT_EQ(OnPage(page, 160, 136), 2);
    EXPECT_EQ(OnPage(page, 135, 136), 0) << "page " << page;
    EXPECT_EQ(OnPage(page, 185, 111), 15);
  }
  EraseAllDots();  // the slot beyond the count is erased all the same
  Frame();
  Frame();
  for (unsigned page : pages) EXPECT_EQ(OnPage(page, 185, 111), 0) << "page " << page;
}

TEST_F(ProjectionTest, TheHigherSlotShowsWhereTwoDotsMeet) {
  CreateNewDot();  // on top of dot 0, which turns white
  Frame();
  EXPECT_EQ(OnPage(VisiblePageOffs, 160, 136), 2);
}

// A count of the dot window's pixels that are not background.
int DotsOnHiddenPage() {
  int n = 0;
  for (int y = DotWindowTop; y <= DotWindowBottom; ++y)
    for (int x = DotWindowLeft; x <= DotWindowRight; ++x) n += pc::page_pixel(HiddenPageOffs, x, y) != 0;
  return n;
}

TEST_F(ProjectionTest, DotsOutsideTheWindowBehindTheEyeOrBeyondTheRangeAreNotDrawn) {
  struct Case {
    const char* why;
    Coords dot;
    int angle;  // about all three axes
  } cases[] = {
      {"left of the window", {700, 0, 0}, 0},
      {"above the window", {0, 0, 450}, 0},
      {"at the eye: divisor 0", {0, 1024, 0}, 0},
      {"behind the eye", {0, 2000, 0}, 0},
      {"quotient beyond 16.16", {-32768, 1023, 0}, 0},
      {"sums wrap in the rotation", {32767, 32767, 32767}, 90},
      {"most negative everywhere", {-32768, -32768, -32768}, 270},
  };
  for (const Case& c : cases) {
    SetUp();
    MakeObject({c.dot});
    DotXAngle = DotYAngle = DotZAngle = static_cast<std::int16_t>(c.angle);
    RotateObject();
    DrawObject();
    EXPECT_EQ(DotsOnHiddenPage(), 0) << c.why;
    // Its history holds an outside position: erasing it later does nothing.
    Frame();
    Frame();
    EXPECT_EQ(DotsOnHiddenPage(), 0) << c.why;
  }
}

TEST_F(ProjectionTest, AnyCoordinatesFromAFileProjectWithoutFaultAndStayInTheWindow) {
  // A sweep over the 16-bit range at several angles: nothing traps, and no
  // dot lands on the frame or the panel (the kit would put it anywhere).
  const int values[] = {-32768, -20000, -1024, -1, 0, 1, 1023, 1024, 1025, 20000, 32767};
  for (int angle : {0, 2, 90, 180, 358, 540})
    for (int x : values)
      for (int y : values)
        for (int z : values) {
          MakeObject({{x, y, z}});
          DotXAngle = DotYAngle = DotZAngle = static_cast<std::int16_t>(angle);
          RotateObject();
          DrawObject();
        }
  int outside = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool in_window = x >= DotWindowLeft && x <= DotWindowRight && y >= DotWindowTop && y <= DotWindowBottom;
      if (!in_window) outside += pc::page_pixel(HiddenPageOffs, x, y) != 0;
    }
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace talmorix
