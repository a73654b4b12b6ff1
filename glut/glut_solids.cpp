// glutSolidTeapot, glutSolidCube and glutSolidSphere for the platforms without
// a GLUT of their own, drawn from GLUT's own recorded geometry (solid_data.h)
// in immediate mode: every vertex gets its normal, as GLUT's arrays give it.

#include "glut/solid_data.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

void draw(const CapturedSolid& solid, double scale)
{
    const auto factor = static_cast<float>(scale);
    if (solid.front != GL_CCW) {
        glFrontFace(solid.front);
    }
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
    if (solid.front != GL_CCW) {
        glFrontFace(GL_CCW);
    }
}

// Other sizes are the recorded solid scaled; other subdivisions are not
// recorded, and say so once.
void drawSized(const CapturedSolid& solid, double size) { draw(solid, size / solid.size); }

} // namespace

extern "C" {

void glutSolidTeapot(GLdouble size) { drawSized(capturedTeapot, size); }

void glutSolidCube(GLdouble size) { drawSized(capturedCube, size); }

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
