#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace platform {

namespace {

// Painting over a transparent surface with the usual blend leaves each pixel's colour multiplied
// by its alpha; dividing it out again keeps soft edges from turning dark when the picture is
// blended onto the frame.
void unpremultiply(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 0 || a == 255) continue;
            auto channel = [&](int shift) {
                const std::uint32_t v = (p >> shift) & 0xFF;
                return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) << shift;
            };
            row[x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

// One frame of a picture, painted in software on a transparent surface and then uploaded.
TexturePtr paint_frame(SDL_Renderer* renderer, const FontSet& fonts, const PictureDef& def, int frame) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, def.width, def.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) throw std::runtime_error("picture " + def.name + ": " + SDL_GetError());
    SDL_FillRect(surface.get(), nullptr, 0);
    {
        RendererPtr painter(SDL_CreateSoftwareRenderer(surface.get()));
        if (!painter) throw std::runtime_error("picture " + def.name + ": " + SDL_GetError());
        TextCache texts(painter.get());
        SdlCanvas canvas(painter.get(), fonts, texts);
        if (def.paint) def.paint(canvas, frame);
        SDL_RenderFlush(painter.get());
    }
    unpremultiply(*surface);
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) throw std::runtime_error("picture " + def.name + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer),
      width_(width),
      height_(height),
      texts_(renderer),
      canvas_(renderer, fonts_, texts_) {
    frame_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!frame_) throw std::runtime_error(std::string("frame texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeLinear);  // the window shows it scaled
    SDL_SetRenderTarget(renderer_, frame_.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::load(const PictureCatalog& catalog) {
    for (const FontDef& font : catalog.fonts()) fonts_.add(font);
    for (const auto& [name, def] : catalog.all()) {
        Picture picture{def.width, def.height, def.origin_x, def.origin_y, {}};
        if (def.width > 0 && def.height > 0)
            for (int f = 0; f < def.frames; ++f)
                picture.frames.push_back(paint_frame(renderer_, fonts_, def, f));
        pictures_.insert_or_assign(name, std::move(picture));
    }
}

void SdlRenderer::begin_frame() {
    SDL_SetRenderTarget(renderer_, frame_.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::end_frame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    texts_.end_frame();
}

void SdlRenderer::picture(const std::string& name, int frame, float x, float y) {
    const auto it = pictures_.find(name);
    if (it == pictures_.end()) {
        warn_once(unknown_pictures_, "picture", name);
        return;
    }
    const Picture& p = it->second;
    if (frame < 0 || frame >= static_cast<int>(p.frames.size())) return;
    const SDL_Rect dst{static_cast<int>(std::floor(x)) - p.origin_x,
                       static_cast<int>(std::floor(y)) - p.origin_y, p.width, p.height};
    SDL_RenderCopy(renderer_, p.frames[static_cast<std::size_t>(frame)].get(), nullptr, &dst);
}

void SdlRenderer::set_clip(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

FrameImage SdlRenderer::read_frame() {
    FrameImage image{width_, height_, {}};
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width_ * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) return image;
    image.pixels.reserve(argb.size());
    for (const std::uint32_t p : argb)
        image.pixels.push_back({static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    return image;
}

bool SdlRenderer::save_png(const std::string& path) {
    const FrameImage image = read_frame();
    if (image.pixels.empty()) return false;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) return false;
    for (int y = 0; y < height_; ++y) {
        auto* row =
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Color c = image.at(x, y);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
    }
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace platform
