// The Windows and browser GLUT's shared parts, natively: its text
// (glut/glut_fonts.cpp) against a GL stand-in of this file's own that
// records the calls, with freeglut's own measures of its fonts, and its loop
// (glut/glut_loop.cpp): the timers' order against a clock of the test's,
// and what the window status and visibility callbacks hear.

#include "glut/GL/glut.h"
#include "glut/glut_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

template <typename... Args> void record(const char* format, Args... args)
{
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    calls.emplace_back(line);
}

} // namespace

extern "C" {

void glPushClientAttrib(GLbitfield mask) { record("push 0x%x", mask); }
void glPopClientAttrib() { calls.emplace_back("pop"); }
void glPixelStorei(GLenum name, GLint value) { record("store 0x%04x %d", name, value); }
void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bitmap)
{
    record("bitmap %dx%d at %g %g by %g %g%s", width, height, static_cast<double>(xorig), static_cast<double>(yorig),
           static_cast<double>(xmove), static_cast<double>(ymove), bitmap == nullptr ? " (no bits)" : "");
}
void glBegin(GLenum mode) { record("begin 0x%04x", mode); }
void glEnd() { calls.emplace_back("end"); }
void glVertex2f(GLfloat /*x*/, GLfloat /*y*/) { calls.emplace_back("vertex"); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    record("translate %a %a %a", static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
}

} // extern "C"

namespace {

// GLUT's font names, C casts of small numbers, once each.
// cppcheck-suppress cstyleCast
void* const roman = GLUT_STROKE_ROMAN;
// cppcheck-suppress cstyleCast
void* const monoRoman = GLUT_STROKE_MONO_ROMAN;
// cppcheck-suppress cstyleCast
void* const fixed9By15 = GLUT_BITMAP_9_BY_15;
// cppcheck-suppress cstyleCast
void* const fixed8By13 = GLUT_BITMAP_8_BY_13;
// cppcheck-suppress cstyleCast
void* const timesRoman10 = GLUT_BITMAP_TIMES_ROMAN_10;
// cppcheck-suppress cstyleCast
void* const timesRoman24 = GLUT_BITMAP_TIMES_ROMAN_24;
// cppcheck-suppress cstyleCast
void* const helvetica10 = GLUT_BITMAP_HELVETICA_10;
// cppcheck-suppress cstyleCast
void* const helvetica12 = GLUT_BITMAP_HELVETICA_12;
// cppcheck-suppress cstyleCast
void* const helvetica18 = GLUT_BITMAP_HELVETICA_18;

const unsigned char* text(const char* string) { return reinterpret_cast<const unsigned char*>(string); }

// freeglut 3.4's own answers for each bitmap font, asked of the system's
// library: its height, the width of "W", and the longer line of
// "Orbitka\nGLUT 3".
struct BitmapMeasures {
    const char* name;
    void* font;
    int height, widthOfW, length;
};

const BitmapMeasures bitmapMeasures[] = {
    {"9 by 15", fixed9By15, 16, 9, 63},           {"8 by 13", fixed8By13, 14, 8, 56},       {"Times Roman 10", timesRoman10, 14, 10, 34},
    {"Times Roman 24", timesRoman24, 29, 23, 84}, {"Helvetica 10", helvetica10, 14, 9, 36}, {"Helvetica 12", helvetica12, 16, 11, 42},
    {"Helvetica 18", helvetica18, 23, 18, 64},
};

} // namespace

TEST(GlutText, EachBitmapFontMeasuresAsFreeglutsDoes)
{
    for (const BitmapMeasures& font : bitmapMeasures) {
        SCOPED_TRACE(font.name);
        EXPECT_EQ(glutBitmapHeight(font.font), font.height);
        EXPECT_EQ(glutBitmapWidth(font.font, 'W'), font.widthOfW);
        EXPECT_EQ(glutBitmapLength(font.font, text("Orbitka\nGLUT 3")), font.length);
    }
}

TEST(GlutText, StrokeFontsMeasureAsFreeglutsDo)
{
    // %a of freeglut's floats: the fonts' height, "W"'s advance, the longer line.
    EXPECT_EQ(glutStrokeHeight(roman), 0x1.30c312p+7F);
    EXPECT_EQ(glutStrokeHeight(monoRoman), 0x1.30c312p+7F);
    EXPECT_EQ(glutStrokeWidthf(roman, 'W'), 0x1.92126ep+6F);
    EXPECT_EQ(glutStrokeWidth(roman, 'W'), 101);
    EXPECT_EQ(glutStrokeWidth(monoRoman, 'W'), 105);
    EXPECT_EQ(glutStrokeLengthf(roman, text("Orbitka\nGLUT 3")), 0x1.f85566p+8F);
    EXPECT_EQ(glutStrokeLength(monoRoman, text("Orbitka\nGLUT 3")), 733);
    EXPECT_EQ(glutStrokeWidth(roman, 127), 67); // the last character it has
}

// What a wrong font, a character a font lacks, or no string gives: nothing
// drawn, 0 measured, as in freeglut (which warns besides).
TEST(GlutText, WhatAFontLacksDrawsNothingAndMeasuresNothing)
{
    calls.clear();
    glutBitmapCharacter(roman, 'A');
    glutBitmapCharacter(fixed8By13, 0);
    glutBitmapCharacter(fixed8By13, 256);
    glutBitmapCharacter(reinterpret_cast<void*>(std::uintptr_t{9}), 'A'); // NOLINT(performance-no-int-to-ptr): no font of GLUT's
    glutStrokeCharacter(fixed8By13, 'A');
    glutStrokeCharacter(roman, 128);
    glutStrokeCharacter(roman, -1);
    glutBitmapString(fixed8By13, nullptr);
    glutStrokeString(roman, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>());
    EXPECT_EQ(glutBitmapWidth(roman, 'A'), 0);
    EXPECT_EQ(glutBitmapWidth(fixed8By13, 0), 0);
    EXPECT_EQ(glutBitmapHeight(monoRoman), 0);
    EXPECT_EQ(glutStrokeWidth(roman, 200), 0);
    EXPECT_EQ(glutStrokeHeight(fixed9By15), 0.0F);
    EXPECT_EQ(glutBitmapLength(fixed8By13, nullptr), 0);
}

namespace {

const std::vector<std::string> bytewiseStore = {"store 0x0cf0 0", "store 0x0cf1 0", "store 0x0cf2 0",
                                                "store 0x0cf3 0", "store 0x0cf4 0", "store 0x0cf5 1"};

std::vector<std::string> joined(const std::vector<std::vector<std::string>>& parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace

// freeglut's calls: a character in a saved pixel store of its own, a string
// in one, a newline a move of the raster position back and one line down.
// The widths and origins are freeglut's (Times Roman 24's "W" 23, "i" 6).
TEST(GlutText, BitmapTextIsFreegluts)
{
    calls.clear();
    glutBitmapCharacter(fixed8By13, 'A');
    EXPECT_EQ(calls, joined({{"push 0x1"}, bytewiseStore, {"bitmap 8x14 at 0 3 by 8 0", "pop"}}));

    calls.clear();
    glutBitmapString(timesRoman24, text("Wi\nW"));
    EXPECT_EQ(calls, joined({{"push 0x1"},
                             bytewiseStore,
                             {"bitmap 23x29 at 0 7 by 23 0", "bitmap 6x29 at 0 7 by 6 0", "bitmap 0x0 at 0 0 by -29 -29 (no bits)",
                              "bitmap 23x29 at 0 7 by 23 0", "pop"}}));
}

TEST(GlutText, StrokeTextIsFreegluts)
{
    calls.clear();
    glutStrokeCharacter(roman, '-'); // one stroke; its advance freeglut's glutStrokeWidthf
    EXPECT_EQ(calls, std::vector<std::string>({"begin 0x0003", "vertex", "vertex", "end", "translate 0x1.930418p+6 0x0p+0 0x0p+0"}));

    // A space has no strips, only its advance; a newline goes back by the
    // line's advances and down by the height.
    calls.clear();
    glutStrokeString(monoRoman, text(" \n "));
    EXPECT_EQ(calls, std::vector<std::string>({"translate 0x1.a30c4ap+6 0x0p+0 0x0p+0", "translate -0x1.a30c4ap+6 -0x1.30c312p+7 0x0p+0",
                                               "translate 0x1.a30c4ap+6 0x0p+0 0x0p+0"}));
}

namespace {

// The loop's timers against a clock the test sets.
std::int64_t clockNow = 0;
std::vector<std::string> fired;

struct GlutLoopTest : testing::Test {
    void SetUp() override
    {
        glutLoop = GlutLoop();
        glutLoop.clock = [] { return clockNow; };
        clockNow = 1000;
        fired.clear();
    }
    void TearDown() override { glutLoop = GlutLoop(); }
};

void note(int value) { fired.push_back(std::to_string(value)); }

// A timer that sets itself again with no delay.
void again(int value)
{
    note(value);
    glutTimerFunc(0, again, value + 1);
}

void heardStatus(int status) { fired.push_back("status " + std::to_string(status)); }
void heardVisibility(int state) { fired.push_back("visibility " + std::to_string(state)); }

} // namespace

TEST_F(GlutLoopTest, TimersFireWhenDueInDueOrderAndTiesInTheOrderSet)
{
    glutTimerFunc(30, note, 3);
    glutTimerFunc(10, note, 1);
    glutTimerFunc(30, note, 4);
    glutTimerFunc(20, note, 2);
    EXPECT_EQ(glutLoopTimerWait(), 10);
    clockNow = 1009;
    glutLoopRunTimers();
    EXPECT_EQ(fired, std::vector<std::string>());
    EXPECT_EQ(glutLoopTimerWait(), 1);
    clockNow = 1030;
    glutLoopRunTimers();
    EXPECT_EQ(fired, std::vector<std::string>({"1", "2", "3", "4"}));
    EXPECT_EQ(glutLoopTimerWait(), -1);
}

// A timer that sets itself again with no delay fires once a run, not for ever.
TEST_F(GlutLoopTest, ATimerSetAgainWithNoDelayWaitsForTheNextRun)
{
    glutTimerFunc(0, again, 1);
    glutLoopRunTimers();
    glutLoopRunTimers();
    EXPECT_EQ(fired, std::vector<std::string>({"1", "2"}));
    EXPECT_EQ(glutLoopTimerWait(), 0);
}

// The status and visibility callbacks hear each change once; visibility only
// between shown and not, and a callback set late the state as it is.
TEST_F(GlutLoopTest, StatusAndVisibilityHearEachChangeOnce)
{
    glutLoopSetStatus(GLUT_FULLY_RETAINED); // before any callback: kept
    glutWindowStatusFunc(heardStatus);
    glutVisibilityFunc(heardVisibility);
    glutLoopTurn();
    glutLoopTurn();
    glutLoopSetStatus(GLUT_PARTIALLY_RETAINED);
    glutLoopSetStatus(GLUT_HIDDEN);
    glutLoopSetStatus(GLUT_HIDDEN);
    glutLoopSetStatus(GLUT_FULLY_RETAINED);
    EXPECT_EQ(fired,
              std::vector<std::string>({"status 1", "visibility 1", "status 2", "status 0", "visibility 0", "status 1", "visibility 1"}));
}

namespace {

void heardDisplay() { fired.emplace_back("display"); }
void heardIdle() { fired.emplace_back("idle"); }
void heardReshape(int width, int height) { fired.push_back("reshape " + std::to_string(width) + "x" + std::to_string(height)); }

} // namespace

// A turn reshapes, then displays, then idles; a display held back (a frame
// limit reached) is no frame of a single-buffered window, which the page
// counts by its displays.
TEST_F(GlutLoopTest, ATurnReshapesDisplaysIdlesAndCountsOnlyTheDisplaysDrawn)
{
    glutReshapeFunc(heardReshape);
    glutDisplayFunc(heardDisplay);
    glutLoopResize(640, 480);
    glutLoopTurn([] { return false; });
    glutIdleFunc(heardIdle);
    glutPostRedisplay();
    glutLoopTurn();
    EXPECT_EQ(fired, std::vector<std::string>({"reshape 640x480", "display", "idle"}));
    EXPECT_EQ(glutLoop.displays, 1);
}
