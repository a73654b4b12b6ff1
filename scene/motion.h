#pragma once

// One step of each body's path. Each runs inside its body's push/pop block,
// only while the bodies are animated: it issues the body's model transform
// and advances the body's fields of the scene state.

// Rotates by the current teapotAngle (the frame then translates out to radius
// 7), and advances the angle by one degree, wrapping at 360.
void stepTeapotRotation();

// Translates to the cube's current place on its triangle, moves it one step
// along the path or turns it one degree at a corner, and applies its heading.
void stepCubePlacement();

// Moves the sphere 0.1 along x, turning back beyond +-4, puts its depth on
// z = -exp(x), and translates to the new place.
void stepSpherePlacement();
