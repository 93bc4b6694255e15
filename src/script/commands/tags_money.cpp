// Commands for tags and for the party's money.

#include "foundation/numbers.h"
#include "script/commands/families.h"
#include "world/game_lifecycle.h"
#include "world/npc_activation.h"
#include "world/tags.h"

namespace {

// Both limits are inclusive, and settag silently ignores anything outside them: settag(1, true)
// changes nothing, settag(2, true) does.
constexpr int first_settable_tag = 2;
constexpr int last_settable_tag = 1999;

bool checktag(int condition) {
    return check_tag_condition(condition, false);
}

void settag(int tag, bool value) {
    if (!in_range_int(tag, first_settable_tag, last_settable_tag))
        return;
    set_tag(tag, value);
    // Has to follow set_tag, so that visibility is worked out from the new value. It runs even
    // when the tag already had that value.
    update_npc_visibility();
}

// Only computes; the callers decide whether to store the result. The subtraction is done in 64
// bits and then saturated, so gold of -5 less 2,147,483,647 gives -2,147,483,648 instead of
// overflowing.
int gold_after_paying(int amount) {
    return saturate_to_int32(std::int64_t{gold} - amount);
}

// Unlike every other change of money, this one can leave the party in debt.
void getmoney(int amount) {
    // A negative amount is accepted: 10 gold and getmoney(-30) leave -20.
    gold = saturate_to_int32(std::int64_t{gold} + amount);
}

void losemoney(int amount) {
    gold = max_int(gold_after_paying(amount), 0);
}

// All or nothing: with 50 gold, paying 60 makes left -10 and keeps the 50, while paying exactly 50
// succeeds and leaves 0.
int paymoney(int amount) {
    const int left = gold_after_paying(amount);
    if (left >= 0)
        gold = left;
    return minus_one_if(left >= 0);
}

// A negative amount is ignored, not raised to 0, so the old sum stays.
void setmoney(int amount) {
    if (amount >= 0)
        gold = amount;
}

constexpr Command commands[] = {
    command<checktag>("checktag"), command<settag>("settag"),
    command<getmoney>("getmoney"), command<losemoney>("losemoney"),
    command<paymoney>("paymoney"), command("partymoney", [] { return gold; }),
    command<setmoney>("setmoney"),
};

} // namespace

CommandFamily tag_and_money_commands() {
    return commands;
}
