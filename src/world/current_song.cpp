/*
 * Starts a song only when its number differs from the remembered one, and otherwise resumes it.
 * Stopping forgets the number, so that the same song asked for next starts afresh.
 */
#include "world/current_song.h"

#include "graphics/audio/audio.h"
#include "graphics/audio/audio_files.h"

int current_song = no_song;
int song_before_battle = no_song;

void play_song_if_new(int song) {
    if (song == current_song) {
        song_resume();
        return;
    }
    play_song_number(song);
    current_song = song;
}

void stop_current_song() {
    current_song = no_song;
    song_halt();
}
