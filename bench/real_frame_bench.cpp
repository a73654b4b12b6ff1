// The real frame cost: a 640 x 480 GLUT window of the program's own format,
// drawn into by the program's drawFrame with real OpenGL, beside a floor
// measured in the same run, a frame that only clears and swaps.
//
// Needs a display (scripts/bench starts a private one).

#include "app/platform.h"
#include "app/window.h"
#include "scene/frame.h"
#include "scene/scene_state.h"

#include <GL/freeglut.h> // glutMainLoopEvent, to settle the window without its loop
#include <benchmark/benchmark.h>

#include <string>

// The menu is freeglut's own here, without the X11 layer: no entry is marked.
void platformMarkMenuChoice(int /*choiceCount*/, int /*current*/) {}

namespace {

// Lets GLUT map the window and run its reshape before anything is timed.
void settle()
{
    for (int i = 0; i < 20; ++i) {
        glutMainLoopEvent();
    }
}

void clearAndSwap(benchmark::State& state)
{
    settle();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void realFrame(benchmark::State& state)
{
    scene = SceneState{};
    settle();
    for (auto _ : state) {
        drawFrame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void stub() {}

} // namespace

BENCHMARK(clearAndSwap)->UseRealTime()->MinTime(2.0);
BENCHMARK(realFrame)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInit(&argc, argv);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(640, 480);
    glutCreateWindow("Orbitka benchmark");
    initScene();
    glutDisplayFunc(stub); // GLUT insists on one; frames are drawn by the benchmarks
    glutReshapeFunc(reshapeWindow);
    settle();

    benchmark::AddCustomContext("GL_RENDERER", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::AddCustomContext("GL_VERSION", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
