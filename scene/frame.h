#pragma once

// Draws one complete picture and advances the animation by exactly one step.
// Registered as both the display and the idle callback: there is no clock,
// so the scene moves one step per drawn frame.
void drawFrame();
