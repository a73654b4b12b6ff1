// The scene's own cost per frame: drawFrame with all of its steps, linked
// against the recording GL double with recording off, so that only the
// program's code and the double's bare function calls are timed.

#include "app/control_menu.h"
#include "app/menu_entries.h"
#include "scene/frame.h"
#include "scene/scene_state.h"
#include "tests/gl_double.h"

#include <benchmark/benchmark.h>

namespace {

void drawFrameInMode(benchmark::State& state)
{
    scene = SceneState{};
    gl.reset();
    gl.recording = false;
    handleMenuChoice(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        drawFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(controlMenuEntries[state.range(0)].effect);
}

} // namespace

BENCHMARK(drawFrameInMode)->DenseRange(0, static_cast<int>(cameraModeCount) - 1)->ArgName("mode");

BENCHMARK_MAIN();
