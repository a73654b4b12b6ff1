#include "tests/scene_test.h"

TEST(SceneConstants, PiIsTheFloatNearest3Point1415927) { EXPECT_EQ(bitsOf(PI), FloatBits{0x40490FDBu}); }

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
        EXPECT_EQ(bitsOf(state.cameraAngle), FloatBits{0x3FC90FDBu}); // PI / 2 = 1.57079637
        EXPECT_EQ(bitsOf(state.angleStep), FloatBits{0x3C8EFA35u});   // PI / 180 = 0.0174532924
        EXPECT_EXACT(state.cameraX, 25.0f);
        EXPECT_EQ(bitsOf(state.cameraZ), FloatBits{0u});
        EXPECT_EQ(state.teapotAngle, 0);
        EXPECT_EQ(bitsOf(state.cubeX), FloatBits{0u});
        EXPECT_EXACT(state.cubeZ, -3.0f);
        EXPECT_EQ(state.cubeTurn, 0);
        EXPECT_EXACT(state.sphereX, -4.0f);
        EXPECT_EQ(state.sphereDirection, 1);
        EXPECT_EQ(bitsOf(state.sphereZ), FloatBits{0u});
    }
}
