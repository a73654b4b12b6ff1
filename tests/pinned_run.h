#pragma once

// The scene's state over one fixed run through every camera mode, bit for
// bit: the table that tests/pinned_state_test.cpp pins, and what
// `trace_scene --state` prints to renew it.
//
// For each camera entry of the menu, in menu order: the entry chosen, then
// 720 frames (more than the cube's first lap, 585 frames from its first
// corner, or a later one, 583; two turns of the teapot; four swings of the
// sphere; a whole revolution of the eye, 632 frames from PI / 2 on), then
// 360 frames with the entry chosen again before each (following the teapot
// thus starts from each of its 360 bearings). A new mode adds its rows at
// the end and leaves the earlier ones as they are.

#include "app/control_menu.h"
#include "app/menu_entries.h"
#include "scene/frame.h"
#include "scene/scene_state.h"
#include "tests/gl_double.h"
#include "tests/state_words.h"

#include <cstdint>
#include <iterator>
#include <vector>

inline constexpr long pinnedChosenOnceFrames = 720;
inline constexpr long pinnedChosenEachFrame = 360;
inline constexpr long pinnedFramesPerMode = pinnedChosenOnceFrames + pinnedChosenEachFrame;
inline constexpr long pinnedRowFrames = 180; // a row of the table every so many frames
inline constexpr long pinnedRunFrames = pinnedFramesPerMode * static_cast<long>(cameraModeCount);

// The camera entry whose part of the run a frame (from 1) is in.
inline const MenuEntry& pinnedEntryOf(long frame) { return controlMenuEntries[(frame - 1) / pinnedFramesPerMode]; }

// Runs it from the state the program starts with, with the double's
// recording off; afterFrame(frame) after each frame drawn, from frame 1.
template <typename AfterFrame> void runPinnedScenario(AfterFrame&& afterFrame)
{
    scene = SceneState{};
    gl.reset();
    gl.recording = false;
    long frame = 0;
    for (const MenuEntry& entry : controlMenuEntries) {
        if (entry.cameraMode == endsTheProgram) {
            continue;
        }
        handleMenuChoice(entry.value);
        for (long i = 0; i < pinnedChosenOnceFrames; ++i) {
            drawFrame();
            afterFrame(++frame);
        }
        for (long i = 0; i < pinnedChosenEachFrame; ++i) {
            handleMenuChoice(entry.value);
            drawFrame();
            afterFrame(++frame);
        }
    }
}

// A row: the state after its frame, and a 64-bit FNV-1a hash of the state
// after every frame of its block (the row's frame among them).
struct PinnedRow {
    long frame;
    std::uint64_t blockHash;
    StateWords state;
};

inline std::vector<PinnedRow> pinnedRows()
{
    constexpr std::uint64_t fnvOffset = 0xcbf29ce484222325ULL;
    std::vector<PinnedRow> rows;
    std::uint64_t hash = fnvOffset;
    runPinnedScenario([&](long frame) {
        const StateWords words = wordsOf(scene);
        for (const std::uint32_t word : words) {
            for (int byte = 0; byte < 4; ++byte) {
                hash = (hash ^ ((word >> (8 * byte)) & 0xFFu)) * 0x100000001b3ULL;
            }
        }
        if (frame % pinnedRowFrames == 0) {
            rows.push_back({frame, hash, words});
            hash = fnvOffset;
        }
    });
    return rows;
}
