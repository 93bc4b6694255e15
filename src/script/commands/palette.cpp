// Commands for the master palette and for fades. Changed colours show after "updatepalette" or a fade.
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/master_palettes.h"
#include "gamedata/ui_colors_file.h"
#include "graphics/screen_palette.h"
#include "graphics/widgets/fades.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"

namespace {

// The older commands count a component in levels of four steps each.
constexpr int brightest = 255;
// Levels run from 0 to 63, and the top step of level 63 is 63 * 4 + 3 = 255, which is exactly
// brightest.
constexpr int brightest_level = 63;
constexpr int steps_per_level = 4;

// In the order in which scripts number them.
constexpr std::array components = {&Color::red, &Color::green, &Color::blue};

// Takes 64 bits so that callers can pass any int unnarrowed. Values are held at the ends, not
// wrapped: 300 becomes 255 and -5 becomes 0.
std::uint8_t to_component(std::int64_t value) {
    return static_cast<std::uint8_t>(clamp_int64(value, 0, brightest));
}

// The top step of the level, except that black stays black.
std::uint8_t level_to_component(int level) {
    // Level 1 gives 7, level 10 gives 43, and 63 or more gives 255. Without the exception level 0
    // would give 3, a very dark grey instead of black.
    return level <= 0 ? 0 : min_int(level, brightest_level) * steps_per_level + steps_per_level - 1;
}

// Colours as one number.

int with_spare_bits_set(Color color) {
    // The colour is a copy, so the caller's own stays as it is. With the spare bits fixed, equal
    // colours always pack to equal numbers here.
    color.spare = brightest;
    return static_cast<int>(pack_color(color));
}

int packed_rgb(int red, int green, int blue) {
    return with_spare_bits_set(rgb(to_component(red), to_component(green), to_component(blue)));
}

// The component number picks a member pointer from the array. Any number but 0, 1 or 2 gives 0.
int extractcolor(int packed, int component) {
    return valid_index(components, component) ? unpack_color(packed).*components[component] : 0;
}

int getcolor(int index) {
    return valid_index(master_palette, index) ? static_cast<int>(pack_color(master_palette[index])) : 0;
}

void setcolor(int index, int packed) {
    // The trip through the packed form is there to set the spare bits, whatever the script had in
    // them.
    if (valid_index(master_palette, index))
        master_palette[index] = unpack_color(with_spare_bits_set(unpack_color(packed)));
}

// Colours in levels.

// Rounding makes the brightest colours read as 64, one more than can be written.
int readcolor(int index, int component) {
    // Dividing as a double keeps the fraction for the rounding: a component of 43 is 10.75 levels
    // and reads as 11, where whole-number division would give 10.
    return round_to_int(static_cast<double>(extractcolor(getcolor(index), component)) / steps_per_level);
}

void writecolor(int index, int component, int level) {
    if (valid_index(master_palette, index) && valid_index(components, component))
        master_palette[index].*components[component] = level_to_component(level);
}

void fadescreenout(int red, int green, int blue) {
    screen_fadeout(level_to_component(red), level_to_component(green), level_to_component(blue));
}

// Whole palettes and stretches of them.

std::span<Color> palette_range(int first, int last) {
    // Ends outside the palette are pulled in rather than rejected, so a stretch wholly past the
    // end becomes the last colour alone. If last lies before first the count is held at 0: 10 to 5
    // would give -4 and yields an empty span.
    first = clamp_int(first, 0, master_palette_size - 1);
    last = clamp_int(last, 0, master_palette_size - 1);
    return std::span(master_palette).subspan(first, max_int(last - first + 1, 0));
}

void tweakpalette(int red, int green, int blue, int first, int last) {
    const auto shift = [](std::uint8_t& component, int levels) {
        // Levels become steps first: -3 levels take 12 off, so 100 becomes 88 and 5 stops at 0.
        // Huge values from a script wrap in the wrapping calls instead of overflowing, and the
        // result is then clamped.
        component = to_component(wrapping_add(component, wrapping_mul(levels, steps_per_level)));
    };
    for (Color& color : palette_range(first, last)) {
        shift(color.red, red);
        shift(color.green, green);
        shift(color.blue, blue);
    }
}

void greyscalepalette(int first, int last) {
    for (Color& color : palette_range(first, last)) {
        const double sum = color.red + color.green + color.blue;
        // Plain average, rounded to the nearest step: pure red at 255 becomes 85 in all three
        // components. The sum is a double so that the division keeps its fraction.
        color.red = color.green = color.blue = to_component(round_to_int(sum / components.size()));
    }
}

// The interface colours are indices into the palette, so both are loaded by the same number.
void use_palette(int number) {
    loadpalette(master_palette, number);
    ui_colors = LoadUIColors(number);
}

// For numbers given by a script; a bad one leaves palette and interface colours alone.
// "resetpalette" skips the test because its number comes from the game's own data.
void use_palette_if_present(int number) {
    if (valid_record(number, gen_word::last_master_palette))
        use_palette(number);
}

constexpr Command commands[] = {
    command<packed_rgb>("rgb"),
    command<extractcolor>("extractcolor"),
    command<getcolor>("getcolor"),
    command<setcolor>("setcolor"),

    command<readcolor>("readcolor"),
    command<writecolor>("writecolor"),
    command<fadescreenout>("fadescreenout"),
    command<screen_fadein>("fadescreenin"),

    command<tweakpalette>("tweakpalette"),
    command<greyscalepalette>("greyscalepalette"),
    command<use_palette_if_present>("loadpalette"),
    command("resetpalette", [] { use_palette(gen[gen_word::master_palette]); }),
    command("updatepalette", [] { masterpal_set(master_palette); }),
};

} // namespace

CommandFamily palette_commands() {
    return commands;
}
