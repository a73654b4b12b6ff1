// Matrices: three pillars of one display list on a turning stage, placed with
// the double forms glTranslated, glRotated and glScaled; the view is a matrix
// written by hand and loaded, the left pillar leans by a shear multiplied on,
// and the projection is a frustum. Each label is placed over its pillar's top
// by projecting that point with the matrices and viewport read back by glGet.
//
// Keys: Escape quits.

#include <GL/glut.h>
#include <cmath>
#include <cstdlib>

const int HOLD = 60; // frames of turning; from then on the picture stands still
int frame = 0;       // frames drawn since the start, up to HOLD
GLuint pillarList;

// Where a point of the scene lands in the window: what GL does to each vertex.
void project(const GLdouble p[3], GLdouble window[2])
{
    GLdouble modelview[16], projection[16], eye[4], clip[4];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview); // column by column: element (row r, column c) is [4 c + r]
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int r = 0; r < 4; ++r) {
        eye[r] = modelview[r] * p[0] + modelview[4 + r] * p[1] + modelview[8 + r] * p[2] + modelview[12 + r];
    }
    for (int r = 0; r < 4; ++r) {
        clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] + projection[12 + r] * eye[3];
    }
    window[0] = viewport[0] + viewport[2] * (clip[0] / clip[3] + 1.0) / 2.0;
    window[1] = viewport[1] + viewport[3] * (clip[1] / clip[3] + 1.0) / 2.0;
}

void label(const GLdouble at[2], const char* text)
{
    glRasterPos2d(at[0] - glutBitmapLength(GLUT_BITMAP_HELVETICA_12, (const unsigned char*)text) / 2.0, at[1] + 6.0);
    for (const char* c = text; *c; ++c) {
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, *c);
    }
}

void display()
{
    const double tilt = 10.0 * 3.14159265358979 / 180.0, c = std::cos(tilt), s = std::sin(tilt);
    // The view by hand, column by column: from (0, 1.6, 5), looking 10 degrees
    // down: a turn about x after a move by minus the eye.
    const GLdouble view[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 5.0 * s - 1.6 * c, -1.6 * s - 5.0 * c, 1};
    const GLdouble shear[16] = {1, 0, 0, 0, 0.3, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // x grows with y
    const GLfloat light[4] = {0.5f, 1.0f, 1.0f, 0.0f};
    const char* names[3] = {"sheared", "turned", "scaled"};
    const GLdouble top[3] = {0.0, 1.6, 0.0}; // the top of a pillar, in its own coordinates
    GLdouble at[3][2];
    GLint viewport[4]; // x, y, width and height, as reshape gave them to glViewport
    glGetIntegerv(GL_VIEWPORT, viewport);
    double aspect = (double)viewport[2] / (viewport[3] > 0 ? viewport[3] : 1);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.4 * aspect, 0.4 * aspect, -0.4, 0.4, 1.0, 20.0); // the near plane's edges, 1 ahead of the eye
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(view);
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glRotated(0.5 * frame, 0.0, 1.0, 0.0); // the whole stage turns
    for (int i = 0; i < 3; ++i) {
        glPushMatrix();
        glTranslated(1.6 * (i - 1), 0.0, 0.0);
        if (i == 0) {
            glMultMatrixd(shear);
        } else if (i == 1) {
            glRotated(4.0 * frame, 0.0, 1.0, 0.0);
        } else {
            glScaled(1.0, 0.6 + 0.01 * frame, 1.0); // GL_NORMALIZE keeps the normals one unit long
        }
        glColor3f(0.9f - 0.3f * i, 0.4f + 0.2f * i, 0.3f + 0.3f * i);
        glCallList(pillarList);
        project(top, at[i]);
        glPopMatrix();
    }

    // The labels, in window coordinates, over everything drawn.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, viewport[2], 0.0, viewport[3]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int i = 0; i < 3; ++i) {
        label(at[i], names[i]);
    }
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    glViewport(0, 0, w, h); // display reads it back for the projection and the labels
}

void tick(int)
{
    if (frame < HOLD) {
        ++frame;
    }
    glutPostRedisplay();
    glutTimerFunc(16, tick, 0);
}

void keyboard(unsigned char key, int, int)
{
    if (key == 27) {
        std::exit(0);
    }
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(480, 360);
    glutCreateWindow("Matrices");
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    // A pillar, recorded once and drawn three times: a block, and a ball-like
    // octahedron on it, its top 1.6 above the floor of the stage.
    pillarList = glGenLists(1);
    glNewList(pillarList, GL_COMPILE);
    glPushMatrix();
    glTranslated(0.0, 0.5, 0.0);
    glScaled(0.5, 1.0, 0.5);
    glutSolidCube(1.0);
    glPopMatrix();
    glPushMatrix();
    glTranslated(0.0, 1.3, 0.0);
    glScaled(0.3, 0.3, 0.3);
    glutSolidOctahedron();
    glPopMatrix();
    glEndList();
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutTimerFunc(16, tick, 0);
    glutMainLoop();
    return 0;
}
