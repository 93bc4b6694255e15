/*
 * Tests the text editing keys, the storage of help texts and the screens built on both. The first
 * tests call the functions directly, with held keys or files in a scratch folder. The Help tests
 * run a screen inside a played game, wait until its box has opened, press keys, and judge by the
 * numbered lines in view, the returned value or the saved file.
 */
#include "foundation/files.h"
#include "foundation/os_services.h"
#include "graphics/input/keyboard.h"
#include "menus/tools/choice_dialog.h"
#include "menus/tools/help_files.h"
#include "menus/tools/help_screen.h"
#include "menus/tools/text_editing.h"
#include "support/play.h"
#include "support/scratch.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace {

// Takes and gives a text with "|" at the cursor; without one the cursor is negative.
std::string edited(std::string text, std::initializer_list<Key> keys_together, const TextField& field) {
    // find() gives npos when there is no bar, and the cast turns that into -1. text_edit_keys()
    // takes a negative cursor as the end of the text: "abc" with Left becomes "ab|c". It must
    // leave the cursor at zero or more, or insert() below would throw.
    int cursor = static_cast<int>(text.find('|'));
    if (cursor >= 0)
        text.erase(cursor, 1);
    for (const Key key : keys_together)
        hold_key(key);
    pollkeys();
    text_edit_keys(text, cursor, field);
    // The second poll notes that the keys are up, so that a key used in two cases running counts
    // as a new press.
    release_all_keys();
    pollkeys();
    return text.insert(cursor, "|");
}

TEST(TextEditing, MovesErasesAndTypes) {
    constexpr TextField line = {.max_length = 6};
    constexpr TextField page = {.max_length = 99, .visible_lines = 4, .wrap_width = 5};
    // In a page, rows wrap at five characters: "abcd ef ghijk" is "abcd ", "ef ", "ghijk", and Up
    // from column 2 of the last row lands after "ef". Home and End go by line breaks, not by
    // wrapped rows. In a line of at most six characters, X fits into "abcde" but the Space pressed
    // with it does not, and pasting "copied text" leaves "copied".
    const struct {
        const char* before;
        std::initializer_list<Key> keys;
        TextField field;
        const char* after;
    } cases[] = {
        {"ab cd|", {Key::ctrl, Key::left}, line, "ab |cd"},
        {"ab |cd", {Key::ctrl, Key::left}, line, "|ab cd"},
        {"|ab cd", {Key::ctrl, Key::right}, line, "ab |cd"},
        {"ab |cd", {Key::ctrl, Key::right}, line, "ab cd|"},
        {"a|b", {Key::ctrl, Key::end}, line, "ab|"},
        {"a|b", {Key::home}, line, "a|b"},
        {"abc", {Key::left}, line, "ab|c"},
        {"|ab", {Key::backspace}, line, "|ab"},
        {"a|bc", {Key::backspace, Key::del}, line, "|c"},
        {"ab|", {Key::del}, line, "ab|"},
        {"a|b", {Key::enter}, line, "a|b"},
        {"a|b", {Key::ctrl, Key::space}, line, "a|b"},
        {"a|bcde", {Key::x, Key::space}, line, "ax|bcde"},
        {"a|bcdef", {Key::x}, line, "a|bcdef"},
        {"a|b", {Key::enter}, page, "a\n|b"},
        {"abcd| ef ghijk", {Key::down}, page, "abcd ef| ghijk"},
        {"abcd ef gh|ijk", {Key::up}, page, "abcd ef| ghijk"},
        {"ab|\ncd", {Key::up}, page, "ab|\ncd"},
        {"a|\nb\nc\nd", {Key::page_down}, page, "a\nb\nc|\nd"},
        {"abcde|fgh", {Key::down}, page, "abcdefgh|"},
        {"a\nbcd ef gh|i", {Key::home}, page, "a\n|bcd ef ghi"},
        {"a\nb\n|c", {Key::home}, page, "a\n|b\nc"},
        {"|abcd ef\ng", {Key::end}, page, "abcd ef|\ng"},

        // The clipboard holds the whole text, and lasts from one case to the next.
        {"copi|ed text", {Key::ctrl, Key::c}, page, "copi|ed text"},
        {"a much longer one|", {Key::ctrl, Key::v}, page, "copied text|"},
        {"a|b", {Key::shift, Key::insert}, line, "c|opied"},
    };
    start_fake_graphics();
    for (const auto& [before, keys, field, after] : cases)
        EXPECT_EQ(edited(before, keys, field), after) << "from " << before;
}

TEST(HelpFiles, AreReadFromTheFirstFolderThatHoldsThemAndSavedInTheFirstThatExists) {
    put_file("home/My Documents/vdthelp/both.txt", "mine\r\nno line end");
    put_file("vdthelp/both.txt", "theirs");
    put_file("vdthelp/here.txt", "current\n");
    // Called once the folder under home exists, so that it can be found and be searched before the
    // vdthelp folder beside it.
    find_documents_folder();

    EXPECT_EQ(load_help_text("both"), "mine\nno line end\n");
    EXPECT_EQ(load_help_text("here"), "current\n");
    EXPECT_THAT(load_help_text("helphelp"), testing::StartsWith("Reading help"));
    EXPECT_EQ(load_help_text("none"), "No help found for \"none\"");

    // Only the end of the text is trimmed and given one line end; "one " keeps its space and its
    // plain line feed.
    save_help_text("here", "one \n\ntwo \r\n \n");
    EXPECT_EQ(file_content("home/My Documents/vdthelp/here.txt"), "one \n\ntwo\r\n");
    EXPECT_EQ(file_content("vdthelp/here.txt"), "current\n");
}

// A missing folder counts when its parent could hold it, and asking must not create it. A plain
// file in place of the folder or of its parent rules it out.
TEST(HelpFiles, CountAsWritableInAFolderThatCanBeMade) {
    put_file("file", "");
    EXPECT_TRUE(help_file_is_writable(scratch_path("vdthelp"), "key"));
    EXPECT_FALSE(folder_exists("vdthelp"));
    EXPECT_FALSE(help_file_is_writable(scratch_path("file"), "key"));
    EXPECT_FALSE(help_file_is_writable(scratch_path("file/vdthelp"), "key"));
}

std::string numbered_lines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line)
        text += fmt::format("line {:02}\n", line);
    return text;
}

class Help : public testing::Test {
protected:
    // Changes go to the documents folder, never to the texts beside the program.
    Help() { makedir_with_parents("home/Documents/vdthelp"); }

    void open(std::function<void()> screen) {
        game.start(std::move(screen));
        wait_for_box();
    }
    void wait_for_box() { game.tick(27); }

    bool shows_lines(int first, int last) const {
        const auto shown = [&](int line) { return game.shows(fmt::format("line {:02}", line)); };
        return !shown(first - 1) && shown(first) && shown(last) && !shown(last + 1);
    }

    const std::string saved_file = scratch_path("home/Documents/vdthelp/topic.txt");
    Play game{starter_game({"@"})};
};

TEST_F(Help, TextScreenIgnoresEarlyKeysScrollsAndPutsThePictureBack) {
    const auto before = game.picture().pixels;
    game.start([] { show_text_screen(numbered_lines(16) + "line 17"); });
    // These presses come too early and must not close the screen. Later, five presses of Down move
    // the view by only two lines, since 17 lines in a view of 15 end at 3 to 17.
    game.press(Key::enter, 20);
    EXPECT_TRUE(shows_lines(1, 15)) << game.text();
    game.tick(5);
    game.press(Key::down, 5);
    EXPECT_TRUE(shows_lines(3, 17)) << game.text();
    game.press(Key::space);
    EXPECT_FALSE(game.busy());
    game.tick();
    EXPECT_EQ(game.picture().pixels, before);
}

TEST_F(Help, ScrollsAndOpensTheHelpOnHelpOnce) {
    put_file("vdthelp/topic.txt", numbered_lines(50));
    open([] { help_screen("topic"); });
    EXPECT_TRUE(shows_lines(1, 18)) << game.text();
    // Up does nothing at the top, so Page Down and Down together move the view 18 lines, from 1 to
    // 19. At the end only 17 numbered lines show, because the text closes with a line break and
    // the empty last line takes a row.
    game.press({Key::up, Key::page_down, Key::down});
    EXPECT_TRUE(shows_lines(19, 36)) << game.text();
    game.press(Key::end);
    EXPECT_TRUE(shows_lines(34, 50)) << game.text();

    // F1 stays down long after the second box has opened, yet a single Escape must lead back to
    // the topic.
    game.hold(Key::f1, 60);
    EXPECT_TRUE(game.shows("Reading help")) << game.text();
    game.press(Key::escape);
    EXPECT_TRUE(shows_lines(34, 50)) << game.text();
    game.press(Key::escape);
    EXPECT_FALSE(game.busy());
}

TEST_F(Help, IsSavedOnlyWhenThePlayerSaysYes) {
    put_file("vdthelp/topic.txt", "old\n");
    const auto edit_and_leave = [&] {
        open([] { help_screen("topic"); });
        game.press(Key::e);
        game.type("be ");
        game.press({Key::escape, Key::none});
        EXPECT_TRUE(game.shows("Save changes to help for \"topic\"?")) << game.text();
    };

    edit_and_leave();
    // Escape at the question goes back to editing. The next time Down and Enter choose not to
    // save, so the second round starts from "old" again and ends with "be old".
    game.press({Key::escape, Key::none, Key::none});
    EXPECT_TRUE(game.shows(" old")) << game.text();
    game.press({Key::escape, Key::none, Key::down, Key::enter});
    ASSERT_TRUE(game.finish(5));
    EXPECT_FALSE(file_exists(saved_file));

    edit_and_leave();
    game.press(Key::enter);
    ASSERT_TRUE(game.finish(5));
    EXPECT_EQ(file_content(saved_file), "be old\r\n");
}

TEST_F(Help, KeepsTheOldFileAndSaysSoWhenSavingFails) {
    // Written before the limit of four bytes applies, as its eight bytes would not fit either. The
    // failed save must leave them whole.
    put_file(saved_file, "precious");
    const FileSizeLimit full_disk(4);
    game.start([] { save_help_text("topic", "too long for the disk"); });
    EXPECT_TRUE(game.shows("writeable.")) << game.text();
    EXPECT_EQ(file_content(saved_file), "precious");
}

TEST_F(Help, EditorFollowsTheCursorAndReturnsTheTextThatWasKept) {
    std::string result;
    for (const Key answer : {Key::none, Key::down}) {
        open([&] { result = multiline_edit_dialog(numbered_lines(30), ""); });
        game.press(Key::down, 20);
        EXPECT_TRUE(shows_lines(5, 22)) << game.text();
        game.press({Key::x, Key::escape, Key::none, answer, Key::enter});
        ASSERT_TRUE(game.finish(5));
        EXPECT_EQ(result.find("xline 21") != std::string::npos, answer == Key::none);
    }
}

TEST_F(Help, ChoiceDialogStartsOnTheDefaultAndMakesRoomForItsQuestion) {
    const std::vector<std::string> answers = {"Red", "Green", "Blue"};
    int result = -9;
    game.start([&] { result = choice_dialog("Which?", answers, {.default_answer = 1}); });
    game.tick();
    const int menu_y = game.find("Red").value().y;
    EXPECT_FALSE(game.shows("F1 Help"));
    game.press({Key::f1, Key::down, Key::space, Key::none});
    EXPECT_EQ(result, 2);

    game.start(
        [&] { result = choice_dialog("One\nTwo\nThree", answers, {.escape_value = 7, .help_key = "none"}); });
    game.tick();
    // Two more lines in the question move the answers down by 10 pixels.
    EXPECT_EQ(game.find("Red").value().y, menu_y + 10);
    EXPECT_TRUE(game.shows("F1 Help"));
    game.press(Key::f1);
    wait_for_box();
    EXPECT_TRUE(game.shows("No help found for \"none\"")) << game.text();
    // The first Escape closes the help, and only the second reaches the dialog and returns its
    // escape_value.
    game.press({Key::escape, Key::escape, Key::none});
    EXPECT_EQ(result, 7);

    for (const Key key : {Key::enter, Key::escape}) {
        game.start([&] { result = yes_no_dialog("Sure?"); });
        game.press({Key::none, key, Key::none});
        EXPECT_EQ(result, key == Key::enter);
    }
}

} // namespace
