/*
 * Forwards the game's audio calls to the music and sound backends, with songs going to one and
 * effects to the other.
 */
#include "graphics/audio/audio.h"

#include "graphics/backends/mixer_music.h"
#include "graphics/backends/mixer_sound.h"

void audio_init() {
    music_init();
    sound_init();
}

void audio_close() {
    // The effects go first, while there is still a mixer to halt them.
    sound_close();
    music_close();
}

void song_playfile(std::string_view file) {
    // The format is worked out from the file here, because the music backend wants it along with
    // the name.
    music_play(file, music_format_of(file));
}

void song_halt() {
    music_pause();
}

void song_resume() {
    music_resume();
}

float song_getvolume() {
    return music_getvolume();
}

void song_setvolume(float volume) {
    music_setvolume(volume);
}

int effect_play(int effect, Playback playback) {
    // SoundBy::effect marks the number as an effect's. The result is a slot, so it must not be
    // passed to effect_stop() and its neighbours, which take effect numbers.
    return sound_play(effect, playback, SoundBy::effect);
}

void effect_stop(int effect) {
    sound_stop(effect, SoundBy::effect);
}

void effect_pause(int effect) {
    sound_pause(effect, SoundBy::effect);
}

bool effect_isplaying(int effect) {
    return sound_playing(effect, SoundBy::effect);
}

void effect_free(int effect) {
    sound_free(effect);
}

void sound_freeall() {
    sound_reset();
}
