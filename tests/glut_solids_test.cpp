// The solids of the platforms without a GLUT of their own (glut/glut_solids.cpp)
// against a GL stand-in of this file's own, which counts the calls and
// resolves what they draw, arrays and indices or one vertex at a time, into
// the primitives GL would assemble: every recorded vertex with its normal, in
// GLUT's order, at a handful of GL calls a solid.

#include "glut/solid_data.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

extern "C" {
void glutSolidTeapot(GLdouble size);
void glutSolidCube(GLdouble size);
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks);
}

namespace {

struct Primitive {
    GLenum mode = 0;
    std::vector<float> vertices; // x, y, z, then the normal's x, y, z, per vertex
};

struct SolidsGl {
    std::map<std::string, int> calls; // by the function's name
    bool vertexArray = false;
    bool normalArray = false;
    const GLfloat* vertexPointer = nullptr;
    const GLfloat* normalPointer = nullptr;
    GLfloat normal[3] = {0, 0, 1};
    GLenum front = GL_CCW;
    std::vector<Primitive> drawn;

    [[nodiscard]] int total() const
    {
        return std::accumulate(calls.begin(), calls.end(), 0, [](int sum, const auto& call) { return sum + call.second; });
    }
};

SolidsGl solidsGl;

void vertex(const GLfloat* position, const GLfloat* normal)
{
    std::vector<float>& to = solidsGl.drawn.back().vertices;
    to.insert(to.end(), position, position + 3);
    to.insert(to.end(), normal, normal + 3);
}

bool& clientArray(GLenum array) { return array == GL_VERTEX_ARRAY ? solidsGl.vertexArray : solidsGl.normalArray; }

} // namespace

extern "C" {

void glEnableClientState(GLenum array)
{
    ++solidsGl.calls["glEnableClientState"];
    clientArray(array) = true;
}
void glDisableClientState(GLenum array)
{
    ++solidsGl.calls["glDisableClientState"];
    clientArray(array) = false;
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    ++solidsGl.calls["glVertexPointer"];
    solidsGl.vertexPointer = static_cast<const GLfloat*>(pointer);
}
void glNormalPointer(GLenum type, GLsizei stride, const void* pointer)
{
    ++solidsGl.calls["glNormalPointer"];
    solidsGl.normalPointer = static_cast<const GLfloat*>(pointer);
}
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++solidsGl.calls["glDrawElements"];
    ASSERT_TRUE(solidsGl.vertexArray && solidsGl.normalArray) << "drawn with the arrays disabled";
    solidsGl.drawn.push_back({mode, {}});
    const auto* index = static_cast<const GLushort*>(indices);
    for (GLsizei i = 0; i < count; ++i) {
        const std::ptrdiff_t at = 3 * static_cast<std::ptrdiff_t>(index[i]);
        vertex(solidsGl.vertexPointer + at, solidsGl.normalPointer + at);
    }
}
void glBegin(GLenum mode)
{
    ++solidsGl.calls["glBegin"];
    solidsGl.drawn.push_back({mode, {}});
}
void glEnd() { ++solidsGl.calls["glEnd"]; }
void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    ++solidsGl.calls["glNormal3f"];
    solidsGl.normal[0] = x;
    solidsGl.normal[1] = y;
    solidsGl.normal[2] = z;
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    ++solidsGl.calls["glVertex3f"];
    const GLfloat position[3] = {x, y, z};
    vertex(position, solidsGl.normal);
}
void glFrontFace(GLenum mode)
{
    ++solidsGl.calls["glFrontFace"];
    solidsGl.front = mode;
}

} // extern "C"

namespace {

// What GLUT's recording says a solid draws, its vertices times factor.
std::vector<Primitive> recorded(const CapturedSolid& solid, float factor)
{
    std::vector<Primitive> out(static_cast<std::size_t>(solid.partCount));
    for (int p = 0; p < solid.partCount; ++p) {
        const SolidPart& part = solid.parts[p];
        Primitive& primitive = out[static_cast<std::size_t>(p)];
        primitive.mode = part.mode;
        for (int i = part.first; i < part.first + part.count; ++i) {
            const float* position = solid.vertices + 3 * static_cast<std::ptrdiff_t>(solid.indices[i]);
            const float* normal = solid.normals + 3 * static_cast<std::ptrdiff_t>(solid.indices[i]);
            primitive.vertices.insert(primitive.vertices.end(), {position[0] * factor, position[1] * factor, position[2] * factor});
            primitive.vertices.insert(primitive.vertices.end(), normal, normal + 3);
        }
    }
    return out;
}

// A float's bits: -0 differs from 0.
std::uint32_t bits(float value)
{
    std::uint32_t out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

// The first place where what was drawn and what was recorded part, in words; empty where they agree bit for bit.
std::string firstDifference(const std::vector<Primitive>& drawn, const std::vector<Primitive>& expected)
{
    if (drawn.size() != expected.size()) {
        return std::to_string(drawn.size()) + " primitives drawn, " + std::to_string(expected.size()) + " recorded";
    }
    for (std::size_t p = 0; p < drawn.size(); ++p) {
        const std::vector<float>& a = drawn[p].vertices;
        const std::vector<float>& b = expected[p].vertices;
        if (drawn[p].mode != expected[p].mode || a.size() != b.size()) {
            return "primitive " + std::to_string(p) + ": mode " + std::to_string(drawn[p].mode) + " with " + std::to_string(a.size() / 6) +
                   " vertices drawn, mode " + std::to_string(expected[p].mode) + " with " + std::to_string(b.size() / 6) + " recorded";
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (bits(a[i]) != bits(b[i])) {
                const bool position = i % 6 < 3;
                char text[160];
                std::snprintf(text, sizeof text, "primitive %zu, vertex %zu, %s %zu: drawn %a, recorded %a", p, i / 6,
                              position ? "position" : "normal", i % 3, static_cast<double>(a[i]), static_cast<double>(b[i]));
                return text;
            }
        }
    }
    return {};
}

struct SolidCase {
    const char* name;
    void (*draw)();
    const CapturedSolid* solid;
    float factor;    // the size drawn over the size recorded
    int mostGlCalls; // or fewer
};

void sceneTeapot() { glutSolidTeapot(1.0); }
void sceneCube() { glutSolidCube(2.0); }
void sceneSphere() { glutSolidSphere(1.0, 16, 16); }
void teapotTwiceTheSize() { glutSolidTeapot(2.0); }
void cubeOfSideThree() { glutSolidCube(3.0); }

// The scene's sizes, then a size of another's (scaled, a vertex at a time).
const SolidCase solidCases[] = {
    {"SceneTeapot", sceneTeapot, &capturedTeapot, 1.0f, 7},
    {"SceneCube", sceneCube, &capturedCube, 1.0f, 7},
    {"SceneSphere", sceneSphere, &capturedSphere, 1.0f, 22},
    {"TeapotTwiceTheSize", teapotTwiceTheSize, &capturedTeapot, 2.0f, 2 + 2 * 9408},
    {"CubeOfSideThree", cubeOfSideThree, &capturedCube, 1.5f, 2 + 2 * 36},
};

// A case by its name in the tests' output.
void PrintTo(const SolidCase& c, std::ostream* out) { *out << c.name; }

class GlutSolid : public ::testing::TestWithParam<SolidCase> {
  protected:
    void SetUp() override { solidsGl = SolidsGl{}; }
};

} // namespace

TEST_P(GlutSolid, DrawsGlutsRecordedVerticesInAFewCalls)
{
    const SolidCase& c = GetParam();
    c.draw();
    EXPECT_EQ(firstDifference(solidsGl.drawn, recorded(*c.solid, c.factor)), "");
    EXPECT_LE(solidsGl.total(), c.mostGlCalls);
    EXPECT_FALSE(solidsGl.vertexArray || solidsGl.normalArray) << "an array left enabled";
    EXPECT_EQ(solidsGl.front, static_cast<GLenum>(GL_CCW));
}

INSTANTIATE_TEST_SUITE_P(Solids, GlutSolid, ::testing::ValuesIn(solidCases),
                         [](const ::testing::TestParamInfo<SolidCase>& info) { return std::string(info.param.name); });

// A frame's three bodies, which a vertex at a time took two calls a vertex for.
TEST(GlutSolids, AFramesBodiesTakeAFewDozenGlCalls)
{
    solidsGl = SolidsGl{};
    glutSolidTeapot(1.0);
    glutSolidCube(2.0);
    glutSolidSphere(1.0, 16, 16);
    const int vertices = std::accumulate(solidsGl.drawn.begin(), solidsGl.drawn.end(), 0, [](int sum, const Primitive& primitive) {
        return sum + static_cast<int>(primitive.vertices.size() / 6);
    });
    EXPECT_EQ(vertices, 9408 + 36 + 16 * 34);
    EXPECT_EQ(solidsGl.calls["glVertex3f"], 0);
    EXPECT_LE(solidsGl.total(), 36) << "GL calls for " << vertices << " vertices";
}
