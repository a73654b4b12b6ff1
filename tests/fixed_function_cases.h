#pragma once

// The cases that tests/fixed_function_reference.cpp reads off the native GL
// and tests/fixed_function_test.cpp off the browser's: the same GL calls.

#include <GL/gl.h>
#include <GL/glu.h>

namespace reference {

struct MatrixCase {
    const char* name;
    void (*build)(); // on the identity model-view
};

inline const MatrixCase matrixCases[] = {
    {"rotate 30 about 1 2 3", [] { glRotatef(30, 1, 2, 3); }},
    {"rotate 90 about y", [] { glRotatef(90, 0, 1, 0); }},
    {"rotate -45 about -z", [] { glRotatef(-45, 0, 0, -1); }},
    {"rotate 1 about x", [] { glRotatef(1, 1, 0, 0); }},
    {"frustum", [] { glFrustum(-1, 1, -0.75, 0.75, 1, 100); }},
    {"ortho", [] { glOrtho(-2, 3, -1, 4, 0.5, 50); }},
    {"ortho 2d", [] { gluOrtho2D(0, 640, 0, 480); }},
    {"perspective", [] { gluPerspective(45, 640.0 / 480.0, 1, 100); }},
    {"look at", [] { gluLookAt(3, 4, 20, 0, 1, 0, 0, 1, 0); }},
    {"translate scale rotate",
     [] {
         glTranslatef(1.5f, -2, 3);
         glScalef(2, 0.5f, -1);
         glRotated(33.3, 0.2, 0.7, -0.1);
     }},
};

// The light and material of each lighting case, from GL's defaults but for
// the light model; the vertex is then lit at (0.4, 0.2, -1.5) with the
// normal (0.1, 0.3, 0.9486833), all in eye space.
inline void lightingSetUp(int which)
{
    const GLfloat black[] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    for (int i = 0; i < 8; ++i) {
        glDisable(GL_LIGHT0 + i);
    }
    const GLfloat ambient[] = {0.1f, 0.2f, 0.3f, 1};
    const GLfloat diffuse[] = {0.5f, 0.4f, 0.3f, 1};
    const GLfloat specular[] = {0.6f, 0.6f, 0.5f, 1};
    const GLfloat mAmbient[] = {0.25f, 0.2f, 0.07f, 1};
    const GLfloat mDiffuse[] = {0.75f, 0.6f, 0.23f, 0.5f};
    const GLfloat mSpecular[] = {0.63f, 0.56f, 0.37f, 1};
    const GLfloat mEmission[] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT, mAmbient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, mDiffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, mSpecular);
    glMaterialfv(GL_FRONT, GL_EMISSION, mEmission);
    glMaterialf(GL_FRONT, GL_SHININESS, 51.2f);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    const GLfloat directional[] = {0.3f, 0.5f, 1, 0};
    const GLfloat positional[] = {1, 2, 3, 1};
    const GLfloat spotDirection[] = {-0.2f, -0.4f, -1};
    switch (which) {
    case 0: // directional
        glLightfv(GL_LIGHT0, GL_POSITION, directional);
        break;
    case 1: // positional, attenuated
        glLightfv(GL_LIGHT0, GL_POSITION, positional);
        glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 0.5f);
        glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.1f);
        glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.02f);
        break;
    case 2: // a spot on the vertex
    case 3: // a narrow spot beside it
        glLightfv(GL_LIGHT0, GL_POSITION, positional);
        glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spotDirection);
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, which == 2 ? 30 : 2);
        glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 8);
        break;
    case 4: { // a local viewer, the scene's ambient and emission, and a second light
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
        const GLfloat sceneAmbient[] = {0.2f, 0.2f, 0.2f, 1};
        const GLfloat emission[] = {0.05f, 0, 0.1f, 1};
        const GLfloat red[] = {1, 0, 0, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
        glMaterialfv(GL_FRONT, GL_EMISSION, emission);
        glLightfv(GL_LIGHT0, GL_POSITION, positional);
        glLightfv(GL_LIGHT3, GL_DIFFUSE, red);
        glLightfv(GL_LIGHT3, GL_SPECULAR, red);
        glLightfv(GL_LIGHT3, GL_POSITION, directional);
        glEnable(GL_LIGHT3);
        break;
    }
    default:
        break;
    }
}

inline const char* const lightingNames[] = {"directional", "positional, attenuated", "spot on the vertex", "narrow spot beside it",
                                            "local viewer, ambient, emission, two lights"};

// White squares fogged to black at a distance from the eye, under an
// orthographic projection.
struct FogCase {
    const char* name;
    GLint mode;
    float density, start, end, distance;
};

inline const FogCase fogCases[] = {
    {"linear", GL_LINEAR, 1, 2, 12, 5.5f},
    {"exp", GL_EXP, 0.15f, 0, 1, 5.5f},
    {"exp2", GL_EXP2, 0.15f, 0, 1, 5.5f},
    {"linear, nearer than the start", GL_LINEAR, 1, 8, 12, 5.5f},
};

} // namespace reference
