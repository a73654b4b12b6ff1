#pragma once

#include <cstddef>
#include <cstring>

// What the GLUT this program is linked with shows and takes; each platform
// folder (x11/, windows/, web/) defines it once, as plain data.

// The forms a GLUT's menus can show. freeglut draws menu text with Latin-1
// bitmap fonts that lack e-caron, r-caron and c-caron: there the letters go
// without their caron, as Czech is written where diacritics can't be shown.
// A GLUT whose menus show UTF-8 gets UTF-8.
enum class MenuLabelForm { Unaccented, Utf8 };

// An option glutInit takes out of the command line. help is its line in the
// usage, from the option's name on; nullptr keeps it out of the usage (one
// line may tell of two options).
struct GlutOption {
    const char* name;
    bool takesValue;
    const char* help;
};

// Where the program's text is read: a terminal, 80 columns of a fixed font,
// where tables line up in columns and lines are broken by hand; or a window
// (Windows' message box, where there is no console) that breaks the lines
// itself in a proportional font, where only a paragraph a line and a row a
// line read well.
enum class TextLayout { Terminal, Window };

extern const MenuLabelForm platformMenuLabelForm;
// Terminal, unless the platform finds before main that its text goes to a
// window (windows/no_console.cpp).
extern TextLayout platformTextLayout;
// Other ways to open the menu than the right button ("Shift+F10 or the menu
// key"), for the help; nullptr for none.
extern const char* const platformMenuKeys;
// What a user with a mouse, not a console, can do about a refused command
// line, shown in a window after the complaint; nullptr keeps the terminal's
// "Try 'orbitka --help'".
extern const char* const platformRefusalAdvice;
extern const GlutOption* const platformGlutOptions;
extern const std::size_t platformGlutOptionCount;
// Another spelling of --help that the platform's users expect; nullptr for none.
extern const char* const platformHelpAlias;

// What GLUT's menus cannot say: the menu's entries of values 0 to
// choiceCount - 1 are a choice of one, and current is the one in force. The
// platform's menu shows them as its desktop shows radio items, to the eye
// and to screen readers. Called once the menu is built, and on each choice.
void platformMarkMenuChoice(int choiceCount, int current);

// The platform's option of that name; nullptr where its GLUT takes none such.
inline const GlutOption* findPlatformGlutOption(const char* name)
{
    for (std::size_t i = 0; i < platformGlutOptionCount; ++i) {
        if (std::strcmp(name, platformGlutOptions[i].name) == 0) {
            return &platformGlutOptions[i];
        }
    }
    return nullptr;
}
