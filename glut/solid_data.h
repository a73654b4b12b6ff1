#pragma once

// GLUT's solids as GLUT itself draws them, for the platforms that have no
// GLUT of their own: the vertices, normals, primitives and winding that the
// system's freeglut issues for the program's teapot, cube and sphere,
// recorded by capture_solids into the committed solid_data.cpp.

struct SolidPart {
    unsigned int mode; // GL_TRIANGLES or GL_TRIANGLE_STRIP
    int first;         // the part's first entry in the solid's indices
    int count;         // its number of indices
};

struct CapturedSolid {
    const char* name;
    double size;           // the size (teapot, cube) or radius (sphere) captured
    int slices, stacks;    // the sphere's; 0 for the others
    unsigned int front;    // the winding of front faces while it draws: GL_CCW or GL_CW
    const float* vertices; // x, y, z per vertex
    const float* normals;  // x, y, z per vertex
    int vertexCount;
    const unsigned short* indices; // into vertices and normals, in drawing order
    const SolidPart* parts;
    int partCount;
};

extern const CapturedSolid capturedTeapot;
extern const CapturedSolid capturedCube;
extern const CapturedSolid capturedSphere;
