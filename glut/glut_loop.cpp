#include "glut/glut_loop.h"

#include <GL/glut.h>

GlutLoop glutLoop;

void glutLoopResize(int width, int height)
{
    glutLoop.width = width;
    glutLoop.height = height;
    glutLoop.reshapePending = true;
    glutLoop.redisplay = true;
}

void glutLoopTurn(bool (*mayDraw)())
{
    if (glutLoop.reshapePending && glutLoop.reshape != nullptr) {
        glutLoop.reshapePending = false;
        glutLoop.reshape(glutLoop.width, glutLoop.height);
    }
    if (glutLoop.redisplay && glutLoop.display != nullptr) {
        glutLoop.redisplay = false;
        if (mayDraw == nullptr || mayDraw()) {
            glutLoop.display();
        }
    }
    if (glutLoop.idle != nullptr && (mayDraw == nullptr || mayDraw())) {
        glutLoop.idle();
    }
}

extern "C" {

void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { glutLoop.keyboard = callback; }
void glutIdleFunc(void (*callback)()) { glutLoop.idle = callback; }
void glutDisplayFunc(void (*callback)()) { glutLoop.display = callback; }
void glutReshapeFunc(void (*callback)(int, int)) { glutLoop.reshape = callback; }
void glutPostRedisplay() { glutLoop.redisplay = true; }

} // extern "C"
