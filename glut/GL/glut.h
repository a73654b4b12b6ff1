#pragma once

// GLUT's C signatures and constants, with freeglut's values, for the
// platforms that have no GLUT of their own: windows/ implements them over
// Win32 and WGL, web/ over WebGL and the page; the solids are computed as
// freeglut computes them (glut_solids.cpp beside this folder), and the fonts
// are freeglut's, recorded (glut_fonts.cpp). Menus and titles take UTF-8 and
// show it in full. What the page cannot do (a second window, the pointer
// warped, the cursor's shape, a loop the program turns itself, ...) is
// declared for Windows only: in the browser it is a compile error that
// names the function.

#include <GL/gl.h>
#include <GL/glu.h>

// Display modes
#define GLUT_RGB 0
#define GLUT_RGBA 0
#define GLUT_INDEX 1
#define GLUT_SINGLE 0
#define GLUT_DOUBLE 2
#define GLUT_ACCUM 4
#define GLUT_ALPHA 8
#define GLUT_DEPTH 16
#define GLUT_STENCIL 32
#define GLUT_MULTISAMPLE 128
#define GLUT_STEREO 256

// Mouse buttons and their states; the wheel comes as buttons 3 (up) and 4 (down)
#define GLUT_LEFT_BUTTON 0
#define GLUT_MIDDLE_BUTTON 1
#define GLUT_RIGHT_BUTTON 2
#define GLUT_DOWN 0
#define GLUT_UP 1

// Special keys
#define GLUT_KEY_F1 1
#define GLUT_KEY_F2 2
#define GLUT_KEY_F3 3
#define GLUT_KEY_F4 4
#define GLUT_KEY_F5 5
#define GLUT_KEY_F6 6
#define GLUT_KEY_F7 7
#define GLUT_KEY_F8 8
#define GLUT_KEY_F9 9
#define GLUT_KEY_F10 10
#define GLUT_KEY_F11 11
#define GLUT_KEY_F12 12
#define GLUT_KEY_LEFT 100
#define GLUT_KEY_UP 101
#define GLUT_KEY_RIGHT 102
#define GLUT_KEY_DOWN 103
#define GLUT_KEY_PAGE_UP 104
#define GLUT_KEY_PAGE_DOWN 105
#define GLUT_KEY_HOME 106
#define GLUT_KEY_END 107
#define GLUT_KEY_INSERT 108
#define GLUT_KEY_NUM_LOCK 109
#define GLUT_KEY_BEGIN 110
#define GLUT_KEY_DELETE 111
#define GLUT_KEY_SHIFT_L 112
#define GLUT_KEY_SHIFT_R 113
#define GLUT_KEY_CTRL_L 114
#define GLUT_KEY_CTRL_R 115
#define GLUT_KEY_ALT_L 116
#define GLUT_KEY_ALT_R 117

// glutGetModifiers
#define GLUT_ACTIVE_SHIFT 1
#define GLUT_ACTIVE_CTRL 2
#define GLUT_ACTIVE_ALT 4

// Entry, visibility and window status
#define GLUT_LEFT 0
#define GLUT_ENTERED 1
#define GLUT_NOT_VISIBLE 0
#define GLUT_VISIBLE 1
#define GLUT_HIDDEN 0
#define GLUT_FULLY_RETAINED 1
#define GLUT_PARTIALLY_RETAINED 2
#define GLUT_FULLY_COVERED 3

// glutGet
#define GLUT_WINDOW_X 100
#define GLUT_WINDOW_Y 101
#define GLUT_WINDOW_WIDTH 102
#define GLUT_WINDOW_HEIGHT 103
#define GLUT_WINDOW_BUFFER_SIZE 104
#define GLUT_WINDOW_STENCIL_SIZE 105
#define GLUT_WINDOW_DEPTH_SIZE 106
#define GLUT_WINDOW_RED_SIZE 107
#define GLUT_WINDOW_GREEN_SIZE 108
#define GLUT_WINDOW_BLUE_SIZE 109
#define GLUT_WINDOW_ALPHA_SIZE 110
#define GLUT_WINDOW_ACCUM_RED_SIZE 111
#define GLUT_WINDOW_ACCUM_GREEN_SIZE 112
#define GLUT_WINDOW_ACCUM_BLUE_SIZE 113
#define GLUT_WINDOW_ACCUM_ALPHA_SIZE 114
#define GLUT_WINDOW_DOUBLEBUFFER 115
#define GLUT_WINDOW_RGBA 116
#define GLUT_WINDOW_PARENT 117
#define GLUT_WINDOW_NUM_CHILDREN 118
#define GLUT_WINDOW_COLORMAP_SIZE 119
#define GLUT_WINDOW_NUM_SAMPLES 120
#define GLUT_WINDOW_STEREO 121
#define GLUT_WINDOW_CURSOR 122
#define GLUT_SCREEN_WIDTH 200
#define GLUT_SCREEN_HEIGHT 201
#define GLUT_SCREEN_WIDTH_MM 202
#define GLUT_SCREEN_HEIGHT_MM 203
#define GLUT_MENU_NUM_ITEMS 300
#define GLUT_DISPLAY_MODE_POSSIBLE 400
#define GLUT_INIT_WINDOW_X 500
#define GLUT_INIT_WINDOW_Y 501
#define GLUT_INIT_WINDOW_WIDTH 502
#define GLUT_INIT_WINDOW_HEIGHT 503
#define GLUT_INIT_DISPLAY_MODE 504
#define GLUT_ELAPSED_TIME 700
#define GLUT_WINDOW_FORMAT_ID 123
#define GLUT_FULL_SCREEN 0x01FF

// glutDeviceGet
#define GLUT_HAS_KEYBOARD 600
#define GLUT_HAS_MOUSE 601
#define GLUT_NUM_MOUSE_BUTTONS 605

// glutSetCursor
#define GLUT_CURSOR_RIGHT_ARROW 0
#define GLUT_CURSOR_LEFT_ARROW 1
#define GLUT_CURSOR_INFO 2
#define GLUT_CURSOR_DESTROY 3
#define GLUT_CURSOR_HELP 4
#define GLUT_CURSOR_CYCLE 5
#define GLUT_CURSOR_SPRAY 6
#define GLUT_CURSOR_WAIT 7
#define GLUT_CURSOR_TEXT 8
#define GLUT_CURSOR_CROSSHAIR 9
#define GLUT_CURSOR_UP_DOWN 10
#define GLUT_CURSOR_LEFT_RIGHT 11
#define GLUT_CURSOR_TOP_SIDE 12
#define GLUT_CURSOR_BOTTOM_SIDE 13
#define GLUT_CURSOR_LEFT_SIDE 14
#define GLUT_CURSOR_RIGHT_SIDE 15
#define GLUT_CURSOR_TOP_LEFT_CORNER 16
#define GLUT_CURSOR_TOP_RIGHT_CORNER 17
#define GLUT_CURSOR_BOTTOM_RIGHT_CORNER 18
#define GLUT_CURSOR_BOTTOM_LEFT_CORNER 19
#define GLUT_CURSOR_INHERIT 100
#define GLUT_CURSOR_NONE 101
#define GLUT_CURSOR_FULL_CROSSHAIR 102

// glutMenuStatusFunc
#define GLUT_MENU_NOT_IN_USE 0
#define GLUT_MENU_IN_USE 1

// glutSetKeyRepeat
#define GLUT_KEY_REPEAT_OFF 0
#define GLUT_KEY_REPEAT_ON 1
#define GLUT_KEY_REPEAT_DEFAULT 2

// The fonts, as freeglut names them on Windows: small numbers, not addresses.
// NOLINTBEGIN(cppcoreguidelines-macro-usage,performance-no-int-to-ptr): GLUT's C names
#define GLUT_STROKE_ROMAN ((void*)0x0000)
#define GLUT_STROKE_MONO_ROMAN ((void*)0x0001)
#define GLUT_BITMAP_9_BY_15 ((void*)0x0002)
#define GLUT_BITMAP_8_BY_13 ((void*)0x0003)
#define GLUT_BITMAP_TIMES_ROMAN_10 ((void*)0x0004)
#define GLUT_BITMAP_TIMES_ROMAN_24 ((void*)0x0005)
#define GLUT_BITMAP_HELVETICA_10 ((void*)0x0006)
#define GLUT_BITMAP_HELVETICA_12 ((void*)0x0007)
#define GLUT_BITMAP_HELVETICA_18 ((void*)0x0008)
// NOLINTEND(cppcoreguidelines-macro-usage,performance-no-int-to-ptr)

#ifdef __cplusplus
extern "C" {
#endif

void glutInitDisplayMode(unsigned int mode);
void glutInit(int* argc, char** argv);
void glutInitWindowPosition(int x, int y);
void glutInitWindowSize(int width, int height);
int glutCreateWindow(const char* title);

// NOLINTBEGIN(modernize-redundant-void-arg): a C header: (void) is C's prototype of no arguments
void glutMainLoop(void);

// The callbacks
void glutDisplayFunc(void (*callback)(void));
void glutReshapeFunc(void (*callback)(int width, int height));
void glutKeyboardFunc(void (*callback)(unsigned char key, int x, int y));
void glutKeyboardUpFunc(void (*callback)(unsigned char key, int x, int y));
void glutSpecialFunc(void (*callback)(int key, int x, int y));
void glutSpecialUpFunc(void (*callback)(int key, int x, int y));
void glutMouseFunc(void (*callback)(int button, int state, int x, int y));
void glutMotionFunc(void (*callback)(int x, int y));
void glutPassiveMotionFunc(void (*callback)(int x, int y));
void glutEntryFunc(void (*callback)(int state));
void glutVisibilityFunc(void (*callback)(int state));
void glutWindowStatusFunc(void (*callback)(int state));
void glutIdleFunc(void (*callback)(void));
void glutTimerFunc(unsigned int milliseconds, void (*callback)(int value), int value);

// The window
int glutGetWindow(void);
void glutPostRedisplay(void);
void glutPostWindowRedisplay(int window);
void glutSwapBuffers(void);
void glutSetWindowTitle(const char* title);
void glutSetIconTitle(const char* title);
void glutPositionWindow(int x, int y);
void glutReshapeWindow(int width, int height);
void glutFullScreen(void);
void glutLeaveFullScreen(void);
void glutFullScreenToggle(void);
int glutGet(GLenum what);
int glutGetModifiers(void);

// Menus
int glutCreateMenu(void (*callback)(int value));
void glutDestroyMenu(int number);
int glutGetMenu(void);
void glutSetMenu(int number);
void glutAddMenuEntry(const char* label, int value);
void glutAddSubMenu(const char* label, int submenu);
void glutChangeToMenuEntry(int item, const char* label, int value);
void glutChangeToSubMenu(int item, const char* label, int submenu);
void glutRemoveMenuItem(int item);
void glutAttachMenu(int button);
void glutDetachMenu(int button);

// Windows only (see the top of this file).
#ifndef __EMSCRIPTEN__
void glutMainLoopEvent(void);
void glutLeaveMainLoop(void);
void glutMouseWheelFunc(void (*callback)(int wheel, int direction, int x, int y));
void glutCloseFunc(void (*callback)(void));
void glutWMCloseFunc(void (*callback)(void));
void glutMenuStatusFunc(void (*callback)(int status, int x, int y));
void glutMenuStateFunc(void (*callback)(int status));
void glutSetWindow(int window);
void glutDestroyWindow(int window);
void glutShowWindow(void);
void glutHideWindow(void);
void glutIconifyWindow(void);
void glutPopWindow(void);
void glutPushWindow(void);
void glutSetCursor(int cursor);
void glutWarpPointer(int x, int y);
void glutIgnoreKeyRepeat(int ignore);
void glutSetKeyRepeat(int repeatMode);
int glutDeviceGet(GLenum what);
int glutExtensionSupported(const char* name);
#endif

// Text
void glutBitmapCharacter(void* font, int character);
int glutBitmapWidth(void* font, int character);
int glutBitmapLength(void* font, const unsigned char* string);
int glutBitmapHeight(void* font);
void glutBitmapString(void* font, const unsigned char* string);
void glutStrokeCharacter(void* font, int character);
int glutStrokeWidth(void* font, int character);
GLfloat glutStrokeWidthf(void* font, int character);
int glutStrokeLength(void* font, const unsigned char* string);
GLfloat glutStrokeLengthf(void* font, const unsigned char* string);
GLfloat glutStrokeHeight(void* font);
void glutStrokeString(void* font, const unsigned char* string);
// NOLINTEND(modernize-redundant-void-arg)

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
