/*
 * Draws frames for the test fixture and turns mismatches of states, floats and GL call lists into
 * failure messages. Each comparison returns success as soon as both sides agree, and builds its
 * text only after a difference. States are compared as words, where one index picks the same field
 * in both word arrays, in stateFields and in describeWord.
 */
#include "tests/scene_test.h"

#include "scene/frame.h"

#include <cstdio>

void SceneTest::drawFramesUnrecorded(int count)
{
    // The old setting is put back at the end, not simply true, so a caller that had already turned
    // recording off keeps it off.
    const bool wasRecording = gl.recording;
    gl.recording = false;
    for (int i = 0; i < count; ++i) {
        drawFrame();
    }
    gl.recording = wasRecording;
}

::testing::AssertionResult sameState(const SceneState& actual, const SceneState& expected)
{
    const StateWords got = wordsOf(actual);
    const StateWords want = wordsOf(expected);
    if (got == want) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (std::size_t i = 0; i < stateWordCount; ++i) {
        if (got[i] != want[i]) {
            failure << "\n  " << stateFields[i].name << " is " << describeWord(i, got[i]) << ", expected " << describeWord(i, want[i]);
        }
    }
    return failure;
}

std::string describeState(const SceneState& state)
{
    const StateWords words = wordsOf(state);
    std::string out;
    for (std::size_t i = 0; i < stateWordCount; ++i) {
        out += std::string("\n  ") + stateFields[i].name + " " + describeWord(i, words[i]);
    }
    return out;
}

std::string exactly(float value)
{
    char text[80];
    // A float widens to double without loss, so the printed digits are the float's own: 1.0f
    // starts "1 (0x3f800000".
    std::snprintf(text, sizeof text, "%.9g (0x%08x, %a)", static_cast<double>(value), static_cast<unsigned>(bitsOf(value).value),
                  static_cast<double>(value));
    return text;
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// FloatBits.
void PrintTo(const FloatBits& bits, std::ostream* out)
{
    float value = 0;
    std::memcpy(&value, &bits.value, sizeof value);
    char text[80];
    std::snprintf(text, sizeof text, "0x%08x (%.9g, %a)", static_cast<unsigned>(bits.value), static_cast<double>(value),
                  static_cast<double>(value));
    *out << text;
}

::testing::AssertionResult sameFloat(const char* actualText, const char* expectedText, float actual, float expected)
{
    // Comparing bits lets a NaN match a NaN of the same bits, which == on floats would refuse.
    if (bitsOf(actual) == bitsOf(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actualText << " is " << exactly(actual) << ",\n  expected " << expectedText << " = "
                                         << exactly(expected);
}

::testing::AssertionResult sameCalls(const char* actualText, const char* expectedText, const std::vector<GlCall>& actual,
                                     const std::vector<GlCall>& expected)
{
    std::size_t first = 0;
    // Stops at the first difference or at the shorter list's end: with 5 and 3 calls whose first 3
    // agree, first is 3 and call 4 is reported, expected showing none.
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) {
        ++first;
    }
    if (first == actual.size() && first == expected.size()) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << actualText << " (" << actual.size() << " calls) and " << expectedText << " (" << expected.size()
            << " calls) differ first at call " << first + 1 << ":\n";
    // The index is unsigned, so first - 2 would wrap around for 0 or 1; those start at 0 instead.
    for (std::size_t i = first > 2 ? first - 2 : 0; i < first; ++i) {
        failure << "     " << i + 1 << " both:     " << describe(actual[i]) << "\n";
    }
    failure << "  -> " << first + 1 << " actual:   " << (first < actual.size() ? describe(actual[first]) : "(none: it ends here)") << "\n"
            << "  -> " << first + 1 << " expected: " << (first < expected.size() ? describe(expected[first]) : "(none: it ends here)");
    return failure;
}
