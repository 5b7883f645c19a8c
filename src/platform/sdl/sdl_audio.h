#pragma once

#include <future>
#include <map>
#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/services.h"

namespace platform {

// Cues through SDL_mixer, each converted to the device's format when it is first needed. The
// device opens on a thread of its own, so start-up never waits for it (a failed open can take a
// tenth of a second); the first call that needs the device waits for the open to end. Without an
// audio device the game runs silent: every call does nothing and no cue is ever playing.
// SDL_mixer has one device per process, so only one of these may live at a time.
class SdlAudio final : public Audio {
public:
    static constexpr int kChannels = 32;  // enough for every cue to overlap itself

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool silent() { return !ready(); }

    void add_cue(const std::string& name, std::vector<std::int16_t> samples) override;
    void play(const std::string& name) override;
    void stop(const std::string& name) override;
    bool playing(const std::string& name) const override;

private:
    // Waits for the open; true when the device is open.
    bool ready() const;
    // The cue's chunk, converted now if it is still waiting; null for an unknown cue.
    Mix_Chunk* find(const std::string& name) const;

    mutable std::future<bool> opening_;
    mutable bool open_ = false;
    mutable std::map<std::string, std::vector<std::int16_t>> waiting_;  // cues not converted yet
    mutable std::map<std::string, ChunkPtr> cues_;
};

}  // namespace platform
