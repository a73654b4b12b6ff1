// The scene's own cost per frame: drawFrame with all of its steps, linked
// against the recording GL double with recording off, so that only the
// program's code and the double's bare function calls are timed.

#include "app/control_menu.h"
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
    state.SetLabel(state.range(0) == BodiesOnly    ? "BodiesOnly"
                   : state.range(0) == OrbitStill  ? "OrbitStill"
                   : state.range(0) == OrbitMoving ? "OrbitMoving"
                                                   : "FollowTeapot");
}

} // namespace

BENCHMARK(drawFrameInMode)->DenseRange(BodiesOnly, FollowTeapot)->ArgName("mode");

BENCHMARK_MAIN();
