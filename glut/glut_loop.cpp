/*
 * Holds the one GlutLoop record that GLUT's registration calls fill and a platform's main loop
 * reads. Registrations, resizes and redisplay requests mostly just store a pointer or raise a
 * flag; glutLoopTurn later acts on the flags, so several requests between two turns merge into one
 * callback. Status changes are the exception, offered to the callbacks at once. Timers sit in a
 * vector sorted by due time, which glutTimerFunc fills and glutLoopRunTimers empties, apart from
 * the turn.
 */
#include "glut/glut_loop.h"

#include <GL/glut.h>

#include <algorithm>

GlutLoop glutLoop;

namespace {

std::int64_t now() { return glutLoop.clock != nullptr ? glutLoop.clock() : 0; }

} // namespace

void glutLoopResize(int width, int height)
{
    glutLoop.width = width;
    glutLoop.height = height;
    glutLoop.reshapePending = true;
    glutLoop.redisplay = true;
}

void glutLoopSetStatus(int status)
{
    glutLoop.status = status;
    glutLoopDeliverStatus();
}

void glutLoopDeliverStatus()
{
    if (glutLoop.status < 0 || glutLoop.status == glutLoop.statusDelivered) {
        return;
    }
    // Leaving before statusDelivered is updated keeps the status pending for a callback set later.
    if (glutLoop.windowStatus == nullptr && glutLoop.visibility == nullptr) {
        return; // told once a callback is there
    }
    // Recorded before the calls, so a callback that registers another and thereby resets
    // statusDelivered to -1 is not overwritten. The old value is kept for the visibility
    // comparison below.
    const int before = glutLoop.statusDelivered;
    glutLoop.statusDelivered = glutLoop.status;
    if (glutLoop.windowStatus != nullptr) {
        glutLoop.windowStatus(glutLoop.status);
    }
    // Visibility knows only shown or not: hidden and fully covered are not.
    const auto visible = [](int status) { return status == GLUT_FULLY_RETAINED || status == GLUT_PARTIALLY_RETAINED; };
    // Going from GLUT_FULLY_RETAINED to GLUT_PARTIALLY_RETAINED calls windowStatus alone, since
    // both count as visible; a first delivery (before is -1) calls visibility whatever the status.
    if (glutLoop.visibility != nullptr && (before < 0 || visible(before) != visible(glutLoop.status))) {
        glutLoop.visibility(visible(glutLoop.status) ? GLUT_VISIBLE : GLUT_NOT_VISIBLE);
    }
}

void glutLoopTurn(bool (*mayDraw)())
{
    glutLoopDeliverStatus();
    // Without a reshape callback the flag stays up, so one registered later still gets the size.
    if (glutLoop.reshapePending && glutLoop.reshape != nullptr) {
        glutLoop.reshapePending = false;
        glutLoop.reshape(glutLoop.width, glutLoop.height);
    }
    if (glutLoop.redisplay && glutLoop.display != nullptr) {
        // Cleared before the call, so a glutPostRedisplay made inside the display callback
        // survives for the next turn.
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

void glutLoopRunTimers()
{
    const std::int64_t time = now();
    // Marks off timers set by the callbacks below: with timersSet at 3, orders 0 to 2 may fire,
    // and a timer set meanwhile gets 3 and waits.
    const std::uint64_t setBefore = glutLoop.timersSet;
    for (;;) {
        // Searched afresh each round because callbacks can change the vector. The list is sorted
        // by due, so if the first eligible timer is not due, no later one is.
        const auto next =
            std::find_if(glutLoop.timers.begin(), glutLoop.timers.end(), [&](const GlutTimer& timer) { return timer.order < setBefore; });
        if (next == glutLoop.timers.end() || next->due > time) {
            return;
        }
        // Copied and erased before the call, as an insertion by the callback could move the
        // vector's elements.
        const GlutTimer timer = *next;
        glutLoop.timers.erase(next);
        timer.callback(timer.value); // may set timers of its own
    }
}

std::int64_t glutLoopTimerWait()
{
    if (glutLoop.timers.empty()) {
        return -1;
    }
    // An overdue timer would give a negative wait, which callers could take for the -1 of no
    // timers.
    return std::max<std::int64_t>(0, glutLoop.timers.front().due - now());
}

extern "C" {

void glutDisplayFunc(void (*callback)()) { glutLoop.display = callback; }
void glutReshapeFunc(void (*callback)(int, int)) { glutLoop.reshape = callback; }
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { glutLoop.keyboard = callback; }
void glutKeyboardUpFunc(void (*callback)(unsigned char, int, int)) { glutLoop.keyboardUp = callback; }
void glutSpecialFunc(void (*callback)(int, int, int)) { glutLoop.special = callback; }
void glutSpecialUpFunc(void (*callback)(int, int, int)) { glutLoop.specialUp = callback; }
void glutMouseFunc(void (*callback)(int, int, int, int)) { glutLoop.mouse = callback; }
void glutMouseWheelFunc(void (*callback)(int, int, int, int)) { glutLoop.mouseWheel = callback; }
void glutMotionFunc(void (*callback)(int, int)) { glutLoop.motion = callback; }
void glutPassiveMotionFunc(void (*callback)(int, int)) { glutLoop.passiveMotion = callback; }
void glutEntryFunc(void (*callback)(int)) { glutLoop.entry = callback; }
void glutVisibilityFunc(void (*callback)(int))
{
    glutLoop.visibility = callback;
    glutLoop.statusDelivered = -1; // a new callback hears the present state
}
void glutWindowStatusFunc(void (*callback)(int))
{
    glutLoop.windowStatus = callback;
    // The record is shared, so a visibility callback already set is told again too.
    glutLoop.statusDelivered = -1;
}
void glutIdleFunc(void (*callback)()) { glutLoop.idle = callback; }
void glutCloseFunc(void (*callback)()) { glutLoop.close = callback; }
// Shares its slot with glutCloseFunc: the later registration replaces the earlier.
void glutWMCloseFunc(void (*callback)()) { glutLoop.close = callback; }
void glutMenuStatusFunc(void (*callback)(int, int, int)) { glutLoop.menuStatus = callback; }
void glutMenuStateFunc(void (*callback)(int)) { glutLoop.menuState = callback; }
void glutPostRedisplay() { glutLoop.redisplay = true; }
void glutPostWindowRedisplay(int /*window*/) { glutLoop.redisplay = true; }

void glutTimerFunc(unsigned int milliseconds, void (*callback)(int), int value)
{
    if (callback == nullptr) {
        return;
    }
    const GlutTimer timer = {now() + static_cast<std::int64_t>(milliseconds), glutLoop.timersSet++, callback, value};
    // After every timer due no later: those set first fire first.
    const auto place = std::upper_bound(glutLoop.timers.begin(), glutLoop.timers.end(), timer,
                                        [](const GlutTimer& a, const GlutTimer& b) { return a.due < b.due; });
    // With dues 10, 20 and 30, a new 20 goes just before the 30.
    glutLoop.timers.insert(place, timer);
}

} // extern "C"
