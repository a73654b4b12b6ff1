// The solids of the platforms without a GLUT of their own (glut/glut_solids.cpp,
// glut_teapot.cpp) against a GL stand-in of this file's own, which counts the
// calls and resolves what they draw into the primitives GL would assemble.
// That they draw freeglut's very calls and values is the native check
// glut.solids_match_the_system_freeglut; here, what a frame costs, what the
// solids keep between calls, and where they draw nothing.

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

extern "C" {
void glutSolidTeapot(GLdouble size);
void glutWireTeapot(GLdouble size);
void glutSolidCube(GLdouble size);
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks);
void glutWireSphere(GLdouble radius, GLint slices, GLint stacks);
void glutSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks);
void glutWireCylinder(GLdouble radius, GLdouble height, GLint slices, GLint stacks);
void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings);
void glutSolidSierpinskiSponge(int levels, GLdouble offset[3], GLdouble scale);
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
    bool textureArray = false;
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

bool& clientArray(GLenum array)
{
    if (array == GL_TEXTURE_COORD_ARRAY) {
        return solidsGl.textureArray;
    }
    return array == GL_VERTEX_ARRAY ? solidsGl.vertexArray : solidsGl.normalArray;
}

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
void glVertexPointer(GLint /*size*/, GLenum /*type*/, GLsizei /*stride*/, const void* pointer)
{
    ++solidsGl.calls["glVertexPointer"];
    solidsGl.vertexPointer = static_cast<const GLfloat*>(pointer);
}
void glNormalPointer(GLenum /*type*/, GLsizei /*stride*/, const void* pointer)
{
    ++solidsGl.calls["glNormalPointer"];
    solidsGl.normalPointer = static_cast<const GLfloat*>(pointer);
}
void glTexCoordPointer(GLint /*size*/, GLenum /*type*/, GLsizei /*stride*/, const void* /*pointer*/)
{
    ++solidsGl.calls["glTexCoordPointer"];
}
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++solidsGl.calls["glDrawArrays"];
    ASSERT_TRUE(solidsGl.vertexArray && solidsGl.normalArray) << "drawn with the arrays disabled";
    solidsGl.drawn.push_back({mode, {}});
    for (GLint i = first; i < first + count; ++i) {
        vertex(solidsGl.vertexPointer + 3 * static_cast<std::ptrdiff_t>(i), solidsGl.normalPointer + 3 * static_cast<std::ptrdiff_t>(i));
    }
}
void glDrawElements(GLenum mode, GLsizei count, GLenum /*type*/, const void* indices)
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

int verticesDrawn()
{
    return std::accumulate(solidsGl.drawn.begin(), solidsGl.drawn.end(), 0,
                           [](int sum, const Primitive& primitive) { return sum + static_cast<int>(primitive.vertices.size() / 6); });
}

bool anArrayLeftEnabled() { return solidsGl.vertexArray || solidsGl.normalArray || solidsGl.textureArray; }

} // namespace

// A frame's three bodies, which a vertex at a time took two calls a vertex for.
TEST(GlutSolids, AFramesBodiesTakeAFewDozenGlCalls)
{
    solidsGl = SolidsGl{};
    glutSolidTeapot(1.0);
    glutSolidCube(2.0);
    glutSolidSphere(1.0, 16, 16);
    EXPECT_EQ(verticesDrawn(), 9408 + 36 + 16 * 34);
    EXPECT_EQ(solidsGl.calls["glVertex3f"], 0);
    EXPECT_LE(solidsGl.total(), 39) << "GL calls for " << verticesDrawn() << " vertices";
    EXPECT_FALSE(anArrayLeftEnabled());
    EXPECT_EQ(solidsGl.front, static_cast<GLenum>(GL_CCW));
}

// Drawn again with the same parameters, a solid draws from the arrays it
// drew from before (the browser's GL knows it again by them); other
// parameters make new ones, and the first come back the same.
TEST(GlutSolids, KeepTheirArraysForTheSameParameters)
{
    struct Case {
        const char* name;
        void (*draw)(int variant);
    };
    const Case cases[] = {
        {"teapot", [](int variant) { glutSolidTeapot(variant == 0 ? 1.0 : 2.0); }},
        {"wire teapot", [](int variant) { glutWireTeapot(variant == 0 ? 1.0 : 0.5); }},
        {"cube", [](int variant) { glutSolidCube(variant == 0 ? 2.0 : 3.0); }},
        {"sphere", [](int variant) { glutSolidSphere(1.0, variant == 0 ? 16 : 24, 16); }},
        {"wire sphere", [](int variant) { glutWireSphere(variant == 0 ? 1.0 : 2.0, 8, 6); }},
        {"cone", [](int variant) { glutSolidCone(1.0, 2.0, 12, variant == 0 ? 3 : 4); }},
        {"wire cylinder", [](int variant) { glutWireCylinder(1.0, variant == 0 ? 2.0 : 1.0, 12, 3); }},
        {"torus", [](int variant) { glutSolidTorus(0.25, 1.0, 8, variant == 0 ? 16 : 17); }},
        {"sponge",
         [](int variant) {
             GLdouble offset[3] = {0, variant == 0 ? 0.0 : 1.0, 0};
             glutSolidSierpinskiSponge(2, offset, 1.0);
         }},
    };
    for (const Case& c : cases) {
        solidsGl = SolidsGl{};
        c.draw(0);
        const GLfloat* first = solidsGl.vertexPointer;
        const std::vector<Primitive> firstDrawn = solidsGl.drawn;
        solidsGl.drawn.clear();
        c.draw(0);
        EXPECT_EQ(solidsGl.vertexPointer, first) << c.name << ": new arrays for the same parameters";
        c.draw(1);
        const std::vector<Primitive> other = solidsGl.drawn;
        solidsGl.drawn.clear();
        c.draw(0);
        ASSERT_EQ(solidsGl.drawn.size(), firstDrawn.size()) << c.name;
        for (std::size_t p = 0; p < firstDrawn.size(); ++p) {
            EXPECT_EQ(solidsGl.drawn[p].vertices, firstDrawn[p].vertices) << c.name << ", primitive " << p << " after other parameters";
        }
        EXPECT_FALSE(anArrayLeftEnabled()) << c.name;
    }
}

// Where freeglut draws nothing, nothing reaches GL: too few slices, stacks,
// sides or rings, and fewer than 0 (where freeglut would write past its
// arrays), and a sponge of fewer than 0 levels, or of so many that
// freeglut's count of its floats overflows.
TEST(GlutSolids, DrawNothingWhereFreeglutDrawsNothingOrCouldNot)
{
    struct Case {
        const char* name;
        void (*draw)();
    };
    const Case cases[] = {
        {"sphere of 0 slices", [] { glutSolidSphere(1, 0, 8); }},
        {"sphere of 1 stack", [] { glutWireSphere(1, 8, 1); }},
        {"sphere of -3 slices", [] { glutSolidSphere(1, -3, 8); }},
        {"cone of 0 stacks", [] { glutSolidCone(1, 1, 8, 0); }},
        {"cone of -1 slices", [] { glutSolidCone(1, 1, -1, 4); }},
        {"cylinder of -8 slices", [] { glutWireCylinder(1, 1, -8, 4); }},
        {"torus of 1 side", [] { glutSolidTorus(0.5, 1, 1, 8); }},
        {"torus of -4 rings", [] { glutSolidTorus(0.5, 1, 8, -4); }},
        {"sponge of -1 levels",
         [] {
             GLdouble offset[3] = {0, 0, 0};
             glutSolidSierpinskiSponge(-1, offset, 1);
         }},
        {"sponge of 13 levels",
         [] {
             GLdouble offset[3] = {0, 0, 0};
             glutSolidSierpinskiSponge(13, offset, 1);
         }},
    };
    for (const Case& c : cases) {
        solidsGl = SolidsGl{};
        c.draw();
        EXPECT_EQ(solidsGl.total(), 0) << c.name;
    }
}
