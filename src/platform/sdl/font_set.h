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

    // Finds the font's file; throws std::runtime_error when there is none. The file is opened
    // when the font is first used, since start-up needs only the menu's few.
    void add(const FontDef& def);
    // Null for an unknown name or a file that cannot be opened.
    TTF_Font* find(const std::string& name) const;

private:
    struct Lookup;
    struct Entry {
        std::string path;
        int index = 0;
        int size = 0;
        mutable FontPtr font;  // null until first used
        mutable bool tried = false;
    };
    // Its own fontconfig setup, released with it: the library-wide default one is never freed.
    std::unique_ptr<Lookup> lookup_;
    std::map<std::string, Entry> fonts_;
};

}  // namespace platform
