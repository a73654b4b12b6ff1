#pragma once

// The GLUT functions Orbitka calls, and every solid, to GLUT's C signatures
// and constants, for the platforms that have no GLUT of their own: windows/
// implements them over Win32 and WGL, web/ over WebGL and the page; the
// solids are computed as freeglut computes them (glut_solids.cpp beside this
// folder). Menus take UTF-8 labels and show them in full.

#include <GL/gl.h>
#include <GL/glu.h>

#define GLUT_RGB 0
#define GLUT_DOUBLE 2
#define GLUT_DEPTH 16
#define GLUT_RIGHT_BUTTON 2

#ifdef __cplusplus
extern "C" {
#endif

void glutInitDisplayMode(unsigned int mode);
void glutInit(int* argc, char** argv);
void glutInitWindowPosition(int x, int y);
void glutInitWindowSize(int width, int height);
int glutCreateWindow(const char* title);

void glutKeyboardFunc(void (*callback)(unsigned char key, int x, int y));
// A C header: (void) is C's prototype of no arguments, which clang-tidy reads as C++.
void glutIdleFunc(void (*callback)(void));    // NOLINT(modernize-redundant-void-arg)
void glutDisplayFunc(void (*callback)(void)); // NOLINT(modernize-redundant-void-arg)
void glutReshapeFunc(void (*callback)(int width, int height));
void glutMainLoop(void);

int glutCreateMenu(void (*callback)(int value));
void glutAddMenuEntry(const char* label, int value);
void glutAttachMenu(int button);

void glutPostRedisplay(void);
void glutSwapBuffers(void);

// Every solid of freeglut's, solid and wire (glut/glut_solids.cpp, glut_teapot.cpp).
void glutSolidTeapot(GLdouble size);
void glutWireTeapot(GLdouble size);
void glutSolidTeacup(GLdouble size);
void glutWireTeacup(GLdouble size);
void glutSolidTeaspoon(GLdouble size);
void glutWireTeaspoon(GLdouble size);
void glutSolidCube(GLdouble size);
void glutWireCube(GLdouble size);
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks);
void glutWireSphere(GLdouble radius, GLint slices, GLint stacks);
void glutSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks);
void glutWireCone(GLdouble base, GLdouble height, GLint slices, GLint stacks);
void glutSolidCylinder(GLdouble radius, GLdouble height, GLint slices, GLint stacks);
void glutWireCylinder(GLdouble radius, GLdouble height, GLint slices, GLint stacks);
void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings);
void glutWireTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings);
void glutSolidDodecahedron(void);        // NOLINT(modernize-redundant-void-arg)
void glutWireDodecahedron(void);         // NOLINT(modernize-redundant-void-arg)
void glutSolidIcosahedron(void);         // NOLINT(modernize-redundant-void-arg)
void glutWireIcosahedron(void);          // NOLINT(modernize-redundant-void-arg)
void glutSolidOctahedron(void);          // NOLINT(modernize-redundant-void-arg)
void glutWireOctahedron(void);           // NOLINT(modernize-redundant-void-arg)
void glutSolidTetrahedron(void);         // NOLINT(modernize-redundant-void-arg)
void glutWireTetrahedron(void);          // NOLINT(modernize-redundant-void-arg)
void glutSolidRhombicDodecahedron(void); // NOLINT(modernize-redundant-void-arg)
void glutWireRhombicDodecahedron(void);  // NOLINT(modernize-redundant-void-arg)
// Four half-size sponges of one level less at a tetrahedron's corners, down
// to tetrahedra; nothing for fewer than 0 levels (or more than 12).
void glutSolidSierpinskiSponge(int levels, GLdouble offset[3], GLdouble scale);
void glutWireSierpinskiSponge(int levels, GLdouble offset[3], GLdouble scale);

#ifdef __cplusplus
}
#endif
