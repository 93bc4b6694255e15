// Copies of the sample game and of its saves, each with lumps cut short, dropped or scrambled, played with
// random keys for a few hundred frames. Each plays on or shows the error screen: the sanitizers and the
// test's time limit see to the rest. None writes outside the temporary, save and log folders.
//
// VELDTARN_DAMAGED_COPIES=5000 makes it a long run, spread over the seeds of the suite.
#include "foundation/os_services.h"
#include "game_builder/game_writer.h"
#include "menus/saves/save_files.h"
#include "menus/saves/save_slots.h"
#include "play/cat.h"
#include "sample_game/sample_game.h"
#include "support/play.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

constexpr int seeds = 16;
constexpr int frames_per_copy = 300;
constexpr int saved_slots = 3;

int copies_per_seed() {
    const std::string setting = environment_value("VELDTARN_DAMAGED_COPIES");
    return setting.empty() ? 2 : (std::stoi(setting) + seeds - 1) / seeds;
}

Files files_in(const std::string& folder) {
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = file_content(entry.path().string());
    return files;
}

// The lumps of the sample game, and the saves of a game that has just begun.
struct Originals {
    Files lumps;
    Files saves;
};

const Originals& originals() {
    static const Originals made = [] {
        Originals originals;
        const std::string game = write_game(sample_game(), scratch_path("whole.rpgdir"));
        originals.lumps = files_in(game);
        {
            Play play(write_game(sample_game(), scratch_path("whole.rpg")));
            play.press(Key::enter);
            play.tick(60);
            for (int slot = 0; slot < saved_slots; ++slot) {
                play.tick(20);
                play.start([slot] { savegame(slot); });
            }
            originals.saves = files_in(save_folder);
        }
        fs::remove_all(scratch_path("whole.rpgdir"));
        fs::remove_all(scratch_path("whole.saves"));
        fs::remove(scratch_path("whole.rpg"));
        return originals;
    }();
    return made;
}

class Vandal {
public:
    explicit Vandal(unsigned seed) : random_(seed) {}

    // Damages one to three files of the game, and now and then a save.
    void damage(Files& lumps, Files& saves) {
        for (int harm = 1 + below(3); harm > 0; --harm)
            damage_one(lumps);
        if (below(3) == 0)
            damage_one(saves);
    }

private:
    void damage_one(Files& files) {
        if (files.empty())
            return;
        const auto file = std::next(files.begin(), below(static_cast<int>(files.size())));
        std::string& bytes = file->second;
        switch (below(3)) {
        case 0: // Cut short.
            bytes.resize(bytes.empty() ? 0 : below(static_cast<int>(bytes.size())));
            break;
        case 1: // Dropped.
            files.erase(file);
            break;
        default: // Scrambled, in a few places or over a stretch.
            if (bytes.empty())
                break;
            for (int place = 1 + below(8); place > 0; --place) {
                const int at = below(static_cast<int>(bytes.size()));
                const int length = below(2) ? 1 : 1 + below(64);
                for (int i = at; i < at + length && i < static_cast<int>(bytes.size()); ++i)
                    bytes[i] = static_cast<char>(below(256));
            }
        }
    }

    int below(int n) { return std::uniform_int_distribution(0, n - 1)(random_); }

    std::mt19937 random_;
};

// The files that the program may write: its temporary and settings folders, the saves, and the debug log and
// screenshots in the game's folder.
std::set<std::string> files_it_may_not_touch() {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch_path())) {
        const std::string name = fs::relative(entry.path(), scratch_path()).string();
        const std::string top = name.substr(0, name.find('/'));
        const std::string extension = entry.path().extension().string();
        if (top == "temp" || top == "appdata" || top == "home" || top == "copy.saves" ||
            name.starts_with("g_debug") || extension == ".png" || extension == ".bmp")
            continue;
        files.insert(name + " " + std::to_string(entry.is_regular_file() ? fs::file_size(entry) : 0));
    }
    return files;
}

class DamagedGames : public testing::TestWithParam<int> {};

} // namespace

TEST_P(DamagedGames, PlayOnOrShowTheErrorScreen) {
    const Originals& whole = originals();
    Vandal vandal(static_cast<unsigned>(GetParam()));
    for (int copy = 0; copy < copies_per_seed(); ++copy) {
        Files lumps = whole.lumps;
        Files saves = whole.saves;
        vandal.damage(lumps, saves);

        fs::remove_all(scratch_path("copy.saves"));
        put_file(scratch_path("copy.rpg"), packed_lumps(lumps));
        for (const auto& [name, bytes] : saves)
            put_file(scratch_path("copy.saves/" + name), bytes);
        const std::set<std::string> before = files_it_may_not_touch();

        Cat cat(GetParam() * 10000 + copy);
        {
            Play game(scratch_path("copy.rpg"), {.seed = copy});
            for (int frame = 0; frame < frames_per_copy && !game.exit_code(); ++frame) {
                cat.paw();
                game.tick();
            }
            cat.let_go();
        }
        ASSERT_EQ(files_it_may_not_touch(), before) << "copy " << copy;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DamagedGames, testing::Range(0, seeds));
