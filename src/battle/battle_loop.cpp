/*
 * Carries one battle from the flash that opens it to the fade that ends it. The setup calls fill a
 * BattleContext that lives just as long as run_battle(), the frame loop plays on it until a frame
 * yields an outcome, and the teardown then writes HP and MP back and clears the animation
 * leftovers.
 */
#include "battle/battle_loop.h"

#include "battle/animation_words.h"
#include "battle/battle_context.h"
#include "battle/battle_frame.h"
#include "battle/battle_setup.h"
#include "foundation/value_stacks.h"
#include "graphics/error_screen.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/pages.h"
#include "graphics/widgets/fades.h"
#include "world/play_time.h"

#include <fmt/core.h>

int last_formation = -1;

namespace {

// A battle opens with a flash of near-white.
constexpr int flash_brightness = 240;

void wipe_screen_pages() {
    constexpr int screen_pages = 4;
    for (int page = 0; page < screen_pages; ++page)
        page_fill(page);
}

BattleOutcome run_frames(BattleContext& battle) {
    pollkeys();
    for (bool first_frame = true;; first_frame = false) {
        setwait(tick_ms);
        pollkeys();
        tick_play_time();
        read_player_controls();
        if (const std::optional<BattleOutcome> outcome = play_battle_frame(battle))
            return *outcome;

        // An outcome returns before this flip, so the deciding frame is not shown. The first frame
        // is flipped before the fade-in, which therefore reveals a finished picture.
        flip_pages();
        if (first_frame) {
            screen_fadein();
            pollkeys();
        }
        dowait();
    }
}

void end_battle_teardown(const BattleContext& battle) {
    store_hero_hp_mp(battle);

    // An escape or a timer can leave an animation half played.
    discard_anim_commands(battle.stack_depth);
    // Fewer bytes than at the start mean that the battle popped values belonging to whoever was
    // using the stack before it.
    if (stack_size_bytes() < battle.stack_depth)
        show_error_screen(fmt::format("bstack underflow {} {}", stack_size_bytes(), battle.stack_depth));

    screen_fadeout();
    wipe_screen_pages();
}

} // namespace

BattleOutcome run_battle(int formation) {
    last_formation = formation;
    BattleContext battle;
    init_battle_state(battle);
    screen_fadeout(flash_brightness, flash_brightness, flash_brightness);
    wipe_screen_pages();
    prepare_battle_formation(battle, formation);

    const BattleOutcome outcome = run_frames(battle);
    end_battle_teardown(battle);
    return outcome;
}
