/*
 * Checks lump archives from both ends: files are packed, unpacked and indexed, and the results are
 * compared with bytes laid out by hand. Most archives come from entry(), which builds one record,
 * so a test can join records, cut them short or put damage between sound ones. Unpacking and
 * indexing judge damage differently: unpacking keeps what came before the bad entry, while
 * indexing gives no index at all. Messages are read back from the debug log, and take_log() also
 * empties it, so that the next check sees just its own lines.
 */
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/lump_archive.h"
#include "foundation/lump_index.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The name ends with a zero, then come four length bytes with the high word first and each word's
// low byte first. Just the low byte of the low word is filled in, so data must stay below 256
// bytes.
std::string entry(const std::string& name, const std::string& data) {
    return name + bytes({0, 0, 0, static_cast<int>(data.size()), 0}) + data;
}

} // namespace

TEST(LumpArchives, StoreUpperCaseNamesAndTheHighWordOfTheLengthFirst) {
    const std::string text(300, 't'), large(65'537, 'l');
    put_file("in/browse.txt", text);
    put_file("in/large", large);
    // The bad name and the missing file are logged and skipped; the call still succeeds with the
    // other two.
    ASSERT_TRUE(
        lumpfiles(std::vector<std::string>{"browse.txt", "bad name", "absent", "large"}, "a.rpg", "in/"));
    // 300 is 0x012C, so its high word is 0 and its low word is stored as 2C 01. 65537 has 1 in
    // both words, which shows their order.
    EXPECT_TRUE(file_content("a.rpg") ==
                "BROWSE.TXT" + bytes({0, 0, 0, 0x2C, 1}) + text + "LARGE" + bytes({0, 1, 0, 1, 0}) + large);
    EXPECT_EQ(take_log(), "lumpfiles: bad lump name 'BAD NAME'\r\nfailed to open in/ABSENT for lumping\r\n");

    // Unpacked names become lower case, yet a file already there under another case is overwritten
    // and keeps its spelling, so no second file "large" appears.
    put_file("out/LARGE", "stale");
    unlumpfile_all("a.rpg", "out");
    EXPECT_THAT(find_files("out", ""), ElementsAre("LARGE", "browse.txt"));
    EXPECT_EQ(file_content("out/browse.txt"), text);
    EXPECT_TRUE(file_content("out/LARGE") == large);
    EXPECT_TRUE(lump_find_in_file("a.rpg", "L*"));
    EXPECT_FALSE(lump_find_in_file("a.rpg", "absent"));
}

TEST(LumpArchives, StopAtTheFirstDamagedEntry) {
    // FF FF F8 FF reads as 0xFFFFFFF8, which is -8 as a signed number. The empty name and ".." get
    // past the name check and fail later, when the file is to be written.
    const std::pair<std::string, const char*> cases[] = {
        {entry(std::string(51, 'N'), "x"), "corrupt lump file a.rpg : lump name too long"},
        {entry("../UP", "x"), "corrupt lump file a.rpg : unallowable lump name '../up'"},
        {"BIG" + bytes({0, 1, 0, 0, 0}), "a.rpg: corrupt lump size 65536 exceeds source size "},
        {"NEG" + bytes({0, 0xFF, 0xFF, 0xF8, 0xFF}), "a.rpg: corrupt lump size -8 "},
        {entry("", "x"), "unlumpfile(a.rpg): out/ not writeable"},
        {entry("..", "x"), "unlumpfile(a.rpg): out/.. not writeable"}};
    // Fifty characters are the most that unpacking takes; the first case has 51.
    const std::string longest_name(50, 'n');
    makedir("out");
    for (const auto& [damage, message] : cases) {
        // The sound entry in front must come out, while AFTER, behind the damage, must not.
        put_file("a.rpg", entry(longest_name, "") + damage + entry("AFTER", "x"));
        unlumpfile_all("a.rpg", "out");
        EXPECT_THAT(take_log(), HasSubstr(message));
        EXPECT_THAT(find_files("out", ""), ElementsAre(longest_name));
    }

    // The whole entry has 3 + 5 + 4 = 12 bytes, so ten leave "ab" of the data. The file still gets
    // its stated length, filled up with zeros, and nothing is logged.
    put_file("a.rpg", entry("CUT", "abcd").substr(0, 10));
    unlumpfile_all("a.rpg", "out");
    EXPECT_EQ(file_content("out/cut"), bytes({'a', 'b', 0, 0}));

    put_file("a.rpg", entry("LAST", "x") + "\n");
    unlumpfile_all("a.rpg", "out");
    EXPECT_EQ(file_content("out/last"), "x");
    EXPECT_EQ(logged(), "");
}

TEST(LumpArchives, KeepTheFileThatWasThereWhenTheWriteFails) {
    const std::string data(200, 'n');
    put_file("a.rpg", entry("ONE", data));
    put_file("out/one", "old");
    {
        // The limit must end with this block, or the second unpacking would fail as well.
        const FileSizeLimit full_disk(100);
        unlumpfile_all("a.rpg", "out");
    }
    EXPECT_EQ(file_content("out/one"), "old");
    EXPECT_EQ(logged(), "unlumpfile(a.rpg): out/one not writeable\r\n");
    unlumpfile_all("a.rpg", "out");
    EXPECT_TRUE(file_content("out/one") == data);
}

TEST(LumpArchives, GiveUpOneLumpFromAnArchiveOrAFolder) {
    put_file("a.rpg", entry("ONE", "first") + entry("ONE", "second"));
    put_file("a.rpgdir/TWO", "loose");
    // This file exists so that "../secret" is refused for its name; a lump that is merely absent
    // logs nothing, as "absent" shows.
    put_file("secret", "");
    makedir("out");
    lump_extract_to("a.rpg", "one", "out");
    lump_extract_to("a.rpgdir", "two", "out");
    lump_extract_to("a.rpgdir", "absent", "out");
    EXPECT_EQ(file_content("out/one") + file_content("out/two"), "firstloose");
    EXPECT_EQ(logged(), "");

    lump_extract_to("a.rpgdir", "../secret", "out/");
    EXPECT_THAT(logged(), HasSubstr("unallowable lump name '../secret'"));
}

TEST(LumpNames, MatchPatterns) {
    // An empty pattern matches any name. A star at the end may stand for nothing, but one before
    // other characters must take at least one, so "a*b" does not match "ab". "a.b.b" shows that a
    // star may have to reach past the first possible end.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"ab", "", true},         {"ab", "ab*", true},      {"axb", "a*b", true}, {"ab", "a*b", false},
        {"x.gen", "*.gen", true}, {".gen", "*.gen", false}, {"abc", "a?c", true}, {"abc", "ab", false},
        {"a.b.b", "*.b", true},   {"a.b.c", "*.b", false},  {"ab", "abc", false}};
    for (const auto& [name, pattern, matches] : cases)
        EXPECT_EQ(lumpname_match(name, pattern), matches) << name << ' ' << pattern;
}

TEST(LumpLists, PutWhatTheBrowserReadsFirst) {
    // The .TMP name is dropped whatever its case, and the rest do not keep their order: "a" goes
    // from first to last.
    std::vector<std::string> names{"a", "x.TMP", "archinym.lmp", "b", "browse.txt"};
    lumplist_order(names);
    EXPECT_THAT(names, ElementsAre("browse.txt", "archinym.lmp", "b", "a"));
    names = {"archinym.lmp"};
    lumplist_order(names);
    EXPECT_THAT(names, ElementsAre("archinym.lmp"));
}

TEST(LumpIndex, ReadsLumpsInPlaceAndAsStreams) {
    put_file("a.rpg", entry("ONE", "0123456789") + entry("TWO", "xy"));
    const auto index = indexlumpfile("a.rpg", true);
    ASSERT_TRUE(index);
    EXPECT_EQ(lumpindex_find(*index, "ONE"), nullptr);

    auto stream = lumprw_open(*lumpindex_find(*index, "one"));
    char buffer[16] = {};
    // Ten bytes hold two whole items of four, hence 2, but the remaining two bytes are read too
    // and the position moves to 10. That is why going back 3 gives 7.
    EXPECT_EQ(lumprw_read(*stream, buffer, 4, 3), 2);
    EXPECT_STREQ(buffer, "0123456789");
    EXPECT_EQ(lumprw_seek(*stream, -3, SeekFrom::current), 7);
    EXPECT_EQ(lumprw_seek(*stream, 10, SeekFrom::end), 10);
    lumprw_close(std::move(stream));

    LumpIndex_debug(*index);
    // Positions count from 1: the first header takes 8 bytes, so its data is at 9, and the second
    // is at 8 + 10 + 8 + 1 = 27.
    EXPECT_THAT(logged(), HasSubstr("one\r\n  at 9 len 10\r\ntwo\r\n  at 27 len 2\r\n====="));

    temp_folder = scratch_path("temp/");
    // The copy is a real file in temp_folder that lasts until the lump is closed.
    Lump* copy = lump_asfilelump(*lumpindex_find(*index, "two"));
    ASSERT_THAT(find_files("temp", "*_two"), testing::SizeIs(1));
    lump_close(*copy);
    EXPECT_THAT(find_files("temp", ""), IsEmpty());
}

TEST(LumpIndex, CopiesTheLumpsOfAFolderButNeverOutOfTheTarget) {
    put_file("game/one", "data");
    makedir("out");
    const auto folder = lumpindex_fromfolder("game/");
    Lump* lump = lumpindex_find(*folder, "one");
    EXPECT_TRUE(lump_writetofile(lump, "out/"));
    EXPECT_EQ(file_content("out/one"), "data");

    char buffer[3] = {};
    lump_open(*lump);
    // The 2 is where reading starts, so "data" gives its last two bytes; the third zero of the
    // buffer ends the string.
    EXPECT_EQ(lump_read(lump, 2, buffer), 2);
    EXPECT_STREQ(buffer, "ta");
    lump_close(*lump);

    put_file("a.rpg", entry("../UP", "x"));
    // Indexing accepts the name "../UP"; it is the writing that refuses it.
    const auto archive = indexlumpfile("a.rpg", true);
    EXPECT_FALSE(lump_writetofile(archive->lumps[0].get(), "out/"));
    EXPECT_FALSE(file_exists("up"));
}

TEST(LumpIndex, RefusesADamagedArchiveWhole) {
    // The index is stricter than unpacking: it refuses a name of 50 characters and an entry whose
    // data is cut off.
    const std::pair<std::string, const char*> cases[] = {
        {"", "corrupt lump file a.rpg : garbage"},
        {entry(std::string(50, 'N'), "x"), "lump name too long"},
        {entry("CUT", "abcd").substr(0, 10), "corrupt lump size 4 exceeds source size 10"},
        {"NEG" + bytes({0, 0xFF, 0xFF, 0xF8, 0xFF}), "corrupt lump size -8"}};
    for (const auto& [content, message] : cases) {
        put_file("a.rpg", content);
        EXPECT_FALSE(indexlumpfile("a.rpg", false));
        EXPECT_THAT(take_log(), HasSubstr(message));
    }
}
