#include "tests/scene_test.h"

// The constants the whole scene is computed from, bit for bit.
TEST(SceneConstants, PiAndTheQuotientsFormedFromIt)
{
    EXPECT_EQ(bitsOf(PI), 0x40490FDBu);
    const SceneState fresh{};
    EXPECT_EQ(bitsOf(fresh.angleStep), 0x3C8EFA35u); // PI / 180 = 0.0174532924
    EXPECT_EQ(fresh.cameraAngle, 1.57079637f);       // PI / 2
    EXPECT_EQ(2 * static_cast<double>(PI), 6.2831854820251465);
}

namespace {

// Copied while the test program starts, before any test draws a frame. The
// instance's initial values are constants, so they are in place by then.
const SceneState sceneBeforeMain = scene;

} // namespace

TEST(SceneState, StartsWithTheProgramsInitialValues)
{
    // The fixtures reset the instance to a fresh record: both must agree.
    for (const SceneState& state : {sceneBeforeMain, SceneState{}}) {
        EXPECT_EQ(state.cameraMode, BodiesOnly);
        EXPECT_EQ(state.animating, 1);
        EXPECT_EQ(state.cameraAngle, 1.57079637f);
        EXPECT_EQ(state.angleStep, 0.0174532924f);
        EXPECT_EQ(state.cameraX, 25.0f);
        EXPECT_EQ(bitsOf(state.cameraZ), 0u);
        EXPECT_EQ(state.teapotAngle, 0);
        EXPECT_EQ(bitsOf(state.cubeX), 0u);
        EXPECT_EQ(state.cubeZ, -3.0f);
        EXPECT_EQ(state.cubeTurn, 0);
        EXPECT_EQ(state.sphereX, -4.0f);
        EXPECT_EQ(state.sphereDirection, 1);
        EXPECT_EQ(bitsOf(state.sphereZ), 0u);
    }
}
