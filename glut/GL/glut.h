#pragma once

// The GLUT functions Orbitka calls, to GLUT's C signatures and constants, for
// the platforms that have no GLUT of their own: windows/ implements them over
// Win32 and WGL, web/ over WebGL and the page; the solids are GLUT's own,
// recorded (glut_solids.cpp beside this folder). Menus take UTF-8 labels and
// show them in full.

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

void glutSolidTeapot(GLdouble size);
void glutSolidCube(GLdouble size);
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks);

#ifdef __cplusplus
}
#endif
