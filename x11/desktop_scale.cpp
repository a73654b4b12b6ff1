// The desktop's scale, as GTK and Qt programs take it: the Xft.dpi resource
// (what GNOME, KDE and Xfce set, 192 at twice the size) over 96.

#include "x11/glut_layer.h"

#include <X11/Xresource.h>

#include <cstdlib>

double desktopScale(Display* display)
{
    static double scale = 0.0;
    if (scale > 0.0) {
        return scale;
    }
    scale = 1.0;
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) {
        return scale;
    }
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) != 0 && value.addr != nullptr) {
        char* end = nullptr;
        const double dpi = std::strtod(value.addr, &end);
        if (end != value.addr && dpi > 0.0 && dpi < 96.0 * 16) {
            scale = dpi / 96.0;
        }
    }
    XrmDestroyDatabase(database);
    return scale;
}
