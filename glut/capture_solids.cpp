// Records GLUT's solid teapot, cube and sphere as the system's freeglut draws
// them, and writes them out as C++ data for the platforms without a GLUT of
// their own (Windows, the browser), so that their bodies are GLUT's to the
// vertex: the same vertices, normals, primitives and winding.
//
//   capture_solids OUT.cpp      (needs an X display: glutInit opens one)
//
// freeglut draws its solids with client-side vertex and normal arrays. This
// program defines those GL entry points itself, so freeglut's calls come here
// and are recorded instead of drawn.

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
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

template <typename Value> void writeArray(FILE* out, const char* type, const std::string& name, const Value* values, std::size_t count)
{
    std::fprintf(out, "const %s %s[] = {\n", type, name.c_str());
    for (std::size_t i = 0; i < count; ++i) {
        const bool first = i % 6 == 0;
        const bool last = i % 6 == 5 || i + 1 == count;
        if constexpr (std::is_same_v<Value, float>) {
            // %a: every float exactly as freeglut computed it.
            std::fprintf(out, "%s%af,%s", first ? "    " : "", static_cast<double>(values[i]), last ? "\n" : " ");
        } else {
            std::fprintf(out, "%s%u,%s", first ? "    " : "", static_cast<unsigned>(values[i]), last ? "\n" : " ");
        }
    }
    std::fprintf(out, "};\n");
}

bool capture(FILE* out, const char* name, double size, int slices, int stacks, void (*draw)())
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
    std::fprintf(out, "const SolidPart %sParts[] = {\n", name);
    for (const Part& part : recording.parts) {
        std::fprintf(out, "    {%s, %d, %d},\n", modeName(part.mode), part.first, part.count);
    }
    std::fprintf(out, "};\n\n");
    std::fprintf(out,
                 "} // namespace\n\nconst CapturedSolid captured%c%s = {\"%s\", %a, %d, %d, %s, %sVertices, %sNormals, %d, %sIndices, "
                 "%sParts, %zu};\n\nnamespace {\n\n",
                 name[0] - 'a' + 'A', name + 1, name, size, slices, stacks,
                 recording.frontWhileDrawing == GL_CW ? "0x0900 /* GL_CW */" : "0x0901 /* GL_CCW */", name, name, recording.vertexCount,
                 name, name, recording.parts.size());
    std::fprintf(stderr, "capture_solids: %s: %zu parts, %d vertices, %zu indices\n", name, recording.parts.size(), recording.vertexCount,
                 recording.indices.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("capture_solids"); // freeglut draws only into a current window

    const std::string temporary = std::string(path) + ".part";
    FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) {
        std::perror(temporary.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Generated by capture_solids from the system's freeglut "
                 "(GLUT_API_VERSION %d). Do not edit.\n\n"
                 "#include \"glut/solid_data.h\"\n\nnamespace {\n\n",
                 GLUT_API_VERSION);
    // The sizes, slices and stacks the scene draws with.
    const bool captured = capture(out, "teapot", 1.0, 0, 0, [] { glutSolidTeapot(1.0); }) &&
                          capture(out, "cube", 2.0, 0, 0, [] { glutSolidCube(2.0); }) &&
                          capture(out, "sphere", 1.0, 16, 16, [] { glutSolidSphere(1.0, 16, 16); });
    std::fprintf(out, "} // namespace\n");
    if (std::fclose(out) != 0 || !captured || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
