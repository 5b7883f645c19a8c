#pragma once

#include <cstdint>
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

// Rows of a painted picture frame, copied onto the frame as they are or blended.
struct PictureBand {
    int begin = 0, end = 0;
    bool blend = false;
};

// Draws each game frame at its logical size into a texture of exactly that size, so the frame
// looks the same in any window and can be read back whole; the window shows it scaled.
// A frame's drawing is noted as it comes and carried out when the frame ends, and only when it
// differs from the frame before: a still screen costs no drawing at all.
class SdlRenderer final : public Renderer {
public:
    // Throws std::runtime_error when the frame texture cannot be made.
    SdlRenderer(SDL_Renderer* renderer, int width, int height);
    ~SdlRenderer() override;

    // Takes the catalog's fonts (each opened when first used) and its pictures, each frame of which is
    // painted into a texture when it is first drawn or by paint_ahead, whichever comes first. Large frames
    // (over a quarter of the game's frame) are only painted when drawn, and are let go again once
    // kKeepLargeFrames frames have been drawn without them, so that pages seen once hold no memory.
    void load(const PictureCatalog& catalog);
    void add_font(const FontDef& def) { fonts_.add(def); }
    // Paints small picture frames not drawn yet, one after another, until SDL's performance
    // counter passes `deadline`; false once every one is painted.
    bool paint_ahead(std::uint64_t deadline);

    static constexpr std::uint64_t kKeepLargeFrames = 600;

    // Between these two, drawing goes into the frame texture, which begin_frame clears to black.
    void begin_frame();
    void end_frame();
    // Counts the frames that came out different from the one before them.
    std::uint64_t changed_frames() const { return changed_frames_; }
    // Draws the next frame in full even if it repeats the last one.
    void forget_last_frame() { last_valid_ = false; }

    SDL_Texture* frame_texture() const { return frame_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    FrameImage read_frame();

    void fill_rect(Rect r, Color c) override;
    void line(float x1, float y1, float x2, float y2, Color c) override;
    void fill_triangle(Point a, Point b, Point c, Color col) override;
    void text(const std::string& font, float x, float y, std::string_view s, Color c, Align align) override;
    void picture(const std::string& name, int frame, float x, float y) override;
    void set_clip(std::optional<Rect> clip) override;

private:
    struct Frame {
        TexturePtr texture;              // null until painted
        std::vector<PictureBand> bands;  // top to bottom, covering every row
        std::uint64_t drawn = 0;         // the last frame of the game it was drawn in
    };
    struct Picture {
        PictureDef def;
        std::vector<Frame> frames;
        bool large = false;
    };
    // One drawing call of a frame; texts keep their font name and text in the frame's strings.
    struct Command {
        enum class Kind : std::uint8_t { fill_rect, line, triangle, text, picture, clip, unclip };
        Kind kind = Kind::fill_rect;
        Align align = Align::left;
        Color colour;
        float v[6] = {};
        Picture* picture = nullptr;
        int frame = 0;
        std::uint32_t text_at = 0, font_size = 0, text_size = 0;
        friend bool operator==(const Command&, const Command&) = default;
    };
    struct Drawing {
        std::vector<Command> commands;
        std::string strings;
        void clear() {
            commands.clear();
            strings.clear();
        }
        friend bool operator==(const Drawing&, const Drawing&) = default;
    };

    Command& note(Command::Kind kind, Color colour = {});
    Frame& painted(Picture& picture, int frame);
    void carry_out(const Drawing& drawing);

    SDL_Renderer* renderer_;
    int width_, height_;
    TtfLibrary ttf_;  // before the fonts, which must close while SDL_ttf runs
    FontSet fonts_;
    TextCache texts_;
    SdlCanvas canvas_;
    TexturePtr frame_;
    std::unordered_map<std::string, Picture> pictures_;
    std::vector<Picture*> paint_order_;  // the catalog's order
    std::size_t painted_ahead_ = 0;      // pictures of paint_order_ painted or left to first use
    std::vector<Picture*> large_;
    std::set<std::string> unknown_pictures_;
    Drawing current_, last_;
    bool last_valid_ = false;
    std::uint64_t changed_frames_ = 0;
};

}  // namespace platform
