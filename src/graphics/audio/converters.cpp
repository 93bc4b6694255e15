/*
 * Converts MP3 to WAV and WAV to Ogg by running command-line programs, and chains both steps for
 * MP3 to Ogg. Each conversion checks its input, finds its program, runs it behind a wait screen
 * that the user can cancel, and confirms that the output exists. Results are passed as text, where
 * an empty string means success and anything else is the message to show.
 */
#include "graphics/audio/converters.h"

#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/random.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"

#include <fmt/core.h>

namespace {

// The search runs once and its result is kept, even an empty one. A program that is added later
// goes unnoticed until the next start.
const std::string& decoder() {
    static const std::string path = find_support_program("madplay");
    return path;
}

const std::string& encoder() {
    static const std::string path = [] {
        const std::string first_choice = find_support_program("oggenc");
        return first_choice.empty() ? find_support_program("oggenc2") : first_choice;
    }();
    return path;
}

std::string missing_program_message(std::string_view tools) {
    // A space in the text means that two programs are named, as in "oggenc.exe and oggenc2.exe",
    // and selects the plural wording.
    const bool several = tools.find(' ') != std::string_view::npos;
    return fmt::format("{} {} Check that it is in the support folder.\n"
                       "You are using a nightly build. Did you unzip the nightly on top of a full install "
                       "of a stable release, as you are meant to? Alternatively, download "
                       "oggenc+madplay.zip from the nightly \"alternative backends\" folder.",
                       tools, several ? "are both missing (only one required)." : "is missing.");
}

// Absolute, so that no file name can be taken for an option.
std::string file_argument(std::string_view file) {
    return resolve_path(path_make_absolute(file));
}

// Guards against a program that reports success without having written its file.
std::string check_output(std::string_view output, std::string_view program) {
    return file_exists(output) ? "" : fmt::format("Could not find {}: {} must have failed", output, program);
}

void show_wait_screen(std::string_view program_name, int tick) {
    constexpr int box_width = 300, box_height = 36, box_style = 3;
    constexpr int text_x = 15, first_line_y = 90, second_line_y = 100;
    constexpr int max_dots = 4;

    // The dots run from 0 to 4 and start over: tick 4 shows four, tick 5 none and tick 6 one.
    const std::string dots(tick % (max_dots + 1), '.');
    centerbox(screen_width / 2, screen_height / 2, box_width, box_height, box_style, vpage);
    text_printedged(fmt::format("Please wait, running {}{}", program_name, dots), text_x, first_line_y,
                    ui_colors[ui_color::text], vpage);
    text_printedged("Press ESC to cancel", text_x, second_line_y, ui_colors[ui_color::menu_item], vpage);
    page_present(vpage);
}

} // namespace

// When empty, the program's own folder is used. It has to be set before the first conversion or
// call to can_convert_mp3(), because the paths found then are kept.
std::string support_folder_parent;

std::string find_support_program(std::string_view name) {
    const std::string parent = support_folder_parent.empty() ? program_folder() : support_folder_parent;
    // The support folder is preferred to its parent when both hold the program.
    for (const std::string& folder : {path_join(parent, "support"), parent}) {
        const std::string path = path_join(folder, std::string(name) + ".exe");
        if (file_exists(path))
            return resolve_path(path);
    }
    return "";
}

// Both are needed, as an MP3 reaches Ogg by way of a WAV file.
bool can_convert_mp3() {
    return !decoder().empty() && !encoder().empty();
}

// Returns when the program has ended or was cancelled, and looks for either about every 100
// milliseconds. The process handle is closed on both ways out.
std::string run_external_tool(std::string_view program, std::span<const std::string> arguments) {
    constexpr int wait_tick_ms = 100;
    std::unique_ptr<Process> process = start_process(program, arguments);
    if (!process)
        return fmt::format("Could not run {}", program);

    const std::string name = path_filename(program);
    pollkeys();
    for (int tick = 1;; ++tick) {
        setwait(wait_tick_ms);
        pollkeys();
        // Checked before the Escape key, so a program that has just finished counts as finished
        // even if the key is down. It also comes before the wait screen, which a very quick
        // program therefore does not show.
        if (int exit_code = 0; !process_running(process.get(), &exit_code)) {
            close_process_handle(process);
            return exit_code == 0 ? "" : name + " reported failure.";
        }
        if (pressed(Key::escape)) {
            terminate_process(process.get());
            close_process_handle(process);
            pollkeys();
            return "User cancelled.";
        }
        show_wait_screen(name, tick);
        dowait();
    }
}

std::string mp3_to_wav(std::string_view input, std::string_view output) {
    if (!file_exists(input))
        return fmt::format("mp3 to wav conversion: {} does not exist", input);
    if (decoder().empty())
        return fmt::format("Can not read MP3 files: {}", missing_program_message("madplay.exe"));

    // The "wave:" prefix tells madplay the output format and must stay in one argument with the
    // path.
    const std::string arguments[] = {"-o", fmt::format("wave:{}", file_argument(output)),
                                     file_argument(input)};
    if (std::string failure = run_external_tool(decoder(), arguments); !failure.empty()) {
        // A failed or cancelled run can leave part of a file behind, which later code could take
        // for a complete one.
        delete_file_checked(output);
        return failure;
    }
    return check_output(output, decoder());
}

std::string wav_to_ogg(std::string_view input, std::string_view output, int quality) {
    if (!file_exists(input))
        return fmt::format("wav to ogg conversion: {} does not exist", input);
    if (encoder().empty())
        return fmt::format("Can not convert to OGG: {}",
                           missing_program_message("oggenc.exe and oggenc2.exe"));

    const std::string arguments[] = {"-q", std::to_string(quality), "-o", file_argument(output),
                                     file_argument(input)};
    // The program's own message is dropped here, so a cancelled run gives the same general text as
    // a failed one.
    if (!run_external_tool(encoder(), arguments).empty()) {
        delete_file_checked(output);
        return "wav to ogg conversion failed.";
    }
    return check_output(output, encoder());
}

std::string mp3_to_ogg(std::string_view input, std::string_view output, int quality) {
    constexpr int name_choices = 100'000;
    // A random number in the name makes it unlikely that two conversions write to the same
    // temporary file.
    const std::string wav = temp_file(fmt::format("temp.{}.wav", random_below(name_choices)));
    std::string failure = mp3_to_wav(input, wav);
    if (failure.empty()) {
        failure = wav_to_ogg(wav, output, quality);
        // The WAV is removed whether or not the encoding worked. If the decoding failed there is
        // none left to remove, as mp3_to_wav() deletes its own partial output.
        delete_file_checked(wav);
    }
    return failure;
}
