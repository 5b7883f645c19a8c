// The strip under the title carries the hold prompt or "WINNER!" between the last game's
// multiplier at its left end and the bonus bet's mark at its right. Each text, as the game draws
// it and as the real renderer lays it down in the real font, keeps 16 px clear of both boxes, so
// that the mark's words never read as the prompt's last; it stands centred on the screen, in the
// title's face.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_front_end.h"
#include "round/table_rounds.h"
#include "screens/pictures.h"
#include "shared/layout.h"

namespace payline {
namespace {

namespace L = layout;

constexpr int kClearance = 16;
constexpr const char* kPrompt = "SELECT REELS TO HOLD THEN PRESS DRAW SPIN";
constexpr const char* kWinner = "WINNER!";

// Columns x0..x1-1 and rows y0..y1-1 of the screen.
struct Span {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::ostream& operator<<(std::ostream& os, const Span& s) {
    return os << "x " << s.x0 << ".." << s.x1 - 1 << ", y " << s.y0 << ".." << s.y1 - 1;
}

int left_gap(const Span& s) { return s.x0 - (L::kLastGamePaidBox.x + L::kLastGamePaidBox.w); }
int right_gap(const Span& s) { return L::kBonusBetMarkBox.x - s.x1; }

// Whether the text stands in the boxes' band, where it could run into them.
bool in_the_strip(const Span& s) {
    return s.y0 < L::kBonusBetMarkBox.y + L::kBonusBetMarkBox.h && s.y1 > L::kBonusBetMarkBox.y &&
           s.y0 < L::kLastGamePaidBox.y + L::kLastGamePaidBox.h && s.y1 > L::kLastGamePaidBox.y;
}

class PromptStrip : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        add_pictures(catalog_);
        platform::FrontEndOptions options;
        options.window = {"Payline Poker test", L::kScreenWidth, L::kScreenHeight, false};
        front_end_ = std::make_unique<platform::SdlFrontEnd>(options);
        front_end_->load(catalog_);
        for (const platform::FontDef& f : catalog_.fonts()) fonts_.add(f);
    }

    // The text as the game drew it in its last frame.
    testing_support::DrawnText drawn(const char* s) {
        const testing_support::DrawnText* t = game.renderer.find_text(s);
        if (!t) {
            ADD_FAILURE() << "\"" << s << "\" is not drawn";
            return {};
        }
        EXPECT_EQ(t->text, s);
        return *t;
    }

    // The pixels the real renderer lights for the text alone, on black.
    Span ink(const testing_support::DrawnText& t) {
        platform::Renderer& r = front_end_->begin_frame();
        r.text(t.font, t.x, t.y, t.text, t.colour, t.align);
        front_end_->end_frame();
        front_end_->present();
        const platform::FrameImage image = front_end_->read_frame();
        Span s{image.width, image.height, -1, -1};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const platform::Color c = image.at(x, y);
                if (c.r == 0 && c.g == 0 && c.b == 0) continue;
                s.x0 = std::min(s.x0, x), s.y0 = std::min(s.y0, y);
                s.x1 = std::max(s.x1, x + 1), s.y1 = std::max(s.y1, y + 1);
            }
        if (s.x1 < 0) {
            ADD_FAILURE() << "\"" << t.text << "\" in " << t.font << " lights nothing";
            return {};
        }
        return s;
    }

    // The box the font lays the text out in, placed as the renderer places it: whole pixels, its
    // centre on the drawn x.
    Span advance(const testing_support::DrawnText& t, int* width = nullptr) {
        TTF_Font* font = fonts_.find(t.font);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, t.text.c_str(), &w, &h) != 0) {
            ADD_FAILURE() << "cannot measure \"" << t.text << "\" in " << t.font;
            return {};
        }
        if (width) *width = w;
        const int left = static_cast<int>(std::lround(t.x - w / 2.0f));
        const int top = static_cast<int>(std::lround(t.y));
        return {left, top, left + w, top + h};
    }

    const platform::FontDef* font_def(const std::string& name) {
        for (const platform::FontDef& f : catalog_.fonts())
            if (f.name == name) return &f;
        return nullptr;
    }

    // Holds the text to the strip: centred at kCentreX, clear of both boxes by the advance box
    // and, closer still to what the player sees, by its lit pixels.
    void keeps_clear(const testing_support::DrawnText& t) {
        SCOPED_TRACE(t.text);
        EXPECT_FLOAT_EQ(t.x, L::kCentreX);
        EXPECT_EQ(t.align, platform::Align::center);
        EXPECT_FLOAT_EQ(t.y, L::kPromptY);

        int width = 0;
        const Span box = advance(t, &width);
        const Span lit = ink(t);
        std::cout << "[ measured ] \"" << t.text << "\" in " << t.font << ": laid out " << width
                  << " px wide, " << box << "; lit " << lit << ", " << left_gap(lit) << " px from the "
                  << "multiplier's box, " << right_gap(lit) << " px from the mark's\n";

        EXPECT_TRUE(in_the_strip(lit)) << lit;
        EXPECT_GE(left_gap(box), kClearance) << box;
        EXPECT_GE(right_gap(box), kClearance) << box;
        EXPECT_GE(left_gap(lit), kClearance) << lit;
        EXPECT_GE(right_gap(lit), kClearance) << lit;
        // The lit pixels lie within the layout, so the two measures agree.
        EXPECT_GE(lit.x0, box.x0);
        EXPECT_LE(lit.x1, box.x1);
        // Centred: the layout to a pixel, the glyphs to their side bearings.
        EXPECT_LE(std::abs((box.x0 + box.x1) - 2 * L::kCentreX), 1) << box;
        EXPECT_LE(std::abs((lit.x0 + lit.x1) - 2 * L::kCentreX), 4) << lit;
    }

    // The title's family and style, from the font file itself.
    void in_the_titles_face(const std::string& name) {
        SCOPED_TRACE(name);
        const platform::FontDef* def = font_def(name);
        const platform::FontDef* title = font_def("fTitle");
        ASSERT_NE(def, nullptr);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(def->family, title->family);
        EXPECT_EQ(def->bold, title->bold);
        EXPECT_LE(def->size, title->size);
        TTF_Font* font = fonts_.find(name);
        TTF_Font* title_font = fonts_.find("fTitle");
        ASSERT_TRUE(font && title_font);
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), TTF_FontFaceFamilyName(title_font));
        EXPECT_STREQ(TTF_FontFaceStyleName(font), TTF_FontFaceStyleName(title_font));
    }

    platform::PictureCatalog catalog_;
    std::unique_ptr<platform::SdlFrontEnd> front_end_;
    // The fonts on their own, to measure with: the renderer's are its own.
    platform::TtfLibrary ttf_;
    platform::FontSet fonts_;
};

TEST_F(PromptStrip, the_hold_prompt_keeps_16_px_clear_of_both_boxes_centred_in_the_titles_face) {
    deal(losing_deal());
    ASSERT_EQ(gs().stopped, 6);
    const testing_support::DrawnText prompt = drawn(kPrompt);
    keeps_clear(prompt);
    in_the_titles_face(prompt.font);

    // The mark drawn in this frame stands in the box held to.
    const platform::PictureDef* mark = catalog_.find("sPlaceBet_Blink");
    ASSERT_NE(mark, nullptr);
    bool found = false;
    for (const testing_support::DrawnPicture& p : game.renderer.pictures) {
        if (p.name != "sPlaceBet_Blink") continue;
        found = true;
        EXPECT_EQ(static_cast<int>(p.x) - mark->origin_x, L::kBonusBetMarkBox.x);
        EXPECT_EQ(static_cast<int>(p.y) - mark->origin_y, L::kBonusBetMarkBox.y);
        EXPECT_EQ(mark->width, L::kBonusBetMarkBox.w);
        EXPECT_EQ(mark->height, L::kBonusBetMarkBox.h);
    }
    EXPECT_TRUE(found) << "the mark is not drawn beside the prompt";
}

TEST_F(PromptStrip, winner_keeps_16_px_clear_of_both_boxes_in_the_prompts_font) {
    // Four aces dealt, all held and drawn: the prompt first, then the win.
    deal(four_aces());
    ASSERT_EQ(gs().stopped, 6);
    const std::string prompt_font = drawn(kPrompt).font;
    for (int c = 1; c <= 5; ++c) press("AllCards" + std::to_string(5 + c));
    press("DealSpin");
    game.run_until([&] { return gs().stopped == 12; });
    game.frames(5);
    ASSERT_EQ(gs().stopped, 12);
    ASSERT_GT(gs().win, 0);
    const testing_support::DrawnText winner = drawn(kWinner);
    EXPECT_EQ(winner.font, prompt_font) << "the prompt and its successor in one size";
    keeps_clear(winner);
    in_the_titles_face(winner.font);
}

}  // namespace
}  // namespace payline
