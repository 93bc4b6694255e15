/*
 * Tests the file browser at two levels, on files written to a scratch folder. The BrowserModes
 * tests need no screen: listing() builds a list, previews its rows and returns them as lines of
 * text. The Browser tests run browse_files() inside a played game, send keys, and check the
 * screen, the returned path and the folder passed by reference. The GameChoice tests start without
 * a game, so the browser opens first, and compare pictures to show that one game leaves nothing
 * behind for the next.
 */
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "foundation/reload/document_file.h"
#include "gamedata/global_texts.h"
#include "graphics/backends/mixer_sound.h"
#include "menus/tools/browser_modes.h"
#include "menus/tools/file_browser.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/tags.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Enough of a game for the browser to list it.
void put_game(const std::string& path, std::string title, std::string description = "") {
    // The lump is two fields of 40 bytes, each a 16-bit length and 38 bytes of text. The length is
    // taken before resize() pads the text with zero bytes: "Apple" is stored as 5, five letters
    // and 33 zeros. Taken afterwards, it would be 38 for every text.
    std::string lump;
    for (std::string* text : {&title, &description}) {
        lump += word_bytes({size_of(*text)});
        text->resize(38);
        lump += *text;
    }
    if (path.ends_with(".rpgdir"))
        put_file(path + "/browse.txt", lump);
    else
        put_file(path, packed_lumps({{"browse.txt", lump}}));
}

// The pixels are left out: the browser reads only the header.
std::string bitmap(int width, int height, int bits) {
    // Two letters, six 32-bit fields and two 16-bit ones make 30 bytes. resize() adds zeros up to
    // 54, the 14-byte file header plus the 40-byte info header, which is also the offset given for
    // the pixels.
    std::string file = "BM";
    for (const int field : {0, 0, 54, 40, width, height})
        append_int32(file, field);
    file += word_bytes({1, bits});
    file.resize(54);
    return file;
}

// Makes 8-bit mono PCM at 8000 samples a second, so a sample is a byte and 400000 of them last 50
// seconds. In the format chunk a 32-bit field is written as two words, low word first: 8000, 0.
// The RIFF size omits its own first eight bytes, hence 36 + samples in a file of 44 + samples. The
// filler 0x80 is silence in unsigned 8-bit sound.
std::string wav_file(int samples) {
    std::string file = "RIFF";
    append_int32(file, 36 + samples);
    file += "WAVEfmt " + word_bytes({16, 0, 1, 1, 8000, 0, 8000, 0, 1, 8}) + "data";
    append_int32(file, samples);
    return file + std::string(samples, '\x80');
}

void put_document(const std::string& path, std::string_view root_name) {
    ASSERT_TRUE(Reload::SerializeBin(path, Reload::CreateDocumentWithRoot(root_name).get()));
}

// What a mode lists in the folder "files", as "name: info"; "-" marks a file that cannot be chosen.
std::vector<std::string> listing(BrowseMode mode, std::string mask = "") {
    browse_state state{.mode = mode, .mask = mask, .temp_folder = scratch_path("temp")};
    state.folder = scratch_path("files/");
    BrowseList list;
    browse_build_list(list, state);
    std::vector<std::string> lines;
    for (state.cursor.pt = 0; state.cursor.pt < size_of(list); ++state.cursor.pt) {
        const browse_entry& entry = list[state.cursor.pt];
        browse_preview(list, state);
        // Relies on the order of EntryKind: the kinds below subfolder, such as drives and the path
        // above, would bring the location of the scratch folder into the results.
        if (entry.kind >= EntryKind::subfolder)
            lines.push_back(fmt::format("{}{}: {}", entry.kind == EntryKind::refused_file ? "-" : "",
                                        entry.caption, state.info));
    }
    return lines;
}

// Files 4 to 6 yield no title and go by file name: one title is empty, one file is no archive, and
// one lump is only four bytes long. The mask finds 2.RPG despite its capitals, and the folder
// 3.rpgdir counts as a game here but as a subfolder in any_file mode. Of the other folders only
// zoo is listed.
TEST(BrowserModes, ListGamesByTitleAfterTheFolders) {
    put_game("files/1.rpg", "zebra crossing", "Stripes");
    put_game("files/2.RPG", "Apple");
    put_game("files/3.rpgdir", "Mango", "Unpacked");
    put_game("files/4.rpg", "", "No title");
    put_file("files/5.rpg", "not an archive at all");
    put_file("files/6.rpg", packed_lumps({{"browse.txt", word_bytes({2, 0x4141})}}));
    for (const char* other : {"notes.txt", ".hidden.rpg", "zoo/x", "1.saves/x", "playing.tmp/x", ".git/x"})
        put_file(fmt::format("files/{}", other), "");

    EXPECT_THAT(listing(BrowseMode::game, "*.rpg"),
                ElementsAre("zoo: Subdirectory", "4.rpg: No title",
                            "5.rpg: ", "6.rpg: ", "Apple: ", "Mango: Unpacked", "zebra crossing: Stripes"));
    EXPECT_THAT(find_files("temp", "*.*"), ElementsAre());
    EXPECT_THAT(listing(BrowseMode::any_file, "*.txt"),
                ElementsAre("3.rpgdir: Subdirectory", "zoo: Subdirectory", "notes.txt: "));
}

// One set of files goes through three modes. Of these bitmaps the sprite mode takes only 320*200
// in 4 bits, the screen mode 320*200 in 8 or 24 bits, and the palette mode the 8-bit one and the
// 16*16 one in 24 bits. ElementsAre fixes the order too: files that can be chosen come first,
// refused ones after them, each group by name.
TEST(BrowserModes, JudgePicturesAndPalettesByTheirHeaders) {
    put_file("files/a.bmp", bitmap(320, 200, 4));
    put_file("files/b.bmp", bitmap(321, 200, 4));
    put_file("files/c.bmp", bitmap(320, 200, 8));
    put_file("files/d.bmp", bitmap(16, 16, 24));
    put_file("files/e.bmp", bitmap(320, 200, 24));
    put_file("files/f.bmp", "no bitmap");
    put_file("files/g.mas", bytes({0xFD, 0x0D, 0x9E, 0, 0, 0, 6}));
    put_file("files/h.MAS", bytes({0xFD, 0xD9, 0x9E, 0, 0, 7, 6}));
    // Differs from g.mas in the last byte alone, which is enough to have it refused.
    put_file("files/i.mas", bytes({0xFD, 0x0D, 0x9E, 0, 0, 0, 7}));

    const std::string a = "a.bmp: 320*200 pixels, 4-bit color", b = "b.bmp: 321*200 pixels, 4-bit color",
                      c = "c.bmp: 320*200 pixels, 8-bit color", d = "d.bmp: 16*16 pixels, 24-bit color",
                      e = "e.bmp: 320*200 pixels, 24-bit color";
    EXPECT_THAT(listing(BrowseMode::sprite_bitmap, "*.bmp"),
                ElementsAre(a, "-" + b, "-" + c, "-" + d, "-" + e));
    EXPECT_THAT(listing(BrowseMode::screen_bitmap, "*.bmp"), ElementsAre(c, e, "-" + a, "-" + b, "-" + d));
    EXPECT_THAT(listing(BrowseMode::master_palette),
                ElementsAre("c.bmp: 8-bit color BMP", d, "g.mas: MAS format", "h.MAS: MAS format (Tintwork)",
                            "-a.bmp: 4-bit color BMP", "-b.bmp: 4-bit color BMP", "-" + e,
                            "-i.mas: Not a valid MAS file"));
}

// c.mid carries the mark that is good in a.bam, yet is refused under its own extension. The mp3
// and ogg files are mere filler, and music mode still accepts them. For effects the limit is 500 *
// 1024 = 512000 bytes: e.mp3 has exactly that and passes, f.ogg is one byte over. g.wav is longer
// still and passes, so the limit does not apply to it.
TEST(BrowserModes, JudgeMusicByItsHeaderAndEffectsByTheirSize) {
    put_file("files/a.bam", "CBMF");
    put_file("files/b.mid", "MThd");
    put_file("files/c.mid", "CBMF");
    put_file("files/d.xm", "Extended Module:?");
    put_file("files/e.mp3", std::string(512000, 'x'));
    put_file("files/f.ogg", std::string(512001, 'x'));
    put_file("files/g.wav", wav_file(512001));

    const std::string mp3 = "e.mp3: Cannot preview MP3, try importing";
    EXPECT_THAT(listing(BrowseMode::music),
                ElementsAre("a.bam: ", "b.mid: ", mp3, "f.ogg: ", "-c.mid: Not a valid music file",
                            "-d.xm: Not a valid music file"));
    EXPECT_THAT(listing(BrowseMode::bam_music, "*.*m*"),
                testing::IsSupersetOf({"a.bam: ", "b.mid: b.mid is not a valid BAM file",
                                       "-c.mid: c.mid is not a valid BAM file"}));
    EXPECT_THAT(listing(BrowseMode::sound_effect),
                ElementsAre(mp3, "g.wav: ", "-f.ogg: File is too large (limit 500kB)"));
}

// b.slice, c.reld and slicetree_1.reld share an empty root name, so their different descriptions
// come from the file names. The refused pair fails at different points: y.reld starts with the
// RELD mark but cannot be loaded, while the empty z.reld has no mark at all.
TEST(BrowserModes, NameDocumentsByTheirRoot) {
    put_file("files/x.saves/x", "");
    put_document("files/0.rsav", "rsav");
    put_document("files/a.editor", "editor");
    put_document("files/b.slice", "");
    put_document("files/c.reld", "");
    put_document("files/d.reload", "zones");
    put_document("files/slicetree_1.reld", "");
    put_file("files/y.reld", "RELD, but cut off");
    put_file("files/z.reld", "");

    EXPECT_THAT(listing(BrowseMode::document),
                ElementsAre("x.saves: Subdirectory", "0.rsav: VELDTARN Save-game",
                            "a.editor: VELDTARN editor definition file", "b.slice: Saved slice collection",
                            "c.reld: RELOAD document", "d.reload: RELOAD document (zones)",
                            "slicetree_1.reld: Saved slice collection",
                            "-y.reld: Reload document not loadable.", "-z.reld: Has no RELOAD file header."));
}

// Runs browse_files() inside a game, and keeps what it gives back.
class Browser : public testing::Test {
protected:
    // Returns while the browser is still running, so that a test can send it keys. The lambda
    // therefore copies mode and mask, and the results go to members. An empty start is passed on
    // as it is, because browse_files() then keeps the place reached in browse_last_folder and not
    // in folder.
    void open(std::string_view start, BrowseMode mode = BrowseMode::game, std::string_view mask = "*.rpg") {
        folder = start.empty() ? "" : scratch_path(start);
        game.start([this, mode, mask] {
            int no_fade = 0;
            chosen = browse_files({.mode = mode, .mask = mask, .temp_folder = temp_folder}, folder, no_fade);
        });
    }

    bool cursor_is_on(std::string_view caption) const {
        const auto cursor = game.find(">");
        const auto line = game.find(caption);
        return cursor && line && line->y == cursor->y;
    }

    Play game{starter_game({"@"})};
    std::string folder;
    // A cancelled browser returns an empty string, so this start value tells it from one that has
    // not returned yet.
    std::string chosen = "nothing yet";
};

TEST_F(Browser, WalksIntoAndOutOfFolders) {
    put_game("top/inner/deep/x.rpgdir", "Buried", "Far down");
    open("top");
    EXPECT_TRUE(game.shows("Subdirectory")) << game.text();

    game.press({Key::enter, Key::space, Key::none});
    EXPECT_TRUE(game.shows("Far down")) << game.text();
    game.press({Key::backspace, Key::none});
    EXPECT_FALSE(game.shows("Buried"));

    // Two lines up from "deep" is the path entry of "top".
    game.press({Key::up, Key::up});
    EXPECT_TRUE(game.shows("Directory"));
    // F5 must leave the cursor where the three Enters after it still open inner, open deep and
    // choose the game.
    game.press({Key::enter, Key::f5, Key::enter, Key::enter, Key::enter});
    EXPECT_EQ(chosen, scratch_path("top/inner/deep/x.rpgdir"));
    EXPECT_EQ(folder, scratch_path("top/inner/deep/"));
    EXPECT_EQ(browse_last_folder, scratch_path() + "/");
}

TEST_F(Browser, StopsAtTheRootAndRemembersTheFolderWhenCancelled) {
    open("");
    // The presses have to outnumber the folders in the scratch path, so that the last ones are
    // made at the root and must change nothing.
    game.press(Key::backspace, 20);
    game.press(Key::escape);
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(folder, "");
    EXPECT_EQ(browse_last_folder, "/");

    open("gone/for/good");
    EXPECT_TRUE(game.shows("Directory")) << game.text();
    game.press(Key::home);
    EXPECT_TRUE(game.shows("Drive"));
    game.press({Key::enter, Key::escape});
    EXPECT_EQ(folder, "/");
}

TEST_F(Browser, FoldsThePathUpToTheDocumentsFolder) {
    put_file("before/My Documents/after/x", "");
    open("before/My Documents/after/");
    // Home goes to the drive, and one step down is already My Documents: the folders between the
    // two have no lines of their own.
    game.press({Key::home, Key::down});
    EXPECT_TRUE(game.shows("Directory")) << game.text();
    game.press({Key::enter, Key::escape});
    EXPECT_EQ(folder, scratch_path("before/My Documents/"));
}

TEST_F(Browser, JumpsToATypedInitialAndDescribesWhatItFindsAtOnce) {
    for (int i = 10; i < 40; ++i)
        put_game(fmt::format("many/{}.rpg", i), fmt::format("Filler {}", i));
    put_game("many/a.rpg", "Quest one", "The first");
    put_game("many/b.rpg", "quest two", "The second");
    open("many");

    // Q with Shift must not move the cursor. A plain Q finds titles in either case, moves on at
    // each press and starts over after the last match: first, second, first.
    game.press_with(Key::shift, Key::q);
    game.tick();
    EXPECT_TRUE(cursor_is_on("Filler 10")) << game.text();
    for (const char* description : {"The first", "The second", "The first"}) {
        game.press({Key::q, Key::none});
        EXPECT_TRUE(game.shows(description)) << game.text();
    }
    EXPECT_TRUE(cursor_is_on("Quest one"));

    // Seventeen lines are in view.
    game.press(Key::end);
    // The two quests sort last and take two of the 17 lines, which leaves 15 for the fillers 25 to
    // 39.
    EXPECT_TRUE(game.shows("Filler 25"));
    EXPECT_FALSE(game.shows("Filler 24"));
}

TEST_F(Browser, ShowsHiddenFilesOnRequestAndNeverReturnsARefusedOne) {
    put_file("songs/.secret.mid", "not MIDI");
    open("songs", BrowseMode::music);
    EXPECT_FALSE(game.shows(".secret.mid"));
    game.press_with(Key::ctrl, Key::h);
    EXPECT_TRUE(game.shows(".secret.mid")) << game.text();
    // Refused files come last, so End reaches this one. Enter on it must not end browse_files(),
    // and the game stays busy.
    game.press({Key::end, Key::enter, Key::none});
    EXPECT_TRUE(game.busy());
    EXPECT_TRUE(game.shows("Not a valid music file"));
}

TEST(BrowserPreview, PlaysAnEffectUntilTheCursorOrThePlayerLeaves) {
    // Fifty seconds of sound cannot run out during four key presses, so each silence below is the
    // work of the key before it.
    put_file("sounds/long.wav", wav_file(400000));
    Play game(starter_game({"@"}), {.audio = true});
    game.start([] {
        std::string folder = scratch_path("sounds");
        int no_fade = 0;
        browse_files({.mode = BrowseMode::sound_effect}, folder, no_fade);
    });
    for (const auto& [key, playing] : {std::pair{Key::none, true}, std::pair{Key::up, false},
                                       std::pair{Key::down, true}, std::pair{Key::escape, false}}) {
        game.press(key);
        EXPECT_EQ(sound_playing(0, SoundBy::slot), playing);
    }
}

// A screen opened in the middle of another's frame leaves that frame's timer running, so neither the help
// nor the help on help logs a frame that ended unbegun, and a run that went well leaves no log.
TEST(GameChoice, FadesInOffersHelpAndEndsTheProgramWhenCancelled) {
    for (const bool help_on_help : {false, true}) {
        Play game("", {.audio = true});
        EXPECT_EQ(fake_backend.palette, master_palette);
        EXPECT_TRUE(game.shows("VELDTARN wip 20110213 ")) << game.text();

        game.press(Key::f1);
        game.tick(30);
        EXPECT_TRUE(game.shows("Choosing a game")) << game.text();
        if (help_on_help) {
            game.press(Key::f1);
            game.tick(30);
            EXPECT_TRUE(game.shows("Reading help")) << game.text();
            game.press(Key::escape);
            game.tick(15);
        }
        game.press(Key::escape);
        game.tick();
        EXPECT_FALSE(game.exit_code());
        // Checked while the program still runs, since the log is gone after a good end.
        EXPECT_THAT(logged(), testing::Not(testing::HasSubstr("dowait called without setwait")));
        game.press(Key::escape);
        EXPECT_EQ(game.wait_for_exit(), 0);
        EXPECT_FALSE(name_is_taken(scratch_path("g_debug.txt"))) << logged();
    }
}

// Everything that the player caches by file name or by number differs with `variant`.
GameDef game_in_variant(int variant) {
    const std::string mark = variant == 0 ? "First" : "Second";
    // The person to talk to stands right of the hero in the first game and left of him in the
    // second, hence the different arrow keys given to tour().
    GameDef game = starter_game({variant == 0 ? "#@a~" : "a@#"});
    game.title = mark + " game";
    game.heroes[0].name = mark + " hero";
    game.items[0].name = mark;
    game.maps[0].name = mark + " map";
    game.maps[0].header[gmap_word::name_ticks] = 100;
    game.maps[0].npc_types[0].text_box =
        add(game.text_boxes, text_box_saying("${H0} and " + mark + " words"));
    game.tag_names[2] = mark + " tag";
    // Only the first game changes these, and the second keeps what starter_game() gave it. Any
    // text, color, tile or sprite left over from the first would therefore show in the second.
    if (variant == 0) {
        game.texts[global_text_table()[static_cast<int>(Text::quit_playing)].index] = "First quit";
        game.color_schemes[0].ui_colors[ui_color::text] = 99;
        game.color_schemes[0].palette[1] = rgb(1, 2, 3);
        std::ranges::reverse(game.tilesets[0].tiles);
        std::ranges::reverse(game.palettes[0].col);
        game.sprites[sprite_type::walkabout] = game.sprites[sprite_type::weapon];
    }
    return game;
}

// From the browser through a short game and back to the browser.
std::vector<WindowLook> tour(Play& game, Key initial, Key toward_npc) {
    // Seven looks are taken in a fixed order: map, F4, text box, Status, Equip, quit question,
    // browser. They are compared by index, so a new one changes the scene numbers.
    std::vector<WindowLook> looks;
    game.press({initial, Key::enter});
    game.tick(3);
    looks.push_back(window_look());
    // Each tour sets this tag, so the second game fails here unless the tags are cleared between
    // games.
    EXPECT_FALSE(tag_is_set(2));
    set_tag(2, true);

    game.press(Key::f4);
    looks.push_back(window_look());
    game.press({Key::f4, toward_npc, Key::enter});
    game.tick(10);
    EXPECT_TRUE(game.shows(" words")) << game.text();
    looks.push_back(window_look());
    EXPECT_TRUE(game.advance_text_box());

    game.press(Key::escape);
    for (const char* screen : {"Status", "Equip"}) {
        EXPECT_TRUE(game.choose(screen));
        game.tick();
        looks.push_back(window_look());
        game.press({Key::escape, Key::none});
    }
    EXPECT_TRUE(game.choose("Quit"));
    looks.push_back(window_look());
    game.hold(Key::left, 12);
    EXPECT_TRUE(game.wait_for_text("VELDTARN wip", 20)) << game.text();
    game.tick();
    looks.push_back(window_look());
    return looks;
}

TEST(GameChoice, LeavesNothingOfOneGameInTheNextOfTheSameShortName) {
    write_game(game_in_variant(0), "one.rpg");
    write_game(game_in_variant(1), "two.rpg");
    std::vector<WindowLook> played_alone;
    {
        // This Play ends with the block: the second game is pictured in a run that never loaded
        // the first.
        Play game("");
        played_alone = tour(game, Key::s, Key::left);
    }

    Play game("");
    const std::vector<WindowLook> first = tour(game, Key::f, Key::right);
    const std::vector<WindowLook> second = tour(game, Key::s, Key::left);
    // Scene 6, the browser, must look the same after both games, and scenes 0 to 5 must differ.
    // Without that check, two games that looked alike would match played_alone even if something
    // had been left over.
    for (int scene = 0; scene < size_of(second); ++scene) {
        EXPECT_TRUE(second[scene] == played_alone[scene]) << "scene " << scene;
        EXPECT_EQ(first[scene] == second[scene], scene == size_of(second) - 1) << "scene " << scene;
    }
}

} // namespace
