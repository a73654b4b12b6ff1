#pragma once

// A recording stand-in for GL, GLU and GLUT: the GL and GLU of the browser's
// OpenGL 1.1 (web/gl_webgl.cpp), and GLUT's whole single-window set. Linked
// instead of the real libraries, it keeps every call with its arguments and
// the callbacks the program registers, so a test can state the exact calls
// of a frame and fire the callbacks itself. A GL function missing here fails
// to link, on purpose: what the browser's GL lacks too. GLUT's text is
// recorded as the call, its font by its handle's name in the text; the
// fonts' measures (glutBitmapWidth, glutStrokeLength, ...) are not calls to
// record but freeglut's own answers, from glut/glut_font_metrics.cpp.

#include <ostream>
#include <string>
#include <vector>

struct GlCall {
    std::string name;
    // Every argument widened to double, which is exact for floats and ints;
    // an array argument (glLightfv, glVertex3fv, a texture's pixels) is
    // spread out in place, as long as its parameter name gives it.
    std::vector<double> args;
    std::string text; // a string argument: window title, menu label

    // Arguments compare bit for bit: 0.1f and 0.1 differ, -0.0 and 0.0 differ.
    bool operator==(const GlCall& other) const;
    bool operator!=(const GlCall& other) const { return !(*this == other); }
};

// A call as a reader wants it: enums and bits by name, numbers exactly.
void PrintTo(const GlCall& call, std::ostream* out);
std::string describe(const GlCall& call);

GlCall glCall(std::string name, std::vector<double> args = {}, std::string text = {});

struct GlDouble {
    std::vector<GlCall> calls;
    bool recording = true; // off: calls are counted in the matrix depth only
    bool echo = false;     // also print each call's name to stderr (for death tests)

    int matrixDepth = 0;       // pushes minus pops
    int lowestMatrixDepth = 0; // below 0: a pop without its push
    unsigned nextName = 1;     // glGenLists' and glGenTextures'
    int unpackAlignment = 4;   // glPixelStorei's, to read images and bitmaps by

    void (*keyboardFunc)(unsigned char, int, int) = nullptr;
    void (*idleFunc)() = nullptr;
    void (*displayFunc)() = nullptr;
    void (*reshapeFunc)(int, int) = nullptr;
    void (*menuFunc)(int) = nullptr; // the last menu's created

    // The rest of GLUT's callbacks, kept alike, for a test to fire.
    void (*keyboardUpFunc)(unsigned char, int, int) = nullptr;
    void (*specialFunc)(int, int, int) = nullptr;
    void (*specialUpFunc)(int, int, int) = nullptr;
    void (*mouseFunc)(int, int, int, int) = nullptr;
    void (*motionFunc)(int, int) = nullptr;
    void (*passiveMotionFunc)(int, int) = nullptr;
    void (*entryFunc)(int) = nullptr;
    void (*visibilityFunc)(int) = nullptr;
    void (*windowStatusFunc)(int) = nullptr;
    struct Timer {
        unsigned int milliseconds;
        void (*callback)(int);
        int value;
    };
    std::vector<Timer> timers;        // as set, in order; firing one is the test's
    std::vector<void (*)(int)> menus; // each menu's callback, menu n at n - 1
    std::vector<int> menuItems;       // each menu's number of items, for glutGet(GLUT_MENU_NUM_ITEMS)
    int currentMenu = 0;              // glutGetMenu; glutSetMenu and glutCreateMenu set it

    // What GLUT answers, as a test sets it.
    int modifiers = 0;                         // glutGetModifiers: GLUT_ACTIVE_* bits
    int elapsedTime = 0;                       // glutGet(GLUT_ELAPSED_TIME)
    int windowWidth = 300, windowHeight = 300; // glutGet(GLUT_WINDOW_WIDTH, _HEIGHT); glutInitWindowSize sets them

    void reset() { *this = GlDouble{}; }

    // The recorded calls with this name, in order.
    [[nodiscard]] std::vector<GlCall> named(const std::string& name) const;
};

extern GlDouble gl;
