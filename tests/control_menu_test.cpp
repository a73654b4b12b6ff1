/*
 * Checks the control menu from its labels to the effect of each choice. Labels are compared in
 * both forms with a table kept here, and the calls that build the menu with an exact list. Choices
 * then go through handleMenuChoice, mostly on a scene already some frames into its animation, and
 * the scene's fields and the recorded calls are compared with what the entry should leave. Later
 * tests also draw frames after a choice, to see where the eye stands and that the bodies' paths
 * continue. A new menu entry needs a row in the tables here, and a missing row is reported by
 * name.
 */
#include "tests/scene_test.h"

#include "app/control_menu.h"
#include "app/menu_labels.h"
#include "scene/frame.h"

#include <GL/glut.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using ControlMenu = SceneTest;

namespace {

// The labels, in menu order; every other test and document reads the program's table.
struct LabelCase {
    const char* unaccented; // as freeglut's Latin-1 menus get it
    const char* utf8;       // as a UTF-8 GLUT gets it
};

const LabelCase labelCases[] = {
    {"Pouze pohyb teles", "Pouze pohyb těles"},
    {"Rotace kolem stredu bez pohybu teles", "Rotace kolem středu bez pohybu těles"},
    {"Rotace kolem stredu s pohybem teles", "Rotace kolem středu s pohybem těles"},
    {"Sleduj konvicku", "Sleduj konvičku"},
    {"Exit", "Exit"},
};

// The expected labels of entry i; a failure and nullptr where this file has no row for it.
const LabelCase* labelCase(std::size_t i)
{
    // ADD_FAILURE does not end the test, so callers go on after a missing row and must handle the
    // null result.
    if (i >= std::size(labelCases)) {
        ADD_FAILURE() << "row missing: labelCases has no row for entry " << i << " (\"" << utf8Labels[i].data() << "\")";
        return nullptr;
    }
    return &labelCases[i];
}

} // namespace

TEST(MenuLabels, EachStoredLabelConvertsToBothForms)
{
    // Catches surplus rows, which the loop below would never visit; missing ones are also named by
    // labelCase.
    EXPECT_EQ(std::size(labelCases), menuEntryCount) << "a row for each entry of app/menu_entries.h, no more";
    for (std::size_t i = 0; i < menuEntryCount; ++i) {
        const LabelCase* label = labelCase(i);
        if (label == nullptr) {
            continue;
        }
        SCOPED_TRACE(label->unaccented);
        EXPECT_STREQ(menuLabels(MenuLabelForm::Unaccented)[i].data(), label->unaccented);
        EXPECT_STREQ(menuLabels(MenuLabelForm::Utf8)[i].data(), label->utf8);
    }
}

TEST(MenuLabels, AnUnknownHighByteBecomesAQuestionMark)
{
    // The hex escape ends at z, which is no hex digit, so the input is three bytes: a, 0xA9, z.
    // Being constexpr, the conversion must also work at compile time.
    constexpr MenuLabel label = convertLabel("a\xA9z", MenuLabelForm::Utf8);
    EXPECT_STREQ(label.data(), "a?z");
}

// The unit tests link the native desktop's table: GTK's menu, in UTF-8.
TEST_F(ControlMenu, HasEveryEntryOnTheRightButton)
{
    createControlMenu();

    std::vector<GlCall> expected = {glCall("glutCreateMenu")};
    for (std::size_t i = 0; i < menuEntryCount; ++i) {
        const LabelCase* label = labelCase(i);
        // Entry i must carry the value i. For a missing row the placeholder text makes the
        // comparison fail without reading through a null pointer.
        expected.push_back(glCall("glutAddMenuEntry", {static_cast<double>(i)}, label != nullptr ? label->utf8 : "(row missing)"));
    }
    expected.push_back(glCall("glutAttachMenu", {GLUT_RIGHT_BUTTON}));
    // The camera entries are a choice of one, the starting mode's current.
    expected.push_back(glCall("platformMarkMenuChoice", {static_cast<double>(cameraModeCount), BodiesOnly}));
    // Compares the complete list, so order counts: the menu is created, filled and attached before
    // an entry is marked.
    EXPECT_EQ(gl.calls, expected);
    EXPECT_EQ(gl.menuFunc, &handleMenuChoice);
}

// An entry's value and the three scene fields expected once it has been chosen.
struct ChoiceCase {
    int value;
    int cameraMode;
    int animating;
    float cameraAngle;
};

void PrintTo(const ChoiceCase& choice, std::ostream* out) { *out << "entry " << choice.value; }

// Takes WithParamInterface, not TestWithParam, because the fixture already brings the
// ::testing::Test base and a second one would be ambiguous.
class MenuChoices : public ControlMenu, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MenuChoices, SetTheModeTheMotionAndTheAngleMarkTheEntryThenRedisplayOnce)
{
    const ChoiceCase& choice = GetParam();
    drawFramesUnrecorded(90); // teapotAngle 90
    scene.cameraMode = OrbitMoving;
    // Neither 0 nor 1, so a choice that fails to set animating is noticed; the angle 0.5 likewise
    // differs from the values that rows 1 to 3 expect.
    scene.animating = 7;
    scene.cameraAngle = 0.5f;
    // Copied from the live scene, so that the comparison also demands that the teapot, cube and
    // sphere stay where 90 frames put them.
    SceneState expected = scene;
    expected.cameraMode = choice.cameraMode;
    expected.animating = choice.animating;
    expected.cameraAngle = choice.cameraAngle;

    handleMenuChoice(choice.value);

    EXPECT_TRUE(sameState(scene, expected));
    // Already covered by sameState; compared singly, a failure shows the field and both values.
    EXPECT_EQ(scene.cameraMode, choice.cameraMode);
    EXPECT_EQ(scene.animating, choice.animating);
    EXPECT_EQ(scene.cameraAngle, choice.cameraAngle);
    // The chosen entry marked current, and nothing drawn here.
    const std::vector<GlCall> calls = {
        glCall("platformMarkMenuChoice", {static_cast<double>(cameraModeCount), static_cast<double>(choice.value)}),
        glCall("glutPostRedisplay")};
    EXPECT_EQ(gl.calls, calls);
}

// 1.57079637f is half of pi as a float. For entry 2 it is the orbit's starting angle, for entry 3
// the teapot's bearing after 90 frames at one degree each.
const ChoiceCase choiceCases[] = {
    {0, BodiesOnly, 1, 0.5f}, // angle left as it was
    {1, OrbitStill, 0, 0.0f},
    {2, OrbitMoving, 1, 1.57079637f},
    {3, FollowTeapot, 1, 1.57079637f}, // the teapot's 90 degrees
};

INSTANTIATE_TEST_SUITE_P(Entries, MenuChoices, ::testing::ValuesIn(choiceCases));

TEST(MenuChoiceCases, CoverEveryCameraEntry)
{
    for (const MenuEntry& entry : controlMenuEntries) {
        // Choosing this entry would end the test process, so it has no row; the exit test below
        // covers it.
        if (entry.cameraMode == endsTheProgram) {
            continue;
        }
        const bool covered = std::any_of(std::begin(choiceCases), std::end(choiceCases),
                                         [&](const ChoiceCase& choice) { return choice.value == entry.value; });
        EXPECT_TRUE(covered) << "row missing: choiceCases has no case for entry " << entry.value << " (" << entry.effect << ")";
    }
}

TEST_F(ControlMenu, ValuesOutsideTheMenuDoNothing)
{
    drawFramesUnrecorded(12);
    const SceneState before = scene;
    const int past = static_cast<int>(menuEntryCount); // the first value after the last entry
    // Both neighbours of the valid range and the extremes of int: with five entries, 0 to 4 are
    // valid and past is 5.
    for (int value : {-1, past, past + 1, 100, INT_MIN, INT_MAX}) {
        handleMenuChoice(value);
    }
    EXPECT_TRUE(sameState(scene, before));
    EXPECT_TRUE(gl.calls.empty());
}

TEST_F(ControlMenu, ExitEndsTheProgramWithStatusZeroWithoutAnotherFrame)
{
    // The block runs in a child process, so the exit does not end the test run. The pattern "^$"
    // demands that the child leave standard error empty.
    EXPECT_EXIT(
        {
            gl.echo = true;
            handleMenuChoice(exitChoice);
            drawFrame(); // not reached
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST_F(ControlMenu, FollowingChosenAtNinetyDegreesPutsTheEyeOnTheTeapotsSide)
{
    drawFramesUnrecorded(90);
    handleMenuChoice(FollowTeapot);

    gl.reset();
    drawFrame();
    const GlCall lookAt = gl.named("gluLookAt").at(0);
    EXPECT_NEAR(lookAt.args[0], 0.0, 1e-5);
    EXPECT_EQ(lookAt.args[1], 0.0);
    // A turn of 90 degrees about +y takes +x to -z, so an eye at radius 12 stands at (0, 0, -12),
    // up to float rounding.
    EXPECT_NEAR(lookAt.args[2], -12.0, 1e-5);
    EXPECT_EQ(gl.named("glRotatef").at(0), glCall("glRotatef", {90, 0, 1, 0})); // the teapot, on the same bearing
}

TEST_F(ControlMenu, FreezingRestsTheBodiesAndResumingContinuesTheirPaths)
{
    // By now the cube has run its 100-frame first leg, spent 45 frames at the first corner and
    // crossed leg 2; it is stopped while turning at the second corner.
    drawFramesUnrecorded(250);
    handleMenuChoice(OrbitStill);
    const SceneState stopped = scene;

    gl.reset();
    drawFrame(); // the very next frame: resting places
    EXPECT_TRUE(gl.named("glRotatef").empty());
    EXPECT_EQ(gl.named("glTranslatef"), std::vector<GlCall>{glCall("glTranslatef", {7, 0, 0})});
    drawFramesUnrecorded(50);

    for (int resume : {BodiesOnly, OrbitMoving, FollowTeapot}) {
        SCOPED_TRACE(resume);
        SceneState reference = stopped; // the same path, never frozen
        scene = reference;
        scene.animating = 1;
        drawFramesUnrecorded(1);
        // One step from the stopped state without a pause. cameraMode is still OrbitStill in this
        // run, so only the bodies' fields are compared with it below.
        const SceneState unfrozenStep = scene;

        scene = stopped;
        drawFramesUnrecorded(20);
        handleMenuChoice(resume);
        gl.reset();
        drawFrame();
        // The teapot's rotation is issued before its angle advances, so the first resumed frame
        // shows the angle at which it stopped.
        EXPECT_EQ(gl.named("glRotatef").at(0), glCall("glRotatef", {static_cast<double>(stopped.teapotAngle), 0, 1, 0}));
        // Translation 0 is the teapot's move out to its radius; number 1 is the cube's, issued
        // before the cube steps on.
        EXPECT_EQ(gl.named("glTranslatef").at(1), glCall("glTranslatef", {stopped.cubeX, 5, stopped.cubeZ}));
        EXPECT_EQ(scene.teapotAngle, unfrozenStep.teapotAngle);
        // Exact float equality holds because both runs take the same single step from the same
        // stored values.
        EXPECT_EQ(scene.cubeX, unfrozenStep.cubeX);
        EXPECT_EQ(scene.cubeZ, unfrozenStep.cubeZ);
        EXPECT_EQ(scene.cubeTurn, unfrozenStep.cubeTurn);
        EXPECT_EQ(scene.sphereX, unfrozenStep.sphereX);
        EXPECT_EQ(scene.sphereZ, unfrozenStep.sphereZ);
    }
}
