#pragma once

#include <X11/Xlib.h>

// What the files of the X11 layer tell each other. The layer sits between
// app/ and freeglut: the executable is linked with --wrap for the GLUT calls
// the layer takes over, and defines the few Xlib calls of freeglut's that the
// layer must see, handing each on to Xlib (glut_layer.cpp).

// freeglut's own connection, once glutInit has opened it; nullptr before.
Display* glutDisplay();
// The title the program gave its window ("" before glutCreateWindow).
const char* glutWindowTitle();

// no_opengl.cpp: from before glutInit until the window's context is made,
// a failure of freeglut's that names OpenGL, or the X server's refusal of
// GLX, its visual or its context, means there is no usable OpenGL;
// glutDisplayOpened learns GLX's requests on freeglut's new display, and
// openGlStarted ends that watch.
void watchForMissingOpenGl(const char* programName);
void glutDisplayOpened(Display* display);
void openGlStarted(Display* display);

// no_display.cpp: Orbitka's word where no X display is named (freeglut
// could not open ''), and where the X server goes away (Xlib's handler of a
// broken connection, which watchForLostDisplay installs). The handler is
// one for the whole process, and GTK sets its own when it starts: the menu
// calls watchForLostDisplay again once GTK has started.
[[noreturn]] void sayNoDisplayNamed();
void watchForLostDisplay();

// desktop_scale.cpp: the desktop's scale, Xft.dpi / 96, read once from the
// display's resources; 1 where Xft.dpi is unset or not a positive number.
double desktopScale(Display* display);

// window_identity.cpp: WM_CLASS, WM_CLIENT_MACHINE, _NET_WM_PID and
// _NET_WM_ICON, set on the window before it is mapped.
void setIdentity(Display* display, Window window);

// accessibility.cpp: whether the desktop has accessibility on, so that a
// screen reader may be listening (asked of the session bus, without GTK).
bool screenReaderMayListen();

// menu.cpp: the control menu, GTK's popup menu in place of freeglut's.
// glutCreateMenu, glutAddMenuEntry and glutAttachMenu fill it in;
// watchFocus asks for the focus's events of the window, about to be mapped;
// watchForMenu sees each event freeglut reads and takes the ones that open
// the menu, and the focus's; runMenu does the menu's work in each turn of
// the main loop; closeMenu closes it if it is open; menuIsOpen says whether
// it is open.
int createMenu(void (*choose)(int));
void addMenuEntry(const char* label, int value);
void attachMenu(int button);
void watchFocus(Display* display, Window window);
void watchForMenu(Display* display, Window window, const XEvent& event);
void runMenu();
void closeMenu();
bool menuIsOpen();
