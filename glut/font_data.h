#pragma once

// GLUT's bitmap and stroke fonts as GLUT itself draws them, for the
// platforms that have no GLUT of their own: what the system's freeglut
// passes to glBitmap for each character, and the line strips and advance of
// each stroke character, recorded by capture_fonts into the committed
// font_data.cpp. The fonts are numbered as GLUT's font names are on Windows:
// 0 and 1 the stroke fonts, 2 to 8 the bitmap fonts.

struct BitmapFont {
    const char* name;
    int height;
    float xorig, yorig;
    const unsigned char* widths; // per character 0 to 255; 0 for none
    const unsigned int* offsets; // per character, its rows' first byte in bits
    const unsigned char* bits;   // rows from the bottom, (width + 7) / 8 bytes each
};

struct StrokeFont {
    const char* name;
    float height;
    int count;                    // characters 0 to count - 1
    const unsigned char* present; // per character: whether freeglut has it
    const float* advances;        // per character: the x translation after it
    const int* firstStrip;        // per character, and one more: its first strip
    const int* firstVertex;       // per strip, and one more: its first vertex
    const float* vertices;        // x, y per vertex
};

constexpr int strokeFontCount = 2;
constexpr int bitmapFontCount = 7;
extern const StrokeFont capturedStrokeFonts[strokeFontCount];
extern const BitmapFont capturedBitmapFonts[bitmapFontCount];

// The font behind a GLUT handle (GLUT_BITMAP_8_BY_13, ...); null for a handle
// of the other kind or none (glut_font_metrics.cpp).
const BitmapFont* bitmapFontOf(const void* font);
const StrokeFont* strokeFontOf(const void* font);
// Whether freeglut's stroke font has a glyph for the character.
bool strokeFontHas(const StrokeFont& font, int character);
