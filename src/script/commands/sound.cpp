// Commands for music and sound effects.
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/audio/audio.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "script/sound_slots.h"
#include "world/current_song.h"

namespace {

// Scripts give volumes from 0 to 255, while the song functions work with a fraction from 0 to 1.
constexpr int loudest = 255;

int getmusicvolume() {
    // Rounding lets a volume survive the trip through a float: 51 is stored as about 0.2, and
    // cutting off the decimals could give 50 back.
    return round_to_int(song_getvolume() * loudest);
}

void setmusicvolume(int volume) {
    // The clamp turns 300 into 255 and -5 into 0. The cast must come before the division, since
    // whole numbers would give 0 for all volumes below 255.
    song_setvolume(static_cast<float>(clamp_int(volume, 0, loudest)) / loudest);
}

bool is_sound(int sound) {
    return valid_record(sound, gen_word::last_sound);
}

int playsound(int number, bool loop, bool restart) {
    // The number may name a slot, so it is translated once and the checks and effects below use
    // only the result.
    const int sound = remap_sound_slot(number);
    if (is_sound(sound)) {
        // Stopping first makes a sound that is still playing begin again.
        if (restart)
            effect_stop(sound);
        effect_play(sound, loop ? Playback::loop : Playback::once);
    }
    return minus_one_if(is_sound(sound));
}

bool soundisplaying(int number) {
    const int sound = remap_sound_slot(number);
    return is_sound(sound) && effect_isplaying(sound);
}

// Pausing and stopping name the sound itself, even in a game that plays slots.
template <void (*action)(int)>
int silence(int sound) {
    if (is_sound(sound))
        action(sound);
    // The result tells whether the sound number is valid, not whether the sound was playing.
    return minus_one_if(is_sound(sound));
}

// A game without sound remapping is told that it has 0 slots.
constexpr Command commands[] = {
    command<play_song_if_new>("playsong"),
    command<stop_current_song>("stopsong"),
    command("currentsong", [] { return current_song; }),
    command<getmusicvolume>("getmusicvolume"),
    command<setmusicvolume>("setmusicvolume"),

    command<playsound>("playsound"),
    command<soundisplaying>("soundisplaying"),
    command<silence<effect_pause>>("pausesound"),
    command<silence<effect_stop>>("stopsound"),

    command<fill_sound_slot>("remapsound"),
    command<empty_sound_slot>("unremapsound"),
    command("soundslots", [] { return sound_remap_on ? remap_slot_count : 0; }),
};

} // namespace

CommandFamily sound_commands() {
    return commands;
}
