// Does to a window what a user does through the window manager on Windows:
//
//   window_control TITLE size WIDTH HEIGHT   the client area to WIDTH x HEIGHT
//   window_control TITLE minimize|restore
//   window_control TITLE close               as the title bar's close box does
//   window_control TITLE state               prints "minimized" or "normal", and
//                                            the client area as WIDTHxHEIGHT
//   window_control TITLE frame               prints the frame's top-left as
//                                            LEFT TOP, and the client area as
//                                            WIDTHxHEIGHT
//   window_control TITLE client              prints the client area's top-left
//                                            on the screen as LEFT TOP, and its
//                                            size as WIDTHxHEIGHT
//
// The checks run it under Wine beside orbitka.exe, in the same prefix and on
// the same display. Exit status: 0 done, 1 no such window, 2 usage or failure.

#include "windows/utf16.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: window_control TITLE size WIDTH HEIGHT | minimize | restore | close | state | frame | client\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return usage();
    }
    const HWND window = FindWindowW(nullptr, utf16(argv[1]).c_str());
    if (window == nullptr) {
        std::fprintf(stderr, "window_control: no window titled %s\n", argv[1]);
        return 1;
    }
    const char* action = argv[2];
    if (std::strcmp(action, "size") == 0 && argc == 5) {
        RECT frame = {0, 0, std::atoi(argv[3]), std::atoi(argv[4])};
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
        return SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 2;
    }
    if (std::strcmp(action, "minimize") == 0) {
        ShowWindow(window, SW_MINIMIZE);
        return 0;
    }
    if (std::strcmp(action, "restore") == 0) {
        ShowWindow(window, SW_RESTORE);
        return 0;
    }
    if (std::strcmp(action, "state") == 0) {
        RECT client = {0, 0, 0, 0};
        GetClientRect(window, &client);
        std::printf("%s %ldx%ld\n", IsIconic(window) ? "minimized" : "normal", client.right - client.left, client.bottom - client.top);
        return 0;
    }
    if (std::strcmp(action, "frame") == 0) {
        RECT frame = {0, 0, 0, 0};
        RECT client = {0, 0, 0, 0};
        if (!GetWindowRect(window, &frame) || !GetClientRect(window, &client)) {
            return 2;
        }
        std::printf("%ld %ld %ldx%ld\n", frame.left, frame.top, client.right - client.left, client.bottom - client.top);
        return 0;
    }
    if (std::strcmp(action, "client") == 0) {
        RECT client = {0, 0, 0, 0};
        POINT origin = {0, 0};
        if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin)) {
            return 2;
        }
        std::printf("%ld %ld %ldx%ld\n", origin.x, origin.y, client.right - client.left, client.bottom - client.top);
        return 0;
    }
    if (std::strcmp(action, "close") == 0) {
        return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 2;
    }
    return usage();
}
