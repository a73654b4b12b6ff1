// The recording double itself: a frame of a classic program beyond
// Orbitka's calls (immediate mode, a spot light, a bitmap, a display list,
// a query) is stated call for call, arrays spread by what their parameter
// names take, and a reader sees enums by name.

#include "tests/gl_double.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

class GlDoubleRecording : public testing::Test {
  protected:
    void SetUp() override { gl.reset(); }
    void TearDown() override { gl.reset(); }
};

// What a first course draws in a frame, in GL 1.1's own forms.
static void classicFrame()
{
    const GLfloat direction[] = {0, -1, 0};
    glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, direction);
    glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, 22.5f);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    glColor3ub(255, 128, 0);
    glNormal3d(0, 0, 1);
    glTexCoord2f(0.5f, 1);
    glVertex2i(-1, 2);
    glEnd();
    glEndList();
    glScaled(0.1, 2, 1);
    glCallList(list);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLubyte glyph[] = {0xf0, 0x0f};
    glRasterPos2f(0.25f, -0.5f);
    glBitmap(4, 2, 0, 0, 5, 0, glyph);
    GLfloat matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}

TEST_F(GlDoubleRecording, StatesAClassicFrameCallForCall)
{
    classicFrame();
    const std::vector<GlCall> expected = {
        glCall("glLightfv", {GL_LIGHT2, GL_SPOT_DIRECTION, 0, -1, 0}), // three values, not four
        glCall("glLightf", {GL_LIGHT2, GL_SPOT_CUTOFF, 22.5f}),
        glCall("glGenLists", {1}),
        glCall("glNewList", {1, GL_COMPILE}),
        glCall("glBegin", {GL_QUADS}),
        glCall("glColor3ub", {255, 128, 0}),
        glCall("glNormal3d", {0, 0, 1}),
        glCall("glTexCoord2f", {0.5f, 1}),
        glCall("glVertex2i", {-1, 2}),
        glCall("glEnd"),
        glCall("glEndList"),
        glCall("glScaled", {0.1, 2, 1}), // a double, not the float 0.1f
        glCall("glCallList", {1}),
        glCall("glPixelStorei", {GL_UNPACK_ALIGNMENT, 1}),
        glCall("glRasterPos2f", {0.25f, -0.5f}),
        glCall("glBitmap", {4, 2, 0, 0, 5, 0, 0xf0, 0x0f}), // a byte a row at alignment 1
        glCall("glGetFloatv", {GL_MODELVIEW_MATRIX}),
    };
    EXPECT_EQ(gl.calls, expected);
}

TEST_F(GlDoubleRecording, KeepsFloatsAsTheirBits)
{
    glScalef(0.1f, 1, 1);
    EXPECT_NE(gl.calls.back(), glCall("glScalef", {0.1, 1, 1}));
    EXPECT_EQ(gl.calls.back(), glCall("glScalef", {0.1f, 1, 1}));
}

TEST_F(GlDoubleRecording, NamesEnumsAndPrimitives)
{
    glBegin(GL_TRIANGLE_FAN);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ASSERT_EQ(gl.calls.size(), 3u);
    EXPECT_EQ(describe(gl.calls[0]), "glBegin(GL_TRIANGLE_FAN)");
    EXPECT_EQ(describe(gl.calls[1]), "glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)");
    EXPECT_EQ(describe(gl.calls[2]), "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)");
}

// The names a program is given come one after another, from 1 after a reset.
TEST_F(GlDoubleRecording, GivesNamesInTurn)
{
    EXPECT_EQ(glGenLists(3), 1u);
    GLuint textures[2] = {};
    glGenTextures(2, textures);
    EXPECT_EQ(textures[0], 4u);
    EXPECT_EQ(textures[1], 5u);
    gl.reset();
    EXPECT_EQ(glGenLists(1), 1u);
}
