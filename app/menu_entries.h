#pragma once

#include "scene/scene_state.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

// The control menu, one row an entry, in menu order: everything else (the
// menu GLUT shows, what a choice does, the usage text, the manual page, the
// tests and the harness through tools/menu_labels.py) reads this table.
//
// Labels are stored once, as Windows-1250 bytes, one byte a character
// (app/menu_labels.h converts them to what the platform's GLUT shows). The
// three accented letters are written as octal escapes, which end after three
// digits (a hex escape would swallow the "e" of "edu"): e-caron \354 (0xEC),
// r-caron \370 (0xF8), c-caron \350 (0xE8).
//
// A camera entry's value is its CameraMode; the one entry whose mode column
// says endsTheProgram ends the program instead. The values count up from 0
// in menu order (checked below).
inline constexpr std::int32_t endsTheProgram = -1;

struct MenuEntry {
    int value;               // what GLUT hands to handleMenuChoice
    const char* label;       // Windows-1250
    std::int32_t cameraMode; // a CameraMode, or endsTheProgram
    std::int32_t animating;  // the animating flag the entry sets
    const char* effect;      // in English, for the usage text and the manual page
};

inline constexpr MenuEntry controlMenuEntries[] = {
    // value, label, camera mode, animating, effect
    {0, "Pouze pohyb t\354les", BodiesOnly, 1, "fixed view, bodies moving"},
    {1, "Rotace kolem st\370edu bez pohybu t\354les", OrbitStill, 0, "orbiting camera, bodies still"},
    {2, "Rotace kolem st\370edu s pohybem t\354les", OrbitMoving, 1, "orbiting camera, bodies moving"},
    {3, "Sleduj konvi\350ku", FollowTeapot, 1, "camera riding behind the teapot"},
    {4, "Exit", endsTheProgram, 0, "end the program"},
};

inline constexpr std::size_t menuEntryCount = std::size(controlMenuEntries);

// The row GLUT's value names; nullptr for a value that is no entry.
constexpr const MenuEntry* findMenuEntry(int value)
{
    return value >= 0 && static_cast<std::size_t>(value) < menuEntryCount ? &controlMenuEntries[value] : nullptr;
}

namespace menu_detail {

constexpr bool valuesAreMenuOrder()
{
    for (std::size_t i = 0; i < menuEntryCount; ++i) {
        const MenuEntry& entry = controlMenuEntries[i];
        // cppcheck-suppress useStlAlgorithm ; std::all_of is constexpr only from C++20 on
        if (entry.value != static_cast<int>(i) || (entry.cameraMode != endsTheProgram && entry.cameraMode != entry.value)) {
            return false;
        }
    }
    return true;
}

constexpr int exitValue()
{
    int found = -1;
    for (const MenuEntry& entry : controlMenuEntries) {
        if (entry.cameraMode == endsTheProgram) {
            // cppcheck-suppress useStlAlgorithm
            found = found < 0 ? entry.value : -2;
        }
    }
    return found;
}

} // namespace menu_detail

static_assert(menu_detail::valuesAreMenuOrder(), "each value is its row's index, and a camera entry's value is its mode");
static_assert(menu_detail::exitValue() == static_cast<int>(menuEntryCount) - 1, "exactly one entry ends the program, the last");

// The value of the entry that ends the program.
inline constexpr int exitChoice = menu_detail::exitValue();

// The entries before it choose the camera modes 0 to cameraModeCount - 1.
inline constexpr std::size_t cameraModeCount = menuEntryCount - 1;
