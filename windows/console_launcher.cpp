// orbitka.com, the way in from a console. For "orbitka", cmd.exe and
// PowerShell pick orbitka.com before orbitka.exe. orbitka.exe is a GUI
// program: a console neither waits for it nor lends it its handles, so its
// text would go nowhere. This console program starts orbitka.exe from beside
// itself, with the same arguments and its own standard handles, waits for it
// and ends with its status. The console shows UTF-8 meanwhile, as the
// program writes it.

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
    startup.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
    startup.hStdError = inheritable(STD_ERROR_HANDLE);
    const UINT codePage = GetConsoleOutputCP(); // 0 without a console
    if (codePage != 0) {
        SetConsoleOutputCP(CP_UTF8);
    }
    SetConsoleCtrlHandler(onControl, TRUE);
    PROCESS_INFORMATION process = {};
    const BOOL started =
        CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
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
    if (codePage != 0) {
        SetConsoleOutputCP(codePage);
    }
    return static_cast<int>(status);
}
