// A DLL as someone would plant it beside a program, under the name of a DLL
// that the program or Windows loads: loaded, it leaves NAME.ran beside
// itself (glu32.dll.ran for glu32.dll), and does nothing else. The checks
// copy it under each name and look for the marks.

#include <windows.h>

#include <string>

// NOLINTNEXTLINE(readability-identifier-naming): the name Windows calls
extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        std::wstring path(MAX_PATH, L'\0');
        const DWORD length = GetModuleFileNameW(self, path.data(), MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            path.resize(length);
            const HANDLE mark =
                CreateFileW((path + L".ran").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (mark != INVALID_HANDLE_VALUE) {
                CloseHandle(mark);
            }
        }
    }
    return TRUE;
}
