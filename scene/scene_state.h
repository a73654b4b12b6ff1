#pragma once

#include <cstdint>

// The value of pi the whole scene works with: 3.1415927 as a 32-bit float
// (0x40490FDB). Quotients of it are formed in double and rounded to float.
constexpr float PI = 3.1415927f;

// Camera behaviours; each number is also the value of the menu entry that
// chooses it (app/menu_entries.h, which checks that).
enum CameraMode : std::int32_t {
    BodiesOnly = 0,   // fixed view from +z, bodies move
    OrbitStill = 1,   // camera circles the centre, bodies stand still
    OrbitMoving = 2,  // camera circles the centre, bodies move
    FollowTeapot = 3, // camera rides on the teapot's radius line
};

// Everything that changes while the animation runs. GLUT callbacks take no
// user data, so this is one program-wide record that they all read and write.
//
// Positions and angles are 32-bit floats on purpose: every computation is
// done in double and rounded to float when stored, and the paths' frame
// counts (the cube's 100-frame first leg, the sphere turning at +-4.1)
// follow from that rounding. Held in double, they would come out different.
struct SceneState {
    std::int32_t cameraMode = BodiesOnly; // a CameraMode value
    std::int32_t animating = 1;           // 1: bodies move; anything else: they stand still

    // Radians on the eye's circle, and the step per frame, which never changes.
    float cameraAngle = static_cast<float>(static_cast<double>(PI) / 2);
    float angleStep = static_cast<float>(static_cast<double>(PI) / 180);
    float cameraX = 25.0f; // eye x of the moving camera
    float cameraZ = 0.0f;  // eye z of the moving camera

    std::int32_t teapotAngle = 0; // whole degrees about +y, 0..359

    float cubeX = 0.0f;        // cube centre x
    float cubeZ = -3.0f;       // cube centre z
    std::int32_t cubeTurn = 0; // whole degrees about +y, 0..180; also times the corner pauses

    float sphereX = -4.0f;            // sphere centre x
    std::int32_t sphereDirection = 1; // +1 towards +x, -1 towards -x
    float sphereZ = 0.0f;             // sphere centre z, -exp(sphereX) once animated
};

// The one instance, initialised before main runs.
extern SceneState scene;
