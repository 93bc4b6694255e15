#include "sample_game/sample_game.h"

#include "game_builder/starter_game.h"
#include "sample_game/art/art.h"
#include "sample_game/audio/audio.h"
#include "sample_game/story/story.h"

namespace sample {
namespace {

void choose_settings(GameDef& game) {
    game.short_name = "sample";
    game.title = "The Borrowed Flame";
    game.description = "Ten minutes, one moth and a frog.";
    game.gen[gen_word::title_backdrop] = backdrop::title;
    game.gen[gen_word::harm_text_frames] = 12;
    for (const Preference wanted : {Preference::caterpillar_party, Preference::pause_battle_in_submenus,
                                    Preference::pause_battle_in_all_menus})
        set_preference(game, wanted);
    set_rule(game, Rule::dead_heroes_share_experience);
    // A save holds the script ids of the build that wrote it, and one written before the game had a load-game
    // script holds none; the game's own are always the right ones.
    set_rule(game, Rule::saves_keep_game_scripts);
    game.menus[0].translucent = false;
}

// Names for the tag overlay, which F4 opens.
void name_tags(GameDef& game) {
    game.tag_names = {{tag::flame_gone, "Flame gone"},
                      {tag::wren_is_eager, "Wren is eager"},
                      {tag::puddock_hired, "Puddock in party"},
                      {tag::boat_lent, "Boat lent"},
                      {tag::boat_wanted, "Boat wanted"}};
}

} // namespace
} // namespace sample

GameDef sample_game() {
    using namespace sample;
    GameDef game = blank_game();
    choose_settings(game);
    name_tags(game);

    add_colors(game);
    add_backdrops(game);
    add_walkabouts(game);
    add_portraits(game);
    add_hero_pictures(game);
    add_enemy_pictures(game);
    add_effect_pictures(game);

    add_songs(game);
    add_sounds(game);

    add_attacks(game);
    add_party(game);
    add_enemies(game);
    add_places(game);
    return game;
}
