// Fog and glass: a row of teapots turning on a checkered floor, fading into
// black fog, a fence whose dark squares the alpha test cuts away, and a pane
// of blue glass blended over what stands behind it. The checkerboard is made
// in code; each teapot is one display list called again. The nearest teapot
// leans by a shear matrix written by hand, and the two labels are placed by
// projecting points with the matrices and viewport read back with glGet.
//
// Keys: f fog on or off, g glass on or off, Escape quits.

#include <GL/glut.h>
#include <cmath>
#include <cstdlib>

const int HOLD = 60; // frames of turning; from then on the picture stands still
int frame = 0;       // frames drawn since the start, up to HOLD
bool fog = true, glass = true;
GLuint teapotList, checkerTexture;
const int TEAPOTS = 6;

// 64 x 64 texels (a power of two), 8 x 8 squares: light and opaque or dark and clear.
void makeCheckerboard()
{
    static GLubyte texels[64][64][4];
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            bool light = ((x / 8) + (y / 8)) % 2 == 0;
            texels[y][x][0] = texels[y][x][1] = texels[y][x][2] = light ? 180 : 60;
            texels[y][x][3] = light ? 255 : 0;
        }
    }
    glGenTextures(1, &checkerTexture);
    glBindTexture(GL_TEXTURE_2D, checkerTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT); // texture coordinates past 1 tile it
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); // no mipmaps: one level only
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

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
    const double tilt = 15.0 * 3.14159265358979 / 180.0, c = std::cos(tilt), s = std::sin(tilt);
    // The view by hand, column by column: from (0, 1.4, 3), looking 15 degrees
    // down: a turn about x after a move by minus the eye.
    const GLdouble view[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 3.0 * s - 1.4 * c, -1.4 * s - 3.0 * c, 1};
    const GLdouble shear[16] = {1, 0, 0, 0, 0.4, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // x grows with y
    const GLfloat light[4] = {0.5f, 1.0f, 1.0f, 0.0f};
    GLdouble nearTop[3] = {-1.2, 0.4, -2.0}, farTop[3] = {1.2, 0.4, -2.0 - 3.0 * (TEAPOTS - 1)}, nearAt[2], farAt[2];
    GLint viewport[4]; // x, y, width and height, as reshape gave them to glViewport
    glGetIntegerv(GL_VIEWPORT, viewport);
    double aspect = (double)viewport[2] / (viewport[3] > 0 ? viewport[3] : 1);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.4 * aspect, 0.4 * aspect, -0.4, 0.4, 1.0, 30.0); // the near plane's edges, 1 ahead of the eye
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(view);
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glEnable(GL_LIGHTING);
    glDepthFunc(GL_LESS);
    fog ? glEnable(GL_FOG) : glDisable(GL_FOG);

    // The floor: DECAL shows the texture where it is opaque, the lit grey where it is clear.
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glColor3f(0.3f, 0.35f, 0.5f);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f), glVertex3f(-4.0f, -0.4f, 3.0f);
    glTexCoord2f(4.0f, 0.0f), glVertex3f(4.0f, -0.4f, 3.0f);
    glTexCoord2f(4.0f, 11.5f), glVertex3f(4.0f, -0.4f, -20.0f);
    glTexCoord2f(0.0f, 11.5f), glVertex3f(-4.0f, -0.4f, -20.0f);
    glEnd();
    // The fence: MODULATE keeps the texture's alpha, and the alpha test drops the clear squares.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glColor3f(0.9f, 0.6f, 0.3f);
    const GLdouble fenceNormal[3] = {1.0, 0.0, 0.0};
    glBegin(GL_QUADS);
    glNormal3dv(fenceNormal);
    glTexCoord2d(0.0, 0.0), glVertex3d(-2.4, -0.4, 2.0);
    glTexCoord2d(9.0, 0.0), glVertex3d(-2.4, -0.4, -16.0);
    glTexCoord2d(9.0, 0.5), glVertex3d(-2.4, 0.6, -16.0);
    glTexCoord2d(0.0, 0.5), glVertex3d(-2.4, 0.6, 2.0);
    glEnd();
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);

    for (int i = 0; i < TEAPOTS; ++i) {
        glPushMatrix();
        glTranslated(i % 2 ? 1.2 : -1.2, 0.0, -2.0 - 3.0 * i);
        if (i == 0) {
            glMultMatrixd(shear);
        }
        glRotated(3.0 * frame + 50.0 * i, 0.0, 1.0, 0.0);
        glScaled(0.4, 0.4, 0.4); // GL_NORMALIZE keeps the normals one unit long
        glColor3f(0.9f - 0.1f * i, 0.5f + 0.08f * i, 0.3f + 0.1f * i);
        glCallList(teapotList);
        glPopMatrix();
    }
    project(nearTop, nearAt);
    project(farTop, farAt);

    // The glass last, over everything opaque: it blends with what is behind it
    // but writes no depth, so nothing is hidden by it.
    if (glass) {
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glColor4f(0.4f, 0.7f, 1.0f, 0.35f);
        glPushMatrix();
        glTranslated(0.0, 0.0, -5.0);
        glRectd(-0.2, -0.4, 2.6, 1.1); // a rectangle in the plane z = 0, here z = -5
        glPopMatrix();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // The labels, in window coordinates. A bitmap is depth-tested at its raster
    // position: GL_ALWAYS lets it through wherever the teapots are.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, viewport[2], 0.0, viewport[3]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDepthFunc(GL_ALWAYS); // display sets GL_LESS again for the next frame
    glColor3f(1.0f, 1.0f, 1.0f);
    label(nearAt, "near, leaning");
    label(farAt, "far, in the fog");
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
    } else if (key == 'f') {
        fog = !fog;
    } else if (key == 'g') {
        glass = !glass;
    }
    glutPostRedisplay();
}

int main(int argc, char** argv)
{
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(480, 360);
    glutCreateWindow("Fog and glass");
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    // Linear fog: colour fades from all at the eye to none 24 ahead. GL may work
    // the fog out at the vertices or at each pixel; with every vertex nearer
    // than the end, both give the same picture.
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 24.0f);
    glFogfv(GL_FOG_COLOR, black);                      // the fog is the background's colour
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); // alpha of the glass, the rest of what is behind
    glAlphaFunc(GL_GREATER, 0.5f);
    makeCheckerboard();
    teapotList = glGenLists(1);
    glNewList(teapotList, GL_COMPILE); // recorded once, drawn six times
    glutSolidTeapot(1.0);
    glEndList();
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutTimerFunc(16, tick, 0);
    glutMainLoop();
    return 0;
}
