// An author's own game folder, which an upgrade changes for good: whatever stops the program, a second
// player or a hostile folder, the game afterwards is as one whole upgrade leaves it.
#include "foundation/files.h"
#include "foundation/folder_lock.h"
#include "foundation/folder_transaction.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "gamedata/general_data.h"
#include "gamedata/lump_paths.h"
#include "support/disk_faults.h"
#include "support/fake_backend.h"
#include "support/old_game.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/hero_movement.h"
#include "world/party.h"
#include "world/working_files.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;
using testing::Not;

namespace {

// Version 7 needs only its number bumped and the newer lumps added; version 1 goes through every step.
std::string old_game_folder(int version) {
    open_old_game(std::min(version, 5));
    if (version > 5) {
        std::string gen = file_content(game_lump(".gen"));
        gen.replace(7 + 2 * gen_word::format_version, 2, word_bytes({version}));
        put_file(game_lump(".gen"), gen);
    }
    put_file(working_lump("archinym.lmp"), "old\r\n");
    // One walkabout of 8 frames of 20x20, two pixels a byte, for the hero to be drawn.
    put_file(game_lump(".pt4"), std::string(8 * 20 * 20 / 2, '\x12'));
    return working_folder;
}

void make_afresh(const std::string& folder, int version) {
    put_folder_content(folder, {});
    old_game_folder(version);
}

// What a child counts of the changes that it makes to the disk, and shows its parent in shared memory. Two
// children at once share it too, so each counts in its own memory first.
enum class CopiedState { none, old, upgraded, mixed };

struct Counters {
    int changes = 0;
    int journal_gone_at = 0; // the first change after which the journal was not there
    CopiedState copied = CopiedState::none;
};
// One for each of two children that run at once.
constexpr int counter_slots = 2;
Counters* counters = nullptr;
int counter_slot = 0;
Counters counted;
int kill_point = 0;
std::string watched_journal;

// How long each change to the disk takes: a slow disk, over which two runs overlap.
int change_delay_us = 0;

// The two states of the game, one of which its copy must be.
const FolderContent* old_state = nullptr;
const FolderContent* upgraded_state = nullptr;

// Once the working folder has been copied, and before its upgrade changes it.
void look_at_the_copy() {
    if (counted.copied != CopiedState::none || game_base.empty() || is_unpacked_game || !old_state)
        return;
    const FolderContent copy = folder_content(working_folder);
    counted.copied = copy == *old_state        ? CopiedState::old
                     : copy == *upgraded_state ? CopiedState::upgraded
                                               : CopiedState::mixed;
}

void count_change() {
    ++counted.changes;
    if (counted.journal_gone_at == 0 && !name_is_taken(watched_journal))
        counted.journal_gone_at = counted.changes;
    look_at_the_copy();
    counters[counter_slot] = counted;
    if (counted.changes == kill_point)
        raise(SIGKILL);
    if (change_delay_us > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(change_delay_us));
}

struct PlayerRun {
    bool killed = false;
    bool walked = false; // the game came to its map, and the hero took a step
    int changes = 0;
    CopiedState copied = CopiedState::none;
};

struct PlayerPlan {
    int kill_at = 0; // before the n-th change to the disk; 0: never
    bool locks_fail = false;
    int change_delay_us = 0;
    int counter_slot = 0;
};

// A second player waits for the first one's upgrade, which takes real time, not the test's.
void wait_for_the_folder(Play& game) {
    constexpr int longest_wait_ms = 60'000;
    std::ignore = game.wait_until(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return !game_base.empty();
        },
        longest_wait_ms);
}

pid_t start_player(const std::string& folder, const PlayerPlan& plan) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child != 0)
        return child;
    counted = {};
    counter_slot = plan.counter_slot;
    counters[counter_slot] = counted;
    kill_point = plan.kill_at;
    change_delay_us = plan.change_delay_us;
    watched_journal = path_join(folder, journal_name);
    at_file_change = count_change;
    std::optional<DiskFault> no_locks;
    if (plan.locks_fail)
        no_locks.emplace(DiskFaultPlan{.call = FileCall::flock, .path_part = folder, .error = ENOLCK});
    bool walked = false;
    {
        Play game(folder);
        wait_for_the_folder(game);
        // Past the title, the load menu and whatever the old data shows first.
        for (int press = 0; press < 4 && !walked; ++press) {
            game.press(Key::enter);
            const MapPoint start = leader_position();
            game.walk(Key::right);
            walked = party_slots[0] != 0 && leader_position() != start;
        }
    }
    constexpr int stood_still = 3;
    std::_Exit(walked ? 0 : stood_still);
}

PlayerRun finish_player(pid_t child, int slot = 0) {
    int status = 0;
    waitpid(child, &status, 0);
    return {.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
            .walked = WIFEXITED(status) && WEXITSTATUS(status) == 0,
            .changes = counters[slot].changes,
            .copied = counters[slot].copied};
}

// Plays the game in a child process, which is killed just before its n-th change to the disk (0: never).
PlayerRun play(const std::string& folder, int kill_at = 0) {
    return finish_player(start_player(folder, {.kill_at = kill_at}));
}

class GameFolder : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        counters = static_cast<Counters*>(mmap(nullptr, sizeof(Counters) * counter_slots,
                                               PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        folder_ = old_game_folder(GetParam());
        original_ = folder_content(folder_);
        const PlayerRun run = play(folder_);
        ASSERT_TRUE(run.walked);
        changes_ = run.changes;
        upgraded_ = folder_content(folder_);
        ASSERT_NE(upgraded_, original_);
        make_afresh(folder_, GetParam());
        ASSERT_EQ(folder_content(folder_), original_);
    }

    std::string folder_;
    int changes_ = 0; // by a whole run, from its start to its end
    FolderContent original_;
    FolderContent upgraded_;
};

INSTANTIATE_TEST_SUITE_P(, GameFolder, testing::Values(7, 1));

bool every_kill_point() {
    return environment_value("VELDTARN_KILL_POINTS").starts_with("all");
}

// VELDTARN_KILL_POINTS=all:K/N tries only the points of one share of N, the K-th from 0, so that N runs side
// by side walk every point.
struct KillShare {
    int index = 0;
    int count = 1;
};

KillShare kill_share() {
    const std::string setting = environment_value("VELDTARN_KILL_POINTS");
    const std::size_t colon = setting.find(':');
    const std::size_t slash = setting.find('/');
    if (colon == std::string::npos || slash == std::string::npos || slash < colon)
        return {};
    const KillShare share{std::stoi(setting.substr(colon + 1, slash - colon - 1)),
                          std::stoi(setting.substr(slash + 1))};
    return share.count > 0 && share.index >= 0 && share.index < share.count ? share : KillShare{};
}

int lines_of(const FolderContent& files, const std::string& name) {
    return files.contains(name) ? static_cast<int>(std::ranges::count(files.at(name), '\n')) : 0;
}

// The start after a kill is killed in its turn, at each of the changes that undoing the journal takes, and
// then the game is started once more. The killed runs' temporary folders are cleared first, so that every
// such start makes the same changes before it undoes the journal.
void expect_undoing_survives_kills(const std::string& folder, const FolderContent& killed,
                                   const FolderContent& upgraded, int point) {
    const auto put_back_killed = [&] {
        put_folder_content(scratch_path("temp"), {});
        put_folder_content(folder, killed);
    };
    put_back_killed();
    play(folder);
    const int undone_at = counters->journal_gone_at;
    ASSERT_GT(undone_at, 0);
    const int undoing_changes = lines_of(killed, std::string(journal_name)) + 3;
    bool killed_while_undoing = false;
    for (int again = std::max(1, undone_at - undoing_changes); again <= undone_at; ++again) {
        put_back_killed();
        ASSERT_TRUE(play(folder, again).killed);
        killed_while_undoing |= folder_content(folder) != killed;
        ASSERT_TRUE(play(folder).walked);
        ASSERT_TRUE(folder_content(folder) == upgraded) << "killed at " << point << ", then at " << again;
    }
    EXPECT_TRUE(killed_while_undoing);
}

// Every point when VELDTARN_KILL_POINTS=all, and the undoing after every 25th; otherwise a few dozen spread
// over the way, and the undoing of one journal of some length.
TEST_P(GameFolder, IsUpgradedWholeWhereverThePlayerIsKilled) {
    constexpr int sampled_points = 30;
    constexpr int sampled_journal_lines = 8;
    const int step = every_kill_point() ? 1 : std::max(1, changes_ / sampled_points);
    bool undoing_tried = false;
    int tried = 0;
    int different = 0;
    const KillShare share = kill_share();
    for (int point = 1 + share.index * step;; point += step * share.count) {
        make_afresh(folder_, GetParam());
        if (!play(folder_, point).killed)
            break;
        const FolderContent killed = folder_content(folder_);
        if (killed == upgraded_)
            break; // the upgrade was over before this point
        ++tried;
        EXPECT_TRUE(play(folder_).walked) << "killed at " << point;
        if (folder_content(folder_) != upgraded_) {
            ++different;
            ADD_FAILURE() << "killed at " << point << ", the folder differs from one upgrade";
        }
        // Only a journal that the kill left behind is undone by the next start.
        constexpr int undoing_spread = 25;
        const int journal_lines = lines_of(killed, std::string(journal_name));
        if ((every_kill_point() && point % undoing_spread == 0 && journal_lines > 0) ||
            (!undoing_tried && journal_lines >= sampled_journal_lines)) {
            undoing_tried = true;
            expect_undoing_survives_kills(folder_, killed, upgraded_, point);
        }
    }
    EXPECT_GE(tried, sampled_points / 2 / share.count);
    EXPECT_TRUE(undoing_tried || share.count > 1);
    if (every_kill_point())
        std::printf("version %d: %d kill points tried, %d left the game different\n", GetParam(), tried,
                    different);
}

// Where the folder cannot be locked, as on a file system without locks, neither may change it.
TEST_P(GameFolder, IsUpgradedOnceByTwoPlayersStartedTogether) {
    for (const bool locks_fail : {false, true}) {
        std::optional<DiskFault> no_locks;
        if (locks_fail)
            no_locks.emplace(DiskFaultPlan{.call = FileCall::flock, .path_part = folder_, .error = ENOLCK});
        for (int trial = 0; trial < 10; ++trial) {
            make_afresh(folder_, GetParam());
            const pid_t first = start_player(folder_, {});
            const pid_t second = start_player(folder_, {});
            const PlayerRun one = finish_player(first);
            const PlayerRun two = finish_player(second);
            EXPECT_TRUE(one.walked && two.walked) << "trial " << trial << ", locks fail: " << locks_fail;
            EXPECT_TRUE(folder_content(folder_) == (locks_fail ? original_ : upgraded_))
                << "trial " << trial << ", locks fail: " << locks_fail;
        }
    }
}

// Another machine's run may be upgrading it: its journal is followed only in the copy.
TEST_P(GameFolder, OnANetworkFileSystemIsNotRolledBackInPlace) {
    ASSERT_TRUE(play(folder_, changes_ / 2).killed);
    const FolderContent killed = folder_content(folder_);
    ASSERT_TRUE(killed.contains(std::string(journal_name)));
    {
        const DiskFault network(
            {.call = FileCall::statfs, .path_part = folder_, .file_system_type = file_system_type::nfs});
        EXPECT_TRUE(play(folder_).walked);
        EXPECT_TRUE(folder_content(folder_) == killed);
    }
    EXPECT_TRUE(play(folder_).walked);
    EXPECT_TRUE(folder_content(folder_) == upgraded_);
}

// A player that cannot lock the folder copies it while the other upgrades it in place, over a slow disk. The
// copy starts a little later at each trial, from before the upgrade to after it: it is always the whole old
// game or the whole upgraded one, never a mixture of the two, and it is played.
TEST_P(GameFolder, IsCopiedAsOneStateWhileAnotherPlayerUpgradesIt) {
    constexpr int trials = 12;
    constexpr int change_delay_us = 1000;
    constexpr int later_each_trial_ms = 25;
    constexpr int first_start_ms = -100; // before the upgrader
    old_state = &original_;
    upgraded_state = &upgraded_;
    std::map<CopiedState, int> copies;
    int unplayed = 0;
    for (int trial = 0; trial < trials; ++trial) {
        make_afresh(folder_, GetParam());
        const int start_ms = first_start_ms + later_each_trial_ms * trial;
        const auto start = [&](const PlayerPlan& plan, int after_ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max(after_ms, 0)));
            return start_player(folder_, plan);
        };
        const PlayerPlan copying{.locks_fail = true, .change_delay_us = change_delay_us, .counter_slot = 1};
        const pid_t copier_first = start_ms < 0 ? start(copying, 0) : 0;
        const pid_t upgrader = start({.change_delay_us = change_delay_us}, -start_ms);
        const pid_t copier = copier_first != 0 ? copier_first : start(copying, start_ms);
        const PlayerRun copied = finish_player(copier, copying.counter_slot);
        EXPECT_TRUE(finish_player(upgrader).walked) << "trial " << trial;
        ++copies[copied.copied];
        unplayed += copied.walked ? 0 : 1;
        EXPECT_TRUE(copied.walked) << "trial " << trial;
        EXPECT_TRUE(copied.copied == CopiedState::old || copied.copied == CopiedState::upgraded)
            << "trial " << trial << ": " << static_cast<int>(copied.copied) << ", " << copied.changes
            << " changes";
        EXPECT_TRUE(folder_content(folder_) == upgraded_) << "trial " << trial;
    }
    std::printf("version %d: %d copies of the old game, %d of the upgraded one, %d mixed, %d never made; %d "
                "not played\n",
                GetParam(), copies[CopiedState::old], copies[CopiedState::upgraded],
                copies[CopiedState::mixed], copies[CopiedState::none], unplayed);
    old_state = nullptr;
}

} // namespace

namespace {

class HostileFolder : public testing::Test {
protected:
    void SetUp() override {
        counters = static_cast<Counters*>(mmap(nullptr, sizeof(Counters) * counter_slots,
                                               PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        folder_ = old_game_folder(7);
    }
    std::string folder_;
};

// A game from a stranger whose lumps lead out of its folder, to files there and to files that do not exist.
TEST_F(HostileFolder, ThatLinksOutsideIsPlayedFromACopyAndChangesNothingOutside) {
    makedir(scratch_path("outside"));
    const std::string heroes = scratch_path("outside/heroes");
    ASSERT_TRUE(rename_file(game_lump(".dt0"), heroes));
    ASSERT_EQ(symlink(heroes.c_str(), game_lump(".dt0").c_str()), 0);
    // Lumps that the upgrade would make.
    for (const std::string& lump : {game_lump(".veh"), working_lump("songdata.bin")})
        ASSERT_EQ(symlink(scratch_path("outside/missing" + path_filename(lump)).c_str(), lump.c_str()), 0);
    ASSERT_EQ(link(game_lump(".itm").c_str(), scratch_path("outside/items").c_str()), 0);
    const FolderContent outside = folder_content(scratch_path("outside"));
    const FolderContent game = folder_content(folder_);

    EXPECT_TRUE(play(folder_).walked);
    EXPECT_TRUE(folder_content(scratch_path("outside")) == outside);
    EXPECT_TRUE(folder_content(folder_) == game);
}

TEST_F(HostileFolder, WithAJournalOfSomebodyElsesIsPlayedFromACopy) {
    put_file(working_lump(std::string(journal_name)), "my notes\n");
    const FolderContent game = folder_content(folder_);
    EXPECT_TRUE(play(folder_).walked);
    EXPECT_TRUE(folder_content(folder_) == game);
}

// Zeros where its heading belongs, as some file systems leave after a crash, or a size that no journal of
// this player reaches: neither is read whole, nor copied.
TEST_F(HostileFolder, WithAZeroFilledOrHugeJournalIsPlayedFromACopy) {
    const FolderContent game = folder_content(folder_);
    const std::string journal = working_lump(std::string(journal_name));
    for (const off_t size : {off_t{4096}, off_t{1} << 40}) {
        SCOPED_TRACE(size);
        put_file(journal, "");
        ASSERT_EQ(truncate(journal.c_str(), size), 0);
        EXPECT_TRUE(play(folder_).walked);
        EXPECT_THAT(take_log(), HasSubstr("is not a journal of this program"));
        struct stat status {};
        ASSERT_EQ(stat(journal.c_str(), &status), 0);
        EXPECT_EQ(status.st_size, size);
        ASSERT_EQ(unlink(journal.c_str()), 0);
        EXPECT_TRUE(folder_content(folder_) == game);
    }
}

// A full disk is no fault of the game's.
TEST(GameFolders, ThatCannotBeUnpackedOrCopiedNameTheFolderAndTheReason) {
    const std::string folder = old_game_folder(7);
    put_file(game_lump(".mxs"), std::string(64000, '\1'));
    // The folder is played from a copy when it cannot be written to, or links outside.
    ASSERT_EQ(symlink("nowhere", working_lump("link").c_str()), 0);
    const std::string archive = scratch_path("big.rpg");
    std::string lumps;
    for (const auto& [name, content] : folder_content(folder))
        lumps += name + '\0' + word_bytes({0, static_cast<int>(content.size())}) + content;
    put_file(archive, lumps);
    // Played in place, but its scripts are unpacked into the temporary folder.
    const std::string scripted = write_game(starter_game({"@"}), "scripted.rpgdir");
    const std::string script(30000, '\1');
    put_file(path_join(scripted, read_archinym(scripted, scripted) + ".kvp"),
             std::string("big.kvx") + '\0' + word_bytes({0, size_of(script)}) + script);

    for (const auto& [game_path, verb] :
         {std::pair{archive, "unpack"}, {folder, "copy"}, {scripted, "unpack"}}) {
        SCOPED_TRACE(verb);
        std::optional<Play> game;
        {
            const FileSizeLimit full_disk(20000);
            game.emplace(game_path);
        }
        EXPECT_TRUE(game->answer_error_screen()) << game->text();
        EXPECT_THAT(take_log(), HasSubstr(fmt::format("Could not {} {} into ", verb, game_path)));
    }
}

// Where the folder's lock may not keep other runs out, or the folder cannot be flushed, the upgrade's journal
// cannot keep its promise.
TEST(GameFolders, ThatCannotBeKeptToOneRunOrFlushedArePlayedFromACopy) {
    counters = static_cast<Counters*>(mmap(nullptr, sizeof(Counters) * counter_slots, PROT_READ | PROT_WRITE,
                                           MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    const std::string folder = old_game_folder(7);
    const FolderContent original = folder_content(folder);
    const auto file_system = [&](long type) {
        return DiskFaultPlan{.call = FileCall::statfs, .path_part = folder, .file_system_type = type};
    };
    const std::pair<DiskFaultPlan, std::string> cases[] = {
        {{.call = FileCall::flock, .path_part = folder, .error = ENOLCK},
         " cannot be locked (No locks available), and is played from a copy"},
        {file_system(file_system_type::nfs), " lies on a network or FUSE file system (NFS)"},
        {file_system(file_system_type::smb2), " lies on a network or FUSE file system (SMB)"},
        {file_system(file_system_type::fuse), " lies on a network or FUSE file system (FUSE)"},
        {{.call = FileCall::statfs, .path_part = folder, .error = EIO},
         " cannot be told (Input/output error)"},
        {{.call = FileCall::fsync, .path_part = folder, .error = EINVAL},
         " cannot be flushed to the disk (Invalid argument), and is played from a copy"},
    };
    for (const auto& [plan, reason] : cases) {
        SCOPED_TRACE(reason);
        const DiskFault fault(plan);
        EXPECT_TRUE(play(folder).walked);
        EXPECT_TRUE(folder_content(folder) == original);
        EXPECT_THAT(take_log(), HasSubstr(folder + reason));
    }
}

// Another player's draft that vanishes as it takes the place of its lump, after the copy listed it and
// before it came to it: the copy is made again. The wait is for another player's upgrade only where a journal
// tells of one, here one that was cut short in its heading, as an upgrade leaves it that has just begun.
TEST(GameFolders, ThatLoseAFileWhileTheyAreCopiedAreCopiedAgain) {
    const std::string folder = old_game_folder(7);
    const std::string lump = game_lump(".gen");
    const std::string draft = lump + ".tmp";
    const std::string journal = working_lump(std::string(journal_name));
    static std::string vanishing;
    static std::string replaced;
    vanishing = draft;
    replaced = lump;
    for (const auto& [upgrading, notice] : {std::pair{false, "Waiting for another program to stop changing "},
                                            {true, "Waiting for another player to finish upgrading "}}) {
        SCOPED_TRACE(notice);
        if (upgrading)
            put_file(journal, "");
        put_file(draft, file_content(lump));
        const FolderContent original = [&] {
            FolderContent content = folder_content(folder);
            content.erase("old.gen.tmp");
            return content;
        }();
        at_file_change = [] {
            const std::string copy = playing_folder();
            if (name_is_taken(vanishing) && folder_exists(copy) && !find_files(copy, "").empty())
                std::rename(vanishing.c_str(), replaced.c_str());
        };
        const DiskFault no_locks({.call = FileCall::flock, .path_part = folder, .error = ENOLCK});
        Play game(folder);
        at_file_change = nullptr;
        EXPECT_FALSE(game.exit_code()) << game.text();
        EXPECT_EQ(working_folder, playing_folder());
        const std::string log = take_log();
        EXPECT_THAT(log, Not(HasSubstr("Could not copy")));
        EXPECT_THAT(log, HasSubstr(notice + folder));
        EXPECT_THAT(log, Not(HasSubstr(upgrading ? "another program" : "another player")));
        EXPECT_THAT(find_files(working_folder, "old.gen*"), testing::ElementsAre("old.gen"));
        bool walked = false;
        for (int press = 0; press < 4 && !walked; ++press) {
            game.press(Key::enter);
            const MapPoint start = leader_position();
            game.walk(Key::right);
            walked = party_slots[0] != 0 && leader_position() != start;
        }
        EXPECT_TRUE(walked);
        close_window();
        game.tick();
        EXPECT_TRUE(folder_content(folder) == original);
    }
}

// The other player may take long, or hang, and this one must still answer its window and the signals. It may
// be copying the folder, or upgrading it, which only a journal tells.
TEST(GameFolders, ThatAnotherPlayerHoldsAreWaitedForUntilThePlayerGivesUp) {
    catch_termination_signals();
    const std::string folder = old_game_folder(7);
    const FolderLock other_player = FolderLock::try_take(folder);
    ASSERT_TRUE(other_player);
    const std::pair<void (*)(), std::string_view> ways[] = {
        {close_window, "Waiting for another player to finish opening "},
        {+[] { std::raise(SIGTERM); }, "Waiting for another player to finish upgrading "},
    };
    for (const auto& [give_up, notice] : ways) {
        SCOPED_TRACE(notice);
        if (notice.ends_with("upgrading "))
            put_file(path_join(folder, std::string(journal_name)), "");
        const FolderContent original = folder_content(folder);
        Play game(folder);
        game.tick(10);
        EXPECT_TRUE(game.shows("Waiting for another player")) << game.text();
        EXPECT_THAT(take_log(), HasSubstr(std::string(notice) + folder));
        give_up();
        EXPECT_EQ(game.wait_for_exit(2), 0);
        EXPECT_TRUE(folder_content(folder) == original);
        EXPECT_THAT(find_files(scratch_path("temp"), "", Listing::folders), testing::IsEmpty());
    }
}

// The folder that the player names is the player's to choose, through whatever links lead to it: an old game
// played through a link to its folder is upgraded in place exactly as when it is named directly.
TEST(LinkedGameFolders, AreUpgradedInPlaceAsWhenNamedDirectly) {
    counters = static_cast<Counters*>(mmap(nullptr, sizeof(Counters) * counter_slots, PROT_READ | PROT_WRITE,
                                           MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    constexpr int version = 1;
    const std::string folder = old_game_folder(version);
    ASSERT_TRUE(play(folder).walked);
    const FolderContent upgraded = folder_content(folder);
    make_afresh(folder, version);
    const FolderContent original = folder_content(folder);
    ASSERT_NE(original, upgraded);

    const std::string links = scratch_path("links");
    const std::string link = path_join(links, "quest.rpgdir");
    put_file(path_join(links, "beside.txt"), "beside");
    ASSERT_EQ(symlink(folder.c_str(), link.c_str()), 0);
    // Beside the game as named, the player keeps its log and its saves.
    const auto outside = [&] {
        std::pair files{folder_content(scratch_path()), folder_content(links)};
        for (FolderContent* folder : {&files.first, &files.second})
            std::erase_if(*folder, [](const auto& file) {
                return file.first.starts_with("g_debug") || file.first.ends_with(".saves/");
            });
        return files;
    };
    const auto before = outside();
    EXPECT_TRUE(play(link).walked);
    EXPECT_TRUE(folder_content(folder) == upgraded);
    EXPECT_EQ(outside(), before);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

} // namespace
