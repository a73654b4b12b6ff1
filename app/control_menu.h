#pragma once

// The menu value that ends the program; values 0 to 3 are the CameraMode numbers.
constexpr int exitChoice = 4;

// Builds the right-button popup menu on GLUT's current window.
void createControlMenu();

// GLUT menu callback: 0 to 3 choose a camera behaviour (and with it whether
// the bodies move) and ask for a redisplay; 4 ends the program; any other
// value does nothing.
void handleMenuChoice(int value);
