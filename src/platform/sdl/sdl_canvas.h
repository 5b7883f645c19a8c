#pragma once

#include <set>
#include <string>

#include "platform/canvas.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/text_cache.h"

namespace platform {

// The drawing primitives on an SDL renderer, alpha-blended over whatever target it has; each
// sets the renderer's draw blend mode it needs.
class SdlCanvas final : public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, const FontSet& fonts, TextCache& texts);

    void fill_rect(Rect r, Color c) override;
    void line(float x1, float y1, float x2, float y2, Color c) override;
    void fill_triangle(Point a, Point b, Point c, Color col) override;
    void text(const std::string& font, float x, float y, std::string_view s, Color c, Align align) override;

private:
    SDL_Renderer* renderer_;
    const FontSet& fonts_;
    TextCache& texts_;
    std::set<std::string> unknown_fonts_;  // warned about once each
};

// Logs a warning the first time `name` turns up in `seen`.
void warn_once(std::set<std::string>& seen, const char* what, const std::string& name);

}  // namespace platform
