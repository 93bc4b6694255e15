// Everything that anybody can do in battle.
#include "sample_game/story/story.h"

namespace sample {
namespace {

AttackDef blow(const char* name, int extra_percent = 0) {
    return {.name = name,
            .effect = {effect::slash},
            .attacker_animation = AttackerAnimation::dash_in,
            .sound_plus_one = sound::hit + 1,
            .extra_percent = extra_percent};
}

// The name is shown as the caption too. The parameter called sound does not hide the namespace in
// sound::chime.
AttackDef spell(const char* name, const char* description, int picture, int sound, int mp_cost) {
    return {.name = name,
            .description = description,
            .effect = {picture},
            .attacker_animation = AttackerAnimation::cast,
            .caption = name,
            .sound_plus_one = sound + 1,
            .learn_sound_plus_one = sound::chime + 1,
            .aim_class = AimClass::never_misses,
            .base_stat = BaseStat::magic,
            .mp_cost = mp_cost};
}

AttackDef healing(const char* name, const char* description, int mp_cost) {
    AttackDef attack = spell(name, description, effect::sparkle, sound::chime, mp_cost);
    // Changes what spell has set up for use on a foe. The flags are replaced as a whole, so a
    // caller that wants another one sets it afterwards, as add_wrens_spells does for poison.
    attack.target_class = TargetClass::own_side;
    attack.damage_class = DamageClass::no_defence;
    attack.flags = {.cure = true, .usable_outside_battle = true};
    return attack;
}

// Gives back a fixed amount, whoever uses it.
AttackDef remedy(const char* name, Stat stat, int amount) {
    AttackDef attack = healing(name, "", 0);
    attack.base_stat = BaseStat::hundred;
    // The percentage is added to a base of 100: for an amount of 40 it is -60, which leaves 40.
    // With no defence and no randomness, that is also the result.
    attack.extra_percent = amount - 100;
    attack.target_stat = static_cast<int>(stat);
    attack.flags.no_randomness = true;
    return attack;
}

void add_wrens_spells(std::vector<AttackDef>& attacks) {
    // A reference from define holds only until the next define on the same list, which may move
    // the attacks as it grows. Each one is therefore finished before the next is added.
    AttackDef& spark =
        define(attacks, attack::spark, spell("Spark", "Singes one foe.", effect::fire, sound::fire, 3));
    spark.elements[element::fire] = true;

    AttackDef& flare =
        define(attacks, attack::flare, spell("Flare", "Singes every foe.", effect::fire, sound::fire, 5));
    flare.elements[element::fire] = true;
    flare.target_setting = TargetSetting::all;

    AttackDef& mend = define(attacks, attack::mend, healing("Mend", "Heals a friend, and cures poison.", 3));
    mend.extra_percent = 120;
    mend.flags.cure_poison = true;
}

void add_puddocks_tricks(std::vector<AttackDef>& attacks) {
    AttackDef& splash =
        define(attacks, attack::splash, spell("Splash", "Soaks one foe.", effect::water, sound::water, 3));
    splash.elements[element::water] = true;
    splash.pattern = AttackPattern::projectile;

    // Half the strength of a plain blow, with the croak in place of the sound that blow gives it.
    AttackDef& snatch = define(attacks, attack::snatch, blow("Snatch", -50));
    snatch.description = "Steals with a flick of the tongue.";
    snatch.sound_plus_one = sound::croak + 1;
    snatch.aim_class = AimClass::never_misses;
    snatch.flags.steal = true;
}

void add_enemy_attacks(std::vector<AttackDef>& attacks) {
    define(attacks, attack::bump, blow("Bump"));
    define(attacks, attack::nip, blow("Nip")).flags.drain = true;
    define(attacks, attack::pinch, blow("Pinch")).hits = 2;

    AttackDef& spores = define(attacks, attack::spores, spell("Spores", "", effect::dust, sound::wings, 0));
    // Aimed at the poison register and not at health, so the number is hidden. A target that is
    // already poisoned is left as it is.
    spores.target_stat = status_register::poison;
    spores.extra_percent = -60;
    spores.flags = {.fail_if_poisoned = true, .hide_damage = true};

    // Vesper blows everybody off their feet, and then falls on one of them.
    AttackDef& wingbeat =
        define(attacks, attack::wingbeat, spell("Wingbeat", "", effect::dust, sound::wings, 0));
    wingbeat.pattern = AttackPattern::wave;
    wingbeat.target_setting = TargetSetting::all;
    // Follows every time, at 100 percent. The link is a number and not a reference, so Swoop can
    // be defined after it.
    wingbeat.chain = {.attack_plus_one = attack::swoop + 1, .chance = 100};
    define(attacks, attack::swoop, blow("Swoop")).caption = "Swoop";
}

} // namespace

void add_attacks(GameDef& game) {
    // The order has to match the numbers in the element namespace: Fire is 0 and Water 1.
    game.element_names = {"Fire", "Water"};
    game.gen[gen_word::element_count] = size_of(game.element_names);

    define(game.attacks, attack::strike, blow("Strike"));
    define(game.attacks, attack::eat_bun, remedy("Bun", Stat::hp, 40));
    define(game.attacks, attack::drink_tea, remedy("Tea", Stat::mp, 15));
    // Widens the target that remedy has set, so that the salts can also be used on the fallen.
    define(game.attacks, attack::smell_salts, remedy("Salts", Stat::hp, 30)).target_class =
        TargetClass::own_side_with_fallen;
    add_wrens_spells(game.attacks);
    add_puddocks_tricks(game.attacks);
    add_enemy_attacks(game.attacks);
}

} // namespace sample
