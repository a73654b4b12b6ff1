// The page's GLUT: the menu is HTML, so UTF-8, and the page passes no GLUT
// options.

#include "app/platform.h"

const MenuLabelForm platformMenuLabelForm = MenuLabelForm::Utf8;
const GlutOption* const platformGlutOptions = nullptr;
const std::size_t platformGlutOptionCount = 0;
const char* const platformHelpAlias = nullptr;
TextLayout platformTextLayout = TextLayout::Terminal;
const char* const platformMenuKeys = nullptr;
const char* const platformRefusalAdvice = nullptr;
