#include "tests/scene_test.h"

#include "app/control_menu.h"
#include "scene/frame.h"

#include <cmath>
#include <vector>

namespace {

// Frames until cameraAngle is reset to 0 by the full-turn test.
int framesUntilReset(int limit)
{
    for (int frame = 1; frame <= limit; ++frame) {
        const float before = scene.cameraAngle;
        gl.recording = false;
        drawFrame();
        if (scene.cameraAngle == 0.0f && before != 0.0f) {
            return frame;
        }
    }
    return -1;
}

// Degrees in [0, 360) of a bearing that a rotation about +y turns (1, 0, 0) to.
double bearingDegrees(double x, double z)
{
    const double degrees = std::atan2(-z, x) * 180.0 / M_PI;
    return degrees < -1e-9 ? degrees + 360.0 : degrees;
}

// How far the eye's bearing trails the teapot's in one recorded frame.
double eyeLagDegrees()
{
    const std::vector<GlCall> lookAt = gl.named("gluLookAt");
    const std::vector<GlCall> rotations = gl.named("glRotatef");
    const double eye = bearingDegrees(lookAt.at(0).args[0], lookAt.at(0).args[2]);
    double lag = rotations.at(0).args[0] - eye;
    if (lag < -180) {
        lag += 360;
    }
    if (lag > 180) {
        lag -= 360;
    }
    return lag;
}

} // namespace

using Camera = SceneTest;

TEST_F(Camera, OrbitFromZeroTakes361FramesPerRevolution)
{
    handleMenuChoice(OrbitStill);
    drawFramesUnrecorded(360);
    EXPECT_LT(scene.cameraAngle, 2 * static_cast<double>(PI)) << exactly(scene.cameraAngle); // still short of the limit
    EXPECT_EXACT(static_cast<float>(static_cast<double>(scene.cameraAngle) + scene.angleStep), 6.3006158f);

    // Frame 361 shows the start direction again and resets; frame 362 shows it from 0.
    gl.reset();
    drawFrame();
    EXPECT_EXACT(scene.cameraAngle, 0.0f);
    const GlCall atFullTurn = gl.named("gluLookAt").at(0);
    EXPECT_NEAR(atFullTurn.args[0], 25.0, 1e-3);
    EXPECT_NEAR(atFullTurn.args[2], 0.0, 0.05);

    gl.reset();
    drawFrame();
    EXPECT_EQ(gl.named("gluLookAt").at(0), glCall("gluLookAt", {25, 0, 0, 0, 0, 0, 0, 1, 0}));

    EXPECT_EQ(framesUntilReset(400), 360); // the rest of this revolution
    for (int revolution = 3; revolution <= 6; ++revolution) {
        EXPECT_EQ(framesUntilReset(400), 361) << "revolution " << revolution;
    }
}

TEST_F(Camera, OrbitWithMovingBodiesFirstResetsAfter271Frames)
{
    handleMenuChoice(OrbitMoving);
    EXPECT_EQ(framesUntilReset(1000), 271);
    for (int revolution = 2; revolution <= 5; ++revolution) {
        EXPECT_EQ(framesUntilReset(1000), 361) << "revolution " << revolution;
    }
}

TEST_F(Camera, OrbitEyeCirclesAtRadius25FromPlusXTowardsPlusZ)
{
    handleMenuChoice(OrbitMoving);
    gl.reset();
    drawFrame();
    // On +z, just behind the fixed eye: x is 25 cos(PI / 2) of the float PI.
    const GlCall first = gl.named("gluLookAt").at(0);
    EXPECT_EQ(bitsOf(static_cast<float>(first.args[0])), FloatBits{0xB592ABCCu}); // -1.0927847e-06
    EXPECT_EQ(first.args[2], 25.0);

    // Then one degree a frame, counter-clockwise seen from +y, except the one
    // frame a revolution that shows the direction of the last again.
    double bearing = std::atan2(first.args[2], first.args[0]);
    int repeated = 0;
    for (int frame = 2; frame <= 400; ++frame) {
        gl.reset();
        drawFrame();
        const GlCall lookAt = gl.named("gluLookAt").at(0);
        ASSERT_NEAR(std::hypot(lookAt.args[0], lookAt.args[2]), 25.0, 1e-5) << "frame " << frame;
        ASSERT_EQ(lookAt.args[1], 0.0);
        ASSERT_EQ(std::vector<double>(lookAt.args.begin() + 3, lookAt.args.end()), (std::vector<double>{0, 0, 0, 0, 1, 0}));
        const double now = std::atan2(lookAt.args[2], lookAt.args[0]);
        const double step = std::remainder(now - bearing, 2 * M_PI);
        if (std::abs(step) < 1e-3) { // the float angle stops a hair short of the full turn
            ++repeated;
        } else {
            ASSERT_NEAR(step, M_PI / 180, 1e-5) << "frame " << frame;
        }
        bearing = now;
    }
    EXPECT_EQ(repeated, 1); // the first revolution ends after 271 frames, the second after 361 more
}

TEST_F(Camera, FollowingTheTeapotLagsOneDegreeAfterItsFirstPassThroughZero)
{
    drawFramesUnrecorded(100);
    ASSERT_EQ(scene.teapotAngle, 100);
    handleMenuChoice(FollowTeapot);

    // Frames drawing the teapot at 100..359 and then 0: eye and teapot agree.
    for (int frame = 0; frame <= 260; ++frame) {
        gl.reset();
        drawFrame();
        ASSERT_NEAR(eyeLagDegrees(), 0.0, 0.01) << "frame " << frame;
    }
    // From then on, through later revolutions, the eye trails by one degree.
    for (int frame = 0; frame < 3 * 360; ++frame) {
        gl.reset();
        drawFrame();
        ASSERT_NEAR(eyeLagDegrees(), 1.0, 0.01) << "frame " << frame;
    }
}

TEST_F(Camera, FollowingChosenAtZeroLagsFromTheSecondFrame)
{
    handleMenuChoice(FollowTeapot);
    gl.reset();
    drawFrame();
    EXPECT_NEAR(eyeLagDegrees(), 0.0, 0.01);
    for (int frame = 0; frame < 720; ++frame) {
        gl.reset();
        drawFrame();
        ASSERT_NEAR(eyeLagDegrees(), 1.0, 0.01) << "frame " << frame;
    }
}

TEST_F(Camera, FollowingEyeRidesAtRadius12)
{
    handleMenuChoice(FollowTeapot);
    for (int frame = 0; frame < 400; ++frame) {
        gl.reset();
        drawFrame();
        const GlCall lookAt = gl.named("gluLookAt").at(0);
        ASSERT_NEAR(std::hypot(lookAt.args[0], lookAt.args[2]), 12.0, 1e-5) << "frame " << frame;
    }
}
