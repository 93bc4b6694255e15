// Runs the whole program, from its entry procedure on, without a window and on the virtual clock.
//
//     Play game(starter_game({"#.#", "#.#", "#.#", "#@#"}));
//     game.walk(Key::up, 3);
//     game.press(Key::escape);
//     EXPECT_TRUE(game.shows("Items")) << game.text();
//
// The program runs only inside the calls below, and between them rests at the start of a frame, just before
// it reads the keys. A frame is one pass of whichever loop is running: the map's, a battle's, a screen's.
// Fades take no frames. While the program rests, read and write its globals and call its functions freely;
// only what needs keys of its own has to go through start(). Mouse, joysticks and the window's close button
// are worked through fake_backend.h.
//
// One Play at a time, inside a ScratchFolder (as every test is). A later one finds the saves of an earlier.
#pragma once

#include "game_builder/game_writer.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "support/fake_backend.h"
#include "support/screen_text.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PlayOptions {
    // The command line before the game's path.
    std::vector<std::string> arguments{};
    std::string program_name = "veldtarn";

    // The same seed and the same keys give the same game.
    int seed = 0;

    // Rest before the very first frame, not after the first screen has faded in.
    bool paused = false;

    // Open a mixer on a silent device, which plays in real time. Without it all sound calls do nothing.
    bool audio = false;
};

class Play {
public:
    // Waits give up after this many frames, unless told otherwise: about five minutes of play.
    static constexpr int patience = 5000;

    // Writes the game as "game.rpg" in the scratch folder, and plays it.
    explicit Play(const GameDef& game, const PlayOptions& options = {});

    // Plays an archive or a game folder; "" puts no game on the command line.
    explicit Play(const std::string& game_path, const PlayOptions& options = {});

    // Closes the window, and leaves the program's state ready for another Play.
    ~Play();
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    // Time. Once the program has ended, nothing more happens.
    void tick(int frames = 1);

    // Ticks until the condition holds, which may be at once; false when it never did.
    [[nodiscard]] bool wait_until(const std::function<bool()>& condition, int limit = patience);
    [[nodiscard]] bool wait_for_text(std::string_view text, int limit = patience);

    // Keys. Each press takes one frame.
    void press(Key key, int times = 1);
    void press(std::initializer_list<Key> keys_in_turn);
    void press_with(Key modifier, Key key);
    void hold(Key key, int frames);

    // Letters, digits and blanks.
    void type(std::string_view text);

    // On the map: takes whole steps, and waits out the fade of any door. A refused step takes one frame.
    void walk(Key arrow, int steps = 1);

    // Waits until the open text box has shown all its lines, and presses the use key. False without a box.
    bool advance_text_box();

    // Moves the cursor of the top open menu to the caption, and presses the use key. False without that item.
    bool choose(std::string_view caption);

    // Waits for the error screen and answers it: Escape ends the program, as any key does after a fatal
    // error.
    bool answer_error_screen(Key key = Key::enter);

    // Has the program call a function, as if from its present frame: `game.start([] { run_shop_menu(0); })`.
    // Comes back when the function has returned or has run its own first frame; keys and ticks then go to it.
    void start(std::function<void()> function);

    // Whether a started function has yet to return.
    bool busy() const;

    // Ticks until it has.
    [[nodiscard]] bool finish(int limit = patience);

    // Nothing while the program runs.
    std::optional<int> exit_code() const;
    std::optional<int> wait_for_exit(int limit = patience);

    // The frames that have gone by.
    int frames() const;

    // The page that was shown last, as palette indices.
    const ShownPicture& picture() const { return fake_backend.picture; }

    // Text in the picture: within one line, of one colour, and not covered.
    bool shows(std::string_view text) const { return find(text).has_value(); }
    std::optional<ScreenText> find(std::string_view text) const;

    // All of it, a line for each piece. Slow; meant for failure messages.
    std::string text() const;

    // Writes the picture as a PNG file, to be looked at. The scratch folder vanishes, so name a path outside.
    void dump(const std::string& file) const { write_shown_picture(file); }

private:
    struct Session;
    std::unique_ptr<Session> session_;
};
