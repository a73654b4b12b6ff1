// Records GLUT's bitmap and stroke fonts as the system's freeglut draws them,
// as C++ data for the platforms without a GLUT of their own (Windows, the
// browser), so that their text is GLUT's to the pixel: the same glBitmap
// calls, the same line strips and advances. The data is committed
// (glut/font_data.cpp); the native tests record again and compare.
//
//   capture_fonts OUT.cpp          writes the data
//   capture_fonts --check FILE     exits 1 where FILE differs from a new recording
//
// Both need an X display: glutInit opens one. This program defines the GL
// entry points that freeglut's text calls, so they come here and are
// recorded instead of drawn; a static freeglut would bypass them, and the
// recording then fails rather than writing nothing.

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Recording {
    // A bitmap character: the calls around glBitmap, then glBitmap's own.
    std::vector<std::string> calls;
    int width = 0, height = 0;
    float xorig = 0, yorig = 0, xmove = 0, ymove = 0;
    std::vector<unsigned char> bits;
    // A stroke character.
    std::vector<std::vector<float>> strips; // x, y per vertex
    bool inStrip = false;
    bool translated = false;
    float advance = 0;
    bool unexpected = false;
};

Recording recording;

} // namespace

extern "C" {

void glPushClientAttrib(GLbitfield mask) { recording.calls.push_back("push " + std::to_string(mask)); }
void glPopClientAttrib() { recording.calls.emplace_back("pop"); }
void glPixelStorei(GLenum name, GLint value) { recording.calls.push_back("store " + std::to_string(name) + " " + std::to_string(value)); }
void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bitmap)
{
    recording.calls.emplace_back("bitmap");
    recording.width = width;
    recording.height = height;
    recording.xorig = xorig;
    recording.yorig = yorig;
    recording.xmove = xmove;
    recording.ymove = ymove;
    const auto bytes = static_cast<std::size_t>(height) * static_cast<std::size_t>((width + 7) / 8);
    recording.bits.assign(bitmap, bitmap + bytes);
}
void glBegin(GLenum mode)
{
    recording.unexpected |= mode != GL_LINE_STRIP || recording.inStrip || recording.translated;
    recording.inStrip = true;
    recording.strips.emplace_back();
}
void glVertex2f(GLfloat x, GLfloat y)
{
    recording.unexpected |= !recording.inStrip;
    if (!recording.strips.empty()) {
        recording.strips.back().push_back(x);
        recording.strips.back().push_back(y);
    }
}
void glEnd()
{
    recording.unexpected |= !recording.inStrip;
    recording.inStrip = false;
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    recording.unexpected |= recording.translated || y != 0 || z != 0;
    recording.translated = true;
    recording.advance = x;
}

} // extern "C"

namespace {

// printf into a string.
template <typename... Args> void emit(std::string& out, const char* format, Args... args)
{
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string piece(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(piece.data(), piece.size(), format, args...);
    piece.pop_back(); // the terminating NUL
    out += piece;
}

void writeInts(std::string& out, const char* type, const std::string& name, const std::vector<long>& values)
{
    emit(out, "const %s %s[] = {\n", type, name.c_str());
    for (std::size_t i = 0; i < values.size(); ++i) {
        emit(out, "%s%ld,%s", i % 16 == 0 ? "    " : "", values[i], i % 16 == 15 || i + 1 == values.size() ? "\n" : " ");
    }
    out += "};\n";
}

void writeFloats(std::string& out, const std::string& name, const std::vector<float>& values)
{
    emit(out, "const float %s[] = {\n", name.c_str());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // %a: every float exactly as freeglut holds it.
        emit(out, "%s%af,%s", i % 6 == 0 ? "    " : "", static_cast<double>(values[i]), i % 6 == 5 || i + 1 == values.size() ? "\n" : " ");
    }
    out += "};\n";
}

struct Named {
    const char* name;
    void* font;
};

// The order of GLUT's font numbers on Windows.
const Named strokeFonts[] = {{"roman", GLUT_STROKE_ROMAN}, {"monoRoman", GLUT_STROKE_MONO_ROMAN}};
const Named bitmapFonts[] = {{"bitmap9By15", GLUT_BITMAP_9_BY_15},
                             {"bitmap8By13", GLUT_BITMAP_8_BY_13},
                             {"bitmapTimesRoman10", GLUT_BITMAP_TIMES_ROMAN_10},
                             {"bitmapTimesRoman24", GLUT_BITMAP_TIMES_ROMAN_24},
                             {"bitmapHelvetica10", GLUT_BITMAP_HELVETICA_10},
                             {"bitmapHelvetica12", GLUT_BITMAP_HELVETICA_12},
                             {"bitmapHelvetica18", GLUT_BITMAP_HELVETICA_18}};

// What freeglut does around each glBitmap: the pixel store as a bitmap of
// bytes needs it, saved and restored.
const std::vector<std::string> bitmapCalls = {
    "push " + std::to_string(GL_CLIENT_PIXEL_STORE_BIT),
    "store " + std::to_string(GL_UNPACK_SWAP_BYTES) + " 0",
    "store " + std::to_string(GL_UNPACK_LSB_FIRST) + " 0",
    "store " + std::to_string(GL_UNPACK_ROW_LENGTH) + " 0",
    "store " + std::to_string(GL_UNPACK_SKIP_ROWS) + " 0",
    "store " + std::to_string(GL_UNPACK_SKIP_PIXELS) + " 0",
    "store " + std::to_string(GL_UNPACK_ALIGNMENT) + " 1",
    "bitmap",
    "pop",
};

bool captureBitmapFont(std::string& out, std::string& table, const Named& font)
{
    std::vector<long> widths(256, 0);
    std::vector<long> offsets(256, 0);
    std::vector<long> bits;
    const int height = glutBitmapHeight(font.font);
    float xorig = 0;
    float yorig = 0;
    for (int c = 1; c < 256; ++c) {
        recording = Recording{};
        glutBitmapCharacter(font.font, c);
        if (recording.calls != bitmapCalls || recording.height != height || recording.xmove != static_cast<float>(recording.width) ||
            recording.ymove != 0 || recording.width != glutBitmapWidth(font.font, c) || recording.width > 255) {
            std::fprintf(stderr, "capture_fonts: %s: character %d was not drawn as one glBitmap of the font's height\n", font.name, c);
            return false;
        }
        if (c > 1 && (recording.xorig != xorig || recording.yorig != yorig)) {
            std::fprintf(stderr, "capture_fonts: %s: character %d has an origin of its own\n", font.name, c);
            return false;
        }
        xorig = recording.xorig;
        yorig = recording.yorig;
        widths[static_cast<std::size_t>(c)] = recording.width;
        offsets[static_cast<std::size_t>(c)] = static_cast<long>(bits.size());
        bits.insert(bits.end(), recording.bits.begin(), recording.bits.end());
    }
    const std::string name = font.name;
    writeInts(out, "unsigned char", name + "Widths", widths);
    writeInts(out, "unsigned int", name + "Offsets", offsets);
    writeInts(out, "unsigned char", name + "Bits", bits);
    out += "\n";
    emit(table, "    {\"%s\", %d, %af, %af, %sWidths, %sOffsets, %sBits},\n", font.name, height, static_cast<double>(xorig),
         static_cast<double>(yorig), font.name, font.name, font.name);
    std::fprintf(stderr, "capture_fonts: %s: height %d, %zu bytes\n", font.name, height, bits.size());
    return true;
}

bool captureStrokeFont(std::string& out, std::string& table, const Named& font)
{
    std::vector<long> present;
    std::vector<float> advances;
    std::vector<long> firstStrip;
    std::vector<long> firstVertex;
    std::vector<float> vertices;
    for (int c = 0; c < 256; ++c) {
        recording = Recording{};
        glutStrokeCharacter(font.font, c);
        if (recording.unexpected || recording.inStrip || (!recording.translated && !recording.strips.empty())) {
            std::fprintf(stderr, "capture_fonts: %s: character %d was not drawn as line strips and one translation\n", font.name, c);
            return false;
        }
        if (recording.translated && recording.advance != glutStrokeWidthf(font.font, c)) {
            std::fprintf(stderr, "capture_fonts: %s: character %d advances otherwise than its width\n", font.name, c);
            return false;
        }
        present.push_back(recording.translated ? 1 : 0);
        advances.push_back(recording.advance);
        firstStrip.push_back(static_cast<long>(firstVertex.size()));
        for (const std::vector<float>& strip : recording.strips) {
            firstVertex.push_back(static_cast<long>(vertices.size() / 2));
            vertices.insert(vertices.end(), strip.begin(), strip.end());
        }
    }
    // Past the last character freeglut has, nothing is drawn.
    std::size_t count = present.size();
    while (count > 0 && present[count - 1] == 0) {
        --count;
    }
    present.resize(count);
    advances.resize(count);
    const long strips = count < firstStrip.size() ? firstStrip[count] : static_cast<long>(firstVertex.size());
    firstStrip.resize(count);
    firstStrip.push_back(strips);
    firstVertex.resize(static_cast<std::size_t>(strips));
    firstVertex.push_back(static_cast<long>(vertices.size() / 2));
    const std::string name = font.name;
    writeInts(out, "unsigned char", name + "Present", present);
    writeFloats(out, name + "Advances", advances);
    writeInts(out, "int", name + "FirstStrip", firstStrip);
    writeInts(out, "int", name + "FirstVertex", firstVertex);
    writeFloats(out, name + "Vertices", vertices);
    out += "\n";
    emit(table, "    {\"%s\", %af, %zu, %sPresent, %sAdvances, %sFirstStrip, %sFirstVertex, %sVertices},\n", font.name,
         static_cast<double>(glutStrokeHeight(font.font)), count, font.name, font.name, font.name, font.name, font.name);
    std::fprintf(stderr, "capture_fonts: %s: %zu characters, %ld strips, %zu vertices\n", font.name, count, strips, vertices.size() / 2);
    return true;
}

// freeglut's notice travels with the data derived from it.
constexpr const char* header = R"(// GLUT's bitmap and stroke fonts as freeglut draws them, recorded by
// glut/capture_fonts.cpp from the system's freeglut. Generated: do not edit.
// Made by, on an X display (xvfb-run gives one):
//     build-tests/tests/capture_fonts glut/font_data.cpp
// The native test glut.fonts_match_the_system_freeglut records again and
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

#include "glut/font_data.h"

namespace {

)";

// The whole file, or an empty string where a font was not recorded.
std::string record()
{
    std::string out = header;
    std::string strokeTable = "const StrokeFont capturedStrokeFonts[strokeFontCount] = {\n";
    std::string bitmapTable = "const BitmapFont capturedBitmapFonts[bitmapFontCount] = {\n";
    const bool captured = std::all_of(std::begin(strokeFonts), std::end(strokeFonts),
                                      [&](const Named& font) { return captureStrokeFont(out, strokeTable, font); }) &&
                          std::all_of(std::begin(bitmapFonts), std::end(bitmapFonts),
                                      [&](const Named& font) { return captureBitmapFont(out, bitmapTable, font); });
    if (!captured) {
        return {};
    }
    out += "} // namespace\n\n" + strokeTable + "};\n\n" + bitmapTable + "};\n";
    return out;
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
                 "capture_fonts: %s differs from the system's freeglut from line %d:\n  committed: %s\n  recorded:  %s\n"
                 "Record it again if the new fonts are meant (the file's head says how).\n",
                 path, line, wasLine.c_str(), nowLine.c_str());
    return false;
}

// Set once the recording is written or compared: freeglut may end the
// process itself on the way (std::exit), and that must not pass as a match.
bool finished = false;

void refuseAnEarlyEnd()
{
    if (!finished) {
        std::fputs("capture_fonts: the process ended before the fonts were recorded and compared\n", stderr);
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
    glutInit(&argc, argv); // freeglut's text calls refuse to run before it

    const std::string text = record();
    const bool done = !text.empty() && (check ? matches(path, text) : write(path, text));
    finished = true;
    if (done && check) {
        std::fprintf(stderr, "capture_fonts: %s is what the system's freeglut draws\n", path);
    }
    return done ? 0 : 1;
}
