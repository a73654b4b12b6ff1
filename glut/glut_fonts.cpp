// GLUT's text for the platforms without a GLUT of their own, drawn from the
// fonts recorded from freeglut (font_data.h) with the calls freeglut makes:
// a bitmap character is one glBitmap inside a saved pixel store, a stroke
// character its line strips and a translation by its advance. A font that
// is none of GLUT's, or a character it does not have, draws nothing, as
// freeglut's do. The fonts' measures are glut_font_metrics.cpp's.

#include "glut/font_data.h"

#include <GL/gl.h>

#include <cstddef>

namespace {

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

} // namespace

extern "C" {

void glutBitmapCharacter(void* font, int character)
{
    const BitmapFont* face = bitmapFontOf(font);
    if (face == nullptr || character < 1 || character > 255) {
        return;
    }
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    storeBytewise();
    drawBitmap(*face, character);
    glPopClientAttrib();
}

// Each line from where the raster position was, one font height further
// down, as freeglut does: in one saved pixel store.
void glutBitmapString(void* font, const unsigned char* string)
{
    const BitmapFont* face = bitmapFontOf(font);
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
    const StrokeFont* face = strokeFontOf(font);
    if (face == nullptr || !strokeFontHas(*face, character)) {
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

// Each line from the x where the string began, one font height further down.
void glutStrokeString(void* font, const unsigned char* string)
{
    const StrokeFont* face = strokeFontOf(font);
    if (face == nullptr || string == nullptr) {
        return;
    }
    GLfloat line = 0.0F;
    for (; *string != 0; ++string) {
        if (*string == '\n') {
            glTranslatef(-line, -face->height, 0.0F);
            line = 0.0F;
        } else if (strokeFontHas(*face, *string)) {
            glutStrokeCharacter(font, *string);
            line += face->advances[*string];
        }
    }
}

} // extern "C"
