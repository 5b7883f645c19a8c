/*
 * Picks a video driver, then ties window, renderer, input, audio and advert into the steps of a
 * frame loop. Events are polled first, frames are drawn between begin_frame and end_frame, and
 * present hands the finished texture to the window. A present is skipped when neither a window
 * event nor a changed frame has come since the last one.
 */
#include "platform/sdl/sdl_front_end.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr const char* kAdvertFont = "platform.advert";

}  // namespace

SdlVideo::SdlVideo(bool need_display) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const DisplayEnvironment env{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                 std::getenv("WAYLAND_SOCKET"), std::getenv("XDG_RUNTIME_DIR")};
    // An empty SDL_VIDEODRIVER counts as unset, so the search for a visible driver still runs.
    if (need_display && !(asked && *asked)) {
        // Otherwise SDL falls back to drawing in memory, and the game would run unseen.
        std::vector<std::string> compiled;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) compiled.emplace_back(SDL_GetVideoDriver(i));
        const std::string drivers = visible_video_drivers(compiled, env);
        if (drivers.empty()) throw std::runtime_error(no_display_message(env));
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // A listed driver can still fail to start, for example when DISPLAY names a server that
        // does not answer; the display message is then given instead of SDL's error.
        if (need_display && !(asked && *asked)) throw std::runtime_error(no_display_message(env));
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

SdlFrontEnd::SdlFrontEnd(const FrontEndOptions& options)
    : video_(std::make_unique<SdlVideo>(options.need_display)),
      window_(std::make_unique<SdlWindow>(options.window)),
      renderer_(
          std::make_unique<SdlRenderer>(window_->renderer(), options.frame_width, options.frame_height)),
      audio_(std::make_unique<SdlAudio>()) {
    renderer_->add_font({kAdvertFont, "DejaVu Sans", true, 48});
    input_.set_view(window_->view(options.frame_width, options.frame_height));
}

SdlFrontEnd::~SdlFrontEnd() = default;

bool SdlFrontEnd::poll_events() {
    input_.set_view(window_->view(renderer_->width(), renderer_->height()));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Never cleared again, so every later poll returns false too; the rest of the queue is
        // still handled.
        if (event.type == SDL_QUIT) quit_ = true;
        if (event.type == SDL_WINDOWEVENT) shown_ = false;  // uncovered, resized, restored: show it again
        input_.handle(event);
    }
    return !quit_;
}

Renderer& SdlFrontEnd::begin_frame() {
    renderer_->begin_frame();
    return *renderer_;
}

void SdlFrontEnd::end_frame() {
    if (adverts_.showing()) {
        const int w = renderer_->width(), h = renderer_->height();
        // A clip left over from the game's drawing would otherwise cut the advert off.
        renderer_->set_clip(std::nullopt);
        renderer_->fill_rect({0, 0, w, h}, {40, 40, 48, 255});
        renderer_->text(kAdvertFont, w / 2.0f, h / 2.0f - 30, "Advertisement", {230, 230, 230, 255},
                        Align::center);
        // Counts frames ended, not presents: three frames run before one present take three off
        // the advert's time.
        adverts_.advance_frame();
    }
    renderer_->end_frame();
}

void SdlFrontEnd::present() {
    // shown_ starts false, so the first call presents even if both counts are 0.
    if (shown_ && presented_frames_ == renderer_->changed_frames()) return;  // the window shows it already
    window_->present(renderer_->frame_texture(), renderer_->width(), renderer_->height());
    presented_frames_ = renderer_->changed_frames();
    shown_ = true;
}

}  // namespace platform
