#include "graphics/screenshot.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "graphics/backends/backend_table.h"
#include "graphics/bmp.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"

#include <array>
#include <set>

namespace {

constexpr int screenshot_numbers = 10'000;
constexpr std::array<std::string_view, 4> screenshot_extensions{".bmp", ".png", ".jpg", ".dds"};

int next_number = 0;

// Taken while the key is down but not yet repeating. They wait in the temporary folder until it is clear
// whether the player wants a series.
std::vector<std::string> tentative_shots;

// In lower case and without their extensions. One listing serves a whole search: asking for each name
// instead would go through the folder again for every one that is missing.
std::set<std::string> names_in_use(const std::string& prefix) {
    std::set<std::string> names;
    for (const std::string& file :
         find_files(".", prefix + "????.*", Listing::files, /*include_hidden=*/true)) {
        const std::string name = to_lower(file);
        for (const std::string_view extension : screenshot_extensions)
            if (name.ends_with(extension))
                names.insert(path_without_extension(name));
    }
    return names;
}

std::optional<std::string> take_free_name() {
    if (next_number >= screenshot_numbers)
        return std::nullopt;
    const std::string prefix =
        game_file.empty() ? "veldtarn" : path_without_extension(path_filename(game_file));
    const std::set<std::string> in_use = names_in_use(prefix);
    while (next_number < screenshot_numbers) {
        std::string name = fmt::format("{}{:04}", prefix, next_number++);
        if (!in_use.contains(to_lower(name)))
            return name;
    }
    return std::nullopt;
}

void take_tentative_shot(const std::string& name) {
    screenshot_save(temp_file(name));
    for (const std::string_view extension : screenshot_extensions)
        if (std::string file = temp_file(name) + std::string(extension); file_exists(file))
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
