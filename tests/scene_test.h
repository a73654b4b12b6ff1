#pragma once

#include "scene/scene_state.h"
#include "tests/gl_double.h"
#include "tests/state_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// A float's bits, which print in hex with the value they stand for:
// EXPECT_EQ(bitsOf(PI), FloatBits{0x40490FDBu}).
struct FloatBits {
    std::uint32_t value;
    bool operator==(const FloatBits& other) const { return value == other.value; }
    bool operator!=(const FloatBits& other) const { return value != other.value; }
};

inline FloatBits bitsOf(float value)
{
    FloatBits bits{0};
    std::memcpy(&bits.value, &value, sizeof bits.value);
    return bits;
}

// A float exactly: its value to 9 significant digits (which give it back),
// its bits and its %a.
std::string exactly(float value);

void PrintTo(const FloatBits& bits, std::ostream* out);

// Floats the same to the bit (so 0 and -0 differ), or a failure that shows both exactly.
::testing::AssertionResult sameFloat(const char* actualText, const char* expectedText, float actual, float expected);
#define EXPECT_EXACT(actual, expected) EXPECT_PRED_FORMAT2(sameFloat, actual, expected)
#define ASSERT_EXACT(actual, expected) ASSERT_PRED_FORMAT2(sameFloat, actual, expected)

// Two lists of GL calls the same, or a failure that shows the first call
// where they part, with the two before it, enums by name.
::testing::AssertionResult sameCalls(const char* actualText, const char* expectedText, const std::vector<GlCall>& actual,
                                     const std::vector<GlCall>& expected);
#define EXPECT_CALLS(actual, expected) EXPECT_PRED_FORMAT2(sameCalls, actual, expected)

// The same state bit for bit (so -0 and 0 differ), or a failure that names
// each field that differs, both values in hex and exactly.
::testing::AssertionResult sameState(const SceneState& actual, const SceneState& expected);

// Every field of a state, one a line, in hex and exactly.
std::string describeState(const SceneState& state);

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
