#include "platform/sdl/sdl_window.h"

#include <stdexcept>

namespace platform {

SdlWindow::SdlWindow(const WindowOptions& options) {
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, SDL_WINDOW_RESIZABLE));
    if (!window_) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync));
    if (!renderer_)
        renderer_.reset(
            SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
}

void SdlWindow::minimise() { SDL_MinimizeWindow(window_.get()); }

View SdlWindow::view(int frame_w, int frame_h) const {
    int out_w = 0, out_h = 0, win_w = 0, win_h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &out_w, &out_h);
    SDL_GetWindowSize(window_.get(), &win_w, &win_h);
    View v;
    v.area = letterbox(out_w, out_h, frame_w, frame_h);
    if (win_w > 0 && win_h > 0) {
        v.pixels_per_point_x = static_cast<double>(out_w) / win_w;
        v.pixels_per_point_y = static_cast<double>(out_h) / win_h;
    }
    v.frame_w = frame_w;
    v.frame_h = frame_h;
    return v;
}

void SdlWindow::present(SDL_Texture* frame, int frame_w, int frame_h) {
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const Rect a = view(frame_w, frame_h).area;
    const SDL_Rect dst{a.x, a.y, a.w, a.h};
    SDL_RenderCopy(r, frame, nullptr, &dst);
    SDL_RenderPresent(r);
}

}  // namespace platform
