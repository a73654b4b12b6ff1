// The scene's calls over a long, varied run, boiled down to one line per
// block of frames, so that builds for other platforms (Windows under Wine,
// WebAssembly under node) can be compared with the native one bit for bit:
// each platform has its own libm and compiler, and this shows that the
// program's every call and argument come out the same.
//
//   trace_scene [FRAMES]            one line a block: frames, calls, hash;
//                                   then the total, and the frames in each mode
//   trace_scene FRAMES FROM TO      also every call of frames FROM to TO
//   trace_scene --state             the scene's state pinned by the unit tests
//                                   (tests/pinned_run.h), as the rows of the
//                                   table in tests/pinned_state_test.cpp
//   trace_scene --state FROM TO     that run's state after each frame FROM to TO,
//                                   field by field
//
// The run goes through every camera entry of the menu's table (each of them
// once in menu order first, so that every mode is visited), with freezes,
// values that are no entry, reshapes (a collapsed window among them) and
// keys other than Escape, in an order drawn from a fixed pseudo-random
// sequence. It never chooses "Exit": it ends with its total line, having
// drawn every frame asked for, or fails (status 1) where a mode went
// unvisited or the process was ended on the way.

#include "app/control_menu.h"
#include "app/menu_entries.h"
#include "app/window.h"
#include "scene/frame.h"
#include "scene/scene_state.h"
#include "tests/gl_double.h"
#include "tests/pinned_run.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr long blockFrames = 1000;

// 64-bit FNV-1a over each call's name, arguments (their bits) and text.
struct Hash {
    std::uint64_t value = 0xcbf29ce484222325ULL;
    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 0x100000001b3ULL;
        }
    }
    void add(const GlCall& call)
    {
        add(call.name.data(), call.name.size() + 1);
        for (double arg : call.args) {
            add(&arg, sizeof arg);
        }
        add(call.text.data(), call.text.size() + 1);
    }
};

// A small fixed generator (not the C library's, which differs between platforms).
struct Sequence {
    std::uint32_t state = 20261222u;
    std::uint32_t next(std::uint32_t below)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    }
};

// The frame being drawn; 0 once the total is printed. An end of the process
// on the way (std::exit from a callback) must not pass for a whole trace.
long runningFrame = -1;

void refuseAnEarlyEnd()
{
    if (runningFrame != 0) {
        std::fprintf(stderr, "trace_scene: the process ended at frame %ld, before its total line\n", runningFrame);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// The values of the menu's camera entries, in menu order.
std::vector<int> cameraEntryValues()
{
    std::vector<int> values;
    for (const MenuEntry& entry : controlMenuEntries) {
        if (entry.cameraMode != endsTheProgram) {
            values.push_back(entry.value);
        }
    }
    return values;
}

void dump(long frame)
{
    for (const GlCall& call : gl.calls) {
        std::printf("%ld %s", frame, call.name.c_str());
        for (double arg : call.args) {
            std::printf(" %a", arg);
        }
        if (!call.text.empty()) {
            std::printf(" \"%s\"", call.text.c_str());
        }
        std::printf("\n");
    }
}

// The pinned table's rows, as C++ to paste into tests/pinned_state_test.cpp.
void printPinnedTable()
{
    for (const PinnedRow& row : pinnedRows()) {
        std::printf("    {%ld, 0x%016" PRIx64 "u, {{", row.frame, row.blockHash);
        for (std::size_t i = 0; i < row.state.size(); ++i) {
            std::printf("%s0x%08" PRIx32 "u", i == 0 ? "" : ", ", row.state[i]);
        }
        std::printf("}}}, // %s\n", pinnedEntryOf(row.frame).effect);
    }
}

void printPinnedFrames(long from, long to)
{
    runPinnedScenario([&](long frame) {
        if (frame < from || frame > to) {
            return;
        }
        const StateWords words = wordsOf(scene);
        std::printf("frame %ld (%s):\n", frame, pinnedEntryOf(frame).effect);
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::printf("  %-15s %s\n", stateFields[i].name, describeWord(i, words[i]).c_str());
        }
    });
}

// trace_scene --state [FROM TO].
int printPinnedState(int argc, char** argv)
{
    if (argc == 2) {
        printPinnedTable();
        return 0;
    }
    const long from = argc == 4 ? std::atol(argv[2]) : 0;
    const long to = argc == 4 ? std::atol(argv[3]) : 0;
    if (from < 1 || to < from || to > pinnedRunFrames) {
        std::fprintf(stderr, "usage: trace_scene --state [FROM TO], 1 <= FROM <= TO <= %ld\n", pinnedRunFrames);
        return 2;
    }
    printPinnedFrames(from, to);
    return 0;
}

// The run's input: menu choices, reshapes and keys, at frames drawn from the sequence.
class Events {
  public:
    // Whatever this frame brings, before it is drawn.
    void before(long frame)
    {
        if (frame != nextEvent) {
            return;
        }
        const std::uint32_t kind = sequence.next(10);
        if (kind < 7) {
            // A camera entry: each in menu order first, then drawn at random.
            const std::uint32_t drawn = sequence.next(static_cast<std::uint32_t>(cameraEntries.size()));
            handleMenuChoice(cameraEntries[cameraChoices < cameraEntries.size() ? cameraChoices : drawn]);
            ++cameraChoices;
        } else if (kind == 7) {
            // No entry, just past the table or below 0: nothing happens.
            const auto offset = static_cast<int>(sequence.next(3));
            handleMenuChoice(sequence.next(2) == 0 ? static_cast<int>(menuEntryCount) + offset : -1 - offset);
        } else if (kind == 8) {
            static const int sizes[][2] = {{640, 480}, {640, 0}, {1920, 1080}, {1, 1}, {300, 900}, {641, 479}};
            const int* size = sizes[sequence.next(6)];
            reshapeWindow(size[0], size[1]);
        } else {
            handleKey(static_cast<unsigned char>('a' + sequence.next(26)), 10, 10); // not Escape
        }
        nextEvent = frame + 1 + sequence.next(1500);
    }

  private:
    const std::vector<int> cameraEntries = cameraEntryValues();
    std::size_t cameraChoices = 0;
    Sequence sequence;
    long nextEvent = 1;
};

// The trace itself; its status.
int trace(long frames, long dumpFrom, long dumpTo)
{
    Events events;
    Hash block;
    long blockCalls = 0;
    long totalCalls = 0;
    std::vector<long> framesInMode(cameraModeCount, 0);
    reshapeWindow(640, 480);
    for (long frame = 1; frame <= frames; ++frame) {
        runningFrame = frame;
        gl.calls.clear();
        events.before(frame);
        if (scene.cameraMode < 0 || static_cast<std::size_t>(scene.cameraMode) >= framesInMode.size()) {
            std::fprintf(stderr, "trace_scene: frame %ld: camera mode %d is none of the menu's\n", frame,
                         static_cast<int>(scene.cameraMode));
            return 1;
        }
        ++framesInMode[static_cast<std::size_t>(scene.cameraMode)];
        drawFrame();
        for (const GlCall& call : gl.calls) {
            block.add(call);
        }
        blockCalls += static_cast<long>(gl.calls.size());
        if (frame >= dumpFrom && frame <= dumpTo) {
            dump(frame);
        }
        if (frame % blockFrames == 0 || frame == frames) {
            std::printf("frames %ld-%ld calls %ld hash %016" PRIx64 "\n", (frame - 1) / blockFrames * blockFrames + 1, frame, blockCalls,
                        block.value);
            totalCalls += blockCalls;
            block = Hash{};
            blockCalls = 0;
        }
    }
    std::printf("total frames %ld calls %ld; frames by mode", frames, totalCalls);
    for (const long count : framesInMode) {
        std::printf(" %ld", count);
    }
    std::printf("\n");
    std::fflush(stdout);
    runningFrame = 0;
    for (std::size_t mode = 0; mode < framesInMode.size(); ++mode) {
        if (framesInMode[mode] == 0) {
            std::fprintf(stderr, "trace_scene: camera mode %zu was never drawn in %ld frames\n", mode, frames);
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--state") == 0) {
        return printPinnedState(argc, argv);
    }
    const long frames = argc > 1 ? std::atol(argv[1]) : 120000;
    const long dumpFrom = argc > 3 ? std::atol(argv[2]) : 0;
    const long dumpTo = argc > 3 ? std::atol(argv[3]) : -1;
    if (frames < 1 || (argc != 1 && argc != 2 && argc != 4)) {
        std::fprintf(stderr, "usage: trace_scene [FRAMES [FROM TO]], FRAMES at least 1\n");
        return 2;
    }
    if (std::atexit(refuseAnEarlyEnd) != 0) {
        return 1;
    }
    return trace(frames, dumpFrom, dumpTo);
}
