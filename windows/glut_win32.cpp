// The GLUT functions Orbitka calls, over Win32 and WGL: one window with an
// RGB, double-buffered pixel format and a depth buffer, keyboard, idle,
// display and reshape callbacks, a native popup menu on the right button, and
// a main loop that never returns. Every Win32 and WGL call that can fail is
// checked: without a usable OpenGL the program says what failed and ends with
// status 1, as freeglut does natively.

#include "app/platform.h"
#include "glut/glut_loop.h"

#include <GL/glut.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned int glutDouble = GLUT_DOUBLE;
constexpr unsigned int glutDepth = GLUT_DEPTH;
constexpr UINT firstMenuCommand = 1; // TrackPopupMenu returns 0 for no choice

struct MenuEntry {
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
    int x = -1, y = -1;            // client area's place; -1: let Windows choose
    int width = 300, height = 300; // client area's size
    bool iconic = false;
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    std::vector<Menu> menus;
    int currentMenu = -1;
    int rightButtonMenu = -1;
};

Glut glut;

[[noreturn]] void fail(const char* what)
{
    const DWORD error = GetLastError();
    char text[512];
    if (error != 0) {
        std::snprintf(text, sizeof text, "orbitka: no OpenGL window: %s (Windows error %lu)\n", what, error);
    } else {
        std::snprintf(text, sizeof text, "orbitka: no OpenGL window: %s\n", what);
    }
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (err != nullptr && err != INVALID_HANDLE_VALUE && WriteFile(err, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr)) {
        std::exit(1);
    }
    MessageBoxA(nullptr, text, "Orbitka", MB_OK | MB_ICONERROR); // started without a console to tell
    std::exit(1);
}

std::wstring widened(const char* utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    if (length <= 0) {
        return std::wstring(L"?");
    }
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, out.data(), length);
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

POINT pointerInClient()
{
    POINT point = {0, 0};
    GetCursorPos(&point);
    ScreenToClient(glut.window, &point);
    return point;
}

// Opens the right button's menu at the pointer. Opened on the press, the
// popup tracks the button: releasing over an entry chooses it, and a quick
// click leaves it open for a second click. Escape or a click outside closes
// it without a choice.
void popUpMenu(LPARAM where)
{
    if (glut.rightButtonMenu < 0) {
        return;
    }
    const Menu& menu = glut.menus[static_cast<std::size_t>(glut.rightButtonMenu)];
    POINT point = {static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
    ClientToScreen(glut.window, &point);
    SetForegroundWindow(glut.window);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu.handle, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                         point.x, point.y, 0, glut.window, nullptr));
    PostMessageW(glut.window, WM_NULL, 0, 0); // as the documentation asks after a popup
    if (chosen >= firstMenuCommand && chosen - firstMenuCommand < menu.entries.size() && menu.callback != nullptr) {
        menu.callback(menu.entries[chosen - firstMenuCommand].value);
    }
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // A minimised window reports 0 x 0; the program's reshape copes.
        glutLoopResize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        glutLoop.redisplay = true;
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // GL paints every pixel
    case WM_CHAR:
        if (glutLoop.keyboard != nullptr && wParam < 256) {
            const POINT point = pointerInClient();
            glutLoop.keyboard(static_cast<unsigned char>(wParam), point.x, point.y);
        }
        return 0;
    case WM_RBUTTONDOWN:
        popUpMenu(lParam);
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
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | ((glut.displayMode & glutDouble) != 0 ? PFD_DOUBLEBUFFER : 0);
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    wanted.cDepthBits = (glut.displayMode & glutDepth) != 0 ? 24 : 0;
    wanted.iLayerType = PFD_MAIN_PLANE;

    glut.dc = GetDC(glut.window);
    if (glut.dc == nullptr) {
        fail("GetDC failed");
    }
    const int format = ChoosePixelFormat(glut.dc, &wanted);
    if (format == 0) {
        fail("no RGB, double-buffered pixel format with a depth buffer (ChoosePixelFormat)");
    }
    PIXELFORMATDESCRIPTOR got = {};
    if (DescribePixelFormat(glut.dc, format, sizeof got, &got) == 0) {
        fail("DescribePixelFormat failed");
    }
    if ((got.dwFlags & PFD_SUPPORT_OPENGL) == 0 || ((wanted.dwFlags & PFD_DOUBLEBUFFER) != 0 && (got.dwFlags & PFD_DOUBLEBUFFER) == 0) ||
        (wanted.cDepthBits != 0 && got.cDepthBits == 0)) {
        fail("the pixel format offered lacks OpenGL, double buffering or a depth buffer");
    }
    if (!SetPixelFormat(glut.dc, format, &got)) {
        fail("SetPixelFormat failed");
    }
    glut.context = wglCreateContext(glut.dc);
    if (glut.context == nullptr) {
        fail("wglCreateContext failed");
    }
    if (!wglMakeCurrent(glut.dc, glut.context)) {
        fail("wglMakeCurrent failed");
    }
    if (glGetString(GL_VERSION) == nullptr) {
        fail("the OpenGL context answers no version");
    }
}

const GlutOption* findGlutOption(const char* argument)
{
    for (std::size_t i = 0; i < platformGlutOptionCount; ++i) {
        if (std::strcmp(argument, platformGlutOptions[i].name) == 0) {
            return &platformGlutOptions[i];
        }
    }
    return nullptr;
}

// The options of this platform's table, taken out of argv as freeglut does.
void takeGlutOptions(int* argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const GlutOption* option = findGlutOption(argv[i]);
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
    if (RegisterClassExW(&windowClass) == 0) {
        fail("RegisterClassEx failed");
    }

    // The position and size are the client area's, as GLUT means them.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    RECT frame = {0, 0, glut.width, glut.height};
    if (!AdjustWindowRectEx(&frame, style, FALSE, 0)) {
        fail("AdjustWindowRectEx failed");
    }
    const int x = glut.x >= 0 ? glut.x + frame.left : CW_USEDEFAULT;
    const int y = glut.y >= 0 ? glut.y + frame.top : CW_USEDEFAULT;
    glut.window = CreateWindowExW(0, windowClass.lpszClassName, widened(title).c_str(), style, x, y, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (glut.window == nullptr) {
        fail("CreateWindowEx failed; is there a display?");
    }
    createContext();
    glutLoopResize(glut.width, glut.height);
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
    menu.handle = CreatePopupMenu();
    if (menu.handle == nullptr) {
        fail("CreatePopupMenu failed");
    }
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
    menu.entries.push_back({widened(label), value});
    const UINT command = firstMenuCommand + static_cast<UINT>(menu.entries.size() - 1);
    if (!AppendMenuW(menu.handle, MF_STRING, command, menu.entries.back().label.c_str())) {
        fail("AppendMenu failed");
    }
}

void glutAttachMenu(int button)
{
    if (button == GLUT_RIGHT_BUTTON) {
        glut.rightButtonMenu = glut.currentMenu;
    }
}

// Messages first; then a reshape if the size changed, a redisplay if one is
// pending, and the idle callback whenever no message is waiting.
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
        glutLoopTurn();
        if (glutLoop.idle == nullptr && !glutLoop.redisplay) {
            WaitMessage();
        }
    }
}

} // extern "C"
