#pragma once

// SceneState as the 32-bit words it is made of, field by field, and each
// word as a reader can act on it: for failures, the pinned table and the
// tool that prints it.

#include "scene/scene_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

struct StateField {
    const char* name;
    bool isFloat; // else a 32-bit integer
};

// SceneState's fields in their order.
inline constexpr StateField stateFields[] = {
    {"cameraMode", false}, {"animating", false},       {"cameraAngle", true}, {"angleStep", true}, {"cameraX", true},
    {"cameraZ", true},     {"teapotAngle", false},     {"cubeX", true},       {"cubeZ", true},     {"cubeTurn", false},
    {"sphereX", true},     {"sphereDirection", false}, {"sphereZ", true},
};

inline constexpr std::size_t stateWordCount = std::size(stateFields);
static_assert(sizeof(SceneState) == stateWordCount * sizeof(std::uint32_t), "one 32-bit word a field, no padding");

using StateWords = std::array<std::uint32_t, stateWordCount>;

inline StateWords wordsOf(const SceneState& state)
{
    StateWords words{};
    std::memcpy(words.data(), &state, sizeof state);
    return words;
}

// A field's word as a reader can act on it: the bits in hex, and the value
// (a float exactly: 9 significant digits and %a).
inline std::string describeWord(std::size_t field, std::uint32_t word)
{
    char text[96];
    if (stateFields[field].isFloat) {
        float value = 0;
        std::memcpy(&value, &word, sizeof value);
        std::snprintf(text, sizeof text, "0x%08x (%.9g, %a)", static_cast<unsigned>(word), static_cast<double>(value),
                      static_cast<double>(value));
    } else {
        std::int32_t value = 0;
        std::memcpy(&value, &word, sizeof value);
        std::snprintf(text, sizeof text, "0x%08x (%d)", static_cast<unsigned>(word), static_cast<int>(value));
    }
    return text;
}
