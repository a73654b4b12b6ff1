#pragma once

// What every platform's GLUT keeps alike: the callbacks the program
// registers, the pending reshape and redisplay, and the order of one turn of
// the main loop. glut_loop.cpp defines glutKeyboardFunc, glutIdleFunc,
// glutDisplayFunc, glutReshapeFunc and glutPostRedisplay on this record;
// each platform feeds it the window's size and runs the turns.

struct GlutLoop {
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*idle)() = nullptr;
    void (*display)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    bool redisplay = true;      // GLUT shows the window's first picture unasked
    bool reshapePending = true; // and reshapes before it
    int width = 0, height = 0;  // the window's drawing area, in pixels
};

extern GlutLoop glutLoop;

// The window now measures width x height: reshape and redraw before the next frame.
void glutLoopResize(int width, int height);

// One turn: a reshape if the size changed, the display callback if a
// redisplay is pending, then the idle callback. mayDraw, where given, is
// asked before each of the two frames and can hold them back.
void glutLoopTurn(bool (*mayDraw)() = nullptr);
