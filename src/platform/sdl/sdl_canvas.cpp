#include "platform/sdl/sdl_canvas.h"

namespace platform {

void warn_once(std::set<std::string>& seen, const char* what, const std::string& name) {
    if (seen.insert(name).second) SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "unknown %s %s", what, name.c_str());
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const FontSet& fonts, TextCache& texts)
    : renderer_(renderer), fonts_(fonts), texts_(texts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::fill_rect(Rect r, Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlCanvas::line(float x1, float y1, float x2, float y2, Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer_, x1, y1, x2, y2);
}

void SdlCanvas::fill_triangle(Point a, Point b, Point c, Color col) {
    const SDL_Color colour{col.r, col.g, col.b, col.a};
    const SDL_Vertex vertices[3] = {
        {{a.x, a.y}, colour, {0, 0}}, {{b.x, b.y}, colour, {0, 0}}, {{c.x, c.y}, colour, {0, 0}}};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 3, nullptr, 0);
}

void SdlCanvas::text(const std::string& font, float x, float y, std::string_view s, Color c, Align align) {
    TTF_Font* f = fonts_.find(font);
    if (!f) {
        warn_once(unknown_fonts_, "font", font);
        return;
    }
    texts_.draw(f, font, x, y, s, c, align);
}

}  // namespace platform
