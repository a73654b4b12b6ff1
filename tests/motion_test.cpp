#include "tests/scene_test.h"

#include "scene/frame.h"

#include <vector>

namespace {

struct CubeAt {
    int frame; // frames drawn since start-up
    float x;
    float z;
    int turn;
};

} // namespace

using Motion = SceneTest;

TEST_F(Motion, FirstFrameDrawsEachBodyOneStepIn)
{
    drawFrame();

    const std::vector<GlCall> rotations = gl.named("glRotatef");
    const std::vector<GlCall> translations = gl.named("glTranslatef");
    ASSERT_EQ(rotations.size(), 2u);
    ASSERT_EQ(translations.size(), 3u);
    EXPECT_EQ(rotations[0], glCall("glRotatef", {0, 0, 1, 0}));     // teapot at 0 degrees
    EXPECT_EQ(translations[1], glCall("glTranslatef", {0, 5, -3})); // cube, unturned
    EXPECT_EQ(rotations[1], glCall("glRotatef", {0, 0, 1, 0}));
    // Never drawn at its initial x of -4.0; its depth is -exp(x), computed in
    // double and rounded to float once.
    ASSERT_EQ(translations[2].args.size(), 3u);
    EXPECT_EQ(bitsOf(static_cast<float>(translations[2].args[0])), FloatBits{0xC079999Au}); // -3.9000001
    EXPECT_EQ(translations[2].args[1], -5.0f);
    EXPECT_EQ(bitsOf(static_cast<float>(translations[2].args[2])), FloatBits{0xBCA5D25Cu}); // -0.020241909
    EXPECT_EQ(bitsOf(scene.sphereZ), FloatBits{0xBCA5D25Cu});

    EXPECT_EQ(scene.teapotAngle, 1);
    EXPECT_EXACT(scene.cubeX, 0.1f);
    EXPECT_EXACT(scene.sphereX, -3.9000001f);
}

TEST_F(Motion, TeapotTurnsOneDegreeAFrameAndWrapsAt360)
{
    for (int frame = 0; frame < 725; ++frame) {
        gl.reset();
        drawFrame();
        const std::vector<GlCall> rotations = gl.named("glRotatef");
        ASSERT_FALSE(rotations.empty());
        ASSERT_EQ(rotations[0], glCall("glRotatef", {static_cast<double>(frame % 360), 0, 1, 0})) << "frame " << frame + 1;
        ASSERT_EQ(scene.teapotAngle, (frame + 1) % 360);
    }
}

TEST_F(Motion, CubeRunsItsFirstLapThroughEveryCorner)
{
    // State after the given frame. The pinned run's first 720 frames are the
    // start-up's own, so `build-tools/tools/trace_scene --state 100 482` (or
    // build-tests/) prints every field of these frames to renew them.
    const CubeAt milestones[] = {
        {100, 10.000002f, -3.0f, 0},                                                 // end of leg 1
        {101, 10.000002f, -3.0f, 1},                                                 // turning at the first corner
        {144, 10.000002f, -3.0f, 44},          {145, 9.9000015f, -3.0999999f, 45},   // the one diagonal step off the corner
        {245, -0.09999987f, -13.100015f, 45},                                        // end of leg 2
        {246, -0.09999987f, -13.100015f, 46},                                        // standing turn at the second corner
        {335, -0.09999987f, -13.100015f, 135}, {437, -10.300003f, -2.9000006f, 135}, // end of leg 3, 102 steps
        {438, -10.300003f, -2.9000006f, 136},                                        // turning on the spot at the third corner
        {482, -10.300003f, -2.9000006f, 180},
    };
    int drawn = 0;
    for (const CubeAt& at : milestones) {
        drawFramesUnrecorded(at.frame - drawn);
        drawn = at.frame;
        EXPECT_EXACT(scene.cubeX, at.x) << "frame " << at.frame;
        EXPECT_EXACT(scene.cubeZ, at.z) << "frame " << at.frame;
        EXPECT_EQ(scene.cubeTurn, at.turn) << "frame " << at.frame;
    }
    drawFramesUnrecorded(1); // frame 483: the counter wraps and leg 1 resumes at once
    EXPECT_EQ(scene.cubeTurn, 0);
    EXPECT_GT(scene.cubeX, -10.300003f) << exactly(scene.cubeX);
    EXPECT_EXACT(scene.cubeZ, -2.9000006f);
}

TEST_F(Motion, CubeLapsTake585FramesThen583Forever)
{
    // An arrival at the first corner is a frame that starts at x >= 10 unturned.
    std::vector<int> arrivals;
    std::vector<float> secondLapDiagonalZ;
    for (int frame = 1; frame <= 101 + 585 + 583 * 40; ++frame) {
        const bool arriving = scene.cubeX >= 10.0f && scene.cubeTurn == 0;
        drawFramesUnrecorded(1);
        if (arriving) {
            arrivals.push_back(frame);
        }
        if (scene.cubeTurn == 45 && scene.cubeX < 10.0f && scene.cubeZ > -3.2f && arrivals.size() == 2) {
            secondLapDiagonalZ.push_back(scene.cubeZ);
        }
    }
    ASSERT_GE(arrivals.size(), 40u);
    EXPECT_EQ(arrivals[0], 101);
    EXPECT_EQ(arrivals[1] - arrivals[0], 585);
    for (std::size_t lap = 2; lap < arrivals.size(); ++lap) {
        ASSERT_EQ(arrivals[lap] - arrivals[lap - 1], 583) << "lap " << lap;
    }
    ASSERT_FALSE(secondLapDiagonalZ.empty());
    EXPECT_EXACT(secondLapDiagonalZ.front(), -3.0000005f);
}

TEST_F(Motion, CubeRepeatsTheSecondLapExactly)
{
    // Second-lap corners: leg 1 along z = -2.9000006, leg 2 ends at
    // (-0.09999987, -13.000014), leg 3 takes 101 steps to (-10.200003, -2.9000006).
    drawFramesUnrecorded(483); // leg 1 resumes here
    EXPECT_EXACT(scene.cubeZ, -2.9000006f);
    const SceneState lapStart = scene;

    int leg3Steps = 0;
    float leg2EndX = 0;
    float leg2EndZ = 0;
    float leg3EndX = 0;
    float leg3EndZ = 0;
    for (int frame = 0; frame < 583; ++frame) {
        const SceneState before = scene;
        drawFramesUnrecorded(1);
        const bool moved = scene.cubeX != before.cubeX;
        if (moved && before.cubeTurn == 45 && before.cubeX >= 0 && scene.cubeX < 0) {
            leg2EndX = scene.cubeX;
            leg2EndZ = scene.cubeZ;
        }
        if (moved && before.cubeTurn == 135) {
            ++leg3Steps;
            leg3EndX = scene.cubeX;
            leg3EndZ = scene.cubeZ;
        }
    }
    EXPECT_EXACT(leg2EndX, -0.09999987f);
    EXPECT_EXACT(leg2EndZ, -13.000014f);
    EXPECT_EQ(leg3Steps, 101);
    EXPECT_EXACT(leg3EndX, -10.200003f);
    EXPECT_EXACT(leg3EndZ, -2.9000006f);
    // 583 frames later the cube stands where it stood, turned as it was: the
    // lap is periodic. Its counter reads 180 now, 0 then, which draw alike.
    EXPECT_EQ(bitsOf(scene.cubeX), bitsOf(lapStart.cubeX));
    EXPECT_EQ(bitsOf(scene.cubeZ), bitsOf(lapStart.cubeZ));
    EXPECT_EQ(scene.cubeTurn % 180, lapStart.cubeTurn % 180);
}

TEST_F(Motion, SphereSwingsOutTo4Point1AndBackEvery164Frames)
{
    drawFramesUnrecorded(80);
    EXPECT_EXACT(scene.sphereX, 3.9999969f);
    EXPECT_EQ(scene.sphereDirection, 1);

    drawFramesUnrecorded(1); // frame 81
    EXPECT_EXACT(scene.sphereX, 4.099997f);
    EXPECT_EQ(scene.sphereDirection, -1);
    EXPECT_NEAR(scene.sphereZ, -60.34, 0.005);

    drawFramesUnrecorded(82); // frame 163
    EXPECT_EXACT(scene.sphereX, -4.0999999f);
    EXPECT_EQ(scene.sphereDirection, 1);
    EXPECT_NEAR(scene.sphereZ, -0.0166, 0.00005);

    drawFramesUnrecorded(1); // frame 164: exactly the limit, direction stays +1
    EXPECT_EXACT(scene.sphereX, -4.0f);
    EXPECT_EQ(scene.sphereDirection, 1);
}

TEST_F(Motion, SpherePeriodIs164FramesToTheBit)
{
    constexpr int period = 164;
    std::vector<SceneState> firstPeriod;
    for (int frame = 1; frame <= period; ++frame) {
        drawFramesUnrecorded(1);
        firstPeriod.push_back(scene);
    }
    for (int lap = 1; lap <= 30; ++lap) {
        for (int frame = 1; frame <= period; ++frame) {
            drawFramesUnrecorded(1);
            const SceneState& then = firstPeriod[frame - 1];
            ASSERT_EQ(bitsOf(scene.sphereX), bitsOf(then.sphereX)) << "lap " << lap << ", frame " << frame;
            ASSERT_EQ(bitsOf(scene.sphereZ), bitsOf(then.sphereZ)) << "lap " << lap << ", frame " << frame;
            ASSERT_EQ(scene.sphereDirection, then.sphereDirection) << "lap " << lap << ", frame " << frame;
        }
    }
}
