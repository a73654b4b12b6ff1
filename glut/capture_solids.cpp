// Records GLUT's solid teapot, cube and sphere as the system's freeglut draws
// them, as C++ data for the platforms without a GLUT of their own (Windows,
// the browser), so that their bodies are GLUT's to the vertex: the same
// vertices, normals, primitives and winding. The data is committed
// (glut/solid_data.cpp); the native tests record again and compare.
//
//   capture_solids OUT.cpp          writes the data
//   capture_solids --check FILE     exits 1 where FILE differs from a new recording
//
// Both need an X display: glutInit opens one. freeglut draws its solids with
// client-side vertex and normal arrays. This program defines those GL entry
// points itself, so freeglut's calls through the shared libGL come here and
// are recorded instead of drawn; a static freeglut would bypass them, and the
// recording then fails rather than writing nothing.

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Part {
    GLenum mode;
    int first;
    int count;
};

struct Recording {
    const GLfloat* vertexArray = nullptr;
    const GLfloat* normalArray = nullptr;
    GLenum front = GL_CCW;
    GLenum frontWhileDrawing = GL_CCW;
    std::vector<unsigned short> indices;
    std::vector<float> vertices; // copied while drawing: freeglut may free its arrays after
    std::vector<float> normals;
    int vertexCount = 0;
    std::vector<Part> parts;
    bool unexpected = false;
};

Recording recording;

void beginPart(GLenum mode, int count)
{
    if (mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP) {
        recording.unexpected = true;
    }
    if (!recording.parts.empty() && recording.frontWhileDrawing != recording.front) {
        recording.unexpected = true; // one winding for the whole solid
    }
    recording.frontWhileDrawing = recording.front;
    recording.parts.push_back({mode, static_cast<int>(recording.indices.size()), count});
}

void take(int index)
{
    recording.indices.push_back(static_cast<unsigned short>(index));
    recording.vertexCount = std::max(recording.vertexCount, index + 1);
}

// Copies the arrays as far as the indices so far reach, while they are valid.
void copyArrays()
{
    const auto floats = static_cast<std::size_t>(recording.vertexCount) * 3;
    if (recording.vertexArray == nullptr || recording.normalArray == nullptr || floats <= recording.vertices.size()) {
        return;
    }
    recording.vertices.assign(recording.vertexArray, recording.vertexArray + floats);
    recording.normals.assign(recording.normalArray, recording.normalArray + floats);
}

} // namespace

extern "C" {

void glEnableClientState(GLenum /*array*/) {}
void glDisableClientState(GLenum /*array*/) {}
// One solid draws all its parts from one pair of arrays.
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    recording.unexpected |= size != 3 || type != GL_FLOAT || stride != 0;
    recording.unexpected |= recording.vertexArray != nullptr && recording.vertexArray != pointer;
    recording.vertexArray = static_cast<const GLfloat*>(pointer);
}
void glNormalPointer(GLenum type, GLsizei stride, const void* pointer)
{
    recording.unexpected |= type != GL_FLOAT || stride != 0;
    recording.unexpected |= recording.normalArray != nullptr && recording.normalArray != pointer;
    recording.normalArray = static_cast<const GLfloat*>(pointer);
}
void glTexCoordPointer(GLint /*size*/, GLenum /*type*/, GLsizei /*stride*/, const void* /*pointer*/) {}
void glFrontFace(GLenum mode) { recording.front = mode; }
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    beginPart(mode, count);
    for (GLint i = first; i < first + count; ++i) {
        take(i);
    }
    copyArrays();
}
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    recording.unexpected |= type != GL_UNSIGNED_SHORT;
    beginPart(mode, count);
    const auto* index = static_cast<const GLushort*>(indices);
    for (GLsizei i = 0; i < count; ++i) {
        take(index[i]);
    }
    copyArrays();
}

} // extern "C"

namespace {

const char* modeName(GLenum mode) { return mode == GL_TRIANGLE_STRIP ? "0x0005 /* GL_TRIANGLE_STRIP */" : "0x0004 /* GL_TRIANGLES */"; }

// printf into a string.
template <typename... Args> void emit(std::string& out, const char* format, Args... args)
{
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string piece(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(piece.data(), piece.size(), format, args...);
    piece.pop_back(); // the terminating NUL
    out += piece;
}

template <typename Value>
void writeArray(std::string& out, const char* type, const std::string& name, const Value* values, std::size_t count)
{
    emit(out, "const %s %s[] = {\n", type, name.c_str());
    for (std::size_t i = 0; i < count; ++i) {
        const char* indent = i % 6 == 0 ? "    " : "";
        const char* end = i % 6 == 5 || i + 1 == count ? "\n" : " ";
        if constexpr (std::is_same_v<Value, float>) {
            // %a: every float exactly as freeglut computed it.
            emit(out, "%s%af,%s", indent, static_cast<double>(values[i]), end);
        } else {
            emit(out, "%s%u,%s", indent, static_cast<unsigned>(values[i]), end);
        }
    }
    out += "};\n";
}

bool capture(std::string& out, const char* name, double size, int slices, int stacks, void (*draw)())
{
    recording = Recording{};
    draw();
    if (recording.unexpected || recording.parts.empty() || recording.vertexArray == nullptr || recording.normalArray == nullptr) {
        std::fprintf(stderr, "capture_solids: %s was not drawn with one pair of vertex and normal arrays of triangles\n", name);
        return false;
    }
    const std::string prefix = name;
    writeArray(out, "float", prefix + "Vertices", recording.vertices.data(), recording.vertices.size());
    writeArray(out, "float", prefix + "Normals", recording.normals.data(), recording.normals.size());
    writeArray(out, "unsigned short", prefix + "Indices", recording.indices.data(), recording.indices.size());
    emit(out, "const SolidPart %sParts[] = {\n", name);
    for (const Part& part : recording.parts) {
        emit(out, "    {%s, %d, %d},\n", modeName(part.mode), part.first, part.count);
    }
    out += "};\n\n";
    emit(out,
         "} // namespace\n\nconst CapturedSolid captured%c%s = {\"%s\", %a, %d, %d, %s, %sVertices, %sNormals, %d, %sIndices, "
         "%sParts, %zu};\n\nnamespace {\n\n",
         name[0] - 'a' + 'A', name + 1, name, size, slices, stacks,
         recording.frontWhileDrawing == GL_CW ? "0x0900 /* GL_CW */" : "0x0901 /* GL_CCW */", name, name, recording.vertexCount, name, name,
         recording.parts.size());
    std::fprintf(stderr, "capture_solids: %s: %zu parts, %d vertices, %zu indices\n", name, recording.parts.size(), recording.vertexCount,
                 recording.indices.size());
    return true;
}

// freeglut's notice travels with the data derived from it.
constexpr const char* header = R"(// GLUT's solid teapot, cube and sphere as freeglut draws them, recorded by
// glut/capture_solids.cpp from the system's freeglut. Generated: do not edit.
// Made by, on an X display (xvfb-run gives one):
//     build-tests/tests/capture_solids glut/solid_data.cpp
// The native test glut.solids_match_the_system_freeglut records again and
// compares bit for bit.
//
// The data comes from freeglut, under this notice:
//
// Copyright (C) 1999-2000 Pawel W. Olszta. All Rights Reserved.
//
// Permission is hereby granted, free of charge, to any person obtaining a
// copy of this software and associated documentation files (the "Software"),
// to deal in the Software without restriction, including without limitation
// the rights to use, copy, modify, merge, publish, distribute, sublicense,
// and/or sell copies or substantial portions of the Software.
//
// The above copyright notice and this permission notice shall be included in
// all copies or substantial portions of the Software.
//
// THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
// IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
// FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL
// PAWEL W. OLSZTA BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY,
// WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF
// OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
// SOFTWARE.
//
// Except as contained in this notice, the name of Pawel W. Olszta shall not
// be used in advertising or otherwise to promote the sale, use or other
// dealings in this Software without prior written authorization from Pawel
// W. Olszta.

#include "glut/solid_data.h"

namespace {

)";

// The whole file, or an empty string where a solid was not recorded.
std::string record()
{
    std::string out = header;
    // The sizes, slices and stacks the scene draws with.
    const bool captured = capture(out, "teapot", 1.0, 0, 0, [] { glutSolidTeapot(1.0); }) &&
                          capture(out, "cube", 2.0, 0, 0, [] { glutSolidCube(2.0); }) &&
                          capture(out, "sphere", 1.0, 16, 16, [] { glutSolidSphere(1.0, 16, 16); });
    out += "} // namespace\n";
    return captured ? out : std::string();
}

bool write(const char* path, const std::string& text)
{
    const std::string temporary = std::string(path) + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out.flush()) {
            std::perror(temporary.c_str());
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path) != 0) {
        std::perror(path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Names the first line where the committed file and the new recording part.
bool matches(const char* path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::perror(path);
        return false;
    }
    const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (committed == text) {
        return true;
    }
    std::istringstream was(committed);
    std::istringstream now(text);
    std::string wasLine;
    std::string nowLine;
    int line = 0;
    for (;;) {
        ++line;
        const bool wasMore = static_cast<bool>(std::getline(was, wasLine));
        const bool nowMore = static_cast<bool>(std::getline(now, nowLine));
        if (wasMore != nowMore || wasLine != nowLine || !wasMore) {
            break;
        }
    }
    std::fprintf(stderr,
                 "capture_solids: %s differs from the system's freeglut from line %d:\n  committed: %s\n  recorded:  %s\n"
                 "Record it again if the new solids are meant (the file's head says how).\n",
                 path, line, wasLine.c_str(), nowLine.c_str());
    return false;
}

// Set once the recording is written or compared: freeglut may end the
// process itself on the way (std::exit), and that must not pass as a match.
bool finished = false;

void refuseAnEarlyEnd()
{
    if (!finished) {
        std::fputs("capture_solids: the process ended before the solids were recorded and compared\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s OUT.cpp\n       %s --check FILE\n", argv[0], argv[0]);
        return 2;
    }
    const char* path = argv[argc - 1];
    if (std::atexit(refuseAnEarlyEnd) != 0) {
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("capture_solids"); // freeglut draws only into a current window

    const std::string text = record();
    const bool done = !text.empty() && (check ? matches(path, text) : write(path, text));
    finished = true;
    if (done && check) {
        std::fprintf(stderr, "capture_solids: %s is what the system's freeglut draws\n", path);
    }
    return done ? 0 : 1;
}
