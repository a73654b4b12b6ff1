#include "tests/gl_double.h"

#include "app/platform.h"

#include <GL/glut.h>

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
};
constexpr EnumName clearBits[] = {{GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT"},
                                  {GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT"},
                                  {GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT"}};
// GLUT's, as far as every platform's GLUT header defines them.
constexpr EnumName displayModeBits[] = {{GLUT_DOUBLE, "GLUT_DOUBLE"}, {GLUT_DEPTH, "GLUT_DEPTH"}};
constexpr EnumName mouseButtons[] = {{GLUT_RIGHT_BUTTON, "GLUT_RIGHT_BUTTON"}};

enum class ArgKind { Number, Enum, ClearMask, DisplayMode, Button };

ArgKind kindOf(const std::string& function, std::size_t arg)
{
    if (function == "glShadeModel" || function == "glEnable" || function == "glMatrixMode") {
        return arg == 0 ? ArgKind::Enum : ArgKind::Number;
    }
    if (function == "glLightfv" || function == "glMaterialfv" || function == "glMaterialf") {
        return arg < 2 ? ArgKind::Enum : ArgKind::Number;
    }
    if (function == "glClear") {
        return ArgKind::ClearMask;
    }
    if (function == "glutInitDisplayMode") {
        return ArgKind::DisplayMode;
    }
    if (function == "glutAttachMenu") {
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
        case ArgKind::Number:
            printNumber(out, arg);
            break;
        }
        separator = ", ";
    }
    if (!call.text.empty()) {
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
    record("glLightfv", {num(light), num(pname), params[0], params[1], params[2], params[3]});
}
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    record("glMaterialfv", {num(face), num(pname), params[0], params[1], params[2], params[3]});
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

// GLUT
void glutInitDisplayMode(unsigned int mode) { record("glutInitDisplayMode", {num(mode)}); }
// NOLINTNEXTLINE(readability-non-const-parameter): GLUT declares it so, to take its own options out
void glutInit(int* argc, char** /*argv*/) { record("glutInit", {num(*argc)}); }
void glutInitWindowPosition(int x, int y) { record("glutInitWindowPosition", {num(x), num(y)}); }
void glutInitWindowSize(int width, int height) { record("glutInitWindowSize", {num(width), num(height)}); }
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
    record("glutCreateMenu");
    return 1;
}
void glutAddMenuEntry(const char* label, int value) { record("glutAddMenuEntry", {num(value)}, label); }
void glutAttachMenu(int button) { record("glutAttachMenu", {num(button)}); }
void glutPostRedisplay() { record("glutPostRedisplay"); }
void glutSwapBuffers() { record("glutSwapBuffers"); }
void glutSolidTeapot(GLdouble size) { record("glutSolidTeapot", {size}); }
void glutSolidCube(GLdouble size) { record("glutSolidCube", {size}); }
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks) { record("glutSolidSphere", {radius, num(slices), num(stacks)}); }

} // extern "C"

// The platform's one call beside GLUT's, recorded as GLUT's are.
void platformMarkMenuChoice(int choiceCount, int current) { record("platformMarkMenuChoice", {num(choiceCount), num(current)}); }
