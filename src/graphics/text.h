// Drawing one line of text.
#pragma once

#include <string_view>

struct Font;
struct Frame;
struct Palette16;

// With markup, "${K15}" changes the colour and "${F1}" the font; -1 brings back the caller's.
enum class Markup { off, on };

// The palette holds background, body and outline colour. A background of 0 is transparent.
void text_draw(Frame& destination, std::string_view text, int x, int y, const Font& font,
               const Palette16& palette, Markup markup = Markup::off);

void text_setcolors(int foreground, int background);

// In the plain font and the current colours.
void text_print(std::string_view text, int x, int y, int page, Markup markup = Markup::off);

// In the edged font, whose body lies one pixel right of and below x, y. The colour, on no background,
// becomes the current one.
void text_printedged(std::string_view text, int x, int y, int color, int page, Markup markup = Markup::off);
