#pragma once

// Fixed OpenGL state and the control menu; called once, after the window exists.
void initScene();

// Keeps the projection matched to the window's client size in pixels, and
// leaves the model-view matrix current for the frame.
void reshapeWindow(int width, int height);

// Escape ends the program with status 0; every other key is ignored.
void handleKey(unsigned char key, int x, int y);
