// Where the display offers no usable OpenGL, freeglut gives up in its own
// words ("OpenGL GLX extension not supported by display", "Unable to create
// OpenGL 1.0 context"), and the X server's refusal of the context follows as
// Xlib's dump of the failed request. The program says instead what the
// Windows build says, and ends with status 1. Other failures of freeglut's
// (a display that cannot be opened, a bad option) keep freeglut's words and
// status (where no display is named, no_display.cpp has the word), and
// other errors of the X server's are no word on OpenGL.

#include "x11/glut_layer.h"

#include <GL/freeglut.h>
#include <X11/Xproto.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* noOpenGl = "Orbitka needs OpenGL: install or update the graphics driver.";

const char* program = "orbitka";
bool starting = false;
int glxRequests = -1; // the major opcode of GLX's requests on freeglut's display
XErrorHandler previousHandler = nullptr;

// freeglut's failures that mean the display's OpenGL cannot be used.
constexpr const char* openGlFailures[] = {
    "OpenGL GLX extension not supported",   "Unable to create OpenGL",
    "Unable to create direct context",      "Unable to force direct context",
    "FBConfig with necessary capabilities", "GLX Visual with necessary",
    "visualInfo could not be retrieved",    "GLX_ARB_create_context",
};

[[noreturn]] void sayNoOpenGl()
{
    std::fputs(noOpenGl, stderr);
    std::fputc('\n', stderr);
    // Not exit(): freeglut would close its display, and Xlib report what the
    // server refused on the way.
    std::_Exit(1);
}

// freeglut's error callback must not return: freeglut goes on where it failed.
void glutFailed(const char* format, va_list arguments)
{
    if (std::strcmp(format, "failed to open display '%s'") == 0) {
        va_list name;
        va_copy(name, arguments);
        const char* named = va_arg(name, const char*);
        va_end(name);
        if (named == nullptr || *named == '\0') {
            sayNoDisplayNamed();
        }
    }
    for (const char* failure : openGlFailures) {
        if (std::strstr(format, failure) != nullptr) {
            sayNoOpenGl();
        }
    }
    std::fprintf(stderr, "freeglut (%s): ", program);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    std::exit(1);
}

// Until the window's context is made, an error of a GLX request, or of the
// window or colormap made for GLX's visual, is GLX refusing what freeglut
// asked for. freeglut's look at the window manager's own window fails where
// a window manager died and left that window's id on the root window
// (BadWindow, of GetProperty): the window is gone, and so is that manager.
int xFailed(Display* display, XErrorEvent* error)
{
    if (starting) {
        const int request = error->request_code;
        if (request == glxRequests || request == X_CreateWindow || request == X_CreateColormap) {
            sayNoOpenGl();
        }
        if (request == X_GetProperty && error->error_code == BadWindow) {
            return 0;
        }
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

} // namespace

void watchForMissingOpenGl(const char* programName)
{
    program = programName;
    starting = true;
    glutInitErrorFunc(glutFailed);
    previousHandler = XSetErrorHandler(xFailed);
}

void glutDisplayOpened(Display* display)
{
    int event = 0;
    int error = 0;
    if (XQueryExtension(display, "GLX", &glxRequests, &event, &error) == 0) {
        glxRequests = -1; // freeglut says so itself
    }
}

void openGlStarted(Display* display)
{
    if (display != nullptr) {
        XSync(display, False); // what the server refused arrives while still starting
    }
    starting = false;
}
