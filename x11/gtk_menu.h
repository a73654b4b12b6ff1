#pragma once

#include <cstddef>

// What the program asks of the GTK menu (gtk_menu.cpp), which is a module of
// its own, orbitka-gtk-menu.so: menu.cpp loads it the first time the menu
// opens, so that GTK and the libraries under it are not in the process until
// then. The module's one symbol, orbitkaGtkMenu, gives this table.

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
};

extern "C" const MenuModule* orbitkaGtkMenu();
