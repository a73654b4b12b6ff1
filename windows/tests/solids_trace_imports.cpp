// Windows' GL header declares every GL function as imported from
// opengl32.dll, so GLUT's solids call each one through its import pointer,
// __imp_NAME. The solids' trace (tests/solids_trace.cpp) defines the
// functions themselves; these pointers lead the solids' calls to them.

#include <GL/gl.h>

#define ORBITKA_IMPORT(name) decltype(&name) __imp_##name = &name; // NOLINT

extern "C" {
ORBITKA_IMPORT(glDisableClientState)
ORBITKA_IMPORT(glDrawArrays)
ORBITKA_IMPORT(glDrawElements)
ORBITKA_IMPORT(glEnableClientState)
ORBITKA_IMPORT(glNormalPointer)
ORBITKA_IMPORT(glTexCoordPointer)
ORBITKA_IMPORT(glVertexPointer)
}
