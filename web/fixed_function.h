#pragma once

// The arithmetic of OpenGL 1.1's fixed-function vertex stage, apart from any
// GL state machine, so that it is the same code in the browser's GL
// (gl_webgl.cpp) and in the native unit tests that hold it to Mesa's
// numbers: the matrices GL and GLU build, the lighting equation per vertex,
// and the fog factor. Everything is single precision, as Mesa keeps it, and
// computed in the order Mesa computes it.

#include <array>

namespace fixed_function {

using Matrix = std::array<float, 16>; // column-major, as GL keeps it
using Vec4 = std::array<float, 4>;

constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix multiplied(const Matrix& a, const Matrix& b); // a * b, as glMultMatrix(b) after a
Vec4 transformed(const Matrix& m, const Vec4& v);    // m * v

Matrix translation(float x, float y, float z);
Matrix scaling(float x, float y, float z);
Matrix rotation(float degrees, float x, float y, float z); // the identity for a zero axis, as GL
Matrix frustum(double left, double right, double bottom, double top, double zNear, double zFar);
Matrix ortho(double left, double right, double bottom, double top, double zNear, double zFar);
Matrix perspective(double fovy, double aspect, double zNear, double zFar); // gluPerspective
// gluLookAt's first matrix, the axes; GLU then translates by the eye's negation.
Matrix lookAtAxes(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ, double upX, double upY,
                  double upZ);

// The inverse transpose of m's upper 3 x 3, column-major: how normals go to eye space.
std::array<float, 9> normalMatrix(const Matrix& m);

struct Light {
    Vec4 ambient = {0, 0, 0, 1};
    Vec4 diffuse = {0, 0, 0, 1};                     // light 0's default is white, set by the GL
    Vec4 specular = {0, 0, 0, 1};                    // the same
    Vec4 position = {0, 0, 1, 0};                    // in eye space, as GL keeps it
    std::array<float, 3> spotDirection = {0, 0, -1}; // in eye space
    float spotExponent = 0;
    float spotCutoff = 180; // degrees; 180 is no spot
    float constantAttenuation = 1;
    float linearAttenuation = 0;
    float quadraticAttenuation = 0;
    bool enabled = false;
};

struct Material {
    Vec4 ambient = {0.2f, 0.2f, 0.2f, 1};
    Vec4 diffuse = {0.8f, 0.8f, 0.8f, 1};
    Vec4 specular = {0, 0, 0, 1};
    Vec4 emission = {0, 0, 0, 1};
    float shininess = 0;
};

constexpr int maxLights = 8;

struct Lighting {
    std::array<Light, maxLights> lights;
    Vec4 sceneAmbient = {0.2f, 0.2f, 0.2f, 1}; // GL_LIGHT_MODEL_AMBIENT
    bool localViewer = false;                  // GL_LIGHT_MODEL_LOCAL_VIEWER
};

// OpenGL 1.1's lighting equation at one vertex, given in eye space, with its
// normal in eye space (normalised or not, as the program left it): the
// colour, each channel clamped to [0, 1]; alpha is the material's diffuse
// alpha. For the back of a two-sided face, pass the back material and the
// normal negated.
Vec4 litColour(const Lighting& lighting, const Material& material, const Vec4& eye, const std::array<float, 3>& normal);

enum class FogMode { Linear, Exp, Exp2 };

struct Fog {
    FogMode mode = FogMode::Exp;
    float density = 1;
    float start = 0;
    float end = 1;
};

// The fog factor f for a distance from the eye, clamped to [0, 1]: the
// colour becomes f * colour + (1 - f) * fog colour.
float fogFactor(const Fog& fog, float distance);

} // namespace fixed_function
