// All the state of one battle.
#pragma once

#include "battle/combatant.h"
#include "gamedata/attacks.h"
#include "gamedata/formations.h"
#include "gamedata/heroes.h"
#include "gamedata/inventory_blocks.h"
#include "world/party.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Attacks

// What a hero's choice will use up besides the attack's own costs. It travels with the attack, so a choice
// that comes to nothing costs nothing.
struct Expenses {
    std::optional<int> inventory_slot{};
    std::optional<int> spell_level{};
};

struct QueuedAttack {
    const AttackDef* attack = nullptr; // null in a free entry
    int attacker = nobody;
    TargetList targets{};
    Expenses expenses{};
    bool blocking = false; // The attacker's meter stays empty while the entry waits.
    bool no_retarget = false;
    int delay = 0; // in steps of the battle clock
};

// The stage shows one attack at a time.
struct Stage {
    const AttackDef* attack = nullptr; // null while there is none
    int actor = 0;                     // outlasts the attack
    TargetList targets{};
    Expenses expenses{};
    bool blocking = false;

    bool composed = false;
    int replacements = 0; // by instead chains, so far
    bool costs_paid = false;
    bool non_elemental = false; // of the attack composed last

    // The animation rests for some frames, or until no sprite moves.
    int wait_frames = 0;
    bool waits_for_motion = false;

    bool waiting() const { return wait_frames > 0 || waits_for_motion; }
};

// Heroes

struct MenuCommand {
    std::string caption{};
    const AttackDef* attack = nullptr;
    std::optional<int> spell_list{};
    bool opens_items = false;
};

// What only heroes have.
struct BattleHero {
    std::array<MenuCommand, battle_menu_length> commands{};
    int last_command = 0; // the Item entry, or the first when there is none
    std::array<SpellListType, spell_list_count> list_types{};
    GripPoints hand_points{};
    GripPoints handle_points{}; // of its weapon
    int hp_bar_width = 0;
};

enum class MenuMode { commands, spells, items };

struct SpellRow {
    const AttackDef* attack = nullptr;
    std::optional<int> spell_level{}; // in a level-MP list
    std::string cost_text{};
    bool usable = false;
};

// Both the spell list and the item menu are grids of this width.
constexpr int menu_grid_columns = 3;
constexpr int cancel_spell_row = spells_per_list;
constexpr int item_rows_shown = 9;
constexpr int items_shown = item_rows_shown * menu_grid_columns;

struct HeroMenu {
    int hero = nobody;
    MenuMode mode = MenuMode::commands;
    int command_cursor = 0;

    std::array<SpellRow, spells_per_list> spells{};
    int spell_cursor = 0;

    std::bitset<inventory_slot_count> usable_items{};
    int item_cursor = 0;
    int item_top = 0;
    std::string item_description{};
};

// The choice of targets by the hero who holds the menu.
struct Targeting {
    const AttackDef* attack = nullptr; // null while there is none under way
    Expenses expenses{};
    bool begun = false;

    SlotSet candidates{};
    SlotSet chosen{}; // besides the one under the cursor
    int cursor = 0;
    bool includes_the_dead = false;
};

// The end

enum class Outcome { undecided, won, lost };

struct Escape {
    int presses = 0; // of the cancel key, while the run key has been held
    int frames = 0;  // above 0 once the party is getting away

    bool under_way() const { return frames > 0; }
};

struct FoundItem {
    int item = 0;
    int count = 0;
};

struct Spoils {
    int gold = 0;
    int experience = 0;
    std::vector<FoundItem> items{};
    int items_handed_over = 0;
};

enum class VictoryPhase { none, rewards, levels, spells, items, closing, over };

struct VictoryDisplay {
    VictoryPhase phase = VictoryPhase::none;
    bool box = false;
    std::string line{}; // the spell or the item on show
    int next_spell = 0; // counts through the learned-spell bits of all four heroes

    bool begun() const { return phase != VictoryPhase::none; }
};

// Looks

struct Caption {
    std::string text{};
    int frames_left = 0; // includes the delay
    int delay = 0;
};

struct BackdropAnimation {
    int frame = 0;
    int ticks = 0;
};

enum class DebugOverlay { none, combatants, queue };

struct BattleContext {
    // A slot's enemy is cleared when it dies, and filled when one spawns there.
    Formation formation{};
    Combatants combatants{};
    std::array<BattleHero, active_party_size> heroes{};
    std::array<BattleSprite, effect_count> effects{};
    BattleSprite weapon{};

    // Every pointer to an attack points in here.
    std::map<int, AttackDef> attacks{};

    // The first due entry is served first.
    std::vector<QueuedAttack> queue{};
    Stage stage{};
    int stack_depth = 0; // The animation's words lie above this on the global stack.

    // The searches for somebody ready start at a different slot in each frame.
    int hero_search_start = 0;
    int enemy_search_start = 0;
    int enemy_to_act = nobody;
    double last_recovery_time = 0;
    int spawns_this_frame = 0;

    HeroMenu menu{};
    Targeting targeting{};

    Outcome outcome = Outcome::undecided;
    Escape escape{};
    Spoils spoils{};
    VictoryDisplay victory{};

    int flash = 0; // 0 and 1 in turn
    Caption caption{};
    Caption alert{}; // the flashing one
    BackdropAnimation backdrop{};
    DebugOverlay overlay = DebugOverlay::none;

    // By any of the 25 slot numbers.
    BattleSprite& sprite(int slot);
    const BattleSprite& sprite(int slot) const;

    FormationSlot& formation_slot(int foe_slot) { return formation.slots[foe_slot - first_foe_slot]; }
};

// Read once for each battle. Null for a stored number that means "none".
const AttackDef* battle_attack(BattleContext& battle, int attack_plus_one);

// The hero in the menu loses it, along with any choice that it was making.
void close_hero_menu(BattleContext& battle);

// The combatant is ready no more, and loses the menu or the turn if it has it. Its meter stays.
void withdraw_turn(BattleContext& battle, int slot);

void set_battle_caption(BattleContext& battle, std::string text, int frames, int delay = 0);

// Starts a harm text afresh, from the middle of the sprite.
void show_harm_text(Combatant& combatant, std::string text);

// "12" for damage and "+12" for healing.
std::string damage_text(std::int64_t damage);
