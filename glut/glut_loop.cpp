#include "glut/glut_loop.h"

#include <GL/glut.h>

#include <algorithm>

GlutLoop glutLoop;

void glutLoopResize(int width, int height)
{
    glutLoop.width = width;
    glutLoop.height = height;
    glutLoop.reshapePending = true;
    glutLoop.redisplay = true;
}

namespace {

void runTimers()
{
    // Those due now, taken out first: a callback may set a timer again.
    const auto firstLater =
        std::find_if(glutLoop.timers.begin(), glutLoop.timers.end(), [](const GlutTimer& timer) { return timer.due > glutLoop.now; });
    const std::vector<GlutTimer> due(glutLoop.timers.begin(), firstLater);
    glutLoop.timers.erase(glutLoop.timers.begin(), firstLater);
    for (const GlutTimer& timer : due) {
        timer.callback(timer.value);
    }
}

} // namespace

void glutLoopTurn(bool (*mayDraw)())
{
    if (glutLoop.reshapePending && glutLoop.reshape != nullptr) {
        glutLoop.reshapePending = false;
        glutLoop.reshape(glutLoop.width, glutLoop.height);
    }
    if (!glutLoop.timers.empty()) {
        runTimers();
    }
    if (glutLoop.redisplay && glutLoop.display != nullptr) {
        glutLoop.redisplay = false;
        if (mayDraw == nullptr || mayDraw()) {
            ++glutLoop.displays;
            glutLoop.display();
        }
    }
    if (glutLoop.idle != nullptr && (mayDraw == nullptr || mayDraw())) {
        glutLoop.idle();
    }
}

extern "C" {

void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { glutLoop.keyboard = callback; }
void glutKeyboardUpFunc(void (*callback)(unsigned char, int, int)) { glutLoop.keyboardUp = callback; }
void glutSpecialFunc(void (*callback)(int, int, int)) { glutLoop.special = callback; }
void glutSpecialUpFunc(void (*callback)(int, int, int)) { glutLoop.specialUp = callback; }
void glutMouseFunc(void (*callback)(int, int, int, int)) { glutLoop.mouse = callback; }
void glutMotionFunc(void (*callback)(int, int)) { glutLoop.motion = callback; }
void glutPassiveMotionFunc(void (*callback)(int, int)) { glutLoop.passiveMotion = callback; }
void glutEntryFunc(void (*callback)(int)) { glutLoop.entry = callback; }
void glutVisibilityFunc(void (*callback)(int)) { glutLoop.visibility = callback; }
void glutWindowStatusFunc(void (*callback)(int)) { glutLoop.windowStatus = callback; }
void glutIdleFunc(void (*callback)()) { glutLoop.idle = callback; }
void glutDisplayFunc(void (*callback)()) { glutLoop.display = callback; }
void glutReshapeFunc(void (*callback)(int, int)) { glutLoop.reshape = callback; }
void glutPostRedisplay() { glutLoop.redisplay = true; }

// After the timers already due at the same time, as GLUT keeps them.
void glutTimerFunc(unsigned int time, void (*callback)(int), int value)
{
    const double due = glutLoop.now + time;
    const auto later = std::upper_bound(glutLoop.timers.begin(), glutLoop.timers.end(), due,
                                        [](double at, const GlutTimer& timer) { return at < timer.due; });
    glutLoop.timers.insert(later, GlutTimer{due, callback, value});
}

} // extern "C"
