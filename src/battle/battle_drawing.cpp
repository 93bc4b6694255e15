/*
 * Builds the battle picture in layers: the backdrop, the sprites from back to front, then the harm
 * texts. The backdrop has a page of its own that is copied afresh for each scene, so sprites leave
 * no traces on it. Drawing also counts the harm texts down, so draw_battle_scene must run once per
 * frame, and animate_backdrop measures its time in calls too.
 */
#include "battle/battle_drawing.h"

#include "battle/battle_context.h"
#include "battle/battle_text.h"
#include "foundation/arrays.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/frame_blit.h"
#include "graphics/pages.h"
#include "graphics/planar_pictures.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"

namespace {

constexpr int battle_backdrop_page = 2;

// Older formations hold leftovers in the words that describe the animation.
constexpr int first_version_with_animated_backdrops = 6;

// `fading` is the enemy whose death fade is to be shown, if any.
void draw_battle_sprite(const BattleSprite& sprite, const Combatant* fading) {
    const FrameRef& frames = sprite.picture.sprite;
    if (!frames)
        return;
    // A frame number past the end falls back to frame 0.
    const Frame* frame = frames.at(sprite.frame < frames.arraylen() ? sprite.frame : 0);

    // Keeps the changed frame alive until it is drawn. Flipping works in place, so it needs a
    // clone, or the picture itself would stay mirrored.
    FrameRef altered;
    if (sprite.flipped) {
        altered = frame_clone(frame);
        frame_hflip(*altered);
        frame = altered.get();
    }
    if (fading) {
        const auto [type, length] = fading->fade;
        // `dying` counts down while the dissolve counts up: with a length of 20 and 5 left, step
        // 15 is shown. The source may be the flipped clone, which is released only after the new
        // frame exists.
        altered = frame_dissolved(frame, length, length - fading->dying, type);
        frame = altered.get();
    }
    frame_blit_page(frame, sprite.picture.palette.get(), sprite.x, sprite.y - sprite.z, 1, Blit::transparent,
                    dpage);
}

void draw_slot(const BattleContext& battle, int slot) {
    const BattleSprite& sprite = battle.sprite(slot);
    const Combatant* combatant = slot < combatant_count ? &battle.combatants[slot] : nullptr;
    const bool dying = combatant && combatant->dying > 0;
    const bool fades = dying && is_foe_slot(slot) && !combatant->fleeing;
    // A dying combatant is drawn even when marked invisible. Heroes and fleeing enemies are drawn
    // whole, without the dissolve.
    if (sprite.visible || dying)
        draw_battle_sprite(sprite, fades ? combatant : nullptr);
}

void draw_sprites_back_to_front(const BattleContext& battle) {
    std::array<int, battle_sprite_count> depths{};
    // Depth comes from the ground position and not from the lift, so a jumper keeps its place in
    // the order.
    for (int slot = 0; slot < battle_sprite_count; ++slot)
        depths[slot] = battle.sprite(slot).bottom();
    std::array<int, battle_sprite_count> order{};
    sort_int_indices(order, depths);
    for (const int slot : order)
        draw_slot(battle, slot);
}

void draw_harm_text(HarmText& harm) {
    const double frames = gen[gen_word::harm_text_frames];
    // With a rise of 20 over 10 frames, a text with 4 frames left stands 12 pixels up. The check
    // for 0 avoids a division by zero.
    const int rise =
        frames == 0 ? 0 : round_to_int(gen[gen_word::harm_text_rise] * (frames - harm.frames_left) / frames);
    text_printedged(harm.text, harm.start.x - battle_text_width(harm.text) / 2,
                    wrapping_sub(harm.start.y, rise), harm.color.value_or(ui_colors[ui_color::text]), dpage);
    // A special color lasts for one text; the next one starts with the default again.
    if (--harm.frames_left == 0)
        harm.color.reset();
}

} // namespace

void load_battle_backdrop(int picture) {
    loadpage(game_lump(".mxs"), picture, *page_frame(battle_backdrop_page));
}

void animate_backdrop(BattleContext& battle) {
    const Formation& formation = battle.formation;
    const int backdrop_count = gen[gen_word::backdrop_count];
    if (formation.extra_backdrop_frames <= 0 || backdrop_count <= 0 ||
        gen[gen_word::format_version] < first_version_with_animated_backdrops)
        return;

    BackdropAnimation& animation = battle.backdrop;
    // With 3 ticks per frame the picture changes on the fourth call. The assignment below also
    // sets the ticks back to 0.
    if (++animation.ticks <= formation.backdrop_frame_ticks)
        return;
    animation = {.frame = (animation.frame + 1) % (formation.extra_backdrop_frames + 1)};
    // Frames are consecutive backdrops that wrap at the end of the list: backdrop 9 plus frame 2
    // out of 10 gives 1.
    load_battle_backdrop(floor_mod(formation.backdrop + animation.frame, backdrop_count));
}

void draw_battle_scene(BattleContext& battle) {
    page_copy(battle_backdrop_page, dpage);
    draw_sprites_back_to_front(battle);
    for (Combatant& combatant : battle.combatants) {
        if (combatant.harm.frames_left > 0)
            draw_harm_text(combatant.harm);
    }
}
