#include "tests/gl_double.h"

#include "app/platform.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <utility>

GlDouble gl;

// freeglut's font handles are these variables' addresses (GL/freeglut_std.h):
// libglut defines them, and so does its stand-in.
extern "C" {
void* glutStrokeRoman;
void* glutStrokeMonoRoman;
void* glutBitmap9By15;
void* glutBitmap8By13;
void* glutBitmapTimesRoman10;
void* glutBitmapTimesRoman24;
void* glutBitmapHelvetica10;
void* glutBitmapHelvetica12;
void* glutBitmapHelvetica18;
}

bool GlCall::operator==(const GlCall& other) const
{
    if (name != other.name || text != other.text || args.size() != other.args.size()) {
        return false;
    }
    return args.empty() || std::memcmp(args.data(), other.args.data(), args.size() * sizeof(double)) == 0;
}

namespace {

struct EnumName {
    long long value;
    const char* name;
};

// The enums and bits the program passes, by the functions and arguments that take them.
constexpr EnumName glEnums[] = {
    {GL_SMOOTH, "GL_SMOOTH"},
    {GL_FLAT, "GL_FLAT"},
    {GL_DEPTH_TEST, "GL_DEPTH_TEST"},
    {GL_LIGHTING, "GL_LIGHTING"},
    {GL_LIGHT0, "GL_LIGHT0"},
    {GL_LIGHT1, "GL_LIGHT1"},
    {GL_PROJECTION, "GL_PROJECTION"},
    {GL_MODELVIEW, "GL_MODELVIEW"},
    {GL_POSITION, "GL_POSITION"},
    {GL_AMBIENT, "GL_AMBIENT"},
    {GL_DIFFUSE, "GL_DIFFUSE"},
    {GL_SPECULAR, "GL_SPECULAR"},
    {GL_SHININESS, "GL_SHININESS"},
    {GL_FRONT, "GL_FRONT"},
    {GL_BACK, "GL_BACK"},
    {GL_FRONT_AND_BACK, "GL_FRONT_AND_BACK"},
    // What the rest of OpenGL 1.1's fixed function takes.
    {GL_LIGHT2, "GL_LIGHT2"},
    {GL_LIGHT3, "GL_LIGHT3"},
    {GL_LIGHT4, "GL_LIGHT4"},
    {GL_LIGHT5, "GL_LIGHT5"},
    {GL_LIGHT6, "GL_LIGHT6"},
    {GL_LIGHT7, "GL_LIGHT7"},
    {GL_TEXTURE, "GL_TEXTURE"},
    {GL_BLEND, "GL_BLEND"},
    {GL_CULL_FACE, "GL_CULL_FACE"},
    {GL_FOG, "GL_FOG"},
    {GL_ALPHA_TEST, "GL_ALPHA_TEST"},
    {GL_NORMALIZE, "GL_NORMALIZE"},
    {GL_COLOR_MATERIAL, "GL_COLOR_MATERIAL"},
    {GL_SCISSOR_TEST, "GL_SCISSOR_TEST"},
    {GL_TEXTURE_2D, "GL_TEXTURE_2D"},
    {GL_POLYGON_OFFSET_FILL, "GL_POLYGON_OFFSET_FILL"},
    {GL_EMISSION, "GL_EMISSION"},
    {GL_AMBIENT_AND_DIFFUSE, "GL_AMBIENT_AND_DIFFUSE"},
    {GL_SPOT_DIRECTION, "GL_SPOT_DIRECTION"},
    {GL_SPOT_EXPONENT, "GL_SPOT_EXPONENT"},
    {GL_SPOT_CUTOFF, "GL_SPOT_CUTOFF"},
    {GL_CONSTANT_ATTENUATION, "GL_CONSTANT_ATTENUATION"},
    {GL_LINEAR_ATTENUATION, "GL_LINEAR_ATTENUATION"},
    {GL_QUADRATIC_ATTENUATION, "GL_QUADRATIC_ATTENUATION"},
    {GL_LIGHT_MODEL_AMBIENT, "GL_LIGHT_MODEL_AMBIENT"},
    {GL_LIGHT_MODEL_LOCAL_VIEWER, "GL_LIGHT_MODEL_LOCAL_VIEWER"},
    {GL_LIGHT_MODEL_TWO_SIDE, "GL_LIGHT_MODEL_TWO_SIDE"},
    {GL_FOG_MODE, "GL_FOG_MODE"},
    {GL_FOG_DENSITY, "GL_FOG_DENSITY"},
    {GL_FOG_START, "GL_FOG_START"},
    {GL_FOG_END, "GL_FOG_END"},
    {GL_FOG_COLOR, "GL_FOG_COLOR"},
    {GL_LINE, "GL_LINE"},
    {GL_FILL, "GL_FILL"},
    {GL_POINT, "GL_POINT"},
    {GL_CW, "GL_CW"},
    {GL_CCW, "GL_CCW"},
    {GL_NEVER, "GL_NEVER"},
    {GL_LESS, "GL_LESS"},
    {GL_EQUAL, "GL_EQUAL"},
    {GL_LEQUAL, "GL_LEQUAL"},
    {GL_GREATER, "GL_GREATER"},
    {GL_NOTEQUAL, "GL_NOTEQUAL"},
    {GL_GEQUAL, "GL_GEQUAL"},
    {GL_ALWAYS, "GL_ALWAYS"},
    {GL_SRC_ALPHA, "GL_SRC_ALPHA"},
    {GL_ONE_MINUS_SRC_ALPHA, "GL_ONE_MINUS_SRC_ALPHA"},
    {GL_TEXTURE_ENV, "GL_TEXTURE_ENV"},
    {GL_TEXTURE_ENV_MODE, "GL_TEXTURE_ENV_MODE"},
    {GL_TEXTURE_ENV_COLOR, "GL_TEXTURE_ENV_COLOR"},
    {GL_TEXTURE_MIN_FILTER, "GL_TEXTURE_MIN_FILTER"},
    {GL_TEXTURE_MAG_FILTER, "GL_TEXTURE_MAG_FILTER"},
    {GL_TEXTURE_WRAP_S, "GL_TEXTURE_WRAP_S"},
    {GL_TEXTURE_WRAP_T, "GL_TEXTURE_WRAP_T"},
    {GL_RGB, "GL_RGB"},
    {GL_RGBA, "GL_RGBA"},
    {GL_LUMINANCE, "GL_LUMINANCE"},
    {GL_UNSIGNED_BYTE, "GL_UNSIGNED_BYTE"},
    {GL_UNSIGNED_SHORT, "GL_UNSIGNED_SHORT"},
    {GL_UNSIGNED_INT, "GL_UNSIGNED_INT"},
    {GL_FLOAT, "GL_FLOAT"},
    {GL_COMPILE, "GL_COMPILE"},
    {GL_COMPILE_AND_EXECUTE, "GL_COMPILE_AND_EXECUTE"},
    {GL_VERTEX_ARRAY, "GL_VERTEX_ARRAY"},
    {GL_NORMAL_ARRAY, "GL_NORMAL_ARRAY"},
    {GL_COLOR_ARRAY, "GL_COLOR_ARRAY"},
    {GL_TEXTURE_COORD_ARRAY, "GL_TEXTURE_COORD_ARRAY"},
    {GL_MODELVIEW_MATRIX, "GL_MODELVIEW_MATRIX"},
    {GL_PROJECTION_MATRIX, "GL_PROJECTION_MATRIX"},
    {GL_VIEWPORT, "GL_VIEWPORT"},
    {GL_UNPACK_ALIGNMENT, "GL_UNPACK_ALIGNMENT"},
};
constexpr EnumName primitives[] = {{GL_POINTS, "GL_POINTS"},
                                   {GL_LINES, "GL_LINES"},
                                   {GL_LINE_LOOP, "GL_LINE_LOOP"},
                                   {GL_LINE_STRIP, "GL_LINE_STRIP"},
                                   {GL_TRIANGLES, "GL_TRIANGLES"},
                                   {GL_TRIANGLE_STRIP, "GL_TRIANGLE_STRIP"},
                                   {GL_TRIANGLE_FAN, "GL_TRIANGLE_FAN"},
                                   {GL_QUADS, "GL_QUADS"},
                                   {GL_QUAD_STRIP, "GL_QUAD_STRIP"},
                                   {GL_POLYGON, "GL_POLYGON"}};
constexpr EnumName clearBits[] = {{GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT"},
                                  {GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT"},
                                  {GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT"}};
// GLUT's, as far as every platform's GLUT header defines them.
constexpr EnumName displayModeBits[] = {{GLUT_DOUBLE, "GLUT_DOUBLE"}, {GLUT_DEPTH, "GLUT_DEPTH"}};
constexpr EnumName mouseButtons[] = {
    {GLUT_LEFT_BUTTON, "GLUT_LEFT_BUTTON"}, {GLUT_MIDDLE_BUTTON, "GLUT_MIDDLE_BUTTON"}, {GLUT_RIGHT_BUTTON, "GLUT_RIGHT_BUTTON"}};

enum class ArgKind { Number, Enum, ClearMask, DisplayMode, Button, Primitive };

// The functions whose first arguments are enums, and how many.
struct LeadingEnums {
    const char* function;
    std::size_t count;
};
constexpr LeadingEnums leadingEnums[] = {
    {"glShadeModel", 1},
    {"glEnable", 1},
    {"glDisable", 1},
    {"glIsEnabled", 1},
    {"glMatrixMode", 1},
    {"glLightfv", 2},
    {"glLightf", 2},
    {"glLighti", 2},
    {"glLightiv", 2},
    {"glMaterialfv", 2},
    {"glMaterialf", 2},
    {"glMateriali", 2},
    {"glMaterialiv", 2},
    {"glLightModelf", 1},
    {"glLightModeli", 1},
    {"glLightModelfv", 1},
    {"glLightModeliv", 1},
    {"glColorMaterial", 2},
    {"glFogf", 1},
    {"glFogi", 2},
    {"glFogfv", 1},
    {"glFogiv", 1},
    {"glBlendFunc", 2},
    {"glDepthFunc", 1},
    {"glAlphaFunc", 1},
    {"glCullFace", 1},
    {"glFrontFace", 1},
    {"glPolygonMode", 2},
    {"glHint", 2},
    {"glTexEnvf", 3},
    {"glTexEnvi", 3},
    {"glTexEnvfv", 2},
    {"glTexEnviv", 2},
    {"glTexParameterf", 3},
    {"glTexParameteri", 3},
    {"glTexParameterfv", 3},
    {"glTexParameteriv", 3},
    {"glBindTexture", 1},
    {"glTexImage2D", 1},
    {"glTexSubImage2D", 1},
    {"glEnableClientState", 1},
    {"glDisableClientState", 1},
    {"glGetFloatv", 1},
    {"glGetDoublev", 1},
    {"glGetIntegerv", 1},
    {"glGetBooleanv", 1},
    {"glGetLightfv", 2},
    {"glGetMaterialfv", 2},
    {"glPixelStorei", 1},
    {"glPixelStoref", 1},
};

ArgKind kindOf(const std::string& function, std::size_t arg)
{
    if (function == "glBegin" || function == "glDrawArrays" || function == "glDrawElements") {
        return arg == 0 ? ArgKind::Primitive : ArgKind::Number;
    }
    if (function == "glNewList") {
        return arg == 1 ? ArgKind::Enum : ArgKind::Number;
    }
    const LeadingEnums* leading = std::find_if(std::begin(leadingEnums), std::end(leadingEnums),
                                               [&](const LeadingEnums& entry) { return function == entry.function; });
    if (leading != std::end(leadingEnums)) {
        return arg < leading->count ? ArgKind::Enum : ArgKind::Number;
    }
    if (function == "glClear") {
        return ArgKind::ClearMask;
    }
    if (function == "glutInitDisplayMode") {
        return ArgKind::DisplayMode;
    }
    if (function == "glutAttachMenu" || function == "glutDetachMenu") {
        return ArgKind::Button;
    }
    return ArgKind::Number;
}

template <std::size_t size> void printEnum(std::ostream* out, long long value, const EnumName (&names)[size])
{
    const EnumName* found = std::find_if(std::begin(names), std::end(names), [&](const EnumName& name) { return name.value == value; });
    if (found != std::end(names)) {
        *out << found->name;
    } else {
        *out << "0x" << std::hex << value << std::dec;
    }
}

// A mask as its bits' names, after zeroName where the mask's 0 has a name
// (GLUT_RGB); bits without a name in hex.
template <std::size_t size> void printBits(std::ostream* out, long long value, const EnumName (&names)[size], const char* zeroName)
{
    const char* separator = "";
    if (zeroName != nullptr) {
        *out << zeroName;
        separator = " | ";
    }
    long long rest = value;
    for (const EnumName& name : names) {
        if ((rest & name.value) != 0) {
            *out << separator << name.name;
            separator = " | ";
            rest &= ~name.value;
        }
    }
    if (rest != 0 || *separator == '\0') {
        *out << separator << "0x" << std::hex << rest << std::dec;
    }
}

// A number as exactly as it was passed: an integer as one, a float's value
// with an f and the fewest digits that give it back, any other double with 17.
void printNumber(std::ostream* out, double value)
{
    char text[40];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        *out << (value == 0 && std::signbit(value) ? "-0" : text);
        return;
    }
    const auto narrow = static_cast<float>(value);
    if (static_cast<double>(narrow) == value) {
        for (int digits = 6; digits <= 9; ++digits) {
            std::snprintf(text, sizeof text, "%.*gf", digits, value);
            if (std::strtof(text, nullptr) == narrow) {
                break;
            }
        }
    } else {
        std::snprintf(text, sizeof text, "%.17g", value);
    }
    *out << text;
}

} // namespace

void PrintTo(const GlCall& call, std::ostream* out)
{
    *out << call.name << '(';
    const char* separator = "";
    // GLUT's text: its font first, by name, as the program writes the call.
    const bool text = call.name.rfind("glutBitmap", 0) == 0 || call.name.rfind("glutStroke", 0) == 0;
    if (text) {
        *out << call.text;
        separator = ", ";
    }
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        *out << separator;
        const double arg = call.args[i];
        const auto whole = static_cast<long long>(arg);
        switch (static_cast<double>(whole) == arg ? kindOf(call.name, i) : ArgKind::Number) {
        case ArgKind::Enum:
            printEnum(out, whole, glEnums);
            break;
        case ArgKind::ClearMask:
            printBits(out, whole, clearBits, nullptr);
            break;
        case ArgKind::DisplayMode:
            printBits(out, whole, displayModeBits, "GLUT_RGB");
            break;
        case ArgKind::Button:
            printEnum(out, whole, mouseButtons);
            break;
        case ArgKind::Primitive:
            printEnum(out, whole, primitives);
            break;
        case ArgKind::Number:
            printNumber(out, arg);
            break;
        }
        separator = ", ";
    }
    if (!call.text.empty() && !text) {
        *out << separator << '"' << call.text << '"';
    }
    *out << ')';
}

std::string describe(const GlCall& call)
{
    std::ostringstream out;
    PrintTo(call, &out);
    return out.str();
}

GlCall glCall(std::string name, std::vector<double> args, std::string text)
{
    return GlCall{std::move(name), std::move(args), std::move(text)};
}

std::vector<GlCall> GlDouble::named(const std::string& name) const
{
    std::vector<GlCall> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [&](const GlCall& call) { return call.name == name; });
    return out;
}

namespace {

// Takes the arguments as a list on the caller's stack, so that a call costs
// no allocation while recording is off.
void record(const char* name, std::initializer_list<double> args = {}, const char* text = "")
{
    if (gl.echo) {
        std::fprintf(stderr, "%s\n", name);
    }
    if (gl.recording) {
        gl.calls.push_back(GlCall{name, std::vector<double>(args), text});
    }
}

// Integer arguments (enums, sizes, values) widened exactly for the record.
double num(long long value) { return static_cast<double>(value); }

// Arguments with an array whose length its parameter name gives, on the
// caller's stack as well: the scalars first, then the array spread out.
struct Args {
    double values[20] = {};
    std::size_t size = 0;

    Args(std::initializer_list<double> first)
    {
        for (double value : first) {
            values[size++] = value;
        }
    }
    template <typename T> Args& add(const T* from, int count)
    {
        for (int i = 0; i < count && size < std::size(values); ++i) {
            values[size++] = static_cast<double>(from[i]);
        }
        return *this;
    }
};

void record(const char* name, const Args& args)
{
    if (gl.echo) {
        std::fprintf(stderr, "%s\n", name);
    }
    if (gl.recording) {
        gl.calls.push_back(GlCall{name, std::vector<double>(args.values, args.values + args.size), ""});
    }
}

// Arguments of any length (a texture's pixels, a draw's indices): built only while recording.
template <typename Build> void recordBuilt(const char* name, Build build)
{
    if (gl.echo) {
        std::fprintf(stderr, "%s\n", name);
    }
    if (gl.recording) {
        std::vector<double> args;
        build(args);
        gl.calls.push_back(GlCall{name, std::move(args), ""});
    }
}

// How many values each parameter name takes, as GL 1.1 has them.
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
int materialValues(GLenum pname) { return pname == GL_SHININESS ? 1 : pname == GL_COLOR_INDEXES ? 3 : 4; }
int lightModelValues(GLenum pname) { return pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1; }
int fogValues(GLenum pname) { return pname == GL_FOG_COLOR ? 4 : 1; }
int texEnvValues(GLenum pname) { return pname == GL_TEXTURE_ENV_COLOR ? 4 : 1; }
int getValues(GLenum pname)
{
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX:
        return 16;
    case GL_VIEWPORT:
    case GL_SCISSOR_BOX:
    case GL_COLOR_WRITEMASK:
    case GL_CURRENT_COLOR:
    case GL_CURRENT_TEXTURE_COORDS:
    case GL_CURRENT_RASTER_POSITION:
    case GL_CURRENT_RASTER_COLOR:
    case GL_CURRENT_RASTER_TEXTURE_COORDS:
    case GL_COLOR_CLEAR_VALUE:
    case GL_FOG_COLOR:
    case GL_LIGHT_MODEL_AMBIENT:
        return 4;
    case GL_CURRENT_NORMAL:
        return 3;
    case GL_DEPTH_RANGE:
        return 2;
    default:
        return 1;
    }
}

// The bytes of an image in client memory, by the unpack alignment of the moment.
std::size_t imageBytes(GLsizei width, GLsizei height, GLenum format, GLenum type)
{
    const int components = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(components) * (type == GL_FLOAT ? 4 : 1);
    const auto alignment = static_cast<std::size_t>(gl.unpackAlignment);
    return (row + alignment - 1) / alignment * alignment * static_cast<std::size_t>(height);
}

// The image spread out: bytes as they are, or floats where the type is GL_FLOAT.
void spreadImage(std::vector<double>& args, GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels)
{
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const std::size_t bytes = imageBytes(width, height, format, type);
    const auto* at = static_cast<const unsigned char*>(pixels);
    if (type == GL_FLOAT) {
        for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
            float value;
            std::memcpy(&value, at + i, sizeof value);
            args.push_back(value);
        }
    } else {
        args.insert(args.end(), at, at + bytes);
    }
}

template <typename T> void answer(T* to, int count, T value) { std::fill(to, to + count, value); }

} // namespace

extern "C" {

// GL
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) { record("glClearColor", {red, green, blue, alpha}); }
void glShadeModel(GLenum mode) { record("glShadeModel", {num(mode)}); }
void glEnable(GLenum cap) { record("glEnable", {num(cap)}); }
void glMatrixMode(GLenum mode) { record("glMatrixMode", {num(mode)}); }
void glLoadIdentity() { record("glLoadIdentity"); }
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) { record("glViewport", {num(x), num(y), num(width), num(height)}); }
void glClear(GLbitfield mask) { record("glClear", {num(mask)}); }
void glLightfv(GLenum light, GLenum pname, const GLfloat* params)
{
    record("glLightfv", Args{num(light), num(pname)}.add(params, lightValues(pname)));
}
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    record("glMaterialfv", Args{num(face), num(pname)}.add(params, materialValues(pname)));
}
void glMaterialf(GLenum face, GLenum pname, GLfloat param) { record("glMaterialf", {num(face), num(pname), param}); }
void glPushMatrix()
{
    ++gl.matrixDepth;
    record("glPushMatrix");
}
void glPopMatrix()
{
    --gl.matrixDepth;
    if (gl.matrixDepth < gl.lowestMatrixDepth) {
        gl.lowestMatrixDepth = gl.matrixDepth;
    }
    record("glPopMatrix");
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { record("glTranslatef", {x, y, z}); }
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { record("glRotatef", {angle, x, y, z}); }

// GLU
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    record("gluPerspective", {fovy, aspect, zNear, zFar});
}
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ, GLdouble upX,
               GLdouble upY, GLdouble upZ)
{
    record("gluLookAt", {eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ});
}

// The rest of OpenGL 1.1's fixed function and GLU, as the browser's GL has
// them (web/gl_webgl.cpp). Arrays are spread out in place; the client's
// array pointers are not kept (an address states nothing), the indices,
// list names, pixels and bitmaps they point to are.
void glClearDepth(GLclampd depth) { record("glClearDepth", {depth}); }
void glDepthRange(GLclampd zNear, GLclampd zFar) { record("glDepthRange", {zNear, zFar}); }
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) { record("glScissor", {num(x), num(y), num(width), num(height)}); }
void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
{
    record("glColorMask", {num(red), num(green), num(blue), num(alpha)});
}
void glDepthMask(GLboolean flag) { record("glDepthMask", {num(flag)}); }
void glDepthFunc(GLenum func) { record("glDepthFunc", {num(func)}); }
void glBlendFunc(GLenum sfactor, GLenum dfactor) { record("glBlendFunc", {num(sfactor), num(dfactor)}); }
void glAlphaFunc(GLenum func, GLclampf ref) { record("glAlphaFunc", {num(func), ref}); }
void glCullFace(GLenum mode) { record("glCullFace", {num(mode)}); }
void glFrontFace(GLenum mode) { record("glFrontFace", {num(mode)}); }
void glPointSize(GLfloat size) { record("glPointSize", {size}); }
void glLineWidth(GLfloat width) { record("glLineWidth", {width}); }
void glPolygonOffset(GLfloat factor, GLfloat units) { record("glPolygonOffset", {factor, units}); }
void glPolygonMode(GLenum face, GLenum mode) { record("glPolygonMode", {num(face), num(mode)}); }
void glHint(GLenum target, GLenum mode) { record("glHint", {num(target), num(mode)}); }
void glFlush() { record("glFlush"); }
void glFinish() { record("glFinish"); }
void glDisable(GLenum cap) { record("glDisable", {num(cap)}); }
void glPixelStoref(GLenum pname, GLfloat param) { record("glPixelStoref", {num(pname), param}); }
void glPushClientAttrib(GLbitfield mask) { record("glPushClientAttrib", {num(mask)}); }
void glPopClientAttrib() { record("glPopClientAttrib"); }
void glLoadMatrixf(const GLfloat* m)
{
    record("glLoadMatrixf", {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]});
}
void glLoadMatrixd(const GLdouble* m)
{
    record("glLoadMatrixd", {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]});
}
void glMultMatrixf(const GLfloat* m)
{
    record("glMultMatrixf", {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]});
}
void glMultMatrixd(const GLdouble* m)
{
    record("glMultMatrixd", {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]});
}
void glTranslated(GLdouble x, GLdouble y, GLdouble z) { record("glTranslated", {x, y, z}); }
void glScalef(GLfloat x, GLfloat y, GLfloat z) { record("glScalef", {x, y, z}); }
void glScaled(GLdouble x, GLdouble y, GLdouble z) { record("glScaled", {x, y, z}); }
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) { record("glRotated", {angle, x, y, z}); }
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    record("glOrtho", {left, right, bottom, top, zNear, zFar});
}
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    record("glFrustum", {left, right, bottom, top, zNear, zFar});
}
void glBegin(GLenum mode) { record("glBegin", {num(mode)}); }
void glEnd() { record("glEnd"); }
void glVertex2s(GLshort x, GLshort y) { record("glVertex2s", {num(x), num(y)}); }
void glVertex2i(GLint x, GLint y) { record("glVertex2i", {num(x), num(y)}); }
void glVertex2f(GLfloat x, GLfloat y) { record("glVertex2f", {x, y}); }
void glVertex2d(GLdouble x, GLdouble y) { record("glVertex2d", {x, y}); }
void glVertex3s(GLshort x, GLshort y, GLshort z) { record("glVertex3s", {num(x), num(y), num(z)}); }
void glVertex3i(GLint x, GLint y, GLint z) { record("glVertex3i", {num(x), num(y), num(z)}); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { record("glVertex3f", {x, y, z}); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) { record("glVertex3d", {x, y, z}); }
void glVertex4s(GLshort x, GLshort y, GLshort z, GLshort w) { record("glVertex4s", {num(x), num(y), num(z), num(w)}); }
void glVertex4i(GLint x, GLint y, GLint z, GLint w) { record("glVertex4i", {num(x), num(y), num(z), num(w)}); }
void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) { record("glVertex4f", {x, y, z, w}); }
void glVertex4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w) { record("glVertex4d", {x, y, z, w}); }
void glVertex2sv(const GLshort* v) { record("glVertex2sv", {num(v[0]), num(v[1])}); }
void glVertex2iv(const GLint* v) { record("glVertex2iv", {num(v[0]), num(v[1])}); }
void glVertex2fv(const GLfloat* v) { record("glVertex2fv", {v[0], v[1]}); }
void glVertex2dv(const GLdouble* v) { record("glVertex2dv", {v[0], v[1]}); }
void glVertex3sv(const GLshort* v) { record("glVertex3sv", {num(v[0]), num(v[1]), num(v[2])}); }
void glVertex3iv(const GLint* v) { record("glVertex3iv", {num(v[0]), num(v[1]), num(v[2])}); }
void glVertex3fv(const GLfloat* v) { record("glVertex3fv", {v[0], v[1], v[2]}); }
void glVertex3dv(const GLdouble* v) { record("glVertex3dv", {v[0], v[1], v[2]}); }
void glVertex4sv(const GLshort* v) { record("glVertex4sv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glVertex4iv(const GLint* v) { record("glVertex4iv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glVertex4fv(const GLfloat* v) { record("glVertex4fv", {v[0], v[1], v[2], v[3]}); }
void glVertex4dv(const GLdouble* v) { record("glVertex4dv", {v[0], v[1], v[2], v[3]}); }
void glColor3b(GLbyte r, GLbyte g, GLbyte b) { record("glColor3b", {num(r), num(g), num(b)}); }
void glColor3s(GLshort r, GLshort g, GLshort b) { record("glColor3s", {num(r), num(g), num(b)}); }
void glColor3i(GLint r, GLint g, GLint b) { record("glColor3i", {num(r), num(g), num(b)}); }
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { record("glColor3f", {r, g, b}); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b) { record("glColor3d", {r, g, b}); }
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) { record("glColor3ub", {num(r), num(g), num(b)}); }
void glColor3us(GLushort r, GLushort g, GLushort b) { record("glColor3us", {num(r), num(g), num(b)}); }
void glColor3ui(GLuint r, GLuint g, GLuint b) { record("glColor3ui", {num(r), num(g), num(b)}); }
void glColor4b(GLbyte r, GLbyte g, GLbyte b, GLbyte a) { record("glColor4b", {num(r), num(g), num(b), num(a)}); }
void glColor4s(GLshort r, GLshort g, GLshort b, GLshort a) { record("glColor4s", {num(r), num(g), num(b), num(a)}); }
void glColor4i(GLint r, GLint g, GLint b, GLint a) { record("glColor4i", {num(r), num(g), num(b), num(a)}); }
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { record("glColor4f", {r, g, b, a}); }
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a) { record("glColor4d", {r, g, b, a}); }
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { record("glColor4ub", {num(r), num(g), num(b), num(a)}); }
void glColor4us(GLushort r, GLushort g, GLushort b, GLushort a) { record("glColor4us", {num(r), num(g), num(b), num(a)}); }
void glColor4ui(GLuint r, GLuint g, GLuint b, GLuint a) { record("glColor4ui", {num(r), num(g), num(b), num(a)}); }
void glColor3bv(const GLbyte* v) { record("glColor3bv", {num(v[0]), num(v[1]), num(v[2])}); }
void glColor3sv(const GLshort* v) { record("glColor3sv", {num(v[0]), num(v[1]), num(v[2])}); }
void glColor3iv(const GLint* v) { record("glColor3iv", {num(v[0]), num(v[1]), num(v[2])}); }
void glColor3fv(const GLfloat* v) { record("glColor3fv", {v[0], v[1], v[2]}); }
void glColor3dv(const GLdouble* v) { record("glColor3dv", {v[0], v[1], v[2]}); }
void glColor3ubv(const GLubyte* v) { record("glColor3ubv", {num(v[0]), num(v[1]), num(v[2])}); }
void glColor3usv(const GLushort* v) { record("glColor3usv", {num(v[0]), num(v[1]), num(v[2])}); }
void glColor3uiv(const GLuint* v) { record("glColor3uiv", {num(v[0]), num(v[1]), num(v[2])}); }
void glColor4bv(const GLbyte* v) { record("glColor4bv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glColor4sv(const GLshort* v) { record("glColor4sv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glColor4iv(const GLint* v) { record("glColor4iv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glColor4fv(const GLfloat* v) { record("glColor4fv", {v[0], v[1], v[2], v[3]}); }
void glColor4dv(const GLdouble* v) { record("glColor4dv", {v[0], v[1], v[2], v[3]}); }
void glColor4ubv(const GLubyte* v) { record("glColor4ubv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glColor4usv(const GLushort* v) { record("glColor4usv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glColor4uiv(const GLuint* v) { record("glColor4uiv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glNormal3b(GLbyte x, GLbyte y, GLbyte z) { record("glNormal3b", {num(x), num(y), num(z)}); }
void glNormal3s(GLshort x, GLshort y, GLshort z) { record("glNormal3s", {num(x), num(y), num(z)}); }
void glNormal3i(GLint x, GLint y, GLint z) { record("glNormal3i", {num(x), num(y), num(z)}); }
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { record("glNormal3f", {x, y, z}); }
void glNormal3d(GLdouble x, GLdouble y, GLdouble z) { record("glNormal3d", {x, y, z}); }
void glNormal3bv(const GLbyte* v) { record("glNormal3bv", {num(v[0]), num(v[1]), num(v[2])}); }
void glNormal3sv(const GLshort* v) { record("glNormal3sv", {num(v[0]), num(v[1]), num(v[2])}); }
void glNormal3iv(const GLint* v) { record("glNormal3iv", {num(v[0]), num(v[1]), num(v[2])}); }
void glNormal3fv(const GLfloat* v) { record("glNormal3fv", {v[0], v[1], v[2]}); }
void glNormal3dv(const GLdouble* v) { record("glNormal3dv", {v[0], v[1], v[2]}); }
void glTexCoord1s(GLshort s) { record("glTexCoord1s", {num(s)}); }
void glTexCoord1i(GLint s) { record("glTexCoord1i", {num(s)}); }
void glTexCoord1f(GLfloat s) { record("glTexCoord1f", {s}); }
void glTexCoord1d(GLdouble s) { record("glTexCoord1d", {s}); }
void glTexCoord2s(GLshort s, GLshort t) { record("glTexCoord2s", {num(s), num(t)}); }
void glTexCoord2i(GLint s, GLint t) { record("glTexCoord2i", {num(s), num(t)}); }
void glTexCoord2f(GLfloat s, GLfloat t) { record("glTexCoord2f", {s, t}); }
void glTexCoord2d(GLdouble s, GLdouble t) { record("glTexCoord2d", {s, t}); }
void glTexCoord3s(GLshort s, GLshort t, GLshort r) { record("glTexCoord3s", {num(s), num(t), num(r)}); }
void glTexCoord3i(GLint s, GLint t, GLint r) { record("glTexCoord3i", {num(s), num(t), num(r)}); }
void glTexCoord3f(GLfloat s, GLfloat t, GLfloat r) { record("glTexCoord3f", {s, t, r}); }
void glTexCoord3d(GLdouble s, GLdouble t, GLdouble r) { record("glTexCoord3d", {s, t, r}); }
void glTexCoord4s(GLshort s, GLshort t, GLshort r, GLshort q) { record("glTexCoord4s", {num(s), num(t), num(r), num(q)}); }
void glTexCoord4i(GLint s, GLint t, GLint r, GLint q) { record("glTexCoord4i", {num(s), num(t), num(r), num(q)}); }
void glTexCoord4f(GLfloat s, GLfloat t, GLfloat r, GLfloat q) { record("glTexCoord4f", {s, t, r, q}); }
void glTexCoord4d(GLdouble s, GLdouble t, GLdouble r, GLdouble q) { record("glTexCoord4d", {s, t, r, q}); }
void glTexCoord1sv(const GLshort* v) { record("glTexCoord1sv", {num(v[0])}); }
void glTexCoord1iv(const GLint* v) { record("glTexCoord1iv", {num(v[0])}); }
void glTexCoord1fv(const GLfloat* v) { record("glTexCoord1fv", {v[0]}); }
void glTexCoord1dv(const GLdouble* v) { record("glTexCoord1dv", {v[0]}); }
void glTexCoord2sv(const GLshort* v) { record("glTexCoord2sv", {num(v[0]), num(v[1])}); }
void glTexCoord2iv(const GLint* v) { record("glTexCoord2iv", {num(v[0]), num(v[1])}); }
void glTexCoord2fv(const GLfloat* v) { record("glTexCoord2fv", {v[0], v[1]}); }
void glTexCoord2dv(const GLdouble* v) { record("glTexCoord2dv", {v[0], v[1]}); }
void glTexCoord3sv(const GLshort* v) { record("glTexCoord3sv", {num(v[0]), num(v[1]), num(v[2])}); }
void glTexCoord3iv(const GLint* v) { record("glTexCoord3iv", {num(v[0]), num(v[1]), num(v[2])}); }
void glTexCoord3fv(const GLfloat* v) { record("glTexCoord3fv", {v[0], v[1], v[2]}); }
void glTexCoord3dv(const GLdouble* v) { record("glTexCoord3dv", {v[0], v[1], v[2]}); }
void glTexCoord4sv(const GLshort* v) { record("glTexCoord4sv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glTexCoord4iv(const GLint* v) { record("glTexCoord4iv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glTexCoord4fv(const GLfloat* v) { record("glTexCoord4fv", {v[0], v[1], v[2], v[3]}); }
void glTexCoord4dv(const GLdouble* v) { record("glTexCoord4dv", {v[0], v[1], v[2], v[3]}); }
void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) { record("glRectf", {x1, y1, x2, y2}); }
void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2) { record("glRectd", {x1, y1, x2, y2}); }
void glRecti(GLint x1, GLint y1, GLint x2, GLint y2) { record("glRecti", {num(x1), num(y1), num(x2), num(y2)}); }
void glRects(GLshort x1, GLshort y1, GLshort x2, GLshort y2) { record("glRects", {num(x1), num(y1), num(x2), num(y2)}); }
void glRectfv(const GLfloat* v1, const GLfloat* v2) { record("glRectfv", {v1[0], v1[1], v2[0], v2[1]}); }
void glRectdv(const GLdouble* v1, const GLdouble* v2) { record("glRectdv", {v1[0], v1[1], v2[0], v2[1]}); }
void glRectiv(const GLint* v1, const GLint* v2) { record("glRectiv", {num(v1[0]), num(v1[1]), num(v2[0]), num(v2[1])}); }
void glRectsv(const GLshort* v1, const GLshort* v2) { record("glRectsv", {num(v1[0]), num(v1[1]), num(v2[0]), num(v2[1])}); }
void glLightf(GLenum light, GLenum pname, GLfloat param) { record("glLightf", {num(light), num(pname), param}); }
void glLighti(GLenum light, GLenum pname, GLint param) { record("glLighti", {num(light), num(pname), num(param)}); }
void glLightiv(GLenum light, GLenum pname, const GLint* params)
{
    record("glLightiv", Args{num(light), num(pname)}.add(params, lightValues(pname)));
}
void glMateriali(GLenum face, GLenum pname, GLint param) { record("glMateriali", {num(face), num(pname), num(param)}); }
void glMaterialiv(GLenum face, GLenum pname, const GLint* params)
{
    record("glMaterialiv", Args{num(face), num(pname)}.add(params, materialValues(pname)));
}
void glLightModelf(GLenum pname, GLfloat param) { record("glLightModelf", {num(pname), param}); }
void glLightModeli(GLenum pname, GLint param) { record("glLightModeli", {num(pname), num(param)}); }
void glLightModelfv(GLenum pname, const GLfloat* params)
{
    record("glLightModelfv", Args{num(pname)}.add(params, lightModelValues(pname)));
}
void glLightModeliv(GLenum pname, const GLint* params) { record("glLightModeliv", Args{num(pname)}.add(params, lightModelValues(pname))); }
void glColorMaterial(GLenum face, GLenum mode) { record("glColorMaterial", {num(face), num(mode)}); }
void glFogf(GLenum pname, GLfloat param) { record("glFogf", {num(pname), param}); }
void glFogi(GLenum pname, GLint param) { record("glFogi", {num(pname), num(param)}); }
void glFogfv(GLenum pname, const GLfloat* params) { record("glFogfv", Args{num(pname)}.add(params, fogValues(pname))); }
void glFogiv(GLenum pname, const GLint* params) { record("glFogiv", Args{num(pname)}.add(params, fogValues(pname))); }
void glRasterPos2s(GLshort x, GLshort y) { record("glRasterPos2s", {num(x), num(y)}); }
void glRasterPos2i(GLint x, GLint y) { record("glRasterPos2i", {num(x), num(y)}); }
void glRasterPos2f(GLfloat x, GLfloat y) { record("glRasterPos2f", {x, y}); }
void glRasterPos2d(GLdouble x, GLdouble y) { record("glRasterPos2d", {x, y}); }
void glRasterPos3s(GLshort x, GLshort y, GLshort z) { record("glRasterPos3s", {num(x), num(y), num(z)}); }
void glRasterPos3i(GLint x, GLint y, GLint z) { record("glRasterPos3i", {num(x), num(y), num(z)}); }
void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z) { record("glRasterPos3f", {x, y, z}); }
void glRasterPos3d(GLdouble x, GLdouble y, GLdouble z) { record("glRasterPos3d", {x, y, z}); }
void glRasterPos4s(GLshort x, GLshort y, GLshort z, GLshort w) { record("glRasterPos4s", {num(x), num(y), num(z), num(w)}); }
void glRasterPos4i(GLint x, GLint y, GLint z, GLint w) { record("glRasterPos4i", {num(x), num(y), num(z), num(w)}); }
void glRasterPos4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) { record("glRasterPos4f", {x, y, z, w}); }
void glRasterPos4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w) { record("glRasterPos4d", {x, y, z, w}); }
void glRasterPos2sv(const GLshort* v) { record("glRasterPos2sv", {num(v[0]), num(v[1])}); }
void glRasterPos2iv(const GLint* v) { record("glRasterPos2iv", {num(v[0]), num(v[1])}); }
void glRasterPos2fv(const GLfloat* v) { record("glRasterPos2fv", {v[0], v[1]}); }
void glRasterPos2dv(const GLdouble* v) { record("glRasterPos2dv", {v[0], v[1]}); }
void glRasterPos3sv(const GLshort* v) { record("glRasterPos3sv", {num(v[0]), num(v[1]), num(v[2])}); }
void glRasterPos3iv(const GLint* v) { record("glRasterPos3iv", {num(v[0]), num(v[1]), num(v[2])}); }
void glRasterPos3fv(const GLfloat* v) { record("glRasterPos3fv", {v[0], v[1], v[2]}); }
void glRasterPos3dv(const GLdouble* v) { record("glRasterPos3dv", {v[0], v[1], v[2]}); }
void glRasterPos4sv(const GLshort* v) { record("glRasterPos4sv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glRasterPos4iv(const GLint* v) { record("glRasterPos4iv", {num(v[0]), num(v[1]), num(v[2]), num(v[3])}); }
void glRasterPos4fv(const GLfloat* v) { record("glRasterPos4fv", {v[0], v[1], v[2], v[3]}); }
void glRasterPos4dv(const GLdouble* v) { record("glRasterPos4dv", {v[0], v[1], v[2], v[3]}); }
void glBindTexture(GLenum target, GLuint texture) { record("glBindTexture", {num(target), num(texture)}); }
void glTexParameterf(GLenum target, GLenum pname, GLfloat param) { record("glTexParameterf", {num(target), num(pname), param}); }
void glTexParameteri(GLenum target, GLenum pname, GLint param) { record("glTexParameteri", {num(target), num(pname), num(param)}); }
void glTexParameterfv(GLenum target, GLenum pname, const GLfloat* params)
{
    record("glTexParameterfv", {num(target), num(pname), params[0]});
}
void glTexParameteriv(GLenum target, GLenum pname, const GLint* params)
{
    record("glTexParameteriv", {num(target), num(pname), num(params[0])});
}
void glTexEnvf(GLenum target, GLenum pname, GLfloat param) { record("glTexEnvf", {num(target), num(pname), param}); }
void glTexEnvi(GLenum target, GLenum pname, GLint param) { record("glTexEnvi", {num(target), num(pname), num(param)}); }
void glTexEnvfv(GLenum target, GLenum pname, const GLfloat* params)
{
    record("glTexEnvfv", Args{num(target), num(pname)}.add(params, texEnvValues(pname)));
}
void glTexEnviv(GLenum target, GLenum pname, const GLint* params)
{
    record("glTexEnviv", Args{num(target), num(pname)}.add(params, texEnvValues(pname)));
}
void glNewList(GLuint list, GLenum mode) { record("glNewList", {num(list), num(mode)}); }
void glEndList() { record("glEndList"); }
void glCallList(GLuint list) { record("glCallList", {num(list)}); }
void glListBase(GLuint base) { record("glListBase", {num(base)}); }
void glDeleteLists(GLuint list, GLsizei range) { record("glDeleteLists", {num(list), num(range)}); }
void glEnableClientState(GLenum array) { record("glEnableClientState", {num(array)}); }
void glDisableClientState(GLenum array) { record("glDisableClientState", {num(array)}); }
void glArrayElement(GLint i) { record("glArrayElement", {num(i)}); }
void glDrawArrays(GLenum mode, GLint first, GLsizei count) { record("glDrawArrays", {num(mode), num(first), num(count)}); }
void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top) { record("gluOrtho2D", {left, right, bottom, top}); }

// Queries, recorded and answered as a GL just made answers (zeros, GL_FALSE, no error).
void glGetDoublev(GLenum pname, GLdouble* params)
{
    record("glGetDoublev", {num(pname)});
    answer(params, getValues(pname), 0.0);
}
void glGetFloatv(GLenum pname, GLfloat* params)
{
    record("glGetFloatv", {num(pname)});
    answer(params, getValues(pname), 0.0f);
}
void glGetIntegerv(GLenum pname, GLint* params)
{
    record("glGetIntegerv", {num(pname)});
    answer(params, getValues(pname), 0);
}
void glGetBooleanv(GLenum pname, GLboolean* params)
{
    record("glGetBooleanv", {num(pname)});
    answer(params, getValues(pname), static_cast<GLboolean>(GL_FALSE));
}
void glGetLightfv(GLenum light, GLenum pname, GLfloat* params)
{
    record("glGetLightfv", {num(light), num(pname)});
    answer(params, lightValues(pname), 0.0f);
}
void glGetMaterialfv(GLenum face, GLenum pname, GLfloat* params)
{
    record("glGetMaterialfv", {num(face), num(pname)});
    answer(params, materialValues(pname), 0.0f);
}
GLboolean glIsEnabled(GLenum cap)
{
    record("glIsEnabled", {num(cap)});
    return GL_FALSE;
}
GLboolean glIsList(GLuint list)
{
    record("glIsList", {num(list)});
    return GL_FALSE;
}
GLboolean glIsTexture(GLuint texture)
{
    record("glIsTexture", {num(texture)});
    return GL_FALSE;
}
const GLubyte* glGetString(GLenum name)
{
    record("glGetString", {num(name)});
    return reinterpret_cast<const GLubyte*>("");
}
GLenum glGetError()
{
    record("glGetError");
    return GL_NO_ERROR;
}
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels)
{
    record("glReadPixels", {num(x), num(y), num(width), num(height), num(format), num(type)});
    if (width > 0 && height > 0) {
        std::memset(pixels, 0, imageBytes(width, height, format, type));
    }
}

// Names, given one after another from 1 (gl.reset() starts them again).
GLuint glGenLists(GLsizei range)
{
    record("glGenLists", {num(range)});
    const GLuint first = gl.nextName;
    gl.nextName += static_cast<unsigned>(std::max(range, 0));
    return range > 0 ? first : 0;
}
void glGenTextures(GLsizei n, GLuint* textures)
{
    record("glGenTextures", {num(n)});
    for (GLsizei i = 0; i < n; ++i) {
        textures[i] = gl.nextName++;
    }
}
void glDeleteTextures(GLsizei n, const GLuint* textures)
{
    recordBuilt("glDeleteTextures", [&](std::vector<double>& args) {
        args.push_back(num(n));
        args.insert(args.end(), textures, textures + std::max(n, 0));
    });
}

// The client's memory, kept as values.
void glPixelStorei(GLenum pname, GLint param)
{
    if (pname == GL_UNPACK_ALIGNMENT) {
        gl.unpackAlignment = param;
    }
    record("glPixelStorei", {num(pname), num(param)});
}
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type,
                  const GLvoid* pixels)
{
    recordBuilt("glTexImage2D", [&](std::vector<double>& args) {
        args = {num(target), num(level), num(internalFormat), num(width), num(height), num(border), num(format), num(type)};
        spreadImage(args, width, height, format, type, pixels);
    });
}
void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type,
                     const GLvoid* pixels)
{
    recordBuilt("glTexSubImage2D", [&](std::vector<double>& args) {
        args = {num(target), num(level), num(xoffset), num(yoffset), num(width), num(height), num(format), num(type)};
        spreadImage(args, width, height, format, type, pixels);
    });
}
GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type, const void* data)
{
    recordBuilt("gluBuild2DMipmaps", [&](std::vector<double>& args) {
        args = {num(target), num(internalFormat), num(width), num(height), num(format), num(type)};
        spreadImage(args, width, height, format, type, data);
    });
    return 0;
}
void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bitmap)
{
    recordBuilt("glBitmap", [&](std::vector<double>& args) {
        args = {num(width), num(height), xorig, yorig, xmove, ymove};
        spreadImage(args, (width + 7) / 8, height, GL_LUMINANCE, GL_UNSIGNED_BYTE, bitmap);
    });
}
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices)
{
    recordBuilt("glDrawElements", [&](std::vector<double>& args) {
        args = {num(mode), num(count), num(type)};
        for (GLsizei i = 0; i < count; ++i) {
            args.push_back(type == GL_UNSIGNED_BYTE    ? num(static_cast<const GLubyte*>(indices)[i])
                           : type == GL_UNSIGNED_SHORT ? num(static_cast<const GLushort*>(indices)[i])
                                                       : num(static_cast<const GLuint*>(indices)[i]));
        }
    });
}
void glCallLists(GLsizei n, GLenum type, const GLvoid* lists)
{
    recordBuilt("glCallLists", [&](std::vector<double>& args) {
        args = {num(n), num(type)};
        for (GLsizei i = 0; i < n; ++i) {
            args.push_back(type == GL_UNSIGNED_BYTE    ? num(static_cast<const GLubyte*>(lists)[i])
                           : type == GL_UNSIGNED_SHORT ? num(static_cast<const GLushort*>(lists)[i])
                           : type == GL_INT            ? num(static_cast<const GLint*>(lists)[i])
                                                       : num(static_cast<const GLuint*>(lists)[i]));
        }
    });
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* /*pointer*/)
{
    record("glVertexPointer", {num(size), num(type), num(stride)});
}
void glNormalPointer(GLenum type, GLsizei stride, const GLvoid* /*pointer*/) { record("glNormalPointer", {num(type), num(stride)}); }
void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* /*pointer*/)
{
    record("glColorPointer", {num(size), num(type), num(stride)});
}
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* /*pointer*/)
{
    record("glTexCoordPointer", {num(size), num(type), num(stride)});
}

// GLUT
void glutInitDisplayMode(unsigned int mode) { record("glutInitDisplayMode", {num(mode)}); }
// NOLINTNEXTLINE(readability-non-const-parameter): GLUT declares it so, to take its own options out
void glutInit(int* argc, char** /*argv*/) { record("glutInit", {num(*argc)}); }
void glutInitWindowPosition(int x, int y) { record("glutInitWindowPosition", {num(x), num(y)}); }
void glutInitWindowSize(int width, int height)
{
    gl.windowWidth = width;
    gl.windowHeight = height;
    record("glutInitWindowSize", {num(width), num(height)});
}
int glutCreateWindow(const char* title)
{
    record("glutCreateWindow", {}, title);
    return 1;
}
void glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    gl.keyboardFunc = callback;
    record("glutKeyboardFunc");
}
void glutIdleFunc(void (*callback)())
{
    gl.idleFunc = callback;
    record("glutIdleFunc");
}
void glutDisplayFunc(void (*callback)())
{
    gl.displayFunc = callback;
    record("glutDisplayFunc");
}
void glutReshapeFunc(void (*callback)(int, int))
{
    gl.reshapeFunc = callback;
    record("glutReshapeFunc");
}
void glutMainLoop() { record("glutMainLoop"); }
int glutCreateMenu(void (*callback)(int))
{
    gl.menuFunc = callback;
    gl.menus.push_back(callback);
    gl.menuItems.push_back(0);
    gl.currentMenu = static_cast<int>(gl.menus.size());
    record("glutCreateMenu");
    return gl.currentMenu;
}
namespace {
void countMenuItems(int change)
{
    if (gl.currentMenu >= 1 && gl.currentMenu <= static_cast<int>(gl.menuItems.size())) {
        gl.menuItems[gl.currentMenu - 1] += change;
    }
}
} // namespace
void glutAddMenuEntry(const char* label, int value)
{
    countMenuItems(1);
    record("glutAddMenuEntry", {num(value)}, label);
}
void glutAttachMenu(int button) { record("glutAttachMenu", {num(button)}); }
void glutPostRedisplay() { record("glutPostRedisplay"); }
void glutSwapBuffers() { record("glutSwapBuffers"); }
void glutSolidTeapot(GLdouble size) { record("glutSolidTeapot", {size}); }
void glutSolidCube(GLdouble size) { record("glutSolidCube", {size}); }
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks) { record("glutSolidSphere", {radius, num(slices), num(stacks)}); }

// The rest of GLUT's callbacks
void glutKeyboardUpFunc(void (*callback)(unsigned char, int, int))
{
    gl.keyboardUpFunc = callback;
    record("glutKeyboardUpFunc");
}
void glutSpecialFunc(void (*callback)(int, int, int))
{
    gl.specialFunc = callback;
    record("glutSpecialFunc");
}
void glutSpecialUpFunc(void (*callback)(int, int, int))
{
    gl.specialUpFunc = callback;
    record("glutSpecialUpFunc");
}
void glutMouseFunc(void (*callback)(int, int, int, int))
{
    gl.mouseFunc = callback;
    record("glutMouseFunc");
}
void glutMotionFunc(void (*callback)(int, int))
{
    gl.motionFunc = callback;
    record("glutMotionFunc");
}
void glutPassiveMotionFunc(void (*callback)(int, int))
{
    gl.passiveMotionFunc = callback;
    record("glutPassiveMotionFunc");
}
void glutEntryFunc(void (*callback)(int))
{
    gl.entryFunc = callback;
    record("glutEntryFunc");
}
void glutVisibilityFunc(void (*callback)(int))
{
    gl.visibilityFunc = callback;
    record("glutVisibilityFunc");
}
void glutWindowStatusFunc(void (*callback)(int))
{
    gl.windowStatusFunc = callback;
    record("glutWindowStatusFunc");
}
void glutTimerFunc(unsigned int time, void (*callback)(int), int value)
{
    gl.timers.push_back(GlDouble::Timer{time, callback, value});
    record("glutTimerFunc", {num(time), num(value)});
}

// The window
void glutSetWindowTitle(const char* title) { record("glutSetWindowTitle", {}, title); }
void glutSetIconTitle(const char* title) { record("glutSetIconTitle", {}, title); }
void glutPositionWindow(int x, int y) { record("glutPositionWindow", {num(x), num(y)}); }
void glutReshapeWindow(int width, int height) { record("glutReshapeWindow", {num(width), num(height)}); }
void glutFullScreen() { record("glutFullScreen"); }
void glutLeaveFullScreen() { record("glutLeaveFullScreen"); }
void glutFullScreenToggle() { record("glutFullScreenToggle"); }
int glutGetWindow()
{
    record("glutGetWindow");
    return 1;
}
int glutGetModifiers()
{
    record("glutGetModifiers");
    return gl.modifiers;
}
int glutGet(GLenum query)
{
    record("glutGet", {num(query)});
    switch (query) {
    case GLUT_WINDOW_WIDTH:
        return gl.windowWidth;
    case GLUT_WINDOW_HEIGHT:
        return gl.windowHeight;
    case GLUT_ELAPSED_TIME:
        return gl.elapsedTime;
    case GLUT_MENU_NUM_ITEMS:
        return gl.currentMenu >= 1 && gl.currentMenu <= static_cast<int>(gl.menuItems.size()) ? gl.menuItems[gl.currentMenu - 1] : 0;
    default:
        return 0;
    }
}

// Menus
void glutDestroyMenu(int menu) { record("glutDestroyMenu", {num(menu)}); }
int glutGetMenu()
{
    record("glutGetMenu");
    return gl.currentMenu;
}
void glutSetMenu(int menu)
{
    gl.currentMenu = menu;
    record("glutSetMenu", {num(menu)});
}
void glutAddSubMenu(const char* label, int submenu)
{
    countMenuItems(1);
    record("glutAddSubMenu", {num(submenu)}, label);
}
void glutChangeToMenuEntry(int item, const char* label, int value) { record("glutChangeToMenuEntry", {num(item), num(value)}, label); }
void glutChangeToSubMenu(int item, const char* label, int value) { record("glutChangeToSubMenu", {num(item), num(value)}, label); }
void glutRemoveMenuItem(int item)
{
    countMenuItems(-1);
    record("glutRemoveMenuItem", {num(item)});
}
void glutDetachMenu(int button) { record("glutDetachMenu", {num(button)}); }

} // extern "C"

namespace {

// A font by the name of its handle, as the program writes it.
const char* fontName(const void* font)
{
    const std::pair<const void*, const char*> fonts[] = {
        {GLUT_STROKE_ROMAN, "GLUT_STROKE_ROMAN"},
        {GLUT_STROKE_MONO_ROMAN, "GLUT_STROKE_MONO_ROMAN"},
        {GLUT_BITMAP_9_BY_15, "GLUT_BITMAP_9_BY_15"},
        {GLUT_BITMAP_8_BY_13, "GLUT_BITMAP_8_BY_13"},
        {GLUT_BITMAP_TIMES_ROMAN_10, "GLUT_BITMAP_TIMES_ROMAN_10"},
        {GLUT_BITMAP_TIMES_ROMAN_24, "GLUT_BITMAP_TIMES_ROMAN_24"},
        {GLUT_BITMAP_HELVETICA_10, "GLUT_BITMAP_HELVETICA_10"},
        {GLUT_BITMAP_HELVETICA_12, "GLUT_BITMAP_HELVETICA_12"},
        {GLUT_BITMAP_HELVETICA_18, "GLUT_BITMAP_HELVETICA_18"},
    };
    const auto* named = std::find_if(std::begin(fonts), std::end(fonts), [&](const auto& entry) { return entry.first == font; });
    return named == std::end(fonts) ? "an unknown font" : named->second;
}

// A string and its font in the record's text: FONT, "STRING".
std::string fontAndText(const void* font, const unsigned char* string)
{
    return std::string(fontName(font)) + ", \"" + (string == nullptr ? "" : reinterpret_cast<const char*>(string)) + "\"";
}

} // namespace

extern "C" {

// Text: the call, its font by name
void glutBitmapCharacter(void* font, int character) { record("glutBitmapCharacter", {num(character)}, fontName(font)); }
void glutStrokeCharacter(void* font, int character) { record("glutStrokeCharacter", {num(character)}, fontName(font)); }
void glutBitmapString(void* font, const unsigned char* string) { record("glutBitmapString", {}, fontAndText(font, string).c_str()); }
void glutStrokeString(void* font, const unsigned char* string) { record("glutStrokeString", {}, fontAndText(font, string).c_str()); }

} // extern "C"

// The platform's one call beside GLUT's, recorded as GLUT's are.
void platformMarkMenuChoice(int choiceCount, int current) { record("platformMarkMenuChoice", {num(choiceCount), num(current)}); }
