// The control menu: GTK's popup menu (gtk_menu.cpp) in place of freeglut's.
// The menu's own glut calls come here (glut_layer.cpp), and freeglut is
// given no menu.
//
// The right button opens it, and so do Shift+F10 and the Menu key, which
// freeglut reports to no callback: each event freeglut reads passes
// watchForMenu first. GTK is loaded the first time the menu opens, as the
// module orbitka-gtk-menu.so installed with the program, so that a start
// without the menu costs nothing; where it cannot load or start, a line on
// standard error says so, there is no menu, and the next opening tries
// again. While the menu is open, the main loop's idle turn does GTK's work
// between frames: the animation goes on under it; once it has closed, GTK
// gets a turn every 100 ms, not every frame.
//
// Where a screen reader may be listening (accessibility.cpp), GTK is loaded
// and started at the main loop's first turn instead, for the frame that
// stands in for the window in the screen reader's view; wherever GTK
// starts, the frame is there, and follows the window's focus.

#include "app/description.h"
#include "app/platform.h"
#include "x11/glut_layer.h"
#include "x11/gtk_menu.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef ORBITKA_MODULE_DIR
#error "ORBITKA_MODULE_DIR: the module's folder relative to the executable's (x11/CMakeLists.txt)"
#endif

namespace {

constexpr const char* moduleName = "orbitka-gtk-menu.so";

struct Entry {
    std::string label;
    int value;
};

struct Request {
    bool wanted = false;
    MenuTrigger trigger = MenuTrigger::Pointer;
    int x = 0; // where the menu opens, on the screen
    int y = 0;
};

void (*chooseEntry)(int) = nullptr;
std::vector<Entry> entries;
unsigned int menuButton = 0; // the X button that opens the menu; 0 for none
int choiceCount = 0;         // entries 0 to choiceCount - 1 are a choice of one
int currentChoice = 0;
Request request;
const MenuModule* gtk = nullptr; // the module, once loaded
bool gtkStarted = false;
bool gtkWorking = false;    // the menu was open at the last turn
bool firstTurn = true;      // of the main loop
bool windowFocused = false; // freeglut's window has the keyboard's focus
// Once the menu has closed, GTK gets a turn this often, not every frame:
// what comes to it then (a screen reader's questions over AT-SPI, which
// would otherwise go unanswered, a new theme) waits that long at most.
constexpr std::chrono::milliseconds restingTurn{100};
std::chrono::steady_clock::time_point nextRestingTurn;

// The executable's own folder, with its final slash; empty where unknown.
std::string executableFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

// Installed, the module is in its own folder under the library folder
// (ORBITKA_MODULE_DIR from the executable's); in the build tree, beside the
// executable.
const MenuModule* loadGtk()
{
    const std::string folder = executableFolder();
    std::string failure = "the executable's folder is unknown";
    for (const std::string& path : {folder + ORBITKA_MODULE_DIR "/" + moduleName, folder + moduleName}) {
        if (folder.empty() || access(path.c_str(), F_OK) != 0) {
            continue;
        }
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            failure = dlerror();
            break;
        }
        using Find = const MenuModule* (*)();
        const auto find = reinterpret_cast<Find>(dlsym(module, "orbitkaGtkMenu"));
        if (find != nullptr) {
            return find();
        }
        failure = path + " has no orbitkaGtkMenu";
        dlclose(module);
        break;
    }
    if (failure == "the executable's folder is unknown" && !folder.empty()) {
        failure = std::string(moduleName) + " is not in " + folder + ORBITKA_MODULE_DIR + " nor in " + folder;
    }
    std::fprintf(stderr, "orbitka: the menu cannot load (%s): no menu this time\n", failure.c_str());
    return nullptr;
}

void choose(int value)
{
    if (chooseEntry != nullptr) {
        chooseEntry(value);
    }
}

bool startGtk()
{
    if (gtkStarted) {
        return true;
    }
    if (gtk == nullptr) {
        gtk = loadGtk();
    }
    if (gtk == nullptr) {
        return false;
    }
    std::vector<MenuModuleEntry> shown(entries.size());
    std::transform(entries.begin(), entries.end(), shown.begin(), [](const Entry& entry) {
        return MenuModuleEntry{entry.label.c_str(), entry.value};
    });
    gtkStarted = gtk->start(DisplayString(glutDisplay()), desktopScale(glutDisplay()), shown.data(), shown.size(), choiceCount,
                            currentChoice, choose);
    if (gtkStarted) {
        watchForLostDisplay(); // in place of GTK's own
        // The description on one line: its line ends are --help's.
        std::string description = programDescription;
        std::replace(description.begin(), description.end(), '\n', ' ');
        description.erase(description.find_last_not_of(' ') + 1);
        gtk->showFrame(glutWindowTitle(), description.c_str());
        gtk->followFocus(windowFocused);
    }
    return gtkStarted;
}

// Where the pointer is, as XQueryPointer says: on the screen of window or
// not, on the root and in window's coordinates, and the buttons held.
struct Pointer {
    bool onScreen = false;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
};

Pointer queryPointer(Display* display, Window window)
{
    Pointer pointer;
    Window root = 0;
    Window child = 0;
    pointer.onScreen =
        XQueryPointer(display, window, &root, &child, &pointer.rootX, &pointer.rootY, &pointer.x, &pointer.y, &pointer.buttons) != 0;
    return pointer;
}

// Whether the button that opened the menu is still down. The press gave
// freeglut's connection the pointer, in the core protocol and in XInput 2
// (freeglut selects both); GTK's grab needs it.
bool takeThePointerFromFreeglut(Display* display)
{
    XUngrabPointer(display, CurrentTime);
    int pointer = 0;
    if (XIGetClientPointer(display, None, &pointer) != 0) {
        XIUngrabDevice(display, pointer, CurrentTime);
    }
    return (queryPointer(display, DefaultRootWindow(display)).buttons & (Button1Mask << (menuButton - 1))) != 0;
}

void openMenu(Display* display, const Request& opening)
{
    if (!startGtk()) {
        return;
    }
    const bool held = opening.trigger == MenuTrigger::Pointer && takeThePointerFromFreeglut(display);
    gtk->open(opening.trigger, opening.x, opening.y, menuButton, held);
}

bool menuOpen() { return gtkStarted && gtk->isOpen(); }

// GTK reads the variable when it opens its display: set to another backend
// than X11's ("wayland", as many Wayland sessions export), GTK would open
// nothing. Taken out as the program starts, before any thread, so that it
// never names the menu's backend.
[[gnu::constructor]] void setGdkBackendAside() { unsetenv("GDK_BACKEND"); }

} // namespace

int createMenu(void (*chooseFunction)(int))
{
    chooseEntry = chooseFunction;
    entries.clear();
    return 1;
}

void addMenuEntry(const char* label, int value) { entries.push_back({label, value}); }

void attachMenu(int button)
{
    // GLUT numbers the buttons from 0, X from 1.
    menuButton = static_cast<unsigned int>(button + 1);
}

void platformMarkMenuChoice(int count, int current)
{
    choiceCount = count;
    currentChoice = current;
    if (gtkStarted) {
        gtk->markCurrent(current);
    }
}

// freeglut asks for no focus events; its connection's mask is its own to
// widen.
void watchFocus(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        XSelectInput(display, window, attributes.your_event_mask | FocusChangeMask);
    }
}

void watchForMenu(Display* display, Window window, const XEvent& event)
{
    // A grab's passing the focus is not the window's losing it: the menu's
    // grab takes the keyboard for as long as it is open.
    if ((event.type == FocusIn || event.type == FocusOut) && event.xfocus.window == window && event.xfocus.mode != NotifyGrab &&
        event.xfocus.mode != NotifyUngrab && event.xfocus.detail != NotifyInferior) {
        windowFocused = event.type == FocusIn;
        if (gtkStarted) {
            gtk->followFocus(windowFocused);
        }
        return;
    }
    if (event.type == ButtonPress && event.xbutton.window == window && event.xbutton.button == menuButton) {
        request = {true, MenuTrigger::Pointer, event.xbutton.x_root, event.xbutton.y_root};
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
    const Pointer pointer = queryPointer(display, window);
    XWindowAttributes attributes{};
    int left = 0;
    int top = 0;
    Window child = 0;
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &left, &top, &child) == 0) {
        return;
    }
    const bool inside =
        pointer.onScreen && pointer.x >= 0 && pointer.y >= 0 && pointer.x < attributes.width && pointer.y < attributes.height;
    request = {true, MenuTrigger::Keyboard, inside ? pointer.rootX : left, inside ? pointer.rootY : top};
}

void runMenu()
{
    if (firstTurn) {
        firstTurn = false;
        if (screenReaderMayListen()) {
            startGtk();
        }
    }
    if (request.wanted) {
        const Request opening = request;
        request = {};
        if (!menuOpen()) {
            openMenu(glutDisplay(), opening);
        }
    }
    // GTK's work while the menu is open, once more as it closes, and then
    // now and again. The clock is read without a system call (the vDSO).
    const bool open = menuOpen();
    const auto now = std::chrono::steady_clock::now();
    if (open || gtkWorking || (gtkStarted && now >= nextRestingTurn)) {
        gtk->work();
        nextRestingTurn = now + restingTurn;
    }
    gtkWorking = open;
}

bool menuIsOpen() { return menuOpen(); }

void closeMenu()
{
    request = {};
    if (menuOpen()) {
        gtk->close();
    }
    gtkWorking = false;
}

// The menu's callback under a name of its own, which the executable exports:
// a tool that drives the real binary frame by frame (tools/frame_capture.cpp)
// chooses an entry through it, as it would through GLUT's own menu.
extern "C" void orbitkaChooseMenuEntry(int value) { choose(value); }
