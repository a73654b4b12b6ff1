// GLUT's solids, solid and wire, for the platforms without a GLUT of their
// own, computed as freeglut 3.4 computes them (fg_geometry.c) and drawn as
// it draws them on a fixed-function context (solid_drawing.h): the same
// arrays, the same glDrawArrays and glDrawElements calls, the same floats
// bit for bit, for any size, slices, stacks, sides and rings. The tea set
// is in glut_teapot.cpp.
//
// Where freeglut allocates its arrays anew on every call, each function here
// keeps those of its last parameters, so that a program drawing the same
// solid every frame allocates nothing and its arrays stay where they are
// (the browser's GL knows a solid again by them).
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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The draws, freeglut's GL 1.1 path.
void drawSolidWire(const GLfloat* vertices, const GLfloat* normals, const GLushort* vertIdxs, GLsizei numParts, GLsizei numVertPerPart,
                   GLenum vertexMode, const GLushort* vertIdxs2, GLsizei numParts2, GLsizei numVertPerPart2)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glNormalPointer(GL_FLOAT, 0, normals);
    if (vertIdxs == nullptr) {
        for (GLsizei i = 0; i < numParts; i++) {
            glDrawArrays(vertexMode, i * numVertPerPart, numVertPerPart);
        }
    } else {
        for (GLsizei i = 0; i < numParts; i++) {
            glDrawElements(vertexMode, numVertPerPart, GL_UNSIGNED_SHORT, vertIdxs + static_cast<std::ptrdiff_t>(i) * numVertPerPart);
        }
    }
    if (vertIdxs2 != nullptr) {
        for (GLsizei i = 0; i < numParts2; i++) {
            glDrawElements(GL_LINE_LOOP, numVertPerPart2, GL_UNSIGNED_SHORT, vertIdxs2 + static_cast<std::ptrdiff_t>(i) * numVertPerPart2);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

void drawSolidFilled(const GLfloat* vertices, const GLfloat* normals, const GLfloat* textcs, GLsizei numVertices, const GLushort* vertIdxs,
                     GLsizei numParts, GLsizei numVertIdxsPerPart)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glNormalPointer(GL_FLOAT, 0, normals);
    if (textcs != nullptr) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, textcs);
    }
    if (vertIdxs == nullptr) {
        glDrawArrays(GL_TRIANGLES, 0, numVertices);
    } else if (numParts > 1) {
        for (GLsizei i = 0; i < numParts; i++) {
            glDrawElements(GL_TRIANGLE_STRIP, numVertIdxsPerPart, GL_UNSIGNED_SHORT,
                           vertIdxs + static_cast<std::ptrdiff_t>(i) * numVertIdxsPerPart);
        }
    } else {
        glDrawElements(GL_TRIANGLES, numVertIdxsPerPart, GL_UNSIGNED_SHORT, vertIdxs);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    if (textcs != nullptr) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

namespace {

// The polyhedra's corners, face normals and faces, as freeglut has them.
// clang-format off
constexpr int cubeNumVert = 8; 
constexpr int cubeNumFaces = 6; 
constexpr int cubeNumEdgePerFace = 4; 
constexpr int cubeVertPerObj = (cubeNumFaces*cubeNumEdgePerFace); 
/* Vertex Coordinates */
const GLfloat cubeV[cubeNumVert*3] =
{
     .5f, .5f, .5f,
    -.5f, .5f, .5f,
    -.5f,-.5f, .5f,
     .5f,-.5f, .5f,
     .5f,-.5f,-.5f,
     .5f, .5f,-.5f,
    -.5f, .5f,-.5f,
    -.5f,-.5f,-.5f
};
/* Normal Vectors */
const GLfloat cubeN[cubeNumFaces*3] =
{
     0.0f, 0.0f, 1.0f,
     1.0f, 0.0f, 0.0f,
     0.0f, 1.0f, 0.0f,
    -1.0f, 0.0f, 0.0f,
     0.0f,-1.0f, 0.0f,
     0.0f, 0.0f,-1.0f
};

/* Vertex indices, as quads, before triangulation */
const GLubyte cubeVi[cubeVertPerObj] =
{
    0,1,2,3,
    0,3,4,5,
    0,5,6,1,
    1,6,7,2,
    7,4,3,2,
    4,7,6,5
};

/* -- Dodecahedron -- */
/* Magic Numbers:  It is possible to create a dodecahedron by attaching two
 * pentagons to each face of of a cube. The coordinates of the points are:
 *   (+-x,0, z); (+-1, 1, 1); (0, z, x )
 * where x = (-1 + sqrt(5))/2, z = (1 + sqrt(5))/2 or
 *       x = 0.61803398875 and z = 1.61803398875.
 */
constexpr int dodecahedronNumVert = 20; 
constexpr int dodecahedronNumFaces = 12; 
constexpr int dodecahedronNumEdgePerFace = 5; 
constexpr int dodecahedronVertPerObj = (dodecahedronNumFaces*dodecahedronNumEdgePerFace); 
/* Vertex Coordinates */
const GLfloat dodecahedronV[dodecahedronNumVert*3] =
{
               0.0f,  1.61803398875f,  0.61803398875f,
    -          1.0f,            1.0f,            1.0f,
    -0.61803398875f,            0.0f,  1.61803398875f,
     0.61803398875f,            0.0f,  1.61803398875f,
               1.0f,            1.0f,            1.0f,
               0.0f,  1.61803398875f, -0.61803398875f,
               1.0f,            1.0f, -          1.0f,
     0.61803398875f,            0.0f, -1.61803398875f,
    -0.61803398875f,            0.0f, -1.61803398875f,
    -          1.0f,            1.0f, -          1.0f,
               0.0f, -1.61803398875f,  0.61803398875f,
               1.0f, -          1.0f,            1.0f,
    -          1.0f, -          1.0f,            1.0f,
               0.0f, -1.61803398875f, -0.61803398875f,
    -          1.0f, -          1.0f, -          1.0f,
               1.0f, -          1.0f, -          1.0f,
     1.61803398875f, -0.61803398875f,            0.0f,
     1.61803398875f,  0.61803398875f,            0.0f,
    -1.61803398875f,  0.61803398875f,            0.0f,
    -1.61803398875f, -0.61803398875f,            0.0f
};
/* Normal Vectors */
const GLfloat dodecahedronN[dodecahedronNumFaces*3] =
{
                0.0f,  0.525731112119f,  0.850650808354f,
                0.0f,  0.525731112119f, -0.850650808354f,
                0.0f, -0.525731112119f,  0.850650808354f,
                0.0f, -0.525731112119f, -0.850650808354f,

     0.850650808354f,             0.0f,  0.525731112119f,
    -0.850650808354f,             0.0f,  0.525731112119f,
     0.850650808354f,             0.0f, -0.525731112119f,
    -0.850650808354f,             0.0f, -0.525731112119f,

     0.525731112119f,  0.850650808354f,             0.0f,
     0.525731112119f, -0.850650808354f,             0.0f,
    -0.525731112119f,  0.850650808354f,             0.0f,
    -0.525731112119f, -0.850650808354f,             0.0f,
};

/* Vertex indices */
const GLubyte dodecahedronVi[dodecahedronVertPerObj] =
{
     0,  1,  2,  3,  4,
     5,  6,  7,  8,  9,
    10, 11,  3,  2, 12,
    13, 14,  8,  7, 15,

     3, 11, 16, 17,  4,
     2,  1, 18, 19, 12,
     7,  6, 17, 16, 15,
     8, 14, 19, 18,  9,

    17,  6,  5,  0,  4,
    16, 11, 10, 13, 15,
    18,  1,  0,  5,  9,
    19, 14, 13, 10, 12
};


/* -- Icosahedron -- */
constexpr int icosahedronNumVert = 12; 
constexpr int icosahedronNumFaces = 20; 
constexpr int icosahedronNumEdgePerFace = 3; 
constexpr int icosahedronVertPerObj = (icosahedronNumFaces*icosahedronNumEdgePerFace); 
/* Vertex Coordinates */
const GLfloat icosahedronV[icosahedronNumVert*3] =
{
                1.0f,             0.0f,             0.0f,
     0.447213595500f,  0.894427191000f,             0.0f,
     0.447213595500f,  0.276393202252f,  0.850650808354f,
     0.447213595500f, -0.723606797748f,  0.525731112119f,
     0.447213595500f, -0.723606797748f, -0.525731112119f,
     0.447213595500f,  0.276393202252f, -0.850650808354f,
    -0.447213595500f, -0.894427191000f,             0.0f,
    -0.447213595500f, -0.276393202252f,  0.850650808354f,
    -0.447213595500f,  0.723606797748f,  0.525731112119f,
    -0.447213595500f,  0.723606797748f, -0.525731112119f,
    -0.447213595500f, -0.276393202252f, -0.850650808354f,
    -           1.0f,             0.0f,             0.0f
};
/* Normal Vectors:
 * icosahedronN[i][0] = ( icosahedronV[icosahedronVi[i][1]][1] - icosahedronV[icosahedronVi[i][0]][1] ) * ( icosahedronV[icosahedronVi[i][2]][2] - icosahedronV[icosahedronVi[i][0]][2] ) - ( icosahedronV[icosahedronVi[i][1]][2] - icosahedronV[icosahedronVi[i][0]][2] ) * ( icosahedronV[icosahedronVi[i][2]][1] - icosahedronV[icosahedronVi[i][0]][1] ) ;
 * icosahedronN[i][1] = ( icosahedronV[icosahedronVi[i][1]][2] - icosahedronV[icosahedronVi[i][0]][2] ) * ( icosahedronV[icosahedronVi[i][2]][0] - icosahedronV[icosahedronVi[i][0]][0] ) - ( icosahedronV[icosahedronVi[i][1]][0] - icosahedronV[icosahedronVi[i][0]][0] ) * ( icosahedronV[icosahedronVi[i][2]][2] - icosahedronV[icosahedronVi[i][0]][2] ) ;
 * icosahedronN[i][2] = ( icosahedronV[icosahedronVi[i][1]][0] - icosahedronV[icosahedronVi[i][0]][0] ) * ( icosahedronV[icosahedronVi[i][2]][1] - icosahedronV[icosahedronVi[i][0]][1] ) - ( icosahedronV[icosahedronVi[i][1]][1] - icosahedronV[icosahedronVi[i][0]][1] ) * ( icosahedronV[icosahedronVi[i][2]][0] - icosahedronV[icosahedronVi[i][0]][0] ) ;
*/
const GLfloat icosahedronN[icosahedronNumFaces*3] =
{
     0.760845213037948f,  0.470228201835026f,  0.341640786498800f,
     0.760845213036861f, -0.179611190632978f,  0.552786404500000f,
     0.760845213033849f, -0.581234022404097f,                0.0f,
     0.760845213036861f, -0.179611190632978f, -0.552786404500000f,
     0.760845213037948f,  0.470228201835026f, -0.341640786498800f,
     0.179611190628666f,  0.760845213037948f,  0.552786404498399f,
     0.179611190634277f, -0.290617011204044f,  0.894427191000000f,
     0.179611190633958f, -0.940456403667806f,                0.0f,
     0.179611190634278f, -0.290617011204044f, -0.894427191000000f,
     0.179611190628666f,  0.760845213037948f, -0.552786404498399f,
    -0.179611190633958f,  0.940456403667806f,                0.0f,
    -0.179611190634277f,  0.290617011204044f,  0.894427191000000f,
    -0.179611190628666f, -0.760845213037948f,  0.552786404498399f,
    -0.179611190628666f, -0.760845213037948f, -0.552786404498399f,
    -0.179611190634277f,  0.290617011204044f, -0.894427191000000f,
    -0.760845213036861f,  0.179611190632978f, -0.552786404500000f,
    -0.760845213033849f,  0.581234022404097f,                0.0f,
    -0.760845213036861f,  0.179611190632978f,  0.552786404500000f,
    -0.760845213037948f, -0.470228201835026f,  0.341640786498800f,
    -0.760845213037948f, -0.470228201835026f, -0.341640786498800f,
};

/* Vertex indices */
const GLubyte icosahedronVi[icosahedronVertPerObj] =
{
    0,   1,  2 ,
    0,   2,  3 ,
    0,   3,  4 ,
    0,   4,  5 ,
    0,   5,  1 ,
    1,   8,  2 ,
    2,   7,  3 ,
    3,   6,  4 ,
    4,  10,  5 ,
    5,   9,  1 ,
    1,   9,  8 ,
    2,   8,  7 ,
    3,   7,  6 ,
    4,   6, 10 ,
    5,  10,  9 ,
    11,  9, 10 ,
    11,  8,  9 ,
    11,  7,  8 ,
    11,  6,  7 ,
    11, 10,  6
};

/* -- Octahedron -- */
constexpr int octahedronNumVert = 6; 
constexpr int octahedronNumFaces = 8; 
constexpr int octahedronNumEdgePerFace = 3; 
constexpr int octahedronVertPerObj = (octahedronNumFaces*octahedronNumEdgePerFace); 

/* Vertex Coordinates */
const GLfloat octahedronV[octahedronNumVert*3] =
{
     1.f,  0.f,  0.f,
     0.f,  1.f,  0.f,
     0.f,  0.f,  1.f,
    -1.f,  0.f,  0.f,
     0.f, -1.f,  0.f,
     0.f,  0.f, -1.f,

};
/* Normal Vectors */
const GLfloat octahedronN[octahedronNumFaces*3] =
{
     0.577350269189f, 0.577350269189f, 0.577350269189f,    /* sqrt(1/3) */
     0.577350269189f, 0.577350269189f,-0.577350269189f,
     0.577350269189f,-0.577350269189f, 0.577350269189f,
     0.577350269189f,-0.577350269189f,-0.577350269189f,
    -0.577350269189f, 0.577350269189f, 0.577350269189f,
    -0.577350269189f, 0.577350269189f,-0.577350269189f,
    -0.577350269189f,-0.577350269189f, 0.577350269189f,
    -0.577350269189f,-0.577350269189f,-0.577350269189f

};

/* Vertex indices */
const GLubyte octahedronVi[octahedronVertPerObj] =
{
    0, 1, 2,
    0, 5, 1,
    0, 2, 4,
    0, 4, 5,
    3, 2, 1,
    3, 1, 5,
    3, 4, 2,
    3, 5, 4
};

/* -- RhombicDodecahedron -- */
constexpr int rhombicdodecahedronNumVert = 14; 
constexpr int rhombicdodecahedronNumFaces = 12; 
constexpr int rhombicdodecahedronNumEdgePerFace = 4; 
constexpr int rhombicdodecahedronVertPerObj = (rhombicdodecahedronNumFaces*rhombicdodecahedronNumEdgePerFace); 

/* Vertex Coordinates */
const GLfloat rhombicdodecahedronV[rhombicdodecahedronNumVert*3] =
{
                0.0f,             0.0f,  1.0f,
     0.707106781187f,             0.0f,  0.5f,
                0.0f,  0.707106781187f,  0.5f,
    -0.707106781187f,             0.0f,  0.5f,
                0.0f, -0.707106781187f,  0.5f,
     0.707106781187f,  0.707106781187f,  0.0f,
    -0.707106781187f,  0.707106781187f,  0.0f,
    -0.707106781187f, -0.707106781187f,  0.0f,
     0.707106781187f, -0.707106781187f,  0.0f,
     0.707106781187f,             0.0f, -0.5f,
                0.0f,  0.707106781187f, -0.5f,
    -0.707106781187f,             0.0f, -0.5f,
                0.0f, -0.707106781187f, -0.5f,
                0.0f,             0.0f, -1.0f
};
/* Normal Vectors */
const GLfloat rhombicdodecahedronN[rhombicdodecahedronNumFaces*3] =
{
     0.353553390594f,  0.353553390594f,  0.5f,
    -0.353553390594f,  0.353553390594f,  0.5f,
    -0.353553390594f, -0.353553390594f,  0.5f,
     0.353553390594f, -0.353553390594f,  0.5f,
                0.0f,             1.0f,  0.0f,
    -           1.0f,             0.0f,  0.0f,
                0.0f, -           1.0f,  0.0f,
                1.0f,             0.0f,  0.0f,
     0.353553390594f,  0.353553390594f, -0.5f,
    -0.353553390594f,  0.353553390594f, -0.5f,
    -0.353553390594f, -0.353553390594f, -0.5f,
     0.353553390594f, -0.353553390594f, -0.5f
};

/* Vertex indices */
const GLubyte rhombicdodecahedronVi[rhombicdodecahedronVertPerObj] =
{
    0,  1,  5,  2,
    0,  2,  6,  3,
    0,  3,  7,  4,
    0,  4,  8,  1,
    5, 10,  6,  2,
    6, 11,  7,  3,
    7, 12,  8,  4,
    8,  9,  5,  1,
    5,  9, 13, 10,
    6, 10, 13, 11,
    7, 11, 13, 12,
    8, 12, 13,  9
};

/* -- Tetrahedron -- */
/* Magic Numbers:  r0 = ( 1, 0, 0 )
 *                 r1 = ( -1/3, 2 sqrt(2) / 3, 0 )
 *                 r2 = ( -1/3, - sqrt(2) / 3,  sqrt(6) / 3 )
 *                 r3 = ( -1/3, - sqrt(2) / 3, -sqrt(6) / 3 )
 * |r0| = |r1| = |r2| = |r3| = 1
 * Distance between any two points is 2 sqrt(6) / 3
 *
 * Normals:  The unit normals are simply the negative of the coordinates of the point not on the surface.
 */
constexpr int tetrahedronNumVert = 4; 
constexpr int tetrahedronNumFaces = 4; 
constexpr int tetrahedronNumEdgePerFace = 3; 
constexpr int tetrahedronVertPerObj = (tetrahedronNumFaces*tetrahedronNumEdgePerFace); 
constexpr int tetrahedronVertElemPerObj = (tetrahedronVertPerObj*3); 

/* Vertex Coordinates */
const GLfloat tetrahedronV[tetrahedronNumVert*3] =
{
                1.0f,             0.0f,             0.0f,
    -0.333333333333f,  0.942809041582f,             0.0f,
    -0.333333333333f, -0.471404520791f,  0.816496580928f,
    -0.333333333333f, -0.471404520791f, -0.816496580928f
};
/* Normal Vectors */
const GLfloat tetrahedronN[tetrahedronNumFaces*3] =
{
    -           1.0f,             0.0f,             0.0f,
     0.333333333333f, -0.942809041582f,             0.0f,
     0.333333333333f,  0.471404520791f, -0.816496580928f,
     0.333333333333f,  0.471404520791f,  0.816496580928f
};

/* Vertex indices */
const GLubyte tetrahedronVi[tetrahedronVertPerObj] =
{
    1, 3, 2,
    0, 2, 3,
    0, 3, 1,
    0, 1, 2
};
// clang-format on

// A polyhedron's arrays, made on first use: a vertex a corner of each face
// (faces keep their own normals), and for quads and pentagons the indices
// that cut each face into triangles, counter-clockwise as the faces are.
struct Polyhedron {
    Polyhedron(int faces, int edgesPerFace, const GLfloat* corners, const GLubyte* faceCorners, const GLfloat* faceNormals)
        : numFaces(faces), numEdgePerFace(edgesPerFace), v(corners), vi(faceCorners), n(faceNormals)
    {
    }
    int numFaces;
    int numEdgePerFace;
    const GLfloat* v;
    const GLubyte* vi;
    const GLfloat* n;
    bool cached = false;
    std::vector<GLfloat> verts;
    std::vector<GLfloat> norms;
    std::vector<GLushort> vertIdxs; // empty for triangles: drawn with glDrawArrays
};

constexpr GLubyte vert4Decomp[6] = {0, 1, 2, 0, 2, 3};
constexpr GLubyte vert5Decomp[9] = {0, 1, 2, 0, 2, 4, 4, 2, 3};

Polyhedron cube{cubeNumFaces, cubeNumEdgePerFace, cubeV, cubeVi, cubeN};
Polyhedron dodecahedron{dodecahedronNumFaces, dodecahedronNumEdgePerFace, dodecahedronV, dodecahedronVi, dodecahedronN};
Polyhedron icosahedron{icosahedronNumFaces, icosahedronNumEdgePerFace, icosahedronV, icosahedronVi, icosahedronN};
Polyhedron octahedron{octahedronNumFaces, octahedronNumEdgePerFace, octahedronV, octahedronVi, octahedronN};
Polyhedron rhombicDodecahedron{rhombicdodecahedronNumFaces, rhombicdodecahedronNumEdgePerFace, rhombicdodecahedronV, rhombicdodecahedronVi,
                               rhombicdodecahedronN};
Polyhedron tetrahedron{tetrahedronNumFaces, tetrahedronNumEdgePerFace, tetrahedronV, tetrahedronVi, tetrahedronN};

Polyhedron& generated(Polyhedron& shape)
{
    if (shape.cached) {
        return shape;
    }
    const GLubyte* vertSamps = nullptr;
    int numEdgeIdxPerFace = 0;
    if (shape.numEdgePerFace == 4) {
        vertSamps = vert4Decomp;
        numEdgeIdxPerFace = 6;
    } else if (shape.numEdgePerFace == 5) {
        vertSamps = vert5Decomp;
        numEdgeIdxPerFace = 9;
    }
    const auto values = static_cast<std::size_t>(shape.numFaces) * shape.numEdgePerFace * 3;
    shape.verts.assign(values, 0.f);
    shape.norms.assign(values, 0.f);
    shape.vertIdxs.assign(static_cast<std::size_t>(shape.numFaces) * numEdgeIdxPerFace, 0);
    for (int i = 0; i < shape.numFaces; i++) {
        const int normIdx = i * 3;
        const int faceIdxVertIdx = i * shape.numEdgePerFace;
        for (int j = 0; j < shape.numEdgePerFace; j++) {
            const int outIdx = i * shape.numEdgePerFace * 3 + j * 3;
            const int vertIdx = shape.vi[faceIdxVertIdx + j] * 3;
            for (int k = 0; k < 3; k++) {
                shape.verts[outIdx + k] = shape.v[vertIdx + k];
                shape.norms[outIdx + k] = shape.n[normIdx + k];
            }
        }
        for (int j = 0; j < numEdgeIdxPerFace; j++) {
            shape.vertIdxs[i * numEdgeIdxPerFace + j] = static_cast<GLushort>(faceIdxVertIdx + vertSamps[j]);
        }
    }
    shape.cached = true;
    return shape;
}

void drawPolyhedron(Polyhedron& unit, const GLfloat* vertices, bool wire)
{
    const Polyhedron& shape = generated(unit);
    const int vertPerObj = shape.numFaces * shape.numEdgePerFace;
    if (wire) {
        drawSolidWire(vertices, shape.norms.data(), nullptr, shape.numFaces, shape.numEdgePerFace, GL_LINE_LOOP, nullptr, 0, 0);
    } else {
        const GLushort* indices = shape.vertIdxs.empty() ? nullptr : shape.vertIdxs.data();
        drawSolidFilled(vertices, shape.norms.data(), nullptr, vertPerObj, indices, 1, static_cast<GLsizei>(shape.vertIdxs.size()));
    }
}

void drawPolyhedron(Polyhedron& unit, bool wire) { drawPolyhedron(unit, generated(unit).verts.data(), wire); }

// The arrays a call made, kept for the next call with the same parameters
// (compared bit for bit).
struct Mesh {
    std::array<double, 5> key{};
    bool made = false;
    int nVert = 0; // 0: nothing to draw
    std::vector<GLfloat> vertices;
    std::vector<GLfloat> normals;
    std::vector<GLushort> indices;  // the strips, the faces, or the first set of lines
    std::vector<GLushort> indices2; // the second set of lines
};

std::uint64_t bitsOf(double value)
{
    std::uint64_t out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

// Whether mesh holds what key asks for (bit for bit: -0 is not 0); if not,
// it is emptied for it.
bool holds(Mesh& mesh, const std::array<double, 5>& key)
{
    const bool same = std::equal(key.begin(), key.end(), mesh.key.begin(), [](double a, double b) { return bitsOf(a) == bitsOf(b); });
    if (mesh.made && same) {
        return true;
    }
    mesh = Mesh{};
    mesh.key = key;
    mesh.made = true;
    return false;
}

// Each round solid's, solid and wire.
struct Meshes {
    Mesh solid;
    Mesh wire;
    Mesh& operator[](bool isWire) { return isWire ? wire : solid; }
};

Meshes spheres;
Meshes cones;
Meshes cylinders;
Meshes tori;
Meshes sponges;

// freeglut's indices are 16 bits; beyond 65535 vertices they wrap, and it says so.
void warnIfWrapping(const char* what, int nVert)
{
    if (nVert > 65535) {
        std::fprintf(stderr, "%s: too many slices or stacks requested, indices will wrap\n", what);
    }
}

GLushort index(int value) { return static_cast<GLushort>(value); }

constexpr double pi = 3.14159265358979323846;

// sin and cos round a circle of abs(n) steps (half a circle where half),
// one entry more than steps, the last equal to the first (or to -1 for cos
// of a half circle); a negative n goes the other way round.
void circleTable(std::vector<GLfloat>& sint, std::vector<GLfloat>& cost, int n, bool halfCircle)
{
    const int size = std::abs(n);
    const GLfloat angle = static_cast<GLfloat>(halfCircle ? 1 : 2) * static_cast<GLfloat>(pi) / static_cast<GLfloat>(n == 0 ? 1 : n);
    sint.assign(static_cast<std::size_t>(size) + 1, 0.f);
    cost.assign(static_cast<std::size_t>(size) + 1, 0.f);
    sint[0] = 0.0f;
    cost[0] = 1.0f;
    for (int i = 1; i < size; i++) {
        const double at = angle * static_cast<GLfloat>(i); // the product in float, its sine in double, as in C
        sint[i] = static_cast<GLfloat>(std::sin(at));
        cost[i] = static_cast<GLfloat>(std::cos(at));
    }
    if (halfCircle) {
        sint[size] = 0.0f;
        cost[size] = -1.0f;
    } else {
        sint[size] = sint[0];
        cost[size] = cost[0];
    }
}

void generateSphere(Mesh& mesh, GLfloat radius, GLint slices, GLint stacks)
{
    if (slices <= 0 || stacks < 2) { // freeglut draws nothing for 0; fewer than 0 overruns its arrays
        return;
    }
    mesh.nVert = slices * (stacks - 1) + 2;
    std::vector<GLfloat> sint1;
    std::vector<GLfloat> cost1;
    std::vector<GLfloat> sint2;
    std::vector<GLfloat> cost2;
    circleTable(sint1, cost1, -slices, false);
    circleTable(sint2, cost2, stacks, true);
    std::vector<GLfloat>& v = mesh.vertices;
    std::vector<GLfloat>& n = mesh.normals;
    v.assign(static_cast<std::size_t>(mesh.nVert) * 3, 0.f);
    n.assign(static_cast<std::size_t>(mesh.nVert) * 3, 0.f);
    v[2] = radius;
    n[2] = 1.f;
    int idx = 3;
    for (int i = 1; i < stacks; i++) {
        for (int j = 0; j < slices; j++, idx += 3) {
            const GLfloat x = cost1[j] * sint2[i];
            const GLfloat y = sint1[j] * sint2[i];
            const GLfloat z = cost2[i];
            v[idx] = x * radius;
            v[idx + 1] = y * radius;
            v[idx + 2] = z * radius;
            n[idx] = x;
            n[idx + 1] = y;
            n[idx + 2] = z;
        }
    }
    v[idx + 2] = -radius;
    n[idx + 2] = -1.f;
}

void generateCone(Mesh& mesh, GLfloat base, GLfloat height, GLint slices, GLint stacks)
{
    GLfloat z = 0;
    GLfloat r = base;
    const GLfloat zStep = height / static_cast<GLfloat>(stacks > 0 ? stacks : 1);
    const GLfloat rStep = base / static_cast<GLfloat>(stacks > 0 ? stacks : 1);
    // In C, the sum of squares in float and the root and quotients in double.
    const double hypotenuse = std::sqrt(static_cast<double>(height * height + base * base));
    const auto cosn = static_cast<GLfloat>(static_cast<double>(height) / hypotenuse);
    const auto sinn = static_cast<GLfloat>(static_cast<double>(base) / hypotenuse);
    if (slices <= 0 || stacks < 1) {
        return;
    }
    mesh.nVert = slices * (stacks + 2) + 1;
    std::vector<GLfloat> sint;
    std::vector<GLfloat> cost;
    circleTable(sint, cost, -slices, false);
    std::vector<GLfloat>& v = mesh.vertices;
    std::vector<GLfloat>& n = mesh.normals;
    v.assign(static_cast<std::size_t>(mesh.nVert) * 3, 0.f);
    n.assign(static_cast<std::size_t>(mesh.nVert) * 3, 0.f);
    v[2] = z;
    n[2] = -1.f;
    int idx = 3;
    for (int j = 0; j < slices; j++, idx += 3) {
        v[idx] = cost[j] * r;
        v[idx + 1] = sint[j] * r;
        v[idx + 2] = z;
        n[idx + 2] = -1.f;
    }
    for (int i = 0; i < stacks + 1; i++) {
        for (int j = 0; j < slices; j++, idx += 3) {
            v[idx] = cost[j] * r;
            v[idx + 1] = sint[j] * r;
            v[idx + 2] = z;
            n[idx] = cost[j] * cosn;
            n[idx + 1] = sint[j] * cosn;
            n[idx + 2] = sinn;
        }
        z += zStep;
        r -= rStep;
    }
}

void generateCylinder(Mesh& mesh, GLfloat radius, GLfloat height, GLint slices, GLint stacks)
{
    const GLfloat zStep = height / static_cast<GLfloat>(stacks > 0 ? stacks : 1);
    if (slices <= 0 || stacks < 1) {
        return;
    }
    mesh.nVert = slices * (stacks + 3) + 2;
    std::vector<GLfloat> sint;
    std::vector<GLfloat> cost;
    circleTable(sint, cost, -slices, false);
    std::vector<GLfloat>& v = mesh.vertices;
    std::vector<GLfloat>& n = mesh.normals;
    v.assign(static_cast<std::size_t>(mesh.nVert) * 3, 0.f);
    n.assign(static_cast<std::size_t>(mesh.nVert) * 3, 0.f);
    GLfloat z = 0;
    n[2] = -1.f;
    int idx = 3;
    for (int j = 0; j < slices; j++, idx += 3) {
        v[idx] = cost[j] * radius;
        v[idx + 1] = sint[j] * radius;
        v[idx + 2] = z;
        n[idx + 2] = -1.f;
    }
    for (int i = 0; i < stacks + 1; i++) {
        for (int j = 0; j < slices; j++, idx += 3) {
            v[idx] = cost[j] * radius;
            v[idx + 1] = sint[j] * radius;
            v[idx + 2] = z;
            n[idx] = cost[j];
            n[idx + 1] = sint[j];
            n[idx + 2] = 0.f;
        }
        z += zStep;
    }
    z -= zStep;
    for (int j = 0; j < slices; j++, idx += 3) {
        v[idx] = cost[j] * radius;
        v[idx + 1] = sint[j] * radius;
        v[idx + 2] = z;
        n[idx + 2] = 1.f;
    }
    v[idx + 2] = height;
    n[idx + 2] = 1.f;
}

void generateTorus(Mesh& mesh, GLfloat iradius, GLfloat oradius, GLint nSides, GLint nRings)
{
    if (nSides < 2 || nRings < 2) {
        return;
    }
    mesh.nVert = nSides * nRings;
    std::vector<GLfloat> spsi;
    std::vector<GLfloat> cpsi;
    std::vector<GLfloat> sphi;
    std::vector<GLfloat> cphi;
    circleTable(spsi, cpsi, nRings, false);
    circleTable(sphi, cphi, -nSides, false);
    std::vector<GLfloat>& v = mesh.vertices;
    std::vector<GLfloat>& n = mesh.normals;
    v.assign(static_cast<std::size_t>(mesh.nVert) * 3, 0.f);
    n.assign(static_cast<std::size_t>(mesh.nVert) * 3, 0.f);
    for (int j = 0; j < nRings; j++) {
        for (int i = 0; i < nSides; i++) {
            const int offset = 3 * (j * nSides + i);
            v[offset] = cpsi[j] * (oradius + cphi[i] * iradius);
            v[offset + 1] = spsi[j] * (oradius + cphi[i] * iradius);
            v[offset + 2] = sphi[i] * iradius;
            n[offset] = cpsi[j] * cphi[i];
            n[offset + 1] = spsi[j] * cphi[i];
            n[offset + 2] = sphi[i];
        }
    }
}

// A line loop round each stack, a line strip from pole to pole along each slice.
void makeSphereLines(Mesh& mesh, GLint slices, GLint stacks)
{
    mesh.indices.assign(static_cast<std::size_t>(slices) * (stacks + 1), 0);
    mesh.indices2.assign(static_cast<std::size_t>(slices) * (stacks - 1), 0);
    int idx = 0;
    for (int i = 0; i < stacks - 1; i++) {
        const GLushort offset = index(1 + i * slices);
        for (int j = 0; j < slices; j++, idx++) {
            mesh.indices2[idx] = index(offset + j);
        }
    }
    idx = 0;
    for (int i = 0; i < slices; i++) {
        const GLushort offset = index(1 + i);
        mesh.indices[idx++] = 0;
        for (int j = 0; j < stacks - 1; j++, idx++) {
            mesh.indices[idx] = index(offset + j * slices);
        }
        mesh.indices[idx++] = index(mesh.nVert - 1);
    }
}

// A triangle strip a stack, the poles' included.
void makeSphereStrips(Mesh& mesh, GLint slices, GLint stacks)
{
    std::vector<GLushort>& strip = mesh.indices;
    strip.assign(static_cast<std::size_t>(slices + 1) * 2 * stacks, 0);
    int idx = 0;
    for (int j = 0; j < slices; j++, idx += 2) {
        strip[idx] = index(j + 1);
        strip[idx + 1] = 0;
    }
    strip[idx] = 1;
    strip[idx + 1] = 0;
    idx += 2;
    for (int i = 0; i < stacks - 2; i++, idx += 2) {
        const GLushort offset = index(1 + i * slices);
        for (int j = 0; j < slices; j++, idx += 2) {
            strip[idx] = index(offset + j + slices);
            strip[idx + 1] = index(offset + j);
        }
        strip[idx] = index(offset + slices);
        strip[idx + 1] = offset;
    }
    const GLushort offset = index(1 + (stacks - 2) * slices);
    for (int j = 0; j < slices; j++, idx += 2) {
        strip[idx] = index(mesh.nVert - 1);
        strip[idx + 1] = index(offset + j);
    }
    strip[idx] = index(mesh.nVert - 1);
    strip[idx + 1] = offset;
}

void drawSphere(GLfloat radius, GLint slices, GLint stacks, bool wire)
{
    Mesh& mesh = spheres[wire];
    if (!holds(mesh, {radius, static_cast<double>(slices), static_cast<double>(stacks), 0, 0})) {
        generateSphere(mesh, radius, slices, stacks);
        warnIfWrapping(wire ? "glutWireSphere" : "glutSolidSphere", mesh.nVert);
        if (mesh.nVert != 0 && wire) {
            makeSphereLines(mesh, slices, stacks);
        } else if (mesh.nVert != 0) {
            makeSphereStrips(mesh, slices, stacks);
        }
    }
    if (mesh.nVert == 0) {
        return;
    }
    if (wire) {
        drawSolidWire(mesh.vertices.data(), mesh.normals.data(), mesh.indices.data(), slices, stacks + 1, GL_LINE_STRIP,
                      mesh.indices2.data(), stacks - 1, slices);
    } else {
        drawSolidFilled(mesh.vertices.data(), mesh.normals.data(), nullptr, mesh.nVert, mesh.indices.data(), stacks, (slices + 1) * 2);
    }
}

// The cone and the cylinder share their wire: a line loop round each stack
// (stackLoops of them, from the second ring of vertices on), a line from
// bottom to top along each slice.
void makeSideLines(Mesh& mesh, GLint slices, GLint stacks, int stackLoops)
{
    mesh.indices2.assign(static_cast<std::size_t>(slices) * stackLoops, 0);
    mesh.indices.assign(static_cast<std::size_t>(slices) * 2, 0);
    int idx = 0;
    for (int i = 0; i < stackLoops; i++) {
        const GLushort offset = index(1 + (i + 1) * slices);
        for (int j = 0; j < slices; j++, idx++) {
            mesh.indices2[idx] = index(offset + j);
        }
    }
    idx = 0;
    for (int i = 0; i < slices; i++) {
        const GLushort offset = index(1 + i);
        mesh.indices[idx++] = index(offset + slices);
        mesh.indices[idx++] = index(offset + (stacks + 1) * slices);
    }
}

// The side's strips, a stack each, after the closing disc's strip about
// vertex 0; the cylinder adds the other disc's (closeTop).
void makeSideStrips(Mesh& mesh, GLint slices, GLint stacks, bool closeTop)
{
    std::vector<GLushort>& strip = mesh.indices;
    strip.assign(static_cast<std::size_t>(slices + 1) * 2 * (stacks + (closeTop ? 2 : 1)), 0);
    int idx = 0;
    for (int j = 0; j < slices; j++, idx += 2) {
        strip[idx] = 0;
        strip[idx + 1] = index(j + 1);
    }
    strip[idx] = 0;
    strip[idx + 1] = 1;
    idx += 2;
    for (int i = 0; i < stacks; i++, idx += 2) {
        const GLushort offset = index(1 + (i + 1) * slices);
        for (int j = 0; j < slices; j++, idx += 2) {
            strip[idx] = index(offset + j);
            strip[idx + 1] = index(offset + j + slices);
        }
        strip[idx] = offset;
        strip[idx + 1] = index(offset + slices);
    }
    if (closeTop) {
        const GLushort offset = index(1 + (stacks + 2) * slices);
        for (int j = 0; j < slices; j++, idx += 2) {
            strip[idx] = index(offset + j);
            strip[idx + 1] = index(mesh.nVert - 1);
        }
        strip[idx] = offset;
        strip[idx + 1] = index(mesh.nVert - 1);
    }
}

void drawCone(GLfloat base, GLfloat height, GLint slices, GLint stacks, bool wire)
{
    Mesh& mesh = cones[wire];
    if (!holds(mesh, {base, height, static_cast<double>(slices), static_cast<double>(stacks), 0})) {
        generateCone(mesh, base, height, slices, stacks);
        warnIfWrapping(wire ? "glutWireCone" : "glutSolidCone", mesh.nVert);
        if (mesh.nVert != 0 && wire) {
            makeSideLines(mesh, slices, stacks, stacks);
        } else if (mesh.nVert != 0) {
            makeSideStrips(mesh, slices, stacks, false);
        }
    }
    if (mesh.nVert == 0) {
        return;
    }
    if (wire) {
        drawSolidWire(mesh.vertices.data(), mesh.normals.data(), mesh.indices.data(), 1, slices * 2, GL_LINES, mesh.indices2.data(), stacks,
                      slices);
    } else {
        drawSolidFilled(mesh.vertices.data(), mesh.normals.data(), nullptr, mesh.nVert, mesh.indices.data(), stacks + 1, (slices + 1) * 2);
    }
}

void drawCylinder(GLfloat radius, GLfloat height, GLint slices, GLint stacks, bool wire)
{
    Mesh& mesh = cylinders[wire];
    if (!holds(mesh, {radius, height, static_cast<double>(slices), static_cast<double>(stacks), 0})) {
        generateCylinder(mesh, radius, height, slices, stacks);
        warnIfWrapping(wire ? "glutWireCylinder" : "glutSolidCylinder", mesh.nVert);
        if (mesh.nVert != 0 && wire) {
            makeSideLines(mesh, slices, stacks, stacks + 1);
        } else if (mesh.nVert != 0) {
            makeSideStrips(mesh, slices, stacks, true);
        }
    }
    if (mesh.nVert == 0) {
        return;
    }
    if (wire) {
        drawSolidWire(mesh.vertices.data(), mesh.normals.data(), mesh.indices.data(), 1, slices * 2, GL_LINES, mesh.indices2.data(),
                      stacks + 1, slices);
    } else {
        drawSolidFilled(mesh.vertices.data(), mesh.normals.data(), nullptr, mesh.nVert, mesh.indices.data(), stacks + 2, (slices + 1) * 2);
    }
}

// A line loop round each ring, and one round each side.
void makeTorusLines(Mesh& mesh, GLint nSides, GLint nRings)
{
    mesh.indices.assign(static_cast<std::size_t>(nRings) * nSides, 0);
    mesh.indices2.assign(static_cast<std::size_t>(nSides) * nRings, 0);
    int idx = 0;
    for (int j = 0; j < nRings; j++) {
        for (int i = 0; i < nSides; i++, idx++) {
            mesh.indices[idx] = index(j * nSides + i);
        }
    }
    idx = 0;
    for (int i = 0; i < nSides; i++) {
        for (int j = 0; j < nRings; j++, idx++) {
            mesh.indices2[idx] = index(j * nSides + i);
        }
    }
}

// A triangle strip a side, once round the rings.
void makeTorusStrips(Mesh& mesh, GLint nSides, GLint nRings)
{
    std::vector<GLushort>& strip = mesh.indices;
    strip.assign(static_cast<std::size_t>(nRings + 1) * 2 * nSides, 0);
    int idx = 0;
    for (int i = 0; i < nSides; i++) {
        const int ioff = i == nSides - 1 ? -i : 1;
        for (int j = 0; j < nRings; j++, idx += 2) {
            const int offset = j * nSides + i;
            strip[idx] = index(offset);
            strip[idx + 1] = index(offset + ioff);
        }
        strip[idx] = index(i);
        strip[idx + 1] = index(i + ioff);
        idx += 2;
    }
}

void drawTorus(GLfloat innerRadius, GLfloat outerRadius, GLint nSides, GLint nRings, bool wire)
{
    Mesh& mesh = tori[wire];
    if (!holds(mesh, {innerRadius, outerRadius, static_cast<double>(nSides), static_cast<double>(nRings), 0})) {
        generateTorus(mesh, innerRadius, outerRadius, nSides, nRings);
        warnIfWrapping(wire ? "glutWireTorus" : "glutSolidTorus", mesh.nVert);
        if (mesh.nVert != 0 && wire) {
            makeTorusLines(mesh, nSides, nRings);
        } else if (mesh.nVert != 0) {
            makeTorusStrips(mesh, nSides, nRings);
        }
    }
    if (mesh.nVert == 0) {
        return;
    }
    if (wire) {
        drawSolidWire(mesh.vertices.data(), mesh.normals.data(), mesh.indices.data(), nRings, nSides, GL_LINE_LOOP, mesh.indices2.data(),
                      nSides, nRings);
    } else {
        drawSolidFilled(mesh.vertices.data(), mesh.normals.data(), nullptr, mesh.nVert, mesh.indices.data(), nSides, (nRings + 1) * 2);
    }
}

void drawCube(GLfloat size, bool wire)
{
    if (size == 1.f) {
        drawPolyhedron(cube, wire);
        return;
    }
    static Mesh scaled; // the corners times size, for both solid and wire
    if (!holds(scaled, {size, 0, 0, 0, 0})) {
        const Polyhedron& unit = generated(cube);
        scaled.vertices.resize(unit.verts.size());
        for (std::size_t i = 0; i < unit.verts.size(); i++) {
            scaled.vertices[i] = size * unit.verts[i];
        }
    }
    drawPolyhedron(cube, scaled.vertices.data(), wire);
}

// The sponge of levels: four half-size sponges of one level less at the
// tetrahedron's corners, down to tetrahedra.
void spongeGenerate(int numLevels, const double offset[3], GLfloat scale, GLfloat* vertices, GLfloat* normals)
{
    if (numLevels == 0) {
        for (int i = 0; i < tetrahedronNumFaces; i++) {
            const int normIdx = i * 3;
            const int faceIdxVertIdx = i * tetrahedronNumEdgePerFace;
            for (int j = 0; j < tetrahedronNumEdgePerFace; j++) {
                const int outIdx = i * tetrahedronNumEdgePerFace * 3 + j * 3;
                const int vertIdx = tetrahedronVi[faceIdxVertIdx + j] * 3;
                for (int k = 0; k < 3; k++) {
                    vertices[outIdx + k] = static_cast<GLfloat>(offset[k]) + scale * tetrahedronV[vertIdx + k];
                    normals[outIdx + k] = tetrahedronN[normIdx + k];
                }
            }
        }
        return;
    }
    --numLevels;
    std::ptrdiff_t stride = tetrahedronVertElemPerObj;
    for (int level = 0; level < numLevels; level++) {
        stride *= 4;
    }
    scale = static_cast<GLfloat>(static_cast<double>(scale) / 2.0);
    for (int i = 0; i < tetrahedronNumFaces; i++) {
        const int idx = i * 3;
        const double localOffset[3] = {
            offset[0] + static_cast<double>(scale * tetrahedronV[idx]),
            offset[1] + static_cast<double>(scale * tetrahedronV[idx + 1]),
            offset[2] + static_cast<double>(scale * tetrahedronV[idx + 2]),
        };
        spongeGenerate(numLevels, localOffset, scale, vertices + i * stride, normals + i * stride);
    }
}

// Beyond this, the floats of four to the power of the levels tetrahedra
// overflow freeglut's int count of them.
constexpr int mostSpongeLevels = 12;

void drawSponge(int numLevels, const double offset[3], GLfloat scale, bool wire)
{
    if (numLevels < 0 || numLevels > mostSpongeLevels) {
        return;
    }
    Mesh& mesh = sponges[wire];
    GLsizei numTetr = 1;
    for (int level = 0; level < numLevels; level++) {
        numTetr *= 4;
    }
    const GLsizei numVert = numTetr * tetrahedronVertPerObj;
    const GLsizei numFace = numTetr * tetrahedronNumFaces;
    if (!holds(mesh, {static_cast<double>(numLevels), offset[0], offset[1], offset[2], scale})) {
        mesh.vertices.assign(static_cast<std::size_t>(numVert) * 3, 0.f);
        mesh.normals.assign(static_cast<std::size_t>(numVert) * 3, 0.f);
        spongeGenerate(numLevels, offset, scale, mesh.vertices.data(), mesh.normals.data());
    }
    if (wire) {
        drawSolidWire(mesh.vertices.data(), mesh.normals.data(), nullptr, numFace, tetrahedronNumEdgePerFace, GL_LINE_LOOP, nullptr, 0, 0);
    } else {
        drawSolidFilled(mesh.vertices.data(), mesh.normals.data(), nullptr, numVert, nullptr, 1, 0);
    }
}

} // namespace

extern "C" {

void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks) { drawSphere(static_cast<GLfloat>(radius), slices, stacks, false); }
void glutWireSphere(GLdouble radius, GLint slices, GLint stacks) { drawSphere(static_cast<GLfloat>(radius), slices, stacks, true); }
void glutSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks)
{
    drawCone(static_cast<GLfloat>(base), static_cast<GLfloat>(height), slices, stacks, false);
}
void glutWireCone(GLdouble base, GLdouble height, GLint slices, GLint stacks)
{
    drawCone(static_cast<GLfloat>(base), static_cast<GLfloat>(height), slices, stacks, true);
}
void glutSolidCylinder(GLdouble radius, GLdouble height, GLint slices, GLint stacks)
{
    drawCylinder(static_cast<GLfloat>(radius), static_cast<GLfloat>(height), slices, stacks, false);
}
void glutWireCylinder(GLdouble radius, GLdouble height, GLint slices, GLint stacks)
{
    drawCylinder(static_cast<GLfloat>(radius), static_cast<GLfloat>(height), slices, stacks, true);
}
void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings)
{
    drawTorus(static_cast<GLfloat>(innerRadius), static_cast<GLfloat>(outerRadius), sides, rings, false);
}
void glutWireTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings)
{
    drawTorus(static_cast<GLfloat>(innerRadius), static_cast<GLfloat>(outerRadius), sides, rings, true);
}
void glutSolidCube(GLdouble size) { drawCube(static_cast<GLfloat>(size), false); }
void glutWireCube(GLdouble size) { drawCube(static_cast<GLfloat>(size), true); }
void glutSolidDodecahedron(void) { drawPolyhedron(dodecahedron, false); } // NOLINT(modernize-redundant-void-arg): GLUT's C signature
void glutWireDodecahedron(void) { drawPolyhedron(dodecahedron, true); }   // NOLINT(modernize-redundant-void-arg)
void glutSolidIcosahedron(void) { drawPolyhedron(icosahedron, false); }   // NOLINT(modernize-redundant-void-arg)
void glutWireIcosahedron(void) { drawPolyhedron(icosahedron, true); }     // NOLINT(modernize-redundant-void-arg)
void glutSolidOctahedron(void) { drawPolyhedron(octahedron, false); }     // NOLINT(modernize-redundant-void-arg)
void glutWireOctahedron(void) { drawPolyhedron(octahedron, true); }       // NOLINT(modernize-redundant-void-arg)
void glutSolidTetrahedron(void) { drawPolyhedron(tetrahedron, false); }   // NOLINT(modernize-redundant-void-arg)
void glutWireTetrahedron(void) { drawPolyhedron(tetrahedron, true); }     // NOLINT(modernize-redundant-void-arg)
void glutSolidRhombicDodecahedron(void) { drawPolyhedron(rhombicDodecahedron, false); } // NOLINT(modernize-redundant-void-arg)
void glutWireRhombicDodecahedron(void) { drawPolyhedron(rhombicDodecahedron, true); }   // NOLINT(modernize-redundant-void-arg)
void glutSolidSierpinskiSponge(int levels, GLdouble offset[3], GLdouble scale)
{
    drawSponge(levels, offset, static_cast<GLfloat>(scale), false);
}
void glutWireSierpinskiSponge(int levels, GLdouble offset[3], GLdouble scale)
{
    drawSponge(levels, offset, static_cast<GLfloat>(scale), true);
}

} // extern "C"
