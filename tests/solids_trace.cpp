// GLUT's solids of the Windows and browser builds (glut/glut_solids.cpp,
// glut_teapot.cpp) over a table of parameters, boiled down to one line a
// solid, so that those builds can be compared with the native one bit for
// bit: each platform has its own libm (sin and cos round the solids'
// circles) and compiler, and this shows that every call, argument and float
// the solids hand GL comes out the same. The native build's solids are those
// the check glut.solids_match_the_system_freeglut holds to freeglut's.
//
//   solids_trace      one line a solid: its calls, values and their hash;
//                     then the total
//
// A GL stand-in of this file's own takes the solids' calls: each call's name
// and arguments, and for each draw the index and the enabled arrays' floats
// of every vertex it takes, go into the hash.

#include <GL/gl.h>

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

extern "C" {
void glutSolidTeapot(GLdouble size);
void glutWireTeapot(GLdouble size);
void glutSolidTeacup(GLdouble size);
void glutWireTeacup(GLdouble size);
void glutSolidTeaspoon(GLdouble size);
void glutWireTeaspoon(GLdouble size);
void glutSolidCube(GLdouble size);
void glutWireCube(GLdouble size);
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks);
void glutWireSphere(GLdouble radius, GLint slices, GLint stacks);
void glutSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks);
void glutWireCone(GLdouble base, GLdouble height, GLint slices, GLint stacks);
void glutSolidCylinder(GLdouble radius, GLdouble height, GLint slices, GLint stacks);
void glutWireCylinder(GLdouble radius, GLdouble height, GLint slices, GLint stacks);
void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings);
void glutWireTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings);
void glutSolidDodecahedron();
void glutWireDodecahedron();
void glutSolidIcosahedron();
void glutWireIcosahedron();
void glutSolidOctahedron();
void glutWireOctahedron();
void glutSolidTetrahedron();
void glutWireTetrahedron();
void glutSolidRhombicDodecahedron();
void glutWireRhombicDodecahedron();
void glutSolidSierpinskiSponge(int levels, GLdouble offset[3], GLdouble scale);
void glutWireSierpinskiSponge(int levels, GLdouble offset[3], GLdouble scale);
}

namespace {

// 64-bit FNV-1a over every name, argument and float.
struct Trace {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    long calls = 0;
    long values = 0;

    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
        }
        ++values;
    }
    void add(std::int32_t value) { add(&value, sizeof value); }
    void call(const char* name)
    {
        add(name, std::strlen(name) + 1);
        ++calls;
    }
};

Trace trace;

struct ClientArray {
    bool enabled = false;
    int size = 0;
    const GLfloat* pointer = nullptr;
};

ClientArray vertexArray;
ClientArray normalArray;
ClientArray textureArray;

ClientArray* clientArray(GLenum array)
{
    switch (array) {
    case GL_VERTEX_ARRAY:
        return &vertexArray;
    case GL_NORMAL_ARRAY:
        return &normalArray;
    case GL_TEXTURE_COORD_ARRAY:
        return &textureArray;
    default:
        return nullptr;
    }
}

void take(int index)
{
    trace.add(index);
    for (const ClientArray* array : {&vertexArray, &normalArray, &textureArray}) {
        if (array->enabled) {
            trace.add(array->pointer + static_cast<std::ptrdiff_t>(index) * array->size, sizeof(GLfloat) * array->size);
        }
    }
}

} // namespace

extern "C" {

void glEnableClientState(GLenum array)
{
    trace.call("glEnableClientState");
    trace.add(static_cast<std::int32_t>(array));
    if (ClientArray* to = clientArray(array)) {
        to->enabled = true;
    }
}
void glDisableClientState(GLenum array)
{
    trace.call("glDisableClientState");
    trace.add(static_cast<std::int32_t>(array));
    if (ClientArray* to = clientArray(array)) {
        to->enabled = false;
    }
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    trace.call("glVertexPointer");
    trace.add(size);
    trace.add(static_cast<std::int32_t>(type));
    trace.add(stride);
    vertexArray.size = size;
    vertexArray.pointer = static_cast<const GLfloat*>(pointer);
}
void glNormalPointer(GLenum type, GLsizei stride, const void* pointer)
{
    trace.call("glNormalPointer");
    trace.add(static_cast<std::int32_t>(type));
    trace.add(stride);
    normalArray.size = 3;
    normalArray.pointer = static_cast<const GLfloat*>(pointer);
}
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    trace.call("glTexCoordPointer");
    trace.add(size);
    trace.add(static_cast<std::int32_t>(type));
    trace.add(stride);
    textureArray.size = size;
    textureArray.pointer = static_cast<const GLfloat*>(pointer);
}
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    trace.call("glDrawArrays");
    trace.add(static_cast<std::int32_t>(mode));
    trace.add(first);
    trace.add(count);
    for (GLint i = first; i < first + count; ++i) {
        take(i);
    }
}
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    trace.call("glDrawElements");
    trace.add(static_cast<std::int32_t>(mode));
    trace.add(count);
    trace.add(static_cast<std::int32_t>(type));
    const auto* index = static_cast<const GLushort*>(indices);
    for (GLsizei i = 0; i < count; ++i) {
        take(index[i]);
    }
}

} // extern "C"

namespace {

long solids = 0;
long allCalls = 0;
long allValues = 0;

// Prints the solid's line and starts the next one's.
void solidDone(const char* name)
{
    std::printf("%s calls %ld values %ld hash %016" PRIx64 "\n", name, trace.calls, trace.values, trace.hash);
    ++solids;
    allCalls += trace.calls;
    allValues += trace.values;
    trace = Trace{};
}

// Sizes of 1, others, 0 and below; slice and stack counts from the fewest
// drawn to past the 65536 vertices of 16-bit indices, many of them odd, so
// that sin and cos are taken at many angles.
const double sizes[] = {1, 2, 0.5, 3.25, -1, 0, 1e-3};
const int counts[][2] = {{16, 16}, {24, 24}, {7, 3}, {1, 2}, {2, 2}, {3, 1}, {5, 5}, {31, 17}, {100, 3}, {3, 100}};
const int manyCounts[][2] = {{128, 96}, {256, 258}};

template <typename Draw> void overSizes(const char* name, Draw draw)
{
    for (const double size : sizes) {
        draw(size);
    }
    solidDone(name);
}

// Only sin, cos and sqrt may round apart from one platform to another, and
// the size does not change where they are taken: the many-sliced solids
// come in one size.
template <typename Draw> void overCounts(const char* name, Draw draw)
{
    for (const auto& count : counts) {
        for (const double size : {1.0, 2.5, 0.0, -1.0, 0.1}) {
            draw(size, count[0], count[1]);
        }
    }
    for (const auto& count : manyCounts) {
        draw(1.0, count[0], count[1]);
    }
    solidDone(name);
}

template <typename Draw> void twice(const char* name, Draw draw)
{
    draw();
    draw();
    solidDone(name);
}

template <typename Draw> void overLevels(const char* name, Draw draw)
{
    for (const int levels : {-1, 0, 1, 2, 4}) {
        GLdouble offset[3] = {1, -2, 0.1};
        draw(levels, offset, 0.5);
    }
    solidDone(name);
}

} // namespace

int main()
{
    overSizes("glutSolidTeapot", glutSolidTeapot);
    overSizes("glutWireTeapot", glutWireTeapot);
    overSizes("glutSolidTeacup", glutSolidTeacup);
    overSizes("glutWireTeacup", glutWireTeacup);
    overSizes("glutSolidTeaspoon", glutSolidTeaspoon);
    overSizes("glutWireTeaspoon", glutWireTeaspoon);
    overSizes("glutSolidCube", glutSolidCube);
    overSizes("glutWireCube", glutWireCube);
    overCounts("glutSolidSphere", glutSolidSphere);
    overCounts("glutWireSphere", glutWireSphere);
    overCounts("glutSolidCone", [](double size, int slices, int stacks) { glutSolidCone(size, 2, slices, stacks); });
    overCounts("glutWireCone", [](double size, int slices, int stacks) { glutWireCone(size, 2, slices, stacks); });
    overCounts("glutSolidCylinder", [](double size, int slices, int stacks) { glutSolidCylinder(size, 1.5, slices, stacks); });
    overCounts("glutWireCylinder", [](double size, int slices, int stacks) { glutWireCylinder(size, 1.5, slices, stacks); });
    overCounts("glutSolidTorus", [](double size, int sides, int rings) { glutSolidTorus(size / 4, 1, sides, rings); });
    overCounts("glutWireTorus", [](double size, int sides, int rings) { glutWireTorus(size / 4, 1, sides, rings); });
    twice("glutSolidDodecahedron", glutSolidDodecahedron);
    twice("glutWireDodecahedron", glutWireDodecahedron);
    twice("glutSolidIcosahedron", glutSolidIcosahedron);
    twice("glutWireIcosahedron", glutWireIcosahedron);
    twice("glutSolidOctahedron", glutSolidOctahedron);
    twice("glutWireOctahedron", glutWireOctahedron);
    twice("glutSolidTetrahedron", glutSolidTetrahedron);
    twice("glutWireTetrahedron", glutWireTetrahedron);
    twice("glutSolidRhombicDodecahedron", glutSolidRhombicDodecahedron);
    twice("glutWireRhombicDodecahedron", glutWireRhombicDodecahedron);
    overLevels("glutSolidSierpinskiSponge", glutSolidSierpinskiSponge);
    overLevels("glutWireSierpinskiSponge", glutWireSierpinskiSponge);
    std::printf("total solids %ld calls %ld values %ld\n", solids, allCalls, allValues);
    return 0;
}
