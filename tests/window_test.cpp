/*
 * Runs the program's entry point and its window callbacks against a recording GL and GLUT double,
 * then compares what was recorded. Each call lands in gl.calls as a name with its arguments, and
 * the registered callbacks can be read back from gl, so order, values and wiring are all checked
 * without a window. The global scene shows whether a step moved the bodies. The start-up tests
 * rely on the double's glutMainLoop returning, which lets orbitkaMain come back with a status.
 */
#include "tests/scene_test.h"

#include "app/control_menu.h"
#include "app/menu_entries.h"
#include "app/window.h"
#include "scene/frame.h"

#include <GL/glut.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

int orbitkaMain(int argc, char** argv); // app/main.cpp, renamed for the tests

using StartUp = SceneTest;
using Reshape = SceneTest;
using Keyboard = SceneTest;

TEST_F(StartUp, OpensTheWindowThenRegistersFourCallbacksAndRuns)
{
    char program[] = "orbitka";
    char* argv[] = {program, nullptr};

    EXPECT_EQ(orbitkaMain(1, argv), 0);

    std::vector<std::string> names;
    std::transform(gl.calls.begin(), gl.calls.end(), std::back_inserter(names), [](const GlCall& call) { return call.name; });
    std::vector<std::string> expectedNames = {"glutInitDisplayMode", "glutInit", "glutInitWindowPosition", "glutInitWindowSize",
                                              "glutCreateWindow",
                                              // initScene
                                              "glClearColor", "glShadeModel", "glEnable", "glutCreateMenu"};
    // The count comes from the menu table itself, so a new row there needs no change here.
    expectedNames.insert(expectedNames.end(), menuEntryCount, "glutAddMenuEntry"); // one a row of the table
    expectedNames.insert(expectedNames.end(), {"glutAttachMenu", "platformMarkMenuChoice",
                                               // callbacks, and no others
                                               "glutKeyboardFunc", "glutIdleFunc", "glutDisplayFunc", "glutReshapeFunc", "glutMainLoop"});
    // ASSERT, not EXPECT: the indexed checks below would read the wrong call, or past the end, if
    // the list differed.
    ASSERT_EQ(names, expectedNames);

    EXPECT_EQ(gl.calls[0], glCall("glutInitDisplayMode", {18})); // RGB | DOUBLE | DEPTH, before glutInit
    EXPECT_EQ(gl.calls[1], glCall("glutInit", {1}));
    EXPECT_EQ(gl.calls[2], glCall("glutInitWindowPosition", {0, 0}));
    EXPECT_EQ(gl.calls[3], glCall("glutInitWindowSize", {640, 480}));
    EXPECT_EQ(gl.calls[4], glCall("glutCreateWindow", {}, "Orbitka"));
    EXPECT_EQ(gl.calls[5], glCall("glClearColor", {0, 0, 0, 1}));
    EXPECT_EQ(gl.calls[6], glCall("glShadeModel", {GL_SMOOTH}));
    EXPECT_EQ(gl.calls[7], glCall("glEnable", {GL_DEPTH_TEST}));

    EXPECT_EQ(gl.keyboardFunc, &handleKey);
    EXPECT_EQ(gl.idleFunc, &drawFrame);
    EXPECT_EQ(gl.displayFunc, &drawFrame);
    EXPECT_EQ(gl.reshapeFunc, &reshapeWindow);
    EXPECT_EQ(gl.menuFunc, &handleMenuChoice);
}

TEST_F(StartUp, GlutsOwnOptionsLeaveTheStartUpAsItIs)
{
    char program[] = "orbitka";
    char* bare[] = {program, nullptr};
    orbitkaMain(1, bare);
    std::vector<GlCall> expected = gl.calls;
    // Index 1 is glutInit's place in the order that the first test fixes; the argument count is
    // the one value that may differ between the two runs.
    expected[1] = glCall("glutInit", {4}); // GLUT takes its options from all four arguments
    // The second run must be recorded alone, or it would follow the first run's calls and never
    // match.
    gl.reset();

    char display[] = "-display";
    char name[] = ":0";
    char sync[] = "-sync";
    char* withOptions[] = {program, display, name, sync, nullptr};
    EXPECT_EQ(orbitkaMain(4, withOptions), 0);
    EXPECT_CALLS(gl.calls, expected);
}

TEST_F(StartUp, ChangesNoSceneState)
{
    char program[] = "orbitka";
    char* argv[] = {program, nullptr};
    orbitkaMain(1, argv);
    EXPECT_TRUE(sameState(scene, SceneState{}));
}

// The viewport height stands apart from the window height because a height of 0 is raised to 1:
// 640x0 expects a 640x1 viewport and an aspect of 640 / 1 = 640.
struct ReshapeCase {
    int width;
    int height;
    int viewportHeight;
    float aspect;
};

void PrintTo(const ReshapeCase& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class ReshapeSizes : public Reshape, public ::testing::WithParamInterface<ReshapeCase> {};

TEST_P(ReshapeSizes, MatchesTheProjectionAndLeavesModelViewCurrent)
{
    const ReshapeCase& size = GetParam();
    reshapeWindow(size.width, size.height);

    // The order matters: gluPerspective multiplies the current matrix, so the identity has to be
    // loaded first, and model-view must be selected last for the drawing that follows.
    const std::vector<GlCall> expected = {
        glCall("glMatrixMode", {GL_PROJECTION}),
        glCall("glLoadIdentity"),
        glCall("glViewport", {0, 0, static_cast<double>(size.width), static_cast<double>(size.viewportHeight)}),
        glCall("gluPerspective", {45.0, size.aspect, 1.0, 1000.0}),
        glCall("glMatrixMode", {GL_MODELVIEW}),
        glCall("glLoadIdentity"),
    };
    EXPECT_CALLS(gl.calls, expected); // and no redisplay
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReshapeSizes,
                         ::testing::Values(ReshapeCase{640, 480, 480, 1.3333334f}, // the float nearest 640/480
                                           ReshapeCase{640, 0, 1, 640.0f},         // collapsed: 1 pixel high
                                           ReshapeCase{1920, 1080, 1080, 1.7777778f}, ReshapeCase{1, 1, 1, 1.0f},
                                           ReshapeCase{300, 900, 900, 0.33333334f}));

TEST_F(Keyboard, KeysOtherThanEscapeChangeNothingAndDrawNothing)
{
    drawFramesUnrecorded(37); // a state away from the start
    const SceneState before = scene;
    // An int counter, since an unsigned char would wrap from 255 to 0 and the loop would not end.
    for (int key = 0; key <= 255; ++key) {
        if (key == 27) {
            continue;
        }
        handleKey(static_cast<unsigned char>(key), 100, 200);
    }
    EXPECT_TRUE(sameState(scene, before));
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(gl.calls.empty()) << gl.calls.size() << " calls, the first " << testing::PrintToString(gl.calls.front());
}

// EXPECT_EXIT runs the block in a child process, so neither the exit nor the echo setting reaches
// the other tests. Were handleKey to return, the block would end without the expected exit and the
// test would fail.
TEST_F(Keyboard, EscapeEndsTheProgramAtOnceWithStatusZero)
{
    // With every double call echoed to stderr, an empty stderr proves that
    // nothing was drawn or redisplayed on the way out.
    EXPECT_EXIT(
        {
            gl.echo = true;
            handleKey(27, 0, 0);
            drawFrame(); // not reached
        },
        ::testing::ExitedWithCode(0), "^$");
}
