/*
 * Builds GLUT's popup menu from the rows of controlMenuEntries and turns each choice into a change
 * of the shared scene state.
 */
#include "app/control_menu.h"

#include "app/menu_labels.h"
#include "app/platform.h"
#include "scene/camera.h"
#include "scene/scene_state.h"

#include <GL/glut.h>

#include <cstdlib>

void createControlMenu()
{
    // The new menu becomes GLUT's current one, which the calls below act on.
    glutCreateMenu(handleMenuChoice);
    const std::array<MenuLabel, menuEntryCount>& labels = menuLabels(platformMenuLabelForm);
    for (std::size_t i = 0; i < menuEntryCount; ++i) {
        glutAddMenuEntry(labels[i].data(), controlMenuEntries[i].value);
    }
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    // Marks the starting mode among values 0 to 3; "Exit", value 4, stays out.
    platformMarkMenuChoice(static_cast<int>(cameraModeCount), scene.cameraMode);
}

void handleMenuChoice(int value)
{
    const MenuEntry* entry = findMenuEntry(value);
    if (entry == nullptr) {
        return; // not an entry of this menu: nothing to redraw
    }
    // Tested before the scene is written, so -1 never lands in scene.cameraMode.
    if (entry->cameraMode == endsTheProgram) {
        std::exit(0);
    }
    scene.cameraMode = entry->cameraMode;
    scene.animating = entry->animating;
    startCameraAngle(entry->cameraMode);
    platformMarkMenuChoice(static_cast<int>(cameraModeCount), entry->cameraMode);
    glutPostRedisplay();
}
