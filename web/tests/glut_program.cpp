// A small GLUT program of the kind a course sets, beyond Orbitka's calls,
// for the page's check of its GLUT: a timer that sets itself again, the
// special keys and their release, a key's release, and a menu with a
// submenu filled after glutSetMenu. The window's title says what the
// program has seen, for the check to read from the page's title.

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

void tell()
{
    char title[160];
    std::snprintf(title, sizeof title, "ticks=%d up=%d special=%d/%d specialup=%d menu=%d/%d", ticks, keyUp, special, specialMods,
                  specialUp, chosen,
                  chosenMenu == submenu ? 2
                  : chosenMenu == 0     ? 0
                                        : 1);
    glutSetWindowTitle(title);
}

void display()
{
    glClearColor(0.0f, 0.2f * static_cast<float>(ticks), 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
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
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(320, 240);
    glutCreateWindow("GLUT");
    glutDisplayFunc(display);
    glutKeyboardUpFunc(keyReleased);
    glutSpecialFunc(specialPressed);
    glutSpecialUpFunc(specialReleased);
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
