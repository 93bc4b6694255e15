/*
 * Writes the sample game to the scratch folder and moves through its text boxes with Enter,
 * pressing only once a box is waiting.
 */
#include "play/sample_player.h"

#include "sample_game/sample_game.h"
#include "support/scratch.h"
#include "world/inventory.h"
#include "world/text_box.h"

#include <gtest/gtest.h>

std::string sample_game_file() {
    std::string file = scratch_path("sample.rpg");
    write_game(sample_game(), file);
    return file;
}

int carried(int item) {
    // Callers count items from 0, while count_inventory_item is given the number plus one.
    return count_inventory_item(item + 1);
}

void SamplePlayer::read_until(std::string_view text) {
    constexpr int longest_talk = 20;
    for (int box = 0; box < longest_talk; ++box) {
        ASSERT_TRUE(game.wait_until([] { return textbox_waiting; })) << "waiting for " << text;
        if (game.shows(text))
            return;
        game.press(Key::enter);
    }
    FAIL() << text << " is not in\n" << game.text();
}

void SamplePlayer::read_to_the_end() {
    constexpr int longest_pause_in_a_scene = 80;
    // A wait that runs out with no box showing ends the loop.
    while (game.wait_until([] { return textbox_showing; }, longest_pause_in_a_scene)) {
        ASSERT_TRUE(game.wait_until([] { return textbox_waiting; }));
        game.press(Key::enter);
    }
}
