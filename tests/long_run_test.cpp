// Ten million frames of the scene in the recording double, with recording
// off: the counters stay in range, nothing becomes NaN or infinite, and the
// cube's lap and the sphere's period hold to the last frame.

#include "tests/scene_test.h"

#include "app/control_menu.h"
#include "scene/frame.h"
#include "tests/entries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t totalFrames = 10'000'000;
// Leaves 158 frames over a cube lap and 95 over a sphere period, so each of the run's ten menu
// choices meets both bodies at a different point of their paths.
constexpr std::int64_t modeSpan = 1'000'003; // frames between menu choices; not a multiple of any period
constexpr int cubeLap = 583;
constexpr int spherePeriod = 164;

bool finite(const SceneState& s)
{
    // angleStep, cameraX, cameraZ and sphereZ have no range check in the loop, so this is their
    // only guard.
    const auto values = {s.cameraAngle, s.angleStep, s.cameraX, s.cameraZ, s.cubeX, s.cubeZ, s.sphereX, s.sphereZ};
    return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}

} // namespace

using LongRun = SceneTest;

TEST_F(LongRun, TenMillionFramesStayOnTheirPaths)
{
    gl.recording = false;
    const std::vector<std::int32_t> modes = animatedModes(); // the lap and the period need moving bodies
    std::array<FloatBits, spherePeriod> sphereXBits{};
    std::int64_t lastArrival = -1;
    std::int64_t laps = 0;

    for (std::int64_t frame = 1; frame <= totalFrames; ++frame) {
        // Frame 1 chooses modes[0], frame 1'000'004 the next, starting over when the list runs
        // out.
        if ((frame - 1) % modeSpan == 0) {
            handleMenuChoice(modes[static_cast<std::size_t>((frame - 1) / modeSpan) % modes.size()]);
        }
        // Read before drawing: the frame that starts here turns the cube to 1, so this holds for
        // one frame a lap.
        const bool arriving = scene.cubeX >= 10.0f && scene.cubeTurn == 0;
        drawFrame();

        ASSERT_TRUE(finite(scene)) << "frame " << frame << ":" << describeState(scene);
        ASSERT_TRUE(scene.teapotAngle >= 0 && scene.teapotAngle < 360) << "frame " << frame << ": teapotAngle " << scene.teapotAngle;
        ASSERT_TRUE(scene.cubeTurn >= 0 && scene.cubeTurn <= 180) << "frame " << frame << ": cubeTurn " << scene.cubeTurn;
        ASSERT_TRUE(scene.sphereDirection == 1 || scene.sphereDirection == -1)
            << "frame " << frame << ": sphereDirection " << scene.sphereDirection;
        ASSERT_TRUE(scene.cameraAngle >= 0.0f && scene.cameraAngle < 2 * static_cast<double>(PI))
            << "frame " << frame << ": cameraAngle " << exactly(scene.cameraAngle);
        // The first lap reaches furthest, to x = -10.300003 where later ones stop at -10.200003;
        // the bounds leave about 0.01 beyond that.
        ASSERT_TRUE(scene.cubeX >= -10.31f && scene.cubeX <= 10.01f) << "frame " << frame << ": cubeX " << exactly(scene.cubeX);
        ASSERT_TRUE(scene.cubeZ >= -13.11f && scene.cubeZ <= -2.89f) << "frame " << frame << ": cubeZ " << exactly(scene.cubeZ);
        ASSERT_TRUE(scene.sphereX >= -4.11f && scene.sphereX <= 4.11f) << "frame " << frame << ": sphereX " << exactly(scene.sphereX);

        if (arriving) {
            // The first lap takes 585 frames, not 583, so with laps still 0 its length goes
            // unchecked.
            if (lastArrival > 0 && laps > 0) {
                ASSERT_EQ(frame - lastArrival, cubeLap) << "lap " << laps << " ending at frame " << frame;
            }
            laps += lastArrival > 0 ? 1 : 0;
            lastArrival = frame;
        }

        // A ring of one period: until it is overwritten below, the slot holds sphereX of 164
        // frames ago. Frame 165 is the first to find one, frame 1's.
        FloatBits& periodAgo = sphereXBits[frame % spherePeriod];
        if (frame > spherePeriod) {
            ASSERT_EQ(bitsOf(scene.sphereX), periodAgo) << "frame " << frame;
        }
        periodAgo = bitsOf(scene.sphereX);
    }
    // The lap check above runs only on arrivals, so a cube that stopped would pass it; 10'000'000
    // / 583 is 17152, and at least 17151 laps must be counted.
    EXPECT_GT(laps, totalFrames / cubeLap - 2);
    RecordProperty("frames", std::to_string(totalFrames));
    RecordProperty("cubeLaps", std::to_string(laps));
    std::printf("%lld frames simulated, %lld cube laps\n", static_cast<long long>(totalFrames), static_cast<long long>(laps));
}
