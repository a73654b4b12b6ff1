#pragma once

// Windows' own DLLs from System32 only. A DLL that is not one of Windows'
// KnownDLLs (opengl32.dll, glu32.dll, and what Windows itself loads on a
// program's behalf: uxtheme.dll, dwmapi.dll, version.dll ...) would else be
// looked for in the program's folder first, where whoever can write there
// could plant one that runs as the user. system_dlls.cpp makes System32 the
// process's only place for DLLs before main; orbitka.exe and orbitka.com
// both link it, and import nothing directly but KnownDLLs.

#include <windows.h>

// The DLL from System32, or null (GetLastError says why).
HMODULE systemDll(const wchar_t* name);
