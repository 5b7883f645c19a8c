#pragma once

#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_input.h"
#include "platform/services.h"

namespace platform {

struct WindowOptions {
    std::string title;
    int width = 960, height = 640;  // at start; the window is resizable
    bool vsync = true;
};

// True for the GL_RENDERER text of an OpenGL that draws on the CPU: Mesa's llvmpipe, softpipe
// or swrast. Such a GL costs more than SDL's own software renderer and maps far more memory.
bool is_software_rasteriser(std::string_view gl_renderer);

// True when SDL chose `video_driver` as a fallback that shows nothing on any screen (offscreen,
// dummy) and `asked_driver` (SDL_VIDEODRIVER, may be null) did not ask for a driver.
bool is_invisible_fallback(std::string_view video_driver, const char* asked_driver);

// The resizable window and its renderer; it shows each frame scaled to fit with its aspect kept.
// The renderer is the GPU's when there is a real one, SDL's software renderer without GL when
// the only OpenGL draws on the CPU, and whatever SDL_RENDER_DRIVER names when it is set.
class SdlWindow final : public Window {
public:
    // Needs SDL video initialised; throws std::runtime_error when the window cannot be made.
    explicit SdlWindow(const WindowOptions& options);

    void minimise() override;

    std::string renderer_name() const;  // SDL's name for it: "software", "opengl", ...

    SDL_Renderer* renderer() const { return renderer_.get(); }
    // How window coordinates map onto a frame of frame_w x frame_h, for the current window size.
    View view(int frame_w, int frame_h) const;
    // Shows `frame` letterboxed in black.
    void present(SDL_Texture* frame, int frame_w, int frame_h);

private:
    WindowPtr window_;
    RendererPtr renderer_;
};

}  // namespace platform
