// A still scene of OpenGL 1.1's fixed function, as a first course draws it,
// built for the browser and natively (c++ FILE -lglut -lGLU -lGL), so that
// browser_check.py can compare the two pictures: a floor lit by a spot and
// a white light, in fog; a lit hexagon from a display list, twice, coloured
// by glColorMaterial; a textured square; a blended square over it; a
// wireframe quad; points; and bitmap text. Every frame is the same.

#include <GL/glut.h>

namespace {

// Both names are made once in init() and read in display(). They belong to the GL context, so they
// mean nothing before glutCreateWindow() has made one.
GLuint hexagon;
GLuint checker;

// Two glyphs of 8 x 8, bottom row first: "G" and "L".
const GLubyte glyphG[] = {0x3c, 0x66, 0xc6, 0xce, 0xc0, 0xc0, 0x66, 0x3c};
// The first byte is the foot of the L, 0xfe being seven set pixels; the seven bytes after it are
// the stem.
const GLubyte glyphL[] = {0xfe, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0};

void init()
{
    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);

    // Only GL_LIGHT0 starts with a white diffuse colour. GL_LIGHT1 starts black and would add
    // nothing without its own colours.
    const GLfloat white[] = {0.6f, 0.6f, 0.6f, 1};
    const GLfloat spot[] = {1, 0.9f, 0.6f, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, spot);
    glLightfv(GL_LIGHT1, GL_SPECULAR, spot);
    glLightf(GL_LIGHT1, GL_SPOT_CUTOFF, 25);
    glLightf(GL_LIGHT1, GL_SPOT_EXPONENT, 4);
    glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.05f);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);

    const GLfloat fogColour[] = {0.1f, 0.15f, 0.3f, 1};
    // Linear fog goes by eye distance: none up to 8, full from 22. At 15 the floor keeps (22 - 15)
    // / (22 - 8), or half, of its own colour.
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 8);
    glFogf(GL_FOG_END, 22);
    glFogfv(GL_FOG_COLOR, fogColour);

    // The list holds normals and vertices but no colour, so each glCallList() takes the colour and
    // matrix current at that moment.
    hexagon = glGenLists(1);
    glNewList(hexagon, GL_COMPILE);
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(0, 0, 1);
    glVertex2f(0, 0);
    // Seven corners, the last equal to the first, close the fan into six triangles. The corner
    // normals lean outwards, so the light varies across a flat shape.
    for (int i = 0; i <= 6; ++i) {
        static const float corners[7][2] = {{1, 0}, {0.5f, 0.866f}, {-0.5f, 0.866f}, {-1, 0}, {-0.5f, -0.866f}, {0.5f, -0.866f}, {1, 0}};
        glNormal3f(corners[i][0] * 0.5f, corners[i][1] * 0.5f, 0.7f);
        glVertex2fv(corners[i]);
    }
    glEnd();
    glEndList();

    GLubyte texels[8][8][3];
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Squares of 2 x 2 texels: row 0, column 0 gives 0 and is light; row 0, column 2 gives
            // 1 and is dark; row 2, column 2 gives 2 and is light again.
            const bool light = ((row / 2) + (column / 2)) % 2 == 0;
            texels[row][column][0] = light ? 240 : 40;
            texels[row][column][1] = light ? 200 : 40;
            texels[row][column][2] = light ? 60 : 160;
        }
    }
    glGenTextures(1, &checker);
    glBindTexture(GL_TEXTURE_2D, checker);
    // Rows of 24 bytes would suit the default alignment of 4 too, but the setting stays for
    // glBitmap() in display(). Its glyph rows are one byte each, and with 4 GL would step four
    // bytes a row and read past the arrays.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    // The default minifying filter wants mipmaps. With level 0 alone the texture would be
    // incomplete and the square drawn untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void floor()
{
    glEnable(GL_FOG);
    glColor3f(0.7f, 0.7f, 0.7f);
    // Twelve strips of ten quads run from z = -20 to z = 4. Lighting is worked out at the
    // vertices, so the grid must be fine enough for some to fall within the spot's cone.
    for (int z = -20; z < 4; z += 2) {
        glBegin(GL_QUAD_STRIP);
        glNormal3f(0, 1, 0);
        for (int x = -10; x <= 10; x += 2) {
            glVertex3i(x, -2, z + 2);
            glVertex3i(x, -2, z);
        }
        glEnd();
    }
    glDisable(GL_FOG);
}

void display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The near plane is 2 by 1.5, the 4:3 of the 320 x 240 window, so shapes are not stretched.
    glFrustum(-1, 1, -0.75, 0.75, 1.5, 40);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 2, 8, 0, 0, -2, 0, 1, 0);

    const GLfloat sun[] = {-0.3f, 1, 0.5f, 0};
    const GLfloat lamp[] = {2, 4, 0, 1};
    const GLfloat down[] = {-0.3f, -1, -0.2f};
    // GL transforms a light's position and direction by the modelview matrix current at the call,
    // so these come after gluLookAt() to stay fixed in the scene. The sun's w of 0 makes it a
    // direction, the lamp's 1 a point.
    glLightfv(GL_LIGHT0, GL_POSITION, sun);
    glLightfv(GL_LIGHT1, GL_POSITION, lamp);
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, down);

    glEnable(GL_LIGHTING);
    floor();
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(0.2f, 0.8f, 0.3f);
    glPushMatrix();
    glTranslated(-2.5, 0.5, -1);
    glRotatef(-20, 0, 1, 0);
    glCallList(hexagon);
    glPopMatrix();
    glColor3f(0.9f, 0.3f, 0.2f);
    glPushMatrix();
    glTranslatef(2.5f, 0.8f, -3);
    glScalef(1.2f, 1.2f, 1);
    glCallList(hexagon);
    glPopMatrix();
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);

    glEnable(GL_TEXTURE_2D);
    // GL_MODULATE multiplies the texels by this colour, so white leaves them as they are. The
    // checker is still bound from init().
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, -0.5f);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, -0.5f);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, -0.5f);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, -0.5f);
    glEnd();
    glDisable(GL_TEXTURE_2D);

    // Blending mixes with what is already in the frame, so this comes after the square: an alpha
    // of 0.5 takes half from each.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.3f, 0.6f, 1, 0.5f);
    glRectf(0, -0.5f, 1.5f, 0.5f); // at z = 0, before the square
    glDisable(GL_BLEND);

    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3ub(255, 255, 255);
    glRectd(-0.6, 1.4, 0.6, 2.2);
    // Polygon mode outlasts the frame; left at GL_LINE, the next frame's floor and hexagons would
    // be wireframes.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    glPointSize(3);
    glBegin(GL_POINTS);
    glColor3f(1, 1, 0);
    for (int i = -3; i <= 3; ++i) {
        glVertex3f(static_cast<float>(i) * 0.5f, 2.6f, 0);
    }
    glEnd();

    // The text, in window coordinates.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 320, 0, 240);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // glRasterPos2i() latches the current colour for bitmaps, so the colour has to be set before
    // it.
    glColor3f(1, 0.5f, 1);
    glRasterPos2i(12, 12);
    // Each glyph moves the raster position on by 10, so the G starts at x = 12 and the L at x =
    // 22.
    glBitmap(8, 8, 0, 0, 10, 0, glyphG);
    glBitmap(8, 8, 0, 0, 10, 0, glyphL);
    glutSwapBuffers();
}

} // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(320, 240);
    glutCreateWindow("Fixed function");
    // init() calls GL, so it needs the context that glutCreateWindow() has just made current.
    init();
    glutDisplayFunc(display);
    glutIdleFunc(display);
    glutMainLoop();
    return 0;
}
