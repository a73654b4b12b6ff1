// Traces the three bodies' paths from the program's own frame and motion
// code, for the README's figure of the paths seen from above (x-z).
//
//   trace_paths OUT_DIR
//
// Runs drawFrame against the recording GL double and reads where each body
// is drawn from the frame's own glRotatef and glTranslatef calls. Everything
// the figure says is found in that run, not assumed: each body's period
// (the first frame from which its path repeats), the cube's corners (the
// runs of frames in which it turns on the spot) and the sphere's turning
// points. Writes:
//   teapot.dat         x z for one revolution
//   cube.dat           x z from the start through the first lap that repeats
//   sphere.dat         x z for one period of the swing
//   cube_labels.gp     gnuplot labels at the cube's corners of that lap, with
//                      the frames spent turning there
//   sphere_labels.gp   gnuplot labels at the sphere's turning points
//   periods.gp         teapot_turn, cube_lap and sphere_period, in frames

#include "scene/frame.h"
#include "scene/scene_state.h"
#include "tests/gl_double.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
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
    // The cube's own state after the frame: where it will be drawn next, and
    // its counter (a half turn looks as no turn, and goes on as 0 does).
    std::tuple<float, float, int> cubeState;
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
                 {translations[2].args[0], translations[2].args[2]},
                 {scene.cubeX, scene.cubeZ, scene.cubeTurn % 180}};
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

constexpr std::size_t traced = 20000; // frames, far more than any period here needs

// The first frame p > 0 at which key comes back to its value at frame 0 and
// stays in step for the next frame too; 0 where the trace is too short.
template <typename Key> std::size_t period(const std::vector<Frame>& trace, Key key)
{
    for (std::size_t p = 1; p + 1 < trace.size(); ++p) {
        if (key(trace[p]) == key(trace[0]) && key(trace[p + 1]) == key(trace[1])) {
            return p;
        }
    }
    return 0;
}

struct Lap {
    std::size_t start = 0; // the first frame from which the path repeats
    std::size_t length = 0;
};

// The cube's state comes back once its path repeats: the first lap may
// differ from the rest, so the repeat is looked for from every frame on, not
// only the first.
Lap cubeLap(const std::vector<Frame>& trace)
{
    std::map<std::tuple<float, float, int>, std::size_t> seen;
    for (std::size_t f = 0; f < trace.size(); ++f) {
        const auto [at, fresh] = seen.emplace(trace[f].cubeState, f);
        if (!fresh) {
            return Lap{at->second, f - at->second};
        }
    }
    return Lap{};
}

void writeTeapot(const std::string& out, const std::vector<Frame>& trace, std::size_t revolution)
{
    FILE* teapot = create(out + "/teapot.dat");
    for (std::size_t i = 0; i <= revolution; ++i) { // back to the start: a closed curve
        const Place& at = trace[i % revolution].teapot;
        std::fprintf(teapot, "%.6f %.6f\n", at.x, at.z);
    }
    std::fclose(teapot);
}

void writeSphere(const std::string& out, const std::vector<Frame>& trace, std::size_t swing)
{
    FILE* sphere = create(out + "/sphere.dat");
    for (std::size_t i = 0; i <= swing; ++i) {
        std::fprintf(sphere, "%.6f %.6f\n", trace[i].sphere.x, trace[i].sphere.z);
    }
    std::fclose(sphere);
}

void writeCube(const std::string& out, const std::vector<Frame>& trace, const Lap& lap)
{
    FILE* cube = create(out + "/cube.dat");
    for (std::size_t f = 0; f <= lap.start + lap.length; ++f) {
        std::fprintf(cube, "%.6f %.6f\n", trace[f].cube.x, trace[f].cube.z);
    }
    std::fclose(cube);
}

struct Corner {
    Place at;
    std::size_t frames; // turning on the spot
    double fromDegrees;
    double toDegrees;
};

// The corners of the repeating lap: the runs of frames in which the cube's
// heading changes (the wrap from a half turn to 0, which looks the same,
// aside). A run is counted where it begins, so one that the lap's first
// frame cuts is counted once.
std::vector<Corner> cubeCorners(const std::vector<Frame>& trace, const Lap& lap)
{
    const auto turning = [&](std::size_t f) { return trace[f].cubeTurn != trace[f - 1].cubeTurn && trace[f].cubeTurn != 0; };
    std::vector<Corner> corners;
    for (std::size_t f = lap.start + 1; f <= lap.start + lap.length; ++f) {
        if (!turning(f) || turning(f - 1)) {
            continue;
        }
        std::size_t end = f;
        while (end < trace.size() && turning(end)) {
            ++end;
        }
        corners.push_back({trace[f].cube, end - f, trace[f - 1].cubeTurn, trace[end - 1].cubeTurn});
    }
    return corners;
}

// Each label beside its corner, so that no two meet: a corner that lies
// mostly east or west of the corners' centre has its text reaching back
// towards the middle, below it in the east and above it in the west; one
// that lies mostly north or south has it level, to the right.
void labelCubeCorners(FILE* labels, const std::vector<Corner>& corners)
{
    Place centre{0, 0};
    for (const Corner& corner : corners) {
        centre.x += corner.at.x / static_cast<double>(corners.size());
        centre.z += corner.at.z / static_cast<double>(corners.size());
    }
    for (const Corner& corner : corners) {
        const double dx = corner.at.x - centre.x;
        const double dz = corner.at.z - centre.z;
        const char* placing = "left offset 1,-0.2"; // north or south
        if (std::fabs(dx) >= std::fabs(dz)) {
            placing = dx > 0 ? "right offset 1,-1.2" : "left offset -1,1.2";
        }
        std::fprintf(labels,
                     "set label \"%zu frames turning %.0f°→%.0f°\" at %.3f,%.3f %s point pt 7 ps 1 lc rgb \"#444444\" "
                     "front font \",10\"\n",
                     corner.frames, corner.fromDegrees, corner.toDegrees, corner.at.x, corner.at.z, placing);
    }
}

// The sphere turns where its step first reaches beyond the limit: where the
// step changes sign.
void labelSphereTurns(FILE* labels, const std::vector<Frame>& trace, std::size_t swing)
{
    for (std::size_t i = 1; i <= swing; ++i) {
        const double before = trace[i].sphere.x - trace[i - 1].sphere.x;
        const double after = trace[i + 1].sphere.x - trace[i].sphere.x;
        if ((before > 0) != (after > 0)) {
            const Place at = trace[i].sphere;
            std::fprintf(labels,
                         "set label \"turns at x = %.1f, z = %.2f\" at %.3f,%.3f %s point pt 7 ps 1 lc rgb \"#b87333\" "
                         "offset %s front font \",10\"\n",
                         at.x, at.z, at.x, at.z, at.x > 0 ? "right" : "left", at.x > 0 ? "-1,0" : "1,-0.8");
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
    std::vector<Frame> trace;
    trace.reserve(traced);
    for (std::size_t i = 0; i < traced; ++i) {
        trace.push_back(drawOne());
    }

    const std::size_t revolution = period(trace, [](const Frame& frame) { return std::make_pair(frame.teapot.x, frame.teapot.z); });
    const std::size_t swing = period(trace, [](const Frame& frame) { return std::make_pair(frame.sphere.x, frame.sphere.z); });
    const Lap lap = cubeLap(trace);
    if (revolution == 0 || swing == 0 || lap.length == 0 || lap.start + 2 * lap.length >= trace.size()) {
        std::fprintf(stderr, "trace_paths: no repeating path in %zu frames (teapot %zu, sphere %zu, cube %zu from %zu)\n", traced,
                     revolution, swing, lap.length, lap.start);
        return 1;
    }
    const std::vector<Corner> corners = cubeCorners(trace, lap);

    writeTeapot(out, trace, revolution);
    writeSphere(out, trace, swing);
    writeCube(out, trace, lap);
    FILE* cubeLabels = create(out + "/cube_labels.gp");
    labelCubeCorners(cubeLabels, corners);
    std::fclose(cubeLabels);
    FILE* sphereLabels = create(out + "/sphere_labels.gp");
    labelSphereTurns(sphereLabels, trace, swing);
    std::fclose(sphereLabels);
    FILE* periods = create(out + "/periods.gp");
    std::fprintf(periods, "teapot_turn = %zu\ncube_lap = %zu\nsphere_period = %zu\n", revolution, lap.length, swing);
    std::fclose(periods);
    std::printf("teapot %zu frames a turn; cube %zu a lap from frame %zu, %zu corners; sphere %zu a swing\n", revolution, lap.length,
                lap.start + 1, corners.size(), swing);
    return 0;
}
