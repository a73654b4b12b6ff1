// Gives a virtual display the refresh of a real one: preloaded (LD_PRELOAD)
// into a program on Xvfb, it holds each frame that Mesa's software renderer
// puts on the screen until the display's next refresh, 60 times a second, as
// a swap waits for the vertical blank on a desktop. Without it a GLUT program
// that animates from its idle callback draws as fast as the processor lets it
// (some 450 frames a second at Orbitka's size), and each check of it takes a
// whole core, while the frames and what they show stay the same.
//
// Only Mesa's own uploads wait: the renderer puts a finished frame on the
// screen with XShmPutImage (or XPutImage without shared memory), and every
// other caller of those, GTK's menu or Wine's windows, goes straight through.
// Natively and under Wine alike, as Wine's OpenGL is the host's Mesa.
// ORBITKA_DISPLAY_REFRESH sets another rate in hertz; 0 lets frames through.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using ShmPutImage = Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
using PutImage = int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int);

constexpr std::int64_t second = 1000000000;

std::int64_t refreshPeriod()
{
    const char* rate = std::getenv("ORBITKA_DISPLAY_REFRESH");
    const long hertz = rate != nullptr && *rate != '\0' ? std::strtol(rate, nullptr, 10) : 60;
    return hertz > 0 ? second / hertz : 0;
}

const std::int64_t period = refreshPeriod();

std::int64_t now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time.tv_sec * second + time.tv_nsec;
}

bool fromMesa(const void* caller)
{
    Dl_info info{};
    return dladdr(caller, &info) != 0 && info.dli_fname != nullptr && std::strstr(info.dli_fname, "libGLX_mesa") != nullptr;
}

// Sleeps to the next refresh after the last; a frame later than that waits
// for the one after it, as a late swap misses a blank.
void waitForRefresh()
{
    static std::int64_t next = 0;
    const std::int64_t current = now();
    if (next <= current) {
        next = current + period;
        return;
    }
    const timespec until{static_cast<time_t>(next / second), static_cast<long>(next % second)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    next += period;
}

} // namespace

extern "C" Bool XShmPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int sourceX, int sourceY, int x, int y,
                             unsigned int width, unsigned int height, Bool sendEvent)
{
    static const auto real = reinterpret_cast<ShmPutImage>(dlsym(RTLD_NEXT, "XShmPutImage"));
    const Bool done = real(display, drawable, gc, image, sourceX, sourceY, x, y, width, height, sendEvent);
    if (period > 0 && fromMesa(__builtin_return_address(0))) {
        waitForRefresh();
    }
    return done;
}

extern "C" int XPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int sourceX, int sourceY, int x, int y,
                         unsigned int width, unsigned int height)
{
    static const auto real = reinterpret_cast<PutImage>(dlsym(RTLD_NEXT, "XPutImage"));
    const int done = real(display, drawable, gc, image, sourceX, sourceY, x, y, width, height);
    if (period > 0 && fromMesa(__builtin_return_address(0))) {
        waitForRefresh();
    }
    return done;
}
