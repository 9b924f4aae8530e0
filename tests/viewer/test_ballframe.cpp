// The frame's arithmetic: rotation and projection, the depth sort, the
// erase boxes and the angle steps.
#include <gtest/gtest.h>

#include <algorithm>

#include "ballframe.h"
#include "balls.h"
#include "fixedl.h"
#include "viewer_state.h"

namespace {

using namespace kuglario;

class BallFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    InitSinCosTables();
    ResetViewerState();
  }
  static void Place(int i, int x, int y, int z) {
    Ball[i].ox = IntToFixed(x);
    Ball[i].oy = IntToFixed(y);
    Ball[i].oz = IntToFixed(z);
  }
};

TEST_F(BallFrame, ProjectionWithAllAnglesZero) {
  const struct {
    int x, y, z;
    int sx, sy, sz;
  // clang-format off
  } cases[] = {
      {0, 0, 0, 160, 120, -1024},   {100, 0, 0, 135, 120, -1024}, {0, 100, 0, 160, 120, -924},
      {0, 0, 100, 160, 95, -1024},  {1, 0, 0, 159, 120, -1024},   {-1, 0, 0, 160, 120, -1024},
      {400, 400, 400, -5, -45, -624},
  };
  // clang-format on
  NumOfBalls = std::size(cases);
  for (int i = 0; i < NumOfBalls; ++i) Place(i, cases[i].x, cases[i].y, cases[i].z);
  ProjectBalls();
  for (int i = 0; i < NumOfBalls; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ball[i].sx, cases[i].sx);
    EXPECT_EQ(Ball[i].sy, cases[i].sy);
    EXPECT_EQ(Ball[i].sz, cases[i].sz);
    EXPECT_EQ(Ball[i].ox, IntToFixed(cases[i].x)) << "the object coordinates never change";
  }
}

// A quarter turn about each axis moves a point where the axes say.
TEST_F(BallFrame, RotationAboutEachAxis) {
  const struct {
    int xa, ya, za;
    int x, y, z;
    int wx, wy, wz;  // whole parts, after rounding towards minus infinity
  // clang-format off
  } cases[] = {
      {180, 0, 0, 0, 100, 0, 0, 99, 0},   // about x: depth into the vertical
      {0, 180, 0, 100, 0, 0, 0, 0, 99},   // about y: x into depth
      {0, 0, 180, 100, 0, 0, 0, 99, 0},   // about z: x into the vertical
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.xa << "/" << c.ya << "/" << c.za);
    XAngle = static_cast<std::int16_t>(c.xa);
    YAngle = static_cast<std::int16_t>(c.ya);
    ZAngle = static_cast<std::int16_t>(c.za);
    NumOfBalls = 1;
    Place(0, c.x, c.y, c.z);
    ProjectBalls();
    EXPECT_EQ(FixedToInt(Ball[0].wx), c.wx);
    EXPECT_EQ(FixedToInt(Ball[0].wy), c.wy);
    EXPECT_EQ(FixedToInt(Ball[0].wz), c.wz);
  }
}

TEST_F(BallFrame, SortOrdersFarToNearInPlace) {
  const int ys[] = {0, 300, -300, 100, -100};  // depth grows with y at angle 0
  NumOfBalls = std::size(ys);
  for (int i = 0; i < NumOfBalls; ++i) Place(i, 0, ys[i], 0);
  ProjectBalls();
  SortBalls();
  const std::int16_t order[] = {2, 4, 0, 3, 1};
  for (int k = 0; k < NumOfBalls; ++k) EXPECT_EQ(SBall[k], order[k]) << k;
  EXPECT_EQ(SBall[NumOfBalls], NumOfBalls) << "entries past the object are untouched";

  // The next frame sorts the list as the last one left it.
  Place(2, 0, 400, 0);
  ProjectBalls();
  SortBalls();
  const std::int16_t reorder[] = {4, 0, 3, 1, 2};
  for (int k = 0; k < NumOfBalls; ++k) EXPECT_EQ(SBall[k], reorder[k]) << k;
}

TEST_F(BallFrame, SortKeepsEqualDepthsInTheOrderTheLastFrameLeft) {
  // Two groups of equal depth, listed out of index order.
  const int ys[] = {100, 0, 100, 0, 100, 0};
  NumOfBalls = std::size(ys);
  for (int i = 0; i < NumOfBalls; ++i) Place(i, 0, ys[i], 0);
  const std::int16_t listed[] = {4, 5, 0, 3, 2, 1};
  std::copy(std::begin(listed), std::end(listed), SBall);
  ProjectBalls();
  SortBalls();
  const std::int16_t order[] = {5, 3, 1, 4, 0, 2};
  for (int k = 0; k < NumOfBalls; ++k) EXPECT_EQ(SBall[k], order[k]) << k;
}

TEST_F(BallFrame, CompareBallsIsASignedComparisonOfDepth) {
  Ball[0].sz = -1024;
  Ball[1].sz = -924;
  Ball[2].sz = -924;
  const std::int16_t a = 0, b = 1, c = 2;
  EXPECT_EQ(CompareBalls(&a, &b), -1);
  EXPECT_EQ(CompareBalls(&b, &a), 1);
  EXPECT_EQ(CompareBalls(&b, &c), 0);
}

// What each frame erases: the first two the blank start boxes, then the
// cells of the balls drawn two frames before.
TEST_F(BallFrame, EraseRectOfTwoFramesAgo) {
  const struct {
    const char* name;
    int balls;
    EraseRect third_frame;
  } cases[] = {
      {"no balls: the empty box fills nothing", 0, {308, 228, 16, 16}},
      {"one ball at the centre: 28 by 28", 1, {148, 108, 176, 136}},
      {"two balls", 2, {123, 108, 176, 136}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetViewerState();
    NumOfBalls = static_cast<std::int16_t>(c.balls);
    Place(0, 0, 0, 0);
    Place(1, 100, 0, 0);  // sx 135
    for (int frame = 1; frame <= 3; ++frame) {
      ProjectBalls();
      const EraseRect r = OldBallsRect();
      if (frame < 3) {
        EXPECT_EQ(r.start_x, -12);
        EXPECT_EQ(r.start_y, -12);
        EXPECT_EQ(r.end_x, 16);
        EXPECT_EQ(r.end_y, 16);
      } else {
        EXPECT_EQ(r.start_x, c.third_frame.start_x);
        EXPECT_EQ(r.start_y, c.third_frame.start_y);
        EXPECT_EQ(r.end_x, c.third_frame.end_x);
        EXPECT_EQ(r.end_y, c.third_frame.end_y);
      }
      AgeEraseBoxes();
    }
  }
}

TEST_F(BallFrame, AngleSteps) {
  const struct {
    int frames, x, y, z;
  } cases[] = {{1, 6, 4, 3}, {120, 0, 480, 360}, {180, 360, 0, 540}, {240, 0, 240, 0}, {720, 0, 0, 0}};
  for (const auto& c : cases) {
    XAngle = YAngle = ZAngle = 0;
    for (int i = 0; i < c.frames; ++i) StepAngles();
    EXPECT_EQ(XAngle, c.x) << c.frames;
    EXPECT_EQ(YAngle, c.y) << c.frames;
    EXPECT_EQ(ZAngle, c.z) << c.frames;
  }
}

}  // namespace
