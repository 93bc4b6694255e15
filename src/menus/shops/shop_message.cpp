/*
 * Builds a message with a fixed lifetime of ten draws and shows it until that runs out. Each call
 * of draw_shop_message uses up one, so it belongs in a loop that draws once per frame.
 */
#include "menus/shops/shop_message.h"

#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"

#include <utility>

ShopMessage shop_message(std::string text, int box_style) {
    constexpr int frames_shown = 10;
    return {.text = std::move(text), .box_style = box_style, .frames_left = frames_shown};
}

void draw_shop_message(ShopMessage& message, const ScreenLoop& screen) {
    // A default-built message starts at 0 and so draws nothing.
    if (message.frames_left == 0)
        return;
    --message.frames_left;
    centerbox(screen_middle, 178, text_width(message.text) + 8, 14, message.box_style, screen.page());
    screen.print_centered(message.text, screen_middle, 173, screen.flashing(ui_color::selected_item));
}
