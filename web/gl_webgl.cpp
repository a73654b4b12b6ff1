// The small part of OpenGL 1.1 and GLU that Orbitka calls, over WebGL: the
// matrix stacks, the viewport and clearing, the depth test, one light and the
// front material, and triangles from vertex and normal arrays (GLUT's solids)
// or in immediate mode. Lighting is OpenGL's own equation, computed per
// vertex as the fixed-function pipeline does, with a positional light whose
// position is taken into eye space when it is given.
// The state lives here; library_webgl.js hands the draws to WebGL.

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

extern "C" {
// library_webgl.js
void orbitka_webgl_clear(float red, float green, float blue, float alpha, int colour, int depth);
void orbitka_webgl_viewport(int x, int y, int width, int height);
void orbitka_webgl_draw(int mode, const float* vertices, int count, int solid, const float* uniforms);
}

namespace {

using Matrix = std::array<float, 16>; // column-major, as GL keeps it

constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix multiplied(const Matrix& a, const Matrix& b)
{
    Matrix out{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            out[column * 4 + row] = sum;
        }
    }
    return out;
}

struct Colour {
    float rgba[4];
};

struct Gl {
    GLenum matrixMode = GL_MODELVIEW;
    std::vector<Matrix> modelview = {identity};  // depth 32 in GL; the scene needs 2
    std::vector<Matrix> projection = {identity}; // depth 2 in GL
    Colour clearColour = {{0, 0, 0, 0}};
    bool lighting = false;
    bool light1 = false;
    bool depthTest = false;
    // GL's defaults for light 1 and the front material, then what the program sets.
    float lightPosition[4] = {0, 0, 1, 0}; // in eye space, as GL stores it
    Colour lightAmbient = {{0, 0, 0, 1}};
    Colour lightDiffuse = {{0, 0, 0, 1}};
    Colour lightSpecular = {{0, 0, 0, 1}};
    Colour materialAmbient = {{0.2f, 0.2f, 0.2f, 1}};
    Colour materialDiffuse = {{0.8f, 0.8f, 0.8f, 1}};
    Colour materialSpecular = {{0, 0, 0, 1}};
    float shininess = 0;
    // Immediate mode: position and normal per vertex.
    GLenum mode = 0;
    float normal[3] = {0, 0, 1};
    std::vector<float> vertices; // position and normal, interleaved, as the page draws them
    // The client's arrays.
    bool vertexArray = false;
    bool normalArray = false;
    const GLfloat* vertexPointer = nullptr;
    const GLfloat* normalPointer = nullptr;
};

Gl gl;

// A draw from the client's arrays: GLUT's solids, whose arrays are constant
// data, the same addresses every frame. Each is known again by those
// addresses alone, and kept here spread out once, as immediate mode would
// send it; the page uploads it to a buffer of its own on its first draw (and
// again in a context given back after a loss). The number a solid has is its
// place here. So the arrays are taken as never changing once drawn, as a
// display list's vertices would be.
struct ArrayDraw {
    const GLfloat* vertices;
    const GLfloat* normals; // nullptr: the current normal for every vertex (never kept)
    const void* indices;
    GLenum mode;
    GLsizei count;

    bool operator==(const ArrayDraw& other) const
    {
        return vertices == other.vertices && normals == other.normals && indices == other.indices && mode == other.mode &&
               count == other.count;
    }
};

struct Solid {
    ArrayDraw draw;
    // cppcheck-suppress unusedStructMember ; glDrawElements reads it through solids' elements
    std::vector<float> vertices; // position and normal, interleaved
};

constexpr std::size_t maxSolids = 64; // beyond that, vertices are streamed
std::vector<Solid> solids;

// The draw's vertices spread out into to, position and normal a vertex.
void spread(const ArrayDraw& draw, const GLfloat* currentNormal, std::vector<float>& to)
{
    to.clear();
    const auto* index = static_cast<const GLushort*>(draw.indices);
    for (GLsizei i = 0; i < draw.count; ++i) {
        const GLfloat* position = draw.vertices + 3 * index[i];
        const GLfloat* normal = draw.normals != nullptr ? draw.normals + 3 * index[i] : currentNormal;
        to.insert(to.end(), {position[0], position[1], position[2], normal[0], normal[1], normal[2]});
    }
}

std::vector<Matrix>& stack() { return gl.matrixMode == GL_PROJECTION ? gl.projection : gl.modelview; }
Matrix& current() { return stack().back(); }
void multiply(const Matrix& by) { current() = multiplied(current(), by); }

void copy4(float* to, const GLfloat* from) { std::memcpy(to, from, 4 * sizeof(float)); }

// The inverse transpose of the model-view's upper 3 x 3: how normals go to eye space.
std::array<float, 9> normalMatrix(const Matrix& m)
{
    // The rows a b c, d e f, g h i of the column-major matrix.
    const double a = m[0];
    const double b = m[4];
    const double c = m[8];
    const double d = m[1];
    const double e = m[5];
    const double f = m[9];
    const double g = m[2];
    const double h = m[6];
    const double i = m[10];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const double s = det != 0 ? 1.0 / det : 0.0;
    // Cofactors, divided by the determinant: the inverse, transposed; stored column-major.
    return {static_cast<float>((e * i - f * h) * s), static_cast<float>((c * h - b * i) * s), static_cast<float>((b * f - c * e) * s),
            static_cast<float>((f * g - d * i) * s), static_cast<float>((a * i - c * g) * s), static_cast<float>((c * d - a * f) * s),
            static_cast<float>((d * h - e * g) * s), static_cast<float>((b * g - a * h) * s), static_cast<float>((a * e - b * d) * s)};
}

// The uniforms the shader takes, in the order library_webgl.js reads them.
struct Uniforms {
    float projection[16];
    float modelview[16];
    float normal[9];
    float lightPosition[4];
    float lightAmbient[4], lightDiffuse[4], lightSpecular[4];
    float materialAmbient[4], materialDiffuse[4], materialSpecular[4];
    float shininess;
    float sceneAmbient[4]; // GL_LIGHT_MODEL_AMBIENT, left at its default
    float lit;             // lighting and light 1 both enabled
    float depthTest;
};

// Draws vertices (position and normal, interleaved) in the current mode:
// solid's own buffer where solid is 0 or more, else streamed.
void draw(const std::vector<float>& vertices, int solid)
{
    Uniforms u{};
    std::memcpy(u.projection, gl.projection.back().data(), sizeof u.projection);
    std::memcpy(u.modelview, gl.modelview.back().data(), sizeof u.modelview);
    const std::array<float, 9> n = normalMatrix(gl.modelview.back());
    std::memcpy(u.normal, n.data(), sizeof u.normal);
    copy4(u.lightPosition, gl.lightPosition);
    copy4(u.lightAmbient, gl.lightAmbient.rgba);
    copy4(u.lightDiffuse, gl.lightDiffuse.rgba);
    copy4(u.lightSpecular, gl.lightSpecular.rgba);
    copy4(u.materialAmbient, gl.materialAmbient.rgba);
    copy4(u.materialDiffuse, gl.materialDiffuse.rgba);
    copy4(u.materialSpecular, gl.materialSpecular.rgba);
    // cppcheck-suppress unreadVariable ; library_webgl.js reads the whole record
    u.shininess = gl.shininess;
    const float sceneAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    copy4(u.sceneAmbient, sceneAmbient);
    // cppcheck-suppress unreadVariable ; library_webgl.js reads the whole record
    u.lit = gl.lighting && gl.light1 ? 1.0f : 0.0f;
    // cppcheck-suppress unreadVariable ; library_webgl.js reads the whole record
    u.depthTest = gl.depthTest ? 1.0f : 0.0f;
    orbitka_webgl_draw(static_cast<int>(gl.mode), vertices.data(), static_cast<int>(vertices.size() / 6), solid, &u.projection[0]);
}

Colour* materialField(GLenum pname)
{
    switch (pname) {
    case GL_AMBIENT:
        return &gl.materialAmbient;
    case GL_DIFFUSE:
        return &gl.materialDiffuse;
    case GL_SPECULAR:
        return &gl.materialSpecular;
    default:
        return nullptr;
    }
}

} // namespace

extern "C" {

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) { gl.clearColour = {{red, green, blue, alpha}}; }

void glShadeModel(GLenum /*mode*/) {} // smooth, as the shader interpolates

void glEnable(GLenum cap)
{
    if (cap == GL_LIGHTING) {
        gl.lighting = true;
    } else if (cap == GL_LIGHT1) {
        gl.light1 = true;
    } else if (cap == GL_DEPTH_TEST) {
        gl.depthTest = true;
    }
}

void glMatrixMode(GLenum mode) { gl.matrixMode = mode; }
void glLoadIdentity() { current() = identity; }
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) { orbitka_webgl_viewport(x, y, width, height); }

void glClear(GLbitfield mask)
{
    const Colour& c = gl.clearColour;
    orbitka_webgl_clear(c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3], (mask & GL_COLOR_BUFFER_BIT) != 0 ? 1 : 0,
                        (mask & GL_DEPTH_BUFFER_BIT) != 0 ? 1 : 0);
}

void glPushMatrix() { stack().push_back(current()); }
void glPopMatrix()
{
    if (stack().size() > 1) {
        stack().pop_back();
    }
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    Matrix t = identity;
    t[12] = x;
    t[13] = y;
    t[14] = z;
    multiply(t);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z);
    if (length == 0) {
        return;
    }
    const auto ux = static_cast<float>(x / length);
    const auto uy = static_cast<float>(y / length);
    const auto uz = static_cast<float>(z / length);
    const double radians = angle * M_PI / 180.0;
    const auto s = static_cast<float>(std::sin(radians));
    const auto c = static_cast<float>(std::cos(radians));
    const float k = 1 - c;
    // One column of the matrix a line.
    // clang-format off
    const Matrix r = {ux * ux * k + c,      uy * ux * k + uz * s, ux * uz * k - uy * s, 0,
                      ux * uy * k - uz * s, uy * uy * k + c,      uy * uz * k + ux * s, 0,
                      ux * uz * k + uy * s, uy * uz * k - ux * s, uz * uz * k + c,      0,
                      0,                    0,                    0,                    1};
    // clang-format on
    multiply(r);
}

// Given in object coordinates, kept in eye coordinates: the model-view of the
// moment applies, as in GL.
void glLightfv(GLenum light, GLenum pname, const GLfloat* params)
{
    if (light != GL_LIGHT1) {
        return;
    }
    switch (pname) {
    case GL_POSITION: {
        const Matrix& m = gl.modelview.back();
        for (int row = 0; row < 4; ++row) {
            gl.lightPosition[row] = m[row] * params[0] + m[4 + row] * params[1] + m[8 + row] * params[2] + m[12 + row] * params[3];
        }
        break;
    }
    case GL_AMBIENT:
        copy4(gl.lightAmbient.rgba, params);
        break;
    case GL_DIFFUSE:
        copy4(gl.lightDiffuse.rgba, params);
        break;
    case GL_SPECULAR:
        copy4(gl.lightSpecular.rgba, params);
        break;
    default:
        break;
    }
}

void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    if (face != GL_FRONT && face != GL_FRONT_AND_BACK) {
        return; // the back material is only seen with two-sided lighting, which stays off
    }
    if (pname == GL_SHININESS) {
        gl.shininess = params[0];
    } else if (Colour* field = materialField(pname)) {
        copy4(field->rgba, params);
    }
}

void glMaterialf(GLenum face, GLenum pname, GLfloat param)
{
    if (pname == GL_SHININESS) {
        glMaterialfv(face, pname, &param);
    }
}

void glFrontFace(GLenum /*mode*/) {} // no culling and one-sided lighting: the winding shows nowhere

void glBegin(GLenum mode)
{
    gl.mode = mode;
    gl.vertices.clear();
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    gl.normal[0] = x;
    gl.normal[1] = y;
    gl.normal[2] = z;
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    gl.vertices.insert(gl.vertices.end(), {x, y, z, gl.normal[0], gl.normal[1], gl.normal[2]});
}

void glEnd()
{
    if (!gl.vertices.empty()) {
        draw(gl.vertices, -1);
    }
    gl.mode = 0;
}

void glEnableClientState(GLenum array)
{
    if (array == GL_VERTEX_ARRAY) {
        gl.vertexArray = true;
    } else if (array == GL_NORMAL_ARRAY) {
        gl.normalArray = true;
    }
}

void glDisableClientState(GLenum array)
{
    if (array == GL_VERTEX_ARRAY) {
        gl.vertexArray = false;
    } else if (array == GL_NORMAL_ARRAY) {
        gl.normalArray = false;
    }
}

// Three floats a vertex, tightly packed: what GLUT's solids pass, and all this GL takes.
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    const bool taken = size == 3 && type == GL_FLOAT && stride == 0;
    gl.vertexPointer = taken ? static_cast<const GLfloat*>(pointer) : nullptr;
}

void glNormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer)
{
    const bool taken = type == GL_FLOAT && stride == 0;
    gl.normalPointer = taken ? static_cast<const GLfloat*>(pointer) : nullptr;
}

// No texturing here: the tea set's texture coordinates go unused.
void glTexCoordPointer(GLint /*size*/, GLenum /*type*/, GLsizei /*stride*/, const GLvoid* /*pointer*/) {}

// The arrays in order (GLUT's polyhedra and wire solids), streamed.
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (!gl.vertexArray || gl.vertexPointer == nullptr || count <= 0 || first < 0 || (gl.normalArray && gl.normalPointer == nullptr)) {
        return;
    }
    gl.mode = mode;
    gl.vertices.clear();
    for (GLint i = first; i < first + count; ++i) {
        const GLfloat* position = gl.vertexPointer + 3 * static_cast<std::ptrdiff_t>(i);
        const GLfloat* normal = gl.normalArray ? gl.normalPointer + 3 * static_cast<std::ptrdiff_t>(i) : gl.normal;
        gl.vertices.insert(gl.vertices.end(), {position[0], position[1], position[2], normal[0], normal[1], normal[2]});
    }
    draw(gl.vertices, -1);
    gl.vertices.clear();
    gl.mode = 0;
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices)
{
    if (!gl.vertexArray || gl.vertexPointer == nullptr || count <= 0 || type != GL_UNSIGNED_SHORT) {
        return;
    }
    const GLfloat* normals = gl.normalArray ? gl.normalPointer : nullptr;
    if (gl.normalArray && normals == nullptr) {
        return;
    }
    const ArrayDraw arrays = {gl.vertexPointer, normals, indices, mode, count};
    gl.mode = mode;
    const auto kept = std::find_if(solids.begin(), solids.end(), [&](const Solid& solid) { return solid.draw == arrays; });
    if (kept != solids.end()) {
        draw(kept->vertices, static_cast<int>(kept - solids.begin()));
    } else if (normals != nullptr && solids.size() < maxSolids) {
        solids.push_back({arrays, {}});
        spread(arrays, gl.normal, solids.back().vertices);
        draw(solids.back().vertices, static_cast<int>(solids.size() - 1));
    } else {
        spread(arrays, gl.normal, gl.vertices);
        draw(gl.vertices, -1);
        gl.vertices.clear();
    }
    gl.mode = 0;
}

// GLU, as SGI's reference GLU computes them.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    const double radians = fovy / 2 * M_PI / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    if (deltaZ == 0 || sine == 0 || aspect == 0) {
        return;
    }
    const double cotangent = std::cos(radians) / sine;
    Matrix m{};
    m[0] = static_cast<float>(cotangent / aspect);
    m[5] = static_cast<float>(cotangent);
    m[10] = static_cast<float>(-(zFar + zNear) / deltaZ);
    m[11] = -1;
    m[14] = static_cast<float>(-2 * zNear * zFar / deltaZ);
    multiply(m);
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ, GLdouble upX,
               GLdouble upY, GLdouble upZ)
{
    float forward[3] = {static_cast<float>(centerX - eyeX), static_cast<float>(centerY - eyeY), static_cast<float>(centerZ - eyeZ)};
    float up[3] = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
    const auto normalise = [](float* v) {
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length != 0) {
            v[0] /= length;
            v[1] /= length;
            v[2] /= length;
        }
    };
    const auto cross = [](const float* a, const float* b, float* out) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    normalise(forward);
    float side[3];
    cross(forward, up, side);
    normalise(side);
    cross(side, forward, up);
    Matrix m = identity;
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = side[i];
        m[i * 4 + 1] = up[i];
        m[i * 4 + 2] = -forward[i];
    }
    multiply(m);
    glTranslatef(static_cast<float>(-eyeX), static_cast<float>(-eyeY), static_cast<float>(-eyeZ));
}

} // extern "C"
