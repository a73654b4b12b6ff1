#pragma once

// GLUT's bitmap and stroke fonts as freeglut 3.4 has them, for the platforms
// that have no GLUT of their own. The tables are freeglut's own files
// (fg_font_data.cpp, fg_stroke_roman.cpp, fg_stroke_mono_roman.cpp, from its
// Debian source package, their notices kept), compiled against the types
// below, which are freeglut's; glut_fonts.cpp draws with them as freeglut
// does. A font is named by GLUT's handle (GLUT_BITMAP_8_BY_13, ...).

#include <GL/gl.h>

#include <cstddef>

// freeglut's names, which its tables use.
// NOLINTBEGIN(readability-identifier-naming)
struct SFG_Font {
    const char* Name;
    int Quantity;               // characters in the font: 256
    int Height;                 // rows of every glyph's bitmap
    const GLubyte** Characters; // per character: its advance in pixels, then its rows, bottom up
    float xorig, yorig;         // where the raster position falls in the glyph
};

struct SFG_StrokeVertex {
    GLfloat X, Y;
};

struct SFG_StrokeStrip {
    int Number;
    const SFG_StrokeVertex* Vertices;
};

struct SFG_StrokeChar {
    GLfloat Right; // the advance, in the font's units
    int Number;
    const SFG_StrokeStrip* Strips;
};

struct SFG_StrokeFont {
    const char* Name;
    int Quantity; // characters in the font: 128
    GLfloat Height;
    const SFG_StrokeChar** Characters; // null where a character has no glyph
};

// NOLINTEND(readability-identifier-naming)

extern SFG_Font fgFontFixed8x13;
extern SFG_Font fgFontFixed9x15;
extern SFG_Font fgFontHelvetica10;
extern SFG_Font fgFontHelvetica12;
extern SFG_Font fgFontHelvetica18;
extern SFG_Font fgFontTimesRoman10;
extern SFG_Font fgFontTimesRoman24;
extern SFG_StrokeFont fgStrokeRoman;
extern SFG_StrokeFont fgStrokeMonoRoman;

// The font behind a GLUT handle. A handle of the other kind or none is
// null, and, as freeglut has it, a warning on standard error naming caller.
const SFG_Font* glutBitmapFontOf(const void* handle, const char* caller);
const SFG_StrokeFont* glutStrokeFontOf(const void* handle, const char* caller);
