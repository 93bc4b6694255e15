// Commands that read the calendar, the running time and the play time, and seed the random generator.
#include "foundation/clock.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/general_data.h"
#include "script/commands/families.h"

namespace {

void seedrandom(int seed) {
    // A seed of 0, which is also what a script gets by leaving the argument out, takes the clock
    // instead.
    seed_random(seed == 0 ? now_microseconds() : seed);
}

// Each system command calls local_time() for itself, so a script that reads the hour at 10:59 and
// the minute just after can end up with 10:00. The millisecond count is wrapped to 32 bits and can
// be negative.
constexpr Command commands[] = {
    command("systemhour", [] { return local_time().hour; }),
    command("systemminute", [] { return local_time().minute; }),
    command("systemsecond", [] { return local_time().second; }),
    command("systemday", [] { return local_time().day; }),
    command("systemmonth", [] { return local_time().month; }),
    command("systemyear", [] { return local_time().year; }),
    command("milliseconds", [] { return wrap_to_int32(now_milliseconds()); }),

    command("daysofplay", [] { return gen[gen_word::play_days]; }),
    command("hoursofplay", [] { return gen[gen_word::play_hours]; }),
    command("minutesofplay", [] { return gen[gen_word::play_minutes]; }),

    command<seedrandom>("seedrandom"),
};

} // namespace

CommandFamily clock_commands() {
    return commands;
}
