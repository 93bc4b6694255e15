// Pages, fades, timing, and the pixel loops beneath them.
#include "foundation/clock.h"
#include "graphics/frame.h"
#include "graphics/frame_rate.h"
#include "graphics/frame_timing.h"
#include "graphics/page_zoom.h"
#include "graphics/pages.h"
#include "graphics/pixel_copy.h"
#include "graphics/ui_colors.h"
#include "graphics/window.h"
#include "support/fake_backend.h"
#include "support/scratch.h"
#include "support/virtual_clock.h"

#include <gmock/gmock.h>

#include <numeric>

using testing::Contains;
using testing::Each;
using testing::HasSubstr;

namespace {

using Pixels = std::vector<std::uint8_t>;

// Arms the timer and waits at once, so the result is the length the timing code gave this tick,
// not the length asked for.
std::int64_t milliseconds_of_tick(int ms) {
    const std::int64_t start = now_milliseconds();
    setwait(ms);
    dowait();
    return now_milliseconds() - start;
}

// The page must be a whole number of rows, as its height is worked out from its size. The target
// has no padding, its pitch being exactly the zoomed width.
Pixels zoomed(const Pixels& page, int width, Zoom zoom) {
    Pixels result(page.size() * zoom.factor * zoom.factor);
    zoom8_to_8(page.data(), result.data(), width, static_cast<int>(page.size()) / width, width * zoom.factor,
               zoom);
    return result;
}

} // namespace

TEST(Pages, ReuseTheLowestFreeNumberAndOnlyLogABadFree) {
    start_fake_graphics();
    EXPECT_EQ(page_alloc(8, 4), 4);
    page_fill(4, 9);
    EXPECT_EQ(page_clone(4), 5);
    page_free(4);
    // The clone has pixels of its own, so they outlast the page it was made from.
    EXPECT_EQ(page_frame(5)->row(3)[7], 9);

    page_free(4);
    page_free(-1);
    EXPECT_THAT(logged(), HasSubstr("Tried to free unallocated/invalid page 4"));
    // Pages 0 to 3 and 5 are in use: the count leaves out the gap at 4, and the bad frees have not
    // changed it.
    EXPECT_EQ(page_count(), 5);
    EXPECT_EQ(page_register(frame_subview(*page_frame(5), 1, 1, 2, 2).get()), 4);
    page_free(5);
    // The view registered as page 4 keeps the shared pixels alive after page 5 has been freed.
    EXPECT_EQ(page_frame(4)->row(1)[1], 9);
}

TEST(Pages, OfAnotherSizeAreCutOrFilledOutToTheWindow) {
    start_fake_graphics();
    ui_colors[ui_color::background] = 7;
    const ScopedPage wide(page_alloc(400, 10));
    page_fill(wide.number());
    page_present(wide.number());
    EXPECT_EQ(fake_backend.picture.width, 320);
    EXPECT_EQ(fake_backend.picture.height, 200);
    // Column 319 is the window's last, though the page goes on to 400. Row 9 is the page's last,
    // and below it the window is filled with 0.
    EXPECT_EQ(fake_backend.picture.at(319, 9), 7);
    EXPECT_EQ(fake_backend.picture.at(319, 10), 0);
}

TEST(Pages, FollowAResizedWindowUntilResizingIsSwitchedOff) {
    start_fake_graphics();
    window_toggle_resizing();
    EXPECT_TRUE(fake_backend.resizable);
    fake_backend.resized_to = {.width = 0, .height = 50};
    page_present(0);
    // A width of 0 is raised to 1. Only page 0 follows the window, while page 1 keeps its height
    // of 200.
    EXPECT_EQ(page_frame(0)->w, 1);
    EXPECT_EQ(page_frame(0)->h, 50);
    EXPECT_EQ(page_frame(1)->h, 200);

    // This new size is still waiting when resizing is switched off, and must not win over the
    // return to 320.
    fake_backend.resized_to = {.width = 90, .height = 90};
    window_toggle_resizing();
    EXPECT_EQ(page_frame(0)->w, 320);
    EXPECT_FALSE(fake_backend.resizable);
}

TEST(Pages, CarryTheFrameRateWhenAsked) {
    start_fake_graphics();
    for (int frame = 0; frame < 19; ++frame) {
        advance_virtual_clock(55);
        page_present(0);
    }
    // One frame in 55 ms is 18.18 a second, cut to one decimal.
    EXPECT_EQ(frame_rate_text(), "fps:18.1");
    EXPECT_THAT(fake_backend.picture.pixels, Each(0));
    show_fps = true;
    page_present(0);
    EXPECT_THAT(fake_backend.picture.pixels, Contains(ui_colors[ui_color::text]));
}

TEST(Fades, StartFromAPendingPaletteAndMoveEightAStep) {
    start_fake_graphics();
    std::vector<Color> white_entry;
    fake_backend.on_palette_set = [&] { white_entry.push_back(fake_backend.palette[240]); };
    fade_to_rgb(0, 250, 999);
    // The first entry is the palette that was still waiting to be sent. Going from 255 to 0 by
    // eights then takes 32 steps, the last one shorter, which makes 33.
    ASSERT_EQ(white_entry.size(), 33);
    EXPECT_EQ(white_entry[0], rgb(255, 255, 255));
    // Red falls by 8 to 247. Green is only 5 away from its goal and stops there at 250, and the
    // blue goal of 999 is limited to 255.
    EXPECT_EQ(white_entry[1], rgb(247, 250, 255));
    EXPECT_THAT(screen_palette, Each(rgb(0, 250, 255)));

    fade_to_masterpal(master_palette);
    EXPECT_EQ(fake_backend.palette, master_palette);
    EXPECT_EQ(master_palette[13], rgb(253, 188, 59));
    // A wait straight after a fade must not be reported as one without setwait.
    dowait();
    EXPECT_THAT(logged(), testing::Not(HasSubstr("dowait")));
}

TEST(FrameTiming, KeepsAnEvenPaceButNeverCatchesUp) {
    use_virtual_clock();
    // With no earlier tick to keep pace with, the first one is cut to about 17 ms.
    EXPECT_NEAR(milliseconds_of_tick(55), 17, 1);
    const std::int64_t start = now_milliseconds();
    for (int tick = 0; tick < 100; ++tick) {
        setwait(55);
        // Between 0 and 39 ms of work goes into each tick, and the wait takes up the rest, so 100
        // ticks still last 100 * 55 ms.
        advance_virtual_clock(tick % 40);
        dowait();
    }
    EXPECT_NEAR(now_milliseconds() - start, 5500, 1);

    advance_virtual_clock(200);
    // Being 200 ms late shortens just one tick, and not below about 17 ms; the next has its full
    // length again, so the lost time is not made up.
    EXPECT_NEAR(milliseconds_of_tick(55), 17, 1);
    EXPECT_NEAR(milliseconds_of_tick(55), 55, 1);

    // Arming twice cannot push the end further than one and a half ticks away.
    setwait(100);
    EXPECT_NEAR(milliseconds_of_tick(100), 150, 1);
    EXPECT_EQ(logged(), "");
    // The wait before this one used up the armed timer, so this call has nothing to wait for and
    // is logged.
    dowait();
    EXPECT_THAT(logged(), HasSubstr("dowait called without setwait"));
}

TEST(FrameTiming, ReportsTheSecondTimerAtItsOwnPace) {
    use_virtual_clock();
    std::string expiries;
    for (int tick = 0; tick < 9; ++tick) {
        setwait(50, 190);
        expiries += dowait() ? '!' : '.';
    }
    // The second timer's 190 ms end shortly before four ticks of 50 ms do, so it is reported at
    // ticks 1, 5 and 9.
    EXPECT_EQ(expiries, "!...!...!");
}

// The widths reach every run length, with and without a remainder.
TEST(PixelCopy, AgreesWithThePlainRuleInEveryMode) {
    std::array<std::uint8_t, 256> remap;
    std::iota(remap.begin(), remap.end(), 100);
    for (const int width : {1, 3, 4, 7, 16, 20, 33, 70}) {
        // The three bits of the mode switch transparency, remapping and the source's mask, which
        // gives all eight combinations.
        for (int mode = 0; mode < 8; ++mode) {
            const bool transparent = mode & 1;
            const bool remapped = mode & 2;
            const FrameRef source = frame_create(80, 3, {.with_mask = (mode & 4) != 0});
            const FrameRef target = frame_create(90, 4);
            frame_fillcolor(*target, 50);
            // Pixels repeat every 7 and the mask every 3, so the result shows which of the two
            // decided that a pixel is left out.
            for (int i = 0; i < 80 * 3; ++i) {
                source->image[i] = i % 7;
                if (source->mask)
                    source->mask[i] = i % 3;
            }
            // Offset 81 is column 1 of row 1 in a source 80 wide. The target's right and bottom
            // edges are inclusive: columns 2 to width + 1 make width pixels, and rows 1 to 2 make
            // two.
            blit8_masked(*source, *target, remapped ? remap.data() : nullptr, 81, 2, 1, width + 1, 2,
                         transparent);

            Pixels expected(90 * 4, 50);
            for (int i = 0; i < width * 2; ++i) {
                const int from = 81 + i / width * 80 + i % width;
                // A mask takes the place of the test for colour 0. Transparency goes by the source
                // pixel before remapping, since a remapped 0 is 100. In the target, 92 is row 1,
                // column 2 at 90 a row.
                if (!transparent || (source->mask ? from % 3 : from % 7) != 0)
                    expected[92 + i / width * 90 + i % width] = from % 7 + (remapped ? 100 : 0);
            }
            EXPECT_EQ(Pixels(target->image, target->image + 90 * 4), expected)
                << width << " in mode " << mode;
        }
    }
}

TEST(PixelCopy, ShiftsARowWithinOneFrame) {
    const FrameRef frame = frame_create(21, 1);
    for (const bool transparent : {false, true}) {
        std::iota(frame->image, frame->image + 21, 1);
        // Source and target overlap by one pixel, so a pixel must be read before the copy writes
        // over it. No value is 0, which is why both modes must give the same row.
        blit8_masked(*frame, *frame, nullptr, 1, 0, 0, 19, 0, transparent);
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(frame->image[x], x + 2);
    }
}

TEST(PixelCopy, ScalesFromAnOriginOutsideTheRectangle) {
    Pixels source = {1, 0, 2};
    Pixels target(5, 9);
    Frame destination{.w = 5, .h = 1, .pitch = 5, .image = target.data()};
    // At twice the size from column -1, the source pixels cover columns -1 to 0, 1 to 2 and 3 to
    // 4. Half of the first is cut off, and the middle one is 0 and lets the 9s through.
    blit8_scaled({.w = 3, .h = 1, .pitch = 3, .image = source.data()}, destination, nullptr, -1, -1, 0, 0, 4,
                 0, true, 2);
    EXPECT_EQ(target, Pixels({1, 9, 9, 2, 2}));
}

TEST(PageZoom, SmoothsDiagonalsAtTwoAndThreeOnly) {
    EXPECT_EQ(zoomed({0, 5, 5, 0}, 2, {.factor = 2}),
              Pixels({0, 0, 5, 5, 0, 0, 5, 5, 5, 5, 0, 0, 5, 5, 0, 0}));
    // Smoothing changes one pixel here: the inner corner of the top left block takes the colour of
    // the diagonal that runs past it. The next case does the same with the colours swapped.
    EXPECT_EQ(zoomed({0, 5, 5, 0}, 2, {.factor = 2, .smooth = true}),
              Pixels({0, 0, 5, 5, 0, 5, 5, 5, 5, 5, 0, 0, 5, 5, 0, 0}));
    EXPECT_EQ(zoomed({5, 0, 0, 5}, 2, {.factor = 2, .smooth = true}),
              Pixels({5, 5, 0, 0, 5, 0, 0, 0, 0, 0, 5, 5, 0, 0, 5, 5}));
    for (const int factor : {1, 3, 4}) {
        // The comparison is true where smoothing makes no difference, which must hold for 1 and 4
        // but not for 3.
        EXPECT_EQ(zoomed({0, 5, 5, 0}, 2, {factor, true}) == zoomed({0, 5, 5, 0}, 2, {factor, false}),
                  factor != 3);
    }
}

TEST(PageZoom, ToTrueColorKeepsToThePitch) {
    std::array<std::uint32_t, 256> palette = {0xA, 0xB};
    const Pixels page = {0, 1};
    std::vector<std::uint32_t> target(10);
    // The pitch of 5 counts pixels, not bytes. A row has 2 * 2 = 4 of them, so the fifth is
    // padding and must stay 0.
    zoom8_to_32(page.data(), target.data(), 2, 1, 5, {.factor = 2}, palette);
    EXPECT_THAT(target, testing::ElementsAre(0xA, 0xA, 0xB, 0xB, 0, 0xA, 0xA, 0xB, 0xB, 0));
}
