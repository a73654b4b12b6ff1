#include "scene/camera.h"

#include "scene/scene_state.h"

#include <GL/glu.h>

#include <cmath>

namespace {

// The eye stands at (xFactor cos a, 0, zFactor sin a). In the orbits it moves
// from +x towards +z as the angle grows; following the teapot, the negative z
// factor puts it where the teapot's rotation by a radians puts the teapot,
// pushed out from radius 7 to 12.
struct EyeCircle {
    double xFactor;
    double zFactor;
    bool followsTeapot; // restart the angle whenever the teapot is drawn at 0 degrees
};

constexpr EyeCircle orbitCircle = {25.0, 25.0, false};
constexpr EyeCircle teapotCircle = {12.0, -12.0, true};

const EyeCircle& circleFor(std::int32_t mode) { return mode == FollowTeapot ? teapotCircle : orbitCircle; }

} // namespace

bool isMovingView(std::int32_t mode) { return mode == OrbitStill || mode == OrbitMoving || mode == FollowTeapot; }

void startCameraAngle(std::int32_t mode)
{
    switch (mode) {
    case OrbitStill: // circle from the +x axis round the frozen bodies
        scene.cameraAngle = 0.0f;
        break;
    case OrbitMoving: // circle from +z, just behind the fixed view's eye
        scene.cameraAngle = static_cast<float>(static_cast<double>(PI) / 2);
        break;
    case FollowTeapot: // start on the teapot's current bearing, in radians
        scene.cameraAngle = static_cast<float>(scene.teapotAngle * static_cast<double>(PI) / 180);
        break;
    default: // BodiesOnly: the fixed view neither reads nor changes the angle
        break;
    }
}

void stepMovingView()
{
    const EyeCircle& circle = circleFor(scene.cameraMode);
    // The eye uses the angle as it was before this frame's increment.
    const double angle = scene.cameraAngle;
    scene.cameraX = static_cast<float>(std::cos(angle) * circle.xFactor);
    scene.cameraZ = static_cast<float>(std::sin(angle) * circle.zFactor);

    scene.cameraAngle = static_cast<float>(angle + scene.angleStep);
    // Reaching the full turn exactly resets too. In float the angle is still a
    // hair short of 2 pi after 360 steps from 0, so a revolution takes 361
    // frames and the eye shows its starting direction twice running.
    if (scene.cameraAngle >= 2 * static_cast<double>(PI)) {
        scene.cameraAngle = 0.0f;
    }
    // teapotAngle still holds the angle the teapot is drawn at later in this
    // frame; the teapot's own step only advances it afterwards. So the next
    // frame draws the teapot at 1 degree and the eye at 0: from the frame
    // after the teapot is drawn at 0 degrees, the eye stays one degree behind
    // its bearing, every revolution, and on screen the teapot jumps sideways
    // once (between frames 361 and 362 where the mode is chosen during the
    // teapot's first turn after start-up). The tests pin this as it is.
    if (circle.followsTeapot && scene.teapotAngle == 0) {
        scene.cameraAngle = 0.0f;
    }

    gluLookAt(scene.cameraX, 0.0, scene.cameraZ, // eye on the circle, in the plane y = 0
              0.0, 0.0, 0.0,                     // looking at the centre
              0.0, 1.0, 0.0);                    // +y up
}
