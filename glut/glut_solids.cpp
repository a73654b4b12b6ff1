// glutSolidTeapot, glutSolidCube and glutSolidSphere for the platforms without
// a GLUT of their own, drawn from GLUT's own recorded geometry (solid_data.h)
// as freeglut draws it: from GL 1.1 vertex and normal arrays, one
// glDrawElements a part, so that a solid costs a handful of GL calls rather
// than two a vertex. The arrays are the committed data itself, the same
// addresses every frame (the browser's GL keeps each solid's upload by them).

#include "glut/solid_data.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

void drawArrays(const CapturedSolid& solid)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, solid.vertices);
    glNormalPointer(GL_FLOAT, 0, solid.normals);
    for (int p = 0; p < solid.partCount; ++p) {
        const SolidPart& part = solid.parts[p];
        glDrawElements(part.mode, part.count, GL_UNSIGNED_SHORT, solid.indices + part.first);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Another size than the recorded one: the vertices scaled here, as freeglut
// scales them, and sent one at a time (the scene never asks for one).
void drawScaled(const CapturedSolid& solid, float factor)
{
    for (int p = 0; p < solid.partCount; ++p) {
        const SolidPart& part = solid.parts[p];
        glBegin(part.mode);
        for (int i = part.first; i < part.first + part.count; ++i) {
            const int v = 3 * solid.indices[i];
            glNormal3f(solid.normals[v], solid.normals[v + 1], solid.normals[v + 2]);
            glVertex3f(solid.vertices[v] * factor, solid.vertices[v + 1] * factor, solid.vertices[v + 2] * factor);
        }
        glEnd();
    }
}

void drawSized(const CapturedSolid& solid, double size)
{
    const auto factor = static_cast<float>(size / solid.size);
    if (solid.front != GL_CCW) {
        glFrontFace(solid.front);
    }
    if (factor == 1.0f) {
        drawArrays(solid);
    } else {
        drawScaled(solid, factor);
    }
    if (solid.front != GL_CCW) {
        glFrontFace(GL_CCW);
    }
}

} // namespace

extern "C" {

void glutSolidTeapot(GLdouble size) { drawSized(capturedTeapot, size); }

void glutSolidCube(GLdouble size) { drawSized(capturedCube, size); }

// Other subdivisions are not recorded, and say so once.
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    static bool warned = false;
    if ((slices != capturedSphere.slices || stacks != capturedSphere.stacks) && !warned) {
        std::fprintf(stderr, "glutSolidSphere: only %d slices and %d stacks are recorded; drawing those\n", capturedSphere.slices,
                     capturedSphere.stacks);
        warned = true;
    }
    drawSized(capturedSphere, radius);
}

} // extern "C"
