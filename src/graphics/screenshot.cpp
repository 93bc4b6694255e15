#include "graphics/screenshot.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/paths.h"
#include "graphics/backends/backend_table.h"
#include "graphics/bmp.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"

#include <array>

namespace {

constexpr int screenshot_numbers = 10'000;
constexpr std::array<std::string_view, 4> screenshot_extensions{".bmp", ".png", ".jpg", ".dds"};

int next_number = 0;

// Taken while the key is down but not yet repeating. They wait in the temporary folder until it is clear
// whether the player wants a series.
std::vector<std::string> tentative_shots;

std::vector<std::string> picture_files_named(std::string_view name) {
    std::vector<std::string> files;
    for (const std::string_view extension : screenshot_extensions)
        if (std::string file = fmt::format("{}{}", name, extension); file_exists(file))
            files.push_back(std::move(file));
    return files;
}

std::optional<std::string> take_free_name() {
    const std::string prefix =
        game_file.empty() ? "veldtarn" : path_without_extension(path_filename(game_file));
    while (next_number < screenshot_numbers) {
        std::string name = fmt::format("{}{:04}", prefix, next_number++);
        if (picture_files_named(name).empty())
            return name;
    }
    return std::nullopt;
}

void take_tentative_shot(const std::string& name) {
    screenshot_save(temp_file(name));
    for (std::string& file : picture_files_named(temp_file(name)))
        tentative_shots.push_back(std::move(file));
}

void discard_tentative_shots() {
    for (const std::string& file : tentative_shots)
        delete_file_checked(file);
    tentative_shots.clear();
}

// They are copied because the temporary folder may lie on another file system.
void keep_tentative_shots() {
    for (const std::string& file : tentative_shots)
        copy_file_writable(file, path_filename(file));
    discard_tentative_shots();
}

} // namespace

void screenshot_save(std::string_view name) {
    const std::string stem(name);
    if (gfx_backend_procs.gfx_screenshot(stem.c_str()))
        return;
    if (const Frame* page = page_frame(vpage))
        bmp_save8(stem + ".bmp", *page, screen_palette);
}

void screenshot_hotkey() {
    if (!held(Key::f12)) {
        discard_tentative_shots();
        next_number = 0;
        return;
    }

    const std::optional<std::string> name = take_free_name();
    if (pressed(Key::f12)) {
        if (name)
            screenshot_save(*name);
        keep_tentative_shots();
    } else if (name) {
        take_tentative_shot(*name);
    }
}
