// GLUT's tea set, solid and wire, as freeglut 3.4 computes it (fg_teapot.c):
// each Bezier patch of teapot_data.h evaluated on a grid of 8 x 8 (solid) or
// 10 x 10 (wire) points, in 32-bit floats and in freeglut's order of
// operations, so that every vertex comes out bit for bit as freeglut's.
// As in freeglut, each of the six shapes keeps its arrays: the vertices are
// made again when the size changes, the normals, texture coordinates and
// indices only on the first call (so the normals are those of the first
// size asked for, as freeglut's are).
//
// Derived from freeglut, under this notice:
//
// Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
// Written by Pawel W. Olszta, <olszta@sourceforge.net>
//
// Permission is hereby granted, free of charge, to any person obtaining a
// copy of this software and associated documentation files (the "Software"),
// to deal in the Software without restriction, including without limitation
// the rights to use, copy, modify, merge, publish, distribute, sublicense,
// and/or sell copies of the Software, and to permit persons to whom the
// Software is furnished to do so, subject to the following conditions:
//
// The above copyright notice and this permission notice shall be included
// in all copies or substantial portions of the Software.
//
// THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS
// OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
// FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL
// PAWEL W. OLSZTA BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER
// IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN
// CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.

#include "glut/solid_drawing.h"
#include "glut/teapot_data.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int solidSubdivisions = 8;
constexpr int wireSubdivisions = 10;

using Bernstein = GLfloat[4];

// Bernstein's cubic polynomials at each grid point, and their derivatives.
struct Basis {
    bool made = false;
    GLfloat value[wireSubdivisions][4] = {};
    GLfloat slope[wireSubdivisions][4] = {};
};

Basis solidBasis;
Basis wireBasis;

void bernstein3(int i, GLfloat x, GLfloat* r0, GLfloat* r1)
{
    const float invx = 1.f - x;
    GLfloat temp = 0;
    switch (i) {
    case 0:
        temp = invx * invx;
        *r0 = invx * temp;
        *r1 = -3 * temp;
        break;
    case 1:
        temp = invx * invx;
        *r0 = 3 * x * temp;
        *r1 = 3 * temp - 6 * x * invx;
        break;
    case 2:
        temp = x * x;
        *r0 = 3 * temp * invx;
        *r1 = 6 * x * invx - 3 * temp;
        break;
    default:
        temp = x * x;
        *r0 = x * temp;
        *r1 = 3 * temp;
        break;
    }
}

void pregenBernstein(int nSubDivs, Basis& basis)
{
    for (int s = 0; s < nSubDivs; s++) {
        const GLfloat x = static_cast<GLfloat>(s) / (static_cast<GLfloat>(nSubDivs) - 1.f);
        for (int i = 0; i < 4; i++) {
            bernstein3(i, x, basis.value[s] + i, basis.slope[s] + i);
        }
    }
    basis.made = true;
}

// flag 4: the patch copied into the other three quadrants, turned about y;
// flag 2: copied once, mirrored in z, its rows reversed to keep the winding.
void rotOrReflect(int flag, int nVals, int nSubDivs, GLfloat* vals)
{
    if (flag == 4) {
        const int i1 = nVals;
        const int i2 = nVals * 2;
        const int i3 = nVals * 3;
        for (int o = 0; o < nVals; o += 3) {
            vals[i1 + o + 0] = vals[o + 2];
            vals[i1 + o + 1] = vals[o + 1];
            vals[i1 + o + 2] = -vals[o + 0];
            vals[i2 + o + 0] = -vals[o + 0];
            vals[i2 + o + 1] = vals[o + 1];
            vals[i2 + o + 2] = -vals[o + 2];
            vals[i3 + o + 0] = -vals[o + 2];
            vals[i3 + o + 1] = vals[o + 1];
            vals[i3 + o + 2] = vals[o + 0];
        }
    } else if (flag == 2) {
        for (int u = 0; u < nSubDivs; u++) {
            const int off = (nSubDivs - u - 1) * nSubDivs * 3;
            int o = nVals + u * nSubDivs * 3;
            for (int i = 0; i < nSubDivs * 3; i += 3, o += 3) {
                vals[o + 0] = vals[off + i + 0];
                vals[o + 1] = vals[off + i + 1];
                vals[o + 2] = -vals[off + i + 2];
            }
        }
    }
}

using ControlPoints = GLfloat[4][4][3];

// One patch's vertices (added to verts, which start at 0) and unit normals
// from the cross product of the two tangents; normalFix 1 or 2 sets the
// first row's normals straight up or down (the lid's top, the bottom's
// middle, where the tangents vanish).
int evalBezierWithNorm(const ControlPoints& cp, int nSubDivs, const Basis& basis, int flag, int normalFix, GLfloat* verts, GLfloat* norms)
{
    const int nVertVals = nSubDivs * nSubDivs * 3;
    int o = 0;
    for (int u = 0; u < nSubDivs; u++) {
        for (int v = 0; v < nSubDivs; v++, o += 3) {
            float tan1[3] = {0};
            float tan2[3] = {0};
            for (int i = 0; i <= 3; i++) {
                float vert0[3] = {0};
                float vert1[3] = {0};
                for (int j = 0; j <= 3; j++) {
                    vert0[0] += basis.value[v][j] * cp[i][j][0];
                    vert0[1] += basis.value[v][j] * cp[i][j][1];
                    vert0[2] += basis.value[v][j] * cp[i][j][2];

                    vert1[0] += basis.slope[v][j] * cp[i][j][0];
                    vert1[1] += basis.slope[v][j] * cp[i][j][1];
                    vert1[2] += basis.slope[v][j] * cp[i][j][2];
                }
                verts[o + 0] += basis.value[u][i] * vert0[0];
                verts[o + 1] += basis.value[u][i] * vert0[1];
                verts[o + 2] += basis.value[u][i] * vert0[2];

                tan1[0] += basis.value[u][i] * vert1[0];
                tan1[1] += basis.value[u][i] * vert1[1];
                tan1[2] += basis.value[u][i] * vert1[2];
                tan2[0] += basis.slope[u][i] * vert0[0];
                tan2[1] += basis.slope[u][i] * vert0[1];
                tan2[2] += basis.slope[u][i] * vert0[2];
            }
            norms[o + 0] = tan1[1] * tan2[2] - tan1[2] * tan2[1];
            norms[o + 1] = tan1[2] * tan2[0] - tan1[0] * tan2[2];
            norms[o + 2] = tan1[0] * tan2[1] - tan1[1] * tan2[0];
            const float squared = norms[o + 0] * norms[o + 0] + norms[o + 1] * norms[o + 1] + norms[o + 2] * norms[o + 2];
            const auto len = static_cast<GLfloat>(std::sqrt(static_cast<double>(squared)));
            norms[o + 0] /= len;
            norms[o + 1] /= len;
            norms[o + 2] /= len;
        }
    }
    if (normalFix != 0) {
        for (o = 0; o < nSubDivs * 3; o += 3) {
            norms[o + 0] = 0.f;
            norms[o + 1] = normalFix == 1 ? 1.f : -1.f;
            norms[o + 2] = 0.f;
        }
    }
    rotOrReflect(flag, nVertVals, nSubDivs, verts);
    rotOrReflect(flag, nVertVals, nSubDivs, norms);
    return nVertVals * flag;
}

// The vertices alone, for a new size.
int evalBezier(const ControlPoints& cp, int nSubDivs, const Basis& basis, int flag, GLfloat* verts)
{
    const int nVertVals = nSubDivs * nSubDivs * 3;
    int o = 0;
    for (int u = 0; u < nSubDivs; u++) {
        for (int v = 0; v < nSubDivs; v++, o += 3) {
            for (int i = 0; i <= 3; i++) {
                float vert0[3] = {0};
                for (int j = 0; j <= 3; j++) {
                    vert0[0] += basis.value[v][j] * cp[i][j][0];
                    vert0[1] += basis.value[v][j] * cp[i][j][1];
                    vert0[2] += basis.value[v][j] * cp[i][j][2];
                }
                verts[o + 0] += basis.value[u][i] * vert0[0];
                verts[o + 1] += basis.value[u][i] * vert0[1];
                verts[o + 2] += basis.value[u][i] * vert0[2];
            }
        }
    }
    rotOrReflect(flag, nVertVals, nSubDivs, verts);
    return nVertVals * flag;
}

// One shape of the set, solid or wire.
struct TeaShapeData {
    const GLfloat (*cpdata)[3];
    const int (*patchdata)[16];
    int nInputPatches;
    int nPatches; // after the copies
    bool wire;
    bool needNormalFix; // the teapot's
    bool rotFlip;       // the teapot's and the teacup's patches are copied
    GLfloat zOffset;
};

// The shape and the arrays it keeps between calls.
struct TeaShape {
    explicit TeaShape(const TeaShapeData& shapeData) : data(shapeData) {}
    TeaShapeData data;
    bool inited = false;
    GLfloat lastScale = 0.f;
    std::vector<GLushort> vertIdxs;
    std::vector<GLfloat> verts;
    std::vector<GLfloat> norms;
    std::vector<GLfloat> texcs;
};

constexpr int teapotPatches = 6 * 4 + 4 * 2;
constexpr int teacupPatches = 6 * 4 + 1 * 2;
constexpr int teaspoonPatches = teaspoonNInputPatches;

TeaShape solidTeapot{{cpdataTeapot, patchdataTeapot, teapotNInputPatches, teapotPatches, false, true, true, 1.575f}};
TeaShape wireTeapot{{cpdataTeapot, patchdataTeapot, teapotNInputPatches, teapotPatches, true, true, true, 1.575f}};
TeaShape solidTeacup{{cpdataTeacup, patchdataTeacup, teacupNInputPatches, teacupPatches, false, false, true, 1.5121f}};
TeaShape wireTeacup{{cpdataTeacup, patchdataTeacup, teacupNInputPatches, teacupPatches, true, false, true, 1.5121f}};
TeaShape solidTeaspoon{{cpdataTeaspoon, patchdataTeaspoon, teaspoonNInputPatches, teaspoonPatches, false, false, false, -0.0315f}};
TeaShape wireTeaspoon{{cpdataTeaspoon, patchdataTeaspoon, teaspoonNInputPatches, teaspoonPatches, true, false, false, -0.0315f}};

// The indices, once: the wire's line strips along u, then along v; the
// solid's two triangles a grid square, ABC ACD where B and C are a row lower.
void makeIndices(TeaShape& shape, int nSubDivs)
{
    int o = 0;
    if (shape.data.wire) {
        shape.vertIdxs.assign(static_cast<std::size_t>(shape.data.nPatches) * nSubDivs * nSubDivs * 2, 0);
        for (int p = 0; p < shape.data.nPatches; p++) {
            const int idx = nSubDivs * nSubDivs * p;
            for (int c = 0; c < nSubDivs; c++) {
                for (int r = 0; r < nSubDivs; r++, o++) {
                    shape.vertIdxs[o] = static_cast<GLushort>(idx + r * nSubDivs + c);
                }
            }
        }
        for (int p = 0; p < shape.data.nPatches; p++) {
            const int idx = nSubDivs * nSubDivs * p;
            for (int r = 0; r < nSubDivs; r++) {
                const int loc = r * nSubDivs;
                for (int c = 0; c < nSubDivs; c++, o++) {
                    shape.vertIdxs[o] = static_cast<GLushort>(idx + loc + c);
                }
            }
        }
        return;
    }
    shape.vertIdxs.assign(static_cast<std::size_t>(shape.data.nPatches) * (nSubDivs - 1) * (nSubDivs - 1) * 6, 0);
    for (int p = 0; p < shape.data.nPatches; p++) {
        const int idx = nSubDivs * nSubDivs * p;
        for (int r = 0; r < nSubDivs - 1; r++) {
            const int loc = r * nSubDivs;
            for (int c = 0; c < nSubDivs - 1; c++, o += 6) {
                const int row1 = idx + loc + c;
                const int row2 = row1 + nSubDivs;
                shape.vertIdxs[o + 0] = static_cast<GLushort>(row1 + 0);
                shape.vertIdxs[o + 1] = static_cast<GLushort>(row2 + 0);
                shape.vertIdxs[o + 2] = static_cast<GLushort>(row2 + 1);
                shape.vertIdxs[o + 3] = static_cast<GLushort>(row1 + 0);
                shape.vertIdxs[o + 4] = static_cast<GLushort>(row2 + 1);
                shape.vertIdxs[o + 5] = static_cast<GLushort>(row1 + 1);
            }
        }
    }
}

// The texture coordinates, once, for the solids: the grid's (u, v) on every patch.
void makeTextureCoordinates(TeaShape& shape, int nSubDivs)
{
    const int perPatch = nSubDivs * nSubDivs * 2;
    shape.texcs.assign(static_cast<std::size_t>(shape.data.nPatches) * perPatch, 0.f);
    int o = 0;
    for (int r = 0; r < nSubDivs; r++) {
        const GLfloat u = static_cast<GLfloat>(r) / (static_cast<GLfloat>(nSubDivs) - 1.f);
        for (int c = 0; c < nSubDivs; c++, o += 2) {
            const GLfloat v = static_cast<GLfloat>(c) / (static_cast<GLfloat>(nSubDivs) - 1.f);
            shape.texcs[o + 0] = u;
            shape.texcs[o + 1] = v;
        }
    }
    for (int p = 1; p < shape.data.nPatches; p++) {
        std::memcpy(shape.texcs.data() + static_cast<std::ptrdiff_t>(p) * perPatch, shape.texcs.data(), perPatch * sizeof(GLfloat));
    }
}

// The vertices for scale, and on the first call the normals too, patch by patch.
void makeVertices(TeaShape& shape, const Basis& basis, int nSubDivs, GLfloat scale)
{
    const TeaShapeData& data = shape.data;
    int o = 0;
    for (int p = 0; p < data.nInputPatches; p++) {
        const int flag = data.rotFlip ? (p < 6 ? 4 : 2) : 1;
        const int normalFix = data.needNormalFix ? (p == 3 ? 1 : (p == 5 ? 2 : 0)) : 0;
        // The original's turn of 270 degrees about x, its scale and its
        // shift along z, folded into the control points.
        ControlPoints cp;
        for (int i = 0; i < 16; i++) {
            const GLfloat* point = data.cpdata[data.patchdata[p][i]];
            cp[i / 4][i % 4][0] = point[0] * scale / 2.f;
            cp[i / 4][i % 4][1] = (point[2] - data.zOffset) * scale / 2.f;
            cp[i / 4][i % 4][2] = -point[1] * scale / 2.f;
        }
        if (!shape.inited) {
            o += evalBezierWithNorm(cp, nSubDivs, basis, flag, normalFix, shape.verts.data() + o, shape.norms.data() + o);
        } else {
            o += evalBezier(cp, nSubDivs, basis, flag, shape.verts.data() + o);
        }
    }
}

void drawTeaShape(TeaShape& shape, GLfloat scale)
{
    const bool wire = shape.data.wire;
    const int nSubDivs = wire ? wireSubdivisions : solidSubdivisions;
    const int nVerts = nSubDivs * nSubDivs * shape.data.nPatches;
    if (!shape.inited || scale != shape.lastScale) {
        Basis& basis = wire ? wireBasis : solidBasis;
        shape.verts.assign(static_cast<std::size_t>(nVerts) * 3, 0.f);
        if (!shape.inited) {
            shape.norms.assign(static_cast<std::size_t>(nVerts) * 3, 0.f);
            if (!basis.made) {
                pregenBernstein(nSubDivs, basis);
            }
        }
        makeVertices(shape, basis, nSubDivs, scale);
        shape.lastScale = scale;
        if (!shape.inited) {
            if (!wire) {
                makeTextureCoordinates(shape, nSubDivs);
            }
            makeIndices(shape, nSubDivs);
            shape.inited = true;
        }
    }
    if (wire) {
        drawSolidWire(shape.verts.data(), shape.norms.data(), shape.vertIdxs.data(), shape.data.nPatches * nSubDivs * 2, nSubDivs,
                      GL_LINE_STRIP, nullptr, 0, 0);
    } else {
        drawSolidFilled(shape.verts.data(), shape.norms.data(), shape.texcs.data(), nVerts, shape.vertIdxs.data(), 1,
                        static_cast<GLsizei>(shape.vertIdxs.size()));
    }
}

} // namespace

extern "C" {

void glutWireTeapot(GLdouble size) { drawTeaShape(wireTeapot, static_cast<GLfloat>(size)); }
void glutSolidTeapot(GLdouble size) { drawTeaShape(solidTeapot, static_cast<GLfloat>(size)); }
void glutWireTeacup(GLdouble size) { drawTeaShape(wireTeacup, static_cast<GLfloat>(size) / 2.5f); }
void glutSolidTeacup(GLdouble size) { drawTeaShape(solidTeacup, static_cast<GLfloat>(size) / 2.5f); }
void glutWireTeaspoon(GLdouble size) { drawTeaShape(wireTeaspoon, static_cast<GLfloat>(size) / 2.5f); }
void glutSolidTeaspoon(GLdouble size) { drawTeaShape(solidTeaspoon, static_cast<GLfloat>(size) / 2.5f); }

} // extern "C"
