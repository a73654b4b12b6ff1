#pragma once

// What every platform's GLUT keeps alike: the callbacks the program
// registers, the pending reshape and redisplay, the timers, and the order of
// one turn of the main loop. glut_loop.cpp defines GLUT's callback setters,
// glutPostRedisplay and glutTimerFunc on this record; each platform feeds it
// the window's size and the time, delivers the input to the callbacks, and
// runs the turns.

#include <vector>

struct GlutTimer {
    double due; // milliseconds since GLUT started
    void (*callback)(int);
    int value;
};

struct GlutLoop {
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*keyboardUp)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*specialUp)(int, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*motion)(int, int) = nullptr;
    void (*passiveMotion)(int, int) = nullptr;
    void (*entry)(int) = nullptr;
    void (*visibility)(int) = nullptr;
    void (*windowStatus)(int) = nullptr;
    void (*idle)() = nullptr;
    void (*display)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    bool redisplay = true;         // GLUT shows the window's first picture unasked
    bool reshapePending = true;    // and reshapes before it
    int width = 0, height = 0;     // the window's drawing area, in pixels
    double now = 0;                // milliseconds since GLUT started, as the platform last told
    int displays = 0;              // the display callback's calls: a single-buffered window's frames
    std::vector<GlutTimer> timers; // in the order they fall due
};

extern GlutLoop glutLoop;

// The window now measures width x height: reshape and redraw before the next frame.
void glutLoopResize(int width, int height);

// One turn: a reshape if the size changed, the timers due by glutLoop.now
// (in the order they fall due; one set meanwhile waits for the next turn),
// the display callback if a redisplay is pending, then the idle callback.
// mayDraw, where given, is asked before each of the two frames and can hold
// them back.
void glutLoopTurn(bool (*mayDraw)() = nullptr);
