#pragma once

#include "scene/scene_state.h"
#include "tests/gl_double.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

inline std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline bool sameState(const SceneState& a, const SceneState& b)
{
    static_assert(sizeof(SceneState) == 13 * sizeof(float), "SceneState has no padding to compare");
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bit for bit on purpose, so -0 and 0 differ
    return std::memcmp(&a, &b, sizeof(SceneState)) == 0;
}

// Every test starts from the state the program starts with, and an empty record.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        scene = SceneState{};
        gl.reset();
    }

    // Draws frames with drawFrame itself, not through GLUT's callbacks, without keeping the calls.
    static void drawFramesUnrecorded(int count);
};
