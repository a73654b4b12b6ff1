// Traces the three bodies' paths from the program's own frame and motion
// code, for the README's figure of the paths seen from above (x-z).
//
//   trace_paths OUT_DIR
//
// Runs drawFrame against the recording GL double and reads where each body
// is drawn from the frame's own glRotatef and glTranslatef calls. Writes:
//   teapot.dat   x z for one revolution (360 frames)
//   cube.dat     x z for the first lap and the steady lap after it
//   sphere.dat   x z for one period of the swing
//   labels.gp    gnuplot commands that mark the cube's corners (with the
//                frames spent turning there) and the sphere's turning points

#include "scene/frame.h"
#include "scene/scene_state.h"
#include "tests/gl_double.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Place {
    double x;
    double z;
};

struct Frame {
    Place teapot;
    Place cube;
    double cubeTurn;
    Place sphere;
};

// One frame, read off its calls: the teapot block rotates by its angle and
// translates out to (7, 0, 0); the cube translates, then turns; the sphere
// translates.
Frame drawOne()
{
    gl.calls.clear();
    drawFrame();
    const std::vector<GlCall> rotations = gl.named("glRotatef");
    const std::vector<GlCall> translations = gl.named("glTranslatef");
    const double teapotRadians = rotations[0].args[0] * std::acos(-1.0) / 180;
    const double radius = translations[0].args[0];
    return Frame{{radius * std::cos(teapotRadians), -radius * std::sin(teapotRadians)},
                 {translations[1].args[0], translations[1].args[2]},
                 rotations[1].args[0],
                 {translations[2].args[0], translations[2].args[2]}};
}

FILE* create(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::exit(1);
    }
    return file;
}

constexpr int teapotRevolution = 360;
constexpr int spherePeriod = 164;

void writeTeapot(const std::string& out, const std::vector<Frame>& trace)
{
    FILE* teapot = create(out + "/teapot.dat");
    for (int i = 0; i <= teapotRevolution; ++i) { // back to the start: a closed curve
        const Place& at = trace[i % teapotRevolution].teapot;
        std::fprintf(teapot, "%.6f %.6f\n", at.x, at.z);
    }
    std::fclose(teapot);
}

void writeSphere(const std::string& out, const std::vector<Frame>& trace)
{
    FILE* sphere = create(out + "/sphere.dat");
    for (int i = 0; i <= spherePeriod; ++i) {
        std::fprintf(sphere, "%.6f %.6f\n", trace[i].sphere.x, trace[i].sphere.z);
    }
    std::fclose(sphere);
}

void writeCube(const std::string& out, const std::vector<Frame>& trace)
{
    FILE* cube = create(out + "/cube.dat");
    for (const Frame& frame : trace) {
        std::fprintf(cube, "%.6f %.6f\n", frame.cube.x, frame.cube.z);
    }
    std::fclose(cube);
}

// The cube's corners: runs of frames in which its heading changes (the wrap
// from 180 to 0 degrees, which looks the same, aside). The first lap starts
// off the corner, so its three corners are runs 0 to 2; the steady lap's are
// runs 3 to 5, and those are labelled.
void labelCubeCorners(FILE* labels, const std::vector<Frame>& trace)
{
    const auto turning = [&](std::size_t f) { return trace[f].cubeTurn != trace[f - 1].cubeTurn && trace[f].cubeTurn != 0; };
    int run = 0;
    for (std::size_t i = 1; i < trace.size() && run < 6;) {
        if (!turning(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < trace.size() && turning(end)) {
            ++end;
        }
        if (run >= 3) {
            const Place corner = trace[i].cube;
            const char* offset = corner.x > 0 ? "1,-1.2" : (corner.x < -1 ? "-1,1.2" : "1,-0.2");
            std::fprintf(labels,
                         "set label %d \"%zu frames turning %.0f°→%.0f°\" at %.3f,%.3f %s point pt 7 ps 1 lc rgb \"#444444\" "
                         "offset %s front font \",10\"\n",
                         run - 2, end - i, trace[i - 1].cubeTurn, trace[end - 1].cubeTurn, corner.x, corner.z,
                         corner.x > 0 ? "right" : "left", offset);
        }
        ++run;
        i = end;
    }
}

// The sphere turns where its step first reaches beyond +-4.
void labelSphereTurns(FILE* labels, const std::vector<Frame>& trace)
{
    for (int i = 1; i <= spherePeriod; ++i) {
        const double before = trace[i].sphere.x - trace[i - 1].sphere.x;
        const double after = i < spherePeriod ? trace[i + 1].sphere.x - trace[i].sphere.x : before;
        if ((before > 0) != (after > 0)) {
            const Place at = trace[i].sphere;
            std::fprintf(labels,
                         "set label %d \"turns at x = %.1f, z = %.2f\" at %.3f,%.3f %s point pt 7 ps 1 lc rgb \"#b87333\" "
                         "offset %s front font \",10\"\n",
                         at.x > 0 ? 5 : 4, at.x, at.z, at.x, at.z, at.x > 0 ? "right" : "left", at.x > 0 ? "-1,0" : "1,-0.8");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    constexpr int frames = 1400; // two cube laps (585 + 583) and more than one turn of the others
    std::vector<Frame> trace;
    trace.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        trace.push_back(drawOne());
    }

    writeTeapot(out, trace);
    writeSphere(out, trace);
    writeCube(out, trace);
    FILE* labels = create(out + "/labels.gp");
    labelCubeCorners(labels, trace);
    labelSphereTurns(labels, trace);
    std::fclose(labels);
    return 0;
}
