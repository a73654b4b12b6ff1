#include "scene/motion.h"

#include "scene/scene_state.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr double pathStep = 0.1; // a double: each move widens, adds and rounds back to float

float moved(float position, double delta) { return static_cast<float>(position + delta); }

} // namespace

void stepTeapotRotation()
{
    glRotatef(static_cast<GLfloat>(scene.teapotAngle), 0.0f, 1.0f, 0.0f);
    scene.teapotAngle += 1;
    if (scene.teapotAngle >= 360) {
        scene.teapotAngle = 0;
    }
}

void stepCubePlacement()
{
    glTranslatef(scene.cubeX, 5.0f, scene.cubeZ); // the place before this frame's move

    if (scene.cubeTurn >= 180) {
        scene.cubeTurn = 0; // a half turn shows the cube as it stood at 0
    }

    if (scene.cubeZ >= -3.0f && scene.cubeX >= -11.0f && scene.cubeX < 10.0f) {
        // Leg 1, towards +x. Arriving from leg 3 the counter is still at 135:
        // the cube first finishes its turn on the spot.
        if (scene.cubeTurn != 0) {
            scene.cubeTurn += 1;
        } else {
            scene.cubeX = moved(scene.cubeX, pathStep);
        }
    } else if (scene.cubeX >= 10.0f) {
        // First corner: 44 frames turning on the spot, then one diagonal step
        // that takes the cube off the corner onto leg 2.
        scene.cubeTurn += 1;
        if (scene.cubeTurn == 45) {
            scene.cubeZ = moved(scene.cubeZ, -pathStep);
            scene.cubeX = moved(scene.cubeX, -pathStep);
        }
    } else if (scene.cubeX >= 0.0f) {
        // Leg 2, diagonally towards -x and -z.
        scene.cubeX = moved(scene.cubeX, -pathStep);
        scene.cubeZ = moved(scene.cubeZ, -pathStep);
    } else {
        // Second corner (turning on the spot up to 135), then leg 3 towards -x and +z.
        if (scene.cubeTurn < 135) {
            scene.cubeTurn += 1;
        } else {
            scene.cubeX = moved(scene.cubeX, -pathStep);
            scene.cubeZ = moved(scene.cubeZ, pathStep);
        }
    }

    // After the translation, so the cube turns about its own vertical axis.
    glRotatef(static_cast<GLfloat>(scene.cubeTurn), 0.0f, 1.0f, 0.0f);
}

void stepSpherePlacement()
{
    scene.sphereX = moved(scene.sphereX, scene.sphereDirection == 1 ? pathStep : -pathStep);
    // Both limits are tested every step; landing on exactly -4.0 on the way
    // up counts as reaching it and leaves the direction at +1.
    if (scene.sphereX >= 4.0f) {
        scene.sphereDirection = -1;
    }
    if (scene.sphereX <= -4.0f) {
        scene.sphereDirection = 1;
    }
    scene.sphereZ = static_cast<float>(-std::exp(static_cast<double>(scene.sphereX)));

    glTranslatef(scene.sphereX, -5.0f, scene.sphereZ);
}
