#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/canvas.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

// Rendered texts as textures of one renderer, by font, text and colour, so a meter that shows
// the same figure for many frames is rasterised once. Texts unused for a while are dropped.
class TextCache final {
public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `s` is UTF-8; its top is at y, and x is its left edge, centre or right edge by `align`.
    void draw(TTF_Font* font, const std::string& font_name, float x, float y, std::string_view s, Color c,
              Align align);
    // Counts a frame; every so often drops the texts not drawn for kKeepFrames frames.
    void end_frame();
    std::size_t size() const { return entries_.size(); }

    static constexpr std::uint64_t kKeepFrames = 120;

private:
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t last_used = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::string key_;  // reused, to spare an allocation per draw
};

}  // namespace platform
