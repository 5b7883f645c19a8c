#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/pictures.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

struct FontFile {
    std::string path;
    int index = 0;  // the face within the file
};

// The file fontconfig picks for a family in regular or bold weight; fontconfig falls back to a
// related family when the one asked for is not installed.
std::optional<FontFile> find_font_file(const std::string& family, bool bold);

// Keeps SDL_ttf initialised while it lives; throws std::runtime_error when it cannot start.
class TtfLibrary final {
public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

// The fonts the game draws text in, by name; needs SDL_ttf initialised while it holds fonts.
class FontSet final {
public:
    // Throws std::runtime_error when the font cannot be found or opened.
    void add(const FontDef& def);
    TTF_Font* find(const std::string& name) const;  // null for an unknown name

private:
    std::map<std::string, FontPtr> fonts_;
};

}  // namespace platform
