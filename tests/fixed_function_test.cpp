// The browser's OpenGL 1.1 (web/gl_webgl.cpp), compiled natively over a
// stand-in for its page (the four calls library_webgl.js answers): its
// matrices, lighting and fog against the numbers Mesa gives for the same
// calls (tests/fixed_function_reference.cpp, run on llvmpipe, Mesa 22.3.6),
// and what its primitive assembly hands to WebGL.

#include "tests/fixed_function_cases.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Draw {
    int mode;
    std::vector<std::array<float, 17>> vertices; // clip, front, back, texture, fog
};

std::vector<Draw> draws;
std::vector<int> drawnByIndex; // the distinct vertices of each draw by index

} // namespace

// The page's side, as library_webgl.js declares it to gl_webgl.cpp: each draw kept.
extern "C" void orbitka_webgl_clear(float /*red*/, float /*green*/, float /*blue*/, float /*alpha*/, float /*depth*/, int /*colour*/,
                                    int /*depthBit*/, const float* /*state*/)
{
}
extern "C" void orbitka_webgl_viewport(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
extern "C" void orbitka_webgl_draw(int mode, const float* vertices, int count, const float* /*state*/, const int* /*texture*/)
{
    Draw draw{mode, {}};
    for (int i = 0; i < count; ++i) {
        std::array<float, 17> v{};
        std::memcpy(v.data(), vertices + static_cast<std::ptrdiff_t>(17) * i, sizeof v);
        draw.vertices.push_back(v);
    }
    draws.push_back(draw);
}
extern "C" void orbitka_webgl_draw_indexed(int mode, const float* vertices, int count, const unsigned short* indices, int indexCount,
                                           const float* /*state*/, const int* /*texture*/)
{
    Draw draw{mode, {}};
    for (int i = 0; i < indexCount; ++i) {
        std::array<float, 17> v{};
        std::memcpy(v.data(), vertices + static_cast<std::ptrdiff_t>(17) * indices[i], sizeof v);
        draw.vertices.push_back(v);
    }
    drawnByIndex.push_back(count);
    draws.push_back(draw);
}
extern "C" void orbitka_webgl_first_viewport(int* size)
{
    size[0] = 100;
    size[1] = 100;
}
extern "C" void orbitka_webgl_read(int /*x*/, int /*y*/, int width, int height, unsigned char* rgba)
{
    std::memset(rgba, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

namespace {

std::uint32_t bits(float value)
{
    std::uint32_t out;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

// Each matrix as Mesa's glGetFloatv gives it, column-major.
struct MesaMatrix {
    const char* name;
    std::array<double, 16> m;
};
// clang-format off
constexpr MesaMatrix mesaMatrices[] = {
    {"rotate 30 about 1 2 3", {0.875594974, 0.420031071, -0.238552392, 0, -0.38175261, 0.904303849, 0.191048309, 0, 0.295970082, -0.0762129277, 0.952151895, 0, 0, 0, 0, 1}},
    {"rotate 90 about y", {-4.37113883e-08, 0, -1, 0, 0, 1, 0, 0, 1, 0, -4.37113883e-08, 0, 0, 0, 0, 1}},
    {"rotate -45 about -z", {0.707106769, 0.707106769, 0, 0, -0.707106769, 0.707106769, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    {"rotate 1 about x", {1, 0, 0, 0, 0, 0.99984771, 0.0174524058, 0, 0, -0.0174524058, 0.99984771, 0, 0, 0, 0, 1}},
    {"frustum", {1, 0, 0, 0, 0, 1.33333337, 0, 0, 0, 0, -1.02020204, -1, 0, 0, -2.02020192, 0}},
    {"ortho", {0.400000006, 0, 0, 0, 0, 0.400000006, 0, 0, 0, 0, -0.0404040404, 0, -0.200000003, -0.600000024, -1.02020204, 1}},
    {"ortho 2d", {0.00312500005, 0, 0, 0, 0, 0.00416666688, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1}},
    {"perspective", {1.81066012, 0, 0, 0, 0, 2.41421366, 0, 0, 0, 0, -1.02020204, -1, 0, 0, -2.02020192, 0}},
    {"look at", {0.988936365, -0.0217667073, 0.146734804, 0, 0, 0.989175975, 0.146734804, 0, -0.148340449, -0.145111382, 0.978232026, 0, 0, -0.989176035, -20.5917835, 1}},
    {"translate scale rotate", {1.69593954, -0.0160720423, 0.529069006, 0, 0.23456201, 0.4923985, -0.128140867, 0, 1.03381312, -0.085354656, -0.838847995, 0, 1.5, -2, 3, 1}},
};
// clang-format on

} // namespace

// Mesa's own floats, as its reference program printed them to 9 digits:
// the same float back, so the comparison is bit for bit.
TEST(WebGlMatrices, AreMesasBitForBit)
{
    ASSERT_EQ(std::size(mesaMatrices), std::size(reference::matrixCases));
    glMatrixMode(GL_MODELVIEW);
    for (std::size_t c = 0; c < std::size(mesaMatrices); ++c) {
        glLoadIdentity();
        reference::matrixCases[c].build();
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; ++i) {
            const auto expected = static_cast<float>(mesaMatrices[c].m[i]);
            EXPECT_EQ(bits(m[i]), bits(expected)) << mesaMatrices[c].name << ", element " << i << ": " << m[i] << ", Mesa " << expected
                                                  << std::hex << " (0x" << bits(m[i]) << ", Mesa 0x" << bits(expected) << ")";
        }
    }
    glLoadIdentity();
}

// The raster colour of the vertex each lighting case lights, as Mesa gives it.
constexpr std::array<double, 4> mesaLitColours[] = {
    {0.704343677, 0.552857876, 0.24181065, 0.5},  {0.447997063, 0.346848726, 0.147312939, 0.5},
    {0.646953464, 0.500884891, 0.212734908, 0.5}, {0, 0, 0, 0.5}, // outside the spot's cone: no light at all
    {1, 0.388950378, 0.242152154, 0.5},
};
// Mesa sums in another order, and takes powers as exp2(log2): a few units
// in the last place of a float, far below one step of 1/255.
constexpr float lightingTolerance = 1e-5f;

TEST(WebGlLighting, TheLitColourIsMesas)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    for (int which = 0; which < 5; ++which) {
        glLoadIdentity();
        reference::lightingSetUp(which);
        glNormal3f(0.1f, 0.3f, 0.9486833f);
        glRasterPos3f(0.4f, 0.2f, -1.5f);
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_RASTER_COLOR, c);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(c[k], mesaLitColours[which][k], lightingTolerance) << reference::lightingNames[which] << ", channel "
                                                                           << "RGBA"[k];
        }
    }
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

// The red byte Mesa drew for each white square fogged to black: its fog
// factor, rounded to 1/255.
constexpr int mesaFoggedRed[] = {166, 112, 129, 255};

TEST(WebGlFog, TheFactorIsMesasToTheByte)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_FOG);
    for (std::size_t c = 0; c < std::size(mesaFoggedRed); ++c) {
        const reference::FogCase& fog = reference::fogCases[c];
        glFogi(GL_FOG_MODE, fog.mode);
        glFogf(GL_FOG_DENSITY, fog.density);
        glFogf(GL_FOG_START, fog.start);
        glFogf(GL_FOG_END, fog.end);
        draws.clear();
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, -fog.distance);
        glVertex3f(1, -1, -fog.distance);
        glVertex3f(1, 1, -fog.distance);
        glVertex3f(-1, 1, -fog.distance);
        glEnd();
        ASSERT_EQ(draws.size(), 1u) << fog.name;
        const float factor = draws[0].vertices[0][16];
        EXPECT_EQ(std::lround(factor * 255), mesaFoggedRed[c]) << fog.name << ": factor " << factor;
    }
    glDisable(GL_FOG);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

// Primitive assembly, read off what reaches WebGL.
class WebGlAssembly : public testing::Test {
  protected:
    void SetUp() override
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glShadeModel(GL_SMOOTH);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glViewport(0, 0, 100, 100);
        draws.clear();
    }
    void TearDown() override { SetUp(); }

    // A unit square, counter-clockwise, each corner its own red.
    static void square()
    {
        glBegin(GL_QUADS);
        const float corners[4][2] = {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
        for (int i = 0; i < 4; ++i) {
            glColor3f(0.25f * static_cast<float>(i + 1), 0, 0);
            glVertex2fv(corners[i]);
        }
        glEnd();
    }

    // The red of each vertex drawn, as 1 to 4 for the corners of square().
    static std::vector<int> reds(const Draw& draw)
    {
        std::vector<int> out(draw.vertices.size());
        std::transform(draw.vertices.begin(), draw.vertices.end(), out.begin(),
                       [](const std::array<float, 17>& v) { return static_cast<int>(std::lround(v[4] * 4)); });
        return out;
    }
};

TEST_F(WebGlAssembly, AQuadIsTwoTrianglesSplitAsMesaSplitsIt)
{
    square();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mode, GL_TRIANGLES);
    EXPECT_EQ(reds(draws[0]), (std::vector<int>{1, 2, 4, 2, 3, 4}));
}

// Two triangles of four elements: four vertices drawn by six indices;
// flat shading needs each triangle's corners of its own.
TEST_F(WebGlAssembly, ElementsAreDrawnByIndexWhereWebGlCanAndSpreadWhereNot)
{
    const GLfloat positions[] = {0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f};
    const GLfloat channels[] = {0.25f, 0, 0, 0.5f, 0, 0, 0.75f, 0, 0, 1, 0, 0};
    const GLubyte strip[] = {0, 1, 2, 3, 2, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glColorPointer(3, GL_FLOAT, 0, channels);
    drawnByIndex.clear();
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, strip);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(drawnByIndex, (std::vector<int>{4}));
    EXPECT_EQ(reds(draws[0]), (std::vector<int>{1, 2, 3, 4, 3, 2}));
    draws.clear();
    glShadeModel(GL_FLAT);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, strip);
    EXPECT_EQ(drawnByIndex.size(), 1u) << "flat shading spreads each triangle's corners";
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(reds(draws[0]), (std::vector<int>{3, 3, 3, 2, 2, 2}));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
}

TEST_F(WebGlAssembly, FlatShadingColoursAQuadByItsLastVertex)
{
    glShadeModel(GL_FLAT);
    square();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(reds(draws[0]), (std::vector<int>{4, 4, 4, 4, 4, 4}));
}

TEST_F(WebGlAssembly, LinePolygonModeDrawsTheEdgesAndCullsOnTheCpu)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    square();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mode, GL_LINES);
    EXPECT_EQ(reds(draws[0]), (std::vector<int>{1, 2, 2, 3, 3, 4, 4, 1}));
    draws.clear();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    square(); // counter-clockwise: the front, culled
    EXPECT_TRUE(draws.empty());
}

TEST_F(WebGlAssembly, ADisplayListDrawsWhatItKeptWithTheStateOfItsCall)
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glTranslatef(0.5f, 0, 0);
    square();
    glEndList();
    EXPECT_TRUE(draws.empty()) << "GL_COMPILE draws nothing";
    glTranslatef(0, 0.25f, 0);
    glCallList(list);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(reds(draws[0]), (std::vector<int>{1, 2, 4, 2, 3, 4}));
    EXPECT_EQ(draws[0].vertices[0][0], 0.5f);  // x: the list's translation
    EXPECT_EQ(draws[0].vertices[0][1], 0.25f); // y: the caller's
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 0.5f) << "the list's translation stays after it";
    glDeleteLists(list, 1);
    EXPECT_EQ(glIsList(list), GL_FALSE);
}

// Each set bit one point at its pixel's centre, from the raster position
// less the origin; the raster position then moves on.
TEST_F(WebGlAssembly, ABitmapIsItsSetBitsAtTheirPixels)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 100, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glColor3f(0, 1, 0);
    glRasterPos2i(10, 20);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLubyte bits[] = {0x80, 0x01}; // 8 wide: (0, 0) and (7, 1)
    glBitmap(8, 2, 1, 0, 9, 0, bits);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mode, GL_POINTS);
    ASSERT_EQ(draws[0].vertices.size(), 2u);
    const auto pixel = [](const std::array<float, 17>& v, int k) { return (v[k] + 1) * 50 - 0.5f; };
    EXPECT_FLOAT_EQ(pixel(draws[0].vertices[0], 0), 9);
    EXPECT_FLOAT_EQ(pixel(draws[0].vertices[0], 1), 20);
    EXPECT_FLOAT_EQ(pixel(draws[0].vertices[1], 0), 16);
    EXPECT_FLOAT_EQ(pixel(draws[0].vertices[1], 1), 21);
    EXPECT_EQ(draws[0].vertices[0][5], 1.0f) << "the raster colour";
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_EQ(position[0], 19.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}
