#pragma once

#include <memory>
#include <string>

#include "platform/pictures.h"
#include "platform/runtime.h"
#include "platform/sdl/local_adverts.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

struct FrontEndOptions {
    WindowOptions window;
    int frame_width = 960, frame_height = 640;  // the game's logical size
    // A window that nobody can see is an error, unless SDL_VIDEODRIVER asked for one.
    bool need_display = false;
};

// SDL's video and events, open for as long as this lives (SDL counts each opening). With
// `need_display` and no SDL_VIDEODRIVER, only a driver that shows a window a player can see is
// tried; without one it throws std::runtime_error naming the display that is missing. A program
// that needs a display opens this first, before it touches anything else.
class SdlVideo final {
public:
    explicit SdlVideo(bool need_display);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// The SDL front end: window, frame renderer, input, audio and the advert stand-in. One frame
// is begin_frame, the game's drawing, end_frame; present shows the last frame in the window.
class SdlFrontEnd final {
public:
    // Throws std::runtime_error when SDL video, the window or the renderer cannot start, or when
    // a display is needed and there is none; a missing audio device only makes the game silent.
    explicit SdlFrontEnd(const FrontEndOptions& options);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    SdlAudio& audio() { return *audio_; }
    LocalAdverts& adverts() { return adverts_; }
    SdlWindow& window() { return *window_; }
    SdlRenderer& renderer() { return *renderer_; }

    // Paints the game's pictures and opens its fonts; throws std::runtime_error on failure.
    void load(const PictureCatalog& catalog) { renderer_->load(catalog); }

    // Takes the pending window events; false once the window has been closed.
    bool poll_events();
    FrameInput take_input() { return input_.take(); }

    Renderer& begin_frame();
    // Draws the advert over the game's frame while one is showing, and ends the frame.
    void end_frame();
    // Shows the last frame in the window, unless the window shows it already.
    void present();

    FrameImage read_frame() { return renderer_->read_frame(); }

private:
    std::unique_ptr<SdlVideo> video_;  // first in, last out
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    LocalAdverts adverts_;
    SdlInput input_;
    bool quit_ = false;
    bool shown_ = false;  // the window shows the frame counted by presented_frames_
    std::uint64_t presented_frames_ = 0;
};

}  // namespace platform
