// A small GLUT program of the kind a course sets, beyond Orbitka's calls,
// for the page's check of its GLUT: a timer that sets itself again, the
// special keys and their release, a key's release, the mouse, motion with
// and without a button and the pointer's entry, a menu with a submenu
// filled after glutSetMenu, and a line of bitmap text, in a single-buffered
// window. The window's title says what the program has seen, for the check
// to read from the page's title.

#include <GL/glut.h>

#include <cstdio>

namespace {

int ticks = 0;   // the timer's calls, up to 3
int keyUp = 0;   // the last key released
int special = 0; // the last special key pressed, and its modifiers
int specialMods = 0;
int specialUp = 0; // the last special key released
int chosen = 0;    // the last menu entry's value, and the menu current meanwhile
int chosenMenu = 0;
int submenu = 0;
int button = -1; // the last mouse button's, its state and where
int buttonState = -1;
int buttonX = -1, buttonY = -1;
int dragged = 0; // motions with a button held, and without
int hovered = 0;
int entered = -1; // the pointer's last entry or leaving

void tell()
{
    const int menu = chosenMenu == 0 ? 0 : chosenMenu == submenu ? 2 : 1;
    char title[200];
    std::snprintf(title, sizeof title,
                  "ticks=%d up=%d special=%d/%d specialup=%d menu=%d/%d mouse=%d/%d at=%d,%d drag=%d hover=%d entry=%d", ticks, keyUp,
                  special, specialMods, specialUp, chosen, menu, button, buttonState, buttonX, buttonY, dragged > 0 ? 1 : 0,
                  hovered > 0 ? 1 : 0, entered);
    glutSetWindowTitle(title);
}

void display()
{
    glClearColor(0.0f, 0.2f * static_cast<float>(ticks), 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT); // single-buffered: the frame is the callback's, as a first course draws
    // GLUT's bitmap text in magenta at (10, 10) of the window's pixels.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 320, 0, 240);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 1.0f);
    glRasterPos2i(10, 10);
    glutBitmapString(GLUT_BITMAP_8_BY_13, reinterpret_cast<const unsigned char*>("GLUT"));
}

void tick(int value)
{
    ticks = value;
    tell();
    glutPostRedisplay();
    if (value < 3) {
        glutTimerFunc(30, tick, value + 1);
    }
}

void keyReleased(unsigned char key, int /*x*/, int /*y*/)
{
    keyUp = key;
    tell();
}

void specialPressed(int key, int /*x*/, int /*y*/)
{
    special = key;
    specialMods = glutGetModifiers();
    tell();
}

void specialReleased(int key, int /*x*/, int /*y*/)
{
    specialUp = key;
    tell();
}

void mouse(int pressed, int state, int x, int y)
{
    button = pressed;
    buttonState = state;
    buttonX = x;
    buttonY = y;
    tell();
}

void drag(int /*x*/, int /*y*/)
{
    ++dragged;
    tell();
}

void hover(int /*x*/, int /*y*/)
{
    ++hovered;
    tell();
}

void entry(int state)
{
    entered = state;
    tell();
}

void choose(int value)
{
    chosen = value;
    chosenMenu = glutGetMenu();
    tell();
}

} // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_SINGLE);
    glutInitWindowSize(320, 240);
    glutCreateWindow("GLUT");
    glutDisplayFunc(display);
    glutKeyboardUpFunc(keyReleased);
    glutSpecialFunc(specialPressed);
    glutSpecialUpFunc(specialReleased);
    glutMouseFunc(mouse);
    glutMotionFunc(drag);
    glutPassiveMotionFunc(hover);
    glutEntryFunc(entry);
    glutTimerFunc(30, tick, 1);

    submenu = glutCreateMenu(choose);
    const int top = glutCreateMenu(choose);
    glutAddMenuEntry("One", 1);
    glutAddSubMenu("More", submenu);
    glutAddMenuEntry("Removed", 9);
    glutRemoveMenuItem(3);
    glutSetMenu(submenu);
    glutAddMenuEntry("Zwei", 2);
    glutChangeToMenuEntry(1, "Two", 2);
    glutSetMenu(top);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMainLoop();
    return 0;
}
