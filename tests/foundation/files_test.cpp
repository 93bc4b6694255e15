/*
 * Checks the file, path and binary-field helpers by running them on real files and then reading
 * the bytes, the folder listing or the log they leave. Bare names and scratch_path() names lead to
 * the same working folder, so a test may write through one and check through the other. The log is
 * shared by the calls within a test: take_log() empties it, so a later exact comparison sees just
 * the messages since then. A full disk is played by a FileSizeLimit, which holds until its block
 * ends, so statements after the block write freely again.
 */
#include "foundation/binary_file.h"
#include "foundation/bit_arrays.h"
#include "foundation/bsave.h"
#include "foundation/buffered_file.h"
#include "foundation/files.h"
#include "foundation/folder_copy.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/random.h"
#include "foundation/records.h"
#include "support/process_io.h"
#include "support/scratch.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(Paths, ComeApartAtSlashesAndDots) {
    struct Case {
        const char *path, *filename, *folder, *stem, *extension;
    };
    // The dots that must not count as extensions: one in a folder's name, one that starts a
    // filename, and one with nothing after it. A path that ends in a slash is its own folder, yet
    // still names its last part.
    const Case cases[] = {{"/games/hero.rpg", "hero.rpg", "/games", "/games/hero", "rpg"},
                          {"/my.games/hero/", "hero", "/my.games/hero", "/my.games/hero/", ""},
                          {"/games/.saves", ".saves", "/games", "/games/.saves", ""},
                          {"hero.", "hero.", "", "hero", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(path_filename(c.path), c.filename);
        EXPECT_EQ(path_without_filename(c.path), c.folder);
        EXPECT_EQ(path_without_extension(c.path), c.stem);
        EXPECT_EQ(path_extension(c.path), c.extension);
    }
    EXPECT_EQ(path_without_separator("/x.rpgdir/./"), "/x.rpgdir");
    EXPECT_EQ(path_without_separator("/"), "/");
    // The ".." cancels c and leaves /a/b, of which 1 keeps just /a/. With 5, more than the two
    // parts of a/b, nothing goes but the last slash.
    EXPECT_EQ(path_collapse_dots("/a/b/c/.././", 1), "/a/");
    EXPECT_EQ(path_collapse_dots("a/b/", 5), "a/b");
}

TEST(Files, AreFoundAndWrittenWhateverTheCaseOfTheirNames) {
    put_file("Game/ATTACK.BIN", "old");
    EXPECT_EQ(read_whole_file("game/attack.bin"), "old");
    // The write must land in the file that exists under another case. Had it made a second file,
    // the listing below would show two names.
    EXPECT_TRUE(write_whole_file(scratch_path("GAME/attack.bin"), "new"));
    EXPECT_THAT(find_files("game", ""), ElementsAre("ATTACK.BIN"));
    EXPECT_EQ(file_content("Game/ATTACK.BIN"), "new");

    // Now two names differ only in case, and the exact spelling has to win over the other match.
    put_file("Game/attack.bin", "exact");
    EXPECT_EQ(read_whole_file("Game/attack.bin"), "exact");
    EXPECT_FALSE(file_exists("Game"));
    EXPECT_FALSE(file_can_write("Game"));
    // Asking whether a missing file can be written creates it, as the next line shows, so the
    // question is not free of side effects.
    EXPECT_TRUE(file_can_write("made"));
    EXPECT_TRUE(file_exists("made"));
}

TEST(Files, AreListedSortedByMask) {
    for (const char* name : {"d/b.RPG", "d/a.rpg", "d/plain", "d/.hidden", "d/sub.rpg/x"})
        put_file(name, "");
    // The mask ignores case, and sub.rpg fits it too but is a folder, so it stays out of a listing
    // of files.
    EXPECT_THAT(find_files("d", "*.rpg"), ElementsAre("a.rpg", "b.RPG"));
    // "*.*" also takes a name without a dot, such as plain. The last argument is what lets .hidden
    // in.
    EXPECT_THAT(find_files("d/", "*.*", Listing::files, true),
                ElementsAre(".hidden", "a.rpg", "b.RPG", "plain"));
    EXPECT_THAT(find_files("d", "", Listing::folders), ElementsAre("sub.rpg"));
    EXPECT_THAT(find_files("", "*.*"), IsEmpty());

    // Only the files directly in the folder go. The subfolder stays with its content, so the final
    // rmdir fails and is logged.
    kill_folder("d");
    EXPECT_THAT(find_files("d", "", Listing::files, true), IsEmpty());
    EXPECT_TRUE(file_exists("d/sub.rpg/x"));
    EXPECT_THAT(logged(), HasSubstr("Could not rmdir(d): "));
}

TEST(Files, KeepTheirOldContentWhenAWriteFails) {
    put_file("d/target", "precious");
    // This name looks like a temporary file of the target, but it belongs to somebody else: no
    // write may use it or clean it away.
    put_file("d/target.tmp", "no draft");
    put_file("big", std::string(5000, 'x'));
    {
        // Both the 2000 bytes written and the 5000 copied pass this limit, so each fails partway,
        // after some bytes could already have been stored.
        const FileSizeLimit full_disk(1000);
        EXPECT_FALSE(write_whole_file("d/target", std::string(2000, 'x')));
        EXPECT_FALSE(copy_file_writable("big", "d/target"));
    }
    EXPECT_FALSE(copy_file_writable("missing", "d/target"));
    EXPECT_EQ(file_content("d/target"), "precious");
    EXPECT_THAT(logged(), HasSubstr("Could not copy(big, d/target): File too large"));
    EXPECT_TRUE(write_whole_file("d/target", "new"));
    EXPECT_EQ(file_content("d/target"), "new");
    EXPECT_EQ(file_content("d/target.tmp"), "no draft");
    // A draft left by one of the failed writes would show up here as a third name.
    EXPECT_THAT(find_files("d", ""), ElementsAre("target", "target.tmp"));
}

// A draft's name is longer than its target's, which may be as long as a file name can be. A killed run's
// draft of such a target goes with the next lasting write all the same.
TEST(Files, AreRewrittenWhateverTheLengthOfTheirNames) {
    const std::string extension = ".rpg";
    const std::string two_bytes = "\u00e9";
    // The single leading byte gives the stem an odd length. With a NAME_MAX of 255 it grows 1, 3,
    // 5 up to 251, and the four bytes of the extension make exactly 255. Every two-byte character
    // then starts at an odd offset, so a cut at an even offset above zero would split one.
    std::string accented = "n";
    while (accented.size() + two_bytes.size() + extension.size() <= NAME_MAX)
        accented += two_bytes;
    constexpr std::size_t short_enough = 200;
    constexpr std::size_t long_for_a_draft = 230;
    for (const std::string& stem : {std::string(short_enough, 'n'), std::string(long_for_a_draft, 'n'),
                                    std::string(NAME_MAX - extension.size(), 'n'), accented}) {
        const std::string name = stem + extension;
        SCOPED_TRACE(fmt::format("a name of {} bytes", name.size()));
        const std::string target = path_join("long", name);
        put_file(target, "old");
        std::vector<std::string> while_written;
        // The listing is taken inside the callback because the draft exists only until
        // rewrite_file() puts it in the target's place.
        const auto write = [&](File& out) {
            while_written = find_files("long", "");
            out.write("new");
            return true;
        };
        ASSERT_TRUE(rewrite_file(target, write, FileLife::lasting)) << errno_text();
        EXPECT_EQ(file_content(target), "new");
        ASSERT_EQ(while_written.size(), 2U);
        const std::string draft = while_written[0] == name ? while_written[1] : while_written[0];
        EXPECT_LE(draft.size(), std::size_t{NAME_MAX});
        // Its name begins with the target's, cut before a whole character.
        const std::string kept = draft.substr(0, draft.find('.'));
        EXPECT_TRUE(name.starts_with(kept)) << draft;
        constexpr unsigned char continuation_mask = 0xc0;
        constexpr unsigned char continuation = 0x80;
        // The first byte left out must not have the form 10xxxxxx, which in UTF-8 continues a
        // character; if it did, the cut would have split one.
        EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & continuation_mask, continuation) << draft;
        // Stands in for a killed run's leftover, under a draft name that was really used for this
        // target.
        put_file(path_join("long", draft), "unfinished");
        EXPECT_TRUE(write_whole_file(target, "newer", FileLife::lasting)) << errno_text();
        EXPECT_EQ(file_content(target), "newer");
        EXPECT_THAT(find_files("long", ""), ElementsAre(name));
        // The next name shares this folder, and the count of two names above holds only if nothing
        // remains.
        delete_file_checked(target);
    }
}

// A damaged disk or a stranger's folder can leave a file of gigabytes that holds almost nothing.
TEST(Copies, KeepTheHolesOfASparseFile) {
    constexpr off_t size = off_t{4} << 30;
    // The last piece ends exactly at the file's size, and the middle one starts at 2 GiB, an
    // offset that a signed 32-bit number cannot hold.
    const std::pair<off_t, std::string> pieces[] = {{0, "start"}, {size / 2, "middle"}, {size - 3, "end"}};
    put_file("sparse", "");
    ASSERT_EQ(truncate("sparse", size), 0);
    {
        // Opening for output alone would truncate the file and lose the size just set; in and out
        // together keep it.
        std::fstream file("sparse", std::ios::in | std::ios::out | std::ios::binary);
        for (const auto& [offset, data] : pieces)
            file.seekp(offset).write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    ASSERT_TRUE(copy_file_writable("sparse", "copy"));
    struct stat copy {};
    ASSERT_EQ(stat("copy", &copy), 0);
    EXPECT_EQ(copy.st_size, size);
    // st_blocks counts units of 512 bytes, so one MiB is 2048 of them: ample for three short
    // pieces, and far below the 4 GiB that filled holes would take.
    constexpr off_t most_blocks_used = (off_t{1} << 20) / 512;
    EXPECT_LT(copy.st_blocks, most_blocks_used);
    File read_back("copy", FileMode::read);
    for (const auto& [offset, data] : pieces) {
        read_back.seek(offset);
        EXPECT_EQ(read_back.read_bytes(data.size()), data) << offset;
    }
    read_back.seek(size / 4);
    EXPECT_EQ(read_back.read_bytes(4), std::string(4, '\0'));
}

// A full disk must not cost the time that reading the rest of a huge file takes.
TEST(Copies, StopAtTheFirstFailedWrite) {
    constexpr int megabyte = 1 << 20;
    put_file("data", std::string(8 * megabyte, 'x'));
    put_file("target", "precious");
    const std::optional<std::int64_t> read_before = bytes_read_so_far();
    ASSERT_TRUE(read_before);
    {
        const FileSizeLimit full_disk(megabyte);
        EXPECT_FALSE(copy_file_writable("data", "target"));
    }
    // The first write past one MiB fails, so under two MiB may have been read. Reading on to the
    // end would make it eight.
    EXPECT_LT(*bytes_read_so_far() - *read_before, 2 * megabyte);
    EXPECT_EQ(file_content("target"), "precious");
    EXPECT_THAT(logged(), HasSubstr("Could not copy(data, target): File too large"));
    EXPECT_THAT(find_files(scratch_path(), "target*"), ElementsAre("target"));
}

// A game made where names keep their case may hold two that differ only in it; the copy must hold both.
TEST(Copies, OfAFolderKeepFilesWhoseNamesDifferOnlyInCase) {
    const FolderContent game = {{"A.DAT", "upper"}, {"a.dat", "lower"}, {"b.dat", "other"}};
    put_folder_content(scratch_path("game"), game);
    ASSERT_TRUE(makedir(scratch_path("copy")));
    EXPECT_EQ(copy_folder_snapshot(scratch_path("game"), scratch_path("copy")).outcome, CopyOutcome::copied);
    EXPECT_TRUE(folder_content(scratch_path("copy")) == game);
}

TEST(Folders, AreMadeWithTheirParentsAndProbedWithoutATrace) {
    // makedir() makes one level only, and the parent "a" is missing here.
    EXPECT_FALSE(makedir("a/b"));
    EXPECT_THAT(logged(), HasSubstr("Could not mkdir(a/b): "));
    EXPECT_FALSE(folder_is_writable("a/b"));
    EXPECT_TRUE(makedir_with_parents("a/b/"));
    EXPECT_TRUE(folder_is_writable("a/b"));
    EXPECT_THAT(find_files("a/b", ""), IsEmpty());
    EXPECT_FALSE(folder_is_writable("/proc"));
    EXPECT_FALSE(folder_is_writable(""));
}

// Anyone who can write to a shared folder can take every probe name that can be foreseen. The probe then
// goes on under one that nobody can, unless the program has been asked to end.
TEST(Folders, WhoseEveryForeseeableProbeNameIsTakenStillTakeNewFiles) {
    const std::string shared = scratch_path("shared");
    take_every_probe_name(shared);
    const std::size_t taken = find_files(shared, "*.tmp").size();
    for (const bool ending : {false, true}) {
        SCOPED_TRACE(ending ? "asked to end" : "not asked to end");
        // The probe runs in a child so that the alarm and the raised signal cannot end the test
        // program itself.
        const pid_t probe = fork();
        if (probe == 0) {
            // A probe that never ends is stopped here.
            constexpr unsigned patience_seconds = 10;
            alarm(patience_seconds);
            if (ending) {
                // The handler must be in place before the signal is raised, or SIGTERM would
                // simply kill the child.
                catch_termination_signals();
                std::raise(SIGTERM);
            }
            const bool writable = folder_is_writable(shared) && folder_takes_new_files(shared);
            // Success means writable when not asked to end, and not writable when asked. _Exit
            // keeps the child from running the rest of the tests.
            std::_Exit(writable != ending ? EXIT_SUCCESS : EXIT_FAILURE);
        }
        int status = 0;
        ASSERT_EQ(waitpid(probe, &status, 0), probe);
        // A child stopped by the alarm died of a signal, so it did not exit and fails here.
        ASSERT_TRUE(WIFEXITED(status)) << "still probing after ten seconds";
        EXPECT_EQ(WEXITSTATUS(status), EXIT_SUCCESS) << (ending ? "taken for writable" : "not writable");
        EXPECT_EQ(find_files(shared, "*.tmp").size(), taken);
    }
}

TEST(Files, TellTheirSizeInWords) {
    // Bytes are kept up to and including 1024. Above that, small values get one decimal and larger
    // ones none: 150000 / 1024 is 146.48, shown as 146 KB.
    const std::pair<int, const char*> cases[] = {
        {500, "500 B"}, {1024, "1024 B"}, {2048, "2.0 KB"}, {150'000, "146 KB"}, {5 << 20, "5.0 MB"}};
    for (const auto& [size, text] : cases) {
        put_file("f", std::string(size, 'x'));
        EXPECT_EQ(filesize_text("f"), text);
    }
    EXPECT_EQ(filesize_text("missing"), "N/A");
}

TEST(Fields, AreLittleEndianAtPositionsCountedFromOne) {
    File file("f", FileMode::create);
    // Position 3 is the third byte, so two zero bytes come first. 70000 keeps its low 16 bits:
    // 70000 - 65536 = 4464 = 0x1170, stored as 70 11.
    writeshort(file, 3, 70'000);
    writebytestring(file, 4, "abcdef");
    // The length word says 1, but three words are always taken up, the unused two as zeros: 2 + 6
    // bytes, which bring the file to 18.
    writewordstring(file, 3, "\xE9");
    // A position before the start writes nothing; the bytes compared below show no trace of the 1.
    writeshort(file, -2, 1);
    EXPECT_EQ(readshort(file, 3), 4464);
    EXPECT_EQ(readbytestring(file, 4), "abcd");
    EXPECT_EQ(readwordstring(file, 3), "\xE9");
    EXPECT_EQ(readshort(file), 0);
    ASSERT_TRUE(file.close());
    EXPECT_EQ(file_content("f"),
              bytes({0, 0, 0x70, 0x11, 4, 0, 'a', 'b', 'c', 'd', 1, 0, 0xE9, 0, 0, 0, 0, 0}));

    EXPECT_EQ(readshort_at("missing", 1), 0);
    writeshort_at("no/folder", 1, 5);
    EXPECT_THAT(logged(), HasSubstr("no/folder"));
}

TEST(Records, LieAtTheirNumberTimesTheirSize) {
    ASSERT_TRUE(storerecord_file(std::array{1, -1, 65535, 70'000}, "r", 4, 5));
    // Record 5 of four 2-byte words starts at 5 * 4 * 2 = 40, and the gap before it reads as
    // zeros. 65535 comes back as -1 because words are signed.
    EXPECT_EQ(file_content("r"), std::string(40, '\0') + word_bytes({1, -1, -1, 4464}));

    std::array words{9, 9, 9, 9, 9};
    EXPECT_TRUE(loadrecord_file(words, "r", 4, 5));
    EXPECT_THAT(words, ElementsAre(1, -1, -1, 4464, 9));
    // The file is 48 bytes long, so record 6 would start right at its end. The last number times 8
    // overflows 32 bits. An absent record leaves the array alone and logs nothing, whereas a
    // missing file, below, zeroes the record's four words and logs.
    for (const int absent : {6, -2, 2'000'000'000})
        EXPECT_FALSE(loadrecord_file(words, "r", 4, absent));
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(logged(), "");

    EXPECT_FALSE(loadrecord_file(words, "missing", 4, 2));
    EXPECT_THAT(words, ElementsAre(0, 0, 0, 0, 9));
    EXPECT_EQ(take_log(), "File not found loading record 2 from missing\r\n");

    // Record 1 of twelve words covers bytes 24 to 47, so it is all there. The array takes what it
    // can hold, and the shortfall is only logged.
    EXPECT_TRUE(loadrecord_file(words, "r", 12, 1));
    EXPECT_EQ(take_log(), "loadrecord: 12 ints will not fit in 5 element array\r\n");
}

TEST(BufferedFile, MatchesAStringThroughAnyMixOfWritesAndPatches) {
    BufferedFile out("f");
    std::string model;
    for (int round = 0; round < 2000; ++round) {
        // Every third round steps back, by a little in odd rounds and by up to about 150000 bytes
        // in even ones, so patches fall both near the end and far behind it.
        const int back = round % 3 == 0 ? random_below(round % 2 ? 100 : 150'000) : 0;
        const int at = std::max(static_cast<int>(model.size()) - back, 0);
        const std::string data(1 + random_below(round % 50 == 0 ? 140'000 : 300), static_cast<char>(round));
        bufferedfile_seek(out, at);
        if (round % 7 == 0)
            for (const char c : data)
                bufferedfile_putbyte(out, c);
        else
            bufferedfile_write(out, data);
        // replace() overwrites what is there and appends what runs past the end, just as a write
        // into a file does.
        model.replace(at, data.size(), data);
    }
    ASSERT_TRUE(bufferedfile_close(out));
    EXPECT_TRUE(file_content("f") == model);
}

TEST(BufferedFile, ReportsAFailedWriteWhenItCloses) {
    const FileSizeLimit full_disk(100);
    BufferedFile out("f");
    bufferedfile_write(out, std::string(200, 'x'));
    // The write itself reports nothing, so the result of closing is where a caller learns that
    // data was lost.
    EXPECT_FALSE(bufferedfile_close(out));
}

TEST(Bsave, StoresAHeaderAndSignedWords) {
    std::vector<int> words(361, -2), loaded(361);
    ASSERT_TRUE(bsave_format_save("f", words, 722));
    EXPECT_EQ(file_content("f").size(), 729U);
    // The header is seven bytes, and its last two hold the length: 722 is 0x02D2, stored as D2 02.
    // With 361 words of two bytes that makes 729. The first word, -2, follows as FE FF.
    EXPECT_TRUE(file_content("f").starts_with(bytes({0xFD, 0x99, 0x99, 0, 0, 0xD2, 0x02, 0xFE, 0xFF})));
    bsave_format_load("f", loaded, "");
    EXPECT_EQ(loaded, words);

    // An odd length of 5 cuts the third word in half, and only the low byte of 0x403 is stored.
    bsave_format_save("odd", std::array{1, 2, 0x403}, 5);
    EXPECT_EQ(file_content("odd").substr(5), bytes({5, 0, 1, 0, 2, 0, 3}));

    // The header promises 40000 bytes but one word follows. That word is loaded and the rest of
    // the array zeroed, replacing the -2 that the first load left there.
    put_file("long", bsave_header(40'000) + word_bytes({8}));
    bsave_format_load("long", loaded, "");
    EXPECT_EQ(loaded[0], 8);
    EXPECT_EQ(loaded[360], 0);

    put_file("foreign", "not that layout");
    // The load ends the process, so it runs in a child of its own; the line it logs is still there
    // to read afterwards.
    EXPECT_EXIT(bsave_format_load("foreign", loaded, "data missing"), testing::ExitedWithCode(1), "");
    EXPECT_EQ(logged(), "error: data missing\r\n");
}

TEST(BitArrays, HoldSixteenBitsToAWordAndRefuseTheRest) {
    std::array words{0, 0};
    // Bit 31 counted from word 0 is bit 15 of word 1, since 31 = 16 + 15.
    setbit(words, 0, 31, true);
    EXPECT_THAT(words, ElementsAre(0, 0x8000));
    EXPECT_TRUE(readbit_flag(words, 15, 1));
    setbit(words, 0, -1, true);
    EXPECT_FALSE(readbit(words, 1, 16));
    EXPECT_EQ(take_log(), "setbit overflow: ub 1, w 0, b -1, v 1\r\nreadbit overflow: ub 1, w 1, b 16\r\n");

    words = {0x1122, 0x3344};
    // Byte 1 is the high half of word 0, so 0x1122 becomes 0xC122, kept as a negative number. B
    // goes into the low half of word 1 and clears its high half. The literal is in two parts
    // because B is a hex digit and would otherwise join the escape.
    string_to_array16("\xC1"
                      "B",
                      words, 1);
    EXPECT_THAT(words, ElementsAre(0xC122 - 0x10000, 'B'));
    // Four bytes from byte 1 run one past the two words, and the byte beyond reads as zero.
    EXPECT_EQ(array16_to_string(words, 1, 4), bytes({0xC1, 'B', 0, 0}));
    // Only the low byte of 0x101 is stored, and the word comes out as the positive 0xC101, not
    // negative as string_to_array16() left it.
    poke8bit(words, 0, 0x101);
    EXPECT_EQ(words[0], 0xC101);
    EXPECT_EQ(take_log(), "Warning: 257 is not an 8-bit number. Discarding bits: 256\r\n");
    string_to_array16("\xE9", words, 2);
    EXPECT_EQ(words[1], 0xE9);
}
