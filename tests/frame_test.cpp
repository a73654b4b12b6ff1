/*
 * Draws frames of the scene and compares the GL calls they record, in order and with their
 * arguments, with lists built here by hand. frame() assembles such a list from the view, the
 * light, the materials and the calls that place each body, so a test states only what differs.
 * Those lists read the light and materials from the program's own tables, so the tables' numbers
 * are pinned by two tests of their own. Other tests compare the scene's fields before and after a
 * run of frames. Calls add up until gl.reset(), so a test that first goes through the menu resets
 * before the frame it checks.
 */
#include "tests/scene_test.h"

#include "app/control_menu.h"
#include "scene/frame.h"
#include "scene/materials.h"
#include "tests/entries.h"

#include <GL/gl.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The enum arguments come first, then the four floats: {GL_LIGHT1, GL_POSITION} and a position
// make six numbers. Float to double is exact, so 0.1f stays the float's own value and does not
// become the double 0.1.
std::vector<double> widened(std::initializer_list<double> head, const float (&values)[4])
{
    std::vector<double> out(head);
    out.insert(out.end(), std::begin(values), std::end(values));
    return out;
}

void append(std::vector<GlCall>& to, const std::vector<GlCall>& calls) { to.insert(to.end(), calls.begin(), calls.end()); }

// Six calls, a count that LightIsSetAfterTheViewInEveryMode relies on when it cuts them out of a
// frame.
std::vector<GlCall> lightCalls()
{
    return {
        glCall("glLightfv", widened({GL_LIGHT1, GL_POSITION}, sceneLight.position)),
        glCall("glLightfv", widened({GL_LIGHT1, GL_AMBIENT}, sceneLight.ambient)),
        glCall("glLightfv", widened({GL_LIGHT1, GL_DIFFUSE}, sceneLight.diffuse)),
        glCall("glLightfv", widened({GL_LIGHT1, GL_SPECULAR}, sceneLight.specular)),
        glCall("glEnable", {GL_LIGHTING}),
        glCall("glEnable", {GL_LIGHT1}),
    };
}

std::vector<GlCall> materialCalls(const Material& material)
{
    return {
        glCall("glMaterialfv", widened({GL_FRONT, GL_DIFFUSE}, material.diffuse)),
        glCall("glMaterialfv", widened({GL_FRONT, GL_AMBIENT}, material.ambient)),
        glCall("glMaterialfv", widened({GL_FRONT, GL_SPECULAR}, material.specular)),
        glCall("glMaterialf", {GL_FRONT, GL_SHININESS, material.shininess}),
    };
}

// A frame in order: clear, identity, view, light, then one push / place /
// draw / pop block per body, then the swap.
std::vector<GlCall> frame(const GlCall& view, const std::vector<GlCall>& teapotPlace, const std::vector<GlCall>& cubePlace,
                          const std::vector<GlCall>& spherePlace)
{
    std::vector<GlCall> calls = {glCall("glClear", {0x4100}), glCall("glLoadIdentity"), view};
    append(calls, lightCalls());

    append(calls, materialCalls(teapotMaterial));
    calls.push_back(glCall("glPushMatrix"));
    append(calls, teapotPlace);
    // Stands after teapotPlace and even when that is empty. GL applies the last call to the
    // vertices first, so a rotation in teapotPlace swings the teapot round the origin at distance
    // 7 instead of spinning it on the spot.
    calls.push_back(glCall("glTranslatef", {7, 0, 0}));
    calls.push_back(glCall("glutSolidTeapot", {1.0}));
    calls.push_back(glCall("glPopMatrix"));

    append(calls, materialCalls(cubeMaterial));
    calls.push_back(glCall("glPushMatrix"));
    append(calls, cubePlace);
    calls.push_back(glCall("glutSolidCube", {2.0}));
    calls.push_back(glCall("glPopMatrix"));

    append(calls, materialCalls(sphereMaterial));
    calls.push_back(glCall("glPushMatrix"));
    append(calls, spherePlace);
    calls.push_back(glCall("glutSolidSphere", {1.0, 16, 16}));
    calls.push_back(glCall("glPopMatrix"));

    calls.push_back(glCall("glutSwapBuffers"));
    return calls;
}

// The eye stays at height 0 and looks at the origin, with +y up.
GlCall lookAtFrom(double x, double z) { return glCall("gluLookAt", {x, 0, z, 0, 0, 0, 0, 1, 0}); }

} // namespace

using Frame = SceneTest;

TEST(Materials, HoldTheirTableValues)
{
    // Refers to the program's own material, while expected is a separate copy typed out here. Both
    // sides are floats, so plain equality holds.
    struct Row {
        const char* name;
        const Material& material;
        Material expected;
    };
    const Row rows[] = {
        {"teapot (gold)",
         teapotMaterial,
         {{0.24725f, 0.1995f, 0.0745f, 1.0f}, {0.75164f, 0.60648f, 0.22648f, 1.0f}, {0.628281f, 0.555802f, 0.366065f, 1.0f}, 51.2f}},
        {"cube (grey metal)",
         cubeMaterial,
         {{0.25f, 0.25f, 0.25f, 1.0f}, {0.4f, 0.4f, 0.4f, 1.0f}, {0.774597f, 0.774597f, 0.774597f, 1.0f}, 76.8f}},
        {"sphere (copper)",
         sphereMaterial,
         {{0.2295f, 0.08825f, 0.0275f, 1.0f}, {0.5508f, 0.2118f, 0.066f, 1.0f}, {0.580594f, 0.223257f, 0.0695701f, 1.0f}, 51.2f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(row.material.ambient[i], row.expected.ambient[i]) << "ambient " << i;
            EXPECT_EQ(row.material.diffuse[i], row.expected.diffuse[i]) << "diffuse " << i;
            EXPECT_EQ(row.material.specular[i], row.expected.specular[i]) << "specular " << i;
        }
        EXPECT_EQ(row.material.shininess, row.expected.shininess);
    }
}

TEST(Light, IsWhiteAndPositionalAboveTheFixedEye)
{
    // The last component, 1, is what makes the light positional; 0 would make it directional.
    const float position[4] = {0.0f, 5.0f, 20.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sceneLight.position[i], position[i]);
        EXPECT_EXACT(sceneLight.ambient[i], 1.0f);
        EXPECT_EXACT(sceneLight.diffuse[i], 1.0f);
        EXPECT_EXACT(sceneLight.specular[i], 1.0f);
    }
}

TEST_F(Frame, FirstAnimatedFrameIssuesEveryCallInOrder)
{
    drawFrame();

    // A rotation by 0 degrees is still issued while animating, unlike in a frozen frame. The
    // sphere's z follows from its x: -exp(-3.9) is about -0.02024.
    const std::vector<GlCall> expected = frame(lookAtFrom(0, 20),                   // fixed eye on +z
                                               {glCall("glRotatef", {0, 0, 1, 0})}, // teapot at 0 degrees
                                               {glCall("glTranslatef", {0, 5, -3}), glCall("glRotatef", {0, 0, 1, 0})},
                                               {glCall("glTranslatef", {-3.9000001f, -5, -0.020241909f})}); // -exp(x) as a float
    EXPECT_CALLS(gl.calls, expected);
}

TEST_F(Frame, FrozenFrameDrawsTheBodiesAtTheirRestingPlaces)
{
    // Stops the bodies as well as choosing the orbit, hence the empty place lists below.
    handleMenuChoice(OrbitStill);
    gl.reset();

    drawFrame();

    // Eye at angle 0 on the orbit of radius 25; no body is moved or turned.
    EXPECT_CALLS(gl.calls, frame(lookAtFrom(25, 0), {}, {}, {}));
}

TEST_F(Frame, BalancesTheMatrixStackInEveryModeAnimatedOrNot)
{
    for (const int mode : cameraModes()) {
        for (int animating : {0, 1}) {
            // The fixture sets up only once per test, so each combination restarts the scene and
            // the recorder by hand; otherwise one mode's leftovers would count against the next.
            SetUp();
            scene.cameraMode = mode;
            scene.animating = animating;
            drawFramesUnrecorded(1000);
            EXPECT_EQ(gl.matrixDepth, 0) << "mode " << mode << ", animating " << animating;
            // The final depth alone would miss a pop that comes before its push: it ends at 0
            // again, but its lowest depth is -1.
            EXPECT_EQ(gl.lowestMatrixDepth, 0) << "mode " << mode << ", animating " << animating;
        }
    }
}

TEST_F(Frame, AnimatedFlagMeansExactlyOne)
{
    // Only 1 animates; any other value freezes all three bodies alike.
    for (int flag : {0, 2, -1}) {
        SetUp();
        scene.animating = flag;
        // The whole state can be compared because SetUp leaves the fixed view, which does not
        // touch the camera fields; an orbit would change them.
        const SceneState before = scene;
        drawFrame();
        EXPECT_TRUE(sameState(scene, before)) << "animating " << flag;
        EXPECT_CALLS(gl.named("glRotatef"), std::vector<GlCall>{}) << "animating " << flag;
        // The one translation left is the teapot's own offset, which belongs to drawing it and not
        // to its motion.
        EXPECT_CALLS(gl.named("glTranslatef"), std::vector<GlCall>{glCall("glTranslatef", {7, 0, 0})}) << "animating " << flag;
    }
}

TEST_F(Frame, FrozenBodiesKeepTheirFieldsWhileOnlyTheCameraMoves)
{
    drawFramesUnrecorded(300); // somewhere along every path
    handleMenuChoice(OrbitStill);
    const SceneState stopped = scene;

    drawFramesUnrecorded(1000);

    // With the three camera fields put back, any difference left is a body's. A new field that the
    // camera moves must be put back here too.
    SceneState bodiesOnly = scene;
    bodiesOnly.cameraAngle = stopped.cameraAngle;
    bodiesOnly.cameraX = stopped.cameraX;
    bodiesOnly.cameraZ = stopped.cameraZ;
    EXPECT_TRUE(sameState(bodiesOnly, stopped)) << "a body's field changed while frozen";
    // Shows that the camera did move, without which the check above would prove little.
    EXPECT_NE(bitsOf(scene.cameraAngle), bitsOf(stopped.cameraAngle));
}

TEST_F(Frame, FixedViewLeavesTheCameraFieldsAlone)
{
    // Values off the orbit of radius 25, so a view that recomputed the position would show.
    scene.cameraAngle = 0.25f;
    scene.cameraX = -1.5f;
    scene.cameraZ = 2.5f;
    drawFramesUnrecorded(500);
    EXPECT_EXACT(scene.cameraAngle, 0.25f);
    EXPECT_EXACT(scene.cameraX, -1.5f);
    EXPECT_EXACT(scene.cameraZ, 2.5f);
}

TEST_F(Frame, LightIsSetAfterTheViewInEveryMode)
{
    // Given after the view, the light stays fixed in the world as the eye moves.
    for (const int mode : cameraModes()) {
        SetUp();
        handleMenuChoice(mode);
        gl.reset();
        drawFrame();
        // Guards the indexing below: clear, identity and view are calls 0 to 2, the light 3 to 8,
        // so begin() + 9 needs nine calls.
        ASSERT_GE(gl.calls.size(), 9u);
        // GL transforms a light's position by the model-view matrix in force when it is given, so
        // the view must already be there.
        EXPECT_EQ(gl.calls[2].name, "gluLookAt") << "mode " << mode;
        EXPECT_CALLS(std::vector<GlCall>(gl.calls.begin() + 3, gl.calls.begin() + 9), lightCalls()) << "mode " << mode;
    }
}
