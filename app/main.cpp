// Orbitka: a gold teapot, a grey metal cube and a copper sphere moving along
// exact paths, lit by one light, in a GLUT window.
//
//   right button  menu: the camera behaviours, and "Exit"
//   Escape        quit
//
//   orbitka [GLUT option...] | --help | --version

#include "app/command_line.h"
#include "app/window.h"
#include "scene/frame.h"

#include <GL/glut.h>

int main(int argc, char** argv)
{
    // Our own options first: they need no display, and GLUT never sees them.
    const CommandLine line = readCommandLine(argc, argv);
    if (line.action != CommandLineAction::Run) {
        return answerCommandLine(line);
    }

    // Before glutInit, which then takes GLUT's own options from the command line.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInit(&argc, argv);
    // After glutInit, so these win over any -geometry on the command line.
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(640, 480);
    glutCreateWindow("Orbitka");

    initScene();

    glutKeyboardFunc(handleKey);
    // The frame is the idle callback too: the animation advances one step per
    // drawn frame, with no clock.
    glutIdleFunc(drawFrame);
    glutDisplayFunc(drawFrame);
    glutReshapeFunc(reshapeWindow);

    glutMainLoop();
    return 0;
}
