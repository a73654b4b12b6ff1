#include "app/window.h"

#include "app/control_menu.h"

#include <GL/glut.h>

#include <cstdlib>

namespace {

constexpr unsigned char escapeKey = 27;

} // namespace

void initScene()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f); // opaque black
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    // No projection or view here: GLUT reshapes before the first frame, and
    // every frame sets its own view.
    createControlMenu();
}

void reshapeWindow(int width, int height)
{
    if (height == 0) {
        height = 1; // a collapsed window still gets a viewport and a finite aspect
    }
    // Rounded to float on purpose, and widened back for GLU: 640 x 480 gives
    // 1.3333334, not 1.3333333333333333, and the projection follows that value.
    const auto aspect = static_cast<float>(width * 1.0 / height);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    gluPerspective(45.0, aspect, 1.0, 1000.0); // vertical field of view in degrees, near, far
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void handleKey(unsigned char key, int /*x*/, int /*y*/)
{
    if (key == escapeKey) {
        std::exit(0);
    }
}
