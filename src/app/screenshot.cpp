/*
 * Copies a frame pixel by pixel into a 24-bit surface, dropping alpha, and has SDL_image encode
 * it. Each save asks for PNG support, which stays loaded until release_png.
 */
#include "app/screenshot.h"

#include <SDL_image.h>

#include <cstddef>
#include <cstdint>

#include "platform/sdl/sdl_handles.h"

namespace payline {

bool save_png(const platform::FrameImage& image, const std::string& path) {
    if (image.pixels.empty()) return false;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return false;
    platform::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) return false;
    for (int y = 0; y < image.height; ++y) {
        // Rows are found by pitch because SDL may pad them: 5 pixels take 15 bytes but a 16-byte
        // row.
        auto* row =
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < image.width; ++x) {
            const platform::Color c = image.at(x, y);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
    }
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

void release_png() { IMG_Quit(); }

}  // namespace payline
