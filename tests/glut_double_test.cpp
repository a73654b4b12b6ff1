// The recording GLUT beyond Orbitka's own calls (gl_double.cpp), as a test
// of another GLUT program reads it: text by its font's name, the buttons by
// theirs, each menu's items counted apart, and the fonts' measures as
// freeglut gives them.

#include "tests/gl_double.h"

#include <GL/freeglut.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// GLUT's string functions take unsigned char while a literal is plain char; only the pointer's
// type changes, nothing is copied.
const unsigned char* text(const char* string) { return reinterpret_cast<const unsigned char*>(string); }

void chosen(int /*value*/) {}

struct GlutDouble : testing::Test {
    void SetUp() override { gl.reset(); }

    static std::vector<std::string> described()
    {
        // One string for each call recorded so far, so it has to be read after the calls under
        // test.
        std::vector<std::string> out(gl.calls.size());
        std::transform(gl.calls.begin(), gl.calls.end(), out.begin(), [](const GlCall& call) { return describe(call); });
        return out;
    }
};

} // namespace

TEST_F(GlutDouble, CallsReadAsTheProgramWritesThem)
{
    glutBitmapString(GLUT_BITMAP_HELVETICA_18, text("Hi"));
    // The character is kept as a number like other arguments, so 'A' reads as 65 in the
    // description.
    glutBitmapCharacter(GLUT_BITMAP_8_BY_13, 'A');
    glutStrokeCharacter(GLUT_STROKE_MONO_ROMAN, 'x');
    glutAttachMenu(GLUT_MIDDLE_BUTTON);
    // The callback is left out of the recorded arguments: only 40 and the value 7 are compared.
    glutTimerFunc(40, chosen, 7);
    EXPECT_EQ(described(),
              (std::vector<std::string>{R"(glutBitmapString(GLUT_BITMAP_HELVETICA_18, "Hi"))",
                                        "glutBitmapCharacter(GLUT_BITMAP_8_BY_13, 65)", "glutStrokeCharacter(GLUT_STROKE_MONO_ROMAN, 120)",
                                        "glutAttachMenu(GLUT_MIDDLE_BUTTON)", "glutTimerFunc(40, 7)"}));
}

TEST_F(GlutDouble, EachMenuCountsItsOwnItems)
{
    const int first = glutCreateMenu(chosen);
    glutAddMenuEntry("a", 1);
    glutAddMenuEntry("b", 2);
    glutAddMenuEntry("c", 3);
    // Creating a menu makes it the current one, so the submenu entry below counts for second, and
    // first must be set again before its item is removed: 3 - 1 = 2.
    const int second = glutCreateMenu(chosen);
    glutAddSubMenu("first", first);
    glutSetMenu(first);
    glutRemoveMenuItem(2);
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 2);
    glutSetMenu(second);
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 1);
    EXPECT_EQ(glutGetMenu(), second);
}

TEST_F(GlutDouble, FontMeasuresAreFreeglutsAndNoCalls)
{
    EXPECT_EQ(glutBitmapLength(GLUT_BITMAP_9_BY_15, text("abc")), 27);
    EXPECT_EQ(glutBitmapHeight(GLUT_BITMAP_HELVETICA_12), 16);
    // The advance is 104.762, which the int version rounds to 105.
    EXPECT_EQ(glutStrokeWidth(GLUT_STROKE_MONO_ROMAN, 'i'), 105);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(gl.calls.empty()) << describe(gl.calls.front());
}
