// The native window says who it is, which freeglut leaves undone: WM_CLASS
// (matched by docks and task switchers against the desktop entry's
// StartupWMClass), _NET_WM_PID with WM_CLIENT_MACHINE, and _NET_WM_ICON. The
// executable is linked with --wrap=glutCreateWindow, so that app/main.cpp's
// call comes here and the properties are set once the window exists.

#include "x11/icon_data.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <vector>

// The names are the linker's: --wrap=glutCreateWindow sends the program's
// calls to __wrap_glutCreateWindow, and __real_glutCreateWindow to freeglut's.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" int __real_glutCreateWindow(const char* title);
extern "C" int __wrap_glutCreateWindow(const char* title);
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

namespace {

char instanceName[] = "orbitka";
char className[] = "Orbitka";

// The new window's context is current: its display and drawable are freeglut's
// own connection and X window. They are looked up in the GLX library that
// freeglut has loaded, since the program itself links no GLX.
template <typename Function> Function glxFunction(const char* name) { return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name)); }

void setIdentity(Display* display, Window window)
{
    XClassHint hint{instanceName, className};
    XSetClassHint(display, window, &hint);

    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        char* hostList[] = {host};
        XTextProperty machine{};
        if (XStringListToTextProperty(hostList, 1, &machine) != 0) {
            XSetWMClientMachine(display, window, &machine);
            XFree(machine.value);
        }
    }
    // Format 32 properties travel as longs, whatever a long's size.
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const std::vector<unsigned long> icon(iconWords, iconWords + iconWordCount);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
    XFlush(display);
}

} // namespace

extern "C" int __wrap_glutCreateWindow(const char* title) // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
{
    const int id = __real_glutCreateWindow(title);
    auto currentDisplay = glxFunction<Display* (*)()>("glXGetCurrentDisplay");
    auto currentDrawable = glxFunction<XID (*)()>("glXGetCurrentDrawable");
    Display* display = currentDisplay != nullptr ? currentDisplay() : nullptr;
    const Window window = currentDrawable != nullptr ? currentDrawable() : 0;
    if (display != nullptr && window != 0) {
        setIdentity(display, window);
    }
    return id;
}
