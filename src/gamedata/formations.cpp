/*
 * Maps formations, and the sets of them, onto records of fixed size. One layout for each serves
 * loading and saving alike. Formations use the lump or the working copy, as the source says, while
 * sets use the game's lump only.
 */
#include "gamedata/formations.h"

#include "foundation/game_paths.h"
#include "gamedata/record_fields.h"

namespace {

void formation_layout(RecordFields& fields, Formation& formation) {
    // A slot takes four words, of which three are mapped: slot 7 has words 28, 29 and 30, and word
    // 31 is passed over before the backdrop in 32.
    constexpr int slot_words = 4;
    for (int number = 0; number < formation_slot_count; ++number) {
        FormationSlot& slot = formation.slots[number];
        fields.word(number * slot_words, slot.enemy_plus_one);
        fields.word(number * slot_words + 1, slot.x);
        fields.word(number * slot_words + 2, slot.y);
    }
    fields.word(32, formation.backdrop);
    fields.word(33, formation.music_plus_one);
    fields.word(formation_word::extra_backdrop_frames, formation.extra_backdrop_frames);
    fields.word(formation_word::backdrop_frame_ticks, formation.backdrop_frame_ticks);
}

void set_layout(RecordFields& fields, FormationSet& set) {
    fields.word(0, set.step_rate);
    // The twenty formations fill words 1 to 20 of the 25; the layout does not touch the last four.
    fields.words(1, set.formations_plus_one);
}

} // namespace

std::string formation_file(RecordSource source) {
    return source == RecordSource::working_copy ? temp_file("for.tmp") : game_lump(".for");
}

Formation load_formation(int formation, RecordSource source) {
    return load_fixed_record(formation_layout, formation_file(source), formation_record_words, formation);
}

bool save_formation(const Formation& definition, int formation, RecordSource source) {
    return save_fixed_record(formation_layout, definition, formation_file(source), formation_record_words,
                             formation);
}

FormationSet load_formation_set(int set) {
    return load_fixed_record(set_layout, game_lump(".efs"), formation_set_record_words, set);
}

bool save_formation_set(const FormationSet& definition, int set) {
    return save_fixed_record(set_layout, definition, game_lump(".efs"), formation_set_record_words, set);
}
