#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/pictures.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

// Keeps SDL_ttf initialised while it lives; throws std::runtime_error when it cannot start.
class TtfLibrary final {
public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

// The fonts the game draws text in, by name, each file found through fontconfig, which falls back
// to a related family when the one asked for is not installed. Needs SDL_ttf initialised while it
// holds fonts.
class FontSet final {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Throws std::runtime_error when the font cannot be found or opened.
    void add(const FontDef& def);
    TTF_Font* find(const std::string& name) const;  // null for an unknown name

private:
    struct Lookup;
    // Its own fontconfig setup, released with it: the library-wide default one is never freed.
    std::unique_ptr<Lookup> lookup_;
    std::map<std::string, FontPtr> fonts_;
};

}  // namespace platform
