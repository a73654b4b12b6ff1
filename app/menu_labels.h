#pragma once

#include "app/menu_entries.h"
#include "app/platform.h"

#include <array>
#include <cstddef>

// The labels of app/menu_entries.h in the forms the platforms' GLUTs show.

inline constexpr std::size_t labelCapacity = 48; // bytes, terminator included
using MenuLabel = std::array<char, labelCapacity>;

namespace labels_detail {

struct AccentedLetter {
    char windows1250;
    const char* unaccented;
    const char* utf8;
};

inline constexpr AccentedLetter accentedLetters[] = {
    {'\xEC', "e", "\xC4\x9B"}, // e-caron
    {'\xF8', "r", "\xC5\x99"}, // r-caron
    {'\xE8', "c", "\xC4\x8D"}, // c-caron
};

// The spelling of one of the three letters in a form; nullptr for any other byte.
constexpr const char* spell(char byte, MenuLabelForm form)
{
    // A plain loop: std::find_if is constexpr only from C++20 on.
    for (const AccentedLetter& letter : accentedLetters) {
        // cppcheck-suppress useStlAlgorithm
        if (letter.windows1250 == byte) {
            return form == MenuLabelForm::Utf8 ? letter.utf8 : letter.unaccented;
        }
    }
    return nullptr;
}

} // namespace labels_detail

// Converts a stored label. Used in constant expressions only: a label that
// outgrows labelCapacity then fails the build rather than being cut short.
constexpr MenuLabel convertLabel(const char* windows1250, MenuLabelForm form)
{
    MenuLabel out{};
    std::size_t length = 0;
    for (const char* byte = windows1250; *byte != '\0'; ++byte) {
        if (static_cast<unsigned char>(*byte) < 0x80) {
            out[length++] = *byte;
        } else if (const char* spelling = labels_detail::spell(*byte, form)) {
            for (; *spelling != '\0'; ++spelling) {
                out[length++] = *spelling;
            }
        } else {
            out[length++] = '?'; // no agreed spelling for a byte outside ASCII and the three letters
        }
    }
    out[length] = '\0';
    return out;
}

constexpr std::array<MenuLabel, menuEntryCount> convertLabels(MenuLabelForm form)
{
    std::array<MenuLabel, menuEntryCount> out{};
    for (std::size_t i = 0; i < menuEntryCount; ++i) {
        out[i] = convertLabel(controlMenuEntries[i].label, form);
    }
    return out;
}

// Both forms, converted once, at compile time.
inline constexpr std::array<MenuLabel, menuEntryCount> unaccentedLabels = convertLabels(MenuLabelForm::Unaccented);
inline constexpr std::array<MenuLabel, menuEntryCount> utf8Labels = convertLabels(MenuLabelForm::Utf8);

// The labels in the form a GLUT shows.
constexpr const std::array<MenuLabel, menuEntryCount>& menuLabels(MenuLabelForm form)
{
    return form == MenuLabelForm::Utf8 ? utf8Labels : unaccentedLabels;
}
