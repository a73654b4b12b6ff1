// GLUT's font handles and the fonts' measures, as freeglut 3.4 answers them:
// shared by the platforms' GLUT and the tests' recording GLUT, which draw
// the text each their own way.

#include "glut/glut_fonts.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

// GLUT's font handles are these variables' addresses, as freeglut has them
// on X11, so that a handle means the same in every build that links this file.
extern "C" {
void* glutStrokeRoman;
void* glutStrokeMonoRoman;
void* glutBitmap9By15;
void* glutBitmap8By13;
void* glutBitmapTimesRoman10;
void* glutBitmapTimesRoman24;
void* glutBitmapHelvetica10;
void* glutBitmapHelvetica12;
void* glutBitmapHelvetica18;
}

const SFG_Font* glutBitmapFontOf(const void* handle, const char* caller)
{
    struct Handle {
        const void* handle;
        const SFG_Font* font;
    };
    const Handle fonts[] = {
        {GLUT_BITMAP_8_BY_13, &fgFontFixed8x13},           {GLUT_BITMAP_9_BY_15, &fgFontFixed9x15},
        {GLUT_BITMAP_HELVETICA_10, &fgFontHelvetica10},    {GLUT_BITMAP_HELVETICA_12, &fgFontHelvetica12},
        {GLUT_BITMAP_HELVETICA_18, &fgFontHelvetica18},    {GLUT_BITMAP_TIMES_ROMAN_10, &fgFontTimesRoman10},
        {GLUT_BITMAP_TIMES_ROMAN_24, &fgFontTimesRoman24},
    };
    const Handle* found = std::find_if(std::begin(fonts), std::end(fonts), [&](const Handle& font) { return font.handle == handle; });
    if (found != std::end(fonts)) {
        return found->font;
    }
    std::fprintf(stderr, "%s: bitmap font %p not found. Make sure you're not passing a stroke font.\n", caller, handle);
    return nullptr;
}

const SFG_StrokeFont* glutStrokeFontOf(const void* handle, const char* caller)
{
    if (handle == GLUT_STROKE_ROMAN) {
        return &fgStrokeRoman;
    }
    if (handle == GLUT_STROKE_MONO_ROMAN) {
        return &fgStrokeMonoRoman;
    }
    std::fprintf(stderr, "%s: stroke font %p not found. Make sure you're not passing a bitmap font.\n", caller, handle);
    return nullptr;
}

namespace {

const SFG_StrokeChar* strokeChar(const SFG_StrokeFont* font, int character)
{
    return character >= 0 && character < font->Quantity ? font->Characters[character] : nullptr;
}

} // namespace

extern "C" {

int glutBitmapWidth(void* font, int character)
{
    const SFG_Font* bitmap = glutBitmapFontOf(font, "glutBitmapWidth");
    if (bitmap == nullptr || character <= 0 || character >= 256) {
        return 0;
    }
    return bitmap->Characters[character][0];
}

// The widest line's width: a newline starts a line.
int glutBitmapLength(void* font, const unsigned char* string)
{
    const SFG_Font* bitmap = glutBitmapFontOf(font, "glutBitmapLength");
    if (bitmap == nullptr || string == nullptr) {
        return 0;
    }
    int length = 0;
    int line = 0;
    for (; *string != 0; ++string) {
        if (*string == '\n') {
            length = line > length ? line : length;
            line = 0;
        } else {
            line += bitmap->Characters[*string][0];
        }
    }
    return line > length ? line : length;
}

int glutBitmapHeight(void* font)
{
    const SFG_Font* bitmap = glutBitmapFontOf(font, "glutBitmapHeight");
    return bitmap == nullptr ? 0 : bitmap->Height;
}

GLfloat glutStrokeWidthf(void* font, int character)
{
    const SFG_StrokeFont* stroke = glutStrokeFontOf(font, "glutStrokeWidth");
    const SFG_StrokeChar* glyph = stroke == nullptr ? nullptr : strokeChar(stroke, character);
    return glyph == nullptr ? 0 : glyph->Right;
}

// Rounded as freeglut rounds, half up, so that the answers are its own.
// NOLINTNEXTLINE(bugprone-incorrect-roundings)
int glutStrokeWidth(void* font, int character) { return static_cast<int>(glutStrokeWidthf(font, character) + 0.5f); }

GLfloat glutStrokeLengthf(void* font, const unsigned char* string)
{
    const SFG_StrokeFont* stroke = glutStrokeFontOf(font, "glutStrokeLength");
    if (stroke == nullptr || string == nullptr) {
        return 0;
    }
    GLfloat length = 0;
    GLfloat line = 0;
    for (; *string != 0; ++string) {
        if (*string == '\n') {
            length = line > length ? line : length;
            line = 0;
        } else if (const SFG_StrokeChar* glyph = strokeChar(stroke, *string)) {
            line += glyph->Right;
        }
    }
    return line > length ? line : length;
}

// NOLINTNEXTLINE(bugprone-incorrect-roundings)
int glutStrokeLength(void* font, const unsigned char* string) { return static_cast<int>(glutStrokeLengthf(font, string) + 0.5f); }

GLfloat glutStrokeHeight(void* font)
{
    const SFG_StrokeFont* stroke = glutStrokeFontOf(font, "glutStrokeHeight");
    return stroke == nullptr ? 0 : stroke->Height;
}

} // extern "C"
