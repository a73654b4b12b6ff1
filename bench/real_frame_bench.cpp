// The real frame cost: a 640 x 480 GLUT window of the program's own format,
// each turn of GLUT's loop (its events, then the idle callback) as the
// program runs it, with three callbacks in turn:
//
//   clearAndSwap   clears and swaps: the floor of any frame here;
//   minimalFrame   the same GL work as one of the program's frames, written
//                  out with the first frame's numbers and nothing of the
//                  program's own: the floor that the program's frame can reach;
//   drawFrame      the program's frame.
//
// They alternate in rounds, each round in another order, so that a machine
// busier for a while weighs on all three alike; the first round warms up and
// is not kept. llvmpipe's threads are fixed (LP_NUM_THREADS, 4 unless set),
// since its default follows the processors. Writes each round's frames per
// second as JSON, for scripts/bench's medians and spreads.
//
//   real_frame_bench [--rounds N] [--seconds S] [--out FILE]
//
// Needs a display (scripts/bench starts a private one).

#include "app/platform.h"
#include "app/window.h"
#include "scene/frame.h"
#include "scene/materials.h"
#include "scene/scene_state.h"

#include <GL/freeglut.h> // glutMainLoopEvent: one turn of GLUT's loop

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// The menu is freeglut's own here, without the X11 layer: no entry is marked.
void platformMarkMenuChoice(int /*choiceCount*/, int /*current*/) {}

namespace {

void clearAndSwap()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

void applyMaterial(const Material& material)
{
    glMaterialfv(GL_FRONT, GL_DIFFUSE, material.diffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, material.ambient);
    glMaterialfv(GL_FRONT, GL_SPECULAR, material.specular);
    glMaterialf(GL_FRONT, GL_SHININESS, material.shininess);
}

// drawFrame's calls in the fixed view, the bodies where the first frame has them.
void minimalFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 20.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glLightfv(GL_LIGHT1, GL_POSITION, sceneLight.position);
    glLightfv(GL_LIGHT1, GL_AMBIENT, sceneLight.ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, sceneLight.diffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, sceneLight.specular);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);

    applyMaterial(teapotMaterial);
    glPushMatrix();
    glRotatef(0.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(7.0f, 0.0f, 0.0f);
    glutSolidTeapot(1.0);
    glPopMatrix();

    applyMaterial(cubeMaterial);
    glPushMatrix();
    glTranslatef(0.0f, 5.0f, -3.0f);
    glRotatef(0.0f, 0.0f, 1.0f, 0.0f);
    glutSolidCube(2.0);
    glPopMatrix();

    applyMaterial(sphereMaterial);
    glPushMatrix();
    glTranslatef(-4.0f, -5.0f, static_cast<float>(-std::exp(-4.0)));
    glutSolidSphere(1.0, 16, 16);
    glPopMatrix();

    glutSwapBuffers();
}

struct Variant {
    const char* name;
    void (*frame)();
    std::vector<double> fps; // one a kept round
};

// Turns of GLUT's loop with frame as the idle callback, for seconds; frames a second.
double run(void (*frame)(), double seconds)
{
    using Clock = std::chrono::steady_clock;
    glFinish();
    const Clock::time_point start = Clock::now();
    long frames = 0;
    double elapsed = 0;
    do {
        glutMainLoopEvent();
        frame();
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < seconds);
    return static_cast<double>(frames) / elapsed;
}

std::string quoted(const char* text)
{
    std::string out = "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '"' || *c == '\\') {
            out += '\\';
        }
        out += *c;
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 40;
    double seconds = 0.2;
    std::string out;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--out") == 0) {
            out = argv[i + 1];
        }
    }
    if (rounds < 1 || seconds <= 0) {
        std::fprintf(stderr, "usage: %s [--rounds N] [--seconds S] [--out FILE]\n", argv[0]);
        return 2;
    }
    setenv("LP_NUM_THREADS", "4", 0); // before the driver is loaded, with the window

    int glutArgc = 1;
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInit(&glutArgc, argv);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(640, 480);
    glutCreateWindow("Orbitka benchmark");
    initScene();
    glutDisplayFunc(clearAndSwap); // GLUT insists on one; the loop's idle turns draw
    glutReshapeFunc(reshapeWindow);
    for (int i = 0; i < 20; ++i) {
        glutMainLoopEvent(); // mapped, and reshaped
    }

    std::vector<Variant> variants = {{"clearAndSwap", clearAndSwap, {}}, {"minimalFrame", minimalFrame, {}}, {"drawFrame", drawFrame, {}}};
    const auto count = static_cast<int>(variants.size());
    for (int round = 0; round <= rounds; ++round) {
        for (int k = 0; k < count; ++k) {
            Variant& variant = variants[(round + k) % count];
            const double fps = run(variant.frame, seconds);
            if (round > 0) {
                variant.fps.push_back(fps);
            }
        }
        scene = SceneState{}; // each round's program frames from the first
    }

    std::string json = "{\n  \"context\": {";
    json += "\"GL_RENDERER\": " + quoted(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    json += ", \"GL_VERSION\": " + quoted(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    json += ", \"LP_NUM_THREADS\": " + quoted(std::getenv("LP_NUM_THREADS"));
    json += ", \"rounds\": " + std::to_string(rounds) + ", \"seconds\": " + std::to_string(seconds) + "},\n  \"fps\": {";
    for (int k = 0; k < count; ++k) {
        json += std::string(k == 0 ? "\n" : ",\n") + "    " + quoted(variants[k].name) + ": [";
        for (std::size_t i = 0; i < variants[k].fps.size(); ++i) {
            char number[32];
            std::snprintf(number, sizeof number, "%s%.1f", i == 0 ? "" : ", ", variants[k].fps[i]);
            json += number;
        }
        json += "]";
    }
    json += "\n  }\n}\n";
    if (out.empty()) {
        std::fputs(json.c_str(), stdout);
        return 0;
    }
    std::ofstream file(out);
    file << json;
    return file.flush() ? 0 : 1;
}
