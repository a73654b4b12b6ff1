// opengl32.dll and glu32.dll are no KnownDLLs: imported directly, they would
// be looked for in the program's folder first, before any code of ours ran.
// So orbitka.exe imports neither: this GLUT loads both from System32 when it
// creates its window, and takes each function with GetProcAddress.
//
// What an import library gives, this file defines for each function: its
// import pointer __imp_NAME, filled here as the import table would be, and
// NAME itself, one jump through that pointer. Windows' GL headers declare the
// GL and WGL functions as imported, so the program's code calls those through
// __imp_NAME; GLU's header does not, so gluLookAt and gluPerspective are
// called by name and jump on. Either way the program goes on calling them as
// plain functions, straight into the DLL's own code, with every register as
// the caller left it: nothing in between touches the arguments.
//
// One row of ORBITKA_GL_ENTRY_POINTS a function, with its DLL. A function
// called but left out of the list is an undefined reference to __imp_NAME
// when orbitka.exe links.

#include "windows/gl_entry_points.h"

#include "windows/system_dlls.h"

#include <windows.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <iterator>

// NOLINTBEGIN(cppcoreguidelines-macro-usage): the one list, expanded twice below
#define ORBITKA_GL_ENTRY_POINTS(ROW)                                                                                                       \
    ROW(OpenGl32, glBegin)                                                                                                                 \
    ROW(OpenGl32, glClear)                                                                                                                 \
    ROW(OpenGl32, glClearColor)                                                                                                            \
    ROW(OpenGl32, glDisableClientState)                                                                                                    \
    ROW(OpenGl32, glDrawArrays)                                                                                                            \
    ROW(OpenGl32, glDrawElements)                                                                                                          \
    ROW(OpenGl32, glEnable)                                                                                                                \
    ROW(OpenGl32, glEnableClientState)                                                                                                     \
    ROW(OpenGl32, glEnd)                                                                                                                   \
    ROW(OpenGl32, glFrontFace)                                                                                                             \
    ROW(OpenGl32, glGetString)                                                                                                             \
    ROW(OpenGl32, glLightfv)                                                                                                               \
    ROW(OpenGl32, glLoadIdentity)                                                                                                          \
    ROW(OpenGl32, glMaterialf)                                                                                                             \
    ROW(OpenGl32, glMaterialfv)                                                                                                            \
    ROW(OpenGl32, glMatrixMode)                                                                                                            \
    ROW(OpenGl32, glNormal3f)                                                                                                              \
    ROW(OpenGl32, glNormalPointer)                                                                                                         \
    ROW(OpenGl32, glPopMatrix)                                                                                                             \
    ROW(OpenGl32, glPushMatrix)                                                                                                            \
    ROW(OpenGl32, glRotatef)                                                                                                               \
    ROW(OpenGl32, glShadeModel)                                                                                                            \
    ROW(OpenGl32, glTexCoordPointer)                                                                                                       \
    ROW(OpenGl32, glTranslatef)                                                                                                            \
    ROW(OpenGl32, glVertex3f)                                                                                                              \
    ROW(OpenGl32, glVertexPointer)                                                                                                         \
    ROW(OpenGl32, glViewport)                                                                                                              \
    ROW(OpenGl32, wglCreateContext)                                                                                                        \
    ROW(OpenGl32, wglMakeCurrent)                                                                                                          \
    ROW(Glu32, gluLookAt)                                                                                                                  \
    ROW(Glu32, gluPerspective)

extern "C" {
#define ORBITKA_IMPORT_POINTER(dll, name) decltype(&(name)) __imp_##name = nullptr; // NOLINT(bugprone-reserved-identifier)
ORBITKA_GL_ENTRY_POINTS(ORBITKA_IMPORT_POINTER)
}

// x86-64: the thunk an import library has, jmp *__imp_NAME(%rip).
#define ORBITKA_JUMP(dll, name) asm(".text\n.globl " #name "\n.p2align 4\n" #name ":\n\tjmp *__imp_" #name "(%rip)\n");
ORBITKA_GL_ENTRY_POINTS(ORBITKA_JUMP)

namespace {

enum Dll { OpenGl32, Glu32 };

struct DllName {
    const wchar_t* file;
    const char* shown;
};

constexpr DllName dlls[] = {{L"opengl32.dll", "opengl32.dll"}, {L"glu32.dll", "glu32.dll"}};

struct EntryPoint {
    Dll dll;
    const char* name;
    void (*store)(FARPROC found);
};

#define ORBITKA_ENTRY_POINT(dll, name)                                                                                                     \
    {dll, #name, [](FARPROC found) { __imp_##name = reinterpret_cast<decltype(&(name))>(reinterpret_cast<void*>(found)); }},
constexpr EntryPoint entryPoints[] = {ORBITKA_GL_ENTRY_POINTS(ORBITKA_ENTRY_POINT)};
// NOLINTEND(cppcoreguidelines-macro-usage)

} // namespace

std::string loadGlEntryPoints()
{
    HMODULE modules[std::size(dlls)] = {};
    for (std::size_t i = 0; i < std::size(dlls); ++i) {
        modules[i] = systemDll(dlls[i].file);
        if (modules[i] == nullptr) {
            return std::string("loading ") + dlls[i].shown + " from System32";
        }
    }
    for (const EntryPoint& entry : entryPoints) {
        const FARPROC found = GetProcAddress(modules[entry.dll], entry.name);
        if (found == nullptr) {
            return std::string("GetProcAddress(") + entry.name + ")";
        }
        entry.store(found);
    }
    return {};
}
