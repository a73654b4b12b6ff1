#pragma once

// A recording stand-in for GL, GLU and GLUT: the GL and GLU of the browser's
// OpenGL 1.1 (web/gl_webgl.cpp), and the GLUT functions the program calls.
// Linked instead of the real libraries, it keeps every call with its
// arguments and the callbacks the program registers, so a test can state the
// exact calls of a frame and fire the callbacks itself. A function missing
// here fails to link, on purpose: what the browser's GL lacks too.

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
    void (*menuFunc)(int) = nullptr;

    void reset() { *this = GlDouble{}; }

    // The recorded calls with this name, in order.
    [[nodiscard]] std::vector<GlCall> named(const std::string& name) const;
};

extern GlDouble gl;
