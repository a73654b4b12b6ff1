// A GLUT program of the kind a student writes, that drives itself and says
// on standard output what GLUT gave it, for the checks under Wine: its first
// frame's bitmap text read back against the font's bits; then a timer that
// presses special keys and a letter through Windows' own messages; then the
// keyboard's menu key, and in the open menu the keys that choose an entry of
// a submenu that was changed and shortened; then the mouse, a press, a drag
// and a release and a move without a button; then the window resized, made
// full screen and back. Then it ends, status 0.
//
//   glut_program.exe      prints one line an event, the last "done"
//
// It calls Win32 only to post itself the input a user would give.

#include "glut/font_data.h"

#include <GL/glut.h>

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int width = 200;
constexpr int height = 100;
const char* const shown = "GLUT";

HWND window() { return FindWindowW(nullptr, L"GLUT program"); }

void press(WPARAM key, bool down)
{
    const auto scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
    const LPARAM flags = 1 | (scan << 16) | (down ? 0 : (LPARAM{3} << 30)); // a release: the key was down, and goes up
    PostMessageW(window(), down ? WM_KEYDOWN : WM_KEYUP, key, flags);
}

void tap(WPARAM key)
{
    press(key, true);
    press(key, false);
}

// The bits the 8 by 13 font sets for the text: each a pixel glBitmap lights.
int fontBits(const char* text)
{
    const BitmapFont& font = capturedBitmapFonts[3 - strokeFontCount]; // GLUT_BITMAP_8_BY_13
    int bits = 0;
    for (const char* c = text; *c != 0; ++c) {
        const auto character = static_cast<unsigned char>(*c);
        const int rowBytes = (font.widths[character] + 7) / 8;
        for (int row = 0; row < font.height; ++row) {
            for (int x = 0; x < font.widths[character]; ++x) {
                const unsigned char byte = font.bits[font.offsets[character] + static_cast<unsigned>(row * rowBytes + x / 8)];
                bits += (byte >> (7 - x % 8)) & 1;
            }
        }
    }
    return bits;
}

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void display()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glRasterPos2i(4, 8);
    glutBitmapString(GLUT_BITMAP_8_BY_13, reinterpret_cast<const unsigned char*>(shown));
    static bool first = true;
    if (first) {
        first = false;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        int lit = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 3) {
            lit += pixels[i] > 127 ? 1 : 0;
        }
        std::printf("text lit %d of %d\n", lit, fontBits(shown));
        std::fflush(stdout);
    }
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, w, 0, h);
    glMatrixMode(GL_MODELVIEW);
    if (w == glutGet(GLUT_SCREEN_WIDTH) && h == glutGet(GLUT_SCREEN_HEIGHT)) {
        say("reshape to the whole screen");
    } else {
        std::printf("reshape %dx%d, glutGet %dx%d\n", w, h, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
        std::fflush(stdout);
    }
}

void mouse(int button, int state, int x, int y) { std::printf("mouse %d %d at %d %d\n", button, state, x, y), std::fflush(stdout); }
void motion(int x, int y) { std::printf("motion %d %d\n", x, y), std::fflush(stdout); }
// Only the move posted: the real pointer's own, as the window moves under
// it, are no part of the script.
void passiveMotion(int x, int y)
{
    std::printf("passive motion %d %d\n", x, y);
    std::fflush(stdout);
    glutPassiveMotionFunc(nullptr);
}

void keyboard(unsigned char key, int /*x*/, int /*y*/) { std::printf("key %c\n", key), std::fflush(stdout); }
void keyboardUp(unsigned char key, int /*x*/, int /*y*/) { std::printf("key up %c\n", key), std::fflush(stdout); }
void special(int key, int /*x*/, int /*y*/) { std::printf("special %d\n", key), std::fflush(stdout); }
void specialUp(int key, int /*x*/, int /*y*/) { std::printf("special up %d\n", key), std::fflush(stdout); }

void finish(int /*value*/)
{
    say("done");
    glutLeaveMainLoop();
}

void leaveFullScreen(int /*value*/)
{
    glutLeaveFullScreen();
    glutTimerFunc(200, finish, 0);
}

void fullScreen(int /*value*/)
{
    glutFullScreen();
    glutTimerFunc(200, leaveFullScreen, 0);
}

void post(UINT message, WPARAM buttons, int x, int y) { PostMessageW(window(), message, buttons, MAKELPARAM(x, y)); }

// A press, a drag, a release and a move with no button; then a new size.
void useTheMouse(int /*value*/)
{
    glutPassiveMotionFunc(passiveMotion);
    post(WM_LBUTTONDOWN, MK_LBUTTON, 10, 20);
    post(WM_MOUSEMOVE, MK_LBUTTON, 30, 40);
    post(WM_LBUTTONUP, 0, 30, 40);
    post(WM_MOUSEMOVE, 0, 50, 60);
    glutReshapeWindow(160, 120);
    glutTimerFunc(200, fullScreen, 0);
}

void chosen(int value)
{
    std::printf("chose %d in menu %d of %d items\n", value, glutGetMenu(), glutGet(GLUT_MENU_NUM_ITEMS));
    std::fflush(stdout);
    glutTimerFunc(0, useTheMouse, 0);
}

// In the open menu, its own loop reads these: into the submenu, down one, choose.
void chooseInMenu(int /*value*/)
{
    tap(VK_RIGHT);
    tap(VK_DOWN);
    tap(VK_RETURN);
}

void menuStatus(int status, int /*x*/, int /*y*/)
{
    std::printf("menu status %d\n", status);
    std::fflush(stdout);
    if (status == GLUT_MENU_IN_USE) {
        glutTimerFunc(200, chooseInMenu, 0);
    }
}

// The letter's release a turn after its press, as a hand gives it: WM_CHAR,
// which the press makes, comes first.
void openMenu(int /*value*/)
{
    press('X', false);
    PostMessageW(window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window()), -1);
}

int started = 0;

void pressKeys(int /*value*/)
{
    std::printf("timer after %s\n", glutGet(GLUT_ELAPSED_TIME) - started >= 100 ? "at least 100 ms" : "less than 100 ms");
    std::fflush(stdout);
    tap(VK_F1);
    press(VK_HOME, true);
    press(VK_NEXT, true);
    press(VK_F12, true);
    press('X', true);
    glutTimerFunc(100, openMenu, 0);
}

} // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(width, height);
    glutCreateWindow("GLUT program");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutKeyboardUpFunc(keyboardUp);
    glutSpecialFunc(special);
    glutSpecialUpFunc(specialUp);
    glutMenuStatusFunc(menuStatus);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);

    const int colours = glutCreateMenu(chosen);
    glutAddMenuEntry("Red", 1);
    glutAddMenuEntry("Green", 2);
    glutAddMenuEntry("Blue", 3);
    const int top = glutCreateMenu(chosen);
    glutAddSubMenu("Colours", colours);
    glutAddMenuEntry("Quit", 9);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutSetMenu(colours);
    glutChangeToMenuEntry(2, "Zelen\xc3\xa1", 20);
    glutRemoveMenuItem(3);
    glutSetMenu(top);

    started = glutGet(GLUT_ELAPSED_TIME);
    glutTimerFunc(100, pressKeys, 0);
    glutMainLoop();
    return 1; // glutMainLoop never returns
}
