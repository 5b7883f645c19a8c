// Every caption and rank the pictures carry is painted for real, in software as the game paints
// its pictures, and held to its frame: it keeps 3 px inside the inner edge of the frame it stands
// in and 3 px clear of every other frame's edge, and lettering meant to be read is no smaller
// than the meter labels and stands out from its ground by at least 4.5 to 1.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_cache.h"
#include "screens/paint.h"
#include "screens/pictures.h"

namespace payline {
namespace {

using platform::Color;
using Reading = paint::Reading;

constexpr int kMargin = 3;
constexpr double kLeastContrast = 4.5;
// Translucent pictures stand on the table's felt.
constexpr Color kFelt{10, 72, 40, 255};

// A frame of a picture as painted: premultiplied, as painting onto a clear surface leaves it.
struct Image {
    int w = 0, h = 0;
    // Rows follow each other without padding, so pixel (x, y) is at y * w + x.
    std::vector<std::uint32_t> argb;
    int alpha(int x, int y) const {
        return static_cast<int>(argb[static_cast<std::size_t>(y * w + x)] >> 24);
    }
    // The pixel as seen over the felt.
    Color seen(int x, int y) const {
        const std::uint32_t p = argb[static_cast<std::size_t>(y * w + x)];
        const int a = static_cast<int>(p >> 24);
        // The colour is already multiplied by its alpha, so only the felt is scaled. A channel of
        // 100 at alpha 128 over felt 10 gives 100 + 10 * 127 / 255 = 104. The cap keeps a sum
        // above 255 from wrapping to a dark value.
        auto over = [a](std::uint32_t c, std::uint8_t felt) {
            return static_cast<std::uint8_t>(
                std::min(255, static_cast<int>(c & 0xFF) + felt * (255 - a) / 255));
        };
        return {over(p >> 16, kFelt.r), over(p >> 8, kFelt.g), over(p, kFelt.b), 255};
    }
};

struct RoundedRect {
    double x, y, w, h, r;
};

// One text call with all that is needed to paint it again on its own. The string is owned, since
// the view passed to text() need not outlive the call.
struct Lettering {
    std::string font;
    float x, y;
    std::string s;
    Color colour;
    platform::Align align;
    Reading reading;
};

// Forwards all painting but the texts, which it notes with what the kit says they are for, and
// notes the frames the kit reports.
class Surveyor final : public platform::Canvas, public paint::Survey {
public:
    // The target is held by reference and must outlive the surveyor.
    explicit Surveyor(platform::Canvas& target) : target_(target) {}

    void fill_rect(platform::Rect r, Color c) override { target_.fill_rect(r, c); }
    void line(float x1, float y1, float x2, float y2, Color c) override { target_.line(x1, y1, x2, y2, c); }
    void fill_triangle(platform::Point a, platform::Point b, platform::Point c, Color col) override {
        target_.fill_triangle(a, b, c, col);
    }
    void text(const std::string& font, float x, float y, std::string_view s, Color c,
              platform::Align align) override {
        // Holding the text back leaves the target with the bare ground, which can then be measured
        // beneath the letters.
        texts.push_back({font, x, y, std::string(s), c, align, next_});
        // A reading covers one text only. A text with none announced falls back to read, the kind
        // that gets every check.
        next_ = Reading::read;
    }
    void frame(double x, double y, double w, double h, double r) override {
        frames.push_back({x, y, w, h, r});
    }
    void reading(Reading r) override { next_ = r; }

    std::vector<Lettering> texts;
    std::vector<RoundedRect> frames;

private:
    platform::Canvas& target_;
    Reading next_ = Reading::read;
};

// Paints on clear surfaces in software, as the game paints its pictures.
class SoftPainter {
public:
    explicit SoftPainter(const platform::PictureCatalog& catalog) {
        for (const platform::FontDef& f : catalog.fonts()) fonts_.add(f);
    }

    template <typename Paint>
    Image paint(int w, int h, Paint&& body) {
        platform::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) throw std::runtime_error(SDL_GetError());
        SDL_FillRect(surface.get(), nullptr, 0);
        {
            // The inner scope destroys the canvas, the text cache and the renderer, in that order,
            // before the surface's pixels are copied out.
            platform::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
            platform::TextCache texts(renderer.get());
            platform::SdlCanvas canvas(renderer.get(), fonts_, texts);
            body(canvas);
            // SDL may queue drawing commands; without the flush the surface could lack the last of
            // them.
            SDL_RenderFlush(renderer.get());
        }
        Image image{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h))};
        for (int y = 0; y < h; ++y) {
            // The pitch is in bytes and may exceed w * 4, so each row is located by it and copied
            // separately.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            std::copy(row, row + w, image.argb.begin() + y * w);
        }
        return image;
    }

private:
    // Members are built in this order and destroyed in reverse, so the library is there before the
    // fonts and goes after them.
    platform::TtfLibrary ttf_;
    platform::FontSet fonts_;
};

// Relative luminance of channels from 0 to 255: black gives 0 and white 1. Each channel is made
// linear first, because the weights hold only for linear light.
double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// Shrinks the frame by the inset, then measures from the nearest point of the rectangle spanned by
// the corner centres. For a 100 x 40 frame at 0, 0 with radius 10 and inset 3, the first centre is
// (10, 10) and the radius 7: (6, 6) is 5.7 away and inside, (4, 4) is 8.5 away and outside.
bool inside_rounded(const RoundedRect& f, double px, double py, double inset) {
    const double x0 = f.x + inset, y0 = f.y + inset, x1 = f.x + f.w - inset, y1 = f.y + f.h - inset;
    if (px < x0 || px > x1 || py < y0 || py > y1) return false;
    // An inset larger than the radius leaves square corners instead of a negative radius.
    const double r = std::max(0.0, f.r - inset);
    const double cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
    return std::hypot(px - cx, py - cy) <= r + 1e-9;
}

struct Box {
    int x0, y0, x1, y1;  // pixels x0..x1-1, y0..y1-1
};

// Inside the frame by the margin, or clear of its edge by the margin.
bool keeps_clear(const Box& b, const RoundedRect& f) {
    // A rounded rectangle is convex, so if the four corners of the box are inside, the whole box
    // is.
    const bool inside = inside_rounded(f, b.x0, b.y0, kMargin) && inside_rounded(f, b.x1, b.y0, kMargin) &&
                        inside_rounded(f, b.x0, b.y1, kMargin) && inside_rounded(f, b.x1, b.y1, kMargin);
    // Corner rounding is ignored here, so lettering in the notch outside a round corner does not
    // count as clear. With a frame starting at x = 100, a box to its left may end at 97 but not at
    // 98.
    const bool outside = b.x1 + kMargin <= f.x || b.x0 - kMargin >= f.x + f.w || b.y1 + kMargin <= f.y ||
                         b.y0 - kMargin >= f.y + f.h;
    return inside || outside;
}

std::string describe(const RoundedRect& f) {
    std::ostringstream out;
    out << "(" << f.x << ", " << f.y << ", " << f.w << " x " << f.h << ")";
    return out.str();
}

class Captions : public ::testing::Test {
protected:
    Captions() : painter(catalog_with_pictures()) {}

    static const platform::PictureCatalog& catalog_with_pictures() {
        // Built on first use and then shared by all callers.
        static const platform::PictureCatalog catalog = [] {
            platform::PictureCatalog c;
            add_pictures(c);
            return c;
        }();
        return catalog;
    }
    int font_size(const std::string& name) const {
        for (const platform::FontDef& f : catalog_with_pictures().fonts())
            if (f.name == name) return f.size;
        // An unknown font gets size 0, which fails the test for the meter label and counts as too
        // small for any text that is read.
        return 0;
    }

    SoftPainter painter;
};

// Each frame is painted once without its texts for the ground, then each text is painted alone to
// find its pixels. Faults are collected, so one run lists them all.
TEST_F(Captions, every_caption_keeps_inside_its_frame_and_reads_against_its_ground) {
    const platform::PictureCatalog& catalog = catalog_with_pictures();
    const int least_size = font_size("fMeterLabel");
    ASSERT_GT(least_size, 0);
    std::vector<std::string> faults;
    std::set<std::string> lettered;
    int read_checked = 0;
    for (const auto& [name, def] : catalog.all()) {
        for (int frame = 0; frame < def.frames; ++frame) {
            std::vector<Lettering> texts;
            std::vector<RoundedRect> frames;
            const Image ground = painter.paint(def.width, def.height, [&](platform::Canvas& target) {
                Surveyor surveyor(target);
                def.paint(surveyor, frame);
                // The surveyor ends with this lambda, so its notes are copied out.
                texts = surveyor.texts;
                frames = surveyor.frames;
            });
            if (texts.empty()) continue;
            lettered.insert(name);
            // Painted pixels can never be clear of this frame, so a text has to lie inside it by
            // the margin.
            frames.push_back({0, 0, double(def.width), double(def.height), 0});  // the picture's own edge
            for (const Lettering& t : texts) {
                const std::string where = name + " frame " + std::to_string(frame) + " '" + t.s + "': ";
                // Opaque white on a clear surface makes each pixel's alpha the coverage of the
                // glyph there, whatever the text's own colour.
                const Image alone = painter.paint(def.width, def.height, [&](platform::Canvas& canvas) {
                    canvas.text(t.font, t.x, t.y, t.s, {255, 255, 255, 255}, t.align);
                });
                // Starts inside out, so the first pixel found sets all four sides; x1 stays -1 if
                // there is none.
                Box b{def.width, def.height, -1, -1};
                double text_l = 0, ground_l = 0;
                int glyph_pixels = 0;
                for (int y = 0; y < def.height; ++y)
                    for (int x = 0; x < def.width; ++x) {
                        const int a = alone.alpha(x, y);
                        // Two thresholds serve two purposes: faint edge pixels from 64 up widen
                        // the box, but only those from 160 up count for contrast, so soft edges do
                        // not dilute the stroke colour.
                        if (a >= 64)
                            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1),
                                 std::max(b.y1, y + 1)};
                        if (a < 160) continue;
                        const Color g = ground.seen(x, y);
                        // A translucent text is mixed with its ground first: a channel of 255 at
                        // alpha 51 over 100 is seen as 255 * 0.2 + 100 * 0.8 = 131.
                        const double ta = t.colour.a / 255.0;
                        text_l +=
                            luminance(t.colour.r * ta + g.r * (1 - ta), t.colour.g * ta + g.g * (1 - ta),
                                      t.colour.b * ta + g.b * (1 - ta));
                        ground_l += luminance(g.r, g.g, g.b);
                        ++glyph_pixels;
                    }
                if (b.x1 < 0) {
                    faults.push_back(where + "paints nothing");
                    continue;
                }
                // Rolling lettering may cross a frame's edge; other kinds must keep the margin to
                // every frame.
                if (t.reading != Reading::rolling) {
                    for (const RoundedRect& f : frames)
                        if (!keeps_clear(b, f)) {
                            std::ostringstream out;
                            out << where << "lettering (" << b.x0 << ", " << b.y0 << ") - (" << b.x1 << ", "
                                << b.y1 << ") comes within " << kMargin << " px of the edge of frame "
                                << describe(f);
                            faults.push_back(out.str());
                        }
                }
                if (t.reading != Reading::read) continue;
                ++read_checked;
                if (font_size(t.font) < least_size)
                    faults.push_back(where + t.font + " is smaller than the meter labels");
                // Very thin lettering can have a box but no pixel of 160 or more, and the averages
                // would divide by zero.
                if (glyph_pixels == 0) continue;
                // The strokes against what lies beneath them, on average, so a gradient counts as it
                // is seen under the text.
                const double lt = text_l / glyph_pixels, lg = ground_l / glyph_pixels;
                // The lighter goes over the darker, so light on dark and dark on light are treated
                // alike. White on a ground of luminance 0.18 gives 1.05 / 0.23 = 4.57 and passes;
                // at 0.20 it gives 4.2 and fails.
                const double contrast = (std::max(lt, lg) + 0.05) / (std::min(lt, lg) + 0.05);
                if (contrast < kLeastContrast) {
                    std::ostringstream out;
                    out << where << "contrast " << contrast << " to 1";
                    faults.push_back(out.str());
                }
            }
        }
    }
    // With no texts noted the loop would find no faults, so these names and the count below prove
    // that lettering was really examined.
    for (const char* name : {"sCards", "sHomeMenu", "sSoundOnOff", "sTurbo", "sPaytable", "sSelectLines",
                             "sDealSpin", "sWinRed1", "sPlaceBet_Blink", "sMoneyMove", "sLastGamePaid",
                             "sBlocker_Center", "sTableBackground"})
        EXPECT_TRUE(lettered.contains(name)) << name << " was expected to carry lettering";
    EXPECT_GT(read_checked, 300);
    std::string report;
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 100000); ++i) report += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << report;
}

}  // namespace
}  // namespace payline
