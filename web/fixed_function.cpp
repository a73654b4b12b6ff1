/*
 * Does in plain arithmetic what OpenGL's fixed-function pipeline does with matrices, lights and
 * fog. Matrices are column-major and act on column vectors, so the builders' results are chained
 * with multiplied, whose right-hand factor applies first, and put to use by transformed. For
 * lighting, normalMatrix gives the matrix that carries normals, and litColour adds up the light
 * terms before clamping the sum. Nothing is kept between calls: a result depends on the arguments
 * alone.
 */
#include "web/fixed_function.h"

#include <algorithm>
#include <cmath>

namespace fixed_function {

namespace {

// Element (row, column) of a column-major matrix.
// cppcheck-suppress constParameter ; a reference into m, to write through
float& at(Matrix& m, int row, int column) { return m[column * 4 + row]; }

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A zero vector is left as it is, which avoids a division by zero; callers then get dot products
// of 0 from it.
void normalise3(float* v)
{
    const float length = std::sqrt(dot3(v, v));
    if (length > 0) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

float clamp01(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

} // namespace

// The product a * b, which applies b first: multiplied(translation(1, 0, 0), scaling(2, 2, 2))
// takes x = 3 to 6 and then to 7. The result is built in a matrix of its own, so it may be
// assigned back to either argument.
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

// There is no division by w here; a caller that needs it must do it.
Vec4 transformed(const Matrix& m, const Vec4& v)
{
    Vec4 out{};
    for (int row = 0; row < 4; ++row) {
        out[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    }
    return out;
}

// Elements 12 to 14 are the last column, which transformed multiplies by w: a point with w = 1
// moves, a direction with w = 0 does not.
Matrix translation(float x, float y, float z)
{
    Matrix m = identity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// A factor of 0 makes the matrix singular, and normalMatrix then returns zeros.
Matrix scaling(float x, float y, float z)
{
    Matrix m = identity;
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

// As Mesa builds it: a rotation about one of the axes exactly, any other
// from the normalised axis, and none about an axis shorter than 1e-4.
Matrix rotation(float degrees, float x, float y, float z)
{
    Matrix m = identity;
    const double radians = degrees * M_PI / 180.0;
    // The angle is narrowed to float before the sine and cosine are taken, so both are rounded as
    // single-precision results.
    const float s = std::sin(static_cast<float>(radians));
    const float c = std::cos(static_cast<float>(radians));
    // On a main axis only the sign of the component counts, so (0, 0, 5) turns just as (0, 0, 1)
    // does. A quarter turn about +z takes +x to +y.
    if (x == 0 && y == 0 && z != 0) {
        at(m, 0, 0) = c;
        at(m, 1, 1) = c;
        at(m, 0, 1) = z < 0 ? s : -s;
        at(m, 1, 0) = z < 0 ? -s : s;
        return m;
    }
    if (x == 0 && z == 0 && y != 0) {
        at(m, 0, 0) = c;
        at(m, 2, 2) = c;
        at(m, 0, 2) = y < 0 ? -s : s;
        at(m, 2, 0) = y < 0 ? s : -s;
        return m;
    }
    if (y == 0 && z == 0 && x != 0) {
        at(m, 1, 1) = c;
        at(m, 2, 2) = c;
        at(m, 1, 2) = x < 0 ? s : -s;
        at(m, 2, 1) = x < 0 ? -s : s;
        return m;
    }
    const float length = std::sqrt(x * x + y * y + z * z);
    // Only slanted axes and the zero axis get this far; m is still the identity. A short main axis
    // such as (0, 0, 1e-5) has already returned a full rotation above.
    if (length <= 1.0e-4f) {
        return m;
    }
    x /= length;
    y /= length;
    z /= length;
    // The general axis-angle form: k times the products of the axis components, plus c on the
    // diagonal and the sine terms with opposite signs across it.
    const float k = 1.0f - c;
    at(m, 0, 0) = k * x * x + c;
    at(m, 0, 1) = k * x * y - z * s;
    at(m, 0, 2) = k * z * x + y * s;
    at(m, 1, 0) = k * x * y + z * s;
    at(m, 1, 1) = k * y * y + c;
    at(m, 1, 2) = k * y * z - x * s;
    at(m, 2, 0) = k * z * x - y * s;
    at(m, 2, 1) = k * y * z + x * s;
    at(m, 2, 2) = k * z * z + c;
    return m;
}

// Both in single precision from the arguments taken as floats, as Mesa does.
Matrix frustum(double left, double right, double bottom, double top, double zNear, double zFar)
{
    const auto l = static_cast<float>(left);
    const auto r = static_cast<float>(right);
    const auto b = static_cast<float>(bottom);
    const auto t = static_cast<float>(top);
    const auto n = static_cast<float>(zNear);
    const auto f = static_cast<float>(zFar);
    // Starting from zeros leaves the last element 0, so the -1 in the bottom row makes the
    // resulting w equal to -z. Each pair of planes must differ, as the differences are divisors.
    Matrix m{};
    at(m, 0, 0) = (2 * n) / (r - l);
    at(m, 0, 2) = (r + l) / (r - l);
    at(m, 1, 1) = (2 * n) / (t - b);
    at(m, 1, 2) = (t + b) / (t - b);
    at(m, 2, 2) = -(f + n) / (f - n);
    at(m, 2, 3) = -(2 * f * n) / (f - n);
    at(m, 3, 2) = -1;
    return m;
}

Matrix ortho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    const auto l = static_cast<float>(left);
    const auto r = static_cast<float>(right);
    const auto b = static_cast<float>(bottom);
    const auto t = static_cast<float>(top);
    const auto n = static_cast<float>(zNear);
    const auto f = static_cast<float>(zFar);
    // Starting from the identity keeps w at 1, so there is no foreshortening. With left 0 and
    // right 640, x = 0 goes to -1 and x = 640 to 1. Here too each pair of planes must differ.
    Matrix m = identity;
    at(m, 0, 0) = 2 / (r - l);
    at(m, 0, 3) = -(r + l) / (r - l);
    at(m, 1, 1) = 2 / (t - b);
    at(m, 1, 3) = -(t + b) / (t - b);
    at(m, 2, 2) = -2 / (f - n);
    at(m, 2, 3) = -(f + n) / (f - n);
    return m;
}

// As SGI's reference GLU computes it: in double, then taken as floats.
Matrix perspective(double fovy, double aspect, double zNear, double zFar)
{
    // fovy is the full vertical angle in degrees. For 45 the cotangent of 22.5 degrees is about
    // 2.414, which goes into m[5]; an aspect of 4/3 makes m[0] about 1.811.
    const double radians = fovy / 2 * M_PI / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    if (deltaZ == 0 || sine == 0 || aspect == 0) {
        return identity;
    }
    const double cotangent = std::cos(radians) / sine;
    Matrix m{};
    m[0] = static_cast<float>(cotangent / aspect);
    m[5] = static_cast<float>(cotangent);
    m[10] = static_cast<float>(-(zFar + zNear) / deltaZ);
    m[11] = -1;
    m[14] = static_cast<float>(-2 * zNear * zFar / deltaZ);
    return m;
}

// SGI's GLU: the axes in floats.
Matrix lookAtAxes(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ, double upX, double upY, double upZ)
{
    // The eye's position enters only through this difference. The matrix just turns, so moving the
    // eye to the origin takes a separate translation, applied first.
    float forward[3] = {static_cast<float>(centreX - eyeX), static_cast<float>(centreY - eyeY), static_cast<float>(centreZ - eyeZ)};
    float up[3] = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
    const auto cross = [](const float* a, const float* b, float* out) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    normalise3(forward);
    float side[3];
    cross(forward, up, side);
    normalise3(side);
    // Replaces the given up with one at right angles to the other two axes; it needs no
    // normalising, being the product of perpendicular unit vectors. cross writes while it reads,
    // so its output must not be one of its inputs. If up is parallel to forward, side and up both
    // end as zeros.
    cross(side, forward, up);
    Matrix m = identity;
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = side[i];
        m[i * 4 + 1] = up[i];
        // Negated because the eye looks down -z.
        m[i * 4 + 2] = -forward[i];
    }
    return m;
}

// The inverse transpose of the upper 3x3 part, which keeps normals perpendicular to surfaces under
// uneven scaling: scaling(2, 1, 1) has determinant 2 and gives 0.5, 1, 1 on the diagonal.
// Translation plays no part. A singular matrix gives zeros instead of infinities.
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

namespace {

// One light's term of the sum, added to sum: its ambient, diffuse and
// specular parts, attenuated with distance and by its spot.
void addLight(const Light& light, const Material& material, bool localViewer, const float* vertex, const float* normal, float* sum)
{
    // VP: from the vertex to the light.
    float toLight[3];
    float attenuation = 1;
    // A w other than 0 means a light at a place; with w = 0 the position is a direction, and
    // attenuation stays 1.
    if (light.position[3] != 0) {
        for (int k = 0; k < 3; ++k) {
            toLight[k] = light.position[k] / light.position[3] - vertex[k];
        }
        // The distance has to be taken before toLight is normalised below.
        const float distance = std::sqrt(dot3(toLight, toLight));
        attenuation =
            1 / (light.constantAttenuation + light.linearAttenuation * distance + light.quadraticAttenuation * distance * distance);
    } else {
        std::copy(light.position.begin(), light.position.begin() + 3, toLight);
    }
    normalise3(toLight);
    // A cutoff of exactly 180 means that the light is no spot and shines all round.
    if (light.spotCutoff != 180) {
        float direction[3] = {light.spotDirection[0], light.spotDirection[1], light.spotDirection[2]};
        normalise3(direction);
        const float fromLight[3] = {-toLight[0], -toLight[1], -toLight[2]};
        const float cosine = dot3(fromLight, direction);
        const auto cutoff = static_cast<float>(std::cos(light.spotCutoff * M_PI / 180));
        // Cosines shrink as angles grow, so inside the cone means at least the cutoff's cosine:
        // for 60 degrees that is 0.5, and a cosine of 0.6 with exponent 2 gives 0.36. The max
        // keeps a negative base out of pow.
        attenuation *= cosine >= cutoff ? std::pow(std::max(cosine, 0.0f), light.spotExponent) : 0.0f;
    }
    // Outside the cone even the light's ambient part is dropped.
    if (attenuation == 0) {
        return;
    }
    const float diffuse = std::max(dot3(normal, toLight), 0.0f);
    float specular = 0;
    // A surface facing away gets no highlight. Without this test a shininess of 0 would give it a
    // full one, as pow(0, 0) is 1.
    if (diffuse > 0) {
        // The halfway vector, towards the eye at infinity or, with a local viewer, at the origin.
        float toEye[3] = {0, 0, 1};
        if (localViewer) {
            toEye[0] = -vertex[0];
            toEye[1] = -vertex[1];
            toEye[2] = -vertex[2];
            normalise3(toEye);
        }
        float halfway[3] = {toLight[0] + toEye[0], toLight[1] + toEye[1], toLight[2] + toEye[2]};
        normalise3(halfway);
        specular = std::pow(std::max(dot3(normal, halfway), 0.0f), material.shininess);
    }
    for (int channel = 0; channel < 3; ++channel) {
        sum[channel] += attenuation *
                        (material.ambient[channel] * light.ambient[channel] + diffuse * material.diffuse[channel] * light.diffuse[channel] +
                         specular * material.specular[channel] * light.specular[channel]);
    }
}

} // namespace

// The normal is used as given, so it should have unit length, and eye's w must not be 0. Colours
// are clamped only once all lights are added: 0.7 and 0.6 give 1.3, then 1. Alpha is the
// material's diffuse alpha, whatever the lights.
Vec4 litColour(const Lighting& lighting, const Material& material, const Vec4& eye, const std::array<float, 3>& normal)
{
    float sum[3];
    for (int channel = 0; channel < 3; ++channel) {
        sum[channel] = material.emission[channel] + material.ambient[channel] * lighting.sceneAmbient[channel];
    }
    const float vertex[3] = {eye[0] / eye[3], eye[1] / eye[3], eye[2] / eye[3]};
    for (const Light& light : lighting.lights) {
        if (light.enabled) {
            addLight(light, material, lighting.localViewer, vertex, normal.data(), sum);
        }
    }
    return {clamp01(sum[0]), clamp01(sum[1]), clamp01(sum[2]), clamp01(material.diffuse[3])};
}

// As in GL, 1 means no fog and 0 nothing but fog. Linear fog from 10 to 20 gives 0.5 at 15, and
// 1.5, clamped to 1, at 5. Equal start and end give 1, which avoids a division by zero.
float fogFactor(const Fog& fog, float distance)
{
    // Stands for a mode that has no case below: no fog.
    float f = 1;
    switch (fog.mode) {
    case FogMode::Linear:
        f = fog.end != fog.start ? (fog.end - distance) / (fog.end - fog.start) : 1.0f;
        break;
    case FogMode::Exp:
        f = std::exp(-fog.density * distance);
        break;
    case FogMode::Exp2: {
        // With density 0.1, dc is 1 at distance 10 and 2 at 20, so f falls from about 0.37 to
        // 0.018.
        const float dc = fog.density * distance;
        f = std::exp(-dc * dc);
        break;
    }
    }
    return clamp01(f);
}

} // namespace fixed_function
