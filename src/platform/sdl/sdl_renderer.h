#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/pictures.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/text_cache.h"

namespace platform {

// A frame as drawn, read back from the frame texture.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<Color> pixels;  // row after row
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Draws each game frame at its logical size into a texture of exactly that size, so the frame
// looks the same in any window and can be read back whole; the window shows it scaled.
class SdlRenderer final : public Renderer {
public:
    // Throws std::runtime_error when the frame texture cannot be made.
    SdlRenderer(SDL_Renderer* renderer, int width, int height);
    ~SdlRenderer() override;

    // Opens the catalog's fonts, then paints every frame of every picture into a texture.
    void load(const PictureCatalog& catalog);
    void add_font(const FontDef& def) { fonts_.add(def); }

    // Between these two, drawing goes into the frame texture, which begin_frame clears to black.
    void begin_frame();
    void end_frame();

    SDL_Texture* frame_texture() const { return frame_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    FrameImage read_frame();
    bool save_png(const std::string& path);

    void fill_rect(Rect r, Color c) override { canvas_.fill_rect(r, c); }
    void line(float x1, float y1, float x2, float y2, Color c) override { canvas_.line(x1, y1, x2, y2, c); }
    void fill_triangle(Point a, Point b, Point c, Color col) override { canvas_.fill_triangle(a, b, c, col); }
    void text(const std::string& font, float x, float y, std::string_view s, Color c, Align align) override {
        canvas_.text(font, x, y, s, c, align);
    }
    void picture(const std::string& name, int frame, float x, float y) override;
    void set_clip(std::optional<Rect> clip) override;

private:
    struct Picture {
        int width = 0, height = 0, origin_x = 0, origin_y = 0;
        std::vector<TexturePtr> frames;
    };

    SDL_Renderer* renderer_;
    int width_, height_;
    TtfLibrary ttf_;  // before the fonts, which must close while SDL_ttf runs
    FontSet fonts_;
    TextCache texts_;
    SdlCanvas canvas_;
    TexturePtr frame_;
    std::unordered_map<std::string, Picture> pictures_;
    std::set<std::string> unknown_pictures_;
};

}  // namespace platform
