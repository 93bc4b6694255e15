/*
 * Checks the basic helpers for numbers, random values, text, arrays and containers, mostly by
 * tables of inputs with the results expected for them. Many cases pin down behaviour at the edges,
 * such as crossed bounds, empty text, underflow and equal keys, which callers may depend on. The
 * tests of the list and the hash table share Item, which carries the links for both. The stack is
 * global state, so its test creates it before use.
 */
#include "foundation/arrays.h"
#include "foundation/hash.h"
#include "foundation/hash_table.h"
#include "foundation/linked_list.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "foundation/strings.h"
#include "foundation/text_cache.h"
#include "foundation/value_stacks.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

using testing::ElementsAre;

TEST(Numbers, RoundHalvesToEvenAndSaturate) {
    // Halves go to the even neighbour, values too large for an int stop at its limits, and NAN
    // gives 0.
    const std::pair<double, int> cases[] = {{0.5, 0},  {1.5, 2},          {2.5, 2},           {-2.5, -2},
                                            {2.51, 3}, {1e30, int32_max}, {-1e30, int32_min}, {NAN, 0}};
    for (const auto& [value, nearest] : cases)
        EXPECT_EQ(round_to_int(value), nearest) << value;
    EXPECT_EQ(floor_to_int(-3.5), -4);
    EXPECT_EQ(truncate_to_int(-3.5), -3);
    // -3.5 is rounded down to -4, where the division of C++ would give -3. The remainder likewise
    // takes the sign of the divisor.
    EXPECT_EQ(floor_div(-7, 2), -4);
    EXPECT_EQ(floor_mod(-1, 160), 159);
}

TEST(Numbers, ClampByTheUpperBoundFirstAndWrapOnlyOnce) {
    // The bounds are crossed here, and the upper one, 0, wins.
    EXPECT_EQ(clamp_int(5, 10, 0), 0);
    // The range 0 to 255 has 256 values, so 260 becomes 4.
    EXPECT_EQ(wrap_add_int(250, 0, 255, 10), 4);
    EXPECT_EQ(wrap_add_int(0, 0, 255, -1), 255);
    // The range has four values, and 13 less 4 is 9. A single wrap can thus leave the result
    // outside the range.
    EXPECT_EQ(wrap_add_int(3, 1, 4, 10), 9);
    EXPECT_EQ(wrapping_add(int32_max, 1), int32_min);
    // The way leads from 10 down to 0, so 12 lies before its start and -1 beyond its end.
    EXPECT_EQ(fraction_between(5, 10, 0), 0.5);
    EXPECT_EQ(fraction_between(12, 10, 0), 0.0);
    EXPECT_EQ(fraction_between(-1, 10, 0), 1.0);
}

TEST(Random, SpreadsUpToButNotIncludingTheUpperEndAndRepeatsForASeed) {
    std::set<int> seen, seen_below_zero;
    // Only 40 values are possible, so with 5000 draws both ends are all but certain to turn up.
    for (int i = 0; i < 5000; ++i) {
        seen.insert(random_spread(100, 20));
        seen_below_zero.insert(random_spread(-100, 20));
    }
    EXPECT_EQ(*seen.begin(), 80);
    EXPECT_EQ(*seen.rbegin(), 119);
    // For a negative base the range is mirrored: the end nearer to zero is the one included in
    // full.
    EXPECT_EQ(*seen_below_zero.begin(), -119);
    EXPECT_EQ(*seen_below_zero.rbegin(), -80);
    // 20 percent of 2 is less than one, so nothing is added or taken away.
    EXPECT_EQ(random_spread(2, 20), 2);

    seed_random(7);
    const double first = random_fraction();
    seed_random(7);
    EXPECT_EQ(random_fraction(), first);
}

TEST(Strings, AreReadAsNumbersLenientlyOrStrictly) {
    struct Case {
        const char* text;
        int lenient;
        bool is_integer;
        int strict;
    };
    // None of the texts reads as 7, so a 7 can only be the default handed to string_to_int.
    constexpr int refused = 7;
    // The three readers differ on purpose-made edge cases. &H, &o and &B choose base 16, 8 and 2,
    // and &B102 stops at the digit 2, which leaves binary 10. "00" and "-" are no integer strings,
    // yet string_to_int gives 0 for them and not the default. 4294967297 is 2 to the power of 32
    // plus 1 and wraps to 1.
    const Case cases[] = {
        {"  -42", -42, true, -42},   {"4 2", 4, false, refused},  {"", 0, false, refused},
        {"0", 0, true, 0},           {"00", 0, false, 0},         {"12a", 12, false, refused},
        {"&H1F", 31, true, refused}, {"&o17", 15, true, refused}, {"&B102", 2, false, refused},
        {"+5", 5, true, refused},    {"-", 0, false, 0},          {"4294967297", 1, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_leading_int(c.text), c.lenient);
        EXPECT_EQ(is_integer_string(c.text), c.is_integer);
        EXPECT_EQ(string_to_int(c.text, refused), c.strict);
    }
    EXPECT_EQ(parse_leading_double(" -1.5e2x"), -150);
    EXPECT_EQ(parse_leading_double("nan"), 0);
}

TEST(Strings, WrapAtBlanksAndCutLongWords) {
    // A rest that is just one letter longer than the width stays whole, so abcdef fits 5 and
    // abcdefg is cut. The width -3 acts as 1, which leaves cd together at the end. Line breaks
    // already in the text are kept.
    const std::tuple<const char*, int, const char*> cases[] = {{"aaa bbb ccc", 5, "aaa\nbbb\nccc"},
                                                               {"abcdef", 5, "abcdef"},
                                                               {"abcdefg", 5, "abcde\nfg"},
                                                               {"ab\ncd ef gh", 5, "ab\ncd ef\ngh"},
                                                               {"abcd", -3, "a\nb\ncd"},
                                                               {"abcde fghijkl", 5, "abcde\nfghij\nkl"}};
    for (const auto& [text, width, wrapped] : cases)
        EXPECT_EQ(wrap_text(text, width), wrapped) << text;
}

TEST(Strings, AreSplitPaddedSearchedAndReplaced) {
    EXPECT_THAT(split_string("a,b,,c", ','), ElementsAre("a", "b", "", "c"));
    // Both kinds of line end count, an empty line in the middle is kept, and the final line end
    // adds no empty line.
    EXPECT_THAT(split_lines("a\r\n\nb\r\n"), ElementsAre("a", "", "b"));
    // The padding is added whole, so the result can be longer than 4. Empty padding adds nothing,
    // and text that is too long is cut.
    EXPECT_EQ(pad_string("ab", "xyz", 4), "abxyz");
    EXPECT_EQ(pad_string("ab", "", 4), "ab");
    EXPECT_EQ(pad_string("abcdef", " ", 4), "abcd");
    // Matches may overlap and positions count from 1: the third is at 3, and 0 means that there is
    // no fourth.
    EXPECT_EQ(instr_nth("aaaa", "aa", 3), 3);
    EXPECT_EQ(instr_nth("aaaa", "aa", 4), 0);
    EXPECT_EQ(rotate_chars("\xFF"
                           "a",
                           2),
              "\x01"
              "c");
    EXPECT_EQ(escape_chars("a\"b", "\""), "a\\\"b");
    // Five letters are 40 pixels wide, so the text starts 20 to the left of 160. The second text
    // would start at 311 and is moved left to 303.
    EXPECT_EQ(centered_text_x("hello", 160), 140);
    EXPECT_EQ(centered_text_x("hi", 319), 303);

    std::string text = "a.a.a";
    // Stops after two replacements and does not search the text it has just put in, which also
    // contains a.
    EXPECT_EQ(replace_substring(text, "a", "aa", 2), 2);
    EXPECT_EQ(text, "aa.aa.a");
}

TEST(Arrays, LoseEveryMatchAndSortStably) {
    std::vector<int> values{4, 4, 1, 4};
    remove_int_array(values, 4);
    EXPECT_THAT(values, ElementsAre(1));
    remove_int_array(values, 1);
    EXPECT_TRUE(values.empty());

    std::array<int, 4> order;
    // Gives indices and not values: the 3s are at 1 and 3, the 5s at 0 and 2, and equal values
    // keep their order.
    sort_int_indices(order, std::array{5, 3, 5, 3});
    EXPECT_THAT(order, ElementsAre(1, 3, 0, 2));
    // Each entry becomes the place where its index stood: 1 stood at place 0, so entry 1 is now 0.
    invert_permutation(order);
    EXPECT_THAT(order, ElementsAre(2, 0, 3, 1));
    // A null pointer sorts before all text, and bytes compare as unsigned, which puts \x80 behind
    // the letters.
    qsort_string_indices(order, std::array<const char*, 4>{"\x80", "b", nullptr, "a"});
    EXPECT_THAT(order, ElementsAre(2, 3, 1, 0));
}

TEST(TextCache, ReplacesInRotationAndEmptiesForANewOwner) {
    TextCache cache(3);
    // Makes "one game" the owner before anything is added, so that the later lookups under that
    // name find the cache filled.
    string_cache_lookup(cache, 0, "one game");
    // With three places, 4 replaces 1 and 5 replaces 2, so 3, 4 and 5 remain.
    for (int key = 1; key <= 5; ++key)
        string_cache_add(cache, key, std::to_string(key));
    EXPECT_EQ(string_cache_lookup(cache, 2, "one game"), "");
    EXPECT_EQ(string_cache_lookup(cache, 3, "one game"), "3");
    EXPECT_EQ(string_cache_lookup(cache, 5, "one game"), "5");
    EXPECT_EQ(string_cache_lookup(cache, 5, "another"), "");
}

TEST(GlobalStack, MixesWidthsAndSurvivesUnderflow) {
    stack_create();
    stack_push16(65535);
    stack_push32(7);
    EXPECT_EQ(stack_size_bytes(), 6);
    EXPECT_EQ(stack_read32(-1), 7);
    // Would need eight bytes where only six are held, so it gives 0. Offset 0 lies above the top
    // and gives 0 too.
    EXPECT_EQ(stack_read32(-2), 0);
    EXPECT_EQ(stack_read32(0), 0);
    EXPECT_EQ(stack_pop32(), 7);
    // Two bytes are left, too few for this pop. It logs the underflow and leaves them in place, so
    // the 16-bit pop still gets them: 65535, read as signed, is -1.
    EXPECT_EQ(stack_pop32(), 0);
    EXPECT_EQ(logged(), "underflow\r\n");
    EXPECT_EQ(stack_pop16(), -1);
}

TEST(IntBuffer, GrowsUntilTheRequestFitsAndKeepsItsValues) {
    IntBuffer buffer;
    intbuf_init(buffer);
    *buffer.cursor++ = 42;
    // One value is already in use, so room for 5000 more takes at least 5001. Growing must carry
    // over the value and the cursor's place behind it, as cursor[-1] shows.
    intbuf_reserve(buffer, 5000);
    EXPECT_GT(buffer.capacity, 5001);
    buffer.cursor[4999] = 1;
    EXPECT_EQ(buffer.cursor[-1], 42);
}

namespace {

// The links lie inside the item, so one item can be in a list and a hash table at once, and it
// must outlive its use in both.
struct Item {
    char name;
    ListLinks<Item> links;
    HashLink<Item> hashed;
};
using List = DoubleLinkedList<Item, &Item::links>;

// Walks the list in both directions and checks that they and the count agree, so a link broken on
// one side only is noticed.
std::string spell(const List& list) {
    std::string forward, backward;
    for (const Item* item = list.first; item; item = item->links.next)
        forward += item->name;
    for (const Item* item = list.last; item; item = item->links.prev)
        backward.insert(0, 1, item->name);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(size_of(forward), list.count);
    return forward;
}

} // namespace

TEST(LinkedList, SwapsNeighboursStrangersAndItemsOfTwoLists) {
    Item a{'a'}, b{'b'}, c{'c'}, d{'d'};
    List list, other;
    for (Item* item : {&a, &b, &c})
        dlist_insert_before(list, nullptr, *item);
    // d is in no list yet, so this must change nothing.
    dlist_remove(list, d);
    dlist_insert_before(other, nullptr, d);

    // The same call twice meets the neighbours in either order and must restore abc. The next
    // swaps the two ends, and the last also has to exchange items between two lists.
    dlist_swap(list, a, list, b);
    EXPECT_EQ(spell(list), "bac");
    dlist_swap(list, a, list, b);
    EXPECT_EQ(spell(list), "abc");
    dlist_swap(list, c, list, a);
    EXPECT_EQ(spell(list), "cba");
    dlist_swap(list, b, other, d);
    EXPECT_EQ(spell(list) + spell(other), "cdab");
    // Positions count from 1. Negative steps walk backwards, and a walk that starts from null
    // stays null.
    EXPECT_EQ(dlist_index_of(list, a), 3);
    EXPECT_EQ(dlist_walk(list, &a, -2), &c);
    EXPECT_EQ(dlist_walk(list, nullptr, 3), nullptr);
}

TEST(HashTable, FindsTheNewestMatchThatTheComparisonAccepts) {
    EXPECT_EQ(hash_string("abc"), 0x0730072FU);

    // The hashes are set by hand: a and b share one, so only the comparison can tell them apart.
    Item a{'a', {}, {.hash = 9}}, b{'b', {}, {.hash = 9}}, c{'c', {}, {.hash = 2}};
    ChainedHashTable<Item, &Item::hashed> table;
    hashtable_init(table, 4);
    table.compare = [](const Item& item, const void* name) {
        return item.name == *static_cast<const char*>(name);
    };
    for (Item* item : {&a, &b, &c})
        hashtable_add(table, *item);
    // Without a key to compare, the hash alone decides and the item added last is found.
    EXPECT_EQ(hashtable_find(table, 9), &b);
    EXPECT_EQ(hashtable_find(table, 9, "a"), &a);
    EXPECT_EQ(hashtable_find(table, 5), nullptr);

    hashtable_remove(table, &b);
    std::string names;
    std::size_t bucket = 0;
    // Null starts the walk, and the item found last is handed back in to get the next one, until
    // null ends it.
    for (Item* item = nullptr; (item = hashtable_iter(table, bucket, item));)
        names += item->name;
    EXPECT_EQ(names, "ac");
}
