#pragma once

#include <cstddef>

// What the program asks of the GTK menu (gtk_menu.cpp), which is a module of
// its own, orbitka-gtk-menu.so: menu.cpp loads it the first time the menu
// opens, so that GTK and the libraries under it are not in the process until
// then. The module's one symbol, orbitkaGtkMenu, gives this table. Where a
// screen reader may be listening (accessibility.cpp), it is loaded as the
// program starts instead: GTK is what answers the screen reader over AT-SPI.

struct MenuModuleEntry {
    const char* label; // UTF-8
    int value;         // what the menu's callback is handed
};

enum class MenuTrigger { Pointer, Keyboard };

struct MenuModule {
    // Starts GTK on the X display of that name (freeglut's, whatever GTK's
    // own variables say) and builds the menu, its entries from value 0 to
    // choiceCount - 1 a choice of one with current marked; false, and the
    // reason on standard error, where GTK cannot start: called again at the
    // next opening, it tries again.
    bool (*start)(const char* displayName, double desktopScale, const MenuModuleEntry* entries, std::size_t count, int choiceCount,
                  int current, void (*choose)(int));
    // Opens the menu with its top left corner at (x, y) on the screen, in
    // the screen's pixels; held: the button that opened it is still down.
    void (*open)(MenuTrigger trigger, int x, int y, unsigned int button, bool held);
    bool (*isOpen)();
    void (*close)();
    // GTK's pending work: its events, its drawing.
    void (*work)();
    // The entry of the choice of one in force now.
    void (*markCurrent)(int value);
    // The program's window as screen readers see it: freeglut's window has
    // no accessible of its own, so GTK shows one in its place, a frame of
    // that name and description (UTF-8) holding a focusable drawing area,
    // in a window of one pixel off the screen. Once, after start.
    void (*showFrame)(const char* name, const char* description);
    // Whether freeglut's window has the keyboard's focus: the frame follows
    // it, and, holding it as the menu opens, has it back as the menu closes
    // (GTK's accessibility gives it back, as in any GTK program).
    void (*followFocus)(bool focused);
};

extern "C" const MenuModule* orbitkaGtkMenu();
