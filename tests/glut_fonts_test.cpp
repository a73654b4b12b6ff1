// GLUT's text on the platforms without a GLUT of their own
// (glut/glut_fonts.cpp, glut_font_metrics.cpp), against a GL stand-in of
// this file's own: the calls freeglut 3.4 makes for a character or a string,
// the glyph's bits as the raster would set them, and the fonts' measures.

#include "glut/glut_fonts.h"

#include <GL/freeglut.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;         // each GL call as freeglut's source writes it
std::vector<std::vector<GLubyte>> rows; // each glBitmap's rows, bottom up

// Arguments go through a stream's default format, six significant digits and no trailing zeros: a
// float 8 is written "8" and the mono roman advance "104.762". Expected strings must be written
// the same way.
template <typename... Args> void record(const char* name, Args... args)
{
    std::ostringstream out;
    out << name << '(';
    const char* separator = "";
    ((out << separator << args, separator = ", "), ...);
    // With an empty pack the fold expands to nothing and separator would go unread; the cast
    // counts as its use.
    static_cast<void>(separator); // a call without arguments
    out << ')';
    calls.push_back(out.str());
}

std::string hex(unsigned int value)
{
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

const unsigned char* text(const char* string) { return reinterpret_cast<const unsigned char*>(string); }

struct GlutFonts : testing::Test {
    void SetUp() override
    {
        calls.clear();
        rows.clear();
    }
};

// What precedes a bitmap text call's first glyph: the program's own unpacking is pushed, then each
// setting is given a known value, so that the program's settings can't skew the glyphs' bytes. The
// order counts, as whole call lists are compared.
const std::vector<std::string> savedUnpacking = {
    "glPushClientAttrib(0x1)", "glPixelStorei(0xcf0, 0)", "glPixelStorei(0xcf1, 0)", "glPixelStorei(0xcf2, 0)",
    "glPixelStorei(0xcf3, 0)", "glPixelStorei(0xcf4, 0)", "glPixelStorei(0xcf5, 1)",
};

// Wraps the expected glyph calls in one push and one pop. A string is expected to take a single
// pair however many characters it has, not one pair a character.
std::vector<std::string> between(const std::vector<std::string>& middle)
{
    std::vector<std::string> all = savedUnpacking;
    all.insert(all.end(), middle.begin(), middle.end());
    all.emplace_back("glPopClientAttrib()");
    return all;
}

} // namespace

extern "C" {
// These definitions have C linkage and GL's own signatures, so the font code under test links to
// them and no context or window is needed.
void glPushClientAttrib(GLbitfield mask) { record("glPushClientAttrib", hex(mask)); }
void glPopClientAttrib() { record("glPopClientAttrib"); }
void glPixelStorei(GLenum pname, GLint param) { record("glPixelStorei", hex(pname), param); }
void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bitmap)
{
    record("glBitmap", width, height, xorig, yorig, xmove, ymove);
    // The division comes first, rounding each row up to whole bytes: 8 wide and 14 high gives 1 *
    // 14 = 14 bytes, and a width of 9 would take 2 bytes a row.
    const int bytes = (width + 7) / 8 * height; // rows of whole bytes: the alignment is 1
    // A null bitmap, which only moves the raster position, still adds an entry, an empty one, so
    // rows stays in step with the glBitmap calls.
    rows.emplace_back(bitmap, bitmap + (bitmap == nullptr ? 0 : bytes));
}
void glBegin(GLenum mode) { record("glBegin", mode); }
void glEnd() { record("glEnd"); }
void glVertex2f(GLfloat x, GLfloat y) { record("glVertex2f", x, y); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { record("glTranslatef", x, y, z); }
}

TEST_F(GlutFonts, BitmapCharacterIsOneBitmapUnderByteUnpacking)
{
    glutBitmapCharacter(GLUT_BITMAP_8_BY_13, 'A');
    EXPECT_EQ(calls, between({"glBitmap(8, 14, 0, 3, 8, 0)"}));
    // 'A' of the fixed 8x13 font, bottom row first: its feet, its bar, its apex.
    const std::vector<GLubyte> a = {0x00, 0x00, 0x00, 0x42, 0x42, 0x42, 0x7e, 0x42, 0x42, 0x42, 0x24, 0x18, 0x00, 0x00};
    // An assertion that ends the test, because rows[0] below must exist.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0], a);
}

TEST_F(GlutFonts, BitmapStringStepsBackToTheLineStartAtANewline)
{
    glutBitmapString(GLUT_BITMAP_HELVETICA_18, text("Hi\nx"));
    // The widths are asked of the library, so the test fixes how glyphs and moves fit together
    // rather than the font's own numbers.
    const int h = glutBitmapWidth(GLUT_BITMAP_HELVETICA_18, 'H');
    const int i = glutBitmapWidth(GLUT_BITMAP_HELVETICA_18, 'i');
    const int x = glutBitmapWidth(GLUT_BITMAP_HELVETICA_18, 'x');
    auto glyph = [](int width) { return "glBitmap(" + std::to_string(width) + ", 23, 0, 5, " + std::to_string(width) + ", 0)"; };
    // The newline is a bitmap of no size whose move undoes the line's advances, -(h + i), and goes
    // down by the 23 that is also the glyphs' height; x then starts under H.
    EXPECT_EQ(calls, between({glyph(h), glyph(i), "glBitmap(0, 0, 0, 0, -" + std::to_string(h + i) + ", -23)", glyph(x)}));
}

TEST_F(GlutFonts, NothingIsDrawnForAHandleOfTheOtherKindOrACharacterOutOfRange)
{
    testing::internal::CaptureStderr();
    glutBitmapCharacter(GLUT_STROKE_ROMAN, 'A');
    glutStrokeCharacter(GLUT_BITMAP_9_BY_15, 'A');
    // Capture ends here, so the two warnings looked for below can come only from the two
    // mismatched handles, not from the characters out of range.
    const std::string warnings = testing::internal::GetCapturedStderr();
    glutBitmapCharacter(GLUT_BITMAP_9_BY_15, 0);
    glutBitmapCharacter(GLUT_BITMAP_9_BY_15, 256);
    glutStrokeCharacter(GLUT_STROKE_ROMAN, 128);
    glutStrokeCharacter(GLUT_STROKE_ROMAN, 1); // no glyph below the space
    // An empty string isn't to touch even the unpacking state: the list of calls must stay empty,
    // without a push and pop.
    glutBitmapString(GLUT_BITMAP_9_BY_15, text(""));
    EXPECT_EQ(calls, std::vector<std::string>{});
    EXPECT_NE(warnings.find("glutBitmapCharacter: bitmap font"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("glutStrokeCharacter: stroke font"), std::string::npos) << warnings;
}

TEST_F(GlutFonts, StrokeCharacterIsALineStripAStrokeThenItsAdvance)
{
    glutStrokeCharacter(GLUT_STROKE_MONO_ROMAN, '-');
    // The move comes after glEnd because GL allows no matrix call between glBegin and glEnd. The
    // mode 3 is the line strip.
    EXPECT_EQ(calls, (std::vector<std::string>{"glBegin(3)", "glVertex2f(9.5238, 42.8571)", "glVertex2f(95.2381, 42.8571)", "glEnd()",
                                               "glTranslatef(104.762, 0, 0)"}));
}

TEST_F(GlutFonts, StrokeStringGoesBackByTheLineAndDownAFontHeightAtANewline)
{
    glutStrokeString(GLUT_STROKE_ROMAN, text("..\n"));
    std::vector<std::string> moves;
    // Keeps the moves and drops the strokes' vertices; rfind from position 0 can match only at the
    // start, so it is a test of the prefix.
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(moves),
                 [](const std::string& call) { return call.rfind("glTranslatef", 0) == 0; });
    const float dot = glutStrokeWidthf(GLUT_STROKE_ROMAN, '.');
    std::ostringstream back;
    // After two dots the pen stands at dot + dot, so the newline moves back by that sum and down
    // by the font's height. Streaming the floats as record does gives the same digits.
    back << "glTranslatef(" << -(dot + dot) << ", " << -glutStrokeHeight(GLUT_STROKE_ROMAN) << ", 0)";
    std::ostringstream step;
    step << "glTranslatef(" << dot << ", 0, 0)";
    EXPECT_EQ(moves, (std::vector<std::string>{step.str(), step.str(), back.str()}));
}

// The measures as freeglut gives them: widths are the advances, a length the widest line's.
TEST_F(GlutFonts, MeasuresAreTheAdvancesAndTheWidestLine)
{
    struct Case {
        const char* what;
        double measured, expected;
    };
    // The widest line decides a length: "abc\nde" is 3 * 8 = 24, and the rounded "ab" is 209.524,
    // so 210. The int results are cast because braces refuse an int variable's narrowing to
    // double.
    const Case cases[] = {
        {"8x13 'W' width", static_cast<double>(glutBitmapWidth(GLUT_BITMAP_8_BY_13, 'W')), 8},
        {"8x13 length of two lines", static_cast<double>(glutBitmapLength(GLUT_BITMAP_8_BY_13, text("abc\nde"))), 24},
        {"9x15 height", static_cast<double>(glutBitmapHeight(GLUT_BITMAP_9_BY_15)), 16},
        {"Times 24 height", static_cast<double>(glutBitmapHeight(GLUT_BITMAP_TIMES_ROMAN_24)), 29},
        {"8x13 width of 0", static_cast<double>(glutBitmapWidth(GLUT_BITMAP_8_BY_13, 0)), 0},
        {"mono roman 'M' width", glutStrokeWidthf(GLUT_STROKE_MONO_ROMAN, 'M'), 104.762f},
        {"mono roman length of two lines", glutStrokeLengthf(GLUT_STROKE_MONO_ROMAN, text("ab\nc")), 2 * 104.762f},
        {"mono roman rounded length", static_cast<double>(glutStrokeLength(GLUT_STROKE_MONO_ROMAN, text("ab"))), 210},
        {"roman height", glutStrokeHeight(GLUT_STROKE_ROMAN), 152.381f},
    };
    for (const Case& c : cases) {
        // Exact comparison holds as the expected values are float literals widened to double;
        // 104.762 without the f would differ from the float measured.
        EXPECT_EQ(c.measured, c.expected) << c.what;
    }
}
