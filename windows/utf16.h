#pragma once

// UTF-8, as the program and its arguments speak, to the UTF-16 of Windows' W
// functions and back. A byte that is not UTF-8 becomes U+FFFD.

#include <windows.h>

#include <string>

inline std::wstring utf16(const char* utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 1) {
        return {};
    }
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), length) != length) {
        return {};
    }
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

inline std::string utf8(const wchar_t* utf16)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return {};
    }
    std::string out(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), length, nullptr, nullptr) != length) {
        return {};
    }
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}
