// Fog and glass: a row of teapots turning on a checkered floor, fading into
// black fog, a fence whose dark squares the alpha test cuts away, and a pane
// of blue glass blended over what stands behind it. The checkerboard is made
// in code; DECAL lays it on the floor, MODULATE on the fence. The far label
// is drawn with the depth test set to pass always.
//
// Keys: f fog on or off, g glass on or off, Escape quits.

#include <GL/glut.h>
#include <cstdlib>

const int HOLD = 60; // frames of turning; from then on the picture stands still
int frame = 0;       // frames drawn since the start, up to HOLD
bool fog = true, glass = true;
GLuint checkerTexture;
const int TEAPOTS = 6;

// 64 x 64 texels (a power of two), 8 x 8 squares: light and opaque or dark and clear.
void makeCheckerboard()
{
    static GLubyte texels[64 * 64][4]; // row by row from the bottom
    for (int i = 0; i < 64 * 64; ++i) {
        bool light = (i % 64 / 8 + i / 64 / 8) % 2 == 0;
        texels[i][0] = texels[i][1] = texels[i][2] = light ? 180 : 60;
        texels[i][3] = light ? 255 : 0;
    }
    glGenTextures(1, &checkerTexture);
    glBindTexture(GL_TEXTURE_2D, checkerTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT); // texture coordinates past 1 tile it
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); // no mipmaps: one level only
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

void display()
{
    const GLfloat light[4] = {0.5f, 1.0f, 1.0f, 0.0f};
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(0.0, 1.4, 3.0, 0.0, 0.6, 0.0, 0.0, 1.0, 0.0); // from above the floor, a little down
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
        glTranslatef(i % 2 ? 1.2f : -1.2f, 0.0f, -2.0f - 3.0f * i);
        glRotatef(3.0f * frame + 50.0f * i, 0.0f, 1.0f, 0.0f);
        glColor3f(0.9f - 0.1f * i, 0.5f + 0.08f * i, 0.3f + 0.1f * i);
        glutSolidTeapot(0.4);
        glPopMatrix();
    }

    // The glass last: it blends with what is behind it but writes no depth.
    glDisable(GL_LIGHTING);
    if (glass) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glColor4f(0.4f, 0.7f, 1.0f, 0.35f);
        glTranslatef(0.0f, 0.0f, -5.0f);
        glRectd(-0.2, -0.4, 2.6, 1.1); // a rectangle in the plane z = 0, here z = -5
        glTranslatef(0.0f, 0.0f, 5.0f);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // A bitmap is depth-tested at its raster position, here inside the farthest teapot.
    glDisable(GL_FOG);
    glDepthFunc(GL_ALWAYS); // display sets GL_LESS again for the next frame
    glColor3f(1.0f, 1.0f, 1.0f);
    glRasterPos3f(0.6f, 0.5f, -2.0f - 3.0f * (TEAPOTS - 1));
    for (const char* c = "far, in the fog"; *c; ++c) {
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, *c);
    }
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(43.6, (double)w / (h > 0 ? h : 1), 1.0, 30.0);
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
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    // Linear fog: colour fades from all at the eye to none 24 ahead. Worked out per vertex
    // or per pixel, it gives the same picture while every vertex is nearer than the end.
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 24.0f);
    glFogfv(GL_FOG_COLOR, black);                      // the fog is the background's colour
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); // alpha of the glass, the rest of what is behind
    glAlphaFunc(GL_GREATER, 0.5f);
    makeCheckerboard();
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutTimerFunc(16, tick, 0);
    glutMainLoop();
    return 0;
}
