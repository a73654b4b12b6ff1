// Where this process looks for DLLs: System32 alone (system_dlls.h).

#include "windows/system_dlls.h"

#include <string>

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Windows 8 and later, and Windows 7 with KB2533623, have
// SetDefaultDllDirectories; it is looked up so that the program still starts
// on a Windows 7 without it, where systemDll names each DLL by its full path.
bool searchSystem32Only()
{
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void*>(found));
    return setDefaultDllDirectories != nullptr && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

// Before main, and so before any DLL but the imported ones has loaded: the
// program's static initialisers load none.
const bool searchingSystem32 = searchSystem32Only();

} // namespace

HMODULE systemDll(const wchar_t* name)
{
    if (searchingSystem32) {
        return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    path.resize(length);
    // Its own imports then come from System32 too, the folder it is in.
    return LoadLibraryExW((path + L'\\' + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
