// GLUT's font handles and the fonts' measures, as freeglut 3.4 answers them,
// from the fonts recorded from freeglut (font_data.h): shared by the
// platforms' GLUT and the tests' recording GLUT, which draw the text each
// their own way. A font that is none of GLUT's, or a character it does not
// have, measures 0.

#include "glut/font_data.h"

#include <GL/glut.h>

#include <algorithm>
#include <iterator>

// The handle is compared with GLUT's own names, whatever their values: small
// numbers in our GL/glut.h, as on Windows, and the addresses of freeglut's
// variables in the system's header, for the recording GLUT of the native tests.
const BitmapFont* bitmapFontOf(const void* font)
{
    const void* const handles[bitmapFontCount] = {
        GLUT_BITMAP_9_BY_15,      GLUT_BITMAP_8_BY_13,      GLUT_BITMAP_TIMES_ROMAN_10, GLUT_BITMAP_TIMES_ROMAN_24,
        GLUT_BITMAP_HELVETICA_10, GLUT_BITMAP_HELVETICA_12, GLUT_BITMAP_HELVETICA_18,
    };
    const auto* found = std::find(std::begin(handles), std::end(handles), font);
    return found != std::end(handles) ? &capturedBitmapFonts[found - std::begin(handles)] : nullptr;
}

const StrokeFont* strokeFontOf(const void* font)
{
    const void* const handles[strokeFontCount] = {GLUT_STROKE_ROMAN, GLUT_STROKE_MONO_ROMAN};
    const auto* found = std::find(std::begin(handles), std::end(handles), font);
    return found != std::end(handles) ? &capturedStrokeFonts[found - std::begin(handles)] : nullptr;
}

bool strokeFontHas(const StrokeFont& font, int character)
{
    return character >= 0 && character < font.count && font.present[character] != 0;
}

extern "C" {

int glutBitmapWidth(void* font, int character)
{
    const BitmapFont* face = bitmapFontOf(font);
    return face != nullptr && character >= 1 && character <= 255 ? face->widths[character] : 0;
}

// The widest line's width: a newline starts a new line.
int glutBitmapLength(void* font, const unsigned char* string)
{
    const BitmapFont* face = bitmapFontOf(font);
    if (face == nullptr || string == nullptr) {
        return 0;
    }
    int longest = 0;
    int line = 0;
    for (; *string != 0; ++string) {
        if (*string == '\n') {
            longest = line > longest ? line : longest;
            line = 0;
        } else {
            line += face->widths[*string];
        }
    }
    return line > longest ? line : longest;
}

int glutBitmapHeight(void* font)
{
    const BitmapFont* face = bitmapFontOf(font);
    return face != nullptr ? face->height : 0;
}

GLfloat glutStrokeWidthf(void* font, int character)
{
    const StrokeFont* face = strokeFontOf(font);
    return face != nullptr && strokeFontHas(*face, character) ? face->advances[character] : 0.0F;
}

// freeglut's rounding, to the unit as its own gives it.
int glutStrokeWidth(void* font, int character)
{
    return static_cast<int>(glutStrokeWidthf(font, character) + 0.5F); // NOLINT(bugprone-incorrect-roundings)
}

// The widest line's length, as freeglut sums it: in float, and rounded to
// the nearest whole unit for the int form.
GLfloat glutStrokeLengthf(void* font, const unsigned char* string)
{
    const StrokeFont* face = strokeFontOf(font);
    if (face == nullptr || string == nullptr) {
        return 0.0F;
    }
    GLfloat longest = 0.0F;
    GLfloat line = 0.0F;
    for (; *string != 0; ++string) {
        if (*string == '\n') {
            longest = line > longest ? line : longest;
            line = 0.0F;
        } else if (strokeFontHas(*face, *string)) {
            line += face->advances[*string];
        }
    }
    return line > longest ? line : longest;
}

int glutStrokeLength(void* font, const unsigned char* string)
{
    return static_cast<int>(glutStrokeLengthf(font, string) + 0.5F); // NOLINT(bugprone-incorrect-roundings)
}

GLfloat glutStrokeHeight(void* font)
{
    const StrokeFont* face = strokeFontOf(font);
    return face != nullptr ? face->height : 0.0F;
}

} // extern "C"
