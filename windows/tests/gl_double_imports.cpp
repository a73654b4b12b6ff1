// Windows' GL header declares every GL function as imported from
// opengl32.dll, so the program's code calls each one through its import
// pointer, __imp_NAME, rather than by name. The recording double defines the
// functions themselves; these pointers lead the program's calls to them, so
// that the trace runs the very library that orbitka.exe links.

#include <GL/gl.h>

#define ORBITKA_IMPORT(name) decltype(&name) __imp_##name = &name; // NOLINT

extern "C" {
ORBITKA_IMPORT(glClear)
ORBITKA_IMPORT(glClearColor)
ORBITKA_IMPORT(glEnable)
ORBITKA_IMPORT(glLightfv)
ORBITKA_IMPORT(glLoadIdentity)
ORBITKA_IMPORT(glMaterialf)
ORBITKA_IMPORT(glMaterialfv)
ORBITKA_IMPORT(glMatrixMode)
ORBITKA_IMPORT(glPopMatrix)
ORBITKA_IMPORT(glPushMatrix)
ORBITKA_IMPORT(glRotatef)
ORBITKA_IMPORT(glShadeModel)
ORBITKA_IMPORT(glTranslatef)
ORBITKA_IMPORT(glViewport)
}
