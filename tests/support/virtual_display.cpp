/*
 * Starts Xvfb as a child process that keeps its screen in a file in the scratch folder. Keys,
 * pointer and window queries each go through an xdotool process, while colours and pictures are
 * read straight from that file. The constructor sets DISPLAY and SDL's video driver, so it must
 * run before SDL opens its window.
 */
#include "support/virtual_display.h"

#include "foundation/binary_file.h"
#include "foundation/os_services.h"
#include "foundation/strings.h"
#include "support/child_process.h"
#include "support/png_file.h"
#include "support/scratch.h"

#include <csignal>

#include <sys/wait.h>

namespace {

// Xvfb keeps its screen in a file: a header of big-endian 32-bit fields, a colour table, then the pixels.
class ScreenDump {
public:
    Color at(int x, int y) {
        file_.seek(first_pixel_ + y * pitch_ + x * pixel_size);
        const std::string pixel = file_.read_bytes(pixel_size);
        return rgb(pixel[2], pixel[1], pixel[0]);
    }

private:
    // Positions count in fields, not bytes: color_count is at byte 19 * 4 = 76.
    enum Field { header_size = 0, bytes_per_line = 12, color_count = 19 };
    static constexpr int field_size = 4;
    static constexpr int color_entry_size = 12;
    static constexpr int pixel_size = 4;

    std::int64_t field(Field index) {
        file_.seek(index * field_size);
        std::int64_t value = 0;
        for (const char byte : file_.read_bytes(field_size))
            value = value << 8 | byte;
        return value;
    }

    // The file must stay the first member, as the two below are read through it when they are
    // initialised.
    File file_{scratch_path("Xvfb_screen0"), FileMode::read};
    std::int64_t first_pixel_ = field(header_size) + field(color_count) * color_entry_size;
    std::int64_t pitch_ = field(bytes_per_line);
};

int shell_value(const std::string& text, const std::string& name) {
    // The newline ties the name to the start of a line. For WIDTH, skipping 5 + 2 characters
    // passes the newline, the name and the equals sign. A missing name gives 0.
    const std::size_t start = text.find('\n' + name + '=');
    return start == std::string::npos ? 0 : parse_leading_int(text.substr(start + name.size() + 2));
}

} // namespace

VirtualDisplay::VirtualDisplay() {
    // The server prints the number that it chose once it accepts clients. Loading OpenGL would be most of its
    // start.
    const ChildProcess server =
        start_child({"Xvfb", "-displayfd", "1", "-screen", "0", "1400x900x24", "-fbdir", scratch_path(),
                     "-noreset", "-nolisten", "tcp", "-nocursor", "-extension", "GLX"});
    const std::string number = take_output(server, '\n');
    server_ = server.id;
    started_ = !number.empty();
    set_environment_value("DISPLAY", (':' + number).c_str());
    set_environment_value("SDL_VIDEODRIVER", "x11");
}

VirtualDisplay::~VirtualDisplay() {
    // Given -1, kill() would signal every process that it may.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

std::string VirtualDisplay::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ChildProcess child = start_child(command);
    // The output is read before the wait, since a child can block on output that nobody takes.
    // Given -1, waitpid() would wait for any child, even the server.
    std::string output = take_output(child, '\0');
    if (child.id > 0)
        waitpid(child.id, nullptr, 0);
    return output;
}

std::optional<DisplayWindow> VirtualDisplay::find_window(const std::string& title) const {
    // Only the first match counts. Its position is that of this moment, so a window that moves has
    // to be found again.
    const std::string id = split_string(xdotool({"search", "--onlyvisible", "--name", title})).front();
    if (id.empty())
        return std::nullopt;
    const std::string geometry = xdotool({"getwindowgeometry", "--shell", id});
    if (geometry.empty()) // The window has just gone.
        return std::nullopt;
    return DisplayWindow{.id = id,
                         .x = shell_value(geometry, "X"),
                         .y = shell_value(geometry, "Y"),
                         .width = shell_value(geometry, "WIDTH"),
                         .height = shell_value(geometry, "HEIGHT")};
}

void VirtualDisplay::focus(const DisplayWindow& window) const {
    xdotool({"windowfocus", "--sync", window.id});
}

void VirtualDisplay::move_pointer(const DisplayWindow& window, int x, int y) const {
    xdotool({"mousemove", std::to_string(window.x + x), std::to_string(window.y + y)});
}

Color VirtualDisplay::color_at(const DisplayWindow& window, int x, int y) const {
    return ScreenDump().at(window.x + x, window.y + y);
}

void VirtualDisplay::write_picture(const DisplayWindow& window, const std::string& file) const {
    // The pixels come one by one from the live file, so the picture shows a single moment only if
    // the window stands still meanwhile.
    ScreenDump screen;
    write_png_file(file, window.width, window.height,
                   [&](int x, int y) { return screen.at(window.x + x, window.y + y); });
}
