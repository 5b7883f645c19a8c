#pragma once

#include <string>

#include "platform/sdl/sdl_renderer.h"

namespace payline {

// Writes a frame as a PNG file; false when it could not, with SDL's error set. Only the tools
// take screenshots, so only they load the image library.
bool save_png(const platform::FrameImage& image, const std::string& path);

// Lets go of what the image library loaded for screenshots.
void release_png();

}  // namespace payline
