// Runs a program as Explorer does, with no standard handles, and reports the
// message box it shows:
//
//   without_console PROGRAM [ARGUMENT...]
//
// prints the box's title and its text (UTF-8) on standard output, answers
// the box with OK, and ends with the program's exit status. Ends with 125 if
// no box showed within 20 seconds (the program is then ended), 126 if the
// program did not start.

#include "windows/utf16.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD process;
    HWND box;
};

BOOL CALLBACK findBox(HWND window, LPARAM data)
{
    Search& search = *reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (owner == search.process && IsWindowVisible(window) != FALSE && std::wstring(className) == L"#32770") {
        search.box = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring quoted(const char* argument) { return L"\"" + utf16(argument) + L"\""; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: without_console PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    std::wstring commandLine = quoted(argv[1]);
    for (int i = 2; i < argc; ++i) {
        commandLine += L" " + quoted(argv[i]);
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES; // and every handle null
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "without_console: %s did not start (Windows error %lu)\n", argv[1], GetLastError());
        return 126;
    }
    Search search = {process.dwProcessId, nullptr};
    for (int tries = 0; tries < 200 && search.box == nullptr; ++tries) {
        if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) {
            break;
        }
        EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
    }
    if (search.box == nullptr) {
        std::fputs("without_console: no message box\n", stderr);
        TerminateProcess(process.hProcess, 125);
        WaitForSingleObject(process.hProcess, INFINITE);
        return 125;
    }
    wchar_t title[64] = {};
    GetWindowTextW(search.box, title, 64);
    std::wstring text(4096, L'\0');
    text.resize(
        static_cast<std::size_t>(GetDlgItemTextW(search.box, 0xFFFF, text.data(), static_cast<int>(text.size())))); // the box's text
    std::printf("%s\n%s\n", utf8(title).c_str(), utf8(text.c_str()).c_str());
    std::fflush(stdout);
    PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
