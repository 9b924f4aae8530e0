// The rotation and perspective both programs share (rotation.h), in one
// table: each row through the shared routine, the editor's RotateObject and
// the viewer's ProjectBalls, the same rotated point and depth in both,
// each on its own screen centre.
#include <gtest/gtest.h>

#include <cstdint>

#include "ballframe.h"
#include "balls.h"
#include "editor.h"
#include "fixedl.h"
#include "object.h"
#include "rotation.h"

namespace {

// An angle in half degrees, as the tables count.
constexpr int DEGREES = 2;

TEST(Rotation, BothProgramsTurnAndProjectAlike) {
  const struct {
    const char* what;
    int ox, oy, oz;
    int x_angle, y_angle, z_angle;
    Fixedpoint wx, wy, wz;  // raw 16.16
    int sx, sz, editor_sy, viewer_sy;
    // clang-format off
  } rows[] = {
      {"the origin", 0, 0, 0, 0, 0, 0, 0, 0, 0, 160, -1024, 136, 120},
      {"+ox is to the left", 100, 0, 0, 0, 0, 0, IntToFixed(100), 0, 0, 135, -1024, 136, 120},
      {"+oy is nearer", 0, 100, 0, 0, 0, 0, 0, 0, IntToFixed(100), 160, -924, 136, 120},
      {"+oz is up", 0, 0, 100, 0, 0, 0, 0, IntToFixed(100), 0, 160, -1024, 111, 95},
      // The table's sine of 90 degrees is 65535/65536: 100 turns into 99.998.
      {"90 degrees about x: oy turns up", 0, 100, 0, 90 * DEGREES, 0, 0, 0, 6553500, 0, 160, -1024, 111, 95},
      {"90 degrees about x: oz turns away", 0, 0, 100, 90 * DEGREES, 0, 0, 0, 0, -6553500, 160, -1124, 136, 120},
      {"90 degrees about y: ox turns nearer", 100, 0, 0, 0, 90 * DEGREES, 0, 0, 0, 6553500, 160, -925, 136, 120},
      {"90 degrees about z: ox turns up", 100, 0, 0, 0, 0, 90 * DEGREES, 0, 6553500, 0, 160, -1024, 111, 95},
      // 2 x 32767 x 46340/65536 is beyond 32767.99: the sum wraps to -19197.2.
      {"45 degrees about x: the sum wraps", 0, 32767, 32767, 45 * DEGREES, 0, 0, 0, -1258121736, 0, 160, -1024, 4935, 4919},
  };
  // clang-format on
  CreateLookupTables();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto x = static_cast<std::int16_t>(row.x_angle), y = static_cast<std::int16_t>(row.y_angle),
               z = static_cast<std::int16_t>(row.z_angle);
    Fixedpoint wx, wy, wz;
    RotatePoint(IntToFixed(row.ox), IntToFixed(row.oy), IntToFixed(row.oz), LookUpAngles(x, y, z), wx, wy, wz);
    EXPECT_EQ(wx, row.wx);
    EXPECT_EQ(wy, row.wy);
    EXPECT_EQ(wz, row.wz);

    talmorix::NumOfDots = 1;
    talmorix::DotTYPE& dot = talmorix::DotObject[0];
    dot.ox = IntToFixed(row.ox), dot.oy = IntToFixed(row.oy), dot.oz = IntToFixed(row.oz);
    talmorix::DotXAngle = x, talmorix::DotYAngle = y, talmorix::DotZAngle = z;
    talmorix::XRotation = talmorix::YRotation = talmorix::ZRotation = 0;
    talmorix::RotateObject();
    EXPECT_EQ(dot.wx, row.wx);
    EXPECT_EQ(dot.wy, row.wy);
    EXPECT_EQ(dot.wz, row.wz);
    EXPECT_EQ(dot.sx, row.sx);
    EXPECT_EQ(dot.sy, row.editor_sy);
    EXPECT_EQ(dot.sz, row.sz);

    kuglario::NumOfBalls = 1;
    kuglario::BallTYPE& ball = kuglario::Ball[0];
    ball.ox = IntToFixed(row.ox), ball.oy = IntToFixed(row.oy), ball.oz = IntToFixed(row.oz);
    kuglario::XAngle = x, kuglario::YAngle = y, kuglario::ZAngle = z;
    kuglario::ProjectBalls();
    EXPECT_EQ(ball.wx, row.wx);
    EXPECT_EQ(ball.wy, row.wy);
    EXPECT_EQ(ball.wz, row.wz);
    EXPECT_EQ(ball.sx, row.sx);
    EXPECT_EQ(ball.sy, row.viewer_sy);
    EXPECT_EQ(ball.sz, row.sz);
  }
}

TEST(Rotation, AnglesComeBackByAFullTurn) {
  // The editor's step (2) and the viewer's (6, 4, 3) from near a full turn.
  const struct {
    int angle, step, stepped;
  } rows[] = {{718, 2, 0}, {716, 2, 718}, {718, 6, 4}, {719, 3, 2}, {100, 4, 104}};
  for (const auto& row : rows) {
    auto angle = static_cast<std::int16_t>(row.angle);
    StepAngle(angle, row.step);
    EXPECT_EQ(angle, row.stepped) << row.angle << " + " << row.step;
  }
}

}  // namespace
