#pragma once

#include "PriceFormat.h"

class Settings;

// How the board shows the menu's items: money, and what becomes of a sold-out item.
struct MenuStyle {
    // Mark: a body line with a sold-out item is dimmed and its price reads "Sold Out".
    // Hide: the line is left out.
    enum class SoldOut { Mark, Hide };

    PriceStyle price;
    SoldOut soldOut = SoldOut::Mark;

    // From settings PriceLocale, PriceDecimals, PriceSymbol and SoldOutStyle; a value that
    // cannot be read or makes no sense gives its default (logged).
    static MenuStyle read(const Settings& settings);
};
