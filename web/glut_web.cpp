// The GLUT functions Orbitka calls, in a web page: the canvas is the window,
// the browser's animation frames drive the main loop (one scene step per
// frame the browser shows, as the idle callback does natively), and the
// control menu is an HTML menu. library_orbitka.js does the page's side.

#include <GL/glut.h>

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

extern "C" {
// gl_webgl.cpp
int orbitkaCreateContext();
// library_orbitka.js
void orbitka_page_window(const char* title, int width, int height);
void orbitka_page_menu_entry(const char* label, int value);
void orbitka_page_attach_menu();
void orbitka_page_run();
}

namespace {

struct Glut {
    int width = 300, height = 300; // CSS pixels
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*idle)() = nullptr;
    void (*display)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    void (*menu)(int) = nullptr;
    bool redisplay = true;
    bool reshapePending = true;
    int pixelWidth = 0, pixelHeight = 0; // the canvas's drawing buffer
    long framesLeft = -1;                // ?frames=N: how many more to draw; -1 without end
    long framesDrawn = 0;                // buffer swaps, for the page and its checks
};

Glut glut;

bool mayDraw()
{
    if (glut.framesLeft == 0) {
        return false;
    }
    if (glut.framesLeft > 0) {
        --glut.framesLeft;
    }
    return true;
}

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
    if (orbitkaCreateContext() == 0) {
        std::fprintf(stderr, "orbitka: this browser offers no WebGL\n");
        std::exit(1);
    }
    return 1;
}

void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { glut.keyboard = callback; }
void glutIdleFunc(void (*callback)()) { glut.idle = callback; }
void glutDisplayFunc(void (*callback)()) { glut.display = callback; }
void glutReshapeFunc(void (*callback)(int, int)) { glut.reshape = callback; }
void glutPostRedisplay() { glut.redisplay = true; }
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

EMSCRIPTEN_KEEPALIVE void orbitka_frame_limit(long frames) { glut.framesLeft = frames; }

// The canvas's drawing buffer, in device pixels: on a high-density screen the
// picture is drawn at the device's resolution.
EMSCRIPTEN_KEEPALIVE void orbitka_resize(int width, int height)
{
    glut.pixelWidth = width;
    glut.pixelHeight = height;
    glut.reshapePending = true;
    glut.redisplay = true;
}

// One animation frame: a reshape if the size changed, a redisplay if one is
// pending, then the idle callback.
EMSCRIPTEN_KEEPALIVE void orbitka_frame()
{
    if (glut.reshapePending && glut.reshape != nullptr) {
        glut.reshapePending = false;
        glut.reshape(glut.pixelWidth, glut.pixelHeight);
    }
    if (glut.redisplay && glut.display != nullptr) {
        glut.redisplay = false;
        if (mayDraw()) {
            glut.display();
        }
    }
    if (glut.idle != nullptr && mayDraw()) {
        glut.idle();
    }
}

EMSCRIPTEN_KEEPALIVE int orbitka_frames_left() { return static_cast<int>(glut.framesLeft); }
EMSCRIPTEN_KEEPALIVE int orbitka_frames_drawn() { return static_cast<int>(glut.framesDrawn); }

EMSCRIPTEN_KEEPALIVE void orbitka_key(int key, int x, int y)
{
    if (glut.keyboard != nullptr && key > 0 && key < 256) {
        glut.keyboard(static_cast<unsigned char>(key), x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void orbitka_menu_choice(int value)
{
    if (glut.menu != nullptr) {
        glut.menu(value);
    }
}

} // extern "C"
