/*
 * Checks tag conditions, tag changes and the codes expanded in texts, chiefly at the edges of
 * their ranges. The tests write the global tags, party slots, names and variables, then compare
 * what the functions return or leave there.
 */
#include "foundation/numbers.h"
#include "script/instances.h"
#include "script/plot_strings.h"
#include "world/party.h"
#include "world/tags.h"
#include "world/text_inserts.h"

#include <gtest/gtest.h>

TEST(TagConditions, AskForASetOrAClearTag) {
    for (const int tag : {0, 1, 5, 2047})
        set_tag(tag, true);
    // Conditions -1 and 1 keep fixed answers, although set_tag was called for 1. Zero and numbers
    // beyond 2047 either way give the fallback.
    for (const bool fallback : {false, true}) {
        for (const int holds : {-1, 5, -6, 2047})
            EXPECT_TRUE(check_tag_condition(holds, fallback)) << holds;
        for (const int fails : {1, -5, 6, -2047})
            EXPECT_FALSE(check_tag_condition(fails, fallback)) << fails;
        for (const int open : {0, 2048, -2048, int32_min, int32_max})
            EXPECT_EQ(check_tag_condition(open, fallback), fallback) << open;
    }
}

TEST(Tags, ChangeBySignAndAreClearedUpToTheLastSavedOne) {
    for (const int change : {1, 17, 18, -18, 2031, 2032, 2048, int32_min})
        apply_tag_change(change);
    // Change 1 leaves no bit. A word holds 16 tags, so 17 is bit 1 of tags[1], worth 2; 18 is set,
    // then cleared.
    EXPECT_EQ(tags[0], 0);
    EXPECT_EQ(tags[1], 2);
    clear_tags();
    EXPECT_FALSE(tag_is_set(2031));
    EXPECT_TRUE(tag_is_set(2032));
}

TEST(TextInserts, ExpandOnlyWellFormedCodes) {
    // Slots hold a hero's number plus one, and 0 is empty: H0 finds Ann in slot 2, and the name
    // left in slot 1 stays hidden.
    party_slots[0] = 4;
    hero_names[0] = "Bo";
    hero_names[1] = "Departed";
    party_slots[2] = 1;
    hero_names[2] = "Ann";
    party_slots[40] = 2;
    hero_names[40] = "${V7}";
    global_vars[0] = 3;
    global_vars[7] = -12;
    plotstrings[31].text = "last";

    const std::pair<std::string_view, std::string_view> expanded[] = {
        {"Hi ${H0}!", "Hi Ann!"},    {"Hi ${H2}!", "Hi !"},  {"${h3}${H0}", "BoAnn"},
        {"${P1}|${P41}|", "||"},     {"${P40}", "${V7}"},    {"${C1}${C2}${C4}", "Ann"},
        {"${V007} ${V00}", "-12 3"}, {"${V 7 }", "-12"},     {"${V4096}", ""},
        {"${S31}", "last"},          {"${H2147483647}", ""}, {"${Q5}${V0}${V", "${Q5}3${V"},
    };
    for (const auto& [text, expected] : expanded)
        EXPECT_EQ(expand_text_inserts(text), expected) << text;

    for (const std::string_view text : {"${V-1}", "${V-0}", "${V 0}", "${Vx}", "${V7x}", "${V}", "${V}}",
                                        "${V2147483648}", "${V${V0}", "${"})
        EXPECT_EQ(expand_text_inserts(text), text);

    // The limit counts characters of the expanded text.
    EXPECT_EQ(expand_text_inserts("Hi ${H0}!", 5), "Hi An");
}
