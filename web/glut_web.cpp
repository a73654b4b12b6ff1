// GLUT in a web page: the canvas is the window, each animation frame of the
// browser runs one turn of GLUT's main loop, and the menus are HTML menus.
// A turn draws once, in the idle callback, and twice where a redisplay is
// pending too (the first frame, after a resize), as GLUT's loop does
// natively. The page's input comes in through the orbitka_* calls below, in
// the window's pixels (those of its drawing buffer). library_page.js,
// library_menu.js and library_webgl.js do the page's side.

#include "app/platform.h"
#include "glut/glut_loop.h"

#include <GL/glut.h>

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
// library_page.js, library_webgl.js
int orbitka_webgl_create();
void orbitka_page_window(const char* title, int width, int height);
void orbitka_page_title(const char* title);
void orbitka_page_resize_window(int width, int height);
void orbitka_page_full_screen(int on);
int orbitka_page_screen(int height);
double orbitka_page_now();
void orbitka_page_menu_changed();
void orbitka_page_attach_menu(int attached);
void orbitka_page_mark_menu_choice(int choiceCount, int current);
void orbitka_page_run();
}

namespace {

struct MenuItem {
    std::string label;
    int value;   // an entry's
    int submenu; // a submenu's number; 0 for an entry
};

struct Menu {
    void (*callback)(int) = nullptr; // null once destroyed
    std::vector<MenuItem> items;
};

struct Glut {
    int width = 300, height = 300; // CSS pixels
    int x = -1, y = -1;            // as asked; the canvas stays where the page has it
    unsigned int displayMode = GLUT_RGB | GLUT_SINGLE;
    bool created = false;
    std::vector<Menu> menus; // menu n at n - 1
    int currentMenu = 0;
    int attachedMenu = 0; // on the right button
    int modifiers = 0;    // during an input callback: GLUT_ACTIVE_*
    int buttons = 0;      // held, a bit a GLUT button
    int frameLimit = -1;  // ?frames=N: draw N frames, then hold; -1 without end
    int swaps = 0;        // buffer swaps: a double-buffered window's frames
};

Glut glut;

// The frames drawn, for the limit, the page and its checks: a double-buffered
// window's end with its buffer swap, a single-buffered one's with its display
// callback (the page shows the canvas when the frame's callback returns).
int framesDrawn() { return (glut.displayMode & GLUT_DOUBLE) != 0 ? glut.swaps : glutLoop.displays; }
bool mayDraw() { return glut.frameLimit < 0 || framesDrawn() < glut.frameLimit; }

// The timers' clock: the page's milliseconds since GLUT started.
std::int64_t pageMilliseconds() { return static_cast<std::int64_t>(orbitka_page_now()); }

Menu* menuNumbered(int menu)
{
    if (menu < 1 || menu > static_cast<int>(glut.menus.size()) || glut.menus[menu - 1].callback == nullptr) {
        return nullptr;
    }
    return &glut.menus[menu - 1];
}

// GLUT counts a menu's items from 1.
MenuItem* itemOf(int item)
{
    Menu* menu = menuNumbered(glut.currentMenu);
    if (menu == nullptr || item < 1 || item > static_cast<int>(menu->items.size())) {
        return nullptr;
    }
    return &menu->items[item - 1];
}

void addItem(const char* label, int value, int submenu)
{
    if (Menu* menu = menuNumbered(glut.currentMenu)) {
        menu->items.push_back(MenuItem{label, value, submenu});
        orbitka_page_menu_changed();
    }
}

// An input callback, with the modifiers held meanwhile for glutGetModifiers.
template <typename Call> void input(int modifiers, Call call)
{
    glut.modifiers = modifiers;
    call();
    glut.modifiers = 0;
}

} // namespace

extern "C" {

// The context is RGBA with depth whatever the mode; single-buffered, a frame is a display callback's.
void glutInitDisplayMode(unsigned int mode) { glut.displayMode = mode; }
void glutInit(int* /*argc*/, char** /*argv*/)
{
    glutLoop.clock = pageMilliseconds;
    orbitka_page_now(); // GLUT's elapsed time counts from here
}
void glutInitWindowPosition(int x, int y)
{
    glut.x = x;
    glut.y = y;
}
void glutInitWindowSize(int width, int height)
{
    glut.width = width;
    glut.height = height;
}

int glutCreateWindow(const char* title)
{
    orbitka_page_window(title, glut.width, glut.height);
    if (orbitka_webgl_create() == 0) {
        std::fprintf(stderr, "orbitka: this browser offers no WebGL\n");
        std::exit(1);
    }
    glut.created = true;
    glutLoop.clock = pageMilliseconds; // for a program that left out glutInit
    return 1;
}
int glutGetWindow() { return glut.created ? 1 : 0; }

void glutSwapBuffers() { ++glut.swaps; } // the browser shows the canvas when the frame's callback returns

// The page's title is the window's; the icon's title has no place in a page.
void glutSetWindowTitle(const char* title) { orbitka_page_title(title); }
void glutSetIconTitle(const char* /*title*/) {}
void glutPositionWindow(int x, int y) // the canvas keeps its place in the page
{
    glut.x = x;
    glut.y = y;
}
void glutReshapeWindow(int width, int height) { orbitka_page_resize_window(width, height); }
void glutFullScreen() { orbitka_page_full_screen(1); }
void glutLeaveFullScreen() { orbitka_page_full_screen(0); }
void glutFullScreenToggle() { orbitka_page_full_screen(-1); }

int glutGet(GLenum what)
{
    switch (what) {
    case GLUT_WINDOW_X:
    case GLUT_WINDOW_Y:
        return 0;
    case GLUT_WINDOW_WIDTH:
        return glutLoop.width;
    case GLUT_WINDOW_HEIGHT:
        return glutLoop.height;
    case GLUT_WINDOW_DOUBLEBUFFER:
        return (glut.displayMode & GLUT_DOUBLE) != 0 ? 1 : 0;
    case GLUT_WINDOW_RGBA:
        return 1;
    case GLUT_SCREEN_WIDTH:
        return orbitka_page_screen(0);
    case GLUT_SCREEN_HEIGHT:
        return orbitka_page_screen(1);
    case GLUT_MENU_NUM_ITEMS: {
        const Menu* menu = menuNumbered(glut.currentMenu);
        return menu == nullptr ? 0 : static_cast<int>(menu->items.size());
    }
    case GLUT_INIT_WINDOW_X:
        return glut.x;
    case GLUT_INIT_WINDOW_Y:
        return glut.y;
    case GLUT_INIT_WINDOW_WIDTH:
        return glut.width;
    case GLUT_INIT_WINDOW_HEIGHT:
        return glut.height;
    case GLUT_INIT_DISPLAY_MODE:
        return static_cast<int>(glut.displayMode);
    case GLUT_ELAPSED_TIME:
        return static_cast<int>(orbitka_page_now());
    default:
        std::fprintf(stderr, "glutGet(): missing enum handle %d\n", static_cast<int>(what));
        return -1;
    }
}

int glutGetModifiers() { return glut.modifiers; }

int glutCreateMenu(void (*callback)(int))
{
    glut.menus.push_back(Menu{callback, {}});
    glut.currentMenu = static_cast<int>(glut.menus.size());
    return glut.currentMenu;
}
void glutDestroyMenu(int number)
{
    if (Menu* destroyed = menuNumbered(number)) {
        *destroyed = Menu{};
        glut.currentMenu = glut.currentMenu == number ? 0 : glut.currentMenu;
        glut.attachedMenu = glut.attachedMenu == number ? 0 : glut.attachedMenu;
        orbitka_page_attach_menu(glut.attachedMenu);
    }
}
int glutGetMenu() { return glut.currentMenu; }
void glutSetMenu(int number)
{
    if (menuNumbered(number) != nullptr) {
        glut.currentMenu = number;
    }
}
void glutAddMenuEntry(const char* label, int value) { addItem(label, value, 0); }
void glutAddSubMenu(const char* label, int submenu) { addItem(label, 0, submenu); }
void glutChangeToMenuEntry(int item, const char* label, int value)
{
    if (MenuItem* changed = itemOf(item)) {
        *changed = MenuItem{label, value, 0};
        orbitka_page_menu_changed();
    }
}
void glutChangeToSubMenu(int item, const char* label, int submenu)
{
    if (MenuItem* changed = itemOf(item)) {
        *changed = MenuItem{label, 0, submenu};
        orbitka_page_menu_changed();
    }
}
void glutRemoveMenuItem(int item)
{
    if (itemOf(item) != nullptr) {
        std::vector<MenuItem>& items = menuNumbered(glut.currentMenu)->items;
        items.erase(items.begin() + (item - 1));
        orbitka_page_menu_changed();
    }
}
// The page opens a menu on the right button (and its long press and keys) only.
void glutAttachMenu(int button)
{
    if (button == GLUT_RIGHT_BUTTON && menuNumbered(glut.currentMenu) != nullptr) {
        glut.attachedMenu = glut.currentMenu;
        orbitka_page_attach_menu(glut.attachedMenu);
    }
}
void glutDetachMenu(int button)
{
    if (button == GLUT_RIGHT_BUTTON) {
        glut.attachedMenu = 0;
        orbitka_page_attach_menu(0);
    }
}

// Never returns: the page's animation frames call orbitka_frame from now on.
void glutMainLoop()
{
    orbitka_page_run();
    emscripten_exit_with_live_runtime();
}

// --- called by the page ------------------------------------------------------

// The page passes 1 to 2^31 - 1 only, so that no limit is cut to fewer bits.
EMSCRIPTEN_KEEPALIVE void orbitka_frame_limit(int frames) { glut.frameLimit = frames; }

// The canvas's drawing buffer, in device pixels: on a high-density screen the
// picture is drawn at the device's resolution.
EMSCRIPTEN_KEEPALIVE void orbitka_resize(int width, int height) { glutLoopResize(width, height); }

// One animation frame: one turn of GLUT's loop, within the frame limit.
EMSCRIPTEN_KEEPALIVE void orbitka_frame()
{
    glutLoopRunTimers();
    glutLoopTurn(mayDraw);
}

EMSCRIPTEN_KEEPALIVE int orbitka_frames_left() { return glut.frameLimit < 0 ? -1 : glut.frameLimit - framesDrawn(); }
EMSCRIPTEN_KEEPALIVE int orbitka_frames_drawn() { return framesDrawn(); }

// The modifiers held during the next input calls (GLUT_ACTIVE_* bits).
EMSCRIPTEN_KEEPALIVE void orbitka_modifiers(int modifiers) { glut.modifiers = modifiers; }

EMSCRIPTEN_KEEPALIVE void orbitka_key(int key, int x, int y)
{
    if (glutLoop.keyboard != nullptr && key > 0 && key < 256) {
        input(glut.modifiers, [&] { glutLoop.keyboard(static_cast<unsigned char>(key), x, y); });
    }
}
EMSCRIPTEN_KEEPALIVE void orbitka_key_up(int key, int x, int y)
{
    if (glutLoop.keyboardUp != nullptr && key > 0 && key < 256) {
        input(glut.modifiers, [&] { glutLoop.keyboardUp(static_cast<unsigned char>(key), x, y); });
    }
}
// GLUT_KEY_*: whether a program takes them decides whether the page leaves them to the browser.
EMSCRIPTEN_KEEPALIVE int orbitka_special(int key, int x, int y, int up)
{
    void (*callback)(int, int, int) = up != 0 ? glutLoop.specialUp : glutLoop.special;
    if (callback == nullptr) {
        return 0;
    }
    input(glut.modifiers, [&] { callback(key, x, y); });
    return 1;
}
EMSCRIPTEN_KEEPALIVE int orbitka_takes_keys() { return glutLoop.keyboard != nullptr || glutLoop.keyboardUp != nullptr ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void orbitka_mouse(int button, int state, int x, int y)
{
    glut.buttons = state == GLUT_DOWN ? glut.buttons | 1 << button : glut.buttons & ~(1 << button);
    if (glutLoop.mouse != nullptr) {
        input(glut.modifiers, [&] { glutLoop.mouse(button, state, x, y); });
    }
}
// Motion with a button held, else passive motion, as GLUT tells them apart.
EMSCRIPTEN_KEEPALIVE void orbitka_motion(int x, int y)
{
    void (*callback)(int, int) = glut.buttons != 0 ? glutLoop.motion : glutLoop.passiveMotion;
    if (callback != nullptr) {
        callback(x, y);
    }
}
EMSCRIPTEN_KEEPALIVE void orbitka_entry(int state)
{
    if (glutLoop.entry != nullptr) {
        glutLoop.entry(state);
    }
}
// A tab shown or hidden: GLUT_FULLY_RETAINED or GLUT_HIDDEN, and visible or not for glutVisibilityFunc.
EMSCRIPTEN_KEEPALIVE void orbitka_window_status(int shown) { glutLoopSetStatus(shown != 0 ? GLUT_FULLY_RETAINED : GLUT_HIDDEN); }

// The menus as the page shows them: menu's items, each a label and a value or a submenu.
EMSCRIPTEN_KEEPALIVE int orbitka_menu_items(int menu)
{
    const Menu* shown = menuNumbered(menu);
    return shown == nullptr ? 0 : static_cast<int>(shown->items.size());
}
EMSCRIPTEN_KEEPALIVE const char* orbitka_menu_label(int menu, int item) { return menuNumbered(menu)->items[item].label.c_str(); }
EMSCRIPTEN_KEEPALIVE int orbitka_menu_value(int menu, int item) { return menuNumbered(menu)->items[item].value; }
EMSCRIPTEN_KEEPALIVE int orbitka_menu_submenu(int menu, int item)
{
    const int submenu = menuNumbered(menu)->items[item].submenu;
    return menuNumbered(submenu) == nullptr ? 0 : submenu;
}

// The entry of value chosen in menu: its callback runs with that menu current, as in GLUT.
EMSCRIPTEN_KEEPALIVE void orbitka_menu_choose(int menu, int value)
{
    if (const Menu* chosen = menuNumbered(menu)) {
        glut.currentMenu = menu;
        chosen->callback(value);
    }
}
// The attached menu's entry of value.
EMSCRIPTEN_KEEPALIVE void orbitka_menu_choice(int value) { orbitka_menu_choose(glut.attachedMenu, value); }

} // extern "C"

void platformMarkMenuChoice(int choiceCount, int current) { orbitka_page_mark_menu_choice(choiceCount, current); }
