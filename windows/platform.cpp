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
