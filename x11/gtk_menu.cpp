// The control menu is GTK's popup menu, as the Windows build shows Windows'
// own: full UTF-8 labels in the desktop's font and theme, scaled with it,
// the keyboard (arrows, Enter, Escape closing the menu alone), a press
// outside closing it, press-drag-release choosing, and the screen reader's
// access. freeglut keeps the window; the menu's own glut calls come here
// (glut_layer.cpp), and freeglut is given no menu.
//
// The right button opens it, and so do Shift+F10 and the Menu key, which
// freeglut reports to no callback: each event freeglut reads passes
// watchForMenu first. GTK starts the first time the menu opens, on a
// connection of its own to the same display, so that a start without the
// menu costs nothing. While GTK has work, the main loop's idle turn does it
// between frames: the animation goes on under the open menu.

#include "x11/glut_layer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string label;
    int value;
};

enum class Trigger { Nothing, Pointer, Keyboard };

struct Request {
    Trigger trigger = Trigger::Nothing;
    int x = 0; // where the menu opens, on the screen
    int y = 0;
};

void (*chooseEntry)(int) = nullptr;
std::vector<Entry> entries;
unsigned int menuButton = 0; // the X button that opens the menu; 0 for none
Request request;
bool gtkStarted = false;
bool gtkFailed = false;
GtkWidget* menu = nullptr;
GdkWindow* clock = nullptr; // asks the X server for its time
int windowScale = 1;        // GDK's: its coordinates are the screen's divided by it

void entryActivated(GtkMenuItem* /*item*/, gpointer index)
{
    const auto at = static_cast<std::size_t>(GPOINTER_TO_INT(index));
    if (chooseEntry != nullptr && at < entries.size()) {
        chooseEntry(entries[at].value);
    }
}

bool startGtk()
{
    if (gtkStarted || gtkFailed) {
        return gtkStarted;
    }
    // The menu is on freeglut's display, as an X11 window whatever else the
    // session offers; and the program's locale stays the C locale.
    gdk_set_allowed_backends("x11");
    gtk_disable_setlocale();
    std::string displayOption = "--display=";
    displayOption += DisplayString(glutDisplay());
    char programName[] = "orbitka";
    char* arguments[] = {programName, displayOption.data(), nullptr};
    int count = 2;
    char** argv = arguments;
    if (gtk_init_check(&count, &argv) == 0) {
        gtkFailed = true;
        std::fputs("orbitka: GTK cannot open the display: no menu\n", stderr);
        return false;
    }
    watchForLostDisplay(); // in place of GTK's own
    // Scaled as GNOME scales GTK at the desktop's scale: windows by its whole
    // part (2 at 192 dpi), the text by what remains (1.5 at 144 dpi).
    const double scale = desktopScale(glutDisplay());
    windowScale = std::max(1, static_cast<int>(scale));
    if (windowScale > 1) {
        gdk_x11_display_set_window_scale(gdk_display_get_default(), windowScale);
        const auto dpi = static_cast<int>(std::lround(96.0 * scale / windowScale * 1024));
        g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", dpi, nullptr);
    }
    GdkWindowAttr attributes{};
    attributes.event_mask = GDK_PROPERTY_CHANGE_MASK;
    attributes.width = 1;
    attributes.height = 1;
    attributes.wclass = GDK_INPUT_ONLY;
    attributes.window_type = GDK_WINDOW_TEMP;
    clock = gdk_window_new(nullptr, &attributes, 0);
    menu = gtk_menu_new();
    g_object_ref_sink(menu);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        GtkWidget* item = gtk_menu_item_new_with_label(entries[i].label.c_str());
        g_signal_connect(item, "activate", G_CALLBACK(entryActivated), GINT_TO_POINTER(static_cast<int>(i)));
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
        gtk_widget_show(item);
    }
    gtkStarted = true;
    return true;
}

void doGtkWork()
{
    while (gtk_events_pending() != 0) {
        gtk_main_iteration_do(FALSE);
    }
}

// Opens the menu with its top left corner where the request says. GTK is
// given a trigger of the same kind, at the server's time now: as in every
// GTK program, a release of the button half a second later or more chooses
// the entry under it, and a quicker one (a click) leaves the menu open.
void openMenu(Display* display, const Request& opening)
{
    if (!startGtk()) {
        return;
    }
    Time since = gdk_x11_get_server_time(clock);
    if (opening.trigger == Trigger::Pointer) {
        // The press gave freeglut's connection the pointer, in the core
        // protocol and in XInput 2 (freeglut selects both); GTK's grab needs it.
        XUngrabPointer(display, CurrentTime);
        int pointer = 0;
        if (XIGetClientPointer(display, None, &pointer) != 0) {
            XIUngrabDevice(display, pointer, CurrentTime);
        }
        // Released already (a click, while GTK started): GTK sees no release
        // of the press that opened the menu, and the next one chooses.
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int buttons = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &buttons);
        if ((buttons & (Button1Mask << (menuButton - 1))) == 0) {
            since = CurrentTime;
        }
    }
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    GdkSeat* seat = gdk_display_get_default_seat(gdkDisplay);
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(gdkDisplay));
    const GdkRectangle at{opening.x / windowScale, opening.y / windowScale, 1, 1};
    GdkEvent* trigger = nullptr;
    if (opening.trigger == Trigger::Pointer) {
        trigger = gdk_event_new(GDK_BUTTON_PRESS);
        trigger->button.window = GDK_WINDOW(g_object_ref(root));
        trigger->button.time = static_cast<guint32>(since);
        trigger->button.x = trigger->button.x_root = at.x;
        trigger->button.y = trigger->button.y_root = at.y;
        trigger->button.button = menuButton;
        gdk_event_set_device(trigger, gdk_seat_get_pointer(seat));
    } else {
        trigger = gdk_event_new(GDK_KEY_PRESS);
        trigger->key.window = GDK_WINDOW(g_object_ref(root));
        trigger->key.time = static_cast<guint32>(since);
        gdk_event_set_device(trigger, gdk_seat_get_keyboard(seat));
    }
    gtk_menu_popup_at_rect(GTK_MENU(menu), root, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
    if (opening.trigger == Trigger::Keyboard) {
        gtk_menu_shell_select_first(GTK_MENU_SHELL(menu), FALSE);
    }
    gdk_event_free(trigger);
}

bool menuOpen() { return gtkStarted && gtk_widget_get_visible(menu) != 0; }

} // namespace

int createMenu(void (*choose)(int))
{
    chooseEntry = choose;
    entries.clear();
    return 1;
}

void addMenuEntry(const char* label, int value) { entries.push_back({label, value}); }

void attachMenu(int button)
{
    // GLUT numbers the buttons from 0, X from 1.
    menuButton = static_cast<unsigned int>(button + 1);
}

void watchForMenu(Display* display, Window window, const XEvent& event)
{
    if (event.type == ButtonPress && event.xbutton.window == window && event.xbutton.button == menuButton) {
        request = {Trigger::Pointer, event.xbutton.x_root, event.xbutton.y_root};
        return;
    }
    if (event.type != KeyPress || event.xkey.window != window) {
        return;
    }
    XKeyEvent key = event.xkey; // XLookupKeysym takes no const
    const KeySym symbol = XLookupKeysym(&key, 0);
    if (symbol != XK_Menu && !(symbol == XK_F10 && (key.state & ShiftMask) != 0)) {
        return;
    }
    // At the pointer where it is over the window, else at the window's corner.
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    const bool onScreen = XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &buttons) != 0;
    XWindowAttributes attributes{};
    int left = 0;
    int top = 0;
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &left, &top, &child) == 0) {
        return;
    }
    const bool inside = onScreen && x >= 0 && y >= 0 && x < attributes.width && y < attributes.height;
    request = {Trigger::Keyboard, inside ? rootX : left, inside ? rootY : top};
}

void runMenu()
{
    if (request.trigger != Trigger::Nothing) {
        const Request opening = request;
        request = {};
        if (!menuOpen()) {
            openMenu(glutDisplay(), opening);
        }
    }
    if (gtkStarted) {
        doGtkWork();
    }
}

bool menuIsOpen() { return menuOpen(); }

void closeMenu()
{
    request = {};
    if (menuOpen()) {
        gtk_menu_popdown(GTK_MENU(menu));
        doGtkWork();
    }
}

// The menu's callback under a name of its own, which the executable exports:
// a tool that drives the real binary frame by frame (tools/frame_capture.cpp)
// chooses an entry through it, as it would through GLUT's own menu.
extern "C" void orbitkaChooseMenuEntry(int value)
{
    if (chooseEntry != nullptr) {
        chooseEntry(value);
    }
}
