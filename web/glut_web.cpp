// The GLUT functions Orbitka calls, in a web page: the canvas is the window,
// each animation frame of the browser runs one turn of GLUT's main loop, and
// the control menu is an HTML menu. A turn draws once, in the idle callback,
// and twice where a redisplay is pending too (the first frame, after a
// resize), as GLUT's loop does natively. library_page.js, library_menu.js
// and library_webgl.js do the page's side.

#include "app/platform.h"
#include "glut/glut_loop.h"

#include <GL/glut.h>

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

extern "C" {
// library_page.js, library_webgl.js
int orbitka_webgl_create();
void orbitka_page_window(const char* title, int width, int height);
void orbitka_page_menu_entry(const char* label, int value);
void orbitka_page_attach_menu();
void orbitka_page_mark_menu_choice(int choiceCount, int current);
void orbitka_page_run();
}

namespace {

struct Glut {
    int width = 300, height = 300; // CSS pixels
    void (*menu)(int) = nullptr;
    int frameLimit = -1; // ?frames=N: draw N frames, then hold; -1 without end
    int framesDrawn = 0; // buffer swaps, for the limit, the page and its checks
};

Glut glut;

// Every frame ends with its buffer swap, so the swaps so far say how many are left.
bool mayDraw() { return glut.frameLimit < 0 || glut.framesDrawn < glut.frameLimit; }

} // namespace

extern "C" {

void glutInitDisplayMode(unsigned int /*mode*/) {} // the context is RGB, double-buffered, with depth
void glutInit(int* /*argc*/, char** /*argv*/) {}
void glutInitWindowPosition(int /*x*/, int /*y*/) {} // the canvas stands at the page's top left
void glutInitWindowSize(int width, int height)
{
    glut.width = width;
    glut.height = height;
}

int glutCreateWindow(const char* title)
{
    orbitka_page_window(title, glut.width, glut.height);
    if (orbitka_webgl_create() == 0) {
        std::fprintf(stderr, "orbitka: this browser offers no WebGL\n");
        std::exit(1);
    }
    return 1;
}

void glutSwapBuffers() { ++glut.framesDrawn; } // the browser shows the canvas when the frame's callback returns

int glutCreateMenu(void (*callback)(int))
{
    glut.menu = callback;
    return 1;
}
void glutAddMenuEntry(const char* label, int value) { orbitka_page_menu_entry(label, value); }
void glutAttachMenu(int button)
{
    if (button == GLUT_RIGHT_BUTTON) {
        orbitka_page_attach_menu();
    }
}

// Never returns: the page's animation frames call orbitka_frame from now on.
void glutMainLoop()
{
    orbitka_page_run();
    emscripten_exit_with_live_runtime();
}

// --- called by the page ------------------------------------------------------

// The page passes 1 to 2^31 - 1 only, so that no limit is cut to fewer bits.
EMSCRIPTEN_KEEPALIVE void orbitka_frame_limit(int frames) { glut.frameLimit = frames; }

// The canvas's drawing buffer, in device pixels: on a high-density screen the
// picture is drawn at the device's resolution.
EMSCRIPTEN_KEEPALIVE void orbitka_resize(int width, int height) { glutLoopResize(width, height); }

// One animation frame: one turn of GLUT's loop, within the frame limit.
EMSCRIPTEN_KEEPALIVE void orbitka_frame() { glutLoopTurn(mayDraw); }

EMSCRIPTEN_KEEPALIVE int orbitka_frames_left() { return glut.frameLimit < 0 ? -1 : glut.frameLimit - glut.framesDrawn; }
EMSCRIPTEN_KEEPALIVE int orbitka_frames_drawn() { return glut.framesDrawn; }

EMSCRIPTEN_KEEPALIVE void orbitka_key(int key, int x, int y)
{
    if (glutLoop.keyboard != nullptr && key > 0 && key < 256) {
        glutLoop.keyboard(static_cast<unsigned char>(key), x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void orbitka_menu_choice(int value)
{
    if (glut.menu != nullptr) {
        glut.menu(value);
    }
}

} // extern "C"

void platformMarkMenuChoice(int choiceCount, int current) { orbitka_page_mark_menu_choice(choiceCount, current); }
