/*
 * Plays sound effects from a fixed set of slots, each tied to the mixer channel of the same
 * number. Playing an effect by its number finds its slot or loads its file into one; when no slot
 * is unused, one at rest is emptied in turn. A slot is in use exactly while its `data` is set. The
 * main procedures raise the `playing` flag and the mixer's thread lowers it when a channel
 * finishes, which is why that flag is atomic.
 */
#include "graphics/backends/mixer_sound.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "graphics/audio/audio_files.h"
#include "graphics/backends/mixer_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>

namespace {

// Slot n plays on channel n, so each slot needs a channel that the mixer opens by default.
static_assert(sound_slot_count <= MIX_CHANNELS);

constexpr int loop_forever = -1;
constexpr int no_time_limit = -1;

// The mixer decodes a whole effect into memory. An effect of some minutes is far smaller, so a larger file is
// damaged, or no effect at all.
constexpr std::int64_t largest_effect_file = 64 << 20;

struct SoundSlot {
    Mix_Chunk* data = nullptr; // null in an unused slot
    int effect = 0;
    bool paused = false;
    std::atomic<bool> playing = false; // the mixer's thread clears it
};

std::array<SoundSlot, sound_slot_count> slots;
int last_reused_slot = 0;

void on_channel_finished(int channel) {
    // The mixer may report a channel that has no slot.
    if (valid_index(slots, channel))
        slots[channel].playing = false;
}

bool slot_is_used(int slot) {
    return valid_index(slots, slot) && slots[slot].data;
}

// The answer can be no_sound_slot or a slot number out of range; callers leave the check to
// slot_is_used().
int slot_for(int number, SoundBy by) {
    return by == SoundBy::slot ? number : sound_slot_with_id(number);
}

Mix_Chunk* load_chunk(std::string_view file) {
    constexpr int close_stream = 1;
    if (!audio_is_open() || file.empty() || !file_exists(file))
        return nullptr;
    if (const std::int64_t size = file_size(file); size > largest_effect_file) {
        debug("{} is damaged: {} bytes, too many for a sound effect", file, size);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFile(resolve_path(file).c_str(), "rb");
    // With close_stream the mixer closes the stream itself, also when it cannot read the effect.
    return stream ? Mix_LoadWAV_RW(stream, close_stream) : nullptr;
}

} // namespace

void sound_init() {
    // The music side opens the device for both, and does nothing if that was already tried.
    music_init();
    if (audio_is_open())
        Mix_ChannelFinished(on_channel_finished);
}

void sound_reset() {
    for (int slot = 0; slot < sound_slot_count; ++slot)
        UnloadSound(slot);
}

void sound_close() {
    sound_reset();
}

int sound_play(int number, Playback playback, SoundBy by) {
    // By effect, the file is loaded on demand. By slot, nothing is loaded, and an unused slot
    // plays nothing.
    const int slot = by == SoundBy::slot ? number : sound_load(number);
    if (!slot_is_used(slot) || !audio_is_open())
        return no_sound_slot;

    SoundSlot& sound = slots[slot];
    // A paused effect still has `playing` set, so after being resumed it returns at the exchange
    // below and goes on from where it was, without starting over.
    if (sound.paused) {
        Mix_Resume(slot);
        sound.paused = false;
    }
    // The flag is raised first, because a short effect can finish before the mixer returns.
    if (sound.playing.exchange(true))
        return slot;
    const int repeats = playback == Playback::loop ? loop_forever : 0;
    if (Mix_PlayChannelTimed(slot, sound.data, repeats, no_time_limit) < 0) {
        // The channel never started, so no callback would come to lower the flag.
        sound.playing = false;
        return no_sound_slot;
    }
    return slot;
}

void sound_pause(int number, SoundBy by) {
    const int slot = slot_for(number, by);
    if (sound_playing(slot, SoundBy::slot) && audio_is_open()) {
        // `playing` stays true during a pause, so sound_playing() still says yes and the slot is
        // not given to another effect.
        slots[slot].paused = true;
        Mix_Pause(slot);
    }
}

void sound_stop(int number, SoundBy by) {
    const int slot = slot_for(number, by);
    if (!slot_is_used(slot))
        return;
    if (audio_is_open())
        Mix_HaltChannel(slot);
    // Cleared here as well, because with the audio closed no callback does it.
    slots[slot].playing = false;
    slots[slot].paused = false;
}

bool sound_playing(int number, SoundBy by) {
    const int slot = slot_for(number, by);
    return slot_is_used(slot) && slots[slot].playing;
}

void sound_free(int effect) {
    for (int slot = 0; slot < sound_slot_count; ++slot) {
        // An emptied slot keeps its old effect number and can match here, but UnloadSound() passes
        // over it.
        if (slots[slot].effect == effect)
            UnloadSound(slot);
    }
}

int sound_slot_with_id(int effect) {
    for (int slot = 0; slot < sound_slot_count; ++slot) {
        if (slot_is_used(slot) && slots[slot].effect == effect)
            return slot;
    }
    return no_sound_slot;
}

int sound_load(int effect) {
    const int slot = sound_slot_with_id(effect);
    // An effect that is already loaded keeps its slot, so find_sfx_file() is asked only about a
    // new one.
    return slot != no_sound_slot ? slot : LoadSound(find_sfx_file(effect), effect);
}

int LoadSound(std::string_view file, int effect) {
    // Loaded before a slot is sought, so that a missing or damaged file does not cost another
    // effect its place.
    Mix_Chunk* data = load_chunk(file);
    if (!data)
        return no_sound_slot;
    const int slot = next_free_sound_slot();
    if (slot == no_sound_slot) {
        debug("LoadSound(\"{}\", {}) no more sound slots available", file, effect);
        // No slot has taken the chunk, so it must be freed here.
        Mix_FreeChunk(data);
        return no_sound_slot;
    }
    slots[slot].data = data;
    slots[slot].effect = effect;
    return slot;
}

int next_free_sound_slot() {
    for (int slot = 0; slot < sound_slot_count; ++slot) {
        if (!slot_is_used(slot))
            return slot;
    }
    for (int tries = 0; tries < sound_slot_count; ++tries) {
        // The search begins after the slot reused last and tries that one at the end: after 7
        // comes (7 + 1) % 8 = 0. Thus one idle slot is not emptied time after time while others
        // rest.
        last_reused_slot = (last_reused_slot + 1) % sound_slot_count;
        if (const SoundSlot& sound = slots[last_reused_slot]; !sound.playing && !sound.paused) {
            UnloadSound(last_reused_slot);
            return last_reused_slot;
        }
    }
    return no_sound_slot;
}

void UnloadSound(int slot) {
    if (!slot_is_used(slot))
        return;
    // The channel must be halted before its data is freed, since the mixer could still be reading
    // it.
    sound_stop(slot, SoundBy::slot);
    Mix_FreeChunk(slots[slot].data);
    // Null marks the slot as unused, which also makes a second call harmless.
    slots[slot].data = nullptr;
}
