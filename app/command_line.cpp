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

// A paragraph's text: its lines broken for a terminal's 80 columns, or in a
// window one line that the window breaks itself. A paragraph may come in
// parts; only its last part's line end ends it.
void printParagraph(const char* text, TextLayout layout, bool ends = true)
{
    if (layout == TextLayout::Terminal) {
        std::fputs(text, stdout);
        return;
    }
    for (const char* character = text; *character != '\0'; ++character) {
        const bool lineEnd = *character == '\n';
        std::fputc(lineEnd && (character[1] != '\0' || !ends) ? ' ' : *character, stdout);
    }
}

// A row of a table: its meaning in a column of its own on a terminal, after
// the name in a window, where a proportional font lines up no columns.
void printRow(const char* name, int column, const char* meaning, TextLayout layout)
{
    if (layout == TextLayout::Terminal) {
        std::printf("  %s%*s%s\n", name, column - displayWidth(name), "", meaning);
    } else {
        std::printf("%s: %s\n", name, meaning);
    }
}

// A GLUT option's help line, "NAME  meaning", as a row.
void printOptionHelp(const char* help, TextLayout layout)
{
    const char* gap = std::strstr(help, "  ");
    if (layout == TextLayout::Terminal || gap == nullptr) {
        std::printf("  %s\n", help);
        return;
    }
    const char* meaning = gap;
    while (*meaning == ' ') {
        ++meaning;
    }
    std::printf("%.*s: %s\n", static_cast<int>(gap - help), help, meaning);
}

void printUsage(TextLayout layout)
{
    const bool terminal = layout == TextLayout::Terminal;
    std::fputs(platformGlutOptionCount > 0 ? "Usage: orbitka [GLUT option...]" : "Usage: orbitka", stdout);
    std::fputs(terminal ? "\n       orbitka --help | --version\n\n" : ", or orbitka --help | --version\n\n", stdout);
    printParagraph(programDescription, layout, false);
    printParagraph("The window is 640 x 480 at first and can be resized. The animation moves one\n"
                   "step per drawn frame.\n",
                   layout);
    if (platformMenuKeys == nullptr) {
        std::fputs("\nThe right mouse button opens the menu:\n", stdout);
    } else {
        std::printf("\nThe right mouse button, %s opens the menu:\n", platformMenuKeys);
    }
    constexpr int labelColumn = 38; // the longest label and two spaces
    for (std::size_t i = 0; i < menuEntryCount; ++i) {
        printRow(utf8Labels[i].data(), labelColumn, controlMenuEntries[i].effect, layout);
    }
    std::fputs("Escape closes the open menu, else ends the program; other keys do nothing.\n"
               "\n"
               "Options:\n",
               stdout);
    char helpSpellings[32];
    std::snprintf(helpSpellings, sizeof helpSpellings, "-h, --help%s%s", platformHelpAlias != nullptr ? ", " : "",
                  platformHelpAlias != nullptr ? platformHelpAlias : "");
    constexpr int optionColumn = 20;
    // A window shows the text; a terminal has it printed.
    printRow(helpSpellings, optionColumn, terminal ? "print this help and exit" : "show this help and exit", layout);
    printRow("--version", optionColumn, terminal ? "print the version and exit" : "show the version and exit", layout);
    if (platformGlutOptionCount > 0) {
        std::fputs("GLUT's options that apply:\n", stdout);
    }
    for (std::size_t i = 0; i < platformGlutOptionCount; ++i) {
        if (platformGlutOptions[i].help != nullptr) {
            printOptionHelp(platformGlutOptions[i].help, layout);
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
        printUsage(platformTextLayout);
        return written("the help");
    case CommandLineAction::Version:
        std::printf("orbitka %s\n", ORBITKA_VERSION);
        return written("the version");
    case CommandLineAction::Refuse:
        std::fprintf(stderr, "orbitka: %s '%s'%s\n", line.before, line.argument, line.after);
        // A window's reader has a mouse, not a console to type the help's name in.
        if (platformTextLayout == TextLayout::Window && platformRefusalAdvice != nullptr) {
            std::fprintf(stderr, "\n%s\n", platformRefusalAdvice);
        } else {
            std::fputs("Try 'orbitka --help' for more information.\n", stderr);
        }
        return 2;
    case CommandLineAction::Run:
        break;
    }
    return 0;
}
