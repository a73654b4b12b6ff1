// The numbers tests/fixed_function_test.cpp holds the browser's GL to, as
// the native GL gives them: matrices read back with glGetFloatv, lit
// colours read back as the raster colour (glRasterPos runs the whole vertex
// stage), and fog factors read back from a fogged square with glReadPixels.
// Not built by the suite; run once on Mesa, its output pasted into the test:
//   g++ -I. tests/fixed_function_reference.cpp -lglut -lGLU -lGL && xvfb-run ./a.out

#include "tests/fixed_function_cases.h"

#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>

namespace {

void printMatrix(const char* name)
{
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    std::printf("    {\"%s\", {", name);
    for (int i = 0; i < 16; ++i) {
        std::printf("%s%.9g", i == 0 ? "" : ", ", m[i]);
    }
    std::printf("}},\n");
}

void matrices()
{
    glMatrixMode(GL_MODELVIEW);
    for (const auto& c : reference::matrixCases) {
        glLoadIdentity();
        c.build();
        printMatrix(c.name);
    }
    glLoadIdentity();
}

void lighting()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    for (int which = 0; which < 5; ++which) {
        glLoadIdentity();
        reference::lightingSetUp(which);
        glNormal3f(0.1f, 0.3f, 0.9486833f);
        glRasterPos3f(0.4f, 0.2f, -1.5f);
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_RASTER_COLOR, c);
        std::printf("    {\"%s\", {%.9g, %.9g, %.9g, %.9g}},\n", reference::lightingNames[which], c[0], c[1], c[2], c[3]);
    }
    glDisable(GL_LIGHTING);
}

void fog()
{
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_FOG);
    const GLfloat black[] = {0, 0, 0, 0};
    glFogfv(GL_FOG_COLOR, black);
    for (const auto& c : reference::fogCases) {
        glFogi(GL_FOG_MODE, c.mode);
        glFogf(GL_FOG_DENSITY, c.density);
        glFogf(GL_FOG_START, c.start);
        glFogf(GL_FOG_END, c.end);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, -c.distance);
        glVertex3f(1, -1, -c.distance);
        glVertex3f(1, 1, -c.distance);
        glVertex3f(-1, 1, -c.distance);
        glEnd();
        GLubyte pixel[4];
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        std::printf("    {\"%s\", %d, %.9g, %.9g, %.9g, %.9g, %d},\n", c.name, c.mode, c.density, c.start, c.end, c.distance, pixel[0]);
    }
    glDisable(GL_FOG);
}

void display()
{
    std::printf("// %s, %s\n", glGetString(GL_RENDERER), glGetString(GL_VERSION));
    matrices();
    lighting();
    fog();
    std::fflush(stdout);
    std::exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_SINGLE);
    glutInitWindowSize(64, 64);
    glutCreateWindow("reference");
    glutDisplayFunc(display);
    glutMainLoop();
}
