// The native desktop's freeglut on X11.

#include "app/platform.h"

#include <iterator>

namespace {

// True marks an option that is followed by a value, as in -display NAME. The text is its help
// line; -indirect has nullptr because the line of -direct already covers both.
constexpr GlutOption options[] = {
    {"-display", true, "-display NAME       the X display to open (default: $DISPLAY)"},
    {"-direct", false, "-direct, -indirect  ask for direct or indirect rendering"},
    {"-indirect", false, nullptr},
    {"-sync", false, "-sync               make X calls synchronous, for debugging"},
    {"-gldebug", false, "-gldebug            report OpenGL errors after each frame"},
    {"-iconic", false, "-iconic             start minimised"},
    {"-geometry", true, "-geometry WxH+X+Y   no effect: it opens at 640 x 480 (scaled), top left"},
};

} // namespace

// A namespace-scope const is private to its file unless an extern declaration comes first, so
// these definitions rely on the header's.
const MenuLabelForm platformMenuLabelForm = MenuLabelForm::Utf8;
const GlutOption* const platformGlutOptions = options;
// Counted from the array itself, since the pointer above carries no length: a new row is included
// without an edit here.
const std::size_t platformGlutOptionCount = std::size(options);
const char* const platformHelpAlias = nullptr;
// Not const, unlike its neighbours: Terminal is just the starting value.
TextLayout platformTextLayout = TextLayout::Terminal;
const char* const platformMenuKeys = "Shift+F10 or the Menu key";
const char* const platformRefusalAdvice = nullptr;
