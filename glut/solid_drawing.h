#pragma once

// How every GLUT solid reaches GL (glut/glut_solids.cpp), as freeglut 3.4
// draws its shapes on a fixed-function context: from client-side vertex and
// normal arrays (and texture coordinates for the tea set), with the same
// glDrawArrays and glDrawElements calls, so that a platform's GL sees the
// very calls and values it would see from freeglut.

#include <GL/gl.h>

// Wire: numParts draws of numVertPerPart vertices in vertexMode, from the
// arrays in order (vertIdxs null) or through vertIdxs; then numParts2 line
// loops of numVertPerPart2 through vertIdxs2, where given.
void drawSolidWire(const GLfloat* vertices, const GLfloat* normals, const GLushort* vertIdxs, GLsizei numParts, GLsizei numVertPerPart,
                   GLenum vertexMode, const GLushort* vertIdxs2, GLsizei numParts2, GLsizei numVertPerPart2);

// Filled: triangles from the arrays in order (vertIdxs null), one
// triangle list through vertIdxs (numParts 1), or numParts triangle strips of
// numVertIdxsPerPart indices each.
void drawSolidFilled(const GLfloat* vertices, const GLfloat* normals, const GLfloat* textcs, GLsizei numVertices, const GLushort* vertIdxs,
                     GLsizei numParts, GLsizei numVertIdxsPerPart);
