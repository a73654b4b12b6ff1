#pragma once

// What Orbitka shows, kept here once, as --help prints it: its lines end
// where the usage wraps; and the one line that sums it up. tools/description.py
// reads them off for the manual page, the metainfo, the RPM, the Windows
// README, version information and installer, and the paths' figure (which
// CMake and scripts/screenshot fill in), and holds the files written by hand
// to them (README.md, debian/control, the desktop entry, the page).
inline constexpr const char* programDescription = "A gold teapot circles the vertical axis, a grey metal cube runs a triangle\n"
                                                  "above it and turns on the spot at each corner, and a copper sphere swings to\n"
                                                  "and fro below along an exponential curve, all lit by one white light.\n";
// The package's summary, the desktop entry's comment, the manual page's name line.
inline constexpr const char* programSummary = "Three lit bodies moving along exact paths in OpenGL";
