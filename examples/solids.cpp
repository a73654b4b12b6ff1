// Solids: every solid GLUT draws, in a grid of four by three, turning, lit by
// three lights: a white key light from the upper left, a warm fill light from
// the right and a blue spot with attenuation from the front on the middle row.
// glColorMaterial lets one glColor set each solid's ambient and diffuse colour.
//
// Keys: w solid or wire, 1 2 3 a light on or off, Escape quits.
// The right button opens a menu: a submenu of styles, a submenu of lights
// (its labels say on or off), "Stop turning" (gone once chosen) and "Quit".

#include <GL/freeglut.h> // the cylinder, the rhombic dodecahedron and the sponge are freeglut's
#include <cstdio>
#include <cstdlib>

const int HOLD = 60; // frames of turning; from then on the picture stands still
int frame = 0;       // frames drawn since the start, up to HOLD
int stoppedAt = -1;  // the frame "Stop turning" froze the solids at, or -1
bool wire = false;   // wire frames instead of solid faces
int styleMenu, lightMenu, mainMenu;

// w = 0 makes a light a direction, like the sun; w = 1 a point, fading with distance.
struct Light {
    const char* name;
    GLfloat position[4], colour[4];
};
const Light lights[3] = {
    {"Key light", {-3.0f, 4.0f, 5.0f, 0.0f}, {0.8f, 0.8f, 0.8f, 1.0f}},
    {"Fill light", {6.0f, 0.0f, 3.0f, 1.0f}, {0.5f, 0.35f, 0.2f, 1.0f}},
    {"Spot light", {0.0f, 0.0f, 6.0f, 1.0f}, {0.4f, 0.6f, 1.0f, 1.0f}},
};
const GLfloat spotDirection[] = {0.0f, 0.0f, -1.0f};
const GLfloat sceneAmbient[] = {0.25f, 0.25f, 0.25f, 1.0f};
const GLfloat shine[] = {0.6f, 0.6f, 0.6f, 1.0f};

// One solid a cell, with its colour. Each draws about the origin; the Platonic
// solids come in sizes of their own, so each row has a scale to fit the cell.
struct Solid {
    void (*solid)(), (*wire)();
    GLdouble scale;
    GLfloat colour[3];
};
GLdouble origin[3] = {0.0, 0.0, 0.0};
const Solid solids[12] = {
    {[] { glutSolidCube(0.8); }, [] { glutWireCube(0.8); }, 1.0, {0.9f, 0.3f, 0.3f}},
    {[] { glutSolidSphere(0.55, 24, 16); }, [] { glutWireSphere(0.55, 24, 16); }, 1.0, {0.3f, 0.8f, 0.4f}},
    {[] { glutSolidCone(0.45, 1.0, 20, 6); }, [] { glutWireCone(0.45, 1.0, 20, 6); }, 1.0, {0.9f, 0.7f, 0.2f}},
    {[] { glutSolidTorus(0.15, 0.4, 12, 24); }, [] { glutWireTorus(0.15, 0.4, 12, 24); }, 1.0, {0.8f, 0.4f, 0.9f}},
    {[] { glutSolidTeapot(0.4); }, [] { glutWireTeapot(0.4); }, 1.0, {0.9f, 0.75f, 0.4f}},
    {[] { glutSolidCylinder(0.4, 0.9, 20, 4); }, [] { glutWireCylinder(0.4, 0.9, 20, 4); }, 1.0, {0.4f, 0.7f, 0.9f}},
    {glutSolidTetrahedron, glutWireTetrahedron, 0.6, {0.9f, 0.5f, 0.2f}},
    {glutSolidOctahedron, glutWireOctahedron, 0.55, {0.5f, 0.9f, 0.8f}},
    {glutSolidDodecahedron, glutWireDodecahedron, 0.3, {0.8f, 0.8f, 0.8f}},
    {glutSolidIcosahedron, glutWireIcosahedron, 0.55, {0.9f, 0.4f, 0.6f}},
    {glutSolidRhombicDodecahedron, glutWireRhombicDodecahedron, 0.45, {0.6f, 0.6f, 0.95f}},
    {[] { glutSolidSierpinskiSponge(3, origin, 0.6); }, [] { glutWireSierpinskiSponge(3, origin, 0.6); }, 1.0, {0.95f, 0.9f, 0.5f}},
};

void display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    for (int i = 0; i < 12; ++i) {
        glPushMatrix();
        glTranslated(-2.25 + 1.5 * (i % 4), 1.5 - 1.5 * (i / 4), 0.0);
        glRotated(30.0, 1.0, 0.0, 0.0); // seen a little from above
        glRotated(2.0 * (stoppedAt >= 0 ? stoppedAt : frame) + 35.0 * i + 35.0, 0.0, 1.0, 0.0);
        if (i == 2 || i == 5) { // the cone and the cylinder stand along z: stand them up
            glRotated(-90.0, 1.0, 0.0, 0.0);
            glTranslated(0.0, 0.0, -0.45);
        }
        glScaled(solids[i].scale, solids[i].scale, solids[i].scale);
        glColor3fv(solids[i].colour);
        wire ? solids[i].wire() : solids[i].solid();
        glPopMatrix();
    }
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    double aspect = (double)w / (h > 0 ? h : 1);
    glOrtho(-2.25 * aspect, 2.25 * aspect, -2.25, 2.25, -10.0, 10.0); // the grid is 6 by 4.5 units
    glMatrixMode(GL_MODELVIEW);
}

void tick(int)
{
    if (frame < HOLD) {
        ++frame;
    }
    glutPostRedisplay();
    glutTimerFunc(16, tick, 0);
}

enum { SOLID = 1, WIRE = 2, STOP = 3, QUIT = 4, LIGHT = 10 }; // LIGHT + i: light i on or off

void setLight(int i, bool on)
{
    on ? glEnable(GL_LIGHT0 + i) : glDisable(GL_LIGHT0 + i);
    char label[32];
    std::snprintf(label, sizeof label, "%s: %s", lights[i].name, on ? "on" : "off");
    glutSetMenu(lightMenu); // menu calls act on the current menu: make it the lights' one
    glutChangeToMenuEntry(i + 1, label, LIGHT + i);
}

void menu(int value)
{
    if (value == SOLID || value == WIRE) {
        wire = value == WIRE;
    } else if (value >= LIGHT) {
        setLight(value - LIGHT, !glIsEnabled(GL_LIGHT0 + value - LIGHT));
    } else if (value == STOP) {
        stoppedAt = frame;
        glutSetMenu(mainMenu);
        glutRemoveMenuItem(3); // nothing starts it again: the entry goes
    } else if (value == QUIT) {
        std::exit(0);
    }
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int)
{
    if (key == 27) {
        std::exit(0);
    } else if (key == 'w') {
        menu(wire ? SOLID : WIRE);
    } else if (key >= '1' && key <= '3') {
        menu(LIGHT + key - '1'); // the same as choosing the light in the menu
    }
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(480, 360);
    glutCreateWindow("Solids");
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE); // the scaled solids' normals would otherwise shrink with them
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    glLightfv(GL_LIGHT0, GL_SPECULAR, lights[0].colour);
    glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.1f);
    glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, spotDirection);
    glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, 25.0f);  // degrees from the axis to the edge of the cone
    glLightf(GL_LIGHT2, GL_SPOT_EXPONENT, 4.0f); // brighter towards the axis
    glLightf(GL_LIGHT2, GL_CONSTANT_ATTENUATION, 0.5f);
    glLightf(GL_LIGHT2, GL_QUADRATIC_ATTENUATION, 0.02f); // 1 / (0.5 + 0.02 d^2)
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT, GL_SPECULAR, shine);
    glMaterialf(GL_FRONT, GL_SHININESS, 40.0f);

    styleMenu = glutCreateMenu(menu);
    glutAddMenuEntry("Solid faces", SOLID);
    glutAddMenuEntry("Wire frames", WIRE);
    lightMenu = glutCreateMenu(menu);
    for (int i = 0; i < 3; ++i) { // given with the identity loaded, the lights stay put while the solids turn
        glLightfv(GL_LIGHT0 + i, GL_POSITION, lights[i].position);
        glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, lights[i].colour);
        glutAddMenuEntry(lights[i].name, LIGHT + i);
        setLight(i, true);
    }
    mainMenu = glutCreateMenu(menu);
    glutAddSubMenu("Style", styleMenu);
    glutAddSubMenu("Lights", lightMenu);
    glutAddMenuEntry("Stop turning", STOP);
    glutAddMenuEntry("Quit", QUIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutTimerFunc(16, tick, 0);
    glutMainLoop();
    return 0;
}
