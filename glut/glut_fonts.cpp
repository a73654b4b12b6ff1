// GLUT's text, drawn as freeglut 3.4 draws it: a bitmap character is one
// glBitmap at the raster position, which it moves on by the character's
// advance, under unpacking state that reads the glyph's rows byte by byte
// (the program's own is saved and given back); a stroke character is a line
// strip a stroke in the font's units (about 152 high), then a glTranslatef by
// its advance.

#include "glut/glut_fonts.h"

#include <GL/freeglut.h>

namespace {

void beginBitmaps()
{
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void bitmap(const SFG_Font* font, unsigned char character)
{
    const GLubyte* face = font->Characters[character];
    glBitmap(face[0], font->Height, font->xorig, font->yorig, static_cast<float>(face[0]), 0.0, face + 1);
}

void strokes(const SFG_StrokeChar* glyph)
{
    const SFG_StrokeStrip* strip = glyph->Strips;
    for (int i = 0; i < glyph->Number; ++i, ++strip) {
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < strip->Number; ++j) {
            glVertex2f(strip->Vertices[j].X, strip->Vertices[j].Y);
        }
        glEnd();
    }
}

} // namespace

extern "C" {

void glutBitmapCharacter(void* font, int character)
{
    const SFG_Font* bitmapFace = glutBitmapFontOf(font, "glutBitmapCharacter");
    if (bitmapFace == nullptr || character < 1 || character >= 256) {
        return;
    }
    beginBitmaps();
    bitmap(bitmapFace, static_cast<unsigned char>(character));
    glPopClientAttrib();
}

// A newline takes the raster position back to the line's start, one font height down.
void glutBitmapString(void* font, const unsigned char* string)
{
    const SFG_Font* bitmapFace = glutBitmapFontOf(font, "glutBitmapString");
    if (bitmapFace == nullptr || string == nullptr || *string == 0) {
        return;
    }
    beginBitmaps();
    float x = 0.0f;
    for (; *string != 0; ++string) {
        if (*string == '\n') {
            glBitmap(0, 0, 0, 0, -x, static_cast<float>(-bitmapFace->Height), nullptr);
            x = 0.0f;
        } else {
            bitmap(bitmapFace, *string);
            x += static_cast<float>(bitmapFace->Characters[*string][0]);
        }
    }
    glPopClientAttrib();
}

void glutStrokeCharacter(void* font, int character)
{
    const SFG_StrokeFont* stroke = glutStrokeFontOf(font, "glutStrokeCharacter");
    if (stroke == nullptr || character < 0 || character >= stroke->Quantity || stroke->Characters[character] == nullptr) {
        return;
    }
    const SFG_StrokeChar* glyph = stroke->Characters[character];
    strokes(glyph);
    glTranslatef(glyph->Right, 0.0, 0.0);
}

// A newline moves back by the line's length and one font height down.
void glutStrokeString(void* font, const unsigned char* string)
{
    const SFG_StrokeFont* stroke = glutStrokeFontOf(font, "glutStrokeString");
    if (stroke == nullptr || string == nullptr) {
        return;
    }
    float length = 0.0;
    for (; *string != 0; ++string) {
        if (*string >= stroke->Quantity) {
            continue;
        }
        if (*string == '\n') {
            glTranslatef(-length, -stroke->Height, 0.0);
            length = 0.0;
        } else if (const SFG_StrokeChar* glyph = stroke->Characters[*string]) {
            strokes(glyph);
            length += glyph->Right;
            glTranslatef(glyph->Right, 0.0, 0.0);
        }
    }
}

} // extern "C"
