// Records what a GLUT program draws at exact frames, for the README's
// animation. Preloaded (LD_PRELOAD) into the real binary, it stands in for
// glutSwapBuffers and glutCreateMenu and passes each call on to GLUT's own:
// before each swap it reads the finished picture back from the back buffer,
// so no frame is dropped however slowly the pictures are written. A menu
// choice goes to the callback that the program's menu exports as
// orbitkaChooseMenuEntry where it has its own menu (the native build's is
// GTK's, and freeglut never sees glutCreateMenu), else to glutCreateMenu's.
//
//   ORBITKA_CAPTURE_DIR      folder for the pictures, frame-NNNNN.ppm
//   ORBITKA_CAPTURE_EVERY    keep every Nth frame (default 1)
//   ORBITKA_CAPTURE_FRAMES   or keep just these frames, as in "1,300,1000"
//   ORBITKA_CAPTURE_LAST     the last frame; after it the program ends with status 0
//   ORBITKA_CAPTURE_CHOICES  menu choices made after given frames, as in
//                            "240:2" (after frame 240, the entry of value 2)
//   ORBITKA_CAPTURE_SIZE     the window's size from the second frame on, as
//                            in "1920x1080" (the program fixes the first)

#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using SwapBuffers = void (*)();
using CreateMenu = int (*)(void (*)(int));
using MenuCallback = void (*)(int);
using ReshapeWindow = void (*)(int, int);

struct Choice {
    long afterFrame;
    int value;
};

struct Capture {
    const char* folder = nullptr;
    long every = 1;
    long last = 0;
    std::vector<Choice> choices;
    std::vector<long> only;    // ORBITKA_CAPTURE_FRAMES
    int width = 0, height = 0; // ORBITKA_CAPTURE_SIZE
    long frame = 0;
    MenuCallback menu = nullptr;
    std::vector<unsigned char> pixels;
};

// "1,300,1000": the frames to keep.
std::vector<long> frameList(const char* text)
{
    std::vector<long> frames;
    for (const char* at = text; *at != '\0';) {
        char* end = nullptr;
        const long frame = std::strtol(at, &end, 10);
        if (end == at) {
            break;
        }
        frames.push_back(frame);
        at = *end == ',' ? end + 1 : end;
    }
    return frames;
}

// "240:2,600:0": menu choices after the given frames.
std::vector<Choice> choiceList(const char* text)
{
    std::vector<Choice> choices;
    long frame = 0;
    int value = 0;
    int used = 0;
    for (const char* at = text; std::sscanf(at, "%ld:%d%n", &frame, &value, &used) == 2; at += used) {
        choices.push_back({frame, value});
        if (at[used] == ',') {
            ++used;
        }
    }
    return choices;
}

Capture fromEnvironment()
{
    Capture c;
    c.folder = std::getenv("ORBITKA_CAPTURE_DIR");
    if (const char* every = std::getenv("ORBITKA_CAPTURE_EVERY")) {
        c.every = std::max(1L, std::atol(every));
    }
    if (const char* last = std::getenv("ORBITKA_CAPTURE_LAST")) {
        c.last = std::atol(last);
    }
    if (const char* size = std::getenv("ORBITKA_CAPTURE_SIZE")) {
        if (std::sscanf(size, "%dx%d", &c.width, &c.height) != 2) {
            c.width = c.height = 0;
        }
    }
    if (const char* frames = std::getenv("ORBITKA_CAPTURE_FRAMES")) {
        c.only = frameList(frames);
    }
    if (const char* choices = std::getenv("ORBITKA_CAPTURE_CHOICES")) {
        c.choices = choiceList(choices);
    }
    return c;
}

Capture& capture()
{
    static Capture state = fromEnvironment();
    return state;
}

template <typename Function> Function real(const char* name)
{
    auto function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
    if (function == nullptr) {
        std::fprintf(stderr, "frame_capture: no %s to pass on to\n", name);
        std::exit(3);
    }
    return function;
}

// What chooses a menu entry: the program's own menu where it exports one,
// else the callback it gave GLUT's menu. A choice asked for where there is
// neither ends the run, rather than leaving the frames of an unchosen mode.
MenuCallback chooser(const Capture& c)
{
    static const auto exported = reinterpret_cast<MenuCallback>(dlsym(RTLD_DEFAULT, "orbitkaChooseMenuEntry"));
    const MenuCallback menu = exported != nullptr ? exported : c.menu;
    if (menu == nullptr) {
        std::fputs("frame_capture: a menu choice was asked for, but the program has no menu\n", stderr);
        std::exit(3);
    }
    return menu;
}

// The back buffer, bottom row first as GL gives it, saved top row first.
void savePicture(Capture& c)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    c.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, c.pixels.data());

    char path[4096];
    std::snprintf(path, sizeof path, "%s/frame-%05ld.ppm", c.folder, c.frame);
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        std::exit(3);
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int row = height - 1; row >= 0; --row) {
        std::fwrite(c.pixels.data() + static_cast<std::size_t>(row) * width * 3, 1, static_cast<std::size_t>(width) * 3, file);
    }
    if (std::fclose(file) != 0) {
        std::perror(path);
        std::exit(3);
    }
}

} // namespace

extern "C" int glutCreateMenu(void (*callback)(int))
{
    static const auto createMenu = real<CreateMenu>("glutCreateMenu");
    capture().menu = callback;
    return createMenu(callback);
}

extern "C" void glutSwapBuffers()
{
    static const auto swapBuffers = real<SwapBuffers>("glutSwapBuffers");
    Capture& c = capture();
    ++c.frame;
    const bool kept = c.only.empty() ? (c.frame - 1) % c.every == 0 : std::find(c.only.begin(), c.only.end(), c.frame) != c.only.end();
    if (c.folder != nullptr && kept) {
        savePicture(c);
    }
    swapBuffers();
    if (c.frame == 1 && c.width > 0) {
        real<ReshapeWindow>("glutReshapeWindow")(c.width, c.height);
    }
    for (const Choice& choice : c.choices) {
        if (choice.afterFrame == c.frame) {
            chooser(c)(choice.value);
        }
    }
    if (c.last > 0 && c.frame >= c.last) {
        std::exit(0);
    }
}
