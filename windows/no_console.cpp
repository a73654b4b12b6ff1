// Text for a user with no console. Started from Explorer or a shortcut, or
// typed as orbitka.exe (a GUI program, which cmd.exe neither waits for nor
// lends its console), the program has no standard output or error: what it
// prints there (the help, the version, a refusal, a start-up error) is
// collected in a pipe and shown in a message box titled "Orbitka" when it
// ends. orbitka.com gives it handles to write to (its own, or pipes to its
// console), and then this does nothing. A message box breaks the lines
// itself, in a proportional font: where the text goes to one, it is laid out
// for a window (platformTextLayout).

#include "app/platform.h"
#include "windows/utf16.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Stream {
    FILE* file;
    int descriptor;
    DWORD standard;
    HANDLE collected; // the pipe's read end, or null while the stream has a place of its own
};

Stream streams[] = {{stdout, 1, STD_OUTPUT_HANDLE, nullptr}, {stderr, 2, STD_ERROR_HANDLE, nullptr}};

// The program's few lines fit the pipe many times over, so writing never
// waits for a reader.
constexpr DWORD pipeSize = 64 * 1024;

bool hasPlace(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN; }

std::string drained(HANDLE pipe)
{
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) || available == 0) {
        return {};
    }
    std::string text(available, '\0');
    DWORD read = 0;
    if (!ReadFile(pipe, text.data(), available, &read, nullptr)) {
        return {};
    }
    text.resize(read);
    return text;
}

void showCollected()
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::string text;
    bool error = false;
    for (const Stream& stream : streams) {
        if (stream.collected != nullptr) {
            const std::string part = drained(stream.collected);
            error = error || (stream.file == stderr && !part.empty());
            text += part;
        }
    }
    if (!text.empty()) {
        MessageBoxW(nullptr, utf16(text.c_str()).c_str(), L"Orbitka",
                    MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION));
    }
}

bool collectWhatHasNoPlace()
{
    // cppcheck-suppress shadowVariable ; the namespace's collecting is declared after this function
    bool collecting = false;
    for (Stream& stream : streams) {
        if (hasPlace(GetStdHandle(stream.standard))) {
            continue;
        }
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        if (!CreatePipe(&read, &write, nullptr, pipeSize)) {
            continue;
        }
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(write), _O_WRONLY | _O_TEXT);
        if (descriptor < 0) {
            CloseHandle(read);
            CloseHandle(write);
            continue;
        }
        const bool moved = _dup2(descriptor, stream.descriptor) == 0;
        // Without a handle, msvcrt leaves the stream on descriptor -2 (none),
        // and freopen refuses such a stream: it is pointed at its own again.
        stream.file->_file = stream.descriptor;
        _close(descriptor);
        if (!moved) {
            CloseHandle(read);
            continue;
        }
        stream.collected = read;
        collecting = true;
    }
    if (!collecting || std::atexit(showCollected) != 0) {
        return false;
    }
    platformTextLayout = TextLayout::Window;
    return true;
}

// Before main, which may print at once.
const bool collecting = collectWhatHasNoPlace();

} // namespace
