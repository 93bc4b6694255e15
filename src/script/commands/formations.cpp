// Commands for formations and enemies. They change the working copies, which battles read.

#include "gamedata/formations.h"

#include "battle/battle_loop.h"
#include "foundation/binary_file.h"
#include "gamedata/enemies.h"
#include "gamedata/record_sizes.h"
#include "graphics/pages.h"
#include "graphics/sprite_types.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "world/random_battles.h"

#include <algorithm>

namespace {

// Lets scripts read and change enemy definitions and formations in their working copies, and ask
// about formation sets. Enemy words are read and written straight in the enemy file at a computed
// position. A change to a formation loads the whole record, alters it and stores it again, so the
// fields a command does not touch keep their loaded values. Arguments are checked before a record
// is loaded, and a bad one ends the command with 0, -1 or no effect.
constexpr int none = -1;

// Enemy definitions.

bool is_enemy_word(int enemy, int word) {
    constexpr int last_script_word = 106;
    return valid_record(enemy, gen_word::last_enemy) && in_range_int(word, 0, last_script_word);
}

// Records follow one another and words are two bytes apart, with word 0 of enemy 0 at position 1.
// Word 3 of enemy 0 is thus at 7. The sum is done in 64 bits so that a large record number cannot
// overflow it.
std::int64_t enemy_word_position(int enemy, int word) {
    return std::int64_t{getbinsize(RecordKind::enemy)} * enemy + std::int64_t{2} * word + 1;
}

// Makes no range check itself; readenemydata checks both numbers before it comes here.
int read_enemy_word(int enemy, int word) {
    return readshort_at(enemy_file(RecordSource::working_copy), enemy_word_position(enemy, word));
}

int readenemydata(int enemy, int word) {
    return is_enemy_word(enemy, word) ? read_enemy_word(enemy, word) : 0;
}

void writeenemydata(int enemy, int word, int value) {
    if (is_enemy_word(enemy, word))
        writeshort_at(enemy_file(RecordSource::working_copy), enemy_word_position(enemy, word), value);
}

// Enemies are square. One of an unknown size has no extent.
int enemy_side(int enemy) {
    const int size = read_enemy_word(enemy, enemy_word::size);
    // The size is added to an index into sprite_types, so an unknown one must be turned away
    // before the lookup.
    if (!in_range_int(size, 0, static_cast<int>(EnemySize::large)))
        return 0;
    return sprite_types[sprite_type::small_enemy + size].width;
}

// The slots of a formation. Files hold an enemy's top left corner, and scripts see where its feet are.

Formation load(int formation) {
    return load_formation(formation, RecordSource::working_copy);
}

void store(const Formation& definition, int formation) {
    save_formation(definition, formation, RecordSource::working_copy);
}

// Prefers the wanted slot if it exists and is empty, and otherwise takes the lowest empty one. A
// wanted slot of -1 therefore means the first free slot. Gives none when the formation is full.
int choose_empty_slot(const Formation& definition, int wanted) {
    const auto is_empty = [&](int slot) { return definition.slots[slot].enemy_plus_one == 0; };
    if (valid_index(definition.slots, wanted) && is_empty(wanted))
        return wanted;
    for (int slot = 0; slot < formation_slot_count; ++slot) {
        if (is_empty(slot))
            return slot;
    }
    return none;
}

int addenemytoformation(int formation, int enemy, int x, int y, int wanted_slot) {
    constexpr int last_enemy_x = 230; // the heroes stand beyond
    // The enemy must be valid before its size is read below and its number is stored in the slot.
    if (!check_formation_arg(formation) || !valid_record(enemy, gen_word::last_enemy))
        return none;
    Formation definition = load(formation);
    const int slot = choose_empty_slot(definition, wanted_slot);
    if (slot == none)
        return none;

    const int side = enemy_side(enemy);
    // Turns the feet position into a corner. With a side of 40, feet at 100, 90 give the corner
    // 80, 50. Clamping comes before the subtraction, so the limits hold for the feet: x 300
    // becomes 230 and the corner 210. The lower limits, half a side and a whole side, keep the
    // corner from going negative.
    definition.slots[slot] = {.enemy_plus_one = enemy + 1,
                              .x = clamp_int(x, side / 2, last_enemy_x) - side / 2,
                              .y = clamp_int(y, side, screen_height - 1) - side};
    store(definition, formation);
    return slot;
}

void deleteenemyfromformation(int formation, int slot) {
    if (!check_formation_slot_arg(formation, slot))
        return;
    Formation definition = load(formation);
    // Zero marks the slot as empty for choose_empty_slot. The old position stays in the record
    // until another enemy takes the slot.
    definition.slots[slot].enemy_plus_one = 0;
    store(definition, formation);
}

// Copies count from 0. If enemy 7 stands in slots 1 and 3, copy 1 gives slot 3, copy 2 gives -1,
// and copy -1 gives the count, 2. Enemy -1 matches whichever enemy is present.
int findenemyinformation(int formation, int enemy, int copy) {
    constexpr int any_enemy = -1;
    constexpr int how_many = -1;
    if (!check_formation_arg(formation))
        return 0;
    const Formation definition = load(formation);
    int found = 0;
    for (int slot = 0; slot < formation_slot_count; ++slot) {
        const int present = definition.slots[slot].enemy_plus_one - 1;
        // The count goes up last in the condition, so empty slots and other enemies do not add to
        // it. It starts at 0 and cannot equal -1, so a request for the count runs through to the
        // end.
        if (present >= 0 && (enemy == any_enemy || enemy == present) && found++ == copy)
            return slot;
    }
    return copy == how_many ? found : none;
}

// An empty slot holds 0 and so gives -1, the same answer as a slot that fails the check.
int formationslotenemy(int formation, int slot) {
    return check_formation_slot_arg(formation, slot) ? load(formation).slots[slot].enemy_plus_one - 1 : none;
}

MapPoint feet_of_enemy(int formation, int slot) {
    if (!check_formation_slot_arg(formation, slot))
        return {};
    const FormationSlot place = load(formation).slots[slot];
    // Undoes the shift made in addenemytoformation: with a side of 40, the corner 80, 50 gives
    // 100, 90 again. An empty slot has no side, so its stored corner comes back unchanged.
    const int side = place.enemy_plus_one > 0 ? enemy_side(place.enemy_plus_one - 1) : 0;
    return {place.x + side / 2, place.y + side};
}

// Backdrop and song.

int getformationbackground(int formation) {
    return check_formation_arg(formation) ? load(formation).backdrop : 0;
}

void setformationbackground(int formation, int backdrop, int frames, int ticks) {
    constexpr int max_frames = 50;
    constexpr int max_ticks = 1000;
    // A bad backdrop cancels the whole change, while frames and ticks out of range are clamped
    // below.
    if (!check_formation_arg(formation) || backdrop < 0 || backdrop >= gen[gen_word::backdrop_count])
        return;
    Formation definition = load(formation);
    definition.backdrop = backdrop;
    // Stored as the frames beyond the first: 4 frames become 3, and 0 is raised to 1 and stored as
    // 0.
    definition.extra_backdrop_frames = clamp_int(frames, 1, max_frames) - 1;
    definition.backdrop_frame_ticks = clamp_int(ticks, 0, max_ticks);
    store(definition, formation);
}

// Gives the stored number, one higher than the song that getformationsong returns: a raw 0 is song
// -1 there.
int formationsongraw(int formation) {
    return valid_record(formation, gen_word::last_formation) ? load(formation).music_plus_one : 0;
}

int getformationsong(int formation) {
    return valid_record(formation, gen_word::last_formation) ? load(formation).music_plus_one - 1 : 0;
}

// Here -1 means failure.
int setformationsong(int formation, int song) {
    constexpr int lowest_song = -2;
    if (!valid_record(formation, gen_word::last_formation) ||
        !in_range_int(song, lowest_song, gen[gen_word::last_song]))
        return -1;
    Formation definition = load(formation);
    // Song -2 is stored as -1, song -1 as 0 and song 5 as 6.
    definition.music_plus_one = wrapping_add(song, 1);
    store(definition, formation);
    return 0;
}

// Formation sets, which scripts count from 1 and cannot change.

bool is_formation_set(int set_plus_one) {
    return in_range_int(set_plus_one, 1, formation_set_count);
}

// Set 1 for a script is set 0 for pick_random_formation. A set out of range gives 0.
int randomformation(int set_plus_one) {
    return is_formation_set(set_plus_one) ? pick_random_formation(set_plus_one - 1) : 0;
}

int formationsetfrequency(int set_plus_one) {
    return is_formation_set(set_plus_one) ? load_formation_set(set_plus_one - 1).step_rate : 0;
}

// In percent.
int formationprobability(int set_plus_one, int formation) {
    if (!is_formation_set(set_plus_one))
        return 0;
    const auto entries = load_formation_set(set_plus_one - 1).formations_plus_one;
    // Entries of 0 are empty and do not count towards the total.
    const int used = size_of(entries) - static_cast<int>(std::ranges::count(entries, 0));
    // Entries hold the formation plus one, so formation 7 is sought as 8. If 2 of 5 used entries
    // match, the result is 40.
    const int matches = static_cast<int>(std::ranges::count(entries, wrapping_add(formation, 1)));
    // A set with no used entries gives 0 instead of a division by zero.
    return used > 0 ? round_to_int(100.0 * matches / used) : 0;
}

constexpr Command commands[] = {
    command<readenemydata>("readenemydata"),
    command<writeenemydata>("writeenemydata"),
    command<addenemytoformation>("addenemytoformation"),
    command<deleteenemyfromformation>("deleteenemyfromformation"),
    command<findenemyinformation>("findenemyinformation"),
    command<formationslotenemy>("formationslotenemy"),
    command("formationslotx", [](int formation, int slot) { return feet_of_enemy(formation, slot).x; }),
    command("formationsloty", [](int formation, int slot) { return feet_of_enemy(formation, slot).y; }),
    command<getformationbackground>("getformationbackground"),
    command<setformationbackground>("setformationbackground"),
    command<formationsongraw>("formationsongraw"),
    command<getformationsong>("getformationsong"),
    command<setformationsong>("setformationsong"),
    command("lastformation", [] { return last_formation; }),
    command<randomformation>("randomformation"),
    command<formationsetfrequency>("formationsetfrequency"),
    command<formationprobability>("formationprobability"),
};

} // namespace

CommandFamily formation_commands() {
    return commands;
}
