/*
 * Shows the page in a window or on the full screen, at a fixed zoom, and reads keyboard, mouse and
 * joystick. Options must come before gfx_rtw_init(), which settles the window's size and letterbox
 * and opens the screen. Each shown page is enlarged into the locked screen, either as palette
 * indices or as true colours looked up in a table, and window events are then handled. The polling
 * thread samples keys and mouse through io_rtw_updatekeys() and io_rtw_getmouse(), while the main
 * thread collects the results through the procedures ending in "fromthread". Mouse positions are
 * converted between window and page pixels with the same zoom and offset that drawing uses.
 */
#include "graphics/backends/rtw_backend.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/backends/backend_options.h"
#include "graphics/backends/backend_table.h"
#include "graphics/backends/rtw_window.h"
#include "graphics/backends/sdl_library.h"
#include "graphics/input/polling_thread.h"
#include "graphics/page_zoom.h"
#include "graphics/pages.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int indexed_depth = 8;
constexpr int packed_color_depth = 24; // Accepted, and drawn as true_color_depth.
constexpr int true_color_depth = 32;
constexpr std::uint32_t opaque = 0xFF000000;

// The letterbox above and below the page, in page pixels.
constexpr int border_rows = 10;

// The smallest true-colour screen is higher than a bordered page.
constexpr int smallest_true_color_height = 240;

// These are settled before the polling thread starts.
bool initialised = false;
Zoom zoom;
bool border = false;
int letterbox_offset = 0;
// Called on the main thread when window events ask for it, and on the polling thread for Alt+F4.
// It is null until gfx_rtw_init() sets it.
void (*request_close)() = nullptr;

// These belong to the main thread.
RtwScreenMode mode;
// What the program wants; update_pointer() shows the pointer only if the screen is also windowed.
bool pointer_visible = true;
MasterPalette palette;
// The palette as opaque 32-bit pixels, rebuilt at each palette change so that drawing needs only a
// look-up.
std::array<std::uint32_t, master_palette_size> true_colors;

// These are shared with the polling thread, under the BackendLock.
struct Confinement {
    int x_min;
    int x_max;
    int y_min;
    int y_max;
};
std::optional<Confinement> confinement; // in window pixels
RtwMouse last_mouse;                    // in page pixels

// The window gives twin keys one scancode, so each pair goes down together.
struct Twin {
    Key reported;
    Key implied;
};

// If Enter is reported, keypad Enter is set as well. A key can stand in several pairs: either
// shift key implies the common one.
constexpr auto twins = std::to_array<Twin>({
    {Key::center, Key::keypad_5},
    {Key::left_shift, Key::shift},
    {Key::right_shift, Key::shift},
    {Key::alt, Key::left_alt},
    {Key::alt, Key::right_alt},
    {Key::ctrl, Key::left_ctrl},
    {Key::ctrl, Key::right_ctrl},
    {Key::slash, Key::keypad_divide},
    {Key::enter, Key::keypad_enter},
    {Key::keypad_multiply, Key::print_screen},
    {Key::num_lock, Key::pause},
});

void work_out_window_size() {
    // True colour without zoom has a screen of fixed height, so it gets the letterbox whether or
    // not a border was asked for.
    const bool small_true_color = zoom.factor == 1 && mode.depth == true_color_depth;
    // A border is dropped at zoom 3 and 4. At zoom 2 it moves the page down by 10 * 2 = 20 rows
    // and makes the window 40 rows higher.
    const bool bordered = small_true_color || (border && zoom.factor <= 2);
    letterbox_offset = bordered ? border_rows * zoom.factor : 0;
    mode.width = screen_width * zoom.factor;
    mode.height =
        small_true_color ? smallest_true_color_height : screen_height * zoom.factor + 2 * letterbox_offset;
}

void update_pointer() {
    rtw_show_pointer(mode.windowed && pointer_visible);
}

void update_palette() {
    // Only an indexed screen has a palette of its own; in true colour the new colours appear with
    // the next page drawn.
    if (mode.depth == indexed_depth)
        rtw_set_palette(palette);
}

// Returns the reason for a failure.
std::optional<std::string> open_screen() {
    std::optional<std::string> failure = rtw_open_screen(mode);
    if (!failure) {
        // Opening may replace a screen that was already there, so the pointer and palette are
        // applied to the new one.
        update_pointer();
        update_palette();
    }
    return failure;
}

void io_rtw_pollkeyevents() {
    if (rtw_pump_events())
        request_close();
}

// The window has no thread of its own, so it is kept alive while a tick runs out.
void io_rtw_waitprocessing() {
    io_rtw_pollkeyevents();
}

int gfx_rtw_init(void (*on_close)(), const char* /*icon*/, char* info, int info_size) {
    // A second call while running succeeds without doing anything. A failed start leaves
    // `initialised` false, so it can be tried again.
    if (!initialised) {
        request_close = on_close;
        work_out_window_size();
        const std::optional<std::string> failure = open_screen();
        write_backend_info(failure ? *failure : rtw_screen_description(), info, info_size);
        initialised = !failure;
    }
    return initialised;
}

void gfx_rtw_close() {
    initialised = false;
    rtw_close_screen();
}

// The page's rows must have no padding, and its enlargement must fit the screen.
void draw_page(const std::uint8_t* pixels, int width, int height) {
    // When the screen cannot be locked, this page is skipped.
    const std::optional<RtwPixels> screen = rtw_lock_screen();
    if (!screen)
        return;
    // The pitch counts bytes, so the offset is added before the pointer is turned into one to
    // 32-bit pixels.
    std::uint8_t* target = screen->bytes + letterbox_offset * screen->pitch;
    if (mode.depth == indexed_depth) {
        zoom8_to_8(pixels, target, width, height, screen->pitch, zoom);
    } else {
        // zoom8_to_32() gets its pitch in pixels: 2560 bytes are 640 pixels.
        const int pitch = screen->pitch / static_cast<int>(sizeof(std::uint32_t));
        zoom8_to_32(pixels, reinterpret_cast<std::uint32_t*>(target), width, height, pitch, zoom,
                    true_colors);
    }
    rtw_unlock_screen();
}

// The window never changes its size, so a page of another size is cut, or filled out with colour 0.
void gfx_rtw_showpage(const std::uint8_t* pixels, int width, int height) {
    if (width == screen_width && height == screen_height) {
        draw_page(pixels, width, height);
    } else {
        // The vector starts as zeros, and whatever the copy does not reach stays colour 0.
        std::vector<std::uint8_t> fitted(screen_width * screen_height);
        // Source rows are `width` apart and target rows `screen_width`, so each is copied by
        // itself, cut to the smaller of the two sizes.
        for (int y = 0; y < min_int(height, screen_height); ++y)
            std::copy_n(pixels + y * width, min_int(width, screen_width), &fitted[y * screen_width]);
        draw_page(fitted.data(), screen_width, screen_height);
    }
    // A program that keeps drawing thereby keeps its window responsive without asking for keys.
    io_rtw_pollkeyevents();
}

void gfx_rtw_setpal(const Color* colors) {
    std::copy_n(colors, palette.size(), palette.begin());
    // Done at either depth, though only true-colour drawing reads the result.
    std::ranges::transform(palette, true_colors.begin(),
                           [](Color color) { return opaque | pack_color(color); });
    update_palette();
}

void gfx_rtw_setwindowed(int windowed) {
    // Comparing first avoids opening the screen anew for a mode it already has.
    if (mode.windowed == (windowed != 0))
        return;
    mode.windowed = windowed != 0;
    // Before the start the wish is only noted, and gfx_rtw_init() opens the screen accordingly.
    if (const std::optional<std::string> failure = initialised ? open_screen() : std::nullopt)
        debug(*failure);
}

void gfx_rtw_windowtitle(const char* title) {
    set_sdl_caption(title);
}

int gfx_rtw_setoption(const char* name, const char* value) {
    // Zoom and letterbox offset are read by the polling thread without being guarded, so they must
    // not change once the backend runs. 0 tells the caller that the option was not used.
    if (initialised)
        return 0;
    const BackendOption option{name, value};
    const int number = option.number();
    if (option.is("zoom")) {
        // A missing value arrives as -1, which is out of range like 0 and leaves the zoom as it
        // was.
        zoom.factor = in_range_int(number, 1, max_zoom) ? number : zoom.factor;
    } else if (option.is("depth")) {
        // 24 and 32 both choose true colour; any other number, or none, chooses the indexed
        // screen.
        mode.depth =
            number == packed_color_depth || number == true_color_depth ? true_color_depth : indexed_depth;
    } else if (option.is("border")) {
        // Without a number the option switches the border on, as 1 does; 0 switches it off.
        border = option.switches_on();
    } else if (option.is("smooth")) {
        zoom.smooth = option.switches_on();
    } else {
        return 0;
    }
    // In "zoom 3" both words are used. If the word after "border" is no number, only one is, and
    // the next word is left to be read as something else.
    return option.words_used();
}

const char* gfx_rtw_describe_options() {
    return "-z -zoom [1|2|3|4]  Scale screen to 1,2,3 or 4x normal size (2x default)\r\n"
           "-b -border [0|1]    Add a letterbox border (default off)\r\n"
           "-d -depth [8|32]    Set color bit-depth (default 8-bit)\r\n"
           "-s -smooth          Enable smoothing filter for zoom modes (default off)";
}

// Presses are passed on besides the keys that are down, since the polling thread sees no change in a key that
// is struck while it was down at the last sample: Caps Lock putting its light out, or any key pressed again
// at once.
void io_rtw_updatekeys(int* keys) {
    RtwKeys sample = rtw_sample_keys();
    if (sample.down[scancode(Key::alt)] && sample.down[scancode(Key::f4)])
        request_close();
    // Both sets are widened, so that a quick strike of a key reaches its twin even if it was never
    // sampled as down.
    for (const Twin& twin : twins) {
        if (sample.down[scancode(twin.reported)])
            sample.down.set(scancode(twin.implied));
        if (sample.struck[scancode(twin.reported)])
            sample.struck.set(scancode(twin.implied));
    }
    // Bits are only added, so a press noted by an earlier sample is not lost before it is
    // collected.
    for (int code = 0; code < scancode_count; ++code)
        keys[code] |=
            (sample.down[code] ? key_bit::sampled : 0) | (sample.struck[code] ? key_bit::pressed : 0);
}

void keep_within(const Confinement& bounds, RtwMouse& mouse) {
    const int x = clamp_int(mouse.x, bounds.x_min, bounds.x_max);
    const int y = clamp_int(mouse.y, bounds.y_min, bounds.y_max);
    // The real pointer is moved only when it has left the bounds; moving it on every sample would
    // disturb the user's hand.
    if (x != mouse.x || y != mouse.y) {
        mouse.x = x;
        mouse.y = y;
        rtw_move_pointer(x, y);
    }
}

// While the pointer is outside the window the last reading stands.
void io_rtw_getmouse(int* x, int* y, int* wheel, int* buttons) {
    if (std::optional<RtwMouse> mouse = rtw_sample_mouse()) {
        // The bounds are in window pixels, so they are applied before the position is converted.
        if (confinement)
            keep_within(*confinement, *mouse);
        last_mouse = *mouse;
        last_mouse.x = mouse->x / zoom.factor;
        // The reverse of io_rtw_setmouse(): at zoom 2 with an offset of 20, window row 120 is page
        // row (120 - 20) / 2 = 50, and 50 * 2 + 20 leads back to 120.
        last_mouse.y = (mouse->y - letterbox_offset) / zoom.factor;
    }
    *x = last_mouse.x;
    *y = last_mouse.y;
    *wheel = last_mouse.wheel;
    *buttons = last_mouse.buttons;
}

void io_rtw_setmouse(int x, int y) {
    rtw_move_pointer(x * zoom.factor, y * zoom.factor + letterbox_offset);
    // Handles what the move itself has put in the event queue, along with anything else waiting
    // there.
    io_rtw_pollkeyevents();
}

void io_rtw_setmousevisibility(int visible) {
    pointer_visible = visible != 0;
    update_pointer();
}

void io_rtw_mouserect(int x_min, int x_max, int y_min, int y_max) {
    confinement.reset();
    // A negative x_min frees the pointer, and the other three are then ignored.
    if (x_min >= 0) {
        // The upper bounds are the last window pixel of the last page pixel: at zoom 2 an x_max of
        // 99 gives (99 + 1) * 2 - 1 = 199, so the whole enlarged pixel can be reached.
        confinement = Confinement{.x_min = x_min * zoom.factor,
                                  .x_max = (x_max + 1) * zoom.factor - 1,
                                  .y_min = y_min * zoom.factor + letterbox_offset,
                                  .y_max = (y_max + 1) * zoom.factor - 1 + letterbox_offset};
    }
    rtw_confine_pointer(confinement.has_value());
}

int io_rtw_readjoysane(int joystick, int* buttons, int* x, int* y) {
    const std::optional<SdlJoystickState> state = read_sdl_joystick(joystick);
    // Without such a joystick the three results are left untouched.
    if (!state)
        return 0;
    *buttons = state->buttons;
    *x = floor_to_int(state->x);
    *y = floor_to_int(state->y);
    return 1;
}

} // namespace

bool gfx_rtw_setprocptrs() {
    // Slots not named here get their defaults: gfx_screenshot, for one, answers 0 and so leaves
    // the work to the caller. Keys and clicks come from the polling thread, which is why the
    // backend's entry asks for it.
    gfx_backend_procs = {.gfx_init = gfx_rtw_init,
                         .gfx_close = gfx_rtw_close,
                         .gfx_showpage = gfx_rtw_showpage,
                         .gfx_setpal = gfx_rtw_setpal,
                         .gfx_setwindowed = gfx_rtw_setwindowed,
                         .gfx_windowtitle = gfx_rtw_windowtitle,
                         .gfx_setoption = gfx_rtw_setoption,
                         .gfx_describe_options = gfx_rtw_describe_options,
                         .io_pollkeyevents = io_rtw_pollkeyevents,
                         .io_waitprocessing = io_rtw_waitprocessing,
                         .io_keybits = keybits_fromthread,
                         .io_updatekeys = io_rtw_updatekeys,
                         .io_mousebits = mousebits_fromthread,
                         .io_getmouse = io_rtw_getmouse,
                         .io_setmouse = io_rtw_setmouse,
                         .io_setmousevisibility = io_rtw_setmousevisibility,
                         .io_mouserect = io_rtw_mouserect,
                         .io_readjoysane = io_rtw_readjoysane};
    // Nothing is opened yet, so this cannot fail; a failure shows up only in gfx_rtw_init().
    return true;
}
