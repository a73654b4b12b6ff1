#include "app/control_menu.h"

#include "app/menu_labels.h"
#include "app/platform.h"
#include "scene/scene_state.h"

#include <GL/glut.h>

#include <cstdlib>

void createControlMenu()
{
    glutCreateMenu(handleMenuChoice);
    const std::array<MenuLabel, menuEntryCount>& labels = menuLabels(platformMenuLabelForm);
    for (std::size_t i = 0; i < menuEntryCount; ++i) {
        glutAddMenuEntry(labels[i].data(), controlMenuEntries[i].value);
    }
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void handleMenuChoice(int value)
{
    switch (value) {
    case BodiesOnly: // fixed view, bodies move; cameraAngle is left as it was
        scene.cameraMode = BodiesOnly;
        scene.animating = 1;
        break;
    case OrbitStill: // circle from the +x axis round the frozen bodies
        scene.cameraAngle = 0.0f;
        scene.cameraMode = OrbitStill;
        scene.animating = 0;
        break;
    case OrbitMoving: // circle from +z, just behind the fixed view's eye
        scene.cameraMode = OrbitMoving;
        scene.cameraAngle = static_cast<float>(static_cast<double>(PI) / 2);
        scene.animating = 1;
        break;
    case FollowTeapot: // start on the teapot's current bearing, in radians
        scene.cameraMode = FollowTeapot;
        scene.cameraAngle = static_cast<float>(scene.teapotAngle * static_cast<double>(PI) / 180);
        scene.animating = 1;
        break;
    case exitChoice:
        std::exit(0);
    default:
        return; // not an entry of this menu: nothing to redraw
    }
    glutPostRedisplay();
}
