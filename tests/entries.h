#pragma once

// The camera modes as the menu's table lists them, for tests that go through
// every mode: a new entry is covered without touching them.

#include "app/menu_entries.h"

#include <cstdint>
#include <vector>

// Every camera mode, in menu order.
inline std::vector<std::int32_t> cameraModes()
{
    std::vector<std::int32_t> modes;
    for (const MenuEntry& entry : controlMenuEntries) {
        if (entry.cameraMode != endsTheProgram) {
            modes.push_back(entry.cameraMode);
        }
    }
    return modes;
}

// The modes whose entry sets the bodies going.
inline std::vector<std::int32_t> animatedModes()
{
    std::vector<std::int32_t> modes;
    for (const MenuEntry& entry : controlMenuEntries) {
        if (entry.cameraMode != endsTheProgram && entry.animating == 1) {
            modes.push_back(entry.cameraMode);
        }
    }
    return modes;
}
