// Where freeglut's calls pass through the X11 layer.
//
// The executable is linked with --wrap for each glut function below: the
// program's calls come to __wrap_NAME, and __real_NAME is freeglut's. Calls
// that freeglut itself makes to Xlib are seen by defining the Xlib function
// in the executable, which the dynamic linker binds freeglut's call to; each
// hands on to Xlib's own, found past the executable with RTLD_NEXT.

#include "x11/glut_layer.h"

#include <GL/freeglut.h>
#include <dlfcn.h>

#include <cmath>
#include <string>

// The names are the linker's and Xlib's.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming,cert-dcl51-cpp)
extern "C" {
void __real_glutInit(int* argc, char** argv);
void __wrap_glutInit(int* argc, char** argv);
void __real_glutInitWindowSize(int width, int height);
void __wrap_glutInitWindowSize(int width, int height);
int __real_glutCreateWindow(const char* title);
int __wrap_glutCreateWindow(const char* title);
void __real_glutIdleFunc(void (*idle)());
void __wrap_glutIdleFunc(void (*idle)());
int __wrap_glutCreateMenu(void (*choose)(int));
void __wrap_glutAddMenuEntry(const char* label, int value);
void __wrap_glutAttachMenu(int button);
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming,cert-dcl51-cpp)

namespace {

Display* display = nullptr;
Window window = 0;
std::string windowTitle;
bool initialising = false;   // inside glutInit: the display it opens is freeglut's
bool creatingWindow = false; // inside glutCreateWindow: the window it maps is ours
void (*programIdle)() = nullptr;
bool hidden = false;  // iconified or withdrawn
bool covered = false; // wholly under other windows

template <typename Function> Function xlib(const char* name)
{
    // Xlib is loaded before main runs, so the lookup cannot fail.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Whether freeglut's main loop has its idle turn: not while the window is
// hidden, nor while other windows cover all of it, unless the open menu is
// among them (over a window smaller than itself): GTK's work is done in
// that turn.
bool turning() { return programIdle != nullptr && !hidden && (!covered || menuIsOpen()); }

void idle();

void setIdle() { __real_glutIdleFunc(turning() ? idle : nullptr); }

// Each turn of freeglut's main loop while the window shows: the menu's work,
// then the program's frame.
void idle()
{
    runMenu();
    if (!turning()) { // the menu over the covered window closed
        setIdle();
        return;
    }
    programIdle();
}

// Iconified or withdrawn (freeglut reports both as GLUT_HIDDEN, on
// UnmapNotify), or wholly covered (GLUT_FULLY_COVERED, on VisibilityNotify;
// an X server with no compositor says so), the window gets no idle
// callback: freeglut's loop then sleeps in select() until an event comes,
// and no frame is drawn (freeglut draws no covered window either), so the
// scene goes on from the same frame when the window shows again
// (VisibilityNotify). Hidden, it has its menu closed too.
void windowStatus(int status)
{
    if ((status == GLUT_HIDDEN) == hidden && (status == GLUT_FULLY_COVERED) == covered) {
        return;
    }
    hidden = status == GLUT_HIDDEN;
    covered = status == GLUT_FULLY_COVERED;
    if (hidden) {
        closeMenu();
    }
    setIdle();
}

} // namespace

Display* glutDisplay() { return display; }

const char* glutWindowTitle() { return windowTitle.c_str(); }

extern "C" Display* XOpenDisplay(const char* name)
{
    static const auto open = xlib<Display* (*)(const char*)>("XOpenDisplay");
    Display* opened = open(name);
    if (initialising && display == nullptr && opened != nullptr) {
        display = opened;
        glutDisplayOpened(opened);
    }
    return opened;
}

// A window manager that died leaves its window's id in the root window's
// _NET_SUPPORTING_WM_CHECK, and freeglut gives up where its look at that
// window fails in glutInit ("XGetWindowProperty failled"). A window that is
// gone has no properties: no window manager that follows the hints.
extern "C" int XGetWindowProperty(Display* on, Window from, Atom property, long offset, long length, Bool remove, Atom type,
                                  Atom* actualType, int* actualFormat, unsigned long* count, unsigned long* bytesAfter,
                                  unsigned char** value)
{
    static const auto get =
        xlib<int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*, unsigned char**)>(
            "XGetWindowProperty");
    const int status = get(on, from, property, offset, length, remove, type, actualType, actualFormat, count, bytesAfter, value);
    if (status == Success || !initialising || on != display) {
        return status;
    }
    *actualType = None;
    *actualFormat = 0;
    *count = 0;
    *bytesAfter = 0;
    *value = nullptr;
    return Success;
}

extern "C" int XMapWindow(Display* on, Window mapped)
{
    static const auto map = xlib<int (*)(Display*, Window)>("XMapWindow");
    if (creatingWindow && on == display && window == 0) {
        window = mapped;
        setIdentity(on, mapped);
        watchFocus(on, mapped);
    }
    return map(on, mapped);
}

extern "C" int XNextEvent(Display* on, XEvent* event)
{
    static const auto next = xlib<int (*)(Display*, XEvent*)>("XNextEvent");
    const int result = next(on, event);
    if (on == display && window != 0) {
        watchForMenu(on, window, *event);
    }
    return result;
}

extern "C" void __wrap_glutInit(int* argc, char** argv) // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
{
    watchForMissingOpenGl(*argc > 0 ? argv[0] : "orbitka");
    watchForLostDisplay();
    initialising = true;
    __real_glutInit(argc, argv);
    initialising = false;
}

// The window opens at its size times the desktop's scale, as GTK's and Qt's do.
extern "C" void __wrap_glutInitWindowSize(int width, int height) // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
{
    const double scale = display != nullptr ? desktopScale(display) : 1.0;
    __real_glutInitWindowSize(static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale)));
}

extern "C" int __wrap_glutCreateWindow(const char* title) // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
{
    windowTitle = title;
    creatingWindow = true;
    const int id = __real_glutCreateWindow(title);
    creatingWindow = false;
    openGlStarted(display);
    glutWindowStatusFunc(windowStatus);
    return id;
}

extern "C" void __wrap_glutIdleFunc(void (*idleFunction)()) // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
{
    programIdle = idleFunction;
    setIdle();
}

extern "C" int __wrap_glutCreateMenu(void (*choose)(int))
{
    return createMenu(choose);
} // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)

extern "C" void __wrap_glutAddMenuEntry(const char* label, int value)
{
    addMenuEntry(label, value);
} // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)

extern "C" void __wrap_glutAttachMenu(int button)
{
    attachMenu(button);
} // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
