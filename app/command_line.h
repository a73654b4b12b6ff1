#pragma once

// The program's own options, read before any GLUT call so that they need no
// display. Everything else on the command line is GLUT's, for glutInit.

enum class CommandLineAction {
    Run,     // no options of ours: start as usual
    Help,    // -h, --help
    Version, // --version
    Refuse,  // an option that neither we nor GLUT take, or one missing its value
};

// Refused, the complaint reads: "<before> '<argument>'<after>".
struct CommandLine {
    CommandLineAction action;
    const char* argument; // the argument at fault
    const char* before;
    const char* after;
};

CommandLine readCommandLine(int argc, char** argv);

// Prints the usage, the version or the complaint, and gives the exit status:
// 0 for help and version, 1 where they could not be written, 2 for a refused
// command line.
int answerCommandLine(const CommandLine& line);
