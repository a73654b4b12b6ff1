#pragma once

// OpenGL and GLU for this folder's GLUT, from System32 (system_dlls.h).

#include <string>

// Loads opengl32.dll and glu32.dll and finds every function the program and
// this GLUT call; before the first of them. An empty string, or the call
// that failed (GetLastError has its error).
std::string loadGlEntryPoints();
