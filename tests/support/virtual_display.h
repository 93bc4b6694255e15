// An X server of the test's own (Xvfb), whose keys and mouse are worked with xdotool.
#pragma once

#include "graphics/screen_palette.h"

#include <optional>
#include <string>
#include <vector>

struct DisplayWindow {
    std::string id;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Takes a free display number and points DISPLAY at it, for this process and those it starts. The server
// ends with this object, or with the process; close SDL's window first.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return started_; }

    // Runs xdotool to its end and returns what it printed: xdotool({"keydown", "Up"}).
    std::string xdotool(const std::vector<std::string>& arguments) const;

    // The visible window whose title matches the regular expression; nothing if there is none yet.
    std::optional<DisplayWindow> find_window(const std::string& title) const;

    // There is no window manager to do it.
    void focus(const DisplayWindow& window) const;

    // Coordinates count from the window's top left corner.
    void move_pointer(const DisplayWindow& window, int x, int y) const;
    Color color_at(const DisplayWindow& window, int x, int y) const;

    // Saves what the window shows as a PNG file.
    void write_picture(const DisplayWindow& window, const std::string& file) const;

private:
    int server_ = -1;
    bool started_ = false;
};
