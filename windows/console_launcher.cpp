// orbitka.com, the way in from a console. For "orbitka", cmd.exe and
// PowerShell pick orbitka.com before orbitka.exe. orbitka.exe is a GUI
// program: a console neither waits for it nor lends it its handles, so its
// text would go nowhere. This console program starts orbitka.exe from beside
// itself, with the same arguments and its own standard handles, waits for it
// and ends with its status. The console shows UTF-8 meanwhile, as the
// program writes it.
//
// Up to Windows 7, console handles work only in a process attached to the
// console, which orbitka.exe never is: where this launcher's output or error
// is a console, orbitka.exe writes into a pipe instead, and a thread here
// copies what comes on to the console.

#include <windows.h>

#include <atomic>
#include <string>

namespace {

std::atomic<HANDLE> child{nullptr};

// Ctrl+C and Ctrl+Break end orbitka.exe as they would a console program;
// this launcher then ends with its status.
BOOL WINAPI onControl(DWORD event)
{
    if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && child != nullptr) {
        TerminateProcess(child, STATUS_CONTROL_C_EXIT);
        return TRUE;
    }
    return FALSE;
}

// The arguments as typed, after the program's own name (quoted or not).
const wchar_t* argumentsAfterName(const wchar_t* line)
{
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"') {
            ++line;
        }
        return *line == L'"' ? line + 1 : line;
    }
    while (*line != L'\0' && *line != L' ' && *line != L'\t') {
        ++line;
    }
    return line;
}

// An inheritable copy of a standard handle, or null where there is none.
HANDLE inheritable(DWORD standard)
{
    const HANDLE handle = GetStdHandle(standard);
    HANDLE copy = nullptr;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return copy;
}

// A pipe from orbitka.exe to one of this launcher's console handles.
struct Relay {
    HANDLE from = nullptr; // the pipe's read end
    HANDLE to = nullptr;   // the console
    HANDLE thread = nullptr;
};

DWORD WINAPI copyOn(void* data)
{
    const Relay& relay = *static_cast<const Relay*>(data);
    char buffer[4096];
    DWORD got = 0;
    DWORD put = 0;
    while (ReadFile(relay.from, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        // What the console does not take is dropped; the pipe is drained all
        // the same, so that orbitka.exe never waits on it.
        WriteFile(relay.to, buffer, got, &put, nullptr);
    }
    return 0;
}

// orbitka.exe's handle for a standard stream: the write end of a pipe that
// relay is to copy on, where the stream is a console here; else an
// inheritable copy of it.
HANDLE childHandle(DWORD standard, Relay& relay)
{
    const HANDLE own = GetStdHandle(standard);
    DWORD mode = 0;
    if (own != nullptr && own != INVALID_HANDLE_VALUE && GetConsoleMode(own, &mode)) {
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        HANDLE write = nullptr;
        if (CreatePipe(&relay.from, &write, &inherited, 0)) {
            SetHandleInformation(relay.from, HANDLE_FLAG_INHERIT, 0);
            relay.to = own;
            return write;
        }
        relay.from = nullptr;
    }
    return inheritable(standard);
}

void say(const char* text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, lstrlenA(text), &written, nullptr);
}

} // namespace

int main()
{
    std::wstring program(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()))) == program.size()) {
        program.resize(program.size() * 2);
    }
    program.resize(length);
    const std::size_t dot = program.find_last_of(L'.');
    if (length == 0 || dot == std::wstring::npos) {
        say("orbitka: cannot tell where orbitka.exe is\n");
        return 1;
    }
    program.replace(dot, std::wstring::npos, L".exe"); // NOLINT(readability-suspicious-call-argument): npos, to the end
    std::wstring commandLine = L"\"" + program + L"\"" + argumentsAfterName(GetCommandLineW());

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(STD_INPUT_HANDLE);
    Relay relays[2];
    startup.hStdOutput = childHandle(STD_OUTPUT_HANDLE, relays[0]);
    startup.hStdError = childHandle(STD_ERROR_HANDLE, relays[1]);
    const UINT codePage = GetConsoleOutputCP(); // 0 without a console
    if (codePage != 0) {
        SetConsoleOutputCP(CP_UTF8);
    }
    SetConsoleCtrlHandler(onControl, TRUE);
    PROCESS_INFORMATION process = {};
    const BOOL started =
        CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // Only orbitka.exe holds the pipes' write ends now: they close when it ends.
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        if (handle != nullptr) {
            CloseHandle(handle);
        }
    }
    for (Relay& relay : relays) {
        if (relay.from != nullptr) {
            relay.thread = CreateThread(nullptr, 0, copyOn, &relay, 0, nullptr);
            if (relay.thread == nullptr) {
                CloseHandle(relay.from); // orbitka.exe's writes fail rather than wait for a reader
            }
        }
    }
    DWORD status = 1;
    if (started) {
        child = process.hProcess;
        CloseHandle(process.hThread);
        WaitForSingleObject(process.hProcess, INFINITE);
        if (!GetExitCodeProcess(process.hProcess, &status)) {
            status = 1;
        }
    } else {
        say("orbitka: orbitka.exe, which belongs beside orbitka.com, did not start\n");
    }
    for (const Relay& relay : relays) {
        if (relay.thread != nullptr) {
            WaitForSingleObject(relay.thread, INFINITE); // to the pipe's end: all that orbitka.exe wrote
        }
    }
    if (codePage != 0) {
        SetConsoleOutputCP(codePage);
    }
    return static_cast<int>(status);
}
