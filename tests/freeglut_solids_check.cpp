// Every GLUT solid of the Windows and browser builds (glut/glut_solids.cpp,
// glut_teapot.cpp) against the system's freeglut, over a table of sizes,
// slices, stacks, sides, rings and levels: both draw into the GL of this
// program's own, which records each call with its arguments and, for each
// draw, the indices and the arrays' floats it reaches; the two recordings
// must agree bit for bit. The first difference of each case is printed: the
// call's place and name, the argument, the values in hex (enums by name).
//
//   freeglut_solids_check MODULE    MODULE: the solids of ours, built alone
//
// freeglut is linked as the system has it and needs an X display (glutInit
// opens one, and it draws only into a current window). Ours are loaded from
// MODULE with dlopen, so that the two sets of glut* names stand side by
// side; the GL functions below are this executable's, exported, and both
// freeglut's calls through the shared libGL and the module's come here.

#include <GL/freeglut.h>

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

// One argument, or one value a draw reached: an index, or a float of an
// array at that vertex (item: the draw's vertex, component: which float).
struct Word {
    const char* what;
    std::uint64_t value;
    enum Kind { Integer, Enum, Float } kind;
    int item = -1;
    int component = -1;
};

struct Call {
    std::string name;
    std::vector<Word> words;
};

struct ClientArray {
    bool enabled = false;
    int size = 0;
    const GLfloat* pointer = nullptr;
};

struct Recorder {
    std::vector<Call> calls;
    ClientArray vertex;
    ClientArray normal;
    ClientArray texture;
};

Recorder recorder;

ClientArray* clientArray(GLenum array)
{
    switch (array) {
    case GL_VERTEX_ARRAY:
        return &recorder.vertex;
    case GL_NORMAL_ARRAY:
        return &recorder.normal;
    case GL_TEXTURE_COORD_ARRAY:
        return &recorder.texture;
    default:
        return nullptr;
    }
}

std::uint32_t bits(GLfloat value)
{
    std::uint32_t out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

Call& record(const char* name)
{
    recorder.calls.push_back({name, {}});
    return recorder.calls.back();
}

void integer(Call& call, const char* what, std::int64_t value)
{
    call.words.push_back({what, static_cast<std::uint64_t>(value), Word::Integer});
}
void enumeration(Call& call, const char* what, GLenum value) { call.words.push_back({what, value, Word::Enum}); }

// Each vertex a draw takes, in its order: its index, then the floats of each
// enabled array there.
void reach(Call& call, const std::vector<int>& indices)
{
    const struct {
        const char* name;
        const ClientArray& array;
    } arrays[] = {{"position", recorder.vertex}, {"normal", recorder.normal}, {"texture coordinate", recorder.texture}};
    call.words.reserve(call.words.size() + indices.size() * (1 + 3 + 3 + 2)); // the index, at most 8 floats
    int item = 0;
    for (const int index : indices) {
        call.words.push_back({"index", static_cast<std::uint64_t>(index), Word::Integer, item});
        for (const auto& named : arrays) {
            if (!named.array.enabled) {
                continue;
            }
            for (int k = 0; k < named.array.size; ++k) {
                const GLfloat value = named.array.pointer[static_cast<std::ptrdiff_t>(index) * named.array.size + k];
                call.words.push_back({named.name, bits(value), Word::Float, item, k});
            }
        }
        ++item;
    }
}

} // namespace

extern "C" {

void glEnableClientState(GLenum array)
{
    enumeration(record("glEnableClientState"), "array", array);
    if (ClientArray* to = clientArray(array)) {
        to->enabled = true;
    }
}
void glDisableClientState(GLenum array)
{
    enumeration(record("glDisableClientState"), "array", array);
    if (ClientArray* to = clientArray(array)) {
        to->enabled = false;
    }
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    Call& call = record("glVertexPointer");
    integer(call, "size", size);
    enumeration(call, "type", type);
    integer(call, "stride", stride);
    recorder.vertex.size = size;
    recorder.vertex.pointer = static_cast<const GLfloat*>(pointer);
}
void glNormalPointer(GLenum type, GLsizei stride, const void* pointer)
{
    Call& call = record("glNormalPointer");
    enumeration(call, "type", type);
    integer(call, "stride", stride);
    recorder.normal.size = 3;
    recorder.normal.pointer = static_cast<const GLfloat*>(pointer);
}
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    Call& call = record("glTexCoordPointer");
    integer(call, "size", size);
    enumeration(call, "type", type);
    integer(call, "stride", stride);
    recorder.texture.size = size;
    recorder.texture.pointer = static_cast<const GLfloat*>(pointer);
}
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    Call& call = record("glDrawArrays");
    enumeration(call, "mode", mode);
    integer(call, "first", first);
    integer(call, "count", count);
    std::vector<int> indices(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(indices.begin(), indices.end(), first);
    reach(call, indices);
}
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    Call& call = record("glDrawElements");
    enumeration(call, "mode", mode);
    integer(call, "count", count);
    enumeration(call, "type", type);
    const auto* index = static_cast<const GLushort*>(indices);
    reach(call, std::vector<int>(index, index + std::max(count, 0)));
}
// Anything else a solid might call is recorded by name and its first argument.
void glBegin(GLenum mode) { enumeration(record("glBegin"), "mode", mode); }
void glEnd() { record("glEnd"); }
void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    Call& call = record("glNormal3f");
    for (const GLfloat v : {x, y, z}) {
        call.words.push_back({"coordinate", bits(v), Word::Float});
    }
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    Call& call = record("glVertex3f");
    for (const GLfloat v : {x, y, z}) {
        call.words.push_back({"coordinate", bits(v), Word::Float});
    }
}
void glFrontFace(GLenum mode) { enumeration(record("glFrontFace"), "mode", mode); }

} // extern "C"

namespace {

std::string enumName(std::uint64_t value)
{
    switch (value) {
    case GL_POINTS:
        return "GL_POINTS";
    case GL_LINES:
        return "GL_LINES";
    case GL_LINE_LOOP:
        return "GL_LINE_LOOP";
    case GL_LINE_STRIP:
        return "GL_LINE_STRIP";
    case GL_TRIANGLES:
        return "GL_TRIANGLES";
    case GL_TRIANGLE_STRIP:
        return "GL_TRIANGLE_STRIP";
    case GL_TRIANGLE_FAN:
        return "GL_TRIANGLE_FAN";
    case GL_FLOAT:
        return "GL_FLOAT";
    case GL_UNSIGNED_SHORT:
        return "GL_UNSIGNED_SHORT";
    case GL_VERTEX_ARRAY:
        return "GL_VERTEX_ARRAY";
    case GL_NORMAL_ARRAY:
        return "GL_NORMAL_ARRAY";
    case GL_TEXTURE_COORD_ARRAY:
        return "GL_TEXTURE_COORD_ARRAY";
    case GL_CW:
        return "GL_CW";
    case GL_CCW:
        return "GL_CCW";
    default:
        break;
    }
    char text[32];
    std::snprintf(text, sizeof text, "0x%04" PRIx64, value);
    return text;
}

std::string shown(const Word& word)
{
    char text[64];
    switch (word.kind) {
    case Word::Enum:
        return enumName(word.value);
    case Word::Float: {
        GLfloat value = 0;
        const auto word32 = static_cast<std::uint32_t>(word.value);
        std::memcpy(&value, &word32, sizeof value);
        std::snprintf(text, sizeof text, "0x%08" PRIx32 " (%a)", word32, static_cast<double>(value));
        return text;
    }
    case Word::Integer:
        break;
    }
    std::snprintf(text, sizeof text, "%" PRId64, static_cast<std::int64_t>(word.value));
    return text;
}

// What a word is: an argument's name, or a draw's vertex and which of its floats.
std::string named(const Word& word)
{
    std::string out = word.what;
    if (word.item >= 0) {
        out += " of the draw's vertex " + std::to_string(word.item);
    }
    if (word.component >= 0) {
        out += ", [" + std::to_string(word.component) + "]";
    }
    return out;
}

// The first place where ours and freeglut's part, in words; empty where they agree.
std::string firstDifference(const std::vector<Call>& ours, const std::vector<Call>& theirs)
{
    const std::size_t calls = std::min(ours.size(), theirs.size());
    for (std::size_t c = 0; c < calls; ++c) {
        const Call& a = ours[c];
        const Call& b = theirs[c];
        const std::string place = "call " + std::to_string(c) + " ";
        if (a.name != b.name) {
            return place + "is " + a.name + ", freeglut's " + b.name;
        }
        const std::size_t words = std::min(a.words.size(), b.words.size());
        for (std::size_t w = 0; w < words; ++w) {
            const Word& x = a.words[w];
            const Word& y = b.words[w];
            if (x.value != y.value || x.what != y.what || x.component != y.component) {
                std::string out = place + a.name + ", " + named(y) + ": " + shown(x);
                if (named(x) != named(y)) {
                    out += " (" + named(x) + ")";
                }
                out += ", freeglut's " + shown(y);
                return out;
            }
        }
        if (a.words.size() != b.words.size()) {
            return place + a.name + ": " + std::to_string(a.words.size()) + " values, freeglut's " + std::to_string(b.words.size());
        }
    }
    if (ours.size() != theirs.size()) {
        const std::vector<Call>& longer = ours.size() > theirs.size() ? ours : theirs;
        return std::to_string(ours.size()) + " calls, freeglut's " + std::to_string(theirs.size()) + "; the first extra is " +
               longer[calls].name;
    }
    return {};
}

// One solid's parameters (those it takes of them).
struct Parameters {
    double a = 0;
    double b = 0;
    int c = 0;
    int d = 0;
    double offset[3] = {0, 0, 0};
};

using Draw = void (*)(void* glut, const Parameters&);

template <typename F> void sized(void* f, const Parameters& p) { reinterpret_cast<F>(f)(p.a); }
template <typename F> void round(void* f, const Parameters& p) { reinterpret_cast<F>(f)(p.a, p.c, p.d); }
template <typename F> void twoSizes(void* f, const Parameters& p) { reinterpret_cast<F>(f)(p.a, p.b, p.c, p.d); }
template <typename F> void plain(void* f, const Parameters& /*p*/) { reinterpret_cast<F>(f)(); }
template <typename F> void sponge(void* f, const Parameters& p)
{
    double offset[3] = {p.offset[0], p.offset[1], p.offset[2]};
    reinterpret_cast<F>(f)(p.c, offset, p.a);
}

using Sized = void (*)(double);
using Round = void (*)(double, GLint, GLint);
using TwoSizes = void (*)(double, double, GLint, GLint);
using Plain = void (*)();
using Sponge = void (*)(int, double*, double);

struct Solid {
    const char* name; // its glut function's
    Draw draw;
    void* theirs; // freeglut's function
    std::vector<Parameters> cases;
};

// Sizes of 1 (freeglut's unscaled arrays), the scene's, others, 0 and below;
// the fewest slices, stacks, sides and rings freeglut draws, and fewer, where
// it draws nothing; many, and just past the 65536 vertices that its 16-bit
// indices hold, where they wrap. The tea set keeps the normals of its first size, so its sizes come
// in the same order for both.
std::vector<Solid> solids()
{
    const std::vector<Parameters> sizes = {{1}, {2}, {0.5}, {1}, {3.25}, {-1}, {0}, {1e-3}};
    const std::vector<Parameters> teaSizes = {{1}, {2}, {1}, {0.3}, {-2}, {0}};
    const std::vector<Parameters> spheres = {{1, 0, 16, 16}, {1, 0, 24, 24}, {2.5, 0, 7, 3},  {1, 0, 1, 2},
                                             {1, 0, 2, 2},   {1, 0, 3, 1},   {1, 0, 0, 5},    {1, 0, 5, 0},
                                             {0, 0, 8, 8},   {-1, 0, 8, 8},  {1, 0, 128, 96}, {1, 0, 256, 258}};
    const std::vector<Parameters> cones = {{1, 2, 16, 16}, {1, 2, 1, 1}, {1, 2, 2, 1},  {1, 2, 3, 0},  {0, 2, 8, 3},
                                           {1, 0, 8, 3},   {0, 0, 8, 3}, {-1, 2, 8, 3}, {1, -2, 8, 3}, {0.5, 3, 128, 96}};
    const std::vector<Parameters> tori = {{0.5, 1, 16, 16}, {0.5, 1, 2, 2},  {0.5, 1, 1, 8}, {0.5, 1, 8, 1},     {0, 1, 8, 8},
                                          {1, 0, 8, 8},     {-0.5, 1, 8, 8}, {2, 1, 5, 7},   {0.25, 1, 128, 96}, {0.25, 1, 256, 257}};
    const std::vector<Parameters> once = {{}, {}};
    const std::vector<Parameters> sponges = {
        {1, 0, -1}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 4}, {0.5, 0, 3, 0, {1, -2, 0.1}}, {-2, 0, 2, 0, {1e-3, 0, 7}}};
    return {
        {"glutSolidTeapot", sized<Sized>, reinterpret_cast<void*>(glutSolidTeapot), teaSizes},
        {"glutWireTeapot", sized<Sized>, reinterpret_cast<void*>(glutWireTeapot), teaSizes},
        {"glutSolidTeacup", sized<Sized>, reinterpret_cast<void*>(glutSolidTeacup), teaSizes},
        {"glutWireTeacup", sized<Sized>, reinterpret_cast<void*>(glutWireTeacup), teaSizes},
        {"glutSolidTeaspoon", sized<Sized>, reinterpret_cast<void*>(glutSolidTeaspoon), teaSizes},
        {"glutWireTeaspoon", sized<Sized>, reinterpret_cast<void*>(glutWireTeaspoon), teaSizes},
        {"glutSolidCube", sized<Sized>, reinterpret_cast<void*>(glutSolidCube), sizes},
        {"glutWireCube", sized<Sized>, reinterpret_cast<void*>(glutWireCube), sizes},
        {"glutSolidSphere", round<Round>, reinterpret_cast<void*>(glutSolidSphere), spheres},
        {"glutWireSphere", round<Round>, reinterpret_cast<void*>(glutWireSphere), spheres},
        {"glutSolidCone", twoSizes<TwoSizes>, reinterpret_cast<void*>(glutSolidCone), cones},
        {"glutWireCone", twoSizes<TwoSizes>, reinterpret_cast<void*>(glutWireCone), cones},
        {"glutSolidCylinder", twoSizes<TwoSizes>, reinterpret_cast<void*>(glutSolidCylinder), cones},
        {"glutWireCylinder", twoSizes<TwoSizes>, reinterpret_cast<void*>(glutWireCylinder), cones},
        {"glutSolidTorus", twoSizes<TwoSizes>, reinterpret_cast<void*>(glutSolidTorus), tori},
        {"glutWireTorus", twoSizes<TwoSizes>, reinterpret_cast<void*>(glutWireTorus), tori},
        {"glutSolidTetrahedron", plain<Plain>, reinterpret_cast<void*>(glutSolidTetrahedron), once},
        {"glutWireTetrahedron", plain<Plain>, reinterpret_cast<void*>(glutWireTetrahedron), once},
        {"glutSolidOctahedron", plain<Plain>, reinterpret_cast<void*>(glutSolidOctahedron), once},
        {"glutWireOctahedron", plain<Plain>, reinterpret_cast<void*>(glutWireOctahedron), once},
        {"glutSolidDodecahedron", plain<Plain>, reinterpret_cast<void*>(glutSolidDodecahedron), once},
        {"glutWireDodecahedron", plain<Plain>, reinterpret_cast<void*>(glutWireDodecahedron), once},
        {"glutSolidIcosahedron", plain<Plain>, reinterpret_cast<void*>(glutSolidIcosahedron), once},
        {"glutWireIcosahedron", plain<Plain>, reinterpret_cast<void*>(glutWireIcosahedron), once},
        {"glutSolidRhombicDodecahedron", plain<Plain>, reinterpret_cast<void*>(glutSolidRhombicDodecahedron), once},
        {"glutWireRhombicDodecahedron", plain<Plain>, reinterpret_cast<void*>(glutWireRhombicDodecahedron), once},
        {"glutSolidSierpinskiSponge", sponge<Sponge>, reinterpret_cast<void*>(glutSolidSierpinskiSponge), sponges},
        {"glutWireSierpinskiSponge", sponge<Sponge>, reinterpret_cast<void*>(glutWireSierpinskiSponge), sponges},
    };
}

std::vector<Call> drawn(Draw draw, void* glut, const Parameters& p)
{
    recorder = Recorder{};
    draw(glut, p);
    return std::move(recorder.calls);
}

std::string described(const Solid& solid, const Parameters& p)
{
    char text[200];
    std::snprintf(text, sizeof text, "%s(a %g, b %g, c %d, d %d, offset %g %g %g)", solid.name, p.a, p.b, p.c, p.d, p.offset[0],
                  p.offset[1], p.offset[2]);
    return text;
}

// Set once every case is compared: freeglut may end the process itself on
// the way (std::exit), and that must not pass.
bool finished = false;

void refuseAnEarlyEnd()
{
    if (!finished) {
        std::fputs("freeglut_solids_check: the process ended before every solid was compared\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    const char* modulePath = argv[1];
    void* module = dlopen(modulePath, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "freeglut_solids_check: %s\n", dlerror());
        return 1;
    }
    if (std::atexit(refuseAnEarlyEnd) != 0) {
        return 1;
    }
    // The recordings of the large cases take tens of megabytes each: kept
    // in the heap between cases, rather than mapped and unmapped for each,
    // they take a third of the time.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("freeglut_solids_check");

    int failures = 0;
    int compared = 0;
    long values = 0;
    for (const Solid& solid : solids()) {
        void* ours = dlsym(module, solid.name);
        if (ours == nullptr || ours == solid.theirs) {
            std::fprintf(stderr, "FAIL %s: not in %s of its own\n", solid.name, modulePath);
            ++failures;
            continue;
        }
        for (const Parameters& p : solid.cases) {
            const std::vector<Call> theirs = drawn(solid.draw, solid.theirs, p);
            const std::vector<Call> mine = drawn(solid.draw, ours, p);
            const std::string difference = firstDifference(mine, theirs);
            ++compared;
            values = std::accumulate(theirs.begin(), theirs.end(), values,
                                     [](long sum, const Call& call) { return sum + static_cast<long>(call.words.size()); });
            if (!difference.empty()) {
                std::fprintf(stderr, "FAIL %s: %s\n", described(solid, p).c_str(), difference.c_str());
                ++failures;
            }
        }
    }
    finished = true;
    std::fprintf(stderr, "freeglut_solids_check: %d cases, %ld values compared, %d differ\n", compared, values, failures);
    return failures == 0 ? 0 : 1;
}
