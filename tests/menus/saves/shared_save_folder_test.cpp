// Players of one game, each with a temporary folder of its own, share the save folder beside the game: saves
// made at the same moment by several of them each replace the slot whole, and none is reported as failed.
#include "foundation/files.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/reload/document_file.h"
#include "foundation/reload/node_path.h"
#include "game_builder/script_writer.h"
#include "gamedata/general_data.h"
#include "script/instances.h"
#include "support/disk_faults.h"
#include "support/full_save.h"
#include "support/other_runs.h"
#include "support/play.h"
#include "support/scratch.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace script_writer;
using namespace Reload;

namespace {

constexpr int shared_slot = 10;
constexpr int most_players = 3;
constexpr int mark_global = 4095;

// What the players show each other, in memory that they share with the test.
struct Meeting {
    std::atomic<int> arrived;
    std::atomic<int> marks[most_players];
};
Meeting* meeting = nullptr;

// A new game marks the state and the script section with one random number, which each player draws from a
// seed of its own, saves and ends.
GameDef game_that_saves_and_ends() {
    GameDef game = game_for_saving();
    const Variable mark = global(mark_global);
    game.gen[gen_word::new_game_script] =
        add_script(game, {.body = {set(mark, random_between(1, 1'000'000'000)), cmd("setmoney", mark),
                                   cmd("wait", 1), cmd("saveinslot", shared_slot + 1), cmd("gameover")}});
    return game;
}

enum class Ending {
    well = 0,
    told_of_a_failed_save = 1,
    otherwise = 2,
};

// The players meet once their game has opened, so that they reach the save together. Each meets the faults of
// its plans.
[[noreturn]] void be_player(const std::string& game_path, int player, int players,
                            const std::vector<DiskFaultPlan>& plans = {}) {
    std::deque<DiskFault> faults;
    for (const DiskFaultPlan& plan : plans)
        faults.emplace_back(plan);
    const std::string temp = scratch_path(fmt::format("temp{}", player));
    std::filesystem::create_directory(temp);
    setenv("TEMP", temp.c_str(), 1);
    Ending ending = Ending::otherwise;
    {
        Play game(game_path, {.seed = player + 1, .paused = true});
        meeting->arrived.fetch_add(1);
        constexpr std::chrono::seconds longest_wait{30};
        const auto give_up = std::chrono::steady_clock::now() + longest_wait;
        while (meeting->arrived.load() < players && std::chrono::steady_clock::now() < give_up)
            std::this_thread::yield();
        constexpr int frames_to_mark = 10;
        if (game.wait_until([] { return global_vars[mark_global] != 0; }, frames_to_mark))
            meeting->marks[player] = global_vars[mark_global];
        constexpr int frames_to_end = 200;
        if (game.wait_for_exit(frames_to_end) == 0)
            ending = Ending::well;
        else if (game.text().find("could not be saved") != std::string::npos)
            ending = Ending::told_of_a_failed_save;
    }
    std::_Exit(static_cast<int>(ending));
}

// The exit code of the process, or `otherwise` when it did not end by itself.
int ending_code(pid_t process) {
    int status = 0;
    waitpid(process, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : static_cast<int>(Ending::otherwise);
}

// The process that stands for the player, and ends as it does.
pid_t start_player(const std::string& game_path, int player, int players, bool own_pid_namespace) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child != 0)
        return child;
    if (!own_pid_namespace)
        be_player(game_path, player, players);
    if (enter_pid_namespace() != 0)
        std::_Exit(static_cast<int>(Ending::otherwise));
    const pid_t first = fork();
    if (first == 0)
        be_player(game_path, player, players);
    std::_Exit(first < 0 ? static_cast<int>(Ending::otherwise) : ending_code(first));
}

// Why PID namespaces cannot be made here, or nothing.
std::optional<std::string> pid_namespace_refusal() {
    constexpr int not_first = 255;
    const pid_t child = fork();
    if (child == 0) {
        if (const int refusal = enter_pid_namespace(); refusal != 0)
            std::_Exit(refusal);
        const pid_t first = fork();
        if (first == 0)
            std::_Exit(getpid() == 1 ? 0 : not_first);
        std::_Exit(first < 0 ? errno : ending_code(first));
    }
    const int code = ending_code(child);
    if (code == 0)
        return std::nullopt;
    return code == not_first ? "the namespace's first process is not process 1" : std::strerror(code);
}

Ending ending_of(pid_t player) {
    return static_cast<Ending>(ending_code(player));
}

std::string describe(Ending ending) {
    switch (ending) {
    case Ending::well:
        return "ended well";
    case Ending::told_of_a_failed_save:
        return "was told that its save failed";
    case Ending::otherwise:
        break;
    }
    return "did not end";
}

std::int64_t integer_at(const DocumentPtr& document, std::string_view path) {
    return GetInteger(NodeByPath(DocumentRoot(document.get()), path));
}

// Which of the players' saves the slot holds whole, or a reason why it holds none.
std::string whose_save(const std::string& file, int players) {
    const DocumentPtr document = LoadDocument(file, Loading::immediate);
    if (!document)
        return "no whole document";
    const std::int64_t gold = integer_at(document, "/state/gold");
    if (integer_at(document, fmt::format("/script/globals/global[{}]/int", mark_global)) != gold)
        return "a document of mixed saves";
    for (int player = 0; player < players; ++player)
        if (meeting->marks[player] == gold)
            return "player's";
    return "a save of nobody";
}

int trials_to_run() {
    const std::string setting = environment_value("VELDTARN_SAVE_RACES");
    return setting.empty() ? 10 : std::stoi(setting);
}

// Where the players run.
enum class Placement {
    together,                // in this PID namespace
    each_in_a_pid_namespace, // each as process 1 of one of its own
    first_in_a_pid_namespace,
};

std::string describe(Placement placement) {
    switch (placement) {
    case Placement::together:
        return "together";
    case Placement::each_in_a_pid_namespace:
        return "each in a PID namespace of its own";
    case Placement::first_in_a_pid_namespace:
        break;
    }
    return "one player in a PID namespace of its own";
}

class SharedSaveFolder : public testing::Test {
protected:
    void SetUp() override {
        meeting = static_cast<Meeting*>(
            mmap(nullptr, sizeof(Meeting), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(meeting, MAP_FAILED);
        game_path_ = write_game(game_that_saves_and_ends(), scratch_path("game.rpg"));
    }
    void TearDown() override { munmap(meeting, sizeof(Meeting)); }

    // Every other trial begins with a slot that no player can read, which is kept aside. Each begins with a
    // log of an earlier run, which every player archives as it starts.
    void save_together(int players, Placement placement);

    std::string game_path_;
};

void SharedSaveFolder::save_together(int players, Placement placement) {
    const std::string folder = scratch_path("game.saves");
    const std::string slot_file = path_join(folder, fmt::format("{}.rsav", shared_slot));
    const std::string unreadable = "Dear diary";
    const std::string log = scratch_path("g_debug.txt");
    const std::string archive = scratch_path("g_debug_archive.txt");
    int failed_trials = 0;
    const int trials = trials_to_run();
    for (int trial = 0; trial < trials; ++trial) {
        const bool starts_unreadable = trial % 2 == 1;
        if (starts_unreadable)
            put_file(slot_file, unreadable);
        put_file(log, "an earlier run\r\n");
        std::filesystem::remove(archive);
        new (meeting) Meeting{};
        std::vector<pid_t> children;
        for (int player = 0; player < players; ++player) {
            const bool namespaced = placement == Placement::each_in_a_pid_namespace ||
                                    (placement == Placement::first_in_a_pid_namespace && player == 0);
            children.push_back(start_player(game_path_, player, players, namespaced));
        }

        bool failed = false;
        for (int player = 0; player < players; ++player)
            if (const Ending ending = ending_of(children[player]); ending != Ending::well) {
                failed = true;
                ADD_FAILURE() << "trial " << trial << ": player " << player << " " << describe(ending);
            }
        if (const std::string whose = whose_save(slot_file, players); whose != "player's") {
            failed = true;
            ADD_FAILURE() << "trial " << trial << ": the slot holds " << whose;
        }
        // Besides the slot, only what was moved aside, which no player deletes.
        int kept = 0;
        for (const std::string& name : find_files(folder, "*")) {
            if (name == path_filename(slot_file))
                continue;
            const bool aside = name.starts_with(path_filename(slot_file) + ".unreadable");
            kept += aside && file_content(path_join(folder, name)) == unreadable ? 1 : 0;
            EXPECT_TRUE(aside) << "trial " << trial << ": " << name << " is left";
            std::filesystem::remove(path_join(folder, name));
        }
        if (starts_unreadable && kept != 1) {
            failed = true;
            ADD_FAILURE() << "trial " << trial << ": the unreadable slot is kept " << kept << " times";
        }
        const std::string logs = file_content(log) + file_content(archive);
        if (logs.find("g_debug_archive.txt): ") != std::string::npos) {
            failed = true;
            ADD_FAILURE() << "trial " << trial << ": a player could not archive the log";
        }
        for (const std::string& name : find_files(scratch_path(), "g_debug_archive.txt.*")) {
            failed = true;
            ADD_FAILURE() << "trial " << trial << ": " << name << " is left";
            std::filesystem::remove(scratch_path(name));
        }
        failed_trials += failed ? 1 : 0;
    }
    if (!environment_value("VELDTARN_SAVE_RACES").empty())
        std::printf("%s, %d players: %d of %d trials failed\n", describe(placement).c_str(), players,
                    failed_trials, trials);
}

// VELDTARN_SAVE_RACES=40 runs that many trials.
TEST_F(SharedSaveFolder, TakesOneWholeSaveFromPlayersSavingOneSlotTogether) {
    for (const int players : {2, 3}) {
        SCOPED_TRACE(fmt::format("{} players", players));
        save_together(players, Placement::together);
    }
}

// Runs in containers that keep the host's name have one process id and host, and cannot see each other's
// processes.
TEST_F(SharedSaveFolder, TakesOneWholeSaveFromPlayersOfPidNamespacesSavingOneSlotTogether) {
    if (const std::optional<std::string> refusal = pid_namespace_refusal())
        GTEST_SKIP() << "no PID namespace can be made here: " << *refusal;
    for (const Placement placement :
         {Placement::each_in_a_pid_namespace, Placement::first_in_a_pid_namespace}) {
        SCOPED_TRACE(describe(placement));
        save_together(2, placement);
    }
}

using SharedSaveFolderWithoutRefusingRenames = SharedSaveFolder;

// Network and FUSE file systems may refuse a rename that refuses to replace. Two players save over one
// unreadable slot there, and one of them stalls, as long as a stalled network file system can, at the step
// that moves the slot aside: the other moves it and saves meanwhile. The unreadable file is kept all the
// same.
TEST_F(SharedSaveFolderWithoutRefusingRenames, KeepsTheUnreadableSlotWhateverTheTiming) {
    constexpr int players = 2;
    constexpr int trials = 2;
    constexpr int stall_us = 3'000'000;
    const std::string folder = scratch_path("game.saves");
    const std::string slot_file = path_join(folder, fmt::format("{}.rsav", shared_slot));
    const std::string unreadable = "Dear diary";
    const DiskFaultPlan no_refusing_rename{.call = FileCall::rename_noreplace, .error = EINVAL};
    // Whichever of these the player moves the slot aside by, it stalls there.
    const std::vector<DiskFaultPlan> stalled = {
        no_refusing_rename,
        {.call = FileCall::rename, .path_part = ".unreadable", .delay_us = stall_us},
        {.call = FileCall::link, .path_part = ".unreadable", .delay_us = stall_us},
    };
    int lost = 0;
    for (int trial = 0; trial < trials; ++trial) {
        put_file(slot_file, unreadable);
        new (meeting) Meeting{};
        std::fflush(stdout);
        std::vector<pid_t> children;
        for (int player = 0; player < players; ++player)
            if (const pid_t child = fork(); child == 0)
                be_player(game_path_, player, players,
                          player == 0 ? stalled : std::vector<DiskFaultPlan>{no_refusing_rename});
            else
                children.push_back(child);
        for (int player = 0; player < players; ++player)
            if (const Ending ending = ending_of(children[player]); ending != Ending::well)
                ADD_FAILURE() << "trial " << trial << ": player " << player << " " << describe(ending);
        EXPECT_EQ(whose_save(slot_file, players), "player's") << "trial " << trial;
        int kept = 0;
        for (const std::string& name : find_files(folder, "*")) {
            if (name == path_filename(slot_file))
                continue;
            kept += file_content(path_join(folder, name)) == unreadable ? 1 : 0;
            std::filesystem::remove(path_join(folder, name));
        }
        lost += kept == 0 ? 1 : 0;
    }
    EXPECT_EQ(lost, 0) << "the unreadable slot was lost in " << lost << " of " << trials << " trials";
}

} // namespace
