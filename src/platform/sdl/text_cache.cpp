/*
 * Draws text from a cache of textures, rasterising a string only when its font name, colour and
 * content have not been met recently. end_frame drives the clock that ages entries, so it runs
 * once per replayed frame.
 */
#include "platform/sdl/text_cache.h"

#include <cmath>

namespace platform {

void TextCache::draw(TTF_Font* font, const std::string& font_name, float x, float y, std::string_view s,
                     Color c, Align align) {
    if (!font || s.empty()) return;

    // The font is known by name alone, so one name must keep meaning one font. The colour always
    // takes four bytes, so the text's start is unambiguous.
    key_.assign(font_name);
    key_.push_back('\0');
    key_.append(
        {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
    key_.append(s);

    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        const std::string text(s);  // TTF wants a terminated string
        SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255}));
        // Failures are not cached; the next draw tries again.
        if (!surface) return;
        Entry entry;
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!entry.texture) return;
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(entry.texture.get(), c.a);
        it = entries_.emplace(key_, std::move(entry)).first;
    }
    Entry& entry = it->second;
    entry.last_used = frame_;

    float left = x;
    // Centred at 100, a width of 31 gives 84.5, which rounds to 85.
    if (align == Align::center) left = x - entry.width / 2.0f;
    if (align == Align::right) left = x - static_cast<float>(entry.width);
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    const SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(y)), entry.width,
                       entry.height};
    SDL_RenderCopy(renderer_, entry.texture.get(), nullptr, &dst);
}

void TextCache::end_frame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_,
                  [this](const auto& item) { return frame_ - item.second.last_used > kKeepFrames; });
}

}  // namespace platform
