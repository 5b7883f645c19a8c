/*
 * Checks the SDL front end by running its drawing, sound, input and pacing code without a display
 * or sound card. Drawing tests load a small catalog of pictures, paint one frame through a
 * callback and compare the pixels read back with expected colours. Sound tests open the mixer on
 * the dummy driver and ask which cues are playing. Input and pacing tests need no window: they
 * feed in hand-built SDL events or tick counts and check what each take reports. The driver
 * variables must be set before SDL opens a device, so the fixtures set them first.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "app/screenshot.h"
#include "platform/sdl/frame_driver.h"
#include "platform/sdl/sdl_front_end.h"

namespace platform {
namespace {

// Running the binary by hand needs no display or sound card either.
void use_headless_drivers() {
    // The last argument, 0, keeps a value already in the environment, so a run can still be
    // pointed at another driver from outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Keeps SDL video and its GL driver loaded for the whole run. Unloading the driver loses a little
// of its memory each time, which the leak checker would otherwise blame on every test.
class SdlVideoForTheRun final : public ::testing::Environment {
public:
    // Runs before the first test. SDL counts its users of video and of the GL library, and this
    // adds one to each count that is not given back here, so a front end closing after its test
    // does not bring the count to zero. The result of loading GL is ignored, as a machine without
    // GL can still run the software renderer.
    void SetUp() override {
        use_headless_drivers();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};
// gtest owns its environments.
[[maybe_unused]] ::testing::Environment* const kVideoForTheRun =
    ::testing::AddGlobalTestEnvironment(std::make_unique<SdlVideoForTheRun>().release());

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kYellow{255, 255, 0, 255};

// Compares red, green and blue but not alpha. The tolerance of 2 on each channel absorbs rounding
// in blending: half-transparent white over black may come out as 127 or 128.
bool near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult pixel_is(const FrameImage& image, int x, int y, Color want) {
    const Color got = image.at(x, y);
    if (near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << "," << int(got.b)
           << ", expected " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

// The box of pixels brighter than the background, or nothing.
std::optional<Rect> lit_box(const FrameImage& image) {
    // The box starts inside out, with its minimum at the image size and its maximum at -1, so the
    // first lit pixel sets all four edges. Only the red channel is tested: white, red and yellow
    // count as lit, while pure blue and pure green do not.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y).r > 64) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    // x1 is still -1 only if no pixel passed the test.
    if (x1 < 0) return std::nullopt;
    // x1 and y1 are the last lit column and row, so the size needs the extra 1: a single lit pixel
    // at (5, 5) gives {5, 5, 1, 1}.
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

PictureCatalog test_catalog() {
    PictureCatalog catalog;
    catalog.add_font({"fTest", "DejaVu Sans", false, 24});
    // The numbers are width, height, frame count and origin. With its origin at (5, 5), this
    // picture drawn at (100, 100) covers x 95 to 114 and y 95 to 104. Its two frames differ in
    // colour, so a test can tell which one was drawn.
    catalog.add({"sBlock", 20, 10, 2, 5, 5, [](Canvas& c, int frame) {
                     c.fill_rect({0, 0, 20, 10}, frame == 0 ? kRed : kBlue);
                 }});
    catalog.add({"sSoft", 10, 10, 1, 0, 0, [](Canvas& c, int) {
                     c.fill_rect({0, 0, 10, 10}, {255, 255, 255, 128});
                 }});
    catalog.add({"sShapes", 40, 40, 1, 0, 0, [](Canvas& c, int) {
                     // The triangle fills the corner where x + y is below 40, which leaves the
                     // lower right half transparent. The line lies on the last row, y 39, and runs
                     // to the last column, so a line that left out its end point would show.
                     c.fill_triangle({0, 0}, {40, 0}, {0, 40}, kGreen);
                     c.line(0, 39, 39, 39, kYellow);
                 }});
    // The two escaped bytes are the UTF-8 form of the cent sign. The text is centred on x 50, the
    // middle of the 100-pixel picture.
    catalog.add({"sLabel", 100, 40, 1, 0, 0,
                 [](Canvas& c, int) { c.text("fTest", 50, 4, "5\xC2\xA2", kWhite, Align::center); }});
    return catalog;
}

class SdlFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        use_headless_drivers();
        FrontEndOptions options;
        options.window = {"Payline Poker test", 960, 640, false};
        front_end_ = std::make_unique<SdlFrontEnd>(options);
        catalog_ = test_catalog();
        front_end_->load(catalog_);
    }

    // Runs one whole frame in the order the front end expects: begin, paint, end, present. It then
    // returns the pixels of that frame. Each call counts as a frame for whatever ages by frames,
    // such as adverts and cached pictures.
    FrameImage draw(const std::function<void(Renderer&)>& paint) {
        Renderer& renderer = front_end_->begin_frame();
        paint(renderer);
        front_end_->end_frame();
        front_end_->present();
        return front_end_->read_frame();
    }

    // A member rather than a local, so that a test can add pictures and load the catalog again.
    // Being declared before the front end, it is destroyed after it.
    PictureCatalog catalog_;
    std::unique_ptr<SdlFrontEnd> front_end_;
};

TEST_F(SdlFrontEndTest, picture_frames_are_drawn_around_their_origin) {
    const FrameImage image = draw([](Renderer& r) {
        r.picture("sBlock", 0, 100, 100);
        r.picture("sBlock", 1, 300.7f, 100);  // positions round down, as the touch boxes do
    });
    ASSERT_EQ(image.width, 960);
    ASSERT_EQ(image.height, 640);
    // The first and last pixels of the block are red and their neighbours outside are black, which
    // fixes its edges exactly: 100 - 5 = 95 is the first column and 95 + 20 - 1 = 114 the last.
    EXPECT_TRUE(pixel_is(image, 95, 95, kRed));
    EXPECT_TRUE(pixel_is(image, 114, 104, kRed));
    EXPECT_TRUE(pixel_is(image, 94, 95, kBlack));
    EXPECT_TRUE(pixel_is(image, 115, 100, kBlack));
    EXPECT_TRUE(pixel_is(image, 100, 105, kBlack));
    // 300.7 rounds down to 300, so the block starts at 295. Rounding to nearest would start it at
    // 296 and leave this pixel black.
    EXPECT_TRUE(pixel_is(image, 295, 95, kBlue));
    EXPECT_TRUE(pixel_is(image, 314, 104, kBlue));
    EXPECT_TRUE(pixel_is(image, 315, 104, kBlack));
}

TEST_F(SdlFrontEndTest, translucent_pictures_blend_at_their_own_alpha) {
    // Painting into a transparent texture must not darken translucent pixels a second time.
    const FrameImage image = draw([](Renderer& r) { r.picture("sSoft", 0, 10, 10); });
    // White at alpha 128 over black gives 255 * 128 / 255 = 128. Applying the alpha twice would
    // give about 64.
    EXPECT_TRUE(pixel_is(image, 15, 15, {128, 128, 128, 255}));
}

TEST_F(SdlFrontEndTest, a_picture_opaque_in_its_middle_rows_is_drawn_whole_and_blended_at_its_ends) {
    // Three bands: half-transparent rows 0 to 4, opaque rows 5 to 24 and half-transparent rows 25
    // to 29. Drawn at y 100, the changes fall at y 105 and y 125, and the points below sit on both
    // sides of each.
    catalog_.add({"sBanded", 10, 30, 1, 0, 0, [](Canvas& c, int) {
                      c.fill_rect({0, 0, 10, 5}, {255, 255, 255, 128});
                      c.fill_rect({0, 5, 10, 20}, kRed);
                      c.fill_rect({0, 25, 10, 5}, {255, 255, 255, 128});
                  }});
    // The fixture loaded the catalog before this picture was added, so it is loaded again.
    front_end_->load(catalog_);
    const FrameImage image = draw([](Renderer& r) {
        // The backdrop reaches past the picture on every side, so the points just below and just
        // right of it must still be plain blue.
        r.fill_rect({90, 90, 40, 50}, kBlue);
        r.picture("sBanded", 0, 100, 100);
    });
    // Half-transparent white over blue: red and green rise to 128, while blue stays full, 128 from
    // the white and 127 from the backdrop.
    constexpr Color kHalfWhiteOnBlue{128, 128, 255, 255};
    const struct {
        int x, y;
        Color want;
    } points[] = {
        {105, 100, kHalfWhiteOnBlue}, {105, 104, kHalfWhiteOnBlue}, {105, 105, kRed},  {109, 124, kRed},
        {105, 125, kHalfWhiteOnBlue}, {105, 129, kHalfWhiteOnBlue}, {105, 130, kBlue}, {110, 115, kBlue}};
    for (const auto& p : points) EXPECT_TRUE(pixel_is(image, p.x, p.y, p.want));
}

TEST_F(SdlFrontEndTest, pictures_hold_triangles_and_lines) {
    const FrameImage image = draw([](Renderer& r) { r.picture("sShapes", 0, 200, 200); });
    // In picture coordinates this is (5, 5), inside the triangle. The next point, (35, 30), adds
    // up to 65 and lies outside it, where the frame behind must show through.
    EXPECT_TRUE(pixel_is(image, 205, 205, kGreen));
    EXPECT_TRUE(pixel_is(image, 235, 230, kBlack));
    EXPECT_TRUE(pixel_is(image, 220, 239, kYellow));
    EXPECT_TRUE(pixel_is(image, 239, 239, kYellow));  // end points included
}

TEST_F(SdlFrontEndTest, pictures_hold_text) {
    const FrameImage image = draw([](Renderer& r) { r.picture("sLabel", 0, 0, 0); });
    const std::optional<Rect> box = lit_box(image);
    ASSERT_TRUE(box);
    // The picture is drawn at (0, 0), so its 100 by 40 size is also the limit for the text in
    // frame coordinates.
    EXPECT_LT(box->x + box->w, 100);
    EXPECT_LT(box->y + box->h, 40);
}

TEST_F(SdlFrontEndTest, primitives_draw_straight_into_the_frame) {
    const FrameImage image = draw([](Renderer& r) {
        r.fill_rect({10, 10, 5, 5}, kRed);
        r.fill_triangle({100, 100}, {140, 100}, {100, 140}, kGreen);
        r.line(300, 300, 320, 300, kYellow);
        r.fill_rect({400, 400, 10, 10}, kWhite);
        r.fill_rect({400, 400, 10, 10}, {0, 0, 0, 128});  // alpha-blended over the white
    });
    EXPECT_TRUE(pixel_is(image, 12, 12, kRed));
    // Column 15 is the first one past a rectangle that starts at 10 and is 5 wide. Rectangles
    // leave out their far edge, while lines include their end point, as the check at x 320 shows.
    EXPECT_TRUE(pixel_is(image, 15, 12, kBlack));
    EXPECT_TRUE(pixel_is(image, 105, 105, kGreen));
    EXPECT_TRUE(pixel_is(image, 135, 135, kBlack));
    EXPECT_TRUE(pixel_is(image, 320, 300, kYellow));
    // Black at alpha 128 leaves 127/255 of the white beneath it, hence 127.
    EXPECT_TRUE(pixel_is(image, 405, 405, {127, 127, 127, 255}));
}

TEST_F(SdlFrontEndTest, text_is_placed_by_its_alignment) {
    for (const Align align : {Align::left, Align::center, Align::right}) {
        const FrameImage image =
            draw([align](Renderer& r) { r.text("fTest", 480, 300, "1,234.50", kWhite, align); });
        const std::optional<Rect> box = lit_box(image);
        ASSERT_TRUE(box);
        EXPECT_GE(box->y, 300);
        EXPECT_LT(box->y + box->h, 300 + 40);
        // right is the first column after the text, so text that ends exactly at the anchor gives
        // 480.
        const int left = box->x, right = box->x + box->w;
        switch (align) {
            // Four pixels of slack allow for the blank space a glyph may have beside its ink, as
            // lit_box measures ink and not the advance of the text.
            case Align::left: EXPECT_TRUE(left >= 480 && left <= 484) << left; break;
            case Align::right: EXPECT_TRUE(right <= 480 && right >= 476) << right; break;
            case Align::center: EXPECT_NEAR((left + right) / 2.0, 480, 3); break;
        }
    }
}

TEST_F(SdlFrontEndTest, text_is_utf8) {
    // Read as Latin-1, the cent sign would come out as two glyphs, "Â¢".
    auto width_of = [this](const char* s) {
        // Measures the inked width of a string, or 0 if nothing was drawn.
        const FrameImage image =
            draw([s](Renderer& r) { r.text("fTest", 100, 100, s, kWhite, Align::left); });
        const std::optional<Rect> box = lit_box(image);
        return box ? box->w : 0;
    };
    const int cent = width_of("\xC2\xA2");
    const int two = width_of("A\xC2\xA2");
    // Without this check, a cent sign that drew nothing would pass the comparison below with a
    // width of 0.
    EXPECT_GT(cent, 0);
    // The sign alone must take less than three quarters of the width of the pair, compared in
    // whole numbers to avoid a division. For instance, widths of 12 and 28 give 48 < 84.
    EXPECT_LT(cent * 4, two * 3);
}

TEST_F(SdlFrontEndTest, clip_limits_drawing_until_lifted_or_the_frame_ends) {
    FrameImage image = draw([](Renderer& r) {
        // This clip lets through x and y 10 to 29. The block drawn at (30, 30) starts at 25, so
        // only its pixels from 25 to 29 may appear, over the white.
        r.set_clip(Rect{10, 10, 20, 20});
        r.fill_rect({0, 0, 960, 640}, kWhite);
        r.picture("sBlock", 0, 30, 30);  // only its top-left corner is inside
        r.set_clip(std::nullopt);
        r.fill_rect({100, 100, 10, 10}, kWhite);
    });
    EXPECT_TRUE(pixel_is(image, 10, 10, kWhite));
    EXPECT_TRUE(pixel_is(image, 29, 29, kRed));
    EXPECT_TRUE(pixel_is(image, 30, 30, kBlack));
    EXPECT_TRUE(pixel_is(image, 9, 9, kBlack));
    EXPECT_TRUE(pixel_is(image, 105, 105, kWhite));

    image = draw([](Renderer& r) {
        r.set_clip(Rect{10, 10, 20, 20});
        // An empty rectangle and no rectangle mean opposite things: the first blocks all drawing,
        // while std::nullopt lifts the clip.
        r.set_clip(Rect{0, 0, 0, 0});  // nothing at all
        r.fill_rect({0, 0, 960, 640}, kWhite);
    });
    EXPECT_TRUE(pixel_is(image, 15, 15, kBlack));

    image = draw([](Renderer& r) { r.fill_rect({0, 0, 960, 640}, kWhite); });  // a new frame starts unclipped
    // The frame before ended with the empty clip still set, so a clip carried over would leave
    // this pixel black.
    EXPECT_TRUE(pixel_is(image, 5, 5, kWhite));
    EXPECT_TRUE(pixel_is(image, 900, 600, kWhite));
}

TEST_F(SdlFrontEndTest, unknown_pictures_and_frames_draw_nothing) {
    const FrameImage image = draw([](Renderer& r) {
        r.picture("sMissing", 0, 100, 100);
        // The block has frames 0 and 1, so 2 is one past the end and -1 is before the start.
        // Neither may be clamped or wrapped to a real frame.
        r.picture("sBlock", 2, 100, 100);
        r.picture("sBlock", -1, 100, 100);
        r.text("fMissing", 100, 100, "text", kWhite, Align::left);
    });
    EXPECT_FALSE(lit_box(image));
}

TEST_F(SdlFrontEndTest, screenshot_is_the_last_frame_at_full_size) {
    // The first frame puts a block where the second has none, so a screenshot that mixed in or
    // returned the older frame would show it at (700, 500).
    draw([](Renderer& r) { r.picture("sBlock", 1, 700, 500); });
    draw([](Renderer& r) { r.picture("sBlock", 0, 100, 100); });
    // The process id keeps test runs going on at the same time from writing to the same file.
    const auto path =
        std::filesystem::temp_directory_path() / ("payline-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(payline::save_png(front_end_->renderer().read_frame(), path.string()));
    SurfacePtr loaded(IMG_Load(path.c_str()));
    // The file is removed before the assertion on the load, which leaves the test on failure and
    // would otherwise leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << IMG_GetError();
    // Converts to one known layout, since the loader picks its surface format from the file. On a
    // little-endian machine ABGR8888 lies in memory as red, green, blue, alpha, the order the
    // lambda below reads.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->w, 960);
    EXPECT_EQ(rgba->h, 640);
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, which may be larger than 4 bytes times the width.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x;
        return Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(100, 100), kRed));
    EXPECT_TRUE(near(at(700, 500), kBlack));
}

TEST_F(SdlFrontEndTest, an_advert_covers_the_game_for_one_second_of_frames) {
    LocalAdverts& adverts = front_end_->adverts();
    // Paints the whole frame red, so a pixel that is not red shows that something was drawn over
    // the game.
    auto game_frame = [this] { return draw([](Renderer& r) { r.fill_rect({0, 0, 960, 640}, kRed); }); };

    adverts.show();  // nothing loaded: nothing to show
    EXPECT_TRUE(pixel_is(game_frame(), 10, 10, kRed));

    EXPECT_EQ(adverts.status(), "NotLoaded");
    adverts.load();
    EXPECT_EQ(adverts.status(), "Ready");
    adverts.show();
    EXPECT_EQ(adverts.status(), "NotLoaded");  // an advert is shown once
    // Each draw uses up one frame of the advert. It must cover exactly kShowFrames frames, and the
    // frame after the loop must be the bare game again.
    for (int frame = 1; frame <= LocalAdverts::kShowFrames; ++frame) {
        const FrameImage image = game_frame();
        ASSERT_FALSE(near(image.at(10, 10), kRed)) << "frame " << frame;
        if (frame == 1) {
            EXPECT_TRUE(lit_box(image));  // its caption
        }
    }
    EXPECT_TRUE(pixel_is(game_frame(), 10, 10, kRed));
}

TEST_F(SdlFrontEndTest, a_frame_like_the_last_is_kept_rather_than_drawn_again) {
    auto red_block = [](Renderer& r) {
        r.fill_rect({0, 0, 50, 50}, kRed);
        r.picture("sBlock", 1, 100, 100);
        r.text("fTest", 300, 300, "same", kWhite, Align::left);
    };
    SdlRenderer& renderer = front_end_->renderer();
    const FrameImage first = draw(red_block);
    // The counter is compared with this starting value, as drawing the first frame has already
    // raised it.
    const std::uint64_t drawn = renderer.changed_frames();
    const FrameImage again = draw(red_block);
    // The same calls with the same arguments leave the counter alone, yet reading the frame back
    // must still give the full picture.
    EXPECT_EQ(renderer.changed_frames(), drawn);
    EXPECT_EQ(again.pixels, first.pixels);

    // Any difference at all is drawn, and a frame is compared with the one just before it.
    const FrameImage moved = draw([](Renderer& r) {
        r.fill_rect({0, 0, 50, 50}, kRed);
        r.picture("sBlock", 1, 100, 100);
        // One letter of the text is the only difference from the frame before.
        r.text("fTest", 300, 300, "sane", kWhite, Align::left);
    });
    EXPECT_EQ(renderer.changed_frames(), drawn + 1);
    EXPECT_NE(moved.pixels, first.pixels);
    // This matches the first frame but not the one just before it, so it counts as a change, the
    // second since the counter was read.
    EXPECT_EQ(draw(red_block).pixels, first.pixels);
    EXPECT_EQ(renderer.changed_frames(), drawn + 2);

    // With nothing left to compare against, even a repeat of the last frame must be drawn, which
    // brings the count to 3.
    renderer.forget_last_frame();
    EXPECT_EQ(draw(red_block).pixels, first.pixels);
    EXPECT_EQ(renderer.changed_frames(), drawn + 3);
}

TEST_F(SdlFrontEndTest, pictures_painted_ahead_match_those_painted_on_first_use) {
    // Uses every picture and frame of the test catalog, placed apart so that none hides another.
    auto all_pictures = [](Renderer& r) {
        r.picture("sBlock", 0, 10, 10);
        r.picture("sBlock", 1, 40, 10);
        r.picture("sSoft", 0, 80, 10);
        r.picture("sShapes", 0, 100, 10);
        r.picture("sLabel", 0, 150, 10);
    };
    const FrameImage on_first_use = draw(all_pictures);

    FrontEndOptions options;
    options.window = {"Payline Poker test", 960, 640, false};
    // The old front end is closed before the new one is built. Assigning alone would build the
    // second while the first was still open.
    front_end_.reset();
    front_end_ = std::make_unique<SdlFrontEnd>(options);
    front_end_->load(catalog_);
    SdlRenderer& renderer = front_end_->renderer();
    EXPECT_TRUE(renderer.paint_ahead(0));  // past the deadline: nothing painted, frames are left
    // paint_ahead returns whether pictures are left to paint. With a deadline that is never
    // reached it paints them all, so the next call returns false even though its own deadline has
    // passed.
    EXPECT_FALSE(renderer.paint_ahead(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_FALSE(renderer.paint_ahead(0));
    EXPECT_EQ(draw(all_pictures).pixels, on_first_use.pixels);
}

TEST_F(SdlFrontEndTest, large_pictures_are_painted_only_when_drawn_and_let_go_when_long_unused) {
    // The painters below hold references to these locals, so they may run only while the test body
    // does.
    int large_paints = 0, small_paints = 0;
    catalog_.add({"sPage", 960, 200, 1, 0, 0, [&](Canvas& c, int) {
                      ++large_paints;
                      c.fill_rect({0, 0, 960, 200}, kBlue);
                  }});
    catalog_.add({"sChip", 20, 20, 1, 0, 0, [&](Canvas& c, int) {
                      ++small_paints;
                      c.fill_rect({0, 0, 20, 20}, kGreen);
                  }});
    front_end_->load(catalog_);
    SdlRenderer& renderer = front_end_->renderer();
    // An unlimited deadline paints the small chip but must leave the large page alone, so the
    // result is judged by the paint counts.
    renderer.paint_ahead(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(small_paints, 1);
    EXPECT_EQ(large_paints, 0);

    const FrameImage page = draw([](Renderer& r) { r.picture("sPage", 0, 0, 100); });
    EXPECT_TRUE(pixel_is(page, 500, 200, kBlue));
    EXPECT_EQ(large_paints, 1);
    // Runs kKeepLargeFrames + 61 frames without the page. The moving dot makes each frame differ
    // from the one before, as a repeated frame would be kept rather than drawn.
    for (int frame = 0; frame <= static_cast<int>(SdlRenderer::kKeepLargeFrames) + 60; ++frame)
        draw([frame](Renderer& r) { r.fill_rect({frame % 100, 0, 1, 1}, kWhite); });  // each one new
    EXPECT_EQ(draw([](Renderer& r) { r.picture("sPage", 0, 0, 100); }).pixels, page.pixels);
    // The page was let go and painted a second time with the same pixels, while the chip, also
    // unused, was not painted again.
    EXPECT_EQ(large_paints, 2);
    EXPECT_EQ(small_paints, 1);
}

TEST_F(SdlFrontEndTest, text_unused_for_a_while_is_dropped_from_the_cache) {
    FontSet fonts;
    fonts.add({"fTest", "DejaVu Sans", false, 24});
    // Works on the cache directly, without the front end's frame calls, so the test must call
    // end_frame itself to make entries age.
    TextCache cache(front_end_->window().renderer());
    for (int frame = 0; frame < 3 * static_cast<int>(TextCache::kKeepFrames); ++frame) {
        cache.draw(fonts.find("fTest"), "fTest", 0, 0, "kept", kWhite, Align::left);
        if (frame == 0) cache.draw(fonts.find("fTest"), "fTest", 0, 0, "once", kWhite, Align::left);
        cache.draw(fonts.find("fTest"), "fTest", 0, 0, "kept", kRed, Align::left);
        cache.end_frame();
    }
    // Colour is part of what identifies an entry, so "kept" in white and in red are the two left.
    // "once" was drawn in frame 0 only and has aged out.
    EXPECT_EQ(cache.size(), 2u);
}

// ---- Audio ----

std::vector<std::int16_t> tone(int milliseconds) {
    // The length is multiplied out before the division by 1000, so clips shorter than a second do
    // not round down to nothing.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kAudioRate * milliseconds / 1000));
    // A square wave: samples 0 to 49 are -8000, 50 to 99 are 8000, and so on.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 8000 : -8000;
    return samples;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { use_headless_drivers(); }
};

TEST_F(SdlAudioTest, a_cue_plays_once_and_then_stops) {
    SdlAudio audio;
    ASSERT_FALSE(audio.silent()) << "the dummy audio driver should open";
    audio.add_cue("Click", tone(50));
    EXPECT_FALSE(audio.playing("Click"));
    audio.play("Click");
    EXPECT_TRUE(audio.playing("Click"));
    // The dummy driver uses up sound over time, so the test has to wait for the end. The
    // five-second limit turns a cue that never ends into a failure instead of a hang.
    const Uint64 give_up = SDL_GetTicks64() + 5000;
    while (audio.playing("Click") && SDL_GetTicks64() < give_up) SDL_Delay(5);
    EXPECT_FALSE(audio.playing("Click"));
}

TEST_F(SdlAudioTest, starts_overlap_and_stop_halts_them_all_and_only_that_cue) {
    SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    // Three seconds is long enough for the cues to be still playing when the checks below run.
    audio.add_cue("Long", tone(3000));
    audio.add_cue("Other", tone(3000));
    audio.play("Long");
    audio.play("Long");
    audio.play("Other");
    // -1 asks for the number of busy channels in the whole mixer: two starts of "Long" and one of
    // "Other".
    EXPECT_EQ(Mix_Playing(-1), 3);
    audio.stop("Long");
    EXPECT_FALSE(audio.playing("Long"));
    EXPECT_TRUE(audio.playing("Other"));
    audio.play("Unknown");  // names nothing: ignored
    audio.stop("Unknown");
    EXPECT_FALSE(audio.playing("Unknown"));
}

TEST_F(SdlAudioTest, without_a_device_the_game_runs_silent) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned. Afterwards the pointer serves
    // only to tell whether the variable was set at all.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner block closes the audio before the variable is put back. Every call must still
        // be accepted when no device opened.
        SdlAudio audio;
        EXPECT_TRUE(audio.silent());
        audio.add_cue("Click", tone(50));
        audio.play("Click");
        EXPECT_FALSE(audio.playing("Click"));
        audio.stop("Click");
    }
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST_F(SdlAudioTest, a_cue_maker_runs_once_off_the_main_thread_before_its_cue_plays) {
    // Atomic because the maker writes them on another thread. They are declared before the audio
    // object, so they outlive it and any work it still has running.
    std::atomic<int> runs = 0;
    std::atomic<bool> on_main_thread = false;
    const std::thread::id main_thread = std::this_thread::get_id();
    SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    audio.add_cue_maker("Click", [&] {
        ++runs;
        on_main_thread = std::this_thread::get_id() == main_thread;
        return tone(3000);
    });
    audio.play("Click");
    // Checked straight after play, so play cannot return before the maker has delivered its
    // samples.
    EXPECT_TRUE(audio.playing("Click"));
    audio.play("Click");
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Two starts share one run of the maker: its samples are kept after the first.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(on_main_thread);
}

TEST_F(SdlAudioTest, its_warnings_reach_the_log_output) {
    // SDL's default priorities drop warnings of most categories; the player must see these.
    struct Seen {
        // Guards the list, as SDL may call the log function from whichever thread logs.
        std::mutex lock;
        std::vector<std::string> messages;
    } seen;
    SDL_LogOutputFunction previous = nullptr;
    void* previous_data = nullptr;
    // Saved so that the output function and its data can be put back together.
    SDL_LogGetOutputFunction(&previous, &previous_data);
    SDL_LogSetOutputFunction(
        [](void* data, int, SDL_LogPriority, const char* message) {
            // SDL takes a plain function pointer, so the lambda captures nothing and reaches the
            // list through the data pointer.
            auto& s = *static_cast<Seen*>(data);
            const std::lock_guard hold(s.lock);
            s.messages.emplace_back(message);
        },
        &seen);
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudio audio;
        EXPECT_TRUE(audio.silent());
    }
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // Put back before the assertion below, which can leave the test early: SDL would otherwise
    // keep a pointer to a local that is gone.
    SDL_LogSetOutputFunction(previous, previous_data);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_NE(seen.messages[0].find("running silent"), std::string::npos) << seen.messages[0];
}

// ---- Renderer choice ----

TEST(RendererChoice, a_gl_that_draws_on_the_cpu_is_told_by_its_renderer_text) {
    struct Case {
        const char* gl_renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        // Real GPUs whose drivers also name LLVM or Mesa.
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_software_rasteriser(c.gl_renderer), c.software) << c.gl_renderer;
}

TEST(RendererChoice, sdl_render_driver_names_the_renderer_even_a_cpu_bound_gl) {
    // This is a plain test without the fixture, so it chooses the video driver itself.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (const char* driver : {"software", "opengl"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_RENDER_DRIVER", driver, 1);
        // Declared outside the try block so that the check after it can use the front end, and
        // inside the loop so that it closes before the next driver is tried.
        std::unique_ptr<SdlFrontEnd> front_end;
        try {
            front_end = std::make_unique<SdlFrontEnd>(FrontEndOptions{{"test", 960, 640, false}});
        } catch (const std::runtime_error& e) {
            // A missing GL only skips that pass, but the software renderer needs no GPU and must
            // open.
            if (std::string_view(driver) != "software") continue;  // no GL on this machine at all
            FAIL() << e.what();
        }
        EXPECT_EQ(front_end->window().renderer_name(), driver);
    }
    unsetenv("SDL_RENDER_DRIVER");
}

// ---- Input ----

TEST(Letterbox, keeps_the_aspect_and_centres_the_frame) {
    struct Case {
        int out_w, out_h;
        Rect want;
    };
    // The smaller of the two scales wins and the spare space is split evenly. For 1920x640 the
    // scales are 2 and 1, so the frame stays 960 wide with (1920 - 960) / 2 = 480 on each side. A
    // size of zero must give an empty rectangle.
    const Case cases[] = {
        {960, 640, {0, 0, 960, 640}},      // exact
        {1920, 1280, {0, 0, 1920, 1280}},  // doubled
        {1920, 640, {480, 0, 960, 640}},   // bars left and right
        {960, 1280, {0, 320, 960, 640}},   // bars above and below
        {481, 320, {0, 0, 480, 320}},      // odd widths round down
        {0, 0, {0, 0, 0, 0}},              // minimised
    };
    for (const Case& c : cases)
        EXPECT_EQ(letterbox(c.out_w, c.out_h, 960, 640), c.want) << c.out_w << "x" << c.out_h;
}

// The position is in window points, as SDL reports it, not in frame coordinates.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key_down(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// A 1920x640 window: the frame sits at x 480 to 1440.
SdlInput pillarboxed_input() {
    SdlInput input;
    input.set_view({letterbox(1920, 640, 960, 640), 1, 1, 960, 640});
    return input;
}

TEST(SdlInput, window_points_map_into_the_letterboxed_frame) {
    SdlInput input;
    // The view holds the frame's place in output pixels, the pixels per window point and the size
    // of the game frame. Here point 100 is pixel 200, and 200 * 960 / 1920 brings it back to 100.
    input.set_view({letterbox(1920, 1280, 960, 640), 2, 2, 960, 640});  // high-DPI: 960x640 points
    input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50));
    FrameInput f = input.take();
    EXPECT_TRUE(f.finger_down);
    EXPECT_DOUBLE_EQ(f.x, 100);
    EXPECT_DOUBLE_EQ(f.y, 50);

    input = pillarboxed_input();
    // 500 - 480 = 20 in the frame. The motion that follows must not replace this position before
    // the press has been taken.
    input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 500, 320));
    input.handle(mouse_motion(1500, 10));  // held, moved into the right-hand bar
    f = input.take();
    EXPECT_DOUBLE_EQ(f.x, 20);
    EXPECT_DOUBLE_EQ(f.y, 320);
    f = input.take();
    EXPECT_TRUE(f.finger_down);
    // 1500 - 480 = 1020 lies past the frame's width of 960 and is reported as it is, not clamped
    // to the edge.
    EXPECT_DOUBLE_EQ(f.x, 1020);
    EXPECT_DOUBLE_EQ(f.y, 10);
}

TEST(SdlInput, a_click_between_two_frames_is_seen_down_then_up) {
    SdlInput input = pillarboxed_input();
    input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 580, 100));
    // Both events arrive before the first take. The press is reported there and the release waits
    // for the next one; otherwise a quick click would never be seen.
    input.handle(mouse_button(SDL_MOUSEBUTTONUP, 580, 100));
    FrameInput f = input.take();
    EXPECT_TRUE(f.finger_down);
    EXPECT_DOUBLE_EQ(f.x, 100);
    EXPECT_FALSE(input.take().finger_down);
    EXPECT_FALSE(input.take().finger_down);
}

TEST(SdlInput, only_the_left_button_and_no_touch_events_move_the_finger) {
    SdlInput input = pillarboxed_input();
    input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 580, 100, SDL_BUTTON_RIGHT));
    // By default SDL also sends mouse events for a touch, so acting on both kinds could count one
    // touch twice.
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.5f;
    input.handle(touch);
    EXPECT_FALSE(input.take().finger_down);
}

TEST(SdlInput, back_comes_once_per_key_press) {
    SdlInput input;
    input.handle(key_down(SDL_SCANCODE_ESCAPE));
    // The press and its repeat come before the same take and give one back, which that take
    // clears. A repeat on its own gives none.
    input.handle(key_down(SDL_SCANCODE_ESCAPE, true));
    EXPECT_TRUE(input.take().back);
    input.handle(key_down(SDL_SCANCODE_ESCAPE, true));
    EXPECT_FALSE(input.take().back);
    input.handle(key_down(SDL_SCANCODE_AC_BACK));
    EXPECT_TRUE(input.take().back);
    input.handle(key_down(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(input.take().back);
}

// ---- Pacing ----

TEST(FramePacer, runs_exactly_sixty_frames_a_second) {
    constexpr std::uint64_t kTicks = 1'000'000;  // an odd tick rate: 16666.67 ticks per frame
    FramePacer pacer(kTicks, 5000, 60);
    int frames = 0;
    // The step of 997 ticks is far shorter than a frame and does not divide it evenly, so frames
    // come due at varying points between two calls.
    for (std::uint64_t now = 5000; now < 5000 + 10 * kTicks; now += 997) frames += pacer.take_due(now);
    EXPECT_EQ(frames, 600);
    // Rounding each frame to 16667 ticks would put frame 600 at 10,000,200, which is 200 ticks
    // late, so the pacer must not add up rounded steps.
    EXPECT_EQ(pacer.take_due(5000 + 10 * kTicks), 1);  // frame 600 is due on the dot
    // The true wait is 16666.67 ticks. It is rounded up, so that a caller who waits that long
    // finds the frame due.
    EXPECT_EQ(pacer.ticks_to_next(5000 + 10 * kTicks), 16667u);
}

TEST(FramePacer, catches_up_a_short_delay_and_restarts_after_a_stall) {
    FramePacer pacer(6000, 0, 60);  // 100 ticks per frame
    // Frame 0 is due at the starting tick itself, and each later frame 100 ticks after the one
    // before.
    EXPECT_EQ(pacer.take_due(0), 1);
    EXPECT_EQ(pacer.take_due(50), 0);
    EXPECT_EQ(pacer.ticks_to_next(50), 50u);
    EXPECT_EQ(pacer.take_due(350), 3);     // frames 1, 2, 3
    EXPECT_EQ(pacer.take_due(10'000), 1);  // a stall: no rush of 96 frames
    // After the stall, counting goes on from tick 10,000, so the next frame comes at 10,100.
    EXPECT_EQ(pacer.take_due(10'050), 0);
    EXPECT_EQ(pacer.take_due(10'100), 1);
}

}  // namespace
}  // namespace platform
