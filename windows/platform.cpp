// This folder's GLUT for Win32: Windows menus show UTF-16, converted from
// UTF-8, and only -iconic of freeglut's options means anything without X.

#include "app/platform.h"

#include <iterator>

namespace {

constexpr GlutOption options[] = {
    {"-iconic", false, "-iconic             start minimised"},
};

} // namespace

const MenuLabelForm platformMenuLabelForm = MenuLabelForm::Utf8;
const GlutOption* const platformGlutOptions = options;
const std::size_t platformGlutOptionCount = std::size(options);
const char* const platformHelpAlias = "/?";
// no_console.cpp makes it Window where the text goes to a message box.
TextLayout platformTextLayout = TextLayout::Terminal;
const char* const platformMenuKeys = "Shift+F10 or the menu key";
// Started from Explorer: a file dropped on orbitka.exe, or a shortcut whose
// Target carries words it does not take.
const char* const platformRefusalAdvice =
    "Orbitka opens no files and takes no such option. Start it from the Start menu or by double-clicking "
    "orbitka.exe; if a shortcut starts it, right-click the shortcut, choose Properties and take the words "
    "after orbitka.exe out of Target.";
