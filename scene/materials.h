#pragma once

// Surface and light parameters of the scene, as plain tables: the frame
// applies them by name and the tests read the same records.

struct Material {
    float ambient[4]; // red, green, blue, alpha
    float diffuse[4];
    float specular[4];
    float shininess; // specular exponent, 0..128
};

struct Light {
    float position[4]; // w = 1: a positional light, given in world coordinates
    float ambient[4];
    float diffuse[4];
    float specular[4];
};

// Gold tones.
inline constexpr Material teapotMaterial = {
    {0.24725f, 0.1995f, 0.0745f, 1.0f},
    {0.75164f, 0.60648f, 0.22648f, 1.0f},
    {0.628281f, 0.555802f, 0.366065f, 1.0f},
    51.2f,
};

// Grey metal.
inline constexpr Material cubeMaterial = {
    {0.25f, 0.25f, 0.25f, 1.0f},
    {0.4f, 0.4f, 0.4f, 1.0f},
    {0.774597f, 0.774597f, 0.774597f, 1.0f},
    76.8f,
};

// Copper tones.
inline constexpr Material sphereMaterial = {
    {0.2295f, 0.08825f, 0.0275f, 1.0f},
    {0.5508f, 0.2118f, 0.066f, 1.0f},
    {0.580594f, 0.223257f, 0.0695701f, 1.0f},
    51.2f,
};

// Light 1 (light 0 is never enabled): white, above and in front of the centre.
inline constexpr Light sceneLight = {
    {0.0f, 5.0f, 20.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
};
