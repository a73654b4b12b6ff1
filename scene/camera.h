#pragma once

#include <cstdint>

// True for the camera modes whose eye circles the centre (OrbitStill,
// OrbitMoving, FollowTeapot); BodiesOnly keeps the fixed view.
bool isMovingView(std::int32_t mode);

// Sets cameraAngle where a newly chosen mode starts it: BodiesOnly leaves it
// as it was, OrbitStill starts on +x, OrbitMoving on +z, FollowTeapot on the
// teapot's current bearing.
void startCameraAngle(std::int32_t mode);

// Puts the eye on its circle for this frame, looking at the origin, and
// advances cameraAngle by one step. Only for a moving-view mode.
void stepMovingView();
