// The scene's calls over a long, varied run, boiled down to one line per
// block of frames, so that builds for other platforms (Windows under Wine,
// WebAssembly under node) can be compared with the native one bit for bit:
// each platform has its own libm and compiler, and this shows that the
// program's every call and argument come out the same.
//
//   trace_scene [FRAMES]            one line a block: frames, calls, hash
//   trace_scene FRAMES FROM TO      also every call of frames FROM to TO
//
// The run goes through all four camera modes with freezes, menu choices that
// are not entries, reshapes (a collapsed window among them) and keys other
// than Escape, in an order drawn from a fixed pseudo-random sequence.

#include "app/control_menu.h"
#include "app/window.h"
#include "scene/frame.h"
#include "scene/scene_state.h"
#include "tests/gl_double.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

} // namespace

int main(int argc, char** argv)
{
    const long frames = argc > 1 ? std::atol(argv[1]) : 120000;
    const long dumpFrom = argc > 3 ? std::atol(argv[2]) : 0;
    const long dumpTo = argc > 3 ? std::atol(argv[3]) : -1;

    Sequence sequence;
    Hash block;
    long blockCalls = 0;
    long totalCalls = 0;
    long nextEvent = 1;
    static const int sizes[][2] = {{640, 480}, {640, 0}, {1920, 1080}, {1, 1}, {300, 900}, {641, 479}};

    long framesInMode[4] = {0, 0, 0, 0};
    reshapeWindow(640, 480);
    for (long frame = 1; frame <= frames; ++frame) {
        gl.calls.clear();
        if (frame == nextEvent) {
            const std::uint32_t kind = sequence.next(10);
            if (kind < 7) {
                handleMenuChoice(static_cast<int>(sequence.next(4))); // a camera entry
            } else if (kind == 7) {
                handleMenuChoice(static_cast<int>(sequence.next(3)) + 5); // not an entry: nothing happens
            } else if (kind == 8) {
                const int* size = sizes[sequence.next(6)];
                reshapeWindow(size[0], size[1]);
            } else {
                handleKey(static_cast<unsigned char>('a' + sequence.next(26)), 10, 10); // not Escape
            }
            nextEvent = frame + 1 + sequence.next(1500);
        }
        ++framesInMode[scene.cameraMode & 3];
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
    std::printf("total frames %ld calls %ld; frames by mode %ld %ld %ld %ld\n", frames, totalCalls, framesInMode[0], framesInMode[1],
                framesInMode[2], framesInMode[3]);
    return 0;
}
