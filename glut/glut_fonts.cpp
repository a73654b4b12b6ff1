// GLUT's text for the platforms without a GLUT of their own, drawn from the
// fonts recorded from freeglut (font_data.h) with the calls freeglut makes:
// a bitmap character is one glBitmap inside a saved pixel store, a stroke
// character its line strips and a translation by its advance. A font that
// is none of GLUT's, or a character it does not have, draws nothing and
// measures 0, as freeglut's do.

#include "glut/font_data.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

namespace {

// GLUT's font names are the numbers 0 to 8 (GL/glut.h).
std::uintptr_t fontNumber(const void* font) { return reinterpret_cast<std::uintptr_t>(font); }

const BitmapFont* bitmapFont(const void* font)
{
    const std::uintptr_t number = fontNumber(font);
    return number >= strokeFontCount && number < strokeFontCount + bitmapFontCount ? &capturedBitmapFonts[number - strokeFontCount]
                                                                                   : nullptr;
}

const StrokeFont* strokeFont(const void* font)
{
    const std::uintptr_t number = fontNumber(font);
    return number < strokeFontCount ? &capturedStrokeFonts[number] : nullptr;
}

// The pixel store for rows of whole bytes, most significant bit first.
void storeBytewise()
{
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void drawBitmap(const BitmapFont& face, int character)
{
    const int width = face.widths[character];
    glBitmap(width, face.height, face.xorig, face.yorig, static_cast<GLfloat>(width), 0.0F, face.bits + face.offsets[character]);
}

bool hasCharacter(const StrokeFont& font, int character)
{
    return character >= 0 && character < font.count && font.present[character] != 0;
}

} // namespace

extern "C" {

void glutBitmapCharacter(void* font, int character)
{
    const BitmapFont* face = bitmapFont(font);
    if (face == nullptr || character < 1 || character > 255) {
        return;
    }
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    storeBytewise();
    drawBitmap(*face, character);
    glPopClientAttrib();
}

int glutBitmapWidth(void* font, int character)
{
    const BitmapFont* face = bitmapFont(font);
    return face != nullptr && character >= 1 && character <= 255 ? face->widths[character] : 0;
}

// The widest line's width: a newline starts a new line.
int glutBitmapLength(void* font, const unsigned char* string)
{
    const BitmapFont* face = bitmapFont(font);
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
    const BitmapFont* face = bitmapFont(font);
    return face != nullptr ? face->height : 0;
}

// Each line from where the raster position was, one font height further
// down, as freeglut does: in one saved pixel store.
void glutBitmapString(void* font, const unsigned char* string)
{
    const BitmapFont* face = bitmapFont(font);
    if (face == nullptr || string == nullptr || *string == 0) {
        return;
    }
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    storeBytewise();
    GLfloat line = 0.0F;
    for (; *string != 0; ++string) {
        if (*string == '\n') {
            glBitmap(0, 0, 0, 0, -line, static_cast<GLfloat>(-face->height), nullptr);
            line = 0.0F;
        } else {
            drawBitmap(*face, *string);
            line += static_cast<GLfloat>(face->widths[*string]);
        }
    }
    glPopClientAttrib();
}

void glutStrokeCharacter(void* font, int character)
{
    const StrokeFont* face = strokeFont(font);
    if (face == nullptr || !hasCharacter(*face, character)) {
        return;
    }
    for (int strip = face->firstStrip[character]; strip < face->firstStrip[character + 1]; ++strip) {
        glBegin(GL_LINE_STRIP);
        for (int vertex = face->firstVertex[strip]; vertex < face->firstVertex[strip + 1]; ++vertex) {
            const float* point = face->vertices + static_cast<std::ptrdiff_t>(vertex) * 2;
            glVertex2f(point[0], point[1]);
        }
        glEnd();
    }
    glTranslatef(face->advances[character], 0.0F, 0.0F);
}

GLfloat glutStrokeWidthf(void* font, int character)
{
    const StrokeFont* face = strokeFont(font);
    return face != nullptr && hasCharacter(*face, character) ? face->advances[character] : 0.0F;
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
    const StrokeFont* face = strokeFont(font);
    if (face == nullptr || string == nullptr) {
        return 0.0F;
    }
    GLfloat longest = 0.0F;
    GLfloat line = 0.0F;
    for (; *string != 0; ++string) {
        if (*string == '\n') {
            longest = line > longest ? line : longest;
            line = 0.0F;
        } else if (hasCharacter(*face, *string)) {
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
    const StrokeFont* face = strokeFont(font);
    return face != nullptr ? face->height : 0.0F;
}

// Each line from the x where the string began, one font height further down.
void glutStrokeString(void* font, const unsigned char* string)
{
    const StrokeFont* face = strokeFont(font);
    if (face == nullptr || string == nullptr) {
        return;
    }
    GLfloat line = 0.0F;
    for (; *string != 0; ++string) {
        if (*string == '\n') {
            glTranslatef(-line, -face->height, 0.0F);
            line = 0.0F;
        } else if (hasCharacter(*face, *string)) {
            glutStrokeCharacter(font, *string);
            line += face->advances[*string];
        }
    }
}

} // extern "C"
