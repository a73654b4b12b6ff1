#pragma once

// For programs written for freeglut: its extensions that the platforms have
// (glutBitmapString, glutStrokeHeight, glutLeaveFullScreen, ...) are in glut.h.
#include <GL/glut.h>
