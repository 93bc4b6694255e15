/*
 * Adds up the time played in the general data, a second at a time, and turns such a time into
 * text. However long the gap between two calls, one call adds at most one second.
 */
#include "world/play_time.h"

#include "foundation/clock.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"

#include <fmt/core.h>

#include <cmath>

namespace {

double last_counted_second = 0;

// Takes a full unit out of the word, if it holds one.
bool carry_from(int word, int full_unit) {
    if (gen[word] < full_unit)
        return false;
    gen[word] -= full_unit;
    return true;
}

void count_up(int word) {
    gen[word] = wrapping_add(gen[word], 1);
}

std::string time_part(int amount, Text singular, Text plural) {
    return amount == 0 ? "" : fmt::format("{} {} ", amount, global_text(amount == 1 ? singular : plural));
}

} // namespace

void tick_play_time() {
    constexpr double clock_wrap = 3600;
    const double now = now_seconds();
    // The second test lets the count go on once the clock has started over; after a smaller step
    // back it waits until the clock catches up.
    if (now < last_counted_second + 1 && now >= last_counted_second - clock_wrap)
        return;
    // Rounding down keeps the beat: a tick seen at 10.9 stores 10, so the next is due at 11.
    last_counted_second = std::floor(now);

    count_up(gen_word::play_seconds);
    if (carry_from(gen_word::play_seconds, 60))
        count_up(gen_word::play_minutes);
    if (carry_from(gen_word::play_minutes, 60))
        count_up(gen_word::play_hours);
    // The carry comes first, so at the highest day the hours still go back to 0.
    if (carry_from(gen_word::play_hours, 24) && gen[gen_word::play_days] < int16_max)
        count_up(gen_word::play_days);
}

std::string play_time_text(int days, int hours, int minutes) {
    return time_part(days, Text::day, Text::days) + time_part(hours, Text::hour, Text::hours) +
           time_part(minutes, Text::minute, Text::minutes);
}
