#pragma once

// What every platform's GLUT keeps alike: the callbacks the program
// registers, the pending reshape and redisplay, the timers, the window's
// status, and the order of one turn of the main loop. glut_loop.cpp defines
// GLUT's callback registrations, glutTimerFunc and glutPostRedisplay on this
// record; each platform feeds it the window's size, status and clock, and
// runs the turns.

#include <cstdint>
#include <vector>

struct GlutTimer {
    std::int64_t due;    // in the clock's milliseconds
    std::uint64_t order; // timers due at once fire in the order they were set
    void (*callback)(int);
    int value;
};

struct GlutLoop {
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*keyboardUp)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*specialUp)(int, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*mouseWheel)(int, int, int, int) = nullptr;
    void (*motion)(int, int) = nullptr;
    void (*passiveMotion)(int, int) = nullptr;
    void (*entry)(int) = nullptr;
    void (*visibility)(int) = nullptr;
    void (*windowStatus)(int) = nullptr;
    void (*close)() = nullptr;
    void (*menuStatus)(int, int, int) = nullptr;
    void (*menuState)(int) = nullptr;
    void (*idle)() = nullptr;
    void (*display)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    bool redisplay = true;      // GLUT shows the window's first picture unasked
    bool reshapePending = true; // and reshapes before it
    int width = 0, height = 0;  // the window's drawing area, in pixels
    int displays = 0;           // the display callback's calls: a single-buffered window's frames
    // The platform's clock for the timers, in milliseconds; without one,
    // every timer is due at once.
    std::int64_t (*clock)() = nullptr;
    std::vector<GlutTimer> timers; // in the order they fire
    std::uint64_t timersSet = 0;
    int status = -1;          // GLUT_HIDDEN ... GLUT_FULLY_COVERED; -1 not yet known
    int statusDelivered = -1; // what the callbacks last heard
};

extern GlutLoop glutLoop;

// The window now measures width x height: reshape and redraw before the next frame.
void glutLoopResize(int width, int height);

// One turn: the window's status if it changed, a reshape if the size
// changed, the display callback if a redisplay is pending, then the idle
// callback. mayDraw, where given, is asked before each of the two frames and
// can hold them back.
void glutLoopTurn(bool (*mayDraw)() = nullptr);

// The window is now GLUT_HIDDEN, GLUT_FULLY_RETAINED, ...: the window status
// and visibility callbacks hear of it now, if they are set, or once they are.
void glutLoopSetStatus(int status);
void glutLoopDeliverStatus();

// Fires every timer due by now that was set before this call (one that sets
// itself again with no delay waits for the next call).
void glutLoopRunTimers();
// Milliseconds until the next timer is due: 0 for one due now, -1 for none.
std::int64_t glutLoopTimerWait();
