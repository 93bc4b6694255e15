// Screens that scripts open come into view, even before the map has faded in.
#include "graphics/screen_palette.h"
#include "script/instances.h"
#include "support/scratch.h"
#include "support/scripts.h"
#include "world/main_loop.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptScreens, FadeInWhenOpenedBeforeTheMapHas) {
    const std::pair<Expr, const char*> screens[] = {
        {cmd("statusscreen", 0), "Level 0"}, {cmd("equipmenu", 0), "Stick"}, {cmd("spellsmenu", 0), "Ann"},
        {cmd("itemsmenu"), "DONE"},          {cmd("teammenu"), "Ann"},       {cmd("useshop", 0), "Exit"},
    };
    for (const auto& [opening, text] : screens) {
        GameDef def = starter_game({"@"});
        add(def.shops, {shop_offering("Shop", {ShopOption::buy, ShopOption::sell}), {}});
        // The global is set after the opening command, so a 1 in it shows that the script got past
        // the screen.
        def.gen[gen_word::new_game_script] = add_script(def, {.body = {opening, set(global(0), 1)}});
        Play game(def);
        game.tick(2);
        // The shown palette equals the master palette only when nothing of the fade is left.
        EXPECT_EQ(fake_backend.palette, master_palette) << opening.id;
        EXPECT_TRUE(game.shows(text)) << game.text();
        // Escape is repeated until the script goes on. The limit of 20 makes a screen that never
        // closes fail the test instead of hanging it.
        for (int frame = 0; frame < 20 && global_vars[0] == 0; ++frame)
            game.press(Key::escape);
        EXPECT_EQ(global_vars[0], 1) << opening.id;
        EXPECT_EQ(fade_in_pending, 0);
    }
}

} // namespace
