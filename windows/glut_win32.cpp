// The GLUT functions Orbitka calls, over Win32 and WGL: one window with an
// RGB, double-buffered pixel format and a depth buffer, keyboard, idle,
// display and reshape callbacks, a native popup menu on the right button and
// on the keyboard's menu keys, and a main loop that never returns.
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

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT firstMenuCommand = 1; // TrackPopupMenu returns 0 for no choice
constexpr UINT_PTR modalLoopTimer = 1;
constexpr UINT logicalDpi = USER_DEFAULT_SCREEN_DPI; // 96: GLUT's sizes are at 100 %
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

struct MenuEntry {
    // cppcheck-suppress unusedStructMember ; AppendMenuW reads it, through entries.back()
    std::wstring label;
    int value;
};

struct Menu {
    void (*callback)(int) = nullptr;
    HMENU handle = nullptr;
    std::vector<MenuEntry> entries;
};

// GLUT keeps one record of its state; callbacks take no user data.
struct Glut {
    unsigned int displayMode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH;
    int x = -1, y = -1;            // the frame's top-left; -1: let Windows choose
    int width = 300, height = 300; // the client area, in logical pixels
    bool iconic = false;
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    std::vector<Menu> menus;
    int currentMenu = -1;
    int rightButtonMenu = -1;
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

// Opens the menu at a point on the screen. Opened on the right button's
// press, the popup tracks the button: releasing over an entry chooses it, and
// a quick click leaves it open for a second click. From the keyboard, the
// first entry is selected, as Windows' own context menus do. Escape or a
// click outside closes it without a choice.
void popUpMenu(POINT onScreen, bool fromKeyboard)
{
    if (glut.rightButtonMenu < 0) {
        return;
    }
    const Menu& menu = glut.menus[static_cast<std::size_t>(glut.rightButtonMenu)];
    SetForegroundWindow(glut.window);
    if (fromKeyboard) {
        PostMessageW(glut.window, WM_KEYDOWN, VK_DOWN, 0); // read by the menu's own loop
    }
    // 0 for no choice and for a failure alike: either way nothing is chosen.
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenu(menu.handle, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | (fromKeyboard ? 0 : TPM_RIGHTBUTTON),
                                         onScreen.x, onScreen.y, 0, glut.window, nullptr));
    PostMessageW(glut.window, WM_NULL, 0, 0); // as the documentation asks after a popup
    if (chosen >= firstMenuCommand && chosen - firstMenuCommand < menu.entries.size() && menu.callback != nullptr) {
        menu.callback(menu.entries[chosen - firstMenuCommand].value);
    }
}

// One turn of GLUT's loop, unless the window is minimised: then nothing is
// drawn and the scene waits at its frame.
void turn()
{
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
        return 0;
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
        if (glutLoop.keyboard != nullptr && wParam < 256) {
            const POINT point = pointerInClient();
            glutLoop.keyboard(static_cast<unsigned char>(wParam), point.x, point.y);
        }
        return 0;
    case WM_RBUTTONDOWN: {
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(window, &point);
        popUpMenu(point, false);
        return 0;
    }
    case WM_CONTEXTMENU:
        // Shift+F10 or the menu key; the mouse's menu opened on the press.
        if (lParam == -1) {
            POINT corner = {0, 0};
            ClientToScreen(window, &corner);
            popUpMenu(corner, true);
        }
        return 0;
    case WM_CLOSE:
        // The title bar's close box or Alt+F4: freeglut ends the program here.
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
    wanted.cDepthBits = (glut.displayMode & GLUT_DEPTH) != 0 ? 24 : 0;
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
                        (wanted.cDepthBits == 0 || got.cDepthBits != 0);
    orFail(noOpenGl, "finding a pixel format with OpenGL, double buffering and a depth buffer", [&] { return enough; });
    orFail(noOpenGl, "SetPixelFormat", [&] { return SetPixelFormat(glut.dc, format, &got); });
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

void glutInit(int* argc, char** argv) { takeGlutOptions(argc, argv); }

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

// The label is UTF-8, converted once to the UTF-16 that Windows menus show.
void glutAddMenuEntry(const char* label, int value)
{
    if (glut.currentMenu < 0) {
        return;
    }
    Menu& menu = glut.menus[static_cast<std::size_t>(glut.currentMenu)];
    menu.entries.push_back({utf16(label), value});
    const UINT command = firstMenuCommand + static_cast<UINT>(menu.entries.size() - 1);
    orFail(noWindow, "AppendMenu", [&] { return AppendMenuW(menu.handle, MF_STRING, command, menu.entries.back().label.c_str()); });
}

void glutAttachMenu(int button)
{
    if (button == GLUT_RIGHT_BUTTON) {
        glut.rightButtonMenu = glut.currentMenu;
    }
}

// Messages first; then a reshape if the size changed, a redisplay if one is
// pending, and the idle callback whenever no message is waiting. Minimised,
// it only waits for messages.
void glutMainLoop()
{
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                std::exit(0);
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        turn();
        if (IsIconic(glut.window) || (glutLoop.idle == nullptr && !glutLoop.redisplay)) {
            WaitMessage();
        }
    }
}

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
        const UINT command = firstMenuCommand + static_cast<UINT>(i);
        first = first == 0 ? command : first;
        last = command;
        checked = value == current ? command : checked;
    }
    if (checked != 0) {
        CheckMenuRadioItem(menu.handle, first, last, checked, MF_BYCOMMAND);
    }
}
