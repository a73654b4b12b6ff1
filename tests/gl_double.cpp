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
};
constexpr EnumName clearBits[] = {{GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT"},
                                  {GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT"},
                                  {GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT"}};
// GLUT's, as far as every platform's GLUT header defines them.
constexpr EnumName displayModeBits[] = {{GLUT_DOUBLE, "GLUT_DOUBLE"}, {GLUT_DEPTH, "GLUT_DEPTH"}};
constexpr EnumName mouseButtons[] = {
    {GLUT_LEFT_BUTTON, "GLUT_LEFT_BUTTON"}, {GLUT_MIDDLE_BUTTON, "GLUT_MIDDLE_BUTTON"}, {GLUT_RIGHT_BUTTON, "GLUT_RIGHT_BUTTON"}};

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
