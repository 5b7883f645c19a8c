/*
 * Joins window, renderer, sound and adverts into one front end for the frame loop. A pass polls
 * events, runs one or more frames between begin_frame() and end_frame(), then presents the last
 * picture. An advert is painted over the game's own drawing as a frame ends, and presenting is
 * skipped while the window already shows the current picture.
 */
#include "platform/sdl/sdl_front_end.h"

#include <cstdlib>
#include <stdexcept>

namespace platform {

namespace {

constexpr const char* kAdvertFont = "platform.advert";

}  // namespace

struct SdlFrontEnd::Libraries {
    explicit Libraries(bool need_display) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
        // Without a display SDL falls back to drawing in memory, and the game would run unseen.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (need_display && is_invisible_fallback(driver ? driver : "", std::getenv("SDL_VIDEODRIVER"))) {
            // The destructor does not run when a constructor throws, so SDL is shut down by hand
            // first.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error(
                "no display found: start the game from a desktop session, or with DISPLAY (or "
                "WAYLAND_DISPLAY) naming the display to show it on");
        }
    }
    ~Libraries() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;
};

// Order matters: the window needs SDL's video running, and the renderer draws through the window's
// SDL renderer.
SdlFrontEnd::SdlFrontEnd(const FrontEndOptions& options)
    : libraries_(std::make_unique<Libraries>(options.need_display)),
      window_(std::make_unique<SdlWindow>(options.window)),
      renderer_(
          std::make_unique<SdlRenderer>(window_->renderer(), options.frame_width, options.frame_height)),
      audio_(std::make_unique<SdlAudio>()) {
    renderer_->add_font({kAdvertFont, "DejaVu Sans", true, 48});
    input_.set_view(window_->view(options.frame_width, options.frame_height));
}

// Defined here, where Libraries is a complete type, as deleting it through its unique_ptr
// requires.
SdlFrontEnd::~SdlFrontEnd() = default;

bool SdlFrontEnd::poll_events() {
    // Refreshed before the events are read, so they are handled against the window's present
    // layout.
    input_.set_view(window_->view(renderer_->width(), renderer_->height()));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The rest of the queue is still handled; once set, each later poll returns false too.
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
        // The game may have left a clip set, which would cut the cover short.
        renderer_->set_clip(std::nullopt);
        renderer_->fill_rect({0, 0, w, h}, {40, 40, 48, 255});
        renderer_->text(kAdvertFont, w / 2.0f, h / 2.0f - 30, "Advertisement", {230, 230, 230, 255},
                        Align::center);
        // Counted after painting: with one frame left the advert is still drawn, then the count
        // reaches 0 and the next frame is uncovered.
        adverts_.advance_frame();
    }
    renderer_->end_frame();
}

void SdlFrontEnd::present() {
    // Both tests are needed: the count catches a new picture, the flag a window event that calls
    // for the same picture again.
    if (shown_ && presented_frames_ == renderer_->changed_frames()) return;  // the window shows it already
    window_->present(renderer_->frame_texture(), renderer_->width(), renderer_->height());
    presented_frames_ = renderer_->changed_frames();
    shown_ = true;
}

}  // namespace platform
