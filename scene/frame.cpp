#include "scene/frame.h"

#include "scene/camera.h"
#include "scene/materials.h"
#include "scene/motion.h"
#include "scene/scene_state.h"

#include <GL/glut.h>

namespace {

void setFixedView()
{
    gluLookAt(0.0, 0.0, 20.0, // eye on the +z axis
              0.0, 0.0, 0.0,  // looking at the origin
              0.0, 1.0, 0.0); // +y up
}

// Given after the view in every frame, so the light stays put in the world
// while the camera moves.
void setLight()
{
    glLightfv(GL_LIGHT1, GL_POSITION, sceneLight.position);
    glLightfv(GL_LIGHT1, GL_AMBIENT, sceneLight.ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, sceneLight.diffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, sceneLight.specular);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
}

// GL_FRONT is enough: with one-sided lighting, OpenGL's default, back faces
// are lit with the front material too.
void applyMaterial(const Material& material)
{
    glMaterialfv(GL_FRONT, GL_DIFFUSE, material.diffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, material.ambient);
    glMaterialfv(GL_FRONT, GL_SPECULAR, material.specular);
    glMaterialf(GL_FRONT, GL_SHININESS, material.shininess);
}

// Each body tests the flag itself, so all three are always treated alike.
// Frozen, the teapot stands unrotated at (7, 0, 0) and the cube and the
// sphere at the origin.
bool bodiesAnimated() { return scene.animating == 1; }

} // namespace

void drawFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity(); // the model-view matrix: reshapeWindow leaves it current

    if (isMovingView(scene.cameraMode)) {
        stepMovingView();
    } else {
        setFixedView();
    }
    setLight();

    applyMaterial(teapotMaterial);
    glPushMatrix();
    {
        if (bodiesAnimated()) {
            stepTeapotRotation();
        }
        glTranslatef(7.0f, 0.0f, 0.0f);
        glutSolidTeapot(1.0);
    }
    glPopMatrix();

    applyMaterial(cubeMaterial);
    glPushMatrix();
    {
        if (bodiesAnimated()) {
            stepCubePlacement();
        }
        glutSolidCube(2.0);
    }
    glPopMatrix();

    applyMaterial(sphereMaterial);
    glPushMatrix();
    {
        if (bodiesAnimated()) {
            stepSpherePlacement();
        }
        glutSolidSphere(1.0, 16, 16);
    }
    glPopMatrix();

    glutSwapBuffers();
}
