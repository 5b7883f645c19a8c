/*
 * Draws shapes straight on the SDL renderer and passes text to the font set and then the text
 * cache. Each shape sets the blend mode it needs first, so no call relies on what the one before
 * it left behind.
 */
#include "platform/sdl/sdl_canvas.h"

namespace platform {

namespace {

// An opaque colour blends to itself; SDL fills it far faster without blending.
void use_colour(SDL_Renderer* renderer, Color c) {
    // Alpha 255 overwrites the target; 254 or less is blended.
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

}  // namespace

void warn_once(std::set<std::string>& seen, const char* what, const std::string& name) {
    if (seen.insert(name).second)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "unknown %s %s", what, name.c_str());
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const FontSet& fonts, TextCache& texts)
    : renderer_(renderer), fonts_(fonts), texts_(texts) {}

void SdlCanvas::fill_rect(Rect r, Color c) {
    // An empty or negative rectangle returns before the renderer's state is touched.
    if (r.w <= 0 || r.h <= 0) return;
    use_colour(renderer_, c);
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlCanvas::line(float x1, float y1, float x2, float y2, Color c) {
    use_colour(renderer_, c);
    SDL_RenderDrawLineF(renderer_, x1, y1, x2, y2);
}

void SdlCanvas::fill_triangle(Point a, Point b, Point c, Color col) {
    const SDL_Color colour{col.r, col.g, col.b, col.a};
    const SDL_Vertex vertices[3] = {
        {{a.x, a.y}, colour, {0, 0}}, {{b.x, b.y}, colour, {0, 0}}, {{c.x, c.y}, colour, {0, 0}}};
    // Colours come from the vertices, so only the blend mode is set here, not the draw colour.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices, 3, nullptr, 0);
}

void SdlCanvas::text(const std::string& font, float x, float y, std::string_view s, Color c, Align align) {
    TTF_Font* f = fonts_.find(font);
    // Null covers both an unknown name and a file that would not open; either way the text is
    // skipped.
    if (!f) {
        warn_once(unknown_fonts_, "font", font);
        return;
    }
    texts_.draw(f, font, x, y, s, c, align);
}

}  // namespace platform
