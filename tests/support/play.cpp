/*
 * Runs the program on a second thread that takes turns with the test's, so that the test can read
 * and write the program's globals between turns. A tick hands the program the baton; the program
 * runs until a reading of the keys, reported by the fake backend, brings it to a rest, which hands
 * the baton back. Presses, walks, menus and waits are all built on that one tick. A started
 * function goes the same way, as an errand that the resting program picks up and calls on its own
 * thread.
 */
#include "support/play.h"

#include "foundation/clock.h"
#include "foundation/command_line.h"
#include "foundation/hooks.h"
#include "foundation/os_services.h"
#include "graphics/font.h"
#include "graphics/frame_timing.h"
#include "graphics/widgets/fades.h"
#include "script/errors.h"
#include "support/scratch.h"
#include "support/virtual_clock.h"
#include "world/game_lifecycle.h"
#include "world/game_opening.h"
#include "world/hero_movement.h"
#include "world/main_loop.h"
#include "world/menu_stack.h"
#include "world/program.h"
#include "world/text_box.h"

#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

namespace {

// Stands in for the process's exit. Throwing it unwinds the program's thread, so that nothing leaks and
// another run can follow.
struct ProgramEnd {
    int exit_code;
};

// Two threads in strict alternation: a coroutine that the sanitizers understand.
class Baton {
public:
    enum class Side { test, program };

    // Waking one thread is enough, since at most one of the two is waiting while the other runs.
    void hand_to(Side side) {
        const std::lock_guard lock(mutex_);
        holder_ = side;
        changed_.notify_one();
    }

    // The condition also covers a handover that came before the wait began, and wake-ups without
    // cause.
    void wait_as(Side side) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return holder_ == side; });
    }

    bool held_by(Side side) const { return holder_ == side; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // The program goes first: Play's constructor starts its thread and waits until the first rest,
    // or the end, hands the baton over.
    Side holder_ = Side::program;
};

using Side = Baton::Side;

// Counts on scancodes that run along each keyboard row: 'e' is column 2 of its row, so its key is
// that of q plus 2. A character in no row becomes a space.
Key key_for(char character) {
    constexpr std::pair<std::string_view, Key> rows[] = {
        {"1234567890", Key::digit_1}, {"qwertyuiop", Key::q}, {"asdfghjkl", Key::a}, {"zxcvbnm", Key::z}};
    for (const auto& [characters, first] : rows)
        if (const auto column = characters.find(static_cast<char>(std::tolower(character)));
            column != std::string_view::npos)
            return static_cast<Key>(scancode(first) + static_cast<int>(column));
    return Key::space;
}

} // namespace

// Both threads use these fields without a further lock. Only the side that holds the baton may
// touch them, and the handover makes its changes visible to the other.
struct Play::Session {
    Baton baton;
    std::thread program;
    std::optional<int> exit_code;
    // Counts ticks; the turn that start() gives the program is not among them.
    int frames = 0;

    std::function<void()> errand;
    // A count and not a flag, because an errand rests in its own frames, and another errand may
    // start during such a rest.
    int errands_under_way = 0;

    std::int64_t time_of_last_rest = 0;
    int palettes_in_a_row = 0;
    int readings_in_no_time = 0;

    // The font of the last picture, which outlives the program.
    std::shared_ptr<FontGlyphs> font;

    void run(const std::vector<std::string>& arguments) {
        try {
            run_program(arguments);
        } catch (const ProgramEnd& end) {
            exit_code = end.exit_code;
        }
        // An exit from within an errand unwinds past the decrement in run_errand(), and busy()
        // would stay true.
        errands_under_way = 0;
        baton.hand_to(Side::test);
    }

    // Returns at the program's next rest or at its end. Once the thread has ended nobody would
    // hand the baton back, so the check keeps the test from waiting for ever.
    void resume() {
        if (exit_code)
            return;
        baton.hand_to(Side::program);
        baton.wait_as(Side::test);
    }

    // The program also reads the keys merely to discard them, in the middle of a frame and after a fade.
    // A press must not be spent on those readings. But a loop that reads keys without ever waiting, as the
    // debugger's does while a key repeats, takes a player's time all the same.
    void on_keys_polled() {
        constexpr int readings_of_a_busy_loop = 64;
        // More than one palette since the last picture, rest or reading counts as a fade. The
        // exchange resets the count, so only the first reading after the fade is passed over.
        const bool after_fade = std::exchange(palettes_in_a_row, 0) > 1;
        const bool time_went_by = now_microseconds() != time_of_last_rest;
        // While the clock stands still, the 64th reading in a row rests, and rest() sets the count
        // back to 0.
        readings_in_no_time = time_went_by ? 0 : readings_in_no_time + 1;
        // The test may call program functions that read keys on the test's own thread. If that
        // thread rested here, it would wait for a handover that only it could make.
        if (baton.held_by(Side::program) && !after_fade &&
            (time_went_by || readings_in_no_time == readings_of_a_busy_loop))
            rest();
    }

    // An errand runs from inside the rest, and the loop then rests again. The interrupted frame
    // goes on only after a turn that brought no errand.
    void rest() {
        const std::int64_t start = now_microseconds();
        for (;;) {
            baton.hand_to(Side::test);
            baton.wait_as(Side::program);
            if (!errand)
                break;
            run_errand();
        }
        time_of_last_rest = now_microseconds();
        palettes_in_a_row = 0;
        readings_in_no_time = 0;

        // Whatever took time has used up the timer of the frame that it interrupted.
        if (time_of_last_rest != start)
            setwait(tick_ms);
    }

    // With the last rest set to the present time, the errand's first reading seems to come in no
    // time, and on_keys_polled() lets it pass.
    void run_errand() {
        // The errand's first frame goes by without keys, so that it has shown a picture when it rests.
        time_of_last_rest = now_microseconds();
        ++errands_under_way;
        // The field is emptied before the call, since a rest within the errand looks at it too and
        // would start the same errand again.
        std::exchange(errand, nullptr)();
        --errands_under_way;
    }
};

Play::Play(const GameDef& game, const PlayOptions& options)
    : Play(write_game(game, scratch_path("game.rpg")), options) {}

Play::Play(const std::string& game_path, const PlayOptions& options) : session_(std::make_unique<Session>()) {
    // The program seeds its generator from the clock.
    constexpr std::int64_t microseconds_per_seed = 1'000'000'000;
    // Seed 0 starts the clock at 1000 seconds, seed 1 at 2000.
    use_virtual_clock((options.seed + 1) * microseconds_per_seed);
    use_fake_backend();
    set_environment_value("SDL_AUDIODRIVER", options.audio ? "dummy" : "none");
    foundation_hooks.end_program = [](int exit_code) { throw ProgramEnd{exit_code}; };

    // The callbacks keep a reference to the session, which is on the heap; the destructor drops
    // them before the session goes.
    Session& session = *session_;
    fake_backend.on_keys_polled = [&session] { session.on_keys_polled(); };
    fake_backend.on_palette_set = [&session] { ++session.palettes_in_a_row; };
    fake_backend.on_page_shown = [&session] {
        session.palettes_in_a_row = 0;
        session.font = fonts[plain_font].layer[Font::body];
    };

    std::vector<std::string> arguments = {options.program_name};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    if (!game_path.empty())
        arguments.push_back(game_path);
    // The arguments are captured by copy, because the constructor may return while the program
    // still uses them.
    session.program = std::thread([&session, arguments] { session.run(arguments); });
    session.baton.wait_as(Side::test);

    // Running out of these frames is no error: the test then starts with whatever is there.
    constexpr int longest_way_to_a_picture = 3;
    if (!options.paused)
        std::ignore = wait_until([] { return faded_in; }, longest_way_to_a_picture);
}

Play::~Play() {
    // The request is made anew before each tick until the program ends. The thread has to be
    // joined, as destroying a joinable std::thread ends the whole process.
    while (!exit_code()) {
        close_window();
        tick();
    }
    session_->program.join();
    // Hooks and backend are reset only after the join, since the program's thread uses them to its
    // end.
    foundation_hooks.end_program = nullptr;
    fake_backend = {};
    release_all_keys();

    clear_game_state();
    close_game();
    cmdline_args.clear();
    script_error_level = 0;
    // The next Play waits for this flag, and a leftover true could end that wait too early.
    faded_in = false;
}

void Play::tick(int frames) {
    for (int frame = 0; frame < frames && !exit_code(); ++frame) {
        ++session_->frames;
        session_->resume();
    }
}

// The condition is tested before each tick and once after the last: a limit of 3 means up to four
// tests and three ticks.
bool Play::wait_until(const std::function<bool()>& condition, int limit) {
    for (int frame = 0; !condition(); ++frame) {
        if (frame == limit || exit_code())
            return false;
        tick();
    }
    return true;
}

bool Play::wait_for_text(std::string_view text, int limit) {
    return wait_until([&] { return shows(text); }, limit);
}

void Play::press(Key key, int times) {
    for (int count = 0; count < times && !exit_code(); ++count) {
        tap_key(key);
        tick();
    }
}

void Play::press(std::initializer_list<Key> keys_in_turn) {
    for (const Key key : keys_in_turn)
        press(key);
}

// The modifier stays down through the tick, so that the program reads both keys in the same frame.
void Play::press_with(Key modifier, Key key) {
    hold_key(modifier);
    press(key);
    release_key(modifier);
}

void Play::hold(Key key, int frames) {
    hold_key(key);
    tick(frames);
    release_key(key);
}

void Play::type(std::string_view text) {
    for (const char character : text) {
        if (std::isupper(character))
            press_with(Key::shift, key_for(character));
        else
            press(key_for(character));
    }
}

void Play::walk(Key arrow, int steps) {
    // A step that ends in a battle or a screen never settles, and must not hold the test up for long.
    constexpr int longest_step = 25;
    const auto settle = [this] {
        return wait_until([] { return leader_is_still() && fade_in_pending == 0; }, longest_step);
    };
    // Each press waits until the leader stands still and no fade is pending. A wait that runs out
    // ends the walk without the remaining steps.
    for (int step = 0; step < steps && settle(); ++step)
        press(arrow);
    // The last step is waited out too, so that the caller finds the leader at rest.
    settle();
}

bool Play::advance_text_box() {
    if (!textbox_showing || !wait_until([] { return textbox_waiting; }))
        return false;
    press(Key::enter);
    return true;
}

bool Play::choose(std::string_view caption) {
    const int slot = top_menu();
    const int position = find_menu_item_by_caption(slot, caption, 0, HiddenItems::skip);
    if (position < 0)
        return false;
    // Gives up after one press more than there are items: with four, the fifth Down returns false.
    // The slot is checked after each press, before the loop reads its state again, as a press may
    // close the menu or open another.
    for (std::size_t moves = open_menus[slot].item_list.size(); menu_states[slot].pt != position; --moves) {
        press(Key::down);
        if (moves == 0 || top_menu() != slot)
            return false;
    }
    press(Key::enter);
    return true;
}

bool Play::answer_error_screen(Key key) {
    if (!wait_for_text("An error has occurred."))
        return false;
    tick(); // The screen discards its first reading of the keys.
    press(key);
    return true;
}

// The rest that this handover wakes takes the errand. Control comes back from a rest inside the
// function or, if it has returned, from the one that follows. After the program's end the function
// is not called.
void Play::start(std::function<void()> function) {
    session_->errand = std::move(function);
    session_->resume();
}

bool Play::busy() const {
    return session_->errands_under_way > 0;
}

// Waits for nested errands as well, since busy() holds until the count is back to 0.
bool Play::finish(int limit) {
    return wait_until([this] { return !busy(); }, limit);
}

std::optional<int> Play::exit_code() const {
    return session_->exit_code;
}

std::optional<int> Play::wait_for_exit(int limit) {
    std::ignore = wait_until([this] { return exit_code().has_value(); }, limit);
    return exit_code();
}

int Play::frames() const {
    return session_->frames;
}

// There is no font before the first page is shown, so until then nothing is found.
std::optional<ScreenText> Play::find(std::string_view text) const {
    return session_->font ? find_screen_text(picture(), *session_->font, text) : std::nullopt;
}

std::string Play::text() const {
    std::string lines;
    if (session_->font)
        for (const ScreenText& piece : read_screen_text(picture(), *session_->font))
            lines += piece.text + '\n';
    return lines;
}
