// The line that flashes up for a moment after a purchase or a sale.
#pragma once

#include "menus/screen_loop.h"

#include <string>

struct ShopMessage {
    std::string text{};
    int box_style = screen_box::inset;
    int frames_left = 0;
};

ShopMessage shop_message(std::string text, int box_style = screen_box::inset);

// Counts the message's frames down.
void draw_shop_message(ShopMessage& message, const ScreenLoop& screen);
