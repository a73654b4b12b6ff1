// OpenGL 1.1's fixed function and the GLU a first course uses, over WebGL.
// The vertex stage runs here, per vertex, as OpenGL 1.1 defines it: the
// model-view and projection, the lighting equation (fixed_function.cpp) with
// eight lights, the texture matrix and the fog factor; primitives are then
// assembled into WebGL's points, lines and triangles (quads, quad strips and
// polygons split as Mesa splits them, flat shading by the provoking vertex,
// glPolygonMode's lines and points). library_webgl.js rasterises them with
// the fragment stage: texturing with glTexEnv, fog, the alpha test,
// blending, culling and the depth test. Display lists keep the calls
// themselves. What GL 1.1 has and this file lacks is marked unavailable in
// the headers (unavailable_gl.cmake), so that using it is a compile error.

#include <GL/gl.h>
#include <GL/glu.h>

#include "web/fixed_function.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

extern "C" {
// library_webgl.js
void orbitka_webgl_clear(float red, float green, float blue, float alpha, float depth, int colour, int depthBit, const float* state);
void orbitka_webgl_viewport(int x, int y, int width, int height);
// The vertices go as one flat run of floats, 17 to a vertex in the order of Vertex's fields, and
// count is in vertices, not floats. The state is RasterFields floats indexed by RasterField. The
// texture is the eleven ints of textureRecord, or null for an untextured draw.
void orbitka_webgl_draw(int mode, const float* vertices, int count, const float* state, const int* texture);
// Fills width * height * 4 bytes, rows packed with no alignment padding; glReadPixels then
// converts them to the caller's format and row alignment.
void orbitka_webgl_read(int x, int y, int width, int height, unsigned char* rgba);
// Writes two ints, the width and then the height; viewport() asks for them while the program has
// given no viewport of its own.
void orbitka_webgl_first_viewport(int* size);
// As orbitka_webgl_draw, but the primitives are spelled out by indexCount 16-bit indices into the
// count vertices, so drawIndexed has to keep each vertex's place below 65536.
void orbitka_webgl_draw_indexed(int mode, const float* vertices, int count, const unsigned short* indices, int indexCount,
                                const float* state, const int* texture);
}

namespace {

using fixed_function::Matrix;
using fixed_function::Vec4;
namespace ff = fixed_function;

// What a vertex carries to the rasteriser, as library_webgl.js reads it.
struct Vertex {
    // Clip coordinates before the division by w. The code here that needs screen positions,
    // windingArea, divides for itself.
    float clip[4];
    float front[4]; // the colour, lit or not
    float back[4];  // the colour of a back face: the front one but with two-sided lighting
    // The coordinates after the texture matrix, with all four components kept, so that q is still
    // there to divide by for each fragment.
    float texture[4];
    float fog; // the fog factor; 1 without fog
};
// Four groups of four floats and the fog factor: 4 * 4 + 1 = 17. send and drawIndexed pass the
// address of the first clip coordinate as the start of the whole array, which holds only while
// Vertex is floats with no padding between them.
static_assert(sizeof(Vertex) == 17 * sizeof(float), "library_webgl.js reads 17 floats a vertex");

// The fragment stage's state, in the order library_webgl.js reads it.
enum RasterField {
    // Each enumerator is an index into the float array handed to the page, so inserting or
    // reordering one shifts what library_webgl.js reads. Flags are stored as 0 or 1 and GL enums
    // as their numeric value, which a float holds exactly below 2^24.
    DepthTest,
    DepthFunc,
    DepthMask,
    Blend,
    BlendSource,
    BlendDestination,
    Cull,
    CullFace,
    FrontFace,
    AlphaTest,
    AlphaFunc,
    AlphaRef,
    // The fog fields, Textured, TextureFormat and TwoSided are not kept up to date in gl.raster.
    // Their sources are other members of Gl, and drawState fills them into a copy for each draw.
    FogOn,
    FogRed,
    FogGreen,
    FogBlue,
    Textured,
    EnvMode,
    TextureFormat,
    // These four must stay adjacent and in this order: texEnv copies a whole colour starting at
    // the address of EnvRed.
    EnvRed,
    EnvGreen,
    EnvBlue,
    EnvAlpha,
    PointSize,
    LineWidth,
    // A bit set rather than a flag: red 1, green 2, blue 4, alpha 8, so 15 writes every channel.
    ColourMask,
    Scissor,
    ScissorX,
    ScissorY,
    ScissorWidth,
    ScissorHeight,
    PolygonOffset,
    OffsetFactor,
    OffsetUnits,
    TwoSided,
    DepthNear,
    DepthFar,
    Dither,
    // Not a field but the number of them, 38 here. It sizes the arrays, so it has to stay last.
    RasterFields
};

// One texture object: its level 0 image and its sampling parameters. A width or height of 0 means
// that no image has been given, and boundTextureRecord then draws as if texturing were off.
struct Texture {
    GLsizei width = 0;
    GLsizei height = 0;
    GLenum format = GL_RGBA;           // the base internal format: what the texels hold
    std::vector<unsigned char> texels; // WebGL's format for it, rows packed, bottom row first
    GLint minFilter = GL_NEAREST_MIPMAP_LINEAR;
    GLint magFilter = GL_LINEAR;
    GLint wrapS = GL_REPEAT;
    GLint wrapT = GL_REPEAT;
    int version = 0; // each new image or parameter: the page uploads again
};

// What a gl...Pointer call described. The pointer is the program's own memory, neither copied nor
// owned, and is read when elements are drawn, so it has to stay valid until then.
struct ClientArray {
    bool enabled = false;
    GLint size = 4;
    GLenum type = GL_FLOAT;
    // In bytes from one element to the next; 0 means tightly packed, which element() works out
    // from the size and type.
    GLsizei stride = 0;
    const GLvoid* pointer = nullptr;
};

// The whole state of the one GL context. Matrices, materials and current values are read as each
// vertex arrives, while shading model, polygon modes and raster state are read when a primitive
// ends. The initial values are GL's defaults, completed by the constructor.
struct Gl {
    GLenum matrixMode = GL_MODELVIEW;
    // Each stack starts with one identity, and glPopMatrix refuses to remove the last matrix, so
    // back() is valid wherever it is used.
    std::vector<Matrix> modelview = {ff::identity};  // up to 32 deep, as Mesa
    std::vector<Matrix> projection = {ff::identity}; // up to 2 deep
    std::vector<Matrix> textureMatrix = {ff::identity};
    // Whether normals lags behind the top of the model-view stack. It starts true, so the first
    // lit vertex computes the matrix; changed() sets it and normalMatrix() clears it.
    bool normalsStale = true;
    std::array<float, 9> normals{};
    GLint viewport[4] = {0, 0, 0, 0};
    bool viewportKnown = false; // the window's size taken, or glViewport called
    float depthRange[2] = {0, 1};
    float clearColour[4] = {0, 0, 0, 0};
    float clearDepth = 1;
    // The first error since the last glGetError; fail() does not overwrite one that is waiting.
    GLenum error = GL_NO_ERROR;

    // The vertex stage.
    bool lighting = false;
    bool normalize = false;
    bool colorMaterial = false;
    GLenum colorMaterialFace = GL_FRONT_AND_BACK;
    GLenum colorMaterialMode = GL_AMBIENT_AND_DIFFUSE;
    bool twoSide = false;
    ff::Lighting lights;
    ff::Material front;
    ff::Material back;
    bool fog = false;
    ff::Fog fogParameters;
    float fogColour[4] = {0, 0, 0, 0};
    bool flat = false;
    GLenum polygonMode[2] = {GL_FILL, GL_FILL}; // front, back

    // The current values.
    float colour[4] = {1, 1, 1, 1};
    // Held as the program gave it, in object space. It is turned to eye space when a vertex or a
    // raster position uses it, by the model-view of that moment.
    float normal[3] = {0, 0, 1};
    float texCoord[4] = {0, 0, 0, 1};

    // The raster position.
    float rasterPosition[4] = {0, 0, 0, 1}; // window coordinates
    // While this is false, bitmap() neither draws nor moves the position.
    bool rasterValid = true;
    float rasterColour[4] = {1, 1, 1, 1};
    float rasterTexCoord[4] = {0, 0, 0, 1};
    // The distance from the eye along z, kept from rasterPos so that a later bitmap gets the fog
    // of the place where the position was set.
    float rasterDistance = 0;

    // The fragment stage, and the texture objects (0 is the default one).
    std::array<float, RasterFields> raster{};
    bool texture2D = false;
    GLuint boundTexture = 0;
    // Entry 0 exists from the start and glDeleteTextures skips it, so falling back to name 0 finds
    // an object.
    std::map<GLuint, Texture> textures = {{0, Texture{}}};
    // The next name to try for glGenTextures. bindTexture moves it past names the program picks
    // for itself.
    GLuint nextTexture = 1;
    GLint unpackAlignment = 4;
    GLint packAlignment = 4;
    // Two entries for each push, unpack and then pack, taken off in the reverse order.
    std::vector<GLint> clientAlignments; // glPushClientAttrib's

    // Between glBegin and glEnd.
    GLenum mode = 0;
    bool inside = false;
    // The vertices since glBegin, already transformed, lit and fogged. glEnd assembles them into
    // primitives and empties the vector.
    std::vector<Vertex> vertices;

    ClientArray vertexArray, normalArray, colourArray, texCoordArray;

    // Display lists.
    std::map<GLuint, std::vector<std::function<void()>>> lists;
    // A nonzero name here makes kept() record calls, and makes a second glNewList an error.
    GLuint compiling = 0; // the list being compiled, 0 for none
    GLenum listMode = GL_COMPILE;
    // The calls recorded so far. They go into lists at glEndList, so until then the name still
    // plays its former contents.
    std::vector<std::function<void()>> compiled;
    // How many callList calls are now playing back. Above zero, kept() records nothing, and the
    // calls of the list are carried out.
    int replaying = 0;
    GLuint listBase = 0;
    GLuint nextList = 1;
    int callDepth = 0;

    // Sets the defaults that are not zero and that member initialisers cannot give inside an
    // array: light 0 is white where the other lights are black, and the raster array starts as
    // zeros but for the fields named here. ColourMask's 15 is 1 + 2 + 4 + 8, all four channels.
    Gl()
    {
        lights.lights[0].diffuse = {1, 1, 1, 1};
        lights.lights[0].specular = {1, 1, 1, 1};
        raster[DepthFunc] = GL_LESS;
        raster[DepthMask] = 1;
        raster[BlendSource] = GL_ONE;
        raster[BlendDestination] = GL_ZERO;
        raster[CullFace] = GL_BACK;
        raster[FrontFace] = GL_CCW;
        raster[AlphaFunc] = GL_ALWAYS;
        raster[EnvMode] = GL_MODULATE;
        raster[PointSize] = 1;
        raster[LineWidth] = 1;
        raster[ColourMask] = 15;
        raster[DepthFar] = 1;
        raster[Dither] = 1;
    }
};

// The single context that every function below works on. Nothing guards it, so GL calls are for
// one thread at a time.
Gl gl;

// The viewport: the window's size until the program gives one.
const GLint* viewport()
{
    // Asked for on first use and then remembered. Only the size comes from the window; x and y
    // stay 0. A glViewport made earlier sets viewportKnown too, and the window is then not asked.
    if (!gl.viewportKnown) {
        int size[2] = {0, 0};
        orbitka_webgl_first_viewport(size);
        gl.viewport[2] = size[0];
        gl.viewport[3] = size[1];
        gl.viewportKnown = true;
    }
    return gl.viewport;
}

void fail(GLenum error)
{
    // The earliest error wins: with an INVALID_ENUM waiting, a later INVALID_OPERATION is dropped,
    // until glGetError clears the slot.
    if (gl.error == GL_NO_ERROR) {
        gl.error = error;
    }
}

// A call while a display list is compiled: kept in it (not while a list
// plays back), and true where it is only to be kept, not done now.
template <typename Call> bool kept(Call call)
{
    // Recordable functions begin by passing kept() a lambda that calls themselves again with the
    // same arguments. On playback replaying is above 0, so that second entry returns false here
    // and goes on to the real work. Without the replaying test, a list called under
    // GL_COMPILE_AND_EXECUTE would have its inner calls recorded beside the glCallList that
    // already stands for them.
    if (gl.compiling == 0 || gl.replaying > 0) {
        return false;
    }
    // The lambda captures by value, so what it holds must outlive the call. Callers with pointer
    // arguments copy the memory into an array or a vector before they come here.
    gl.compiled.emplace_back(call);
    // Under GL_COMPILE_AND_EXECUTE this is false although the call was recorded, so the caller
    // carries on and does it now as well.
    return gl.listMode == GL_COMPILE;
}

// The stack that matrix calls act on. glMatrixMode lets in three modes only, so the default case
// is the model-view.
std::vector<Matrix>& stack()
{
    switch (gl.matrixMode) {
    case GL_PROJECTION:
        return gl.projection;
    case GL_TEXTURE:
        return gl.textureMatrix;
    default:
        return gl.modelview;
    }
}

// The depth at which glPushMatrix reports overflow; the glGet maxima in values() repeat these
// numbers and have to change with them.
std::size_t stackLimit() { return gl.matrixMode == GL_MODELVIEW ? 32 : 2; }

// A reference into the vector, so it does not survive a push on the same stack.
Matrix& current() { return stack().back(); }

// Called after a change to the current matrix. Normals depend on the model-view alone, so
// projection and texture changes leave the cached normal matrix in use.
void changed()
{
    if (gl.matrixMode == GL_MODELVIEW) {
        gl.normalsStale = true;
    }
}

void loadMatrix(const Matrix& m)
{
    if (kept([=] { loadMatrix(m); })) {
        return;
    }
    current() = m;
    changed();
}

void multMatrix(const Matrix& m)
{
    if (kept([=] { multMatrix(m); })) {
        return;
    }
    // The new matrix goes on the right, so the last one issued is the first to act on a vertex:
    // after glTranslate and then glRotate, a vertex is rotated first and moved second.
    current() = ff::multiplied(current(), m);
    changed();
}

// Narrows doubles to the single precision the stacks hold and keeps the column-major order. The
// result is a value of its own, which is what lets a display list keep a matrix whose source array
// may change afterwards.
template <typename T> Matrix toMatrix(const T* values)
{
    Matrix m{};
    for (int i = 0; i < 16; ++i) {
        m[i] = static_cast<float>(values[i]);
    }
    return m;
}

// Holds a value to [0, 1]: 1.5 gives 1 and -0.2 gives 0.
float clamp01(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

// An offset into a buffer, from sizes that are ints in GL's signatures.
std::size_t offset(long long value) { return static_cast<std::size_t>(value); }

const std::array<float, 9>& normalMatrix()
{
    // Computed at most once for each change of the model-view, however many lit vertices follow
    // it.
    if (gl.normalsStale) {
        gl.normals = ff::normalMatrix(gl.modelview.back());
        gl.normalsStale = false;
    }
    return gl.normals;
}

// The current normal in eye space, brought to unit length only under GL_NORMALIZE. Otherwise a
// scaled model-view leaves it scaled, and the lighting takes it as it is.
std::array<float, 3> eyeNormal()
{
    const std::array<float, 9>& n = normalMatrix();
    std::array<float, 3> out{};
    for (int row = 0; row < 3; ++row) {
        // The 3 x 3 matrix is column-major, so row r of column c is n[3 * c + r], and this is one
        // row times the normal.
        out[row] = n[row] * gl.normal[0] + n[3 + row] * gl.normal[1] + n[6 + row] * gl.normal[2];
    }
    if (gl.normalize) {
        const float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        // A zero normal is passed on as zero rather than divided by its length.
        if (length > 0) {
            out = {out[0] / length, out[1] / length, out[2] / length};
        }
    }
    return out;
}

// The colours of a vertex at eye: lit (front, and back for two-sided
// lighting), or the current colour.
void shade(const Vec4& eye, float* front, float* back)
{
    // With lighting off the material plays no part. The current colour is clamped here and not
    // when it is set, so glGet still returns the value the program gave.
    if (!gl.lighting) {
        for (int k = 0; k < 4; ++k) {
            front[k] = back[k] = clamp01(gl.colour[k]);
        }
        return;
    }
    const std::array<float, 3> n = eyeNormal();
    const Vec4 lit = ff::litColour(gl.lights, gl.front, eye, n);
    std::copy(lit.begin(), lit.end(), front);
    // The back is lit as a surface facing the other way, with its own material and the normal
    // negated. Without two-sided lighting both sides carry the front's result, so the rasteriser
    // can read either.
    if (gl.twoSide) {
        const Vec4 other = ff::litColour(gl.lights, gl.back, eye, {-n[0], -n[1], -n[2]});
        std::copy(other.begin(), other.end(), back);
    } else {
        std::copy(lit.begin(), lit.end(), back);
    }
}

// The current colour into the material, where glColorMaterial asks it.
void followColour()
{
    // Runs when the colour changes, when GL_COLOR_MATERIAL is enabled and when glColorMaterial
    // chooses its target, so the material is up to date before the next vertex is lit.
    if (!gl.colorMaterial) {
        return;
    }
    const Vec4 c = {gl.colour[0], gl.colour[1], gl.colour[2], gl.colour[3]};
    for (ff::Material* m : {&gl.front, &gl.back}) {
        // A side is taken unless the setting names the opposite one, so GL_FRONT_AND_BACK passes
        // both tests. With GL_FRONT, the front passes and the back is skipped.
        const bool face = (m == &gl.front && gl.colorMaterialFace != GL_BACK) || (m == &gl.back && gl.colorMaterialFace != GL_FRONT);
        if (!face) {
            continue;
        }
        switch (gl.colorMaterialMode) {
        case GL_AMBIENT:
            m->ambient = c;
            break;
        case GL_DIFFUSE:
            m->diffuse = c;
            break;
        case GL_SPECULAR:
            m->specular = c;
            break;
        case GL_EMISSION:
            m->emission = c;
            break;
        // GL_AMBIENT_AND_DIFFUSE, the initial mode, arrives here and sets both.
        default:
            m->ambient = c;
            m->diffuse = c;
            break;
        }
    }
}

void colour(float r, float g, float b, float a)
{
    if (kept([=] { colour(r, g, b, a); })) {
        return;
    }
    gl.colour[0] = r;
    gl.colour[1] = g;
    gl.colour[2] = b;
    gl.colour[3] = a;
    // With colour material on, the material takes the colour at once, so a glColor between two
    // vertices changes the second one's lighting.
    followColour();
}

void normal(float x, float y, float z)
{
    if (kept([=] { normal(x, y, z); })) {
        return;
    }
    gl.normal[0] = x;
    gl.normal[1] = y;
    gl.normal[2] = z;
}

void texCoord(float s, float t, float r, float q)
{
    if (kept([=] { texCoord(s, t, r, q); })) {
        return;
    }
    gl.texCoord[0] = s;
    gl.texCoord[1] = t;
    gl.texCoord[2] = r;
    gl.texCoord[3] = q;
}

// Runs the whole vertex stage on one vertex using the state of this moment: matrices, colour or
// material, normal, texture coordinates and fog. Changing any of them afterwards does not touch a
// vertex already stored.
void vertex(float x, float y, float z, float w)
{
    if (kept([=] { vertex(x, y, z, w); })) {
        return;
    }
    // Outside glBegin and glEnd a vertex is dropped without an error. The test comes after kept(),
    // so a list may hold vertices whose glBegin is made by its caller.
    if (!gl.inside) {
        return;
    }
    Vertex v{};
    // Eye space is kept as a step of its own because lighting and fog are worked out there, before
    // the projection.
    const Vec4 eye = ff::transformed(gl.modelview.back(), {x, y, z, w});
    const Vec4 clip = ff::transformed(gl.projection.back(), eye);
    std::copy(clip.begin(), clip.end(), v.clip);
    shade(eye, v.front, v.back);
    const Vec4 texture = ff::transformed(gl.textureMatrix.back(), {gl.texCoord[0], gl.texCoord[1], gl.texCoord[2], gl.texCoord[3]});
    std::copy(texture.begin(), texture.end(), v.texture);
    // The fog distance is the depth along the eye's z axis, not the straight line to the vertex:
    // eye coordinates (3, 0, -4) give 4, not 5.
    v.fog = gl.fog ? ff::fogFactor(gl.fogParameters, std::fabs(eye[2])) : 1.0f;
    gl.vertices.push_back(v);
}

// Normalised integers as GL 1.1 maps them to [-1, 1] or [0, 1].
float signedNormal(double value, double maximum) { return static_cast<float>((2 * value + 1) / (2 * maximum + 1)); }
// Zero maps to 0 and the largest value to exactly 1: a byte of 255 gives 255 / 255.
float unsignedNormal(double value, double maximum) { return static_cast<float>(value / maximum); }

// The fragment stage's state and the bound texture, as a draw hands them over.
std::array<int, 11> textureRecord;

// Returns null for an untextured draw, which covers texturing switched off and a bound object with
// no image yet. Otherwise the pointer is to the shared textureRecord, whose contents last until
// the next call.
const int* boundTextureRecord()
{
    if (!gl.texture2D) {
        return nullptr;
    }
    Texture& t = gl.textures[gl.boundTexture];
    if (t.width == 0 || t.height == 0) {
        return nullptr;
    }
    // The name and version let the page tell whether its uploaded copy is current. The texels go
    // as an address rather than a copy, so the page must read them before the vector is next
    // resized; the int holds the address where pointers are 32 bits wide.
    textureRecord = {static_cast<int>(gl.boundTexture),
                     t.version,
                     t.width,
                     t.height,
                     static_cast<int>(t.format),
                     static_cast<int>(reinterpret_cast<std::uintptr_t>(t.texels.data())),
                     t.minFilter,
                     t.magFilter,
                     t.wrapS,
                     t.wrapT,
                     0};
    return textureRecord.data();
}

// The raster state for one draw: a copy of gl.raster with the fields filled in that are derived
// from elsewhere. gl.raster itself is left alone, so a point size given for a bitmap does not
// outlast that draw. A pointSize of 0 means the program's own.
std::array<float, RasterFields> drawState(const int* texture, float pointSize)
{
    std::array<float, RasterFields> state = gl.raster;
    state[Textured] = texture != nullptr ? 1.0f : 0.0f;
    state[TextureFormat] = texture != nullptr ? static_cast<float>(gl.textures[gl.boundTexture].format) : 0.0f;
    state[FogOn] = gl.fog ? 1.0f : 0.0f;
    state[FogRed] = gl.fogColour[0];
    state[FogGreen] = gl.fogColour[1];
    state[FogBlue] = gl.fogColour[2];
    // Two-sided colours count only with lighting on; unlit vertices carry the same colour on both
    // sides.
    state[TwoSided] = gl.lighting && gl.twoSide ? 1.0f : 0.0f;
    if (pointSize > 0) {
        state[PointSize] = pointSize;
    }
    return state;
}

// Hands one batch to the page as points, lines or triangles. An empty batch is skipped, which lets
// end() send all three kinds without checking and keeps vertices[0] valid below.
void send(int mode, const std::vector<Vertex>& vertices, float pointSize = 0)
{
    if (vertices.empty()) {
        return;
    }
    const int* texture = boundTextureRecord();
    const std::array<float, RasterFields> state = drawState(texture, pointSize);
    orbitka_webgl_draw(mode, &vertices[0].clip[0], static_cast<int>(vertices.size()), state.data(), texture);
}

// Assembly: the primitives of a glBegin/glEnd pair as points, lines and triangles.
struct Assembled {
    // Three separate lists, because with different polygon modes for front and back a single
    // glBegin can yield more than one kind. Lines hold two vertices to a segment, triangles three
    // to a face.
    std::vector<Vertex> points, lines, triangles;
};

// A copy of v ready to draw. Under flat shading both of its colours come from the provoking
// vertex, while position, texture coordinates and fog stay its own. This is where glShadeModel
// takes effect, so the setting at glEnd governs the whole primitive.
Vertex coloured(const Vertex& v, const Vertex& provoking, bool backFacing)
{
    Vertex out = v;
    const Vertex& from = gl.flat ? provoking : v;
    std::copy(from.front, from.front + 4, out.front);
    std::copy(from.back, from.back + 4, out.back);
    if (backFacing) {
        std::copy(from.back, from.back + 4, out.front); // lines and points have no face of their own
    }
    return out;
}

// Twice the signed area of a polygon in normalised device coordinates:
// positive where it winds counter-clockwise on the screen.
float windingArea(const std::vector<Vertex>& vertices, const int* index, int count)
{
    // The shoelace sum over the edges, each corner first divided by its w. For (0, 0), (1, 0), (1,
    // 1) the terms are 0, 1 and 0: the sum 1 is twice the triangle's area of one half, and
    // positive because it turns counter-clockwise.
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = vertices[index[i]];
        const Vertex& b = vertices[index[(i + 1) % count]];
        area += a.clip[0] / a.clip[3] * (b.clip[1] / b.clip[3]) - b.clip[0] / b.clip[3] * (a.clip[1] / a.clip[3]);
    }
    return area;
}

// Filled on both sides: triangles, which WebGL culls and tells the sides of.
void fillPolygon(const std::vector<Vertex>& vertices, const int* index, int count, const Vertex& p, bool quadOfStrip, Assembled& out)
{
    // backFacing is false because the side is not decided here: each vertex carries its front and
    // back colours, and the rasteriser chooses between them.
    const auto corner = [&](int i) { out.triangles.push_back(coloured(vertices[index[i]], p, false)); };
    // Quads as Mesa splits them: (0, 1, 3), (1, 2, 3); a quad strip's quad
    // (0, 1, 2, 3) here is its vertices 2i, 2i+1, 2i+3, 2i+2: (3, 0, 2), (0, 1, 2).
    static constexpr int quad[6] = {0, 1, 3, 1, 2, 3};
    static constexpr int quadOfAStrip[6] = {3, 0, 2, 0, 1, 2};
    // The two triangles share a diagonal, and which diagonal shows in how colours blend across the
    // quad. A GL_POLYGON of four corners, such as glRectf's, also takes this way with the plain
    // split.
    if (count == 4) {
        for (int i : quadOfStrip ? quadOfAStrip : quad) {
            corner(i);
        }
        return;
    }
    // Other counts become a fan around corner 0, giving count - 2 triangles: five corners give (0,
    // 1, 2), (0, 2, 3) and (0, 3, 4).
    for (int i = 1; i + 1 < count; ++i) {
        corner(0);
        corner(i);
        corner(i + 1);
    }
}

// Turns one polygon, given as indices into the vertices, into output primitives. With both sides
// filled, culling and choosing the side are left to WebGL. If either side is lines or points, it
// is all settled here, since WebGL gives those no facing.
void assemblePolygon(const std::vector<Vertex>& vertices, const int* index, int count, int provoking, bool quadOfStrip, Assembled& out)
{
    const Vertex& p = vertices[provoking];
    if (gl.polygonMode[0] == GL_FILL && gl.polygonMode[1] == GL_FILL) {
        fillPolygon(vertices, index, count, p, quadOfStrip, out);
        return;
    }
    // Otherwise the side is known here, to cull and to choose each side's mode and colour.
    const bool frontIsCcw = gl.raster[FrontFace] == GL_CCW;
    const float area = windingArea(vertices, index, count);
    // Front facing is a positive area under GL_CCW and a non-positive one under GL_CW. A polygon
    // with no area therefore counts as back facing under GL_CCW.
    const bool frontFacing = (area > 0) == frontIsCcw;
    if (gl.raster[Cull] != 0) {
        const auto culled = static_cast<GLenum>(gl.raster[CullFace]);
        // The second test is true when the culled side is the side seen: GL_FRONT with a front
        // face, or GL_BACK with a back face, where both comparisons are false and so equal.
        if (culled == GL_FRONT_AND_BACK || (culled == GL_FRONT) == frontFacing) {
            return;
        }
    }
    const GLenum mode = gl.polygonMode[frontFacing ? 0 : 1];
    // Without two-sided lighting the two colours are the same, so the back's needs choosing only
    // here.
    const bool back = !frontFacing && gl.lighting && gl.twoSide;
    if (mode == GL_POINT) {
        for (int i = 0; i < count; ++i) {
            out.points.push_back(coloured(vertices[index[i]], p, back));
        }
    } else if (mode == GL_LINE) {
        // Every edge once, the modulo closing the outline from the last corner to the first: a
        // triangle gives three segments, six vertices. Only the polygon's own edges are drawn, not
        // the diagonals of a split.
        for (int i = 0; i < count; ++i) {
            out.lines.push_back(coloured(vertices[index[i]], p, back));
            out.lines.push_back(coloured(vertices[index[(i + 1) % count]], p, back));
        }
    } else {
        // This side is filled while the other is lines or points. For a lit two-sided back face,
        // coloured() has put the back colour in both places, so whichever one the rasteriser reads
        // is right.
        for (int i = 1; i + 1 < count; ++i) {
            for (int corner : {0, i, i + 1}) {
                Vertex v = coloured(vertices[index[corner]], p, back);
                out.triangles.push_back(v);
            }
        }
    }
}

// Each segment's provoking vertex is its last, and the loop's closing one's is the first.
void assembleLines(GLenum mode, const std::vector<Vertex>& v, Assembled& out)
{
    const int n = static_cast<int>(v.size());
    // Adds one segment whose two ends both take their flat colour from the provoking vertex.
    const auto segment = [&](int a, int b, int provoking) {
        out.lines.push_back(coloured(v[a], v[provoking], false));
        out.lines.push_back(coloured(v[b], v[provoking], false));
    };
    switch (mode) {
    case GL_LINES:
        // Pairs of vertices; an odd one left at the end is ignored.
        for (int i = 0; i + 1 < n; i += 2) {
            segment(i, i + 1, i + 1);
        }
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (int i = 0; i + 1 < n; ++i) {
            segment(i, i + 1, i + 1);
        }
        // Two vertices in a loop already have their one segment from the strip above; closing it
        // would draw the same line twice.
        if (mode == GL_LINE_LOOP && n > 2) {
            segment(n - 1, 0, 0);
        }
        break;
    default:
        break;
    }
}

// Cuts the vertex run into polygons by mode and names each one's provoking vertex, the one whose
// colour flat shading uses: the last vertex, except for GL_POLYGON, which uses its first. Vertices
// left over that do not complete a primitive are ignored.
void assemble(GLenum mode, const std::vector<Vertex>& v, Assembled& out)
{
    const int n = static_cast<int>(v.size());
    switch (mode) {
    case GL_POINTS:
        out.points.insert(out.points.end(), v.begin(), v.end());
        break;
    case GL_LINES:
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        assembleLines(mode, v, out);
        break;
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3) {
            const int index[3] = {i, i + 1, i + 2};
            assemblePolygon(v, index, 3, i + 2, false, out);
        }
        break;
    case GL_TRIANGLE_STRIP:
        // Every second triangle of a strip winds the other way, so its first two corners are
        // swapped to keep all of them facing alike. Four vertices give (0, 1, 2) and (2, 1, 3).
        // The provoking vertex is the newest, i + 2, in both cases.
        for (int i = 0; i + 2 < n; ++i) {
            const int even[3] = {i, i + 1, i + 2};
            const int odd[3] = {i + 1, i, i + 2};
            assemblePolygon(v, i % 2 == 0 ? even : odd, 3, i + 2, false, out);
        }
        break;
    case GL_TRIANGLE_FAN:
        for (int i = 1; i + 1 < n; ++i) {
            const int index[3] = {0, i, i + 1};
            assemblePolygon(v, index, 3, i + 1, false, out);
        }
        break;
    case GL_QUADS:
        for (int i = 0; i + 3 < n; i += 4) {
            const int index[4] = {i, i + 1, i + 2, i + 3};
            assemblePolygon(v, index, 4, i + 3, false, out);
        }
        break;
    case GL_QUAD_STRIP:
        // Vertices come in pairs across the strip, so the second pair is reversed to walk around
        // the quad. Six vertices give (0, 1, 3, 2) and (2, 3, 5, 4).
        for (int i = 0; i + 3 < n; i += 2) {
            const int index[4] = {i, i + 1, i + 3, i + 2};
            assemblePolygon(v, index, 4, i + 3, true, out);
        }
        break;
    case GL_POLYGON:
        // The whole run is one polygon, so its index is simply 0 to n - 1; fewer than three
        // vertices draw nothing.
        if (n >= 3) {
            std::vector<int> index(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                index[static_cast<std::size_t>(i)] = i;
            }
            assemblePolygon(v, index.data(), n, 0, false, out);
        }
        break;
    default:
        break;
    }
}

void begin(GLenum mode)
{
    if (kept([=] { begin(mode); })) {
        return;
    }
    // The primitive modes run without gaps from GL_POINTS at 0 to GL_POLYGON, so one comparison of
    // the unsigned mode rejects the rest. Being inside already is the error reported first.
    if (gl.inside || mode > GL_POLYGON) {
        fail(gl.inside ? GL_INVALID_OPERATION : GL_INVALID_ENUM);
        return;
    }
    gl.inside = true;
    gl.mode = mode;
    // Starts the run afresh; from here vertex() accepts vertices until end().
    gl.vertices.clear();
}

void end()
{
    if (kept([] { end(); })) {
        return;
    }
    if (!gl.inside) {
        fail(GL_INVALID_OPERATION);
        return;
    }
    // Cleared before anything is drawn, so the next glBegin is accepted.
    gl.inside = false;
    static Assembled out; // kept from draw to draw, its room with it
    out.points.clear();
    out.lines.clear();
    out.triangles.clear();
    assemble(gl.mode, gl.vertices, out);
    // Triangles go first, then lines, then points, whatever order their polygons were given in.
    // The order shows only where front and back have different polygon modes, since otherwise a
    // single list is filled.
    send(GL_TRIANGLES, out.triangles);
    send(GL_LINES, out.lines);
    send(GL_POINTS, out.points);
    gl.vertices.clear();
}

// The client's arrays.
double element(const ClientArray& array, GLint index, int component, GLsizei typeSize)
{
    // A stride of 0 means the elements follow each other: three floats make 12 bytes, so component
    // 1 of element 2 is read at byte 2 * 12 + 4 = 28.
    const GLsizei stride = array.stride != 0 ? array.stride : array.size * typeSize;
    const auto* base = static_cast<const unsigned char*>(array.pointer) + static_cast<std::ptrdiff_t>(index) * stride;
    const unsigned char* at = base + static_cast<std::ptrdiff_t>(component) * typeSize;
    switch (array.type) {
    case GL_BYTE:
        return *reinterpret_cast<const GLbyte*>(at);
    case GL_UNSIGNED_BYTE:
        return *at;
    // Values wider than a byte are copied out with memcpy, because a stride chosen by the program
    // may leave them unaligned.
    case GL_SHORT: {
        GLshort value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    case GL_INT: {
        GLint value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    case GL_DOUBLE: {
        GLdouble value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    default: {
        GLfloat value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    }
}

// Bytes in one component; the default covers the four-byte types, int, unsigned int and float.
GLsizei typeSize(GLenum type)
{
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
        return 2;
    case GL_DOUBLE:
        return 8;
    default:
        return 4;
    }
}

// An array's integer as GL 1.1 maps it to [-1, 1] or [0, 1]; floats as they are.
float normalisedElement(GLenum type, double value)
{
    // Signed types use (2v + 1) / (2max + 1), so both ends of the range are reached: for a byte,
    // 127 gives 255 / 255 = 1, -128 gives -255 / 255 = -1, and 0 gives 1 / 255 rather than exactly
    // 0.
    switch (type) {
    case GL_BYTE:
        return signedNormal(value, 127);
    case GL_UNSIGNED_BYTE:
        return unsignedNormal(value, 255);
    case GL_SHORT:
        return signedNormal(value, 32767);
    case GL_UNSIGNED_SHORT:
        return unsignedNormal(value, 65535);
    case GL_INT:
        return signedNormal(value, 2147483647.0);
    case GL_UNSIGNED_INT:
        return unsignedNormal(value, 4294967295.0);
    default:
        return static_cast<float>(value);
    }
}

// Component k of element i, or otherwise past the array's size.
double component(const ClientArray& a, GLint i, int k, double otherwise)
{
    // Fills in what a short array leaves out: with a size of 2, callers pass 0 for the missing z
    // or r and 1 for w or q, as glVertex2 and glTexCoord2 do.
    return k < a.size ? element(a, i, k, typeSize(a.type)) : otherwise;
}

// An array that is enabled but was given no pointer is treated as disabled, so element() does not
// read through null.
bool used(const ClientArray& a) { return a.enabled && a.pointer != nullptr; }

// Replays one element as the immediate-mode calls it stands for. The vertex comes last because it
// consumes the colour, normal and texture coordinates set before it. As those functions record
// themselves, a list being compiled keeps the values and not the pointers. The current colour,
// normal and texture coordinates stay changed afterwards.
void arrayElement(GLint i)
{
    if (used(gl.colourArray)) {
        const ClientArray& a = gl.colourArray;
        // A three-component colour array leaves alpha at 1.
        float c[4] = {1, 1, 1, 1};
        for (int k = 0; k < a.size && k < 4; ++k) {
            c[k] = normalisedElement(a.type, element(a, i, k, typeSize(a.type)));
        }
        colour(c[0], c[1], c[2], c[3]);
    }
    if (used(gl.normalArray)) {
        const ClientArray& a = gl.normalArray;
        normal(normalisedElement(a.type, element(a, i, 0, typeSize(a.type))), normalisedElement(a.type, element(a, i, 1, typeSize(a.type))),
               normalisedElement(a.type, element(a, i, 2, typeSize(a.type))));
    }
    if (used(gl.texCoordArray)) {
        const ClientArray& a = gl.texCoordArray;
        texCoord(static_cast<float>(component(a, i, 0, 0)), static_cast<float>(component(a, i, 1, 0)),
                 static_cast<float>(component(a, i, 2, 0)), static_cast<float>(component(a, i, 3, 1)));
    }
    if (used(gl.vertexArray)) {
        const ClientArray& a = gl.vertexArray;
        vertex(static_cast<float>(component(a, i, 0, 0)), static_cast<float>(component(a, i, 1, 0)),
               static_cast<float>(component(a, i, 2, 0)), static_cast<float>(component(a, i, 3, 1)));
    }
}

// The raster position: a vertex through the whole vertex stage, then the viewport.
void rasterPos(float x, float y, float z, float w)
{
    if (kept([=] { rasterPos(x, y, z, w); })) {
        return;
    }
    const Vec4 eye = ff::transformed(gl.modelview.back(), {x, y, z, w});
    const Vec4 clip = ff::transformed(gl.projection.back(), eye);
    // Inside the clip volume means each of x, y and z lies within -w and w, with w positive. A
    // position outside it marks the raster position invalid and leaves its other values as they
    // were.
    gl.rasterValid = clip[3] > 0 && std::fabs(clip[0]) <= clip[3] && std::fabs(clip[1]) <= clip[3] && std::fabs(clip[2]) <= clip[3];
    if (!gl.rasterValid) {
        return;
    }
    const float ndc[3] = {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
    // As Mesa's viewport transform: scaled by half the size, then moved to the centre.
    const GLint* window = viewport();
    const float halfWidth = static_cast<float>(window[2]) / 2;
    const float halfHeight = static_cast<float>(window[3]) / 2;
    const float halfDepth = (gl.depthRange[1] - gl.depthRange[0]) / 2;
    // A viewport of (0, 0, 100, 100) and an x of 0.2 give 0.2 * 50 + (0 + 50) = 60. Any other
    // grouping of the terms can round differently, and bitmap() takes the floor of the result.
    gl.rasterPosition[0] = ndc[0] * halfWidth + (static_cast<float>(window[0]) + halfWidth);
    gl.rasterPosition[1] = ndc[1] * halfHeight + (static_cast<float>(window[1]) + halfHeight);
    gl.rasterPosition[2] = ndc[2] * halfDepth + (gl.depthRange[0] + halfDepth);
    gl.rasterPosition[3] = clip[3];
    // The raster position has no side, so only the front colour is kept; shade() still needs
    // somewhere to write the other.
    float back[4];
    shade(eye, gl.rasterColour, back);
    const Vec4 texture = ff::transformed(gl.textureMatrix.back(), {gl.texCoord[0], gl.texCoord[1], gl.texCoord[2], gl.texCoord[3]});
    std::copy(texture.begin(), texture.end(), gl.rasterTexCoord);
    gl.rasterDistance = std::fabs(eye[2]);
}

// A bitmap's set bits as points of one pixel at the raster position, each
// with its colour, texture coordinates and fog, as GL makes its fragments.
// The bits come a byte aligned, each row its (width + 7) / 8 bytes.
void bitmap(GLsizei width, GLsizei height, float xorig, float yorig, float xmove, float ymove, const std::vector<unsigned char>& bits)
{
    // NOLINTNEXTLINE(bugprone-exception-escape): GL has no way to report running out of memory
    if (kept([=] { bitmap(width, height, xorig, yorig, xmove, ymove, bits); })) {
        return;
    }
    // GL draws nothing at an invalid position, and does not advance it either, so a string started
    // off the screen stays wholly undrawn.
    if (!gl.rasterValid) {
        return;
    }
    const GLsizei rowBytes = (width + 7) / 8;
    // Mesa's epsilon: a raster position a rounding short of a whole pixel (y = 20
    // by gluOrtho2D(0, 100, 0, 100) comes out 19.9999981) takes that pixel.
    const float epsilon = 0.0001f;
    const auto left = static_cast<int>(std::floor(gl.rasterPosition[0] + epsilon - xorig));
    const auto bottom = static_cast<int>(std::floor(gl.rasterPosition[1] + epsilon - yorig));
    // Turns window depth back to [-1, 1], undoing the last step of rasterPos, since the points go
    // out as clip coordinates and the depth range is sent along with them. The lower bound on the
    // divisor avoids a division by zero when near and far are equal.
    const float z = (gl.rasterPosition[2] - gl.depthRange[0]) / std::max(gl.depthRange[1] - gl.depthRange[0], 1e-30f) * 2 - 1;
    const float fog = gl.fog ? ff::fogFactor(gl.fogParameters, gl.rasterDistance) : 1.0f;
    const GLint* window = viewport();
    std::vector<Vertex> points;
    for (GLsizei row = 0; row < height; ++row) {
        for (GLsizei column = 0; column < width; ++column) {
            const unsigned char byte = bits[offset(static_cast<long long>(row) * rowBytes + column / 8)];
            // The leftmost pixel is the highest bit of its byte: column 10 is in byte 1 under the
            // mask 0x80 >> 2 = 0x20.
            if ((byte & (0x80 >> (column % 8))) == 0) {
                continue;
            }
            Vertex v{};
            // The inverse of the viewport transform, aimed at the pixel's centre by the added half
            // so that a one-pixel point covers that pixel and no other. Pixel 20 in a viewport 100
            // wide gives 20.5 / 100 * 2 - 1 = -0.59.
            v.clip[0] = (static_cast<float>(left + column) + 0.5f - static_cast<float>(window[0])) / static_cast<float>(window[2]) * 2 - 1;
            v.clip[1] = (static_cast<float>(bottom + row) + 0.5f - static_cast<float>(window[1])) / static_cast<float>(window[3]) * 2 - 1;
            v.clip[2] = z;
            v.clip[3] = 1;
            std::copy(gl.rasterColour, gl.rasterColour + 4, v.front);
            std::copy(gl.rasterColour, gl.rasterColour + 4, v.back);
            std::copy(gl.rasterTexCoord, gl.rasterTexCoord + 4, v.texture);
            v.fog = fog;
            points.push_back(v);
        }
    }
    // The size of 1 overrides glPointSize for this draw, so each bit stays one pixel.
    send(GL_POINTS, points, 1);
    // The move happens even when no bit was set or the bitmap is empty, which is how a space in a
    // bitmap font advances.
    gl.rasterPosition[0] += xmove;
    gl.rasterPosition[1] += ymove;
}

// Enable and disable.
void setCap(GLenum cap, bool on)
{
    if (kept([=] { setCap(cap, on); })) {
        return;
    }
    // GL_LIGHT0 and the lights after it are consecutive values, so the difference is the index
    // into the array.
    if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + ff::maxLights) {
        gl.lights.lights[cap - GL_LIGHT0].enabled = on;
        return;
    }
    const float value = on ? 1.0f : 0.0f;
    switch (cap) {
    case GL_LIGHTING:
        gl.lighting = on;
        break;
    case GL_NORMALIZE:
        gl.normalize = on;
        break;
    case GL_COLOR_MATERIAL:
        gl.colorMaterial = on;
        // With the switch on, the material takes the current colour at once, without waiting for
        // the next glColor. Switched off, followColour does nothing and the material keeps its
        // last values.
        followColour();
        break;
    case GL_FOG:
        gl.fog = on;
        break;
    case GL_TEXTURE_2D:
        gl.texture2D = on;
        break;
    case GL_DEPTH_TEST:
        gl.raster[DepthTest] = value;
        break;
    case GL_BLEND:
        gl.raster[Blend] = value;
        break;
    case GL_CULL_FACE:
        gl.raster[Cull] = value;
        break;
    case GL_ALPHA_TEST:
        gl.raster[AlphaTest] = value;
        break;
    case GL_SCISSOR_TEST:
        gl.raster[Scissor] = value;
        break;
    case GL_POLYGON_OFFSET_FILL:
        gl.raster[PolygonOffset] = value;
        break;
    case GL_DITHER:
        gl.raster[Dither] = value;
        break;
    default:
        break; // smoothing, stipples, maps: hints to this GL
    }
}

// Answers for the capabilities that setCap keeps, and for the client arrays, which are switched by
// glEnableClientState instead. Names setCap ignores come back false.
bool isEnabled(GLenum cap)
{
    if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + ff::maxLights) {
        return gl.lights.lights[cap - GL_LIGHT0].enabled;
    }
    switch (cap) {
    case GL_LIGHTING:
        return gl.lighting;
    case GL_NORMALIZE:
        return gl.normalize;
    case GL_COLOR_MATERIAL:
        return gl.colorMaterial;
    case GL_FOG:
        return gl.fog;
    case GL_TEXTURE_2D:
        return gl.texture2D;
    case GL_DEPTH_TEST:
        return gl.raster[DepthTest] != 0;
    case GL_BLEND:
        return gl.raster[Blend] != 0;
    case GL_CULL_FACE:
        return gl.raster[Cull] != 0;
    case GL_ALPHA_TEST:
        return gl.raster[AlphaTest] != 0;
    case GL_SCISSOR_TEST:
        return gl.raster[Scissor] != 0;
    case GL_POLYGON_OFFSET_FILL:
        return gl.raster[PolygonOffset] != 0;
    case GL_DITHER:
        return gl.raster[Dither] != 0;
    case GL_VERTEX_ARRAY:
        return gl.vertexArray.enabled;
    case GL_NORMAL_ARRAY:
        return gl.normalArray.enabled;
    case GL_COLOR_ARRAY:
        return gl.colourArray.enabled;
    case GL_TEXTURE_COORD_ARRAY:
        return gl.texCoordArray.enabled;
    default:
        return false;
    }
}

// The one recordable write for state that lives directly in the raster array. The value is stored
// as given, so callers clamp or convert it first.
void setRaster(RasterField field, float value)
{
    if (kept([=] { setRaster(field, value); })) {
        return;
    }
    gl.raster[field] = value;
}

// Lights and materials, the float forms; the others convert to them.
void light(GLenum which, GLenum pname, const std::array<float, 4>& p)
{
    if (kept([=] { light(which, pname, p); })) {
        return;
    }
    if (which < GL_LIGHT0 || which >= GL_LIGHT0 + ff::maxLights) {
        fail(GL_INVALID_ENUM);
        return;
    }
    ff::Light& l = gl.lights.lights[which - GL_LIGHT0];
    // The model-view at the moment of the call, or of the playback for a recorded one.
    const Matrix& m = gl.modelview.back();
    switch (pname) {
    case GL_AMBIENT:
        l.ambient = p;
        break;
    case GL_DIFFUSE:
        l.diffuse = p;
        break;
    case GL_SPECULAR:
        l.specular = p;
        break;
    case GL_POSITION:
        // Stored in eye space, so a later change of the model-view does not move the light. A
        // light fixed in the scene has to be given again after the camera's transform in each
        // frame.
        l.position = ff::transformed(m, p);
        break;
    case GL_SPOT_DIRECTION:
        // By the model-view's upper 3 x 3, as GL takes a direction.
        for (int row = 0; row < 3; ++row) {
            l.spotDirection[static_cast<std::size_t>(row)] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2];
        }
        break;
    case GL_SPOT_EXPONENT:
        l.spotExponent = p[0];
        break;
    case GL_SPOT_CUTOFF:
        l.spotCutoff = p[0];
        break;
    case GL_CONSTANT_ATTENUATION:
        l.constantAttenuation = p[0];
        break;
    case GL_LINEAR_ATTENUATION:
        l.linearAttenuation = p[0];
        break;
    case GL_QUADRATIC_ATTENUATION:
        l.quadraticAttenuation = p[0];
        break;
    default:
        fail(GL_INVALID_ENUM);
        break;
    }
}

// How many values to read from the caller's array, so that a pointer to a single float is not read
// as four. An unknown name reads one and is then refused in light().
int lightValues(GLenum pname)
{
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
        return 4;
    case GL_SPOT_DIRECTION:
        return 3;
    default:
        return 1;
    }
}

void material(GLenum face, GLenum pname, const std::array<float, 4>& p)
{
    if (kept([=] { material(face, pname, p); })) {
        return;
    }
    for (ff::Material* m : {&gl.front, &gl.back}) {
        // Skips a side only when the face names the other one, so GL_FRONT_AND_BACK writes both.
        if ((m == &gl.front && face == GL_BACK) || (m == &gl.back && face == GL_FRONT)) {
            continue;
        }
        switch (pname) {
        case GL_AMBIENT:
            m->ambient = p;
            break;
        case GL_DIFFUSE:
            m->diffuse = p;
            break;
        case GL_SPECULAR:
            m->specular = p;
            break;
        case GL_EMISSION:
            m->emission = p;
            break;
        case GL_SHININESS:
            m->shininess = p[0];
            break;
        case GL_AMBIENT_AND_DIFFUSE:
            m->ambient = p;
            m->diffuse = p;
            break;
        default:
            break; // colour indexes: no colour-index mode here
        }
    }
}

// How many values a material name takes, so that a shininess given by pointer is read as one
// float.
int materialValues(GLenum pname) { return pname == GL_SHININESS ? 1 : 4; }

void lightModel(GLenum pname, const std::array<float, 4>& p)
{
    if (kept([=] { lightModel(pname, p); })) {
        return;
    }
    // The two switches arrive as floats like the rest, and anything but 0 turns them on.
    if (pname == GL_LIGHT_MODEL_AMBIENT) {
        gl.lights.sceneAmbient = p;
    } else if (pname == GL_LIGHT_MODEL_LOCAL_VIEWER) {
        gl.lights.localViewer = p[0] != 0;
    } else if (pname == GL_LIGHT_MODEL_TWO_SIDE) {
        gl.twoSide = p[0] != 0;
    }
}

void fogParameter(GLenum pname, const std::array<float, 4>& p)
{
    if (kept([=] { fogParameter(pname, p); })) {
        return;
    }
    switch (pname) {
    case GL_FOG_MODE: {
        // The mode travels as a float through the common form; GL's enums are small enough to come
        // back exact. A mode other than GL_LINEAR and GL_EXP2 is taken as GL_EXP.
        const auto mode = static_cast<GLenum>(p[0]);
        gl.fogParameters.mode = mode == GL_LINEAR ? ff::FogMode::Linear : mode == GL_EXP2 ? ff::FogMode::Exp2 : ff::FogMode::Exp;
        break;
    }
    case GL_FOG_DENSITY:
        gl.fogParameters.density = p[0];
        break;
    case GL_FOG_START:
        gl.fogParameters.start = p[0];
        break;
    case GL_FOG_END:
        gl.fogParameters.end = p[0];
        break;
    case GL_FOG_COLOR:
        std::copy(p.begin(), p.end(), gl.fogColour);
        break;
    default:
        break;
    }
}

// Integers as colours (GL 1.1's mapping) or as they are.
bool isColour(GLenum pname)
{
    // The names whose integer form covers the full integer range. Other names take the integer's
    // own value, as a position, an exponent or an enum must.
    return pname == GL_AMBIENT || pname == GL_DIFFUSE || pname == GL_SPECULAR || pname == GL_EMISSION || pname == GL_AMBIENT_AND_DIFFUSE ||
           pname == GL_LIGHT_MODEL_AMBIENT || pname == GL_FOG_COLOR || pname == GL_TEXTURE_ENV_COLOR;
}

// Up to four integers as floats, the rest 0. A GL_DIFFUSE component of 2147483647 becomes 1, while
// a GL_SHININESS of 50 stays 50.
std::array<float, 4> fromInts(GLenum pname, const GLint* params, int count)
{
    std::array<float, 4> p = {0, 0, 0, 0};
    for (int k = 0; k < count; ++k) {
        p[static_cast<std::size_t>(k)] = isColour(pname) ? signedNormal(params[k], 2147483647.0) : static_cast<float>(params[k]);
    }
    return p;
}

// Copies the caller's values into an array that a display list can keep. The count may not exceed
// four, the size of the array.
std::array<float, 4> fromFloats(const GLfloat* params, int count)
{
    std::array<float, 4> p = {0, 0, 0, 0};
    std::copy(params, params + count, p.begin());
    return p;
}

void texEnv(GLenum pname, const std::array<float, 4>& p)
{
    if (kept([=] { texEnv(pname, p); })) {
        return;
    }
    if (pname == GL_TEXTURE_ENV_MODE) {
        gl.raster[EnvMode] = p[0];
    } else if (pname == GL_TEXTURE_ENV_COLOR) {
        // Writes EnvRed to EnvAlpha in one copy, relying on those four fields being neighbours.
        std::copy(p.begin(), p.end(), &gl.raster[EnvRed]);
    }
}

void texParameter(GLenum pname, float value)
{
    if (kept([=] { texParameter(pname, value); })) {
        return;
    }
    // Parameters belong to the bound object, not to the context, so binding another texture brings
    // back that one's own.
    Texture& t = gl.textures[gl.boundTexture];
    auto param = static_cast<GLint>(value);
    if (param == GL_CLAMP) {
        param = GL_CLAMP_TO_EDGE; // WebGL has no border to clamp to
    }
    switch (pname) {
    case GL_TEXTURE_MIN_FILTER:
        t.minFilter = param;
        break;
    case GL_TEXTURE_MAG_FILTER:
        t.magFilter = param;
        break;
    case GL_TEXTURE_WRAP_S:
        t.wrapS = param;
        break;
    case GL_TEXTURE_WRAP_T:
        t.wrapT = param;
        break;
    default:
        return;
    }
    // Reached only for a name that was known, so that the page renews its copy only when something
    // was set.
    ++t.version;
}

// The base format an internal format names, and its components a texel.
GLenum baseFormat(GLint internal)
{
    // The numbers 1, 2 and 3 are GL 1.0's way of naming a format by its count of components; 4
    // falls to the default along with the RGBA formats.
    switch (internal) {
    case 1:
    case GL_LUMINANCE:
    case GL_LUMINANCE4:
    case GL_LUMINANCE8:
    case GL_LUMINANCE12:
    case GL_LUMINANCE16:
        return GL_LUMINANCE;
    case 2:
    case GL_LUMINANCE_ALPHA:
    case GL_LUMINANCE4_ALPHA4:
    case GL_LUMINANCE8_ALPHA8:
        return GL_LUMINANCE_ALPHA;
    case GL_ALPHA:
    case GL_ALPHA4:
    case GL_ALPHA8:
        return GL_ALPHA;
    case GL_INTENSITY:
    case GL_INTENSITY4:
    case GL_INTENSITY8:
        return GL_INTENSITY;
    case 3:
    case GL_RGB:
    case GL_R3_G3_B2:
    case GL_RGB4:
    case GL_RGB5:
    case GL_RGB8:
        return GL_RGB;
    default:
        return GL_RGBA;
    }
}

// The same count serves the client's pixel format and the texture's base format, so it sizes both
// sides of unpackInto.
int components(GLenum format)
{
    switch (format) {
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_INTENSITY:
        return 1;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
        return 3;
    default:
        return 4;
    }
}

// One pixel of client memory as RGBA in [0, 1].
std::array<float, 4> pixelAt(const unsigned char* at, GLenum format, GLenum type)
{
    const int n = components(format);
    float c[4];
    for (int k = 0; k < n; ++k) {
        // Floats are clamped here, so the later conversion to a byte cannot leave 0 to 255. The
        // other branch reads one byte to a component.
        if (type == GL_FLOAT) {
            float value;
            std::memcpy(&value, at + 4 * k, sizeof value);
            c[k] = clamp01(value);
        } else {
            c[k] = static_cast<float>(at[k]) / 255.0f;
        }
    }
    switch (format) {
    case GL_RED:
        return {c[0], 0, 0, 1};
    case GL_GREEN:
        return {0, c[0], 0, 1};
    case GL_BLUE:
        return {0, 0, c[0], 1};
    case GL_ALPHA:
        return {0, 0, 0, c[0]};
    case GL_LUMINANCE:
        // Luminance spreads over red, green and blue. Components a format lacks become 0 for a
        // colour and 1 for alpha, as in the GL_RED and GL_RGB cases.
        return {c[0], c[0], c[0], 1};
    case GL_LUMINANCE_ALPHA:
        return {c[0], c[0], c[0], c[1]};
    case GL_RGB:
        return {c[0], c[1], c[2], 1};
    default:
        return {c[0], c[1], c[2], c[3]};
    }
}

// Client pixels into the texture's own layout (WebGL's format of its base format).
void unpackInto(Texture& t, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels)
{
    // No data is allowed: texImage has already zeroed the texels, and the program fills them later
    // with glTexSubImage2D.
    if (pixels == nullptr) {
        return;
    }
    const int inSize = components(format) * (type == GL_FLOAT ? 4 : 1);
    const GLsizei rowBytes = width * inSize;
    // Rounds a row up to the unpack alignment: three RGB pixels are 9 bytes, and with an alignment
    // of 4 rows start 12 bytes apart. Ignoring this would shear such an image.
    const GLsizei stride = (rowBytes + gl.unpackAlignment - 1) / gl.unpackAlignment * gl.unpackAlignment;
    const int outSize = components(t.format);
    const auto* in = static_cast<const unsigned char*>(pixels);
    for (GLsizei row = 0; row < height; ++row) {
        for (GLsizei column = 0; column < width; ++column) {
            const std::array<float, 4> c = pixelAt(in + row * stride + column * inSize, format, type);
            // The texture's own rows are packed, so the place comes from its width and not from
            // the client's stride. The rectangle has to lie inside the texture; nothing checks it
            // here, so callers make sure of it first.
            unsigned char* out = &t.texels[offset((static_cast<long long>(yoffset + row) * t.width + xoffset + column) * outSize)];
            // Rounds to the nearest: 0.5 * 255 = 127.5 becomes 128. A byte that was divided by 255
            // comes back as itself.
            const auto byte = [](float value) { return static_cast<unsigned char>(std::lround(value * 255)); };
            switch (t.format) {
            case GL_ALPHA:
                out[0] = byte(c[3]);
                break;
            case GL_LUMINANCE:
            case GL_INTENSITY:
                // Luminance and intensity take the red component, as GL does, not an average of
                // the three.
                out[0] = byte(c[0]);
                break;
            case GL_LUMINANCE_ALPHA:
                out[0] = byte(c[0]);
                out[1] = byte(c[3]);
                break;
            default:
                // RGB writes three components and drops alpha; RGBA writes all four.
                for (int k = 0; k < outSize; ++k) {
                    out[k] = byte(c[k]);
                }
                break;
            }
        }
    }
}

void texImage(GLint level, GLint internal, GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels)
{
    if (level != 0 || width < 0 || height < 0) {
        return; // the smaller levels are made by the page from level 0
    }
    Texture& t = gl.textures[gl.boundTexture];
    t.width = width;
    t.height = height;
    t.format = baseFormat(internal);
    // The old image is dropped and the new one starts as zeros, so its size agrees with the width,
    // height and format even when no pixels follow.
    t.texels.assign(offset(static_cast<long long>(width) * height * components(t.format)), 0);
    unpackInto(t, 0, 0, width, height, format, type, pixels);
    ++t.version;
}

// A list's call with the client's memory copied, as GL copies it when it keeps the call.
void texImageKept(GLint level, GLint internal, GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels)
{
    // The size of a client row under the current alignment, needed because the copy keeps the
    // client's padding.
    const GLsizei rowBytes = width * components(format) * (type == GL_FLOAT ? 4 : 1);
    const GLsizei stride = (rowBytes + gl.unpackAlignment - 1) / gl.unpackAlignment * gl.unpackAlignment;
    std::vector<unsigned char> copy;
    if (pixels != nullptr) {
        const auto* from = static_cast<const unsigned char*>(pixels);
        copy.assign(from, from + static_cast<std::ptrdiff_t>(stride) * height);
    }
    // The copy's rows are padded for the alignment in force now, but the list may play back under
    // another. The recorded call therefore sets this one for the upload and puts back the one it
    // found.
    const GLint alignment = gl.unpackAlignment;
    const bool none = pixels == nullptr;
    if (kept([=] {
            const GLint saved = gl.unpackAlignment;
            gl.unpackAlignment = alignment;
            texImage(level, internal, width, height, format, type, none ? nullptr : copy.data());
            gl.unpackAlignment = saved;
        })) {
        return;
    }
    // Reached with no list open, or while one is compiled and executed; the caller's memory is
    // still valid then, so it is read directly.
    texImage(level, internal, width, height, format, type, pixels);
}

void bindTexture(GLuint name)
{
    if (kept([=] { bindTexture(name); })) {
        return;
    }
    gl.boundTexture = name;
    gl.textures[name]; // made on its first binding
    // Names need not come from glGenTextures. Moving the counter past this one keeps it from being
    // handed out later.
    gl.nextTexture = std::max(gl.nextTexture, name + 1);
}

void callList(GLuint list)
{
    if (kept([=] { callList(list); })) {
        return;
    }
    const auto found = gl.lists.find(list);
    // An unknown list is ignored without an error. The depth limit also stops a list that calls
    // itself, which would otherwise recurse without end.
    if (found == gl.lists.end() || gl.callDepth >= 64) {
        return; // GL's nesting limit is 64
    }
    ++gl.callDepth;
    // From here kept() lets calls through. Under GL_COMPILE_AND_EXECUTE this is what keeps the
    // inner calls out of the list being compiled, which holds just the callList recorded above.
    ++gl.replaying;
    const std::vector<std::function<void()>> calls = found->second; // a list may delete itself
    for (const auto& call : calls) {
        call();
    }
    --gl.replaying;
    --gl.callDepth;
}

// glGet: every value as doubles; the count of values, 0 for a name not known.
int values(GLenum pname, double* out)
{
    // Helpers that write a whole matrix or four floats and return the count. The caller's buffer
    // has to hold 16 doubles, the size of a matrix.
    const auto matrix = [&](const Matrix& m) {
        std::copy(m.begin(), m.end(), out);
        return 16;
    };
    const auto four = [&](const float* v) {
        std::copy(v, v + 4, out);
        return 4;
    };
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
        return matrix(gl.modelview.back());
    case GL_PROJECTION_MATRIX:
        return matrix(gl.projection.back());
    case GL_TEXTURE_MATRIX:
        return matrix(gl.textureMatrix.back());
    case GL_VIEWPORT:
        // Goes through viewport(), so that asking before any glViewport gives the window's size
        // and not zeros.
        std::copy(viewport(), viewport() + 4, out);
        return 4;
    case GL_DEPTH_RANGE:
        out[0] = gl.depthRange[0];
        out[1] = gl.depthRange[1];
        return 2;
    case GL_MATRIX_MODE:
        out[0] = gl.matrixMode;
        return 1;
    case GL_MODELVIEW_STACK_DEPTH:
        out[0] = static_cast<double>(gl.modelview.size());
        return 1;
    case GL_PROJECTION_STACK_DEPTH:
        out[0] = static_cast<double>(gl.projection.size());
        return 1;
    case GL_TEXTURE_STACK_DEPTH:
        out[0] = static_cast<double>(gl.textureMatrix.size());
        return 1;
    case GL_MAX_MODELVIEW_STACK_DEPTH:
        out[0] = 32;
        return 1;
    case GL_MAX_PROJECTION_STACK_DEPTH:
    case GL_MAX_TEXTURE_STACK_DEPTH:
        out[0] = 2;
        return 1;
    case GL_MAX_LIGHTS:
        out[0] = ff::maxLights;
        return 1;
    case GL_MAX_LIST_NESTING:
        out[0] = 64;
        return 1;
    case GL_MAX_TEXTURE_SIZE:
        out[0] = 2048;
        return 1;
    case GL_CURRENT_COLOR:
        return four(gl.colour);
    case GL_CURRENT_NORMAL:
        std::copy(gl.normal, gl.normal + 3, out);
        return 3;
    case GL_CURRENT_TEXTURE_COORDS:
        return four(gl.texCoord);
    case GL_CURRENT_RASTER_POSITION:
        return four(gl.rasterPosition);
    case GL_CURRENT_RASTER_COLOR:
        return four(gl.rasterColour);
    case GL_CURRENT_RASTER_TEXTURE_COORDS:
        return four(gl.rasterTexCoord);
    case GL_CURRENT_RASTER_DISTANCE:
        out[0] = gl.rasterDistance;
        return 1;
    case GL_CURRENT_RASTER_POSITION_VALID:
        out[0] = gl.rasterValid ? 1 : 0;
        return 1;
    case GL_COLOR_CLEAR_VALUE:
        return four(gl.clearColour);
    case GL_DEPTH_CLEAR_VALUE:
        out[0] = gl.clearDepth;
        return 1;
    case GL_FOG_COLOR:
        return four(gl.fogColour);
    case GL_LIGHT_MODEL_AMBIENT:
        return four(gl.lights.sceneAmbient.data());
    case GL_SHADE_MODEL:
        out[0] = gl.flat ? GL_FLAT : GL_SMOOTH;
        return 1;
    case GL_POINT_SIZE:
        out[0] = gl.raster[PointSize];
        return 1;
    case GL_LINE_WIDTH:
        out[0] = gl.raster[LineWidth];
        return 1;
    case GL_TEXTURE_BINDING_2D:
        out[0] = gl.boundTexture;
        return 1;
    case GL_LIST_INDEX:
        out[0] = gl.compiling;
        return 1;
    case GL_LIST_MODE:
        out[0] = gl.compiling != 0 ? gl.listMode : 0;
        return 1;
    case GL_UNPACK_ALIGNMENT:
        out[0] = gl.unpackAlignment;
        return 1;
    case GL_PACK_ALIGNMENT:
        out[0] = gl.packAlignment;
        return 1;
    case GL_RED_BITS:
    case GL_GREEN_BITS:
    case GL_BLUE_BITS:
        out[0] = 8;
        return 1;
    case GL_DEPTH_BITS:
        out[0] = 16;
        return 1;
    case GL_DOUBLEBUFFER:
        out[0] = 1;
        return 1;
    default:
        if (isEnabled(pname) || pname == GL_LIGHTING || pname == GL_DEPTH_TEST) {
            out[0] = isEnabled(pname) ? 1 : 0;
            return 1;
        }
        out[0] = 0;
        return 0;
    }
}

template <typename T> void getValues(GLenum pname, T* params, bool colours)
{
    double v[16];
    // On an unknown name n is 0: the error is recorded, the loop does nothing, and the caller's
    // memory is left as it was.
    const int n = values(pname, v);
    if (n == 0) {
        fail(GL_INVALID_ENUM);
    }
    const bool isColourValue = pname == GL_CURRENT_COLOR || pname == GL_CURRENT_RASTER_COLOR || pname == GL_COLOR_CLEAR_VALUE ||
                               pname == GL_FOG_COLOR || pname == GL_LIGHT_MODEL_AMBIENT;
    for (int i = 0; i < n; ++i) {
        if (colours && isColourValue) {
            // The inverse of the signed mapping, used for glGetIntegerv alone: a colour of 1 gives
            // (4294967295 - 1) / 2 = 2147483647. Other values are converted by a plain cast, so
            // fractions are cut off.
            params[i] = static_cast<T>(std::llround((v[i] * 4294967295.0 - 1) / 2));
        } else {
            params[i] = static_cast<T>(v[i]);
        }
    }
}

// Keeps the description only; nothing is read or checked until an element is drawn.
void clientArray(ClientArray& array, GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    array.size = size;
    array.type = type;
    array.stride = stride;
    array.pointer = pointer;
}

// Null for an array this GL does not have, which makes enabling or disabling it do nothing.
ClientArray* clientArrayOf(GLenum array)
{
    switch (array) {
    case GL_VERTEX_ARRAY:
        return &gl.vertexArray;
    case GL_NORMAL_ARRAY:
        return &gl.normalArray;
    case GL_COLOR_ARRAY:
        return &gl.colourArray;
    case GL_TEXTURE_COORD_ARRAY:
        return &gl.texCoordArray;
    default:
        return nullptr;
    }
}

// The i-th entry of a packed index array, its width given by the type; unsigned int is the default
// case.
GLint indexAt(GLenum type, const GLvoid* indices, GLsizei i)
{
    switch (type) {
    case GL_UNSIGNED_BYTE:
        return static_cast<const GLubyte*>(indices)[i];
    case GL_UNSIGNED_SHORT:
        return static_cast<const GLushort*>(indices)[i];
    default:
        return static_cast<GLint>(static_cast<const GLuint*>(indices)[i]);
    }
}

// The i-th entry as an unsigned name. Negative entries of the signed integer types wrap around,
// and so count backwards once glCallLists adds the base: with a base of 100, a byte of -1 names
// list 99.
GLuint listName(GLenum type, const GLvoid* lists, GLsizei i)
{
    switch (type) {
    case GL_BYTE:
        return static_cast<GLuint>(static_cast<const GLbyte*>(lists)[i]);
    case GL_UNSIGNED_BYTE:
        return static_cast<const GLubyte*>(lists)[i];
    case GL_SHORT:
        return static_cast<GLuint>(static_cast<const GLshort*>(lists)[i]);
    case GL_UNSIGNED_SHORT:
        return static_cast<const GLushort*>(lists)[i];
    case GL_INT:
        return static_cast<GLuint>(static_cast<const GLint*>(lists)[i]);
    case GL_FLOAT:
        return static_cast<GLuint>(static_cast<const GLfloat*>(lists)[i]);
    default:
        return static_cast<const GLuint*>(lists)[i];
    }
}

// Elements WebGL can draw as they are (filled, smoothly shaded, in one of
// its own modes): each distinct one through the vertex stage once, then
// drawn by index, as a mesh's shared corners are.
bool drawIndexed(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices)
{
    const bool webglMode = mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN || mode == GL_POINTS ||
                           mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
    // Each of these needs the ordinary way: a list must record its vertices, flat shading needs a
    // colour for each primitive, which shared vertices cannot carry, and other polygon modes need
    // the assembly step. An empty or already open draw goes there too, for its errors.
    if (!webglMode || gl.compiling != 0 || gl.inside || gl.flat || gl.polygonMode[0] != GL_FILL || gl.polygonMode[1] != GL_FILL ||
        count <= 0) {
        return false;
    }
    // Static so that its memory is used again from draw to draw; the contents are cleared each
    // time, because the arrays may have changed between draws.
    static std::vector<int> place; // by element: its vertex, or -1
    static std::vector<unsigned short> order;
    place.clear();
    order.clear();
    // Lets vertex() accept vertices without a begin(), which would also set a mode that is not
    // needed here.
    gl.inside = true;
    gl.vertices.clear();
    bool fits = true;
    for (GLsizei i = 0; i < count && fits; ++i) {
        const GLint which = indexAt(type, indices, i);
        const auto at = static_cast<std::size_t>(which);
        if (at >= place.size()) {
            place.resize(at + 1, -1);
        }
        // The first meeting of an element runs the vertex stage; later ones reuse its place.
        // Indices 0, 1, 2, 2, 1, 3 give four vertices and six entries in order. The -2 marks an
        // element that produced no vertex, as when no vertex array is in use.
        if (place[at] < 0) {
            const std::size_t before = gl.vertices.size();
            arrayElement(which);
            place[at] = gl.vertices.size() > before ? static_cast<int>(before) : -2;
        }
        // Stops the loop at the first element that cannot be drawn by index. What has been
        // gathered is then thrown away, the entry pushed below included.
        fits = place[at] != -2 && place[at] < 65536; // WebGL 1's indices are 16 bits
        order.push_back(static_cast<unsigned short>(place[at]));
    }
    gl.inside = false;
    if (fits && !gl.vertices.empty()) {
        const int* texture = boundTextureRecord();
        const std::array<float, RasterFields> state = drawState(texture, 0);
        orbitka_webgl_draw_indexed(static_cast<int>(mode), &gl.vertices[0].clip[0], static_cast<int>(gl.vertices.size()), order.data(),
                                   static_cast<int>(order.size()), state.data(), texture);
    }
    gl.vertices.clear();
    // False sends glDrawElements through the ordinary assembly from the start, which is why
    // nothing may be drawn above unless everything fitted.
    return fits;
}

} // namespace

extern "C" {

// The frame buffer.
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    if (kept([=] { glClearColor(red, green, blue, alpha); })) {
        return;
    }
    gl.clearColour[0] = clamp01(red);
    gl.clearColour[1] = clamp01(green);
    gl.clearColour[2] = clamp01(blue);
    gl.clearColour[3] = clamp01(alpha);
}
void glClearDepth(GLclampd depth)
{
    if (kept([=] { glClearDepth(depth); })) {
        return;
    }
    gl.clearDepth = clamp01(static_cast<float>(depth));
}
void glClear(GLbitfield mask)
{
    if (kept([=] { glClear(mask); })) {
        return;
    }
    const float* c = gl.clearColour;
    // Takes gl.raster as it stands, without drawState: scissor and write masks are held there
    // directly, and the fields drawState would add, fog and texturing, concern draws.
    orbitka_webgl_clear(c[0], c[1], c[2], c[3], gl.clearDepth, (mask & GL_COLOR_BUFFER_BIT) != 0 ? 1 : 0,
                        (mask & GL_DEPTH_BUFFER_BIT) != 0 ? 1 : 0, gl.raster.data());
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (kept([=] { glViewport(x, y, width, height); })) {
        return;
    }
    gl.viewport[0] = x;
    gl.viewport[1] = y;
    gl.viewport[2] = width;
    gl.viewport[3] = height;
    // From now on the program's viewport holds, and the window's size is not asked for again.
    gl.viewportKnown = true;
    orbitka_webgl_viewport(x, y, width, height);
}
void glDepthRange(GLclampd zNear, GLclampd zFar)
{
    if (kept([=] { glDepthRange(zNear, zFar); })) {
        return;
    }
    // Kept in two places that must agree: depthRange for the raster position's arithmetic, and the
    // raster fields for the page's draws.
    gl.depthRange[0] = clamp01(static_cast<float>(zNear));
    gl.depthRange[1] = clamp01(static_cast<float>(zFar));
    gl.raster[DepthNear] = gl.depthRange[0];
    gl.raster[DepthFar] = gl.depthRange[1];
}
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (kept([=] { glScissor(x, y, width, height); })) {
        return;
    }
    gl.raster[ScissorX] = static_cast<float>(x);
    gl.raster[ScissorY] = static_cast<float>(y);
    gl.raster[ScissorWidth] = static_cast<float>(width);
    gl.raster[ScissorHeight] = static_cast<float>(height);
}
void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
{
    // Packs the four flags into one number, so red and blue alone give 1 | 4 = 5.
    setRaster(ColourMask, static_cast<float>((red != 0 ? 1 : 0) | (green != 0 ? 2 : 0) | (blue != 0 ? 4 : 0) | (alpha != 0 ? 8 : 0)));
}
void glDepthMask(GLboolean flag) { setRaster(DepthMask, flag != 0 ? 1.0f : 0.0f); }
void glDepthFunc(GLenum func) { setRaster(DepthFunc, static_cast<float>(func)); }
void glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    // A list keeps this as two entries, one for each field.
    setRaster(BlendSource, static_cast<float>(sfactor));
    setRaster(BlendDestination, static_cast<float>(dfactor));
}
void glAlphaFunc(GLenum func, GLclampf ref)
{
    setRaster(AlphaFunc, static_cast<float>(func));
    setRaster(AlphaRef, clamp01(ref));
}
void glCullFace(GLenum mode) { setRaster(CullFace, static_cast<float>(mode)); }
void glFrontFace(GLenum mode) { setRaster(FrontFace, static_cast<float>(mode)); }
void glPointSize(GLfloat size) { setRaster(PointSize, size); }
void glLineWidth(GLfloat width) { setRaster(LineWidth, width); }
void glPolygonOffset(GLfloat factor, GLfloat units)
{
    setRaster(OffsetFactor, factor);
    setRaster(OffsetUnits, units);
}
void glPolygonMode(GLenum face, GLenum mode)
{
    if (kept([=] { glPolygonMode(face, mode); })) {
        return;
    }
    // Each side is set unless the face names the other one, so GL_FRONT_AND_BACK sets both.
    if (face != GL_BACK) {
        gl.polygonMode[0] = mode;
    }
    if (face != GL_FRONT) {
        gl.polygonMode[1] = mode;
    }
}
void glShadeModel(GLenum mode)
{
    if (kept([=] { glShadeModel(mode); })) {
        return;
    }
    // Read when a primitive is assembled, not for each vertex; any mode but GL_FLAT shades
    // smoothly.
    gl.flat = mode == GL_FLAT;
}
void glHint(GLenum /*target*/, GLenum /*mode*/) {} // hints bind no GL
void glFlush() {}
void glFinish() {}

void glEnable(GLenum cap) { setCap(cap, true); }
void glDisable(GLenum cap) { setCap(cap, false); }
GLboolean glIsEnabled(GLenum cap) { return isEnabled(cap) ? GL_TRUE : GL_FALSE; }

GLenum glGetError()
{
    // Reading clears the slot, so the next failure can be recorded. The call is not kept in a
    // list: like the other queries it answers at once.
    const GLenum error = gl.error;
    gl.error = GL_NO_ERROR;
    return error;
}

const GLubyte* glGetString(GLenum name)
{
    switch (name) {
    case GL_VENDOR:
        return reinterpret_cast<const GLubyte*>("Orbitka");
    case GL_RENDERER:
        return reinterpret_cast<const GLubyte*>("OpenGL 1.1 over WebGL");
    case GL_VERSION:
        return reinterpret_cast<const GLubyte*>("1.1");
    case GL_EXTENSIONS:
        return reinterpret_cast<const GLubyte*>("");
    default:
        fail(GL_INVALID_ENUM);
        return nullptr;
    }
}

void glGetDoublev(GLenum pname, GLdouble* params) { getValues(pname, params, false); }
void glGetFloatv(GLenum pname, GLfloat* params) { getValues(pname, params, false); }
// The one form that asks for colours to be scaled to the integer range; the float forms return
// them as they are.
void glGetIntegerv(GLenum pname, GLint* params) { getValues(pname, params, true); }
void glGetBooleanv(GLenum pname, GLboolean* params)
{
    double v[16];
    const int n = values(pname, v);
    for (int i = 0; i < n; ++i) {
        params[i] = v[i] != 0 ? GL_TRUE : GL_FALSE;
    }
}

void glGetLightfv(GLenum light, GLenum pname, GLfloat* params)
{
    if (light < GL_LIGHT0 || light >= GL_LIGHT0 + ff::maxLights) {
        fail(GL_INVALID_ENUM);
        return;
    }
    // Position and spot direction come back in eye space, as they were stored, and not as the
    // program passed them.
    const ff::Light& l = gl.lights.lights[light - GL_LIGHT0];
    switch (pname) {
    case GL_AMBIENT:
        std::copy(l.ambient.begin(), l.ambient.end(), params);
        break;
    case GL_DIFFUSE:
        std::copy(l.diffuse.begin(), l.diffuse.end(), params);
        break;
    case GL_SPECULAR:
        std::copy(l.specular.begin(), l.specular.end(), params);
        break;
    case GL_POSITION:
        std::copy(l.position.begin(), l.position.end(), params);
        break;
    case GL_SPOT_DIRECTION:
        std::copy(l.spotDirection.begin(), l.spotDirection.end(), params);
        break;
    case GL_SPOT_EXPONENT:
        params[0] = l.spotExponent;
        break;
    case GL_SPOT_CUTOFF:
        params[0] = l.spotCutoff;
        break;
    case GL_CONSTANT_ATTENUATION:
        params[0] = l.constantAttenuation;
        break;
    case GL_LINEAR_ATTENUATION:
        params[0] = l.linearAttenuation;
        break;
    case GL_QUADRATIC_ATTENUATION:
        params[0] = l.quadraticAttenuation;
        break;
    default:
        fail(GL_INVALID_ENUM);
        break;
    }
}

void glGetMaterialfv(GLenum face, GLenum pname, GLfloat* params)
{
    // Only GL_BACK reads the back material; any other face reads the front.
    const ff::Material& m = face == GL_BACK ? gl.back : gl.front;
    switch (pname) {
    case GL_AMBIENT:
        std::copy(m.ambient.begin(), m.ambient.end(), params);
        break;
    case GL_DIFFUSE:
        std::copy(m.diffuse.begin(), m.diffuse.end(), params);
        break;
    case GL_SPECULAR:
        std::copy(m.specular.begin(), m.specular.end(), params);
        break;
    case GL_EMISSION:
        std::copy(m.emission.begin(), m.emission.end(), params);
        break;
    case GL_SHININESS:
        params[0] = m.shininess;
        break;
    default:
        fail(GL_INVALID_ENUM);
        break;
    }
}

void glPixelStorei(GLenum pname, GLint param)
{
    // Other values leave the alignment as it was. The stride calculations divide by it, so it has
    // to stay nonzero.
    if (pname == GL_UNPACK_ALIGNMENT && (param == 1 || param == 2 || param == 4 || param == 8)) {
        gl.unpackAlignment = param;
    } else if (pname == GL_PACK_ALIGNMENT && (param == 1 || param == 2 || param == 4 || param == 8)) {
        gl.packAlignment = param;
    }
}
void glPixelStoref(GLenum pname, GLfloat param) { glPixelStorei(pname, static_cast<GLint>(param)); }
// The pixel store alone: what GLUT's bitmap fonts save around glBitmap.
void glPushClientAttrib(GLbitfield /*mask*/)
{
    gl.clientAlignments.push_back(gl.unpackAlignment);
    gl.clientAlignments.push_back(gl.packAlignment);
}
void glPopClientAttrib()
{
    // Takes the pair off in the reverse of the order in which it was pushed, pack first. With
    // nothing saved, both alignments stay as they are.
    if (gl.clientAlignments.size() >= 2) {
        gl.packAlignment = gl.clientAlignments.back();
        gl.clientAlignments.pop_back();
        gl.unpackAlignment = gl.clientAlignments.back();
        gl.clientAlignments.pop_back();
    }
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels)
{
    if (width <= 0 || height <= 0 || (format != GL_RGB && format != GL_RGBA) || (type != GL_UNSIGNED_BYTE && type != GL_FLOAT)) {
        fail(GL_INVALID_ENUM);
        return;
    }
    // The page gives RGBA bytes whatever was asked for, so they are read into a buffer and
    // converted from there.
    std::vector<unsigned char> rgba(offset(static_cast<long long>(width) * height * 4));
    orbitka_webgl_read(x, y, width, height, rgba.data());
    const int n = format == GL_RGB ? 3 : 4;
    const int size = type == GL_FLOAT ? 4 : 1;
    // Rows are padded to the pack alignment: three RGB byte pixels take 9 bytes, so with an
    // alignment of 4 rows start 12 bytes apart. The padding bytes themselves are not written.
    const GLsizei stride = (width * n * size + gl.packAlignment - 1) / gl.packAlignment * gl.packAlignment;
    auto* out = static_cast<unsigned char*>(pixels);
    for (GLsizei row = 0; row < height; ++row) {
        for (GLsizei column = 0; column < width; ++column) {
            for (int k = 0; k < n; ++k) {
                const unsigned char value = rgba[offset((static_cast<long long>(row) * width + column) * 4 + k)];
                unsigned char* at = out + row * stride + (column * n + k) * size;
                if (type == GL_FLOAT) {
                    const float f = static_cast<float>(value) / 255.0f;
                    // Copied bytewise, since an alignment of 1 or 2 lets a row of floats start at
                    // an address unfit for a float.
                    std::memcpy(at, &f, sizeof f);
                } else {
                    *at = value;
                }
            }
        }
    }
}

// The matrices.
void glMatrixMode(GLenum mode)
{
    if (kept([=] { glMatrixMode(mode); })) {
        return;
    }
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) {
        fail(GL_INVALID_ENUM);
        return;
    }
    gl.matrixMode = mode;
}
void glLoadIdentity() { loadMatrix(ff::identity); }
void glLoadMatrixf(const GLfloat* m) { loadMatrix(toMatrix(m)); }
void glLoadMatrixd(const GLdouble* m) { loadMatrix(toMatrix(m)); }
void glMultMatrixf(const GLfloat* m) { multMatrix(toMatrix(m)); }
void glMultMatrixd(const GLdouble* m) { multMatrix(toMatrix(m)); }
void glPushMatrix()
{
    if (kept([] { glPushMatrix(); })) {
        return;
    }
    if (stack().size() >= stackLimit()) {
        fail(GL_STACK_OVERFLOW);
        return;
    }
    // The new top equals the old one, so the cached normal matrix still holds and changed() is not
    // needed.
    stack().push_back(current());
}
void glPopMatrix()
{
    if (kept([] { glPopMatrix(); })) {
        return;
    }
    // The last matrix stays, because the rest of the code takes back() without checking.
    if (stack().size() <= 1) {
        fail(GL_STACK_UNDERFLOW);
        return;
    }
    stack().pop_back();
    // The matrix uncovered by the pop may differ from the one removed, so the cached normals have
    // to be worked out again.
    changed();
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { multMatrix(ff::translation(x, y, z)); }
void glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    multMatrix(ff::translation(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) { multMatrix(ff::scaling(x, y, z)); }
void glScaled(GLdouble x, GLdouble y, GLdouble z)
{
    multMatrix(ff::scaling(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { multMatrix(ff::rotation(angle, x, y, z)); }
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z)
{
    multMatrix(ff::rotation(static_cast<float>(angle), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
}
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    // Equal bounds would divide by zero in the matrix. The test comes before multMatrix, so a bad
    // call reports its error at once and leaves nothing in a list.
    if (left == right || bottom == top || zNear == zFar) {
        fail(GL_INVALID_VALUE);
        return;
    }
    multMatrix(ff::ortho(left, right, bottom, top, zNear, zFar));
}
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    // As for glOrtho, and both distances must be positive as well, because the perspective
    // division needs the near plane in front of the eye.
    if (zNear <= 0 || zFar <= 0 || left == right || bottom == top || zNear == zFar) {
        fail(GL_INVALID_VALUE);
        return;
    }
    multMatrix(ff::frustum(left, right, bottom, top, zNear, zFar));
}

// Immediate mode.
void glBegin(GLenum mode) { begin(mode); }
void glEnd() { end(); }

// The glVertex forms all end in vertex(), with a missing z as 0 and a missing w as 1. Integers
// keep their own values here, unlike those of glColor and glNormal.
void glVertex2s(GLshort x, GLshort y) { vertex(x, y, 0, 1); }
void glVertex2i(GLint x, GLint y) { vertex(static_cast<float>(x), static_cast<float>(y), 0, 1); }
void glVertex2f(GLfloat x, GLfloat y) { vertex(x, y, 0, 1); }
void glVertex2d(GLdouble x, GLdouble y) { vertex(static_cast<float>(x), static_cast<float>(y), 0, 1); }
void glVertex3s(GLshort x, GLshort y, GLshort z) { vertex(x, y, z, 1); }
void glVertex3i(GLint x, GLint y, GLint z) { vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { vertex(x, y, z, 1); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) { vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1); }
void glVertex4s(GLshort x, GLshort y, GLshort z, GLshort w) { vertex(x, y, z, w); }
void glVertex4i(GLint x, GLint y, GLint z, GLint w)
{
    vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w));
}
void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) { vertex(x, y, z, w); }
void glVertex4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w)
{
    vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w));
}
// The pointer forms read their values straight away, so the program may reuse its array after the
// call, even while a list is compiled.
void glVertex2sv(const GLshort* v) { glVertex2s(v[0], v[1]); }
void glVertex2iv(const GLint* v) { glVertex2i(v[0], v[1]); }
void glVertex2fv(const GLfloat* v) { glVertex2f(v[0], v[1]); }
void glVertex2dv(const GLdouble* v) { glVertex2d(v[0], v[1]); }
void glVertex3sv(const GLshort* v) { glVertex3s(v[0], v[1], v[2]); }
void glVertex3iv(const GLint* v) { glVertex3i(v[0], v[1], v[2]); }
void glVertex3fv(const GLfloat* v) { glVertex3f(v[0], v[1], v[2]); }
void glVertex3dv(const GLdouble* v) { glVertex3d(v[0], v[1], v[2]); }
void glVertex4sv(const GLshort* v) { glVertex4s(v[0], v[1], v[2], v[3]); }
void glVertex4iv(const GLint* v) { glVertex4i(v[0], v[1], v[2], v[3]); }
void glVertex4fv(const GLfloat* v) { glVertex4f(v[0], v[1], v[2], v[3]); }
void glVertex4dv(const GLdouble* v) { glVertex4d(v[0], v[1], v[2], v[3]); }

// Integer colours are scaled by the range of their type, so 127 here, 255 in glColor3ub and 1.0 in
// glColor3f all mean full intensity. The three-component forms set alpha to 1.
void glColor3b(GLbyte r, GLbyte g, GLbyte b) { colour(signedNormal(r, 127), signedNormal(g, 127), signedNormal(b, 127), 1); }
void glColor3s(GLshort r, GLshort g, GLshort b) { colour(signedNormal(r, 32767), signedNormal(g, 32767), signedNormal(b, 32767), 1); }
void glColor3i(GLint r, GLint g, GLint b)
{
    colour(signedNormal(r, 2147483647.0), signedNormal(g, 2147483647.0), signedNormal(b, 2147483647.0), 1);
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { colour(r, g, b, 1); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b) { colour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1); }
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) { colour(unsignedNormal(r, 255), unsignedNormal(g, 255), unsignedNormal(b, 255), 1); }
void glColor3us(GLushort r, GLushort g, GLushort b)
{
    colour(unsignedNormal(r, 65535), unsignedNormal(g, 65535), unsignedNormal(b, 65535), 1);
}
void glColor3ui(GLuint r, GLuint g, GLuint b)
{
    colour(unsignedNormal(r, 4294967295.0), unsignedNormal(g, 4294967295.0), unsignedNormal(b, 4294967295.0), 1);
}
void glColor4b(GLbyte r, GLbyte g, GLbyte b, GLbyte a)
{
    colour(signedNormal(r, 127), signedNormal(g, 127), signedNormal(b, 127), signedNormal(a, 127));
}
void glColor4s(GLshort r, GLshort g, GLshort b, GLshort a)
{
    colour(signedNormal(r, 32767), signedNormal(g, 32767), signedNormal(b, 32767), signedNormal(a, 32767));
}
void glColor4i(GLint r, GLint g, GLint b, GLint a)
{
    colour(signedNormal(r, 2147483647.0), signedNormal(g, 2147483647.0), signedNormal(b, 2147483647.0), signedNormal(a, 2147483647.0));
}
// Floats are stored without clamping; shade() clamps them when the vertex is unlit, and a material
// that follows the colour receives them as they are.
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { colour(r, g, b, a); }
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a)
{
    colour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    colour(unsignedNormal(r, 255), unsignedNormal(g, 255), unsignedNormal(b, 255), unsignedNormal(a, 255));
}
void glColor4us(GLushort r, GLushort g, GLushort b, GLushort a)
{
    colour(unsignedNormal(r, 65535), unsignedNormal(g, 65535), unsignedNormal(b, 65535), unsignedNormal(a, 65535));
}
void glColor4ui(GLuint r, GLuint g, GLuint b, GLuint a)
{
    colour(unsignedNormal(r, 4294967295.0), unsignedNormal(g, 4294967295.0), unsignedNormal(b, 4294967295.0),
           unsignedNormal(a, 4294967295.0));
}
void glColor3bv(const GLbyte* v) { glColor3b(v[0], v[1], v[2]); }
void glColor3sv(const GLshort* v) { glColor3s(v[0], v[1], v[2]); }
void glColor3iv(const GLint* v) { glColor3i(v[0], v[1], v[2]); }
void glColor3fv(const GLfloat* v) { glColor3f(v[0], v[1], v[2]); }
void glColor3dv(const GLdouble* v) { glColor3d(v[0], v[1], v[2]); }
void glColor3ubv(const GLubyte* v) { glColor3ub(v[0], v[1], v[2]); }
void glColor3usv(const GLushort* v) { glColor3us(v[0], v[1], v[2]); }
void glColor3uiv(const GLuint* v) { glColor3ui(v[0], v[1], v[2]); }
void glColor4bv(const GLbyte* v) { glColor4b(v[0], v[1], v[2], v[3]); }
void glColor4sv(const GLshort* v) { glColor4s(v[0], v[1], v[2], v[3]); }
void glColor4iv(const GLint* v) { glColor4i(v[0], v[1], v[2], v[3]); }
void glColor4fv(const GLfloat* v) { glColor4f(v[0], v[1], v[2], v[3]); }
void glColor4dv(const GLdouble* v) { glColor4d(v[0], v[1], v[2], v[3]); }
void glColor4ubv(const GLubyte* v) { glColor4ub(v[0], v[1], v[2], v[3]); }
void glColor4usv(const GLushort* v) { glColor4us(v[0], v[1], v[2], v[3]); }
void glColor4uiv(const GLuint* v) { glColor4ui(v[0], v[1], v[2], v[3]); }

// Integer normals are scaled like signed colours, so that 127 stands for a length of 1 along the
// axis.
void glNormal3b(GLbyte x, GLbyte y, GLbyte z) { normal(signedNormal(x, 127), signedNormal(y, 127), signedNormal(z, 127)); }
void glNormal3s(GLshort x, GLshort y, GLshort z) { normal(signedNormal(x, 32767), signedNormal(y, 32767), signedNormal(z, 32767)); }
void glNormal3i(GLint x, GLint y, GLint z)
{
    normal(signedNormal(x, 2147483647.0), signedNormal(y, 2147483647.0), signedNormal(z, 2147483647.0));
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { normal(x, y, z); }
void glNormal3d(GLdouble x, GLdouble y, GLdouble z) { normal(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)); }
void glNormal3bv(const GLbyte* v) { glNormal3b(v[0], v[1], v[2]); }
void glNormal3sv(const GLshort* v) { glNormal3s(v[0], v[1], v[2]); }
void glNormal3iv(const GLint* v) { glNormal3i(v[0], v[1], v[2]); }
void glNormal3fv(const GLfloat* v) { glNormal3f(v[0], v[1], v[2]); }
void glNormal3dv(const GLdouble* v) { glNormal3d(v[0], v[1], v[2]); }

// The glTexCoord forms all end in texCoord(), a missing t or r being 0 and a missing q 1. Integers
// are not scaled: glTexCoord2i(1, 1) is the texture's far corner.
void glTexCoord1s(GLshort s) { texCoord(s, 0, 0, 1); }
void glTexCoord1i(GLint s) { texCoord(static_cast<float>(s), 0, 0, 1); }
void glTexCoord1f(GLfloat s) { texCoord(s, 0, 0, 1); }
void glTexCoord1d(GLdouble s) { texCoord(static_cast<float>(s), 0, 0, 1); }
void glTexCoord2s(GLshort s, GLshort t) { texCoord(s, t, 0, 1); }
void glTexCoord2i(GLint s, GLint t) { texCoord(static_cast<float>(s), static_cast<float>(t), 0, 1); }
void glTexCoord2f(GLfloat s, GLfloat t) { texCoord(s, t, 0, 1); }
void glTexCoord2d(GLdouble s, GLdouble t) { texCoord(static_cast<float>(s), static_cast<float>(t), 0, 1); }
void glTexCoord3s(GLshort s, GLshort t, GLshort r) { texCoord(s, t, r, 1); }
void glTexCoord3i(GLint s, GLint t, GLint r) { texCoord(static_cast<float>(s), static_cast<float>(t), static_cast<float>(r), 1); }
void glTexCoord3f(GLfloat s, GLfloat t, GLfloat r) { texCoord(s, t, r, 1); }
void glTexCoord3d(GLdouble s, GLdouble t, GLdouble r) { texCoord(static_cast<float>(s), static_cast<float>(t), static_cast<float>(r), 1); }
void glTexCoord4s(GLshort s, GLshort t, GLshort r, GLshort q) { texCoord(s, t, r, q); }
void glTexCoord4i(GLint s, GLint t, GLint r, GLint q)
{
    texCoord(static_cast<float>(s), static_cast<float>(t), static_cast<float>(r), static_cast<float>(q));
}
void glTexCoord4f(GLfloat s, GLfloat t, GLfloat r, GLfloat q) { texCoord(s, t, r, q); }
void glTexCoord4d(GLdouble s, GLdouble t, GLdouble r, GLdouble q)
{
    texCoord(static_cast<float>(s), static_cast<float>(t), static_cast<float>(r), static_cast<float>(q));
}
void glTexCoord1sv(const GLshort* v) { glTexCoord1s(v[0]); }
void glTexCoord1iv(const GLint* v) { glTexCoord1i(v[0]); }
void glTexCoord1fv(const GLfloat* v) { glTexCoord1f(v[0]); }
void glTexCoord1dv(const GLdouble* v) { glTexCoord1d(v[0]); }
void glTexCoord2sv(const GLshort* v) { glTexCoord2s(v[0], v[1]); }
void glTexCoord2iv(const GLint* v) { glTexCoord2i(v[0], v[1]); }
void glTexCoord2fv(const GLfloat* v) { glTexCoord2f(v[0], v[1]); }
void glTexCoord2dv(const GLdouble* v) { glTexCoord2d(v[0], v[1]); }
void glTexCoord3sv(const GLshort* v) { glTexCoord3s(v[0], v[1], v[2]); }
void glTexCoord3iv(const GLint* v) { glTexCoord3i(v[0], v[1], v[2]); }
void glTexCoord3fv(const GLfloat* v) { glTexCoord3f(v[0], v[1], v[2]); }
void glTexCoord3dv(const GLdouble* v) { glTexCoord3d(v[0], v[1], v[2]); }
void glTexCoord4sv(const GLshort* v) { glTexCoord4s(v[0], v[1], v[2], v[3]); }
void glTexCoord4iv(const GLint* v) { glTexCoord4i(v[0], v[1], v[2], v[3]); }
void glTexCoord4fv(const GLfloat* v) { glTexCoord4f(v[0], v[1], v[2], v[3]); }
void glTexCoord4dv(const GLdouble* v) { glTexCoord4d(v[0], v[1], v[2], v[3]); }

// A rectangle: a polygon of its four corners, counter-clockwise from (x1, y1).
void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2)
{
    // Built from the recordable calls, so a list keeps six entries and plays them back under the
    // state of that time. Swapping just one pair of coordinates reverses the winding and so the
    // side that faces the viewer.
    begin(GL_POLYGON);
    vertex(x1, y1, 0, 1);
    vertex(x2, y1, 0, 1);
    vertex(x2, y2, 0, 1);
    vertex(x1, y2, 0, 1);
    end();
}
void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2)
{
    glRectf(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}
void glRecti(GLint x1, GLint y1, GLint x2, GLint y2)
{
    glRectf(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}
void glRects(GLshort x1, GLshort y1, GLshort x2, GLshort y2) { glRectf(x1, y1, x2, y2); }
void glRectfv(const GLfloat* v1, const GLfloat* v2) { glRectf(v1[0], v1[1], v2[0], v2[1]); }
void glRectdv(const GLdouble* v1, const GLdouble* v2) { glRectd(v1[0], v1[1], v2[0], v2[1]); }
void glRectiv(const GLint* v1, const GLint* v2) { glRecti(v1[0], v1[1], v2[0], v2[1]); }
void glRectsv(const GLshort* v1, const GLshort* v2) { glRects(v1[0], v1[1], v2[0], v2[1]); }

// Lights, materials, fog.
void glLightf(GLenum light, GLenum pname, GLfloat param) { ::light(light, pname, {param, 0, 0, 0}); }
// The scalar forms place their value first and pad with zeros, as light() reads p[0] for these
// names. The leading :: is needed because the parameter named light hides the function.
void glLighti(GLenum light, GLenum pname, GLint param) { ::light(light, pname, {static_cast<float>(param), 0, 0, 0}); }
void glLightfv(GLenum light, GLenum pname, const GLfloat* params) { ::light(light, pname, fromFloats(params, lightValues(pname))); }
void glLightiv(GLenum light, GLenum pname, const GLint* params) { ::light(light, pname, fromInts(pname, params, lightValues(pname))); }
void glMaterialf(GLenum face, GLenum pname, GLfloat param) { material(face, pname, {param, 0, 0, 0}); }
void glMateriali(GLenum face, GLenum pname, GLint param) { material(face, pname, {static_cast<float>(param), 0, 0, 0}); }
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params) { material(face, pname, fromFloats(params, materialValues(pname))); }
void glMaterialiv(GLenum face, GLenum pname, const GLint* params) { material(face, pname, fromInts(pname, params, materialValues(pname))); }
void glLightModelf(GLenum pname, GLfloat param) { lightModel(pname, {param, 0, 0, 0}); }
void glLightModeli(GLenum pname, GLint param) { lightModel(pname, {static_cast<float>(param), 0, 0, 0}); }
// Reads four values for the ambient colour and one for the switches, so that a pointer to a single
// float is enough for those.
void glLightModelfv(GLenum pname, const GLfloat* params) { lightModel(pname, fromFloats(params, pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1)); }
void glLightModeliv(GLenum pname, const GLint* params)
{
    lightModel(pname, fromInts(pname, params, pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1));
}
void glColorMaterial(GLenum face, GLenum mode)
{
    if (kept([=] { glColorMaterial(face, mode); })) {
        return;
    }
    gl.colorMaterialFace = face;
    gl.colorMaterialMode = mode;
    // The chosen property takes the current colour now if GL_COLOR_MATERIAL is on; otherwise this
    // does nothing until it is enabled.
    followColour();
}
void glFogf(GLenum pname, GLfloat param) { fogParameter(pname, {param, 0, 0, 0}); }
void glFogi(GLenum pname, GLint param) { fogParameter(pname, {static_cast<float>(param), 0, 0, 0}); }
void glFogfv(GLenum pname, const GLfloat* params) { fogParameter(pname, fromFloats(params, pname == GL_FOG_COLOR ? 4 : 1)); }
void glFogiv(GLenum pname, const GLint* params) { fogParameter(pname, fromInts(pname, params, pname == GL_FOG_COLOR ? 4 : 1)); }

// The raster position and bitmaps.
void glRasterPos2s(GLshort x, GLshort y) { rasterPos(x, y, 0, 1); }
// The glRasterPos forms fill in z as 0 and w as 1, like glVertex, and take integers at their own
// value.
void glRasterPos2i(GLint x, GLint y) { rasterPos(static_cast<float>(x), static_cast<float>(y), 0, 1); }
void glRasterPos2f(GLfloat x, GLfloat y) { rasterPos(x, y, 0, 1); }
void glRasterPos2d(GLdouble x, GLdouble y) { rasterPos(static_cast<float>(x), static_cast<float>(y), 0, 1); }
void glRasterPos3s(GLshort x, GLshort y, GLshort z) { rasterPos(x, y, z, 1); }
void glRasterPos3i(GLint x, GLint y, GLint z) { rasterPos(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1); }
void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z) { rasterPos(x, y, z, 1); }
void glRasterPos3d(GLdouble x, GLdouble y, GLdouble z)
{
    rasterPos(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1);
}
void glRasterPos4s(GLshort x, GLshort y, GLshort z, GLshort w) { rasterPos(x, y, z, w); }
void glRasterPos4i(GLint x, GLint y, GLint z, GLint w)
{
    rasterPos(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w));
}
void glRasterPos4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) { rasterPos(x, y, z, w); }
void glRasterPos4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w)
{
    rasterPos(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w));
}
void glRasterPos2sv(const GLshort* v) { glRasterPos2s(v[0], v[1]); }
void glRasterPos2iv(const GLint* v) { glRasterPos2i(v[0], v[1]); }
void glRasterPos2fv(const GLfloat* v) { glRasterPos2f(v[0], v[1]); }
void glRasterPos2dv(const GLdouble* v) { glRasterPos2d(v[0], v[1]); }
void glRasterPos3sv(const GLshort* v) { glRasterPos3s(v[0], v[1], v[2]); }
void glRasterPos3iv(const GLint* v) { glRasterPos3i(v[0], v[1], v[2]); }
void glRasterPos3fv(const GLfloat* v) { glRasterPos3f(v[0], v[1], v[2]); }
void glRasterPos3dv(const GLdouble* v) { glRasterPos3d(v[0], v[1], v[2]); }
void glRasterPos4sv(const GLshort* v) { glRasterPos4s(v[0], v[1], v[2], v[3]); }
void glRasterPos4iv(const GLint* v) { glRasterPos4i(v[0], v[1], v[2], v[3]); }
void glRasterPos4fv(const GLfloat* v) { glRasterPos4f(v[0], v[1], v[2], v[3]); }
void glRasterPos4dv(const GLdouble* v) { glRasterPos4d(v[0], v[1], v[2], v[3]); }

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bits)
{
    std::vector<unsigned char> copy;
    // The bits are copied here, before bitmap() may record the call, since the alignment and the
    // caller's memory count as they are now. With no bits the copy stays empty.
    if (bits != nullptr && width > 0 && height > 0) {
        const GLsizei rowBytes = (width + 7) / 8;
        const GLsizei stride = (rowBytes + gl.unpackAlignment - 1) / gl.unpackAlignment * gl.unpackAlignment;
        // Repacked a byte aligned, as a list keeps it.
        for (GLsizei row = 0; row < height; ++row) {
            // Drops the row padding: ten pixels need 2 bytes, but with an alignment of 4 rows
            // start 4 bytes apart. bitmap() relies on rows of exactly (width + 7) / 8 bytes.
            copy.insert(copy.end(), bits + row * stride, bits + row * stride + rowBytes);
        }
    }
    // An empty copy becomes a bitmap of 0 by 0, which draws nothing but still moves the raster
    // position.
    bitmap(copy.empty() ? 0 : width, copy.empty() ? 0 : height, xorig, yorig, xmove, ymove, copy);
}

// Textures.
void glGenTextures(GLsizei n, GLuint* textures)
{
    for (GLsizei i = 0; i < n; ++i) {
        // Skips names already in use. The object is made only when it is first bound, so
        // glIsTexture says no to a fresh name until then.
        while (gl.textures.count(gl.nextTexture) != 0) {
            ++gl.nextTexture;
        }
        textures[i] = gl.nextTexture++;
    }
}
void glDeleteTextures(GLsizei n, const GLuint* textures)
{
    for (GLsizei i = 0; i < n; ++i) {
        // Name 0 is the default texture and stays. Deleting the bound texture goes back to it, so
        // that boundTexture does not name an object that is gone.
        if (textures[i] != 0) {
            gl.textures.erase(textures[i]);
            if (gl.boundTexture == textures[i]) {
                gl.boundTexture = 0;
            }
        }
    }
}
GLboolean glIsTexture(GLuint texture) { return texture != 0 && gl.textures.count(texture) != 0 ? GL_TRUE : GL_FALSE; }
void glBindTexture(GLenum target, GLuint texture)
{
    // Two-dimensional textures are the only kind here; another target leaves the binding alone.
    if (target == GL_TEXTURE_2D) {
        bindTexture(texture);
    }
}
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint /*border*/, GLenum format,
                  GLenum type, const GLvoid* pixels)
{
    if (target == GL_TEXTURE_2D) {
        texImageKept(level, internalFormat, width, height, format, type, pixels);
    }
}
void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type,
                     const GLvoid* pixels)
{
    Texture& t = gl.textures[gl.boundTexture];
    // The rectangle must lie within the existing image, because unpackInto writes without
    // checking. A texture without an image has a size of 0 by 0 and so refuses any rectangle with
    // an area.
    if (target != GL_TEXTURE_2D || level != 0 || xoffset < 0 || yoffset < 0 || xoffset + width > t.width || yoffset + height > t.height) {
        fail(GL_INVALID_VALUE);
        return;
    }
    unpackInto(t, xoffset, yoffset, width, height, format, type, pixels);
    // Tells the page to upload again; the texels changed in place, under the same name and size.
    ++t.version;
}
void glTexParameterf(GLenum /*target*/, GLenum pname, GLfloat param) { texParameter(pname, param); }
void glTexParameteri(GLenum /*target*/, GLenum pname, GLint param) { texParameter(pname, static_cast<float>(param)); }
void glTexParameterfv(GLenum /*target*/, GLenum pname, const GLfloat* params) { texParameter(pname, params[0]); }
void glTexParameteriv(GLenum /*target*/, GLenum pname, const GLint* params) { texParameter(pname, static_cast<float>(params[0])); }
void glTexEnvf(GLenum /*target*/, GLenum pname, GLfloat param) { texEnv(pname, {param, 0, 0, 0}); }
void glTexEnvi(GLenum /*target*/, GLenum pname, GLint param) { texEnv(pname, {static_cast<float>(param), 0, 0, 0}); }
void glTexEnvfv(GLenum /*target*/, GLenum pname, const GLfloat* params)
{
    texEnv(pname, fromFloats(params, pname == GL_TEXTURE_ENV_COLOR ? 4 : 1));
}
void glTexEnviv(GLenum /*target*/, GLenum pname, const GLint* params)
{
    texEnv(pname, fromInts(pname, params, pname == GL_TEXTURE_ENV_COLOR ? 4 : 1));
}

// Display lists.
GLuint glGenLists(GLsizei range)
{
    if (range <= 0) {
        return 0;
    }
    // The names form one consecutive run from first. nextList lies past every name that glNewList
    // or this function has used, so the run is free.
    const GLuint first = gl.nextList;
    for (GLsizei i = 0; i < range; ++i) {
        // The empty entry makes glIsList true at once, and calling the list before it is filled
        // does nothing.
        gl.lists[first + static_cast<GLuint>(i)]; // reserved, empty
    }
    gl.nextList += static_cast<GLuint>(range);
    return first;
}
void glNewList(GLuint list, GLenum mode)
{
    if (list == 0 || gl.compiling != 0 || (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE)) {
        fail(list == 0 ? GL_INVALID_VALUE : gl.compiling != 0 ? GL_INVALID_OPERATION : GL_INVALID_ENUM);
        return;
    }
    // From here recordable calls go into compiled. The stored list under this name is not touched
    // until glEndList, so calling it meanwhile plays the old one.
    gl.compiling = list;
    gl.listMode = mode;
    gl.compiled.clear();
    // Keeps glGenLists from handing out a name the program chose for itself.
    gl.nextList = std::max(gl.nextList, list + 1);
}
void glEndList()
{
    if (gl.compiling == 0) {
        fail(GL_INVALID_OPERATION);
        return;
    }
    gl.lists[gl.compiling] = std::move(gl.compiled);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly for the next
    // list.
    gl.compiled.clear();
    gl.compiling = 0;
}
void glCallList(GLuint list) { callList(list); }
void glCallLists(GLsizei n, GLenum type, const GLvoid* lists)
{
    for (GLsizei i = 0; i < n; ++i) {
        // A string is drawn this way: with a base of 1000 and unsigned bytes, the character code
        // 65 calls list 1065. Each name is a callList of its own, so one without a list is skipped
        // and the rest still run.
        callList(gl.listBase + listName(type, lists, i));
    }
}
void glListBase(GLuint base) { gl.listBase = base; }
void glDeleteLists(GLuint list, GLsizei range)
{
    for (GLsizei i = 0; i < range; ++i) {
        // Erasing a name that has no list does nothing, so a range may contain gaps.
        gl.lists.erase(list + static_cast<GLuint>(i));
    }
}
GLboolean glIsList(GLuint list) { return gl.lists.count(list) != 0 ? GL_TRUE : GL_FALSE; }

// The client's arrays, read at the draw: a list keeps the vertices they gave.
void glEnableClientState(GLenum array)
{
    // Client state takes effect at once, even while a list is compiled; the list gets only the
    // values that arrayElement reads.
    if (ClientArray* a = clientArrayOf(array)) {
        a->enabled = true;
    }
}
void glDisableClientState(GLenum array)
{
    if (ClientArray* a = clientArrayOf(array)) {
        a->enabled = false;
    }
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    clientArray(gl.vertexArray, size, type, stride, pointer);
}
// Normals have three components by definition, so the size is fixed here and not passed in.
void glNormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer) { clientArray(gl.normalArray, 3, type, stride, pointer); }
void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    clientArray(gl.colourArray, size, type, stride, pointer);
}
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    clientArray(gl.texCoordArray, size, type, stride, pointer);
}
void glArrayElement(GLint i) { arrayElement(i); }
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    // The same as writing glBegin, one glArrayElement for each element and glEnd, which is why a
    // list compiled here holds plain colours, normals and vertices.
    begin(mode);
    for (GLsizei i = 0; i < count; ++i) {
        arrayElement(first + i);
    }
    end();
}
// Each element that the indices repeat (a mesh's shared corners) goes
// through the vertex stage once: the same arrays give it the same vertex.
// A list being compiled keeps every element, as GL would.

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices)
{
    // Tries the indexed path first; false means that nothing was drawn and the whole call is to be
    // done below.
    if (drawIndexed(mode, count, type, indices)) {
        return;
    }
    begin(mode);
    static std::vector<int> done; // by element: its place in gl.vertices, or -1
    done.clear();
    for (GLsizei i = 0; i < count; ++i) {
        const GLint which = indexAt(type, indices, i);
        const auto at = static_cast<std::size_t>(which);
        // Under GL_COMPILE nothing reaches gl.vertices, so there is no earlier vertex to copy and
        // each element is recorded in full. A negative index cannot have a place in the table, so
        // it passes around it.
        if (gl.compiling != 0 || which < 0) {
            arrayElement(which);
            continue;
        }
        if (at >= done.size()) {
            done.resize(at + 1, -1);
        }
        if (done[at] >= 0) {
            // A repeated element costs a copy in place of a trip through the vertex stage. It is
            // copied out first, so no reference into the vector is held while push_back may move
            // it.
            const Vertex again = gl.vertices[static_cast<std::size_t>(done[at])];
            gl.vertices.push_back(again);
            continue;
        }
        const std::size_t before = gl.vertices.size();
        arrayElement(which);
        // The place is remembered only if a vertex was really added, which it is not without a
        // vertex array or when begin() refused the mode.
        if (gl.vertices.size() > before) {
            done[at] = static_cast<int>(before);
        }
    }
    end();
}

// GLU, as SGI's reference GLU computes them.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    multMatrix(ff::perspective(fovy, aspect, zNear, zFar));
}
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ, GLdouble upX,
               GLdouble upY, GLdouble upZ)
{
    multMatrix(ff::lookAtAxes(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ));
    // Multiplied in after the axes, so it acts on a vertex first: the scene is moved until the eye
    // is at the origin, and then turned. In the other order the offset would be applied along the
    // turned axes. A list keeps the two as separate entries.
    glTranslated(-eyeX, -eyeY, -eyeZ);
}
// Near and far of -1 and 1 put z = 0, where glVertex2 places its points, in the middle of the
// depth range.
void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top) { glOrtho(left, right, bottom, top, -1, 1); }
// Level 0 alone: the page makes the smaller levels (power-of-two sizes, as GLU's own would be).
GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type, const void* data)
{
    glTexImage2D(target, 0, internalFormat, width, height, 0, format, type, data);
    // Zero is GLU's value for success; an error recorded along the way is still there for
    // glGetError.
    return 0;
}

} // extern "C"
