#pragma once

// Builds the right-button popup menu on GLUT's current window, one entry a
// row of app/menu_entries.h.
void createControlMenu();

// GLUT menu callback: a camera entry's value sets its camera mode, its
// animating flag and the mode's starting angle, and asks for a redisplay;
// the value of "Exit" ends the program; any other value does nothing.
void handleMenuChoice(int value);
