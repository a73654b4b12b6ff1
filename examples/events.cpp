// Events: every GLUT callback writes what it received on a line of its own,
// and the shapes on the right show what is held down: the arrow keys, the
// mouse buttons, the pointer (a square where it was last seen) and the
// timer's frames (a bar that fills, then stays full). Keys and the mouse
// also give glutGetModifiers' Shift, Ctrl and Alt, and a key press puts the
// key and the time since the start (GLUT_ELAPSED_TIME) in the window title.
//
// Keys: f full screen, w back to a 480 x 360 window at (40, 40), Escape quits.

#include <GL/glut.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

const int HOLD = 60; // frames of the bar; from then on the picture stands still
int frame = 0;       // timer ticks since the start, up to HOLD
int idleCalls = 0;
int width = 480, height = 360;
int pointerX = -1, pointerY = -1; // in GL's window coordinates, y up; -1 until the pointer is seen
bool arrowHeld[4], buttonHeld[3];

enum { RESHAPE, GET, KEYBOARD, SPECIAL, MOUSE, MOTION, PASSIVE, ENTRY, VISIBILITY, STATUS, IDLE, TIMER, ROWS };
char lines[ROWS][64] = {"reshape: -", "glutGet: -", "keyboard: -", "special: -", "mouse: -", "motion: -", "passive motion: -", "entry: -",
                        // a window that draws is visible: what these say until told otherwise
                        "visibility: visible", "window status: shown", "idle: -", "timer: -"};

// Writes row of the text as printf would, and asks for the window to be drawn again.
void show(int row, const char* format, ...)
{
    va_list values;
    va_start(values, format);
    std::vsnprintf(lines[row], sizeof lines[row], format, values);
    va_end(values);
    glutPostRedisplay();
}

const char* modifiers()
{
    static char text[20];
    int m = glutGetModifiers(); // only valid inside a key or mouse callback
    std::snprintf(text, sizeof text, "%s%s%s", m & GLUT_ACTIVE_SHIFT ? " Shift" : "", m & GLUT_ACTIVE_CTRL ? " Ctrl" : "",
                  m & GLUT_ACTIVE_ALT ? " Alt" : "");
    return text;
}

// The key callbacks: down and up, for keys with a character and for the special keys.
void showKey(unsigned char key, int x, int y, bool down)
{
    show(KEYBOARD, "keyboard: %d '%c' %s at %d, %d%s", key, key >= 32 && key < 127 ? key : '?', down ? "down" : "up", x, y, modifiers());
}

void keyboard(unsigned char key, int x, int y)
{
    if (key == 27) {
        std::exit(0);
    } else if (key == 'f') {
        glutFullScreen();
    } else if (key == 'w') {
        glutReshapeWindow(480, 360); // leaves full screen, too
        glutPositionWindow(40, 40);
    }
    char title[64];
    std::snprintf(title, sizeof title, "Events: key %d at %.1f s", key, glutGet(GLUT_ELAPSED_TIME) / 1000.0);
    glutSetWindowTitle(title);
    showKey(key, x, y, true);
}

void showSpecial(int key, int x, int y, bool down)
{
    const char* names[] = {"Left", "Up", "Right", "Down", "PageUp", "PageDown", "Home", "End", "Insert"};
    char name[8];
    if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F12) {
        std::snprintf(name, sizeof name, "F%d", key);
    } else {
        std::snprintf(name, sizeof name, "%s", key >= GLUT_KEY_LEFT && key <= GLUT_KEY_INSERT ? names[key - GLUT_KEY_LEFT] : "other");
    }
    if (key >= GLUT_KEY_LEFT && key <= GLUT_KEY_DOWN) {
        arrowHeld[key - GLUT_KEY_LEFT] = down;
    }
    show(SPECIAL, "special: %s %s at %d, %d%s", name, down ? "down" : "up", x, y, modifiers());
}

// The mouse callbacks. GLUT gives y down from the window's top; GL counts y up.
void pointerAt(int x, int y) { pointerX = x, pointerY = height - 1 - y; }

// Motion with a button held and without one: the pointer's place, on a row of each's own.
void moved(int row, const char* what, int x, int y)
{
    pointerAt(x, y);
    show(row, "%s: %d, %d", what, x, y);
}

void mouse(int button, int state, int x, int y)
{
    const char* names[] = {"left", "middle", "right", "wheel up", "wheel down"};
    if (button >= 0 && button < 3) {
        buttonHeld[button] = state == GLUT_DOWN;
    }
    pointerAt(x, y);
    show(MOUSE, "mouse: %s %s at %d, %d%s", button >= 0 && button < 5 ? names[button] : "other", state == GLUT_DOWN ? "down" : "up", x, y,
         modifiers());
}

// Whether an uncovered window is fully or partly retained is the window system's
// own business (Xvfb says partly): both show as "shown" here.
void windowStatus(int state)
{
    const char* names[] = {"hidden", "shown", "shown", "fully covered"};
    show(STATUS, "window status: %s", state >= 0 && state < 4 ? names[state] : "other");
}

// Idle runs whenever no other event waits, as often as it can: a busy loop.
// After ten calls it unsets itself, and the process can sleep between events.
void idle()
{
    if (++idleCalls == 10) {
        glutIdleFunc(nullptr);
    }
    show(IDLE, idleCalls < 10 ? "idle: %d calls" : "idle: %d calls, then unset", idleCalls);
}

void tick(int)
{
    if (frame < HOLD) {
        ++frame;
    }
    show(TIMER, "timer: every 16 ms, frame %d of %d", frame, HOLD);
    glutTimerFunc(16, tick, 0); // a timer fires once: set it again for the next frame
}

void reshape(int w, int h)
{
    width = w, height = h;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, w, 0.0, h); // one unit a pixel, whatever the size
    glMatrixMode(GL_MODELVIEW);
    show(RESHAPE, "reshape: %d x %d", w, h);
}

// A square of side 2 r about (x, y), bright while held, dim grey when not.
void lamp(float x, float y, float r, bool lit)
{
    lit ? glColor3f(1.0f, 0.8f, 0.2f) : glColor3f(0.25f, 0.25f, 0.3f);
    glRectf(x - r, y - r, x + r, y + r);
}

void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    std::snprintf(lines[GET], sizeof lines[GET], "glutGet: window %d x %d, RGBA %d, double-buffered %d", glutGet(GLUT_WINDOW_WIDTH),
                  glutGet(GLUT_WINDOW_HEIGHT), glutGet(GLUT_WINDOW_RGBA), glutGet(GLUT_WINDOW_DOUBLEBUFFER));
    glColor3f(0.85f, 0.9f, 1.0f);
    for (int i = 0; i < ROWS; ++i) {
        glRasterPos2i(10, height - 22 - 20 * i);
        for (const char* c = lines[i]; *c; ++c) {
            glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, *c);
        }
    }
    // The arrow keys as a cross: left, up, right, down.
    float ax = width - 60.0f, ay = height - 60.0f;
    lamp(ax - 22, ay, 10, arrowHeld[0]), lamp(ax, ay + 22, 10, arrowHeld[1]);
    lamp(ax + 22, ay, 10, arrowHeld[2]), lamp(ax, ay - 22, 10, arrowHeld[3]);
    for (int b = 0; b < 3; ++b) { // the mouse buttons, left to right
        lamp(width - 82.0f + 22 * b, height - 130.0f, 10, buttonHeld[b]);
    }
    glColor3f(0.3f, 0.8f, 0.4f); // the timer's bar
    glRectf(10.0f, 14.0f, 10.0f + (width - 20.0f) * frame / HOLD, 24.0f);
    if (pointerX >= 0) {
        glColor3f(1.0f, 0.3f, 0.3f);
        glRectf(pointerX - 3.0f, pointerY - 3.0f, pointerX + 4.0f, pointerY + 4.0f);
    }
    glutSwapBuffers();
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(480, 360);
    glutCreateWindow("Events");
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutKeyboardUpFunc([](unsigned char key, int x, int y) { showKey(key, x, y, false); });
    glutSpecialFunc([](int key, int x, int y) { showSpecial(key, x, y, true); });
    glutSpecialUpFunc([](int key, int x, int y) { showSpecial(key, x, y, false); });
    glutMouseFunc(mouse);
    glutMotionFunc([](int x, int y) { moved(MOTION, "motion (a button held)", x, y); });
    glutPassiveMotionFunc([](int x, int y) { moved(PASSIVE, "passive motion", x, y); });
    glutEntryFunc([](int state) { show(ENTRY, "entry: pointer %s", state == GLUT_ENTERED ? "entered" : "left"); });
    // freeglut builds visibility on the window status: of the two, it calls the one set last.
    glutVisibilityFunc([](int state) { show(VISIBILITY, "visibility: %s", state == GLUT_VISIBLE ? "visible" : "not visible"); });
    glutWindowStatusFunc(windowStatus);
    glutIdleFunc(idle);
    glutTimerFunc(16, tick, 0);
    glutMainLoop();
    return 0;
}
