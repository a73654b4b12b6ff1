#pragma once

// What Orbitka shows, kept here once, as --help prints it: its lines end
// where the usage wraps. tools/description.py reads it off for the manual
// page, the metainfo, the RPM, the Windows README and the paths' figure
// (which CMake and scripts/screenshot fill in), and holds README.md and
// debian/control, written by hand, to it.
inline constexpr const char* programDescription = "A gold teapot circles the vertical axis, a grey metal cube runs a triangle\n"
                                                  "above it and turns on the spot at each corner, and a copper sphere swings to\n"
                                                  "and fro below along an exponential curve, all lit by one white light.\n";
