// The native window says who it is, which freeglut leaves undone: WM_CLASS
// (matched by window managers' rules, docks and task switchers against the
// desktop entry's StartupWMClass), _NET_WM_PID with WM_CLIENT_MACHINE, and
// _NET_WM_ICON. They are set when freeglut maps the new window
// (glut_layer.cpp), before the window manager sees it.

#include "x11/glut_layer.h"
#include "x11/icon_data.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <vector>

namespace {

char instanceName[] = "orbitka";
char className[] = "Orbitka";

} // namespace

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
