#include "app/command_line.h"

#include "app/description.h"
#include "app/menu_labels.h"
#include "app/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool is(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

// Characters, not bytes: the labels are UTF-8 here.
int displayWidth(const char* text)
{
    int width = 0;
    for (const char* byte = text; *byte != '\0'; ++byte) {
        width += (static_cast<unsigned char>(*byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

void printUsage()
{
    std::fputs(platformGlutOptionCount > 0 ? "Usage: orbitka [GLUT option...]\n" : "Usage: orbitka\n", stdout);
    std::fputs("       orbitka --help | --version\n"
               "\n",
               stdout);
    std::fputs(programDescription, stdout);
    std::fputs("The window is 640 x 480 at first and can be resized. The animation moves one\n"
               "step per drawn frame.\n"
               "\n"
               "The right mouse button opens the menu:\n",
               stdout);
    constexpr int labelColumn = 38; // the longest label and two spaces
    for (std::size_t i = 0; i < menuEntryCount; ++i) {
        const char* label = utf8Labels[i].data();
        std::printf("  %s%*s%s\n", label, labelColumn - displayWidth(label), "", controlMenuEntries[i].effect);
    }
    std::fputs("Escape also ends the program; other keys do nothing.\n"
               "\n"
               "Options:\n",
               stdout);
    char helpSpellings[32];
    std::snprintf(helpSpellings, sizeof helpSpellings, "-h, --help%s%s", platformHelpAlias != nullptr ? ", " : "",
                  platformHelpAlias != nullptr ? platformHelpAlias : "");
    std::printf("  %-18s  print this help and exit\n", helpSpellings);
    std::fputs("  --version           print the version and exit\n", stdout);
    if (platformGlutOptionCount > 0) {
        std::fputs("GLUT's options that apply:\n", stdout);
    }
    for (std::size_t i = 0; i < platformGlutOptionCount; ++i) {
        if (platformGlutOptions[i].help != nullptr) {
            std::printf("  %s\n", platformGlutOptions[i].help);
        }
    }
}

// What could not be written (a full disk, a closed file) is a failure, not
// the answer asked for.
int written(const char* what)
{
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return 0;
    }
    std::fprintf(stderr, "orbitka: cannot write %s: %s\n", what, std::strerror(errno));
    return 1;
}

} // namespace

CommandLine readCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (is(argument, "-h") || is(argument, "--help") || (platformHelpAlias != nullptr && is(argument, platformHelpAlias))) {
            return {CommandLineAction::Help, nullptr, nullptr, nullptr};
        }
        if (is(argument, "--version")) {
            return {CommandLineAction::Version, nullptr, nullptr, nullptr};
        }
        if (const GlutOption* option = findPlatformGlutOption(argument)) {
            if (option->takesValue && ++i == argc) {
                return {CommandLineAction::Refuse, argument, "option", " needs a value"};
            }
            continue;
        }
        if (argument[0] == '-') {
            return {CommandLineAction::Refuse, argument, "unknown option", ""};
        }
        return {CommandLineAction::Refuse, argument, "unexpected argument", ""};
    }
    return {CommandLineAction::Run, nullptr, nullptr, nullptr};
}

int answerCommandLine(const CommandLine& line)
{
    switch (line.action) {
    case CommandLineAction::Help:
        printUsage();
        return written("the help");
    case CommandLineAction::Version:
        std::printf("orbitka %s\n", ORBITKA_VERSION);
        return written("the version");
    case CommandLineAction::Refuse:
        std::fprintf(stderr, "orbitka: %s '%s'%s\nTry 'orbitka --help' for more information.\n", line.before, line.argument, line.after);
        return 2;
    case CommandLineAction::Run:
        break;
    }
    return 0;
}
