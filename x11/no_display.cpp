// Where there is no X display, Orbitka says so in its own words and ends
// with status 1: where none is named (no DISPLAY: a Wayland session without
// Xwayland, or no desktop at all), in place of freeglut's "failed to open
// display ''"; and where the X server goes away under the running program,
// in place of Xlib's line and of what Mesa and Xlib print as the process
// ends on a dead connection, or of nothing once GTK's handler is in place.

#include "x11/glut_layer.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void say(const char* sentence)
{
    std::fputs(sentence, stderr);
    std::fputc('\n', stderr);
    std::_Exit(1);
}

// Xlib's handler of a broken connection must not return. Not exit(): what
// runs at exit (freeglut's, Mesa's) would talk to the dead connection.
int displayLost(Display* display)
{
    std::fprintf(stderr, "Orbitka lost its display (%s): the X server ended or closed the connection.\n", DisplayString(display));
    std::_Exit(1);
}

} // namespace

void sayNoDisplayNamed()
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland != nullptr && *wayland != '\0') {
        say("Orbitka needs an X11 display: install or enable Xwayland in this Wayland session.");
    }
    say("Orbitka needs an X11 display: set DISPLAY, or give -display NAME.");
}

void watchForLostDisplay() { XSetIOErrorHandler(displayLost); }
