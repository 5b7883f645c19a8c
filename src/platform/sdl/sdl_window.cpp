#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace platform {

namespace {

constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE;

WindowPtr make_window(const WindowOptions& options) {
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, kWindowFlags));
    if (!window) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    return window;
}

// Without a GPU device node, any OpenGL on this machine is a software rasteriser: asking it
// would only load its libraries to find that out.
bool no_gpu_device() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return false;
    }
    return !std::filesystem::exists("/dev/nvidia0", ec);
#else
    return false;
#endif
}

// The GL_RENDERER text of the renderer's context, or nothing for a renderer without GL.
std::string gl_renderer_of(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    if (!std::string_view(info.name).starts_with("opengl")) return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string ? get_string(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool is_software_rasteriser(std::string_view gl_renderer) {
    std::string text(gl_renderer);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (text.find(soft) != std::string::npos) return true;
    return false;
}

namespace {

bool set(const char* value) { return value && *value; }

// libwayland finds its display through WAYLAND_SOCKET, an absolute WAYLAND_DISPLAY, or a name
// in XDG_RUNTIME_DIR, which must be an absolute path.
bool wayland_reachable(const DisplayEnvironment& env) {
    if (set(env.wayland_socket)) return true;
    if (set(env.wayland_display) && env.wayland_display[0] == '/') return true;
    return set(env.runtime_dir) && env.runtime_dir[0] == '/';
}

}  // namespace

std::string visible_video_drivers(const std::vector<std::string>& compiled, const DisplayEnvironment& env) {
    std::string list;
    for (const std::string& driver : compiled) {
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") continue;
        if (driver == "wayland" && !wayland_reachable(env)) continue;
        if (!list.empty()) list += ',';
        list += driver;
    }
    return list;
}

std::string no_display_message(const DisplayEnvironment& env) {
    if (set(env.x11_display) || set(env.wayland_display)) {
        std::string named;
        if (set(env.x11_display)) named = std::string("\"") + env.x11_display + "\" (DISPLAY)";
        if (set(env.wayland_display))
            named += (named.empty() ? "" : " nor ") + std::string("\"") + env.wayland_display +
                     "\" (WAYLAND_DISPLAY)";
        return "cannot open the display " + named +
               ": is it running, and may this user show windows on it? Start the game from a desktop "
               "session, or name a display that runs";
    }
    return "no display found: start the game from a desktop session, or with DISPLAY (or "
           "WAYLAND_DISPLAY) naming the display to show it on";
}

SdlWindow::SdlWindow(const WindowOptions& options) {
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // SDL_RENDER_DRIVER picks the renderer, as SDL users expect; otherwise the GPU's when there
    // is a real one, else SDL's software renderer on a window that never touches GL.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen && !*chosen) chosen = nullptr;
    bool software = chosen ? SDL_strcasecmp(chosen, "software") == 0 : no_gpu_device();
    if (!software) {
        window_ = make_window(options);
        renderer_.reset(SDL_CreateRenderer(
            window_.get(), -1, (chosen ? 0 : SDL_RENDERER_ACCELERATED) | SDL_RENDERER_TARGETTEXTURE | vsync));
        if (!chosen && renderer_ && is_software_rasteriser(gl_renderer_of(renderer_.get()))) {
            renderer_.reset();
            window_.reset();
        }
        software = !renderer_ && !chosen;
    }
    if (software) {
        // The window surface then goes to the screen by X11's shared memory or the like; left to
        // itself, SDL would load GL only to ask whether to show it through GL.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (!window_) window_ = make_window(options);
        renderer_.reset(
            SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!renderer_) throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
}

void SdlWindow::minimise() { SDL_MinimizeWindow(window_.get()); }

std::string SdlWindow::renderer_name() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name ? info.name : "";
}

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
