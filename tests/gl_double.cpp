#include "tests/gl_double.h"

#include <GL/glut.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iomanip>
#include <iterator>
#include <utility>

GlDouble gl;

bool GlCall::operator==(const GlCall& other) const
{
    if (name != other.name || text != other.text || args.size() != other.args.size()) {
        return false;
    }
    return args.empty() || std::memcmp(args.data(), other.args.data(), args.size() * sizeof(double)) == 0;
}

void PrintTo(const GlCall& call, std::ostream* out)
{
    *out << call.name << '(';
    const char* separator = "";
    for (double arg : call.args) {
        *out << separator << std::setprecision(9) << arg;
        separator = ", ";
    }
    if (!call.text.empty()) {
        *out << separator << '"' << call.text << '"';
    }
    *out << ')';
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
