// A box of wrapped text that slides up over the picture on view, and down again.
#pragma once

#include "graphics/pages.h"
#include "graphics/slices/slice.h"

#include <string>
#include <string_view>

class SlidingTextBox {
public:
    static constexpr int frame_ms = 17;

    struct Look {
        int margin; // between the box and the edges of the screen
        int box_style;
        int lines;
    };

    SlidingTextBox(std::string_view text, const Look& look);

    std::string& text() { return data().s; }

    // False at first, so that a key that was meant for the screen before cannot close the box unread.
    bool takes_keys() const { return key_delay_ == 0; }

    // These stop where the last line comes into view.
    void scroll_to(int first_line);
    void scroll_by(int lines) { scroll_to(data().first_line + lines); }

    // Shows the text cursor, on a plain background.
    void start_editing();
    bool editing() { return data().show_insert; }

    // Applies this tick's keys to the text, and scrolls to follow the cursor.
    void edit_keys();

    // Presents one frame, a step further up until the box has arrived, and waits for the frame's end.
    void show_frame();

    void slide_out();

private:
    SliceTextData& data() { return std::get<SliceTextData>(text_->SliceData); }
    void draw() const;

    ScopedPage backdrop_;
    OwnedSlice root_;
    Slice* box_ = nullptr;
    Slice* text_ = nullptr;
    int key_delay_;
};
