// Primitives: the ten kinds of glBegin, one a cell, drawn in immediate mode in
// window coordinates (gluOrtho2D: one unit a pixel, y up). Each cell uses
// another form of glVertex and glColor, named under it in a bitmap font; the
// title is in a stroke font. The shapes grow to full size, then stand still.
// Back faces are culled: of the two triangles the right one is clockwise, so
// it is seen from the back and not drawn.
//
// Keys: p filled or outlined polygons (glPolygonMode), c culling on or off,
// Escape quits.

#include <GL/glut.h>
#include <cmath>
#include <cstdlib>

const int HOLD = 60; // frames of growing; from then on the picture stands still
int frame = 0;       // frames drawn since the start, up to HOLD
bool outlined = false;
bool culling = true;

// Each cell's mode, its name and the glVertex or glColor form its vertices use.
struct Cell {
    GLenum mode;
    const char* name;
    const char* form;
};
const Cell cells[10] = {{GL_POINTS, "POINTS", "Vertex2f"},
                        {GL_LINES, "LINES", "Vertex2i"},
                        {GL_LINE_STRIP, "LINE_STRIP", "Vertex2d"},
                        {GL_LINE_LOOP, "LINE_LOOP", "Vertex3f"},
                        {GL_TRIANGLES, "TRIANGLES", "Color3ub"},
                        {GL_TRIANGLE_STRIP, "TRIANGLE_STRIP", "Color3f"},
                        {GL_TRIANGLE_FAN, "TRIANGLE_FAN", "Color3fv"},
                        {GL_QUADS, "QUADS", "Color4f"},
                        {GL_QUAD_STRIP, "QUAD_STRIP", "Color4ub"},
                        {GL_POLYGON, "POLYGON", "Vertex2fv"}};
const GLfloat palette[4][3] = {{1.0f, 0.8f, 0.2f}, {0.9f, 0.3f, 0.3f}, {0.3f, 0.6f, 1.0f}, {0.4f, 0.9f, 0.5f}};

// The vertices of cell i, between its glBegin and glEnd, about the cell's
// centre and at most 35 pixels out.
void drawShape(int i)
{
    const double PI = 3.14159265358979;
    switch (i) {
    case 0: // a ring of fat points (glPointSize, in main)
        glColor3f(0.4f, 0.9f, 1.0f);
        for (int k = 0; k < 12; ++k) {
            glVertex2f(30.0f * (float)std::cos(k * PI / 6), 30.0f * (float)std::sin(k * PI / 6));
        }
        break;
    case 1: // a hash sign: each two vertices make a line
        glColor3f(1.0f, 1.0f, 1.0f);
        glVertex2i(-12, -32), glVertex2i(-8, 32), glVertex2i(8, -32), glVertex2i(12, 32);
        glVertex2i(-32, -12), glVertex2i(32, -8), glVertex2i(-32, 8), glVertex2i(32, 12);
        break;
    case 2: // a zigzag, yellow to red: each vertex goes on from the last
        for (int k = 0; k <= 6; ++k) {
            glColor3f(1.0f, 1.0f - k / 6.0f, 0.2f);
            glVertex2d(-33.0 + 11.0 * k, k % 2 ? 25.0 : -25.0);
        }
        break;
    case 3: // a star: the loop closes itself
        glColor3f(0.8f, 0.6f, 1.0f);
        for (int k = 0; k < 5; ++k) {
            glVertex3f(33.0f * (float)std::sin(k * 4 * PI / 5), 33.0f * (float)std::cos(k * 4 * PI / 5), 0.0f);
        }
        break;
    case 4: // counter-clockwise on the left, clockwise on the right
        glColor3ub(230, 80, 80), glVertex2f(-34, -25), glVertex2f(-4, -25), glVertex2f(-19, 25);
        glColor3ub(80, 200, 230), glVertex2f(4, -25), glVertex2f(19, 25), glVertex2f(34, -25);
        break;
    case 5: // a band: each new vertex makes a triangle with the two before it
        for (int k = 0; k < 8; ++k) {
            glColor3f(k % 2 ? 0.2f : 0.9f, 0.5f, k % 2 ? 0.9f : 0.3f);
            glVertex2f(-33.0f + 9.5f * k, k % 2 ? -20.0f : 20.0f); // top first: counter-clockwise
        }
        break;
    case 6: // a hexagon: every triangle shares the first vertex
        glColor3f(1.0f, 1.0f, 1.0f), glVertex2f(0.0f, 0.0f);
        for (int k = 0; k <= 6; ++k) {
            GLfloat rim[2] = {32.0f * (float)std::cos(k * PI / 3), 32.0f * (float)std::sin(k * PI / 3)};
            glColor3fv(palette[k % 4]), glVertex2fv(rim);
        }
        break;
    case 7: // two squares, four vertices each
        glColor4f(0.9f, 0.6f, 0.2f, 1.0f), glVertex2f(-33, -30), glVertex2f(-3, -30), glVertex2f(-3, 0), glVertex2f(-33, 0);
        glColor4f(0.3f, 0.8f, 0.5f, 1.0f), glVertex2f(3, 0), glVertex2f(33, 0), glVertex2f(33, 30), glVertex2f(3, 30);
        break;
    case 8: // an arch: each new pair of vertices adds a quad
        for (int k = 0; k <= 6; ++k) {
            double a = PI - k * PI / 6;
            glColor4ub(255, (GLubyte)(60 + 30 * k), 80, 255);
            glVertex2f(34.0f * (float)std::cos(a), 34.0f * (float)std::sin(a) - 15.0f);
            glVertex2f(18.0f * (float)std::cos(a), 18.0f * (float)std::sin(a) - 15.0f);
        }
        break;
    case 9: // one convex polygon of any number of vertices, in the colour display gives
        for (int k = 0; k < 7; ++k) {
            GLfloat v[2] = {-32.0f * (float)std::sin(k * 2 * PI / 7), 32.0f * (float)std::cos(k * 2 * PI / 7)};
            glVertex2fv(v);
        }
        break;
    }
}

// Bitmap text at a raster position; the colour must come before glRasterPos.
void label(void* font, float x, float y, const char* text)
{
    glRasterPos2f(x - glutBitmapLength(font, (const unsigned char*)text) / 2.0f, y);
    for (const char* c = text; *c; ++c) {
        glutBitmapCharacter(font, *c);
    }
}

float cellX(int i) { return 48.5f + 96.0f * (i % 5); } // half pixels: no vertex on a tie
float cellY(int i) { return (i < 5 ? 160.0f : 10.0f) + 0.5f; }

void drawCell(int i, float grow)
{
    glPushMatrix();
    glTranslatef(cellX(i), cellY(i) + 95.0f, 0.0f);
    glScalef(grow, grow, 1.0f);
    glBegin(cells[i].mode);
    drawShape(i);
    glEnd();
    glPopMatrix();
}

void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, outlined ? GL_LINE : GL_FILL);
    culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    float grow = frame / (float)HOLD;
    for (int i = 0; i < 10; ++i) {
        glColor3fv(palette[2]);
        drawCell(i, grow);
        glColor3f(0.9f, 0.9f, 0.9f);
        label(GLUT_BITMAP_HELVETICA_10, cellX(i), cellY(i) + 38.0f, cells[i].name);
        glColor3f(0.5f, 0.8f, 0.5f);
        label(GLUT_BITMAP_8_BY_13, cellX(i), cellY(i) + 22.0f, cells[i].form);
    }
    // The title: stroke characters are lines, about 120 units high, scaled down.
    const char* title = "OpenGL primitives";
    glColor3f(1.0f, 0.85f, 0.3f);
    glPushMatrix();
    glTranslatef(240.0f - 0.16f * glutStrokeLength(GLUT_STROKE_ROMAN, (const unsigned char*)title) / 2.0f, 327.5f, 0.0f);
    glScalef(0.16f, 0.16f, 1.0f);
    for (const char* c = title; *c; ++c) {
        glutStrokeCharacter(GLUT_STROKE_ROMAN, *c);
    }
    glPopMatrix();
    glRectf(100.0f, 320.0f, 380.0f, 322.0f); // a rule under the title
    // The polygon once more in GL_LINE mode: its edges alone, in white.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(1.0f, 1.0f, 1.0f);
    drawCell(9, grow);
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, 480.0, 0.0, 360.0); // the drawing stretches with the window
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
    } else if (key == 'p') {
        outlined = !outlined;
    } else if (key == 'c') {
        culling = !culling;
    }
    glutPostRedisplay();
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(480, 360);
    glutCreateWindow("Primitives");
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_DITHER); // exact colours, the same on every GL
    glPointSize(5.0f);    // outside glBegin, like every state but colours and normals
    glCullFace(GL_BACK);  // counter-clockwise is the front (glFrontFace's default)
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutTimerFunc(16, tick, 0);
    glutMainLoop();
    return 0;
}
