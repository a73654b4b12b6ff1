// The control menu as GTK's popup menu, as the Windows build shows Windows'
// own: full UTF-8 labels in the desktop's font and theme, scaled with it,
// the camera entries as radio items with the current one marked, the
// keyboard (arrows, Enter, Escape closing the menu alone), a press outside
// closing it, press-drag-release choosing, and the screen reader's access:
// to the menu, and to the window, through a frame that stands in for it.
//
// Built as the module orbitka-gtk-menu.so, which menu.cpp loads the first
// time the menu opens (gtk_menu.h): GTK starts then, on a connection of its
// own to freeglut's display.

#include "x11/gtk_menu.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Item {
    GtkWidget* widget;
    int value;
    bool inChoice; // a radio item of the choice of one
};

void (*chooseEntry)(int) = nullptr;
std::vector<Item> items;
bool started = false;
bool marking = false; // the program marks the current entry: no choice
GtkWidget* menu = nullptr;
GdkWindow* clock = nullptr; // asks the X server for its time
int windowScale = 1;        // GDK's: its coordinates are the screen's divided by it
GtkWidget* frame = nullptr; // the window's stand-in for screen readers
bool windowFocused = false; // freeglut's window has the keyboard's focus

void entryActivated(GtkMenuItem* widget, gpointer index)
{
    const auto at = static_cast<std::size_t>(GPOINTER_TO_INT(index));
    if (marking || chooseEntry == nullptr || at >= items.size()) {
        return;
    }
    // Choosing a radio item also activates the one it takes the mark from.
    if (items[at].inChoice && gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget)) == 0) {
        return;
    }
    chooseEntry(items[at].value);
}

void markCurrent(int value)
{
    marking = true;
    for (const Item& item : items) {
        if (item.inChoice && item.value == value) {
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item.widget), TRUE);
        }
    }
    marking = false;
}

void buildMenu(const MenuModuleEntry* entries, std::size_t count, int choiceCount)
{
    menu = gtk_menu_new();
    g_object_ref_sink(menu);
    GSList* group = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const bool inChoice = entries[i].value >= 0 && entries[i].value < choiceCount;
        GtkWidget* widget = nullptr;
        if (inChoice) {
            widget = gtk_radio_menu_item_new_with_label(group, entries[i].label);
            group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(widget));
        } else {
            widget = gtk_menu_item_new_with_label(entries[i].label);
        }
        g_signal_connect(widget, "activate", G_CALLBACK(entryActivated), GINT_TO_POINTER(static_cast<int>(i)));
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
        gtk_widget_show(widget);
        items.push_back({widget, entries[i].value, inChoice});
    }
}

// GDK's scale for the screen is its own where something set it (GDK_SCALE,
// an XSETTINGS manager's Gdk/WindowScalingFactor); else, as GNOME scales GTK
// at the desktop's scale, windows by its whole part (2 at 192 dpi) and the
// text by what remains (1.5 at 144 dpi).
void followTheScale(double desktopScale)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
    const int whole = std::max(1, static_cast<int>(desktopScale));
    if (whole > 1 && gdk_window_get_scale_factor(root) == 1) {
        gdk_x11_display_set_window_scale(display, whole); // GDK_SCALE=1 keeps 1
    }
    windowScale = std::max(1, gdk_window_get_scale_factor(root));
    if (windowScale == whole && whole > 1) {
        const auto dpi = static_cast<int>(std::lround(96.0 * desktopScale / whole * 1024));
        g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", dpi, nullptr);
    }
}

bool start(const char* displayName, double desktopScale, const MenuModuleEntry* entries, std::size_t count, int choiceCount, int current,
           void (*choose)(int))
{
    if (started) {
        return true;
    }
    // The menu is on freeglut's display, as an X11 window whatever else the
    // session offers (GDK_BACKEND is set aside as the program starts, in
    // menu.cpp); and the program's locale stays the C locale. Both are said
    // once, before GTK's first start.
    static bool configured = false;
    if (!configured) {
        gdk_set_allowed_backends("x11");
        gtk_disable_setlocale();
        configured = true;
    }
    std::string displayOption = "--display=";
    displayOption += displayName;
    char programName[] = "orbitka";
    char* arguments[] = {programName, displayOption.data(), nullptr};
    int argumentCount = 2;
    char** argv = arguments;
    // A failed start opened nothing: the next one tries again from here.
    if (gtk_init_check(&argumentCount, &argv) == 0) {
        std::fprintf(stderr, "orbitka: GTK cannot open the display %s: no menu this time\n", displayName);
        return false;
    }
    followTheScale(desktopScale);
    GdkWindowAttr attributes{};
    attributes.event_mask = GDK_PROPERTY_CHANGE_MASK;
    attributes.width = 1;
    attributes.height = 1;
    attributes.wclass = GDK_INPUT_ONLY;
    attributes.window_type = GDK_WINDOW_TEMP;
    clock = gdk_window_new(nullptr, &attributes, 0);
    chooseEntry = choose;
    buildMenu(entries, count, choiceCount);
    markCurrent(current);
    started = true;
    return true;
}

void work()
{
    while (gtk_events_pending() != 0) {
        gtk_main_iteration_do(FALSE);
    }
}

// GTK is given a trigger of the same kind, at the server's time now: as in
// every GTK program, a release over an entry the pointer has moved onto
// chooses it, and one within half a second with no such move (a click)
// leaves the menu open. Released already (a click, while GTK started), GTK
// sees no release of the press that opened the menu, and the next one chooses.
void open(MenuTrigger trigger, int x, int y, unsigned int button, bool held)
{
    const Time since = trigger == MenuTrigger::Pointer && !held ? CurrentTime : gdk_x11_get_server_time(clock);
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
    const GdkRectangle at{x / windowScale, y / windowScale, 1, 1};
    GdkEvent* event = nullptr;
    if (trigger == MenuTrigger::Pointer) {
        event = gdk_event_new(GDK_BUTTON_PRESS);
        event->button.window = GDK_WINDOW(g_object_ref(root));
        event->button.time = static_cast<guint32>(since);
        event->button.x = event->button.x_root = at.x;
        event->button.y = event->button.y_root = at.y;
        event->button.button = button;
        gdk_event_set_device(event, gdk_seat_get_pointer(seat));
    } else {
        event = gdk_event_new(GDK_KEY_PRESS);
        event->key.window = GDK_WINDOW(g_object_ref(root));
        event->key.time = static_cast<guint32>(since);
        gdk_event_set_device(event, gdk_seat_get_keyboard(seat));
    }
    gtk_menu_popup_at_rect(GTK_MENU(menu), root, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, event);
    if (trigger == MenuTrigger::Keyboard) {
        gtk_menu_shell_select_first(GTK_MENU_SHELL(menu), FALSE);
    }
    gdk_event_free(event);
}

bool isOpen() { return started && gtk_widget_get_visible(menu) != 0; }

void close()
{
    if (isOpen()) {
        gtk_menu_popdown(GTK_MENU(menu));
        work();
    }
}

void markIfStarted(int value)
{
    if (started) {
        markCurrent(value);
    }
}

// GTK's window takes the focus as it would from the X server: the window
// becomes active, and its focus widget, the drawing area, focused; screen
// readers are told of both.
void sendFocus(bool in)
{
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    event->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(frame)));
    event->focus_change.send_event = TRUE;
    event->focus_change.in = in ? TRUE : FALSE;
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_send_focus_change(frame, event);
    gdk_event_free(event);
}

void followFocus(bool focused)
{
    windowFocused = focused;
    if (frame != nullptr) {
        sendFocus(focused);
    }
}

// The menu had the focus while it was open, the window still has it: the
// frame has it back. GTK's accessibility gives it back itself where the
// menu's focus was on an entry (opened from the keyboard), not where it was
// on the menu alone (opened by the pointer): in a turn after GTK's own,
// the frame is given the focus again where the area was not focused since.
bool focusBack = false; // the area was focused since the menu closed

void areaStateChanged(AtkObject* /*area*/, const char* state, gboolean on, gpointer /*data*/)
{
    focusBack = focusBack || (on != FALSE && std::strcmp(state, "focused") == 0);
}

gboolean giveFocusBack(gpointer /*data*/)
{
    if (windowFocused && !focusBack) {
        sendFocus(false);
        sendFocus(true);
    }
    return G_SOURCE_REMOVE;
}

void menuClosed(GtkMenuShell* /*menu*/, gpointer /*data*/)
{
    focusBack = false;
    g_idle_add_full(G_PRIORITY_LOW, giveFocusBack, nullptr, nullptr);
}

// The frame is shown, or screen readers would not list it, in a popup (no
// window manager's frame, no task bar entry) of one pixel just off the
// screen's top left corner; its X window has no name of its own, the
// accessible does.
void showFrame(const char* name, const char* description)
{
    if (!started || frame != nullptr) {
        return;
    }
    frame = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_title(GTK_WINDOW(frame), "");
    gtk_window_set_default_size(GTK_WINDOW(frame), 1, 1);
    gtk_window_move(GTK_WINDOW(frame), -1, -1);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(area, TRUE);
    gtk_widget_set_size_request(area, 1, 1);
    gtk_container_add(GTK_CONTAINER(frame), area);
    gtk_window_set_focus(GTK_WINDOW(frame), area);
    AtkObject* accessible = gtk_widget_get_accessible(frame);
    atk_object_set_role(accessible, ATK_ROLE_FRAME);
    atk_object_set_name(accessible, name);
    atk_object_set_description(accessible, description);
    gtk_widget_show_all(frame);
    g_signal_connect(menu, "deactivate", G_CALLBACK(menuClosed), nullptr);
    g_signal_connect(gtk_widget_get_accessible(area), "state-change", G_CALLBACK(areaStateChanged), nullptr);
}

constexpr MenuModule gtkMenu{start, open, isOpen, close, work, markIfStarted, showFrame, followFocus};

} // namespace

extern "C" [[gnu::visibility("default")]] const MenuModule* orbitkaGtkMenu() { return &gtkMenu; }
