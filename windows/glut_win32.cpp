// GLUT over Win32 and WGL, for a program of one window: its pixel format as
// the display mode asks, every callback of the window (keys and special
// keys, up and down; the mouse, its motion and wheel; entry, visibility and
// status; idle and timers), its title, place, size and full screen, glutGet,
// native popup menus with submenus on any button and on the keyboard's menu
// keys, and a main loop that never returns.
//
// Every call that sets up the window, its menu or its OpenGL context is
// checked: without them the program says in plain words what is missing and
// ends with status 1, as freeglut does natively. At run time, SwapBuffers,
// GetCursorPos, SetTimer, CheckMenuRadioItem and the resize on a change of
// monitor go unchecked: a lost frame, a key's pointer position at (0, 0),
// frames paused while a menu is open, the mark on the former entry or a
// window at the old scale is all a failure would cost.
//
// The window is per-monitor DPI aware (orbitka.manifest): its client area is
// GLUT's size in logical pixels times the monitor's scale, and reshape gets
// the physical pixels.

#include "app/platform.h"
#include "glut/glut_loop.h"
#include "windows/gl_entry_points.h"
#include "windows/utf16.h"

#include <GL/glut.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A menu entry's command: its menu's index and its place there. TrackPopupMenu
// returns 0 for no choice.
constexpr UINT firstMenuCommand = 1;
constexpr UINT menuCommandStride = 1024; // the entries a menu can have
constexpr UINT_PTR modalLoopTimer = 1;
constexpr UINT logicalDpi = USER_DEFAULT_SCREEN_DPI; // 96: GLUT's sizes are at 100 %
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

struct MenuEntry {
    std::wstring label;
    int value;       // what the callback gets
    int submenu = 0; // GLUT's number of the submenu it opens, or 0
};

struct Menu {
    void (*callback)(int) = nullptr; // null: destroyed
    HMENU handle = nullptr;
    std::vector<MenuEntry> entries;
};

// GLUT keeps one record of its state; callbacks take no user data.
struct Glut {
    unsigned int displayMode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH;
    int x = -1, y = -1;                    // the frame's top-left; -1: let Windows choose
    int width = 300, height = 300;         // the client area, in logical pixels
    int initWidth = 300, initHeight = 300; // as glutInitWindowSize gave it
    bool iconic = false;
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    PIXELFORMATDESCRIPTOR format = {};
    std::vector<Menu> menus;
    int currentMenu = -1;              // the index in menus, GLUT's number less one
    int buttonMenus[3] = {-1, -1, -1}; // the menu each button opens
    int modifiers = 0;                 // glutGetModifiers, within an input callback
    bool pointerInside = false;
    bool ignoreKeyRepeat = false;
    bool fullScreen = false;
    RECT windowedFrame = {0, 0, 0, 0}; // where full screen returns to
    int cursor = GLUT_CURSOR_INHERIT;
    LARGE_INTEGER start = {}; // glutInit's moment, GLUT_ELAPSED_TIME's zero
    LARGE_INTEGER ticksPerSecond = {};
    bool leaving = false;
};

Glut glut;

// What the user can do about it comes first; the call that failed, and the
// Windows error only where that call set one, after it.
[[noreturn]] void fail(const char* advice, const char* call)
{
    const DWORD error = GetLastError();
    if (error != ERROR_SUCCESS) {
        std::fprintf(stderr, "%s\n(%s failed: Windows error %lu)\n", advice, call, error);
    } else {
        std::fprintf(stderr, "%s\n(%s failed)\n", advice, call);
    }
    std::exit(1);
}

constexpr const char* noWindow = "Orbitka could not open its window.";
constexpr const char* noOpenGl = "Orbitka needs OpenGL: install or update the graphics driver.";

// Calls a Win32 or WGL function that reports failure with 0 or null, with the
// last error cleared first so that a failure names only its own error.
template <typename Call> auto orFail(const char* advice, const char* name, Call call)
{
    SetLastError(ERROR_SUCCESS);
    auto result = call();
    if (!result) {
        fail(advice, name);
    }
    return result;
}

// Windows 10's per-monitor DPI functions, looked up when running, so that the
// program still starts on Windows 7 and 8, at the system's DPI.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <typename Function> Function user32Function(const char* name)
{
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

UINT windowDpi(HWND window)
{
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr) {
        return getDpiForWindow(window);
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? static_cast<UINT>(dpi) : logicalDpi;
}

// The frame around a client area of GLUT's size at this DPI, with its
// top-left at (0, 0).
RECT frameAt(UINT dpi)
{
    static const auto adjustForDpi = user32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT frame = {0, 0, MulDiv(glut.width, static_cast<int>(dpi), logicalDpi), MulDiv(glut.height, static_cast<int>(dpi), logicalDpi)};
    if (adjustForDpi != nullptr) {
        orFail(noWindow, "AdjustWindowRectExForDpi", [&] { return adjustForDpi(&frame, windowStyle, FALSE, 0, dpi); });
    } else {
        orFail(noWindow, "AdjustWindowRectEx", [&] { return AdjustWindowRectEx(&frame, windowStyle, FALSE, 0); });
    }
    return {0, 0, frame.right - frame.left, frame.bottom - frame.top};
}

POINT pointerInClient()
{
    POINT point = {0, 0};
    GetCursorPos(&point);
    ScreenToClient(glut.window, &point);
    return point;
}

UINT menuCommand(std::size_t menu, std::size_t entry)
{
    return firstMenuCommand + static_cast<UINT>(menu) * menuCommandStride + static_cast<UINT>(entry);
}

Menu* menuOf(int number)
{
    const auto index = static_cast<std::size_t>(number - 1);
    if (number < 1 || index >= glut.menus.size() || glut.menus[index].callback == nullptr) {
        return nullptr;
    }
    return &glut.menus[index];
}

// Windows' menu of a GLUT menu again, from its entries: after any change, so
// that the commands stay each entry's place.
void rebuildMenu(std::size_t index)
{
    Menu& menu = glut.menus[index];
    while (GetMenuItemCount(menu.handle) > 0) {
        RemoveMenu(menu.handle, 0, MF_BYPOSITION); // leaves a submenu itself alone
    }
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
        const MenuEntry& entry = menu.entries[i];
        const Menu* submenu = menuOf(entry.submenu);
        if (submenu != nullptr) {
            orFail(noWindow, "AppendMenu", [&] {
                return AppendMenuW(menu.handle, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu->handle), entry.label.c_str());
            });
        } else {
            orFail(noWindow, "AppendMenu", [&] { return AppendMenuW(menu.handle, MF_STRING, menuCommand(index, i), entry.label.c_str()); });
        }
    }
}

int modifiersNow()
{
    return ((GetKeyState(VK_SHIFT) & 0x8000) != 0 ? GLUT_ACTIVE_SHIFT : 0) |
           ((GetKeyState(VK_CONTROL) & 0x8000) != 0 ? GLUT_ACTIVE_CTRL : 0) | ((GetKeyState(VK_MENU) & 0x8000) != 0 ? GLUT_ACTIVE_ALT : 0);
}

// An input callback, with glutGetModifiers answering within it.
template <typename Call> void withModifiers(Call call)
{
    glut.modifiers = modifiersNow();
    call();
    glut.modifiers = 0;
}

// Opens a menu at a point on the screen. Opened on a button's press, the
// popup tracks the button: releasing over an entry chooses it, and a quick
// click leaves it open for a second click. From the keyboard, the first entry
// is selected, as Windows' own context menus do. Escape or a click outside
// closes it without a choice. The chosen entry's menu is the current one
// while its callback runs, as in GLUT.
void popUpMenu(int menuIndex, POINT onScreen, bool fromKeyboard, UINT button)
{
    if (menuIndex < 0 || glut.menus[static_cast<std::size_t>(menuIndex)].callback == nullptr) {
        return;
    }
    const HMENU handle = glut.menus[static_cast<std::size_t>(menuIndex)].handle;
    SetForegroundWindow(glut.window);
    if (fromKeyboard) {
        PostMessageW(glut.window, WM_KEYDOWN, VK_DOWN, 0); // read by the menu's own loop
    }
    POINT inClient = onScreen;
    ScreenToClient(glut.window, &inClient);
    if (glutLoop.menuStatus != nullptr) {
        glutLoop.menuStatus(GLUT_MENU_IN_USE, inClient.x, inClient.y);
    }
    if (glutLoop.menuState != nullptr) {
        glutLoop.menuState(GLUT_MENU_IN_USE);
    }
    // 0 for no choice and for a failure alike: either way nothing is chosen.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(handle, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | button, onScreen.x, onScreen.y, 0, glut.window, nullptr));
    PostMessageW(glut.window, WM_NULL, 0, 0); // as the documentation asks after a popup
    if (glutLoop.menuStatus != nullptr) {
        const POINT point = pointerInClient();
        glutLoop.menuStatus(GLUT_MENU_NOT_IN_USE, point.x, point.y);
    }
    if (glutLoop.menuState != nullptr) {
        glutLoop.menuState(GLUT_MENU_NOT_IN_USE);
    }
    if (chosen < firstMenuCommand) {
        return;
    }
    const std::size_t menu = (chosen - firstMenuCommand) / menuCommandStride;
    const std::size_t entry = (chosen - firstMenuCommand) % menuCommandStride;
    if (menu < glut.menus.size() && entry < glut.menus[menu].entries.size() && glut.menus[menu].callback != nullptr) {
        const int before = glut.currentMenu;
        glut.currentMenu = static_cast<int>(menu);
        glut.menus[menu].callback(glut.menus[menu].entries[entry].value);
        glut.currentMenu = before;
    }
}

// The special keys GLUT names, from Windows' virtual keys; 0 for the rest.
struct SpecialKey {
    WPARAM key;
    // cppcheck-suppress unusedStructMember ; read through find_if
    int glut;
};

constexpr SpecialKey specialKeys[] = {
    {VK_LEFT, GLUT_KEY_LEFT},        {VK_UP, GLUT_KEY_UP},         {VK_RIGHT, GLUT_KEY_RIGHT},
    {VK_DOWN, GLUT_KEY_DOWN},        {VK_PRIOR, GLUT_KEY_PAGE_UP}, {VK_NEXT, GLUT_KEY_PAGE_DOWN},
    {VK_HOME, GLUT_KEY_HOME},        {VK_END, GLUT_KEY_END},       {VK_INSERT, GLUT_KEY_INSERT},
    {VK_NUMLOCK, GLUT_KEY_NUM_LOCK}, {VK_CLEAR, GLUT_KEY_BEGIN},
};

int specialKey(WPARAM key, LPARAM flags)
{
    if (key >= VK_F1 && key <= VK_F12) {
        return GLUT_KEY_F1 + static_cast<int>(key - VK_F1);
    }
    const auto* special =
        std::find_if(std::begin(specialKeys), std::end(specialKeys), [&](const SpecialKey& row) { return row.key == key; });
    if (special != std::end(specialKeys)) {
        return special->glut;
    }
    // The modifiers, left or right: Shift by its scan code, Ctrl and Alt by
    // the extended flag the right-hand ones carry.
    const bool extended = (flags & (1L << 24)) != 0;
    if (key == VK_SHIFT) {
        const UINT scan = static_cast<UINT>((flags >> 16) & 0xFF);
        return MapVirtualKeyW(scan, MAPVK_VSC_TO_VK_EX) == VK_RSHIFT ? GLUT_KEY_SHIFT_R : GLUT_KEY_SHIFT_L;
    }
    if (key == VK_CONTROL) {
        return extended ? GLUT_KEY_CTRL_R : GLUT_KEY_CTRL_L;
    }
    if (key == VK_MENU) {
        return extended ? GLUT_KEY_ALT_R : GLUT_KEY_ALT_L;
    }
    return 0;
}

// The character a released key had typed, as WM_CHAR gave it on the press;
// 0 where it typed none. Delete is GLUT's character 127.
unsigned char releasedCharacter(WPARAM key, LPARAM flags)
{
    if (key == VK_DELETE) {
        return 127;
    }
    BYTE state[256] = {};
    if (!GetKeyboardState(state)) {
        return 0;
    }
    WCHAR typed[4] = {};
    // Flag 4: leave the keyboard's dead-key state as it is.
    const int count = ToUnicode(static_cast<UINT>(key), static_cast<UINT>((flags >> 16) & 0xFF), state, typed, 4, 4);
    return count == 1 && typed[0] < 256 ? static_cast<unsigned char>(typed[0]) : 0;
}

// A character typed, GLUT's if it is one of the first 256.
void characterTyped(WPARAM character, LPARAM flags)
{
    if (glutLoop.keyboard != nullptr && character < 256 && !(glut.ignoreKeyRepeat && (flags & (1L << 30)) != 0)) {
        const POINT point = pointerInClient();
        withModifiers([&] { glutLoop.keyboard(static_cast<unsigned char>(character), point.x, point.y); });
    }
}

void keyDown(WPARAM key, LPARAM flags)
{
    if (glut.ignoreKeyRepeat && (flags & (1L << 30)) != 0) {
        return;
    }
    const POINT point = pointerInClient();
    if (key == VK_DELETE) {
        if (glutLoop.keyboard != nullptr) {
            withModifiers([&] { glutLoop.keyboard(127, point.x, point.y); });
        }
        return;
    }
    const int special = specialKey(key, flags);
    if (special != 0 && glutLoop.special != nullptr) {
        withModifiers([&] { glutLoop.special(special, point.x, point.y); });
    }
}

void keyUp(WPARAM key, LPARAM flags)
{
    const POINT point = pointerInClient();
    const int special = key == VK_DELETE ? 0 : specialKey(key, flags);
    if (special != 0) {
        if (glutLoop.specialUp != nullptr) {
            withModifiers([&] { glutLoop.specialUp(special, point.x, point.y); });
        }
        return;
    }
    if (glutLoop.keyboardUp != nullptr) {
        const unsigned char typed = releasedCharacter(key, flags);
        if (typed != 0) {
            withModifiers([&] { glutLoop.keyboardUp(typed, point.x, point.y); });
        }
    }
}

// The buttons a mouse message says are down, after it.
constexpr WPARAM anyButton = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON;

// A button's press or release, from its message; a button with a menu
// attached opens it instead, and its press reaches no callback. A press
// takes the pointer's capture, so that the release comes here wherever it
// is; the message that shows no button down any more gives it back, a move
// as well as a release, so that a release another loop took (a menu's)
// leaves no capture behind that would keep the frame from being sized.
void mouseButton(UINT message, WPARAM buttons, LPARAM lParam)
{
    const int button = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP   ? GLUT_LEFT_BUTTON
                       : message == WM_MBUTTONDOWN || message == WM_MBUTTONUP ? GLUT_MIDDLE_BUTTON
                                                                              : GLUT_RIGHT_BUTTON;
    const int state = message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_RBUTTONDOWN ? GLUT_DOWN : GLUT_UP;
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (button <= GLUT_RIGHT_BUTTON && glut.buttonMenus[button] >= 0) {
        if (state == GLUT_DOWN) {
            ClientToScreen(glut.window, &point);
            popUpMenu(glut.buttonMenus[button], point, false, button == GLUT_RIGHT_BUTTON ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON);
        }
        return;
    }
    if (state == GLUT_DOWN && GetCapture() != glut.window) {
        SetCapture(glut.window);
    } else if (state == GLUT_UP && (buttons & anyButton) == 0 && GetCapture() == glut.window) {
        ReleaseCapture();
    }
    if (glutLoop.mouse != nullptr) {
        withModifiers([&] { glutLoop.mouse(button, state, point.x, point.y); });
    }
}

void pointerMoved(WPARAM buttons, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    if (!glut.pointerInside) {
        glut.pointerInside = true;
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, glut.window, 0};
        TrackMouseEvent(&track);
        if (glutLoop.entry != nullptr) {
            glutLoop.entry(GLUT_ENTERED);
        }
    }
    if ((buttons & anyButton) == 0 && GetCapture() == glut.window) {
        ReleaseCapture();
    }
    if ((buttons & anyButton) != 0) {
        if (glutLoop.motion != nullptr) {
            glutLoop.motion(x, y);
        }
    } else if (glutLoop.passiveMotion != nullptr) {
        glutLoop.passiveMotion(x, y);
    }
}

// The wheel: the wheel callback, else buttons 3 (away) and 4 (towards), a
// press and a release a notch, as freeglut gives it.
void wheelTurned(WPARAM wParam, LPARAM lParam)
{
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(glut.window, &point); // the wheel's position is the screen's
    const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
        const int direction = notches > 0 ? 1 : -1;
        withModifiers([&] {
            if (glutLoop.mouseWheel != nullptr) {
                glutLoop.mouseWheel(0, direction, point.x, point.y);
            } else if (glutLoop.mouse != nullptr) {
                const int button = direction > 0 ? 3 : 4;
                glutLoop.mouse(button, GLUT_DOWN, point.x, point.y);
                glutLoop.mouse(button, GLUT_UP, point.x, point.y);
            }
        });
    }
}

// Windows' own cursors, named as MAKEINTRESOURCE numbers.
LPCWSTR systemCursor(LPSTR id) { return reinterpret_cast<LPCWSTR>(id); }

// GLUT's cursors as Windows' own; the arrow for the rest.
struct CursorShape {
    int glut;
    LPSTR shape;
};

const CursorShape cursorShapes[] = {
    {GLUT_CURSOR_INFO, IDC_HAND},
    {GLUT_CURSOR_DESTROY, IDC_NO},
    {GLUT_CURSOR_HELP, IDC_HELP},
    {GLUT_CURSOR_CYCLE, IDC_SIZEALL},
    {GLUT_CURSOR_SPRAY, IDC_CROSS},
    {GLUT_CURSOR_WAIT, IDC_WAIT},
    {GLUT_CURSOR_TEXT, IDC_IBEAM},
    {GLUT_CURSOR_CROSSHAIR, IDC_CROSS},
    {GLUT_CURSOR_FULL_CROSSHAIR, IDC_CROSS},
    {GLUT_CURSOR_UP_DOWN, IDC_SIZENS},
    {GLUT_CURSOR_TOP_SIDE, IDC_SIZENS},
    {GLUT_CURSOR_BOTTOM_SIDE, IDC_SIZENS},
    {GLUT_CURSOR_LEFT_RIGHT, IDC_SIZEWE},
    {GLUT_CURSOR_LEFT_SIDE, IDC_SIZEWE},
    {GLUT_CURSOR_RIGHT_SIDE, IDC_SIZEWE},
    {GLUT_CURSOR_TOP_LEFT_CORNER, IDC_SIZENWSE},
    {GLUT_CURSOR_BOTTOM_RIGHT_CORNER, IDC_SIZENWSE},
    {GLUT_CURSOR_TOP_RIGHT_CORNER, IDC_SIZENESW},
    {GLUT_CURSOR_BOTTOM_LEFT_CORNER, IDC_SIZENESW},
};

LPCWSTR cursorShape(int cursor)
{
    const auto* shape =
        std::find_if(std::begin(cursorShapes), std::end(cursorShapes), [&](const CursorShape& row) { return row.glut == cursor; });
    return systemCursor(shape != std::end(cursorShapes) ? shape->shape : IDC_ARROW);
}

std::int64_t elapsedMilliseconds()
{
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    if (glut.ticksPerSecond.QuadPart == 0) {
        return 0;
    }
    return (now.QuadPart - glut.start.QuadPart) * 1000 / glut.ticksPerSecond.QuadPart;
}

// One turn of GLUT's loop: the timers that are due, then, unless the window
// is minimised, the frame: minimised, nothing is drawn and the scene waits at
// its frame.
void turn()
{
    glutLoopRunTimers();
    if (!IsIconic(glut.window)) {
        glutLoopTurn();
    }
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) { // minimised, the client measures 0 x 0
            glutLoopResize(LOWORD(lParam), HIWORD(lParam));
        }
        if (IsWindowVisible(window)) {
            glutLoopSetStatus(wParam == SIZE_MINIMIZED ? GLUT_HIDDEN : GLUT_FULLY_RETAINED);
        }
        return 0;
    case WM_SHOWWINDOW:
        glutLoopSetStatus(wParam != 0 && !IsIconic(window) ? GLUT_FULLY_RETAINED : GLUT_HIDDEN);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_DPICHANGED: {
        // Moved to a monitor of another scale: take the size Windows suggests,
        // GLUT's size at the new scale. WM_SIZE follows.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        glutLoop.redisplay = true;
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // GL paints every pixel
    // The popup menu and moving or sizing the window run loops of their own,
    // away from glutMainLoop: a timer keeps the frames coming meanwhile.
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
        SetTimer(window, modalLoopTimer, USER_TIMER_MINIMUM, nullptr);
        return 0;
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
        KillTimer(window, modalLoopTimer);
        return 0;
    case WM_TIMER:
        if (wParam == modalLoopTimer) {
            turn();
        }
        return 0;
    case WM_CHAR:
        characterTyped(wParam, lParam);
        return 0;
    case WM_SYSCHAR: // typed with Alt: GLUT's too, then Windows' own (Alt+Space)
        characterTyped(wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    // Then on to Windows' own handling: Alt+F4, Shift+F10 and the menu key.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        keyDown(wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        keyUp(wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        mouseButton(message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        pointerMoved(wParam, lParam);
        return 0;
    case WM_MOUSELEAVE:
        glut.pointerInside = false;
        if (glutLoop.entry != nullptr) {
            glutLoop.entry(GLUT_LEFT);
        }
        return 0;
    case WM_MOUSEWHEEL:
        wheelTurned(wParam, lParam);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(glut.cursor == GLUT_CURSOR_NONE ? nullptr : LoadCursorW(nullptr, cursorShape(glut.cursor)));
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_CONTEXTMENU:
        // Shift+F10 or the menu key open the right button's menu; the
        // mouse's menu opened on the press.
        if (lParam == -1) {
            POINT corner = {0, 0};
            ClientToScreen(window, &corner);
            popUpMenu(glut.buttonMenus[GLUT_RIGHT_BUTTON], corner, true, 0);
        }
        return 0;
    case WM_CLOSE:
        // The title bar's close box or Alt+F4: freeglut ends the program
        // here, after its close callback.
        if (glutLoop.close != nullptr) {
            glutLoop.close();
        }
        std::exit(0);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void createContext()
{
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | ((glut.displayMode & GLUT_DOUBLE) != 0 ? PFD_DOUBLEBUFFER : 0);
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    wanted.cAlphaBits = (glut.displayMode & GLUT_ALPHA) != 0 ? 8 : 0;
    wanted.cDepthBits = (glut.displayMode & GLUT_DEPTH) != 0 ? 24 : 0;
    wanted.cStencilBits = (glut.displayMode & GLUT_STENCIL) != 0 ? 8 : 0;
    wanted.cAccumBits = (glut.displayMode & GLUT_ACCUM) != 0 ? 64 : 0;
    wanted.iLayerType = PFD_MAIN_PLANE;

    // Before the pixel format, which Windows takes from opengl32.dll too.
    const std::string failed = loadGlEntryPoints();
    if (!failed.empty()) {
        fail(noOpenGl, failed.c_str());
    }
    glut.dc = orFail(noWindow, "GetDC", [] { return GetDC(glut.window); });
    const int format = orFail(noOpenGl, "ChoosePixelFormat", [&] { return ChoosePixelFormat(glut.dc, &wanted); });
    PIXELFORMATDESCRIPTOR got = {};
    orFail(noOpenGl, "DescribePixelFormat", [&] { return DescribePixelFormat(glut.dc, format, sizeof got, &got); });
    const bool enough = (got.dwFlags & PFD_SUPPORT_OPENGL) != 0 &&
                        ((wanted.dwFlags & PFD_DOUBLEBUFFER) == 0 || (got.dwFlags & PFD_DOUBLEBUFFER) != 0) &&
                        (wanted.cDepthBits == 0 || got.cDepthBits != 0) && (wanted.cStencilBits == 0 || got.cStencilBits != 0);
    orFail(noOpenGl, "finding a pixel format with OpenGL and the buffers the display mode asks for", [&] { return enough; });
    orFail(noOpenGl, "SetPixelFormat", [&] { return SetPixelFormat(glut.dc, format, &got); });
    glut.format = got;
    glut.context = orFail(noOpenGl, "wglCreateContext", [] { return wglCreateContext(glut.dc); });
    orFail(noOpenGl, "wglMakeCurrent", [] { return wglMakeCurrent(glut.dc, glut.context); });
    orFail(noOpenGl, "glGetString(GL_VERSION)", [] { return glGetString(GL_VERSION) != nullptr; });
}

// The options of this platform's table, taken out of argv as freeglut does.
void takeGlutOptions(int* argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const GlutOption* option = findPlatformGlutOption(argv[i]);
        if (option == nullptr) {
            argv[kept++] = argv[i];
            continue;
        }
        glut.iconic = glut.iconic || std::strcmp(option->name, "-iconic") == 0;
        if (option->takesValue && i + 1 < *argc) {
            ++i;
        }
    }
    if (kept < *argc) {
        argv[kept] = nullptr;
    }
    *argc = kept;
}

} // namespace

extern "C" {

void glutInitDisplayMode(unsigned int mode) { glut.displayMode = mode; }

void glutInit(int* argc, char** argv)
{
    QueryPerformanceFrequency(&glut.ticksPerSecond);
    QueryPerformanceCounter(&glut.start);
    glutLoop.clock = elapsedMilliseconds;
    takeGlutOptions(argc, argv);
}

void glutInitWindowPosition(int x, int y)
{
    glut.x = x;
    glut.y = y;
}

void glutInitWindowSize(int width, int height)
{
    glut.width = glut.initWidth = width;
    glut.height = glut.initHeight = height;
}

int glutCreateWindow(const char* title)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconW(instance, L"ORBITKA");
    windowClass.lpszClassName = L"OrbitkaGlutWindow";
    orFail(noWindow, "RegisterClassEx", [&] { return RegisterClassExW(&windowClass); });

    // The position is the frame's, so that the title bar is on the screen;
    // the size is the client area's, known once the window's monitor is.
    const int x = glut.x >= 0 ? glut.x : CW_USEDEFAULT;
    const int y = glut.y >= 0 ? glut.y : CW_USEDEFAULT;
    glut.window = orFail(noWindow, "CreateWindowEx", [&] {
        return CreateWindowExW(0, windowClass.lpszClassName, utf16(title).c_str(), windowStyle, x, y, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                               nullptr, instance, nullptr);
    });
    const RECT frame = frameAt(windowDpi(glut.window));
    orFail(noWindow, "SetWindowPos",
           [&] { return SetWindowPos(glut.window, nullptr, 0, 0, frame.right, frame.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); });
    createContext();
    RECT client = {0, 0, 0, 0};
    GetClientRect(glut.window, &client);
    glutLoopResize(client.right, client.bottom);
    ShowWindow(glut.window, glut.iconic ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
    UpdateWindow(glut.window);
    return 1;
}

void glutSwapBuffers()
{
    if (glut.dc != nullptr) {
        SwapBuffers(glut.dc);
    }
}

int glutCreateMenu(void (*callback)(int))
{
    Menu menu;
    menu.callback = callback;
    menu.handle = orFail(noWindow, "CreatePopupMenu", [] { return CreatePopupMenu(); });
    glut.menus.push_back(std::move(menu));
    glut.currentMenu = static_cast<int>(glut.menus.size()) - 1;
    return glut.currentMenu + 1;
}

void glutDestroyMenu(int number)
{
    Menu* menu = menuOf(number);
    if (menu == nullptr) {
        return;
    }
    DestroyMenu(menu->handle);
    *menu = Menu();
    std::replace(std::begin(glut.buttonMenus), std::end(glut.buttonMenus), number - 1, -1);
    glut.currentMenu = glut.currentMenu == number - 1 ? -1 : glut.currentMenu;
    // Entries that opened it open nothing now.
    for (std::size_t i = 0; i < glut.menus.size(); ++i) {
        if (glut.menus[i].callback != nullptr) {
            rebuildMenu(i);
        }
    }
}

int glutGetMenu() { return glut.currentMenu + 1; }

void glutSetMenu(int number)
{
    if (menuOf(number) != nullptr) {
        glut.currentMenu = number - 1;
    }
}

namespace {

Menu* currentMenu() { return menuOf(glut.currentMenu + 1); }

// GLUT numbers a menu's items from 1.
MenuEntry* itemOf(Menu& menu, int item)
{
    return item >= 1 && static_cast<std::size_t>(item) <= menu.entries.size() ? &menu.entries[static_cast<std::size_t>(item) - 1] : nullptr;
}

void setEntry(int item, const char* label, int value, int submenu)
{
    Menu* menu = currentMenu();
    MenuEntry* entry = menu != nullptr ? itemOf(*menu, item) : nullptr;
    if (entry == nullptr) {
        return;
    }
    *entry = {utf16(label), value, submenu};
    rebuildMenu(static_cast<std::size_t>(glut.currentMenu));
}

void addEntry(const char* label, int value, int submenu)
{
    Menu* menu = currentMenu();
    if (menu == nullptr || menu->entries.size() >= menuCommandStride) {
        return;
    }
    menu->entries.push_back({utf16(label), value, submenu});
    rebuildMenu(static_cast<std::size_t>(glut.currentMenu));
}

} // namespace

// Labels are UTF-8, converted once to the UTF-16 that Windows menus show.
void glutAddMenuEntry(const char* label, int value) { addEntry(label, value, 0); }
void glutAddSubMenu(const char* label, int submenu) { addEntry(label, 0, menuOf(submenu) != nullptr ? submenu : 0); }
void glutChangeToMenuEntry(int item, const char* label, int value) { setEntry(item, label, value, 0); }
void glutChangeToSubMenu(int item, const char* label, int submenu) { setEntry(item, label, 0, menuOf(submenu) != nullptr ? submenu : 0); }

void glutRemoveMenuItem(int item)
{
    Menu* menu = currentMenu();
    if (menu == nullptr || itemOf(*menu, item) == nullptr) {
        return;
    }
    menu->entries.erase(menu->entries.begin() + (item - 1));
    rebuildMenu(static_cast<std::size_t>(glut.currentMenu));
}

void glutAttachMenu(int button)
{
    if (button >= GLUT_LEFT_BUTTON && button <= GLUT_RIGHT_BUTTON && currentMenu() != nullptr) {
        glut.buttonMenus[button] = glut.currentMenu;
    }
}

void glutDetachMenu(int button)
{
    if (button >= GLUT_LEFT_BUTTON && button <= GLUT_RIGHT_BUTTON) {
        glut.buttonMenus[button] = -1;
    }
}

int glutGetWindow() { return glut.window != nullptr ? 1 : 0; }
void glutSetWindow(int /*window*/) {} // there is only the one

// GLUT's one window gone: the program ends, as freeglut's does by default.
void glutDestroyWindow(int /*window*/) { std::exit(0); }

void glutSetWindowTitle(const char* title)
{
    if (glut.window != nullptr) {
        SetWindowTextW(glut.window, utf16(title).c_str());
    }
}

// Windows shows the one title, minimised or not.
void glutSetIconTitle(const char* title)
{
    if (glut.window != nullptr && IsIconic(glut.window)) {
        SetWindowTextW(glut.window, utf16(title).c_str());
    }
}

void glutPositionWindow(int x, int y)
{
    if (glut.window == nullptr) {
        return;
    }
    if (glut.fullScreen) {
        glutLeaveFullScreen();
    }
    SetWindowPos(glut.window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The client area to width x height in logical pixels, at the window's scale.
void glutReshapeWindow(int width, int height)
{
    if (glut.window == nullptr || width <= 0 || height <= 0) {
        return;
    }
    if (glut.fullScreen) {
        glutLeaveFullScreen();
    }
    glut.width = width;
    glut.height = height;
    const RECT frame = frameAt(windowDpi(glut.window));
    SetWindowPos(glut.window, nullptr, 0, 0, frame.right, frame.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void glutShowWindow()
{
    if (glut.window != nullptr) {
        ShowWindow(glut.window, SW_SHOWNORMAL);
    }
}

void glutHideWindow()
{
    if (glut.window != nullptr) {
        ShowWindow(glut.window, SW_HIDE);
    }
}

void glutIconifyWindow()
{
    if (glut.window != nullptr) {
        ShowWindow(glut.window, SW_MINIMIZE);
    }
}

void glutPopWindow()
{
    if (glut.window != nullptr) {
        SetWindowPos(glut.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void glutPushWindow()
{
    if (glut.window != nullptr) {
        SetWindowPos(glut.window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// The whole of the window's monitor, with no frame; leaving it, the frame
// and place it had.
void glutFullScreen()
{
    if (glut.window == nullptr || glut.fullScreen) {
        return;
    }
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(glut.window, &glut.windowedFrame) ||
        !GetMonitorInfoW(MonitorFromWindow(glut.window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    glut.fullScreen = true;
    SetWindowLongPtrW(glut.window, GWL_STYLE, static_cast<LONG_PTR>((windowStyle & ~WS_OVERLAPPEDWINDOW) | WS_POPUP | WS_VISIBLE));
    const RECT& screen = monitor.rcMonitor;
    SetWindowPos(glut.window, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top, SWP_FRAMECHANGED);
}

void glutLeaveFullScreen()
{
    if (glut.window == nullptr || !glut.fullScreen) {
        return;
    }
    glut.fullScreen = false;
    SetWindowLongPtrW(glut.window, GWL_STYLE, static_cast<LONG_PTR>(windowStyle | WS_VISIBLE));
    const RECT& frame = glut.windowedFrame;
    SetWindowPos(glut.window, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
}

void glutFullScreenToggle()
{
    if (glut.fullScreen) {
        glutLeaveFullScreen();
    } else {
        glutFullScreen();
    }
}

void glutSetCursor(int cursor)
{
    glut.cursor = cursor;
    POINT point = {0, 0};
    RECT client = {0, 0, 0, 0};
    if (glut.window != nullptr && GetCursorPos(&point) && ScreenToClient(glut.window, &point) && GetClientRect(glut.window, &client) &&
        PtInRect(&client, point)) {
        SetCursor(cursor == GLUT_CURSOR_NONE ? nullptr : LoadCursorW(nullptr, cursorShape(cursor)));
    }
}

void glutWarpPointer(int x, int y)
{
    POINT point = {x, y};
    if (glut.window != nullptr && ClientToScreen(glut.window, &point)) {
        SetCursorPos(point.x, point.y);
    }
}

void glutIgnoreKeyRepeat(int ignore) { glut.ignoreKeyRepeat = ignore != 0; }

// Windows' key repeat is the user's setting, for every program: GLUT's
// global switch is kept to this window, as ignoring repeats.
void glutSetKeyRepeat(int repeatMode) { glut.ignoreKeyRepeat = repeatMode == GLUT_KEY_REPEAT_OFF; }

int glutGetModifiers() { return glut.modifiers; }

int glutGet(GLenum what)
{
    const PIXELFORMATDESCRIPTOR& format = glut.format;
    switch (what) {
    case GLUT_WINDOW_X:
    case GLUT_WINDOW_Y: {
        POINT origin = {0, 0};
        if (glut.window != nullptr) {
            ClientToScreen(glut.window, &origin);
        }
        return what == GLUT_WINDOW_X ? origin.x : origin.y;
    }
    case GLUT_WINDOW_WIDTH:
        return glutLoop.width;
    case GLUT_WINDOW_HEIGHT:
        return glutLoop.height;
    case GLUT_WINDOW_BUFFER_SIZE:
        return format.cColorBits + format.cAlphaBits;
    case GLUT_WINDOW_STENCIL_SIZE:
        return format.cStencilBits;
    case GLUT_WINDOW_DEPTH_SIZE:
        return format.cDepthBits;
    case GLUT_WINDOW_RED_SIZE:
        return format.cRedBits;
    case GLUT_WINDOW_GREEN_SIZE:
        return format.cGreenBits;
    case GLUT_WINDOW_BLUE_SIZE:
        return format.cBlueBits;
    case GLUT_WINDOW_ALPHA_SIZE:
        return format.cAlphaBits;
    case GLUT_WINDOW_ACCUM_RED_SIZE:
        return format.cAccumRedBits;
    case GLUT_WINDOW_ACCUM_GREEN_SIZE:
        return format.cAccumGreenBits;
    case GLUT_WINDOW_ACCUM_BLUE_SIZE:
        return format.cAccumBlueBits;
    case GLUT_WINDOW_ACCUM_ALPHA_SIZE:
        return format.cAccumAlphaBits;
    case GLUT_WINDOW_DOUBLEBUFFER:
        return (format.dwFlags & PFD_DOUBLEBUFFER) != 0 ? 1 : 0;
    case GLUT_WINDOW_RGBA:
        return 1;
    case GLUT_WINDOW_PARENT:
    case GLUT_WINDOW_NUM_CHILDREN:
    case GLUT_WINDOW_COLORMAP_SIZE:
    case GLUT_WINDOW_NUM_SAMPLES:
    case GLUT_WINDOW_STEREO:
        return 0;
    case GLUT_WINDOW_CURSOR:
        return glut.cursor;
    case GLUT_WINDOW_FORMAT_ID:
        return glut.dc != nullptr ? GetPixelFormat(glut.dc) : 0;
    case GLUT_SCREEN_WIDTH:
        return GetSystemMetrics(SM_CXSCREEN);
    case GLUT_SCREEN_HEIGHT:
        return GetSystemMetrics(SM_CYSCREEN);
    case GLUT_SCREEN_WIDTH_MM:
    case GLUT_SCREEN_HEIGHT_MM: {
        const HDC screen = GetDC(nullptr);
        const int millimetres = screen != nullptr ? GetDeviceCaps(screen, what == GLUT_SCREEN_WIDTH_MM ? HORZSIZE : VERTSIZE) : 0;
        if (screen != nullptr) {
            ReleaseDC(nullptr, screen);
        }
        return millimetres;
    }
    case GLUT_MENU_NUM_ITEMS: {
        const Menu* menu = currentMenu();
        return menu != nullptr ? static_cast<int>(menu->entries.size()) : 0;
    }
    case GLUT_DISPLAY_MODE_POSSIBLE:
        return (glut.displayMode & (GLUT_INDEX | GLUT_STEREO | GLUT_MULTISAMPLE)) == 0 ? 1 : 0;
    case GLUT_INIT_WINDOW_X:
        return glut.x;
    case GLUT_INIT_WINDOW_Y:
        return glut.y;
    case GLUT_INIT_WINDOW_WIDTH:
        return glut.initWidth;
    case GLUT_INIT_WINDOW_HEIGHT:
        return glut.initHeight;
    case GLUT_INIT_DISPLAY_MODE:
        return static_cast<int>(glut.displayMode);
    case GLUT_ELAPSED_TIME:
        return static_cast<int>(elapsedMilliseconds());
    case GLUT_FULL_SCREEN:
        return glut.fullScreen ? 1 : 0;
    default:
        return -1; // as freeglut answers what it does not know
    }
}

int glutDeviceGet(GLenum what)
{
    switch (what) {
    case GLUT_HAS_KEYBOARD:
        return 1;
    case GLUT_HAS_MOUSE:
        return GetSystemMetrics(SM_MOUSEPRESENT) != 0 ? 1 : 0;
    case GLUT_NUM_MOUSE_BUTTONS:
        return GetSystemMetrics(SM_CMOUSEBUTTONS);
    default:
        return -1;
    }
}

// Whether the current context's GL_EXTENSIONS names the extension whole.
int glutExtensionSupported(const char* name)
{
    const auto* listed = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::size_t length = name != nullptr ? std::strlen(name) : 0;
    if (listed == nullptr || length == 0 || std::strchr(name, ' ') != nullptr) {
        return 0;
    }
    for (const char* at = std::strstr(listed, name); at != nullptr; at = std::strstr(at + 1, name)) {
        if ((at == listed || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) {
            return 1;
        }
    }
    return 0;
}

namespace {

// The messages waiting, each to its window.
void dispatchMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            std::exit(0);
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

// Messages first; then the timers due, a reshape if the size changed, a
// redisplay if one is pending, and the idle callback whenever no message is
// waiting. With nothing to do, or minimised, it waits for a message or the
// next timer.
void glutMainLoop()
{
    while (!glut.leaving) {
        dispatchMessages();
        turn();
        if (!glut.leaving && (IsIconic(glut.window) || (glutLoop.idle == nullptr && !glutLoop.redisplay))) {
            const std::int64_t wait = glutLoopTimerWait();
            if (wait < 0) {
                WaitMessage();
            } else if (wait > 0) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait), QS_ALLINPUT);
            }
        }
    }
    std::exit(0); // freeglut's default once the loop is left
}

// One pass of the loop, for a program that runs its own.
void glutMainLoopEvent()
{
    dispatchMessages();
    turn();
}

void glutLeaveMainLoop() { glut.leaving = true; }

} // extern "C"

// The choice of one as Windows shows radio items (MFT_RADIOCHECK): a bullet
// beside the current entry, and to screen readers a checked item among
// radio items. Its entries are consecutive in the menu.
void platformMarkMenuChoice(int choiceCount, int current)
{
    if (glut.currentMenu < 0) {
        return;
    }
    const Menu& menu = glut.menus[static_cast<std::size_t>(glut.currentMenu)];
    UINT first = 0;
    UINT last = 0;
    UINT checked = 0;
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
        const int value = menu.entries[i].value;
        if (value < 0 || value >= choiceCount) {
            continue;
        }
        const UINT command = menuCommand(static_cast<std::size_t>(glut.currentMenu), i);
        first = first == 0 ? command : first;
        last = command;
        checked = value == current ? command : checked;
    }
    if (checked != 0) {
        CheckMenuRadioItem(menu.handle, first, last, checked, MF_BYCOMMAND);
    }
}
