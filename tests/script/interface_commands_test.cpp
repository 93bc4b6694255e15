// The commands for strings and menus.
#include "command_cases.h"
#include "script/instances.h"
#include "script/plot_strings.h"
#include "world/main_loop.h"
#include "world/menu_stack.h"
#include "world/party.h"
#include "world/tags.h"

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// What a command makes of string 0, while string 1 holds "an".
struct Edit {
    std::string before;
    CommandCase command;
    // What string 0 must hold afterwards. Where a command is expected to turn its input down, this
    // repeats `before`, which proves that the text was left alone.
    std::string after;
};

struct StringCommands : testing::Test {
    static GameDef game_with_names() {
        GameDef def = starter_game({"@"});
        def.maps[0].name = "Moor";
        // Two attacks are needed to tell two ways of counting apart: getattackname is expected to
        // give the renamed copy, Kick, for 0, while getattacknameid gives the first attack, Hit,
        // for 1.
        add(def.attacks, def.attacks[0]);
        def.attacks[1].name = "Kick";
        def.texts[60] = "Bag";
        def.songs = {{.name = "March", .extension = ".bam", .content = "CBMF"}};
        // The second line has spaces at both ends, which stringfromtextbox is expected to strip.
        add(def.text_boxes, text_box_saying("first\n  I am ${H0} "));
        return def;
    }

    void expect_edits(const std::vector<Edit>& edits) const {
        for (const Edit& edit : edits) {
            // Both strings are set again before each edit, so an edit never sees what the one
            // before it left there. Other state, such as hero names and globals, does carry over.
            plotstrings[0].text = edit.before;
            plotstrings[1].text = "an";
            expect({edit.command});
            // Every edit is compared at this one statement, so a failure can only be placed by the
            // line that the case itself carries.
            EXPECT_EQ(plotstrings[0].text, edit.after) << "line " << edit.command.line;
        }
    }

    // This must stay above `expect`, which is built from it, since members are initialized in the
    // order of their declaration.
    Play game{game_with_names()};
    const ExpectResults expect{game};
};

TEST_F(StringCommands, EditTextsByPositionsFromOne) {
    global_vars[3] = 42;
    // Positions run from 1 to the length, and others change nothing: deleting character 0 or 4 of
    // "abc" leaves it whole. In trimstring the second number is where to start and the third how
    // many to keep, so 4 and 9 on "abcd" give just "d", while a start of -1 strips the spaces at
    // both ends instead. The bare 9999 stands where a text's offset belongs, and so is reported as
    // a corrupt script rather than a bad argument.
    expect_edits({
        {"ab", {cmd("clearstring", 0)}, ""},
        {"ab", {cmd("appendascii", 0, 255), 3}, "ab\xff"},
        {"ab", {cmd("appendascii", 0, 256)}, "ab"},
        {"ab", {cmd("appendnumber", 0, -12), 5}, "ab-12"},
        {"ab", {cmd("copystring", 0, 1)}, "an"},
        {"ab", {cmd("copystring", 0, 32), 0, "(4): copystring: invalid string ID 32"}, "ab"},
        {"ab", {cmd("concatenatestrings", 0, 1), 4}, "aban"},
        {"ab", {cmd("concatenatestrings", 0, 0), 4}, "abab"},
        {"abc", {cmd("deletechar", 0, 3)}, "ab"},
        {"abc", {cmd("deletechar", 0, 0)}, "abc"},
        {"abc", {cmd("deletechar", 0, 4)}, "abc"},
        {"abc", {cmd("replacechar", 0, 1, 'X')}, "Xbc"},
        {"abc", {cmd("replacechar", 0, 1, -1)}, "abc"},
        {" a b ", {cmd("trimstring", 0, -1, 0)}, "a b"},
        {"abcd", {cmd("trimstring", 0, 3, 0)}, ""},
        {"abcd", {cmd("trimstring", 0, 0, 2)}, "ab"},
        {"abcd", {cmd("trimstring", 0, 4, 9)}, "d"},
        {"abcd", {cmd("trimstring", 0, 5, 1)}, ""},
        {"${V3} ${S1} ${H0}", {cmd("expandstring", 0)}, "42 an Ann"},
        {"ab", {cmd("setstringfromtable", 0, "hello")}, "hello"},
        {"ab", {cmd("appendstringfromtable", 0, "hello")}, "abhello"},
        {"ab", {cmd("setstringfromtable", 40, "x"), 0, R"((4): $# = "...": invalid string ID 40)"}, "ab"},
        {"ab", {cmd("appendstringfromtable", -1, "x"), 0, R"((4): $# + "...": invalid string ID -1)"}, "ab"},
        {"ab", {cmd("setstringfromtable", 0, 9999), 0, "(6): script corrupt: illegal string offset"}, "ab"},
    });
}

TEST_F(StringCommands, SearchCompareAndReadNumbers) {
    // A search that finds nothing gives 0, which no position can be. In "banana" the search for
    // "an" finds 4 when it starts at 3, and nothing when it starts at 5. Comparing gives -1 for
    // equal texts and heeds case. The 7 given to numberfromstring is what comes back when the text
    // is no number, as with "12 " and its trailing space, yet a lone "-" counts as 0.
    const std::vector<std::pair<std::string, CommandCase>> readings = {
        {"banana", {cmd("stringlength", 0), 6}},        {"a\xfe", {cmd("asciifromstring", 0, 2), 254}},
        {"ab", {cmd("asciifromstring", 0, 3), 0}},      {"anan", {cmd("searchstring", 0, 1, 0), 1}},
        {"banana", {cmd("searchstring", 0, 1, 3), 4}},  {"banana", {cmd("searchstring", 0, 1, 5), 0}},
        {"x", {cmd("searchstring", 0, 0, 99), 1}},      {"", {cmd("searchstring", 0, 1, 1), 0}},
        {"an", {cmd("stringcompare", 0, 1), -1}},       {"An", {cmd("stringcompare", 0, 1), 0}},
        {" -12", {cmd("numberfromstring", 0, 7), -12}}, {"12 ", {cmd("numberfromstring", 0, 7), 7}},
        {"", {cmd("numberfromstring", 0, 7), 7}},       {"-", {cmd("numberfromstring", 0, 7), 0}},
    };
    // The text is passed as both `before` and `after`, since reading a string must not change it.
    for (const auto& [text, reading] : readings)
        expect_edits({{text, reading, text}});
}

TEST_F(StringCommands, FetchTheGamesNamesAndTexts) {
    constexpr int box = 1;
    // The last argument of stringfromtextbox decides whether codes are expanded: -1 keeps ${H0} as
    // it is, and 0 turns it into Ann. A box number that is too high and a line below zero are
    // brought into range, so box 6 and line -3 still give "first".
    expect_edits({
        {"x", {cmd("getheroname", 0, 0), 1}, "Ann"},
        {"x", {cmd("getheroname", 0, 41), 0, "(4): getheroname: invalid hero party slot 41"}, "x"},
        {"x", {cmd("getitemname", 0, 0), 1}, "Stick"},
        {"x", {cmd("getmapname", 0, 0), 1}, "Moor"},
        {"x", {cmd("getmapname", 0, 1)}, "x"},
        {"x", {cmd("getattackname", 0, 0), 1}, "Kick"},
        {"x", {cmd("getattacknameid", 0, 1), 1}, "Hit"},
        {"x", {cmd("getattacknameid", 0, 3), 0, "(4): cmd468: invalid attack ID 3"}, "x"},
        {"x", {cmd("getglobalstring", 0, 60), 1}, "Bag"},
        {"x", {cmd("getglobalstring", 0, 304)}, "x"},
        {"x", {cmd("getsongname", 0, 0)}, "March"},
        {"x", {cmd("getsongname", 0, -1)}, "x"},
        {"x", {cmd("stringfromtextbox", 0, box, 1, -1)}, "I am ${H0}"},
        {"x", {cmd("stringfromtextbox", 0, box, 1, 0)}, "I am Ann"},
        {"x", {cmd("stringfromtextbox", 0, box + 5, -3, 0)}, "first"},
        {"Bo", {cmd("setheroname", 0, 0), 1}, "Bo"},
    });
    EXPECT_EQ(hero_names[0], "Bo");
}

TEST_F(StringCommands, ShowStringsOnTheScreenAndInTheLog) {
    plotstrings[2].text = "Score";
    // None of these cases sets bit 0, without which the string must stay off the screen, whatever
    // its place, color and other bits. Any value other than zero sets a bit, so 7 reads back as 1,
    // and bit 16 is ignored without an error.
    expect({
        {cmd("positionstring", 2, 30, 40)},
        {cmd("stringx", 2), 30},
        {cmd("stringy", 2), 40},
        {cmd("stringcolor", 2, 300, -1)},
        {cmd("setstringbit", 2, 15, 7)},
        {cmd("setstringbit", 2, 16, 1)},
        {cmd("getstringbit", 2, 15), 1},
        {cmd("getstringbit", 2, 16), 0},
        {cmd("setstringbit", 2, 1, 1)},
    });
    EXPECT_FALSE(game.shows("Score"));

    run_script(game, {cmd("setstringbit", 2, 0, 1), cmd("showvalue", -751)});
    const std::optional<ScreenText> shown = game.find("Score");
    ASSERT_TRUE(shown);
    // The color 300 given above has been limited to 255.
    EXPECT_EQ(std::tuple(shown->x, shown->y, shown->color), std::tuple(30, 40, 255));
    EXPECT_TRUE(game.shows("-751"));

    // String 32 does not exist. Asking for it must report nothing and leave the line as it was, so
    // "Score" from the first case remains.
    expect({{cmd("showstring", 2)}, {cmd("showstring", 32)}});
    EXPECT_EQ(show_value_line, "Score");
    EXPECT_THAT(run_script(game, {cmd("shownovalue"), cmd("trace", 2)}).log, HasSubstr("TRACE: Score\n"));
    EXPECT_EQ(show_value_line, "");
}

TEST_F(StringCommands, CannotFillTheMemory) {
    plotstrings[0].text = "x";
    plotstrings[1].text = "${S1}${S1}${S1}";
    // Doubling one character 21 times would make 2,097,152 of them. The other string grows faster
    // still, because each pass replaces every code in it with the whole text: 15 characters become
    // 45, then 405, then 32,805, and a fourth pass would make over 215 million. Only the first of
    // the two commands is expected to report that it hit the limit.
    const ScriptRun run = run_script(game, {
                                               for_(local(0), 1, 21, {cmd("concatenatestrings", 0, 0)}),
                                               for_(local(0), 1, 5, {cmd("expandstring", 1)}),
                                           });
    EXPECT_THAT(run.errors, testing::ElementsAre("Scripterr(5): concatenatestrings: string is too long"));
    EXPECT_EQ(plotstrings[0].text.size(), longest_script_text);
    EXPECT_EQ(plotstrings[1].text.size(), longest_script_text);
}

// Menu 1 lets scripts run, and shows three of its four items. Its scripts each set a global.
struct MenuCommands : testing::Test {
    // An item that requires this tag is disabled throughout these tests, which together with
    // hide_if_disabled keeps "Secret" out of sight.
    static constexpr int never = 1;
    static constexpr Variable chosen = global(1), closed = global(2);

    static GameDef game_with_menu() {
        GameDef def = starter_game({"@"});
        MenuData menu{.allow_gameplay = true};
        menu.on_close_script = add_script(def, {.body = {set(closed, 1)}});
        menu.item_list = {
            {.caption = "Same"},
            {.caption = "Secret", .tag1 = never, .hide_if_disabled = true},
            {.caption = "Same"},
            {.caption = "Go",
             .type = MenuItemType::script,
             .subtype = add_script(def, {.arguments = 1, .body = {set(chosen, local(0))}}),
             .close_when_selected = true},
        };
        // Sorting moves the hidden item behind the visible ones. "Secret" is second in the list
        // above, but the tests find it at position 3, after "Go" at 2.
        SortMenuItems(menu);
        add(def.menus, menu);
        return def;
    }

    // The final 0 lets hidden items count too. With a 1, position 3 of this menu would give no
    // item.
    int item(int menu, int position) { return evaluate(game, cmd("menuitembyslot", menu, position, 0)); }

    Play game{game_with_menu()};
    const ExpectResults expect{game};
};

TEST_F(MenuCommands, OpenStackAndCloseMenus) {
    // With no menu open, each of these questions is answered with 0 and not with an error. Menu 2
    // is one past the last that the game has.
    expect({
        {cmd("topmenu")},
        {cmd("bottommenu")},
        {cmd("selectedmenuitem", -1)},
        {cmd("findmenuid", 1)},
        {cmd("openmenu", 2), 0, "(4): openmenu: invalid menu ID 2"},
    });
    const int first = evaluate(game, cmd("openmenu", 1));
    const int made = evaluate(game, cmd("createmenu"));
    // The extra 1 asks for a second copy of a menu that is already open. Without it the open one
    // is raised and its handle returned, as a later case shows.
    const int copy = evaluate(game, cmd("openmenu", 1, 1));
    ASSERT_EQ(open_menus.size(), 3);

    // The cases build on each other, so their order matters. The stack starts as first, made,
    // copy. Raising `made` and then asking for menu 1 again brings it back to that order by way of
    // first, copy, made. After closemenu the global `closed` is still expected to be 0, so the
    // menu's closing script must not have run by then.
    expect({
        {cmd("bottommenu"), first},
        {cmd("previousmenu", first)},
        {cmd("nextmenu", first), made},
        {cmd("previousmenu", copy), made},
        {cmd("nextmenu", copy)},
        {cmd("getmenuid", made), -1},
        {cmd("getmenuid", copy), 1},
        {cmd("findmenuid", 1), copy},
        {cmd("bringmenuforward", made)},
        {cmd("topmenu"), made},
        {cmd("openmenu", 1), copy},
        {cmd("topmenu"), copy},
        {cmd("writemenuint", made, 16, -30)},
        {cmd("readmenuint", made, 16), -30},
        {cmd("menuisopen", first), 1},
        {cmd("closemenu", first)},
        {cmd("menuisopen", first)},
        {cmd("closemenu", first), 0, "(4): closemenu: invalid menu handle -1"},
        {closed, 0},
        {cmd("mainmenu")},
    });
    EXPECT_TRUE(game.shows("Items"));
}

TEST_F(MenuCommands, FindItemsAndRespectHiddenOnes) {
    const int menu = evaluate(game, cmd("openmenu", 1));
    const int same = item(menu, 0), same_again = item(menu, 1), go = item(menu, 2), secret = item(menu, 3);
    plotstrings[0].text = "Same";
    plotstrings[1].text = "Secret";

    // A final 1 in the commands for slots and neighbors skips hidden items, so nothing follows
    // `go` with it, while 0 leads on to `secret`. The last argument of findmenuitemcaption is the
    // item to search on from, which is how the second of two equal captions is reached.
    expect({
        {cmd("menuitembyslot", menu, 3, 1)},
        {cmd("menuitembyslot", menu, 99, 0)},
        {cmd("nextmenuitem", go, 0), secret},
        {cmd("nextmenuitem", go, 1)},
        {cmd("previousmenuitem", go, 1), same_again},
        {cmd("previousmenuitem", same, 0)},
        {cmd("parentmenu", go), menu},
        {cmd("menuitemslot", secret), 3},
        {cmd("findmenuitemcaption", menu, 0, 1, 0), same},
        {cmd("findmenuitemcaption", menu, 0, 1, same), same_again},
        {cmd("findmenuitemcaption", menu, 0, 1, same_again)},
        {cmd("findmenuitemcaption", menu, 1, 1, 0)},
        {cmd("findmenuitemcaption", menu, 1, 0, 0), secret},
        {cmd("findmenuitemcaption", menu, 1, 0, secret), 0,
         "(4): findmenuitemcaption: invalid menu item handle 4"},
        {cmd("selectedmenuitem", -1), same},
        {cmd("selectmenuitem", go)},
        {cmd("selectedmenuitem", menu), go},
    });
}

TEST_F(MenuCommands, BuildAMenuFromNothing) {
    const int menu = evaluate(game, cmd("createmenu"));
    const int upper = evaluate(game, cmd("addmenuitem", menu));
    const int lower = evaluate(game, cmd("addmenuitem", menu));
    plotstrings[0].text = "For ${H0}";
    plotstrings[1].text = "Leave";

    // Swapping moves whole items and not just captions: the 5 written to `lower` is still read
    // through the same handle once that item has slot 0.
    expect({
        {cmd("setmenuitemcaption", upper, 0)},
        {cmd("setmenuitemcaption", lower, 1)},
        {cmd("getmenuitemcaption", upper, 2)},
        {cmd("writemenuitemint", lower, 29, 5)},
        {cmd("swapmenuitems", upper, lower)},
        {cmd("menuitemslot", lower), 0},
        {cmd("readmenuitemint", lower, 29), 5},
    });
    // The caption is handed back with its code already expanded, though string 0 held "For ${H0}".
    EXPECT_EQ(plotstrings[2].text, "For Ann");
    ASSERT_TRUE(game.shows("Leave") && game.shows("For Ann")) << game.text();
    EXPECT_LT(game.find("Leave")->y, game.find("For Ann")->y);

    // The selected item is the one deleted, so the selection has to pass to the item that remains.
    // The old handle is then refused.
    expect({
        {cmd("selectmenuitem", upper)},
        {cmd("deletemenuitem", upper)},
        {cmd("selectedmenuitem", menu), lower},
        {cmd("parentmenu", upper), 0, "(4): parentmenu: invalid menu handle -1"},
    });
}

TEST_F(MenuCommands, AnItemUsedByAScriptMayCloseItsMenuAndStartOtherScripts) {
    const int go = item(evaluate(game, cmd("openmenu", 1)), 2);
    const ScriptRun run = run_script(game, {cmd("usemenuitem", go), chosen * 10 + closed});
    EXPECT_THAT(run.errors, IsEmpty());
    // The item's script is handed the item's own handle. With a handle of 3 the sum would be 31: 3
    // * 10 from `chosen`, and 1 because the closing script ran as well. Both must have finished
    // before the calling script reads the globals.
    EXPECT_EQ(run.value, go * 10 + 1);
    EXPECT_THAT(open_menus, IsEmpty());
}

} // namespace
