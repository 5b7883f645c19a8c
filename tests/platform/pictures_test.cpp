/*
 * Paints the frames of the picture catalogue onto a canvas that records instead of drawing, then
 * checks the record. The canvas turns drawing calls into faults for coordinates outside the
 * picture, a list of texts, a count of primitives and a running signature. Each test gets a
 * freshly filled catalogue and each paint a new canvas, so no frame sees what another left behind.
 * The tests compare the catalogue with a table of sizes and frame counts, and look for stray,
 * empty or unchanging frames and for wrong card faces.
 */
#include "screens/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shared/card_code.h"

namespace payline {
namespace {

using platform::Color;

// Records what a frame paints and notes every primitive that reaches outside the picture.
// Text extents are estimated from the font size, which is enough to catch a misplaced label.
class BoundsCanvas final : public platform::Canvas {
public:
    BoundsCanvas(int w, int h, const platform::PictureCatalog& catalog) : w_(w), h_(h) {
        for (const auto& f : catalog.fonts()) font_sizes_[f.name] = f.size;
    }

    void fill_rect(platform::Rect r, Color c) override {
        check(r.x, r.y, "rect");
        check(r.x + r.w, r.y + r.h, "rect");
        // With x = 50 and w = -20 both corners, 50 and 30, can lie inside the picture, so the sign
        // needs its own test.
        if (r.w < 0 || r.h < 0) faults.push_back("negative rect");
        mark(c, r.x, r.y, r.w, r.h);
    }
    void line(float x1, float y1, float x2, float y2, Color c) override {
        // A 1-px line covers the pixel of each end point.
        check(x1 + 1, y1 + 1, "line");
        check(x2 + 1, y2 + 1, "line");
        // The near corner counts too: a start at -0.5 would pass the check above as 0.5.
        check(x1, y1, "line");
        check(x2, y2, "line");
        mark(c, x1, y1, x2, y2);
    }
    void fill_triangle(platform::Point a, platform::Point b, platform::Point c, Color col) override {
        // A triangle never reaches beyond its corners, so checking the three points covers its
        // whole area.
        for (auto p : {a, b, c}) check(p.x, p.y, "triangle");
        mark(col, a.x, a.y, b.x, b.y, c.x, c.y);
    }
    void text(const std::string& font, float x, float y, std::string_view s, Color c,
              platform::Align align) override {
        auto it = font_sizes_.find(font);
        if (it == font_sizes_.end()) {
            // Returning here skips mark(), so such a text is neither counted as a primitive nor
            // mixed into the signature.
            faults.push_back("unregistered font " + font);
            return;
        }
        const double size = it->second;
        // Three glyphs at size 20 come to 33 wide: centred on x = 100 they start at 83.5,
        // right-aligned at 67.
        const double width = 0.55 * size * glyphs(s);
        const double left = align == platform::Align::left     ? x
                            : align == platform::Align::center ? x - width / 2
                                                               : x - width;
        check(left, y, "text '" + std::string(s) + "'");
        check(left + width, y + size, "text '" + std::string(s) + "'");
        texts.push_back({std::string(s), size, c});
        // The remainder keeps the hash small, as mark() multiplies by 16 and rounds to a signed
        // 64-bit integer, which a full 64-bit hash could overflow.
        mark(c, x, y, std::hash<std::string_view>{}(s) % 1000003);
    }

    struct Text {
        std::string s;
        double size;
        Color colour;
    };
    std::vector<std::string> faults;
    std::vector<Text> texts;
    int primitives = 0;
    std::uint64_t signature = 1469598103934665603ull;

private:
    static int glyphs(std::string_view s) {
        int n = 0;
        // Counts the bytes that do not continue a UTF-8 sequence, whose top bits are 10. A
        // three-byte suit sign such as E2 99 A5 is one glyph.
        for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
        return n;
    }
    void check(double x, double y, const std::string& what) {
        // The far limits themselves are allowed, because callers pass exclusive edges: a 960 by
        // 640 fill from (0, 0) ends exactly at (960, 640).
        if (x < 0 || y < 0 || x > w_ || y > h_) {
            std::ostringstream out;
            out << what << " reaches (" << x << ", " << y << ")";
            faults.push_back(out.str());
        }
    }
    template <typename... Values>
    void mark(Color c, Values... values) {
        ++primitives;
        // Each step depends on the result so far, so the order of painting counts as well as the
        // values. Coordinates arrive in sixteenths of a pixel: 0.5 is mixed in as 8.
        auto mix = [this](std::uint64_t v) { signature = (signature ^ v) * 1099511628211ull; };
        (mix(static_cast<std::uint64_t>(std::llround(static_cast<double>(values) * 16))), ...);
        // Red is widened before the shift, since 200 shifted by 24 no longer fits a 32-bit int.
        mix((static_cast<std::uint64_t>(c.r) << 24) | (c.g << 16) | (c.b << 8) | c.a);
    }

    int w_, h_;
    std::map<std::string, int> font_sizes_;
};

struct Expected {
    std::string name;
    int width, height;
    int frames;  // 0: animated, any number of frames above one
    // Only the win boxes set these. Their -30 shows that an origin may lie outside its picture.
    int origin_x = 0, origin_y = 0;
};

std::vector<Expected> expected_pictures() {
    std::vector<Expected> all = {
        {"sMenuBackground", 960, 640, 1},
        {"sTableBackground", 960, 640, 1},
        {"sJOB", 600, 60, 1},
        {"sDDBP", 600, 60, 1},
        {"sTDBP", 600, 60, 1},
        {"sCards", 144, 114, 53},
        {"sDealSpin", 170, 70, 0},
        {"sDrawSpin", 170, 70, 0},
    };
    for (const char* chip : {"sDe1", "sDe2", "sDe5", "sDe10", "sDe25", "sDe50", "sDe100"}) {
        all.push_back({chip, 84, 84, 2});
    }
    // These strings are lookup keys, so they must match the registered names letter for letter.
    for (const char* box : {"sWinRed1", "sWinBlue2", "sWinSky3", "sWinPink4", "sWinPurple5", "sWinOrange6",
                            "sWinChartruese7", "sWinGreen8", "sWinYellow9"}) {
        all.push_back({box, 200, 30, 10, 100, -30});
    }
    for (int line = 1; line <= 9; ++line) all.push_back({"sHalo" + std::to_string(line), 144, 114, 0});
    return all;
}

class Pictures : public ::testing::Test {
protected:
    Pictures() { add_pictures(catalog); }

    // The canvas takes its size from the definition, so faults are relative to the registered
    // size; whether that size is right is for the first test to say.
    BoundsCanvas paint(const platform::PictureDef& def, int frame) const {
        BoundsCanvas canvas(def.width, def.height, catalog);
        def.paint(canvas, frame);
        return canvas;
    }

    platform::PictureCatalog catalog;
};

TEST_F(Pictures, every_picture_is_registered_with_its_size_frames_and_origin) {
    for (const Expected& e : expected_pictures()) {
        const platform::PictureDef* def = catalog.find(e.name);
        // Ends the test at a missing picture, as the lines below read through the pointer; other
        // mismatches are all reported.
        ASSERT_NE(def, nullptr) << e.name;
        EXPECT_EQ(def->width, e.width) << e.name;
        EXPECT_EQ(def->height, e.height) << e.name;
        if (e.frames > 0) {
            EXPECT_EQ(def->frames, e.frames) << e.name;
        } else {
            EXPECT_GE(def->frames, 2) << e.name << " must animate";
        }
        EXPECT_EQ(def->origin_x, e.origin_x) << e.name;
        EXPECT_EQ(def->origin_y, e.origin_y) << e.name;
    }
}

TEST_F(Pictures, the_game_fonts_are_registered) {
    for (const char* name : {"fText", "fDenomination", "fTitle", "fPrompt"}) {
        // Counting instead of stopping at the first match also catches a font registered twice.
        int found = 0;
        for (const auto& f : catalog.fonts()) {
            if (f.name != name) continue;
            ++found;
            EXPECT_EQ(f.family, "DejaVu Sans") << name;
            EXPECT_GT(f.size, 10) << name;
        }
        EXPECT_EQ(found, 1) << name;
    }
}

TEST_F(Pictures, every_frame_paints_inside_its_picture) {
    for (const auto& [name, def] : catalog.all()) {
        for (int frame = 0; frame < def.frames; ++frame) {
            const BoundsCanvas canvas = paint(def, frame);
            // Faults include unregistered fonts and negative rects, so those fail here too.
            if (!canvas.faults.empty()) {
                ADD_FAILURE() << name << " frame " << frame << ": " << canvas.faults.size()
                              << " primitives outside, the first a " << canvas.faults.front();
            }
        }
    }
}

TEST_F(Pictures, every_frame_shows_something_but_the_unused_first_frame_of_a_win_box) {
    for (const auto& [name, def] : catalog.all()) {
        const bool win_box = name.starts_with("sWin");
        for (int frame = 0; frame < def.frames; ++frame) {
            const int drawn = paint(def, frame).primitives;
            if (win_box && frame == 0) {
                EXPECT_EQ(drawn, 0) << name;
            } else {
                EXPECT_GT(drawn, 0) << name << " frame " << frame;
            }
        }
    }
}

TEST_F(Pictures, neighbouring_frames_look_different) {
    // Catches a painter that ignores its frame: a chip that cannot light up, a still halo.
    for (const auto& [name, def] : catalog.all()) {
        // Win boxes start at frame 1 because frame 0 is blank. Their ten frames give the pairs 1-2
        // to 8-9, and a picture with one frame gives none.
        for (int frame = name.starts_with("sWin") ? 1 : 0; frame + 1 < def.frames; ++frame) {
            EXPECT_NE(paint(def, frame).signature, paint(def, frame + 1).signature)
                << name << " frames " << frame << " and " << frame + 1;
        }
    }
}

TEST_F(Pictures, card_faces_follow_the_card_code_order_in_red_and_black) {
    const char* rank_names[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    const platform::PictureDef& cards = *catalog.find(kCardPicture);
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            // The card code is used directly as the frame number.
            const BoundsCanvas canvas = paint(cards, card(suit, rank));
            ASSERT_FALSE(canvas.texts.empty()) << card(suit, rank);
            // The rank is the largest lettering, possibly set a glyph at a time.
            double largest = 0;
            for (const auto& t : canvas.texts) largest = std::max(largest, t.size);
            std::string rank_text;
            Color ink{};
            for (const auto& t : canvas.texts) {
                // Sizes are copies of whole font sizes, so exact comparison is reliable. A ten
                // drawn as "1" and "0" joins up to "10" in painting order.
                if (t.size != largest) continue;
                rank_text += t.s;
                ink = t.colour;
            }
            EXPECT_EQ(rank_text, rank_names[rank - 1]) << "code " << card(suit, rank);
            // A margin leaves the exact shade open: (200, 0, 0) is red, while black and white both
            // fail, as 255 is not above 355.
            const bool red = ink.r > ink.g + 100;
            EXPECT_EQ(red, suit == 1 || suit == 2) << "code " << card(suit, rank);
        }
    }
    EXPECT_TRUE(paint(cards, 0).texts.empty()) << "the blank card carries no rank";
}

}  // namespace
}  // namespace payline
