/*
 * Builds the cast of each map as pairs of a plan letter and an NPC type, and writes the talk and
 * trades that go with them. Small helpers make the common kinds of NPC, and the longer
 * conversations are put together from their last box to their first, since a box can only lead to
 * one that has a number already. Helpers that use last_box change the box added most recently, so
 * they must run straight after the add_talk they belong to. Tags carry the progress of the story:
 * hiring Puddock changes what Gran and Perch say, and Perch's loan makes the boat appear.
 */
#include "sample_game/story/people.h"

#include "sample_game/story/dialogue.h"

namespace sample {
namespace {

NPCType standing(int picture, int talk) {
    return {.picture = picture, .text_box = talk, .facing = NPCFacing::face_leader_and_turn_back};
}

NPCType strolling(int picture, int talk) {
    return {.picture = picture, .movement = NPCMovement::wander, .speed = 2, .text_box = talk};
}

// Walking in place keeps the picture moving while the NPC stays on its square, which suits flames
// and lamps. Talk and script are plain numbers, not shifted by one, and 0 means none.
NPCType stirring(int picture, int talk = 0, int script = 0) {
    return {.picture = picture, .movement = NPCMovement::walk_in_place, .text_box = talk, .script = script};
}

// A positive tag shows the NPC while the tag is on, a negative one while it is off. So
// -tag::flame_gone shows the flame until it is stolen.
NPCType only_if(int tag_condition, NPCType npc) {
    npc.tag1 = tag_condition;
    return npc;
}

// For what is painted on the map, and for talking across a counter.
NPCType unseen(int talk) {
    return standing(walkabout::unseen, talk);
}

int remark(GameDef& game, std::string_view text) {
    return add_talk(game, {{narrator, text}});
}

// The one-time number marks a basket as emptied, so it must differ between baskets on all maps.
// Numbers 1 to 4 are taken. The sound goes on the box that remark has just added.
NPCType basket(GameDef& game, int one_time_number, int item, std::string_view text) {
    const int talk = remark(game, text);
    last_box(game).sound_plus_one = sound::coins + 1;
    return {.picture = walkabout::basket,
            .text_box = talk,
            .item_plus_one = item + 1,
            .one_time_number = one_time_number};
}

// The shop is hung on the last box, so it opens after the final line, while the number returned is
// where the talk begins. It is stored plus one; the waylamp in scenes.cpp uses a 0 there for a
// free rest.
int talk_and_trade(GameDef& game, int shop, const std::vector<Line>& lines) {
    const int talk = add_talk(game, lines);
    last_box(game).shop = {always, shop + 1};
    return talk;
}

// Without Puddock, Perch says his boat takes two. With Puddock hired but no boat lent he makes his
// offer, and once it is lent he repeats the directions. In unless_tag the first talk is for the
// tag being off, the second for it being on.
int perchs_talk(GameDef& game) {
    const int farewell =
        add_talk(game, {{perch, "She's at the landing, out by the east road. Face her and press Enter; the "
                                "same to go ashore. Then sail north-east."}});
    // Lending happens as the farewell is shown. Hearing it again sets the same tag again, which
    // changes nothing.
    last_box(game).set_tags_condition = always;
    last_box(game).set_tags = {tag::boat_lent};
    const int refusal = add_talk(game, {{perch, "No hurry. She's been sinking for years."}});

    const int offer = add_talk(game, {{perch, "Two of you! That's a crew. Will you take the Dabchick?"}});
    offer_choice(game, tag::boat_wanted, "Aye aye!", "Not yet");
    // Follows the answer just given: with tag::boat_wanted off it goes to the refusal, with it on
    // to the farewell, which lends the boat.
    last_box(game).next = {always, unless_tag(game, refusal, tag::boat_wanted, farewell)};

    const int alone = add_talk(
        game,
        {{perch,
          "My boat takes two: one to steer and one to bail. Try the inn for somebody who likes being wet."}});
    return unless_tag(game, alone, tag::puddock_hired, unless_tag(game, offer, tag::boat_lent, farewell));
}

// Gran's hint about fire and water waits until Puddock is hired, as he is the one who brings
// Splash.
int grans_talk(GameDef& game) {
    const int later = add_talk(game, {{gran, "Mind, now: fire is supper to a moth. Don't you go casting "
                                             "Spark at her. Wet wings, that's the thing."}});
    const int first = add_talk(game, {{gran, "The inn has the red roof and Odo's the green. And wear what "
                                             "you buy, dear. It does no good in the bag."}});
    return unless_tag(game, first, tag::puddock_hired, later);
}

} // namespace

// Letters must match those in village_plan. The waylamp has a script in place of a talk, because
// it must do things before and after its box.
People village_people(GameDef& game, const LampScripts& lamp) {
    const int pips_talk = add_talk(game, {
                                             {pip, "If you sail off one edge of the tarn, you come back at "
                                                   "the other! Perch says it's best not to think about it."},
                                         });
    return {
        {'g', standing(walkabout::gran, grans_talk(game))},
        {'p', standing(walkabout::perch, perchs_talk(game))},
        {'i', strolling(walkabout::pip, pips_talk)},
        {'c', strolling(walkabout::cat, remark(game, "The cat saw the whole thing, and did nothing."))},
        {'d', strolling(walkabout::duck, remark(game, "Quack."))},
        {'f', only_if(-tag::flame_gone, stirring(walkabout::flame))},
        {'w', stirring(walkabout::waylamp, 0, lamp.use_waylamp)},
        {'s', unseen(remark(game, "REEDMERE. Please do not feed the duck, whatever it tells you."))},
        {'h', unseen(remark(game, "Home. No time for that now."))},
        {'b', basket(game, 1, item::bun, "Somebody has left a Bun. For Wren, surely.")},
    };
}

People store_people(GameDef& game) {
    const int talk =
        talk_and_trade(game, shop::store,
                       {{odo, "Off to the Hollow? Take a Hook and an Oilskin. The Buns are for morale."}});
    // The counter square in front of Odo gives the same talk as Odo himself, so a hero who cannot
    // get past the counter can still trade.
    return {{'o', standing(walkabout::odo, talk)}, {'q', unseen(talk)}};
}

People inn_people(GameDef& game) {
    const int bed = talk_and_trade(
        game, shop::inn,
        {{marta, "Welcome to the Dozy Duck! Five pennies a bed, and the frog is not included."}});
    const int hire = talk_and_trade(
        game, shop::puddock,
        {
            {puddock,
             "Sir Puddock of the Lily, at your service. I joust, I splash, I snatch things with my tongue."},
            {puddock, "Money? Pah! A knight serves only for honour, or... I say. Is that a BUTTON?"},
        });
    // The frog leaves his spot once the tag for hiring him is on, so he cannot be hired twice.
    return {{'m', standing(walkabout::marta, bed)},
            {'q', unseen(bed)},
            {'k', only_if(-tag::puddock_hired, standing(walkabout::puddock, hire))}};
}

People tarn_people(GameDef& game) {
    NPCType boat = only_if(tag::boat_lent, stirring(walkabout::boat));
    // Set on top of what stirring gives, so that the boat does not turn to face whoever boards it.
    boat.facing = NPCFacing::keep_direction;
    // Means vehicle 0, the single one that add_boat in places.cpp puts in the game.
    boat.vehicle_plus_one = 1;
    // The boat must stay first in this list. NPC types are numbered in list order, and the mooring
    // scripts in scenes.cpp look for the boat as number 0.
    return {{'v', boat},
            {'s', unseen(remark(game, "GLIMMER HOLLOW: north-east, by water. Boats: ask Perch."))},
            {'b', basket(game, 2, item::shell,
                         "A picnic, long forgotten. Wren finds a Shell that would do for a hat.")}};
}

// The flame here has no tag and always burns by the nest. The plan has five squares marked 'g',
// and the ending speaks of five small moths, so keep those numbers equal.
People cave_people(GameDef& game, const LampScripts& lamp, int last_scene) {
    return {
        {'m', stirring(walkabout::vesper, 0, last_scene)},
        {'f', stirring(walkabout::flame)},
        {'g', stirring(walkabout::grub, remark(game, "The caterpillar is fast asleep."))},
        {'w', stirring(walkabout::waylamp, 0, lamp.use_waylamp)},
        {'s', unseen(remark(
                  game,
                  "Scratched into the board: \"Toadstools burn. Crabs hate a bath. Check their pockets.\""))},
        {'b', basket(game, 3, item::tea, "A flask of Tea, and still warm.")},
        {'e', basket(game, 4, item::salts, "Smelling Salts. Wren wishes she had not checked.")},
    };
}

} // namespace sample
