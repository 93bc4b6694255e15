/*
 * Fills the backend table with functions that store what the program shows in `fake_backend` and
 * answer its input calls from state that tests set. Pages and palettes are copied as they arrive,
 * and a callback then lets the test act in the middle of the program's own loop. Input waits in
 * `keys`, `mouse` and `fake_backend` until a poll reports it, and that poll also uses up taps, new
 * presses, clicks or a pending resize. The backend has to be chosen before the graphics layer
 * starts.
 */
#include "support/fake_backend.h"

#include "foundation/numbers.h"
#include "graphics/backends/backend_selection.h"
#include "graphics/font.h"
#include "graphics/graphics_layer.h"
#include "graphics/ui_colors.h"
#include "support/png_file.h"
#include "support/scratch.h"
#include "support/virtual_clock.h"

#include <algorithm>
#include <deque>
#include <utility>

FakeBackend fake_backend;

namespace {

// By scancode, as key_bit flags: `down` while held, `pressed` from a new press until a poll has
// reported it.
std::array<int, scancode_count> keys;
std::vector<Key> tapped_keys;
std::deque<Key> queued_taps;

struct Mouse {
    int x = 0;
    int y = 0;
    int buttons = 0;
    // Buttons pressed since the last report, so that a press and release between two polls still
    // shows.
    int clicks = 0;
} mouse;

void (*request_close)() = nullptr;

// Through a copy, because a callback may replace itself.
void notify(const std::function<void()>& callback) {
    if (const std::function<void()> copy = callback)
        copy();
}

int& state_of(Key key) {
    return keys.at(scancode(key == Key::shift ? Key::left_shift : key));
}

// The callback comes first, so that a key it holds or taps is already in this report.
void report_keys(int* report) {
    ++fake_backend.key_polls;
    notify(fake_backend.on_keys_polled);
    if (!queued_taps.empty()) {
        tap_key(queued_taps.front());
        queued_taps.pop_front();
    }
    std::ranges::copy(keys, report);
    report[scancode(Key::ctrl)] |= state_of(Key::left_ctrl) | state_of(Key::right_ctrl);
    report[scancode(Key::alt)] |= state_of(Key::left_alt) | state_of(Key::right_alt);
    // A press is new for one report: down with pressed becomes down, and pressed alone, from a key
    // let go before the poll, becomes 0.
    for (int& key : keys)
        key &= key_bit::down;
    for (const Key key : std::exchange(tapped_keys, {}))
        release_key(key);
}

// A click of button 2 between two polls gives buttons 2 in this report and 0 in the next.
void report_mouse(int* x, int* y, int* wheel, int* buttons, int* clicks) {
    *x = mouse.x;
    *y = mouse.y;
    *wheel = 0;
    *buttons = mouse.buttons | mouse.clicks;
    *clicks = std::exchange(mouse.clicks, 0);
}

int report_joystick(int joystick, int* buttons, int* x, int* y) {
    if (!valid_index(fake_backend.joysticks, joystick) || !fake_backend.joysticks[joystick])
        return 0;
    const JoystickReading& reading = *fake_backend.joysticks[joystick];
    *buttons = static_cast<int>(reading.buttons);
    *x = reading.x;
    *y = reading.y;
    return 1;
}

int report_resize(WindowSize* size) {
    if (!fake_backend.resized_to)
        return 0;
    *size = *std::exchange(fake_backend.resized_to, std::nullopt);
    return backend_true;
}

void store_page(const std::uint8_t* pixels, int width, int height) {
    fake_backend.picture.width = width;
    fake_backend.picture.height = height;
    fake_backend.picture.pixels.assign(pixels, pixels + width * height);
    ++fake_backend.pages_shown;
    notify(fake_backend.on_page_shown);
}

void store_palette(const Color* palette) {
    std::copy_n(palette, master_palette_size, fake_backend.palette.begin());
    notify(fake_backend.on_palette_set);
}

// A negative x_min lifts the confinement. New bounds pull the pointer inside at once.
void store_pointer_bounds(int x_min, int x_max, int y_min, int y_max) {
    fake_backend.pointer_bounds.reset();
    if (x_min >= 0)
        fake_backend.pointer_bounds = {x_min, x_max, y_min, y_max};
    move_mouse(mouse.x, mouse.y);
}

bool fill_in() {
    gfx_backend_procs = {
        .gfx_init =
            [](void (*on_close)(), const char*, char*, int) {
                request_close = on_close;
                fake_backend.open = true;
                return 1;
            },
        .gfx_close = [] { fake_backend.open = false; },
        .gfx_showpage = store_page,
        .gfx_setpal = store_palette,
        .gfx_setwindowed = [](int windowed) { fake_backend.windowed = windowed; },
        .gfx_windowtitle = [](const char* title) { fake_backend.title = title; },
        .gfx_pollwindowsize = report_resize,
        .gfx_allowresize = [](int allowed) { fake_backend.resizable = allowed; },
        .io_keybits = report_keys,
        .io_mousebits = report_mouse,
        .io_setmouse = move_mouse,
        .io_setmousevisibility = [](int visible) { fake_backend.pointer_visible = visible; },
        .io_mouserect = store_pointer_bounds,
        .io_readjoysane = report_joystick,
    };
    return true;
}

} // namespace

void use_fake_backend() {
    static GfxBackendEntry entry{.name = "fake", .fill_in = fill_in};
    gfx_prefer(entry);
    joystick_settings_folder = scratch_path();
}

void start_fake_graphics() {
    use_virtual_clock();
    use_fake_backend();
    gfxlayer_init();
    DefaultUIColors(ui_colors);
    default_master_palette(master_palette);
    masterpal_set(master_palette);
    RawFont font;
    copy_builtin_font(font);
    fonts_setdefault(font);
}

// Turns a pending tap into a hold. A key that is already down does not count as pressed anew.
void hold_key(Key key) {
    std::erase(tapped_keys, key);
    if (key != Key::none && !(state_of(key) & key_bit::down))
        state_of(key) = key_bit::down | key_bit::pressed;
}

// Leaves `pressed` set, so a key let go before the poll is still reported once.
void release_key(Key key) {
    state_of(key) &= ~key_bit::down;
}

void release_all_keys() {
    for (int& key : keys)
        key &= ~key_bit::down;
}

// Letting go first makes a held key count as newly pressed. The key joins tapped_keys after
// hold_key(), which would take it out again.
void tap_key(Key key) {
    release_key(key);
    hold_key(key);
    tapped_keys.push_back(key);
}

void queue_taps(std::initializer_list<Key> taps) {
    queued_taps.insert(queued_taps.end(), taps);
}

void move_mouse(int x, int y) {
    const auto& bounds = fake_backend.pointer_bounds;
    mouse.x = bounds ? clamp_int(x, (*bounds)[0], (*bounds)[1]) : x;
    mouse.y = bounds ? clamp_int(y, (*bounds)[2], (*bounds)[3]) : y;
}

void hold_mouse_button(int button) {
    // With button 1 down, holding 3 adds just 2 to the clicks.
    mouse.clicks |= button & ~mouse.buttons;
    mouse.buttons |= button;
}

void release_mouse_button(int button) {
    mouse.buttons &= ~button;
}

void click_mouse(int button) {
    hold_mouse_button(button);
    release_mouse_button(button);
}

// Needs gfx_init to have run, which sets request_close.
void close_window() {
    request_close();
}

// At zoom 2, the PNG's pixel (5, 3) shows the picture's pixel (2, 1).
void write_shown_picture(const std::string& file, int zoom) {
    const ShownPicture& picture = fake_backend.picture;
    write_png_file(file, picture.width * zoom, picture.height * zoom,
                   [&](int x, int y) { return fake_backend.palette[picture.at(x / zoom, y / zoom)]; });
}
