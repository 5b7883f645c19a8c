#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Cues are short PCM clips, mono, 16-bit, at this rate; each start plays once, and two starts of
// one cue may overlap.
inline constexpr int kAudioRate = 44100;

// Makes a cue's samples. It may run on another thread, so it uses nothing but its own state.
using CueMaker = std::function<std::vector<std::int16_t>()>;

class Audio {
public:
    virtual ~Audio() = default;
    virtual void add_cue(const std::string& name, std::vector<std::int16_t> samples) = 0;
    // A cue whose samples are made once, some time before it is first needed; by default at once.
    virtual void add_cue_maker(const std::string& name, CueMaker make) { add_cue(name, make()); }
    virtual void play(const std::string& name) = 0;
    virtual void stop(const std::string& name) = 0;
    virtual bool playing(const std::string& name) const = 0;
};

class Random {
public:
    virtual ~Random() = default;
    // A uniform whole number from 0 to n, both included.
    virtual int uniform(int n) = 0;
    virtual void seed_from_clock() = 0;
    // True with a chance of 1 in n.
    bool chance(int n) { return uniform(n - 1) == 0; }
};

class Adverts {
public:
    virtual ~Adverts() = default;
    virtual void initialise(std::string_view unit_id) = 0;
    virtual void load() = 0;
    // Answered at once; only exactly "Ready" means an advert can be shown.
    virtual std::string status() = 0;
    virtual void show() = 0;
    // True while a shown advert covers the game: it takes every touch and the back key meanwhile.
    virtual bool showing() const = 0;
};

class Window {
public:
    virtual ~Window() = default;
    virtual void minimise() = 0;
};

// What reading a file found: its whole text, no file at all, or a file that is there but could
// not be read whole (then `reason` says why, in a few words a player can read).
struct FileRead {
    enum class Status { ok, missing, unreadable };
    Status status = Status::missing;
    std::string text;
    std::string reason;
};

// Whether a write went through; when not, `reason` says why.
struct FileWrite {
    bool ok = true;
    std::string reason;
};

// The largest save file the game reads; it never writes a larger one, which it could not read back.
inline constexpr std::size_t kMaxFileSize = 1 << 20;

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual FileRead read(const std::string& path) = 0;
    // Replaces the file as a whole or not at all.
    virtual FileWrite write_atomic(const std::string& path, std::string_view contents) = 0;
    // Whether this run may still write its files: empty while it may, else why not. Asked about
    // once a second while the game runs, so that a guard that was taken away (the save's lock) is
    // put back at once, or its loss shown; writes ask it themselves.
    virtual std::string keep_guard() { return {}; }
};

// Everything outside the frame loop that the game talks to.
struct Services {
    Audio& audio;
    Random& random;
    Adverts& adverts;
    Window& window;
    FileSystem& files;
};

}  // namespace platform
