#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Where a window could be shown, as the environment names it (each may be null).
struct DisplayEnvironment {
    const char* x11_display;      // DISPLAY
    const char* wayland_display;  // WAYLAND_DISPLAY
    const char* wayland_socket;   // WAYLAND_SOCKET
    const char* runtime_dir;      // XDG_RUNTIME_DIR
};

// The video drivers, of those SDL has (`compiled`, in its order), that may show a window a player
// sees, as an SDL_VIDEODRIVER list: none that draws only in memory (offscreen, dummy, evdev), and
// no Wayland where it cannot be reached, as its library would only print that XDG_RUNTIME_DIR is
// not set.
std::string visible_video_drivers(const std::vector<std::string>& compiled, const DisplayEnvironment& env);

// Why no window could be shown, naming the display the environment asks for when it names one.
std::string no_display_message(const DisplayEnvironment& env);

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
